// Switching the product sources of builds after the selection.
#include "sources/lazy_addon_processor.h"

#include <exception>
#include <set>

#include "catalog/build.h"
#include "core/error.h"
#include "core/log.h"
#include "sources/source_manager.h"
#include "sources/source_tavik.h"
#include "sources/system_specific_configurator.h"

LazyAddonProcessor::LazyAddonProcessor(FileFetcher* fetcher, SourceManager* sourceManager,
                                       SystemSpecificConfigurator* configurator)
    : fetcher(fetcher),
      sourceManager(sourceManager),
      configurator(configurator),
      uncaughtAtStart(std::uncaught_exceptions()) {
    Log(3) << "DEBUG: Determining components that need to be obtained from additional "
              "repositories...\n";
}

LazyAddonProcessor::~LazyAddonProcessor() {
    if (committed || std::uncaught_exceptions() > uncaughtAtStart) return;
    try {
        commit();
    } catch (const error& e) {
        Log(0) << "Error: switching the add-on repositories failed: " << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << "Error: switching the add-on repositories failed: " << e.what() << "\n";
    }
}

// A build stays wanted once any of its components is checked: operator[] adds an unchecked build
// as false and nothing sets it back, so an unchecked component visited after a checked one of the
// same build leaves it true.
void LazyAddonProcessor::visitComponent(const Component&, const std::shared_ptr<Build>& build,
                                        bool checked) {
    if (!build) return;
    bool& wanted = wantedBuilds[build];
    if (checked) wanted = true;
}

bool LazyAddonProcessor::commit() {
    // Set before any switching, so a commit that throws part way is not run again by the
    // destructor.
    committed = true;
    // The active builds are those of the SourceDistTavik sources that have a build; any other
    // source is ignored here.
    std::set<std::shared_ptr<Build>> active;
    for (const auto& source : sourceManager->sources)
        if (const auto* dist = dynamic_cast<const SourceDistTavik*>(source.get()))
            if (auto build = dist->getBuild()) active.insert(build);

    bool changed = false;
    for (const auto& [weak, wanted] : wantedBuilds) {
        // A build that no longer exists is skipped and left alone.
        const std::shared_ptr<Build> build = weak.lock();
        if (!build) continue;
        const bool isActive = active.count(build) > 0;
        if (!wanted && isActive) {
            Log(3) << "DEBUG: deactivating repositories from " << *build << ".\n";
            sourceManager->dropBuildSources(build);
            changed = true;
        } else if (wanted && !isActive) {
            Log(3) << "DEBUG: activating repositories from " << *build << ".\n";
            sourceManager->addBuildSources(*fetcher, build);
            changed = true;
        }
    }
    // One reconfiguration for all switched builds, and only when a configurator was given.
    if (changed && configurator) {
        Log(2) << "Info: dynamic components selection was changed, reconfiguring sources.\n";
        configurator->reconfigure();
    }
    return changed;
}
