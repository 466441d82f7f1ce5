/*
 * Serves the package-manager configurator interface through the process-wide agent client.
 * checkTemplates reads the client's node and container template lists and decides whether the
 * agent is used. Later, doConfigure marks components again, which raises an internal error unless
 * the node list was filled, so checkTemplates must come first.
 */
#include "installers/qx_agent_configurator.h"

#include "components/component_manager.h"
#include "installers/qx_agent_client.h"
#include "sources/source_manager.h"

QXAgentConfigurator::QXAgentConfigurator(Repository* repository, ComponentManager* components,
                                         SourceManager* sources)
    : repository(repository), componentManager(components), sourceManager(sources) {}

QXAgentConfigurator::~QXAgentConfigurator() = default;

bool QXAgentConfigurator::checkTemplates() {
    checked_pointer<SourceManager> sources(sourceManager);
    Repository& packages = *repository;
    QXAgentClient& client = QXAgentClient::get();
    const bool ok = client.canUseTemplates(componentManager.ptr, sources.operator->());
    if (ok) client.markAbsentComponents(componentManager.ptr, &packages);
    return ok;
}

const Package* QXAgentConfigurator::doGetPackageInfo(const std::string& name) {
    checked_pointer<SourceManager> sources(sourceManager);
    Package* package = QXAgentClient::get().getInfo(name, sources->settings->getOSTemplateName());
    if (!package) return nullptr;
    // Each record returned is owned by `answered`, so the raw pointer stays valid as long as this
    // configurator.
    answered.emplace_back(package);
    return package;
}

void QXAgentConfigurator::doConfigure() {
    QXAgentClient::get().markAbsentComponents(componentManager.ptr, repository.operator->());
}
