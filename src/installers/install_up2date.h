// The back end of registered Red Hat systems whose packages up2date installs,
// with the up2date configurator. up2date resolves and fetches the packages
// itself, through the channels the configurator added: the resolution is only
// the list of the selection, installed by name in two up2date runs, the
// control panel's update and hot-fix packages last.
#pragma once

#include <string>

#include "installers/installer.h"

class InstallUp2date : public Installer {
public:
    static constexpr const char* commandStart = "up2date-nox --nosig ";

    InstallUp2date(Repository* repository, ComponentManager* componentManager,
                   SystemSpecificConfigurator* configurator);
    ~InstallUp2date() override;

    // The bootstrapper packages, then the packages of the checked
    // components; no solver runs. A second call is an internal error.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space.
    void checkDiskSpace() override;
    // PREP, the whole list, POST, whatever `systemOnly` says; nothing is
    // downloaded beforehand.
    void install(bool systemOnly) override;
    // up2date over the ordinary packages of `list`, then, when that worked,
    // over its update and hot-fix packages. Raises "err_pkginst_up2date" when
    // a run fails, and the runner's errors with "err_pkginst_up2date_exec".
    void installPackages(const cpkgs_t& list, bool systemOnly) override;

    // Whether the name begins with "zdn-updates" or "zdn-hotfix": such
    // packages go to the second run.
    static bool isLastRunPackage(const std::string& name);
};
