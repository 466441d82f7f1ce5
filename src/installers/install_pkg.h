// The installation back end of FreeBSD, where products come as ports. The
// run's repository is enlarged with every port of the ports INDEX, the
// selection is resolved with the dependency solver, and the product ports are
// installed one by one from the ports tree: with the product ports' make
// target "kl-install" when the base component's port supports it, otherwise
// with portupgrade, between the "prep" and "post" bootstrap actions and the
// configurator's preparation step.
#pragma once

#include <string>

#include "common/checked_pointer.h"
#include "installers/installer.h"

class BSDPortsConfigurator;
class SourceManager;

class InstallPkg : public Installer {
public:
    // The portupgrade arguments when the option PORTUPGRADE_ARGS is empty; the
    // %s are portupgrade's own. Its log files go to the configurator's
    // private directory.
    static std::string defaultPortupgradeArgs();

    // `configurator` is kept as the ports configurator when it is one (null
    // otherwise); `sources` re-reads the installed packages after each port.
    InstallPkg(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator, SourceManager* sources);
    ~InstallPkg() override;

    // The bootstrapper packages and the packages of the checked components,
    // completed by the solver over the ports of the INDEX. Called once: a
    // second call is an internal error. A failing product ports index and a
    // solver that cannot complete the list end the resolution.
    const cpkgs_t& resolveAll() override;
    // Nothing is checked before the ports are built.
    void checkPackages(const std::vector<std::string>&) override {}
    // Warns about directories without enough free space.
    void checkDiskSpace() override;
    // The whole installation (see the file comment); with `systemOnly` the
    // product ports themselves are left out and no bootstrap actions run.
    void install(bool systemOnly) override;
    // Installs the ports of `list` in order; the first failing port ends it.
    void installPackages(const cpkgs_t& list, bool systemOnly) override;

    // Adds every port of the INDEX to the repository, with its run
    // dependencies as requirements.
    void getPackagesFromIndex();
    // Whether the base component's port has a working "kl-install-check".
    bool checkKlInstall();
    // The origin with every '/' replaced by '_'.
    static std::string originToFileTag(const std::string& origin);

    checked_pointer<BSDPortsConfigurator> ports_configurator;
    checked_pointer<SourceManager> source_manager;
};
