// The back end of the systems whose packages yum installs, with the yum
// configurator. yum resolves the dependencies and fetches the packages
// itself: the resolution is only the list of packages the checked components
// name, and each installation call is one yum command that enables the
// product repositories of the configurator, excludes what the checked
// components exclude and names the packages.
#pragma once

#include <string>

#include "installers/installer.h"
#include "sys/command_line.h"

class InstallYum : public Installer {
public:
    InstallYum(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator);
    ~InstallYum() override;

    // The bootstrapper packages, then the packages of the checked
    // components; no solver runs. A second call is an internal error.
    const cpkgs_t& resolveAll() override;
    // yum makes its own check.
    void checkDiskSpace() override {}
    // PREP (with the bootstrapper packages), the whole list, POST, whatever
    // `systemOnly` says; nothing is downloaded beforehand.
    void install(bool systemOnly) override;
    // One yum command for `list`, as a package transaction recorded in the
    // RpmJournal. Raises "err_pkginst_yum" when yum fails, and the runner's
    // errors with "err_pkginst_yum_exec" added, either with the packages yum
    // left unfinished; a package of `list` that rpm does not know afterwards
    // is `error` (6, 1, 3, 3). A cancel that yum outlived is raised once
    // rpm's database is checked.
    void installPackages(const cpkgs_t& list, bool systemOnly) override;

    // "yum -y", the enable options, "install", the exclude options of the
    // checked components and the names of `list`, each value one word of its
    // own (yum runs without a shell). Raises the internal error when the
    // configurator is not the yum one.
    CommandLine yumCommand(const cpkgs_t& list) const;
};
