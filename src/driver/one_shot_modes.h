// The run modes that answer at once, before the single-instance lock is taken
// and before the log file opens: version, usage help, the additional-source
// lists, the status query and the service launch. Each ends the process.
#pragma once

namespace driver {

// Runs the handler of `mode` when it is one of the one-shot modes (which then
// ends the process); returns for every other mode.
void runOneShotMode(int mode);

// The handlers, one per mode.
[[noreturn]] void showVersion();
[[noreturn]] void showUsage();
[[noreturn]] void showAdditionalSourceTypes();
[[noreturn]] void showAdditionalSources();
[[noreturn]] void queryStatus();
// Starts a detached copy of the program serving the web interface with a fresh
// access token, and reports the token.
[[noreturn]] void launchService();
// --install-package: not implemented; raises.
void installPackages();

}  // namespace driver
