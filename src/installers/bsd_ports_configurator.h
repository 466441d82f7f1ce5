// The configurator of FreeBSD, where products come as ports and packages,
// with the record of ports settings that a front end hands to it. Until the
// FreeBSD back end is part of the installer it keeps the front end's ports
// settings and touches nothing of the ports tree or of make's configuration.
#pragma once

#include <string>

#include "sources/system_specific_configurator.h"
#include "sys/file_fetcher.h"

class ComponentManager;
class Repository;
class SourceManager;

// The ports settings of a front end. The console and batch modes pass a new
// record unchanged.
struct PortsOverride {
    // 0 the ports archive shipped with the product, 1 the user's
    // `ports_tarball`, 2 the system's own ports tree.
    int source_kind = 0;
    std::string ports_tarball;
    std::string distfiles;
    std::string cvsup_host;
    std::string portsdir;
};

class BSDPortsConfigurator : public SystemSpecificConfigurator {
public:
    // Nothing but the fetcher (copied) and the settings' values is kept.
    BSDPortsConfigurator(Repository* repository, ComponentManager* components,
                         const PortsOverride& settings, SourceManager* sources,
                         const FileFetcher& fetcher);
    ~BSDPortsConfigurator() override;

    void reconfigure() override {}

    Repository* repository;
    // The ports values that the console wizard shows and edits.
    std::string ports_tarball;
    std::string distfiles;
    std::string cvsup_host;
    std::string portsdir;
    ComponentManager* component_manager;
    SourceManager* source_manager;
    FileFetcher fetcher;

protected:
    const Package* doGetPackageInfo(const std::string&) override { return nullptr; }
    void doConfigure() override {}
};
