// The second half of a batch run: once the component tree of the chosen
// releases is complete, the components chosen on the command line are checked
// with what they need, the installer back end resolves the packages, the
// kernel and disk-space guards run, the packages are installed and the
// micro-updates applied, and the outcome is recorded in the end-of-run summary.
#pragma once

namespace driver {

class InstallationRun;

// The installation of the commands --show-packages and install, by the
// options, on the objects of `run` (its component tree complete). The
// installer is made into `run.installer`. Returns when it ends: installed
// ("install_ok", summary OK), only micro-updates applied or major updates
// skipped (summary OK), or nothing to do ("components_allready_installed",
// summary unchanged). --show-packages writes the packages report, puts the
// package manager's configuration back and ends the process with success.
// Failures are raised; a failed installation records FAIL in the summary
// first.
void installFromCommandLine(InstallationRun& run);

}  // namespace driver
