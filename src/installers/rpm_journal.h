// The record of a package tool's work on the RPM database that has not been
// seen to end. rpm's database cannot tell a package whose installation was
// cut short (its scripts never run to their end, an old copy never erased)
// from a whole one: both are simply installed. So before yum, zypper, up2date
// or rpm installs, the installer writes down the highest record number of
// rpm's database; every package record written after it is the tool's work,
// the packages the tool was asked for and those it brought along. Once the
// tool has ended well the record goes. A tool that failed, a run that was
// cancelled or killed, a machine that went down leave the record behind, and
// every package the tool wrote is unfinished: named, with the command that
// installs it again, by the run that failed and by every later run, until the
// administrator has installed it again (a new record) or removed it.
#pragma once

#include <string>
#include <vector>

class CommandLine;
class error;

class RpmJournal {
public:
    static constexpr const char* path = "/var/lib/vellomark_installer/rpm_transaction";

    // Writes the record before a tool installs `names`. `reinstall` is the
    // command that installs packages again (the names follow it), empty when
    // the tool has none; it is offered to the administrator for unfinished
    // packages. Unfinished packages of an earlier record stay recorded. Raises
    // `error` when the record cannot be written: no tool starts without it.
    RpmJournal(std::vector<std::string> names, std::string reinstall);

    // After the tool ended well: its work leaves the record.
    void ended();
    // ended(), after which rpm must know every asked name as installed, or
    // `error` (6, 1, 3, 3) names the missing ones, saying that `tool` ended
    // without an error, and offers `install` with their names (or a new
    // installation alone when `install` is empty).
    void confirm(const std::string& tool, const std::string& install);

    // After the tool failed or the run was cancelled: adds to `failure` the
    // packages the tool left unfinished and the command that finishes them.
    // Never raises; when rpm cannot be asked, that is logged and the record
    // stays for the next run.
    void reportUnfinished(error& failure);

    // At the start of a run: raises `error` (6, 1, 3, 3) naming the packages
    // that an earlier run left unfinished and the command that finishes them;
    // nothing when there are none (a record whose packages were all installed
    // again or removed is deleted).
    static void requireFinished();
    // At the start of a run whose package manager reaches the product
    // repositories: packages that an earlier run left unfinished are named
    // and installed again by `reinstall` followed by their names, a package
    // transaction recorded like any other (`advice` is its command for the
    // administrator). False when there was nothing to finish; raises the
    // runner's errors, or `error` (6, 1, 3, 3) naming the packages still
    // unfinished, when that fails.
    static bool repair(const CommandLine& reinstall, const std::string& advice);

    // The names of `names` that rpm does not know as installed, in order.
    static std::vector<std::string> notInstalled(const std::vector<std::string>& names);

private:
    std::vector<std::string> names;
};
