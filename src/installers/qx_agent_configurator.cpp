#include "installers/qx_agent_configurator.h"

#include "core/log.h"

QXAgentConfigurator::QXAgentConfigurator(Repository* repository, ComponentManager* components,
                                         SourceManager* sources)
    : repository(repository), componentManager(components), sourceManager(sources) {}

QXAgentConfigurator::~QXAgentConfigurator() = default;

bool QXAgentConfigurator::checkTemplates() {
    Log(2) << "Warning: the container agent cannot be reached; the system's package manager is "
              "used."
           << "\n";
    return false;
}
