// The choice of the package-manager configurator and of the installer back end
// for this system, shared by every front end. The configurator is chosen once
// the component tree is loaded (the package kind of the base component
// decides between FreeBSD, Debian and the plain back ends); the installer goes
// with the configurator, or with the packages' own format when there is none.
#pragma once

#include <memory>
#include <string>

#include "sys/opsys.h"

class BackendQuestions;
class ComponentManager;
class FileFetcher;
class Installer;
class Repository;
class SourceManager;
class SystemSpecificConfigurator;
struct PortsOverride;

// Set when the configurator chosen is the FreeBSD one and the installed
// control panel is older than 8.1: every component of the panel must then be
// installed. Never cleared.
extern bool freebsdTavikBefore81;

// The configurator for `os` (the detected system by default), or null when
// the system's package manager needs none: the container agent, up2date, yum,
// zypper, FreeBSD ports or APT, by the first rule that fits. None of the
// pointers is owned; `productsSource` is the options' location text;
// `questions` answers what the configurator asks the user. Raises
// "err_no_pkg_local_src" for FreeBSD products from a local directory, the
// readiness errors of yum and zypper, the errors of the base component's
// lookup, and, where rpm installs without a configurator, the error naming
// the packages an earlier run left unfinished (RpmJournal::requireFinished).
std::unique_ptr<SystemSpecificConfigurator> createSystemSpecificConfigurator(
    Repository* repository, FileFetcher* fetcher, const std::string& productsSource,
    ComponentManager* components, PortsOverride* portsSettings, SourceManager* sources,
    BackendQuestions& questions, const Opsys& os = Opsys());

// The installer that belongs to `configurator` (which may be null); without
// one, the shell-script or RPM back end by the base component's packages.
// Raises "err_unkn_pkgsys" for any other package kind.
std::unique_ptr<Installer> createInstaller(Repository* repository, ComponentManager* components,
                                           SystemSpecificConfigurator* configurator,
                                           SourceManager* sources);
