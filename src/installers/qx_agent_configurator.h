// The configurator of containers whose products the container product's agent
// installs. It is tried before any other package manager: it is kept only when
// the agent can be reached and has the base component's templates for this
// container's OS template. It marks the components whose templates the node
// lacks, answers package questions through the agent, and changes nothing of
// the system's own package-manager configuration.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/checked_pointer.h"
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

    // Whether the agent is to install the products; when it is, the
    // components whose templates the node lacks are marked as errors.
    bool checkTemplates();

    // The agent reads the selection when the installation starts: nothing to do.
    void reconfigure() override {}

    checked_pointer<Repository> repository;
    checked_pointer<ComponentManager> componentManager;
    SourceManager* sourceManager;

protected:
    // The package the agent would install; null when it offers none.
    const Package* doGetPackageInfo(const std::string& name) override;
    // Marks the components whose templates the node lacks (again).
    void doConfigure() override;

private:
    // The records handed out, valid until the end of the run.
    std::vector<std::unique_ptr<Package>> answered;
};
