// The step of a run that turns the releases and add-ons chosen in the
// catalogue into the run's component tree. The loader walks the catalogue;
// for every selected release it reads the description of the build that
// fits this system and hands what the build declares to those who keep it:
// components, groups and installation types to the tree, packages and
// build-wide settings to the package sources, preferred packages to the
// solver, and component settings, bootstrap actions and patch descriptions
// to the layers above the tree. Add-ons join the first selected release they
// fit. commit() finally puts the loaded components and groups into the tree.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog/build_inf_file.h"
#include "catalog/build_manager.h"
#include "common/checked_pointer.h"
#include "core/error.h"
#include "sys/opsys.h"

class Build;
class ComponentManager;
class FileFetcher;
class ProductInf3FileGuard;
class Release;
class Repository;
class SourceConfig;
class SourceManager;
class TiXmlElement;
class YbComponent;
class YbGroup;
namespace Bootstrapper {
class Action;
}

class BuildLoader : public BuildManager::Visitor {
public:
    // The failure of one release's load: a full copy of the error that
    // stopped it, and the release being loaded (or receiving an add-on).
    class ErrLoadRelease : public error {
    public:
        ErrLoadRelease(const error& cause, const std::shared_ptr<Release>& release)
            : error(cause), release(release) {}
        std::weak_ptr<Release> release;
    };

    // What a loaded build hands to the layers built above the component
    // tree. The front end that makes the loader connects them:
    //   componentSettings  ParamManager::loadComponentSettings
    //   bootstrapActions   Bootstrapper::parseActions
    //   buildPatches       MicroUpdateManager::addBuild
    // A receiver left empty takes nothing (a run that needs no settings or
    // patches). What a receiver raises ends the load of the build.
    struct Receivers {
        // The component and its "settings" element.
        std::function<void(checked_pointer<YbComponent>, TiXmlElement*)> componentSettings;
        // The component's action list and its "bootstrapper" element.
        std::function<void(std::vector<std::shared_ptr<Bootstrapper::Action>>&,
                           const TiXmlElement*)>
            bootstrapActions;
        // Every loaded release build (add-on builds are not passed).
        std::function<void(const std::weak_ptr<Build>&)> buildPatches;
    };

    // A component made from a description, and whether a group took it.
    struct component_t {
        std::shared_ptr<YbComponent> component;
        bool grouped = false;
    };
    using Components = std::vector<component_t>;
    using Guards = std::vector<std::shared_ptr<ProductInf3FileGuard>>;

    // Load modes: the build of a selected release, of an add-on attached to a
    // release, of a lazy add-on (whose package sources follow the selection).
    enum { ReleaseBuild = 0, AddonBuild = 1, LazyAddonBuild = 2 };

    // Nothing given is owned; everything must outlive the loader, and the
    // guards the caller's list. Creates the source of the descriptions'
    // packages and gives it to `sourceManager`. `os` is the system the
    // builds are chosen for.
    BuildLoader(Repository* repository, ComponentManager* componentManager, FileFetcher* fetcher,
                SourceManager* sourceManager, Receivers receivers, Guards* guards,
                const Opsys& os = Opsys());
    // Warns when the loader was not committed. Components made by a load that
    // never reached the tree stay alive with the tree, since their settings
    // may refer to them.
    ~BuildLoader() override;
    BuildLoader(const BuildLoader&) = delete;
    BuildLoader& operator=(const BuildLoader&) = delete;

    // Loads the build of a selected release that fits the system; nothing for
    // a release that is not selected. Raises ErrLoadRelease for every `error`
    // ("err_rel_notsupp": no build fits; "err_build_incomp"; the errors of
    // fetching, reading and loading the description); anything else passes.
    void visitRelease(std::shared_ptr<Release> release) override;
    // Attaches the add-on to the first visited release it applies to and
    // loads its build there; an add-on without a build for the system is
    // skipped. An `error` of the load is raised as ErrLoadRelease.
    void visitAddon(Addon& addon) override;
    // Builds are chosen by visitRelease.
    void visitBuild(Build&) override {}

    // Makes the groups of every loaded build, puts the ungrouped components
    // and the groups that are not empty into the tree's roots, and registers
    // the removers of the removable packages.
    void commit();

    // Steps of both visits, for a build whose description is attached.
    void loadBuild(const std::shared_ptr<Build>& build, int mode);
    void processBuildInf(const std::shared_ptr<Build>& build, int mode);
    // The declared installation types, then "Full" and "Custom".
    void loadInstallationTypes(const std::shared_ptr<Build>& build);

    // One component per record of the build's description. Raises `error`
    // for an include, and what the receivers raise.
    void loadComponents(const std::shared_ptr<Build>& build, int mode);
    // The container templates of a component: `names`, or one made from
    // `prefix` when there are none; the "wl-publish" component of SuSE 10
    // gets the one of the installed PHP module.
    void setNimboTemplates(YbComponent& component, std::vector<std::string> names,
                           const std::string& prefix);
    // The sub-group or radio group of a record, taking from `components` the
    // first component of each name that belongs to `release`'s product.
    std::shared_ptr<YbGroup> createGroup(BuildInfFile::group_t record, Components& components,
                                         const std::shared_ptr<Release>& release);

    checked_pointer<Repository> repository;
    checked_pointer<ComponentManager> componentManager;
    checked_pointer<FileFetcher> fetcher;
    checked_pointer<SourceManager> sourceManager;
    Receivers receivers;
    checked_pointer<Guards> guards;
    // Set by the front end when the product "webloom" is selected on its own:
    // the control panel's "webloom" component is then left out.
    bool webloomSelected = false;
    // Owned by the source manager.
    checked_pointer<SourceConfig> sourceConfig;
    bool committed = false;
    Components components;
    std::vector<std::shared_ptr<YbGroup>> groups;
    std::set<std::string> removers;
    std::vector<std::shared_ptr<Release>> releases;
    std::vector<std::shared_ptr<Build>> builds;
    Opsys opsys;

private:
    // Fetches the build's description under a new guard, reads it, gives its
    // packages to the repository and attaches it to the build.
    void readDescription(const std::shared_ptr<Build>& build);
};
