// The back end of FreeBSD, where products come as ports and packages. It
// belongs to the FreeBSD ports configurator; until it can build ports it
// refuses to resolve an installation.
#pragma once

#include "installers/unavailable_installer.h"

class SourceManager;

class InstallPkg : public UnavailableInstaller {
public:
    // Keeps the source manager, which reads the installed packages again
    // after an installation.
    InstallPkg(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator, SourceManager* sources)
        : UnavailableInstaller(repository, componentManager, configurator, "FreeBSD ports"),
          sources(sources) {}

    SourceManager* sources;
};
