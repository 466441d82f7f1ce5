// The configurator of containers whose packages the container product's
// agent installs. The agent's packet channel is not part of this installer
// yet, so the agent never has the templates a product needs: the choice of
// the back end then goes on with the system's own package manager, as it does
// in a container whose agent cannot be reached.
#pragma once

#include <string>

#include "sources/system_specific_configurator.h"

class ComponentManager;
class Repository;
class SourceManager;

class QXAgentConfigurator : public SystemSpecificConfigurator {
public:
    // Nothing is owned; nobody is asked anything yet.
    QXAgentConfigurator(Repository* repository, ComponentManager* components,
                        SourceManager* sources);
    ~QXAgentConfigurator() override;

    // Whether the agent is to install the products: false while the agent
    // cannot be reached.
    bool checkTemplates();

    void reconfigure() override {}

    Repository* repository;
    ComponentManager* componentManager;
    SourceManager* sourceManager;

protected:
    const Package* doGetPackageInfo(const std::string&) override { return nullptr; }
    void doConfigure() override {}
};
