// The configurator of registered Red Hat systems older than Enterprise Linux
// 5, where up2date installs the product packages. It adjusts up2date's own
// settings through a generated script that uses up2date's client library, and
// appends one channel line per product directory to up2date's sources file
// after backing that file up. The sources file is put back from the backup
// when the configurator is made (a backup left by an interrupted run), before
// each reconfiguration and when it is destroyed.
#pragma once

#include <string>

#include "sources/system_specific_configurator.h"

class SourceManager;

class Up2dateConfigurator : public SystemSpecificConfigurator {
public:
    static constexpr const char* sourcesFile = "/etc/sysconfig/rhn/sources";
    static constexpr const char* sourcesBackup = "/etc/sysconfig/rhn/sources.ybback";
    static constexpr const char* scriptFile = "/tmp/yarrowby_up2date_configure.py";
    static constexpr const char* settingsFile = "/etc/sysconfig/rhn/up2date";
    // The text of the generated configuration script.
    static const char* const scriptText;

    // Keeps both values (nothing is owned), then puts back a backup of the
    // sources file left by an earlier run. Raises when that restore fails.
    Up2dateConfigurator(const std::string& productsSource, SourceManager* sources);
    // Puts the sources file back; a failure is logged, with where the backup
    // stays, never raised.
    ~Up2dateConfigurator() override;

    // Puts the sources file back, then configures again for the run's current
    // package sources.
    void reconfigure() override;

    // Renames the backup over the sources file when there is one. Raises
    // `error` (4, 1, 1, 2) "err_rmfile2" when that fails; the backup then stays.
    static void restoreSources();
    // The channel line of one product directory: "dir" or "yum", the
    // channel label and the location.
    std::string channelLine(const std::string& releaseId, const std::string& kindName,
                            const std::string& location) const;
    // The command that runs the generated script, with its arguments.
    std::string scriptCommand() const;

    std::string productsSource;
    SourceManager* sources;

protected:
    // up2date is never asked about single packages: always null.
    const Package* doGetPackageInfo(const std::string&) override { return nullptr; }
    // Refuses packages that an earlier run left unfinished
    // (RpmJournal::requireFinished); then checks the values of the product
    // directories, runs the generated script, backs the sources file up and
    // appends the channel lines it lacks. Every error of those steps gets
    // "err_up2date_configure_failed".
    void doConfigure() override;

private:
    void writeScript() const;
    void appendChannels(const std::string& block) const;
};
