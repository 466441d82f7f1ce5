// After the selection is final, the product repositories of the loaded builds
// follow it: a build with a checked component gets its product sources, a
// build with none loses them (and their packages); a lazy add-on's sources
// arrive here for the first time. The processor walks the component tree to
// learn which builds are wanted; commit() then switches the sources and has
// the package-manager configurator configure again when anything changed.
//
//     LazyAddonProcessor processor(&fetcher, &sourceManager, configurator);
//     components.acceptComponents(processor);
//     processor.commit();
#pragma once

#include <map>
#include <memory>

#include "sources/component_tree.h"

class Build;
class FileFetcher;
class SourceManager;
class SystemSpecificConfigurator;

class LazyAddonProcessor : public ComponentTree::Visitor {
public:
    // `fetcher` and `sourceManager` are the run's; `configurator` may be null.
    // None is owned.
    LazyAddonProcessor(FileFetcher* fetcher, SourceManager* sourceManager,
                       SystemSpecificConfigurator* configurator);
    // A safety net when commit() was not called: switches then, unless an
    // exception is passing (the walk failed), and only logs its own errors.
    ~LazyAddonProcessor() override;
    LazyAddonProcessor(const LazyAddonProcessor&) = delete;
    LazyAddonProcessor& operator=(const LazyAddonProcessor&) = delete;

    // Records the component's build, wanted when the component is checked.
    void visitComponent(const Component& component, const std::shared_ptr<Build>& build,
                        bool checked) override;

    // Switches the sources once: drops those of active builds that are not
    // wanted, adds those of wanted builds that are not active, then
    // reconfigures once if anything changed. The errors of adding sources and
    // of the configurator pass; builds switched before stay switched. Returns
    // whether anything changed.
    bool commit();

private:
    FileFetcher* fetcher;
    SourceManager* sourceManager;
    SystemSpecificConfigurator* configurator;
    std::map<std::weak_ptr<Build>, bool, std::owner_less<std::weak_ptr<Build>>> wantedBuilds;
    bool committed = false;
    int uncaughtAtStart;
};
