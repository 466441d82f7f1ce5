#include "installers/bsd_ports_configurator.h"

BSDPortsConfigurator::BSDPortsConfigurator(Repository* repository, ComponentManager* components,
                                           const PortsOverride& settings, SourceManager* sources,
                                           const FileFetcher& fetcher)
    : repository(repository),
      ports_tarball(settings.ports_tarball),
      distfiles(settings.distfiles),
      cvsup_host(settings.cvsup_host),
      portsdir(settings.portsdir),
      component_manager(components),
      source_manager(sources),
      fetcher(fetcher) {}

BSDPortsConfigurator::~BSDPortsConfigurator() = default;
