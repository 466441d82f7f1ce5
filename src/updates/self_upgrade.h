// The installer's own upgrade. When a catalogue or build description demands
// a newer installer (SelfUpgrade::NeedSelfUpgrade, raised by the readers), the
// front end fetches the binary built for this system from the products source
// into /var/cache/vellomark_installer, verifies it by its MD5 file and by
// asking it for its version, and runs it in place of this process. At every
// start a newer verified binary in that cache is run instead of this one, and
// one that is not newer is deleted.
#pragma once

#include <string>

#include "catalog/self_upgrade_check.h"
#include "common/checked_pointer.h"
#include "sys/downloader.h"

class BuildManager;
class SourceUrl;

namespace SelfUpgrade {

// "/var/cache/vellomark_installer/", made (mode 0700) when missing; raises
// the directory error when it cannot be made.
std::string get_cache_dir();
// "vellomark_installer_<vendor>_<version>_<arch>" of the detected system.
std::string get_binary_name();
// The first word of the MD5 file; `error` "err_self_upgrade_no_md5sum" when
// there is none (file missing, unreadable or blank).
std::string read_md5sum(const std::string& path);
// The first output line of `path --print-version-of-this-binary`; "" when the
// binary cannot run or prints nothing.
std::string get_binary_version(const std::string& path);

// Fetches the binary and its MD5 file from the binary directory of the
// products source into the cache, verifies the digest, makes the binary
// executable by its owner only (0500) and checks that its version meets the
// recorded requirement. Every failure is raised as `error` ending with
// "err_unable_to_satisfy_version".
void get_new_version(const SourceUrl& source);

// The arguments of a restart that keeps the session of the console wizard
// ("textUI") or of the web interface ("webUI"): this process's own command
// line, then the products source, the target directory, the proxy, the
// releases selected in `catalogue` (when it holds one) and the interaction
// mode. The list is null-terminated and stays valid until the next call.
char** get_arguments_with_state(const char* interactionMode, const SourceUrl& source,
                                const std::string& target, const Downloader::Proxy& proxy,
                                checked_autoclean_pointer<BuildManager>& catalogue);

// Runs the cached binary with `arguments` (null-terminated; the first entry
// is replaced by the binary's path) in place of this process. A proxy
// password among the arguments is handed over through the environment
// instead, and so are the variables kept out of this process's environment
// (sys/private_variables.h). Does not return: when the binary cannot be run,
// writes "Can't re-run Yarrowby: " and the reason to standard error and exits
// with 1.
[[noreturn]] void restart(char** arguments);

// The start-up check: runs the cached binary with this process's arguments
// when it is verified and newer than this installer, deletes it when it is
// not newer, and otherwise lets this installer go on. Raises nothing: a cache
// that cannot be used is logged and left alone.
void check_cache_on_start();

}  // namespace SelfUpgrade
