// The back end of FreeBSD, where products come as ports and packages. It
// belongs to the FreeBSD ports configurator; until it can build ports it
// refuses to resolve an installation.
#pragma once

#include "installers/installer.h"

class SourceManager;

class InstallPkg : public Installer {
public:
    // Keeps the source manager, which reads the installed packages again
    // after an installation.
    InstallPkg(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator, SourceManager* sources);
    ~InstallPkg() override;

    // Raises `error`: this back end cannot resolve an installation yet.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space; raises nothing else.
    void checkDiskSpace() override;

    SourceManager* sources;
};
