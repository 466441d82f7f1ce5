/*
 * Implements the agent back end. Resolution asks the agent client to fill the install list from
 * the component tree. Installation sets the progress stage, tells the products' progress that
 * installation started, and hands the repository and the tree to the agent client in one call. A
 * cancel is checked after the agent returns.
 */
#include "installers/install_qx_agent.h"

#include "components/component_manager.h"
#include "core/products_progress.h"
#include "core/progress.h"
#include "installers/qx_agent_client.h"

InstallQXAgent::InstallQXAgent(Repository* repository, ComponentManager* componentManager,
                               SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

InstallQXAgent::~InstallQXAgent() = default;

const cpkgs_t& InstallQXAgent::resolveAll() {
    ComponentManager& tree = *componentManager;
    static_cast<void>(*repository);  // both must be set, as for every back end
    QXAgentClient::get().fillInstallList(installList, &tree);
    return installList;
}

void InstallQXAgent::checkDiskSpace() { componentManager->checkDiskSpace(); }

void InstallQXAgent::install(bool) {
    Progress().stage(4, 2);
    // The products' progress is told only when an instance exists; without one the agent request
    // is still sent.
    if (ProductsProgress* progress = ProductsProgress::instance()) progress->set_started();
    ComponentManager& tree = *componentManager;
    Repository& packages = *repository;
    QXAgentClient::get().install(&packages, &tree);
    // A cancel that the agent's transaction outlived.
    Progress::checkInterrupt();
}
