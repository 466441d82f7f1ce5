// The build loader's walk over the catalogue and the build-wide data of each
// loaded description.
#include "components/build_loader.h"

#include <ostream>

#include "catalog/addon.h"
#include "catalog/build.h"
#include "catalog/product_inf3_file_guard.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "components/yb_group.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "solver/pkg_manager.h"
#include "sources/source_config.h"
#include "sources/source_manager.h"
#include "sys/file_fetcher.h"

// Every pointer is held as a checked_pointer, so a null sourceManager throws an internal error at
// once, in the body below, and the other pointers throw only when first used.
BuildLoader::BuildLoader(Repository* repository, ComponentManager* componentManager,
                         FileFetcher* fetcher, SourceManager* sourceManager, Receivers receivers,
                         Guards* guards, const Opsys& os)
    : repository(repository),
      componentManager(componentManager),
      fetcher(fetcher),
      sourceManager(sourceManager),
      receivers(std::move(receivers)),
      guards(guards),
      opsys(os) {
    // The source manager releases its sources before the repository goes.
    sourceConfig = this->sourceManager->addConfigSource();
    Log(3) << "DEBUG: BuildLoader::BuildLoader() entry\n";
}

BuildLoader::~BuildLoader() {
    // Only a loader that never reached commit() retires its components. The try block keeps an
    // exception from logging or retire inside the destructor, where it would end the program.
    if (committed) return;
    try {
        Log(2) << "Warning: BuildLoader finish with unsuccess.\n";
        // Settings and actions handed out may refer to these components.
        for (const component_t& entry : components) componentManager->retire(entry.component);
    } catch (...) {
    }
}

void BuildLoader::readDescription(const std::shared_ptr<Build>& build) {
    // The guard is pushed first and reached through back(), so it stays in the caller's list even
    // if reading the description then throws.
    guards->push_back(std::make_shared<ProductInf3FileGuard>(*fetcher, build->config));
    auto description = std::make_shared<BuildInfFile>(guards->back()->local_path, build->config);
    // The components, the sources and the solver point at these packages for
    // as long as the repository lives.
    for (std::unique_ptr<Package>& package : description->takePackages()) {
        // release() runs only after own() returns, so if own() throws, the unique_ptr still
        // deletes that package, and the vector deletes the rest.
        repository->own(package.get());
        static_cast<void>(package.release());
    }
    // Attached last, so a failed fetch or read leaves the build's description as it was.
    build->buildInfFile = description;
}

void BuildLoader::visitRelease(std::shared_ptr<Release> release) {
    // Unselected releases are not recorded, so add-ons can attach only to selected releases.
    if (!release->selected) return;
    try {
        Log(3) << "DEBUG: BuildLoader: visit release " << release->id << std::endl;
        // Recorded before a build is chosen, so a release whose load fails still stays in the list
        // that visitAddon searches and commit counts.
        releases.push_back(release);

        std::shared_ptr<Build> build = release->SelectBestBuild(opsys);
        if (!build) {
            Log(1) << "unable to find suitable to installation build from release " << release->id
                   << std::endl;
            throw error(2, 1, 1, 2) << Messages::getMessage("err_rel_notsupp");
        }
        // The chosen build is tested again, so a returned build that does not fit this system is
        // refused with a different message from the case of no build at all.
        if (!build->fitsOpsys(opsys)) {
            Log(1) << "This build is not compatible with current OS: Current OS is " << *opsys
                   << "\n but this build for " << *build << std::endl;
            throw error(2, 1, 1, 1) << Messages::getMessage("err_build_incomp");
        }
        Log(3) << "BuildLoader: load " << *build << "\n";

        readDescription(build);
        // These two fields are copied only here, so add-on builds never get them from their
        // descriptions.
        build->os_release_name = build->buildInfFile->build.os_release_name;
        build->parameters_file = build->buildInfFile->product.parameters_file;
        // Installation types are read before the components, and only for release builds in
        // Install mode.
        if (release->getUpdateMode() == Release::Install) loadInstallationTypes(build);
        loadBuild(build, ReleaseBuild);
        // The receiver gets the build only after it is fully loaded. If it raises an `error`, that
        // error is wrapped like any other load failure.
        if (receivers.buildPatches) receivers.buildPatches(build);
    } catch (const error& e) {
        throw ErrLoadRelease(e, release);
    } catch (...) {
        Log(3) << "DEBUG: BuildLoader: release visit failed (throwing an exception).\n";
        throw;
    }
}

void BuildLoader::visitAddon(Addon& addon) {
    try {
        Log(3) << "DEBUG: BuildLoader: visit addon " << addon.id << std::endl;
        // Releases are tried in visit order. The add-on goes to the first one it applies to and
        // the loop ends there, so it is loaded at most once.
        for (const std::shared_ptr<Release>& release : releases) {
            if (!addon.applicableTo(*release)) continue;
            std::shared_ptr<Build> build = addon.builds.getBestBuild(opsys);
            // Returning rather than trying the next release is enough, because the build is chosen
            // by system alone, so no other release would get one.
            if (!build) {
                Log(2) << "Addon " << addon.id << " have no build for current OS\n";
                return;
            }
            Log(2) << "Attach addon " << addon.id << " to release " << *release << std::endl;
            // Set before the load, because commit later takes each build's parent as the release
            // for that build's groups.
            build->setParent(release);
            try {
                readDescription(build);
                loadBuild(build, addon.lazy ? LazyAddonBuild : AddonBuild);
            } catch (const error& e) {
                // Only this inner block wraps errors, naming the release the add-on was attached
                // to; the outer handler just logs and rethrows.
                throw ErrLoadRelease(e, release);
            }
            return;
        }
    } catch (...) {
        Log(3) << "DEBUG: BuildLoader: addon visit failed (throwing an exception).\n";
        throw;
    }
}

void BuildLoader::loadBuild(const std::shared_ptr<Build>& build, int mode) {
    // Components come first, and loadComponents also records the build for commit, so a build
    // whose components fail is never grouped.
    loadComponents(build, mode);
    // A lazy add-on's sources are added once one of its components is selected.
    if (mode != LazyAddonBuild) sourceManager->addBuildSources(*fetcher, build);
    processBuildInf(build, mode);
    const BuildInfFile& description = *build->buildInfFile;
    // Update and third-party packages go to the description packages' source in every mode, lazy
    // add-ons included.
    for (Package* package : description.update_packages) sourceConfig->addPackage(package);
    for (Package* package : description.thirdparty_packages) sourceConfig->addPackage(package);
}

void BuildLoader::processBuildInf(const std::shared_ptr<Build>& build, int mode) {
    const BuildInfFile& description = *build->buildInfFile;
    for (const std::string& name : description.preferred_packages)
        PkgManager::addPreferredPackage(name);
    // A set, so a package that several builds call removable gets a single remover in commit.
    removers.insert(description.removable_packages.begin(), description.removable_packages.end());
    SourceManager::Settings& settings = *sourceManager->settings;
    for (const std::string& name : description.force_remove_packages)
        settings.addForceRemovePackage(name);

    // Offered for every build whatever its system; the newest date wins.
    const std::string url = fetcher->sources.front() + fileops::dirname(description.config_name) +
                            "/" + description.updates_dir + "/ports.tgz";
    // Every build, including add-ons, offers its archive URL and date here.
    sourceManager->setPortsArchive(url, description.ports_date);
    for (const auto& entry : description.port_options) settings.addPortOptions(entry);

    // Any release build that allows them is enough; add-ons have no say.
    if (mode == ReleaseBuild && !sourceManager->nativePackageManagers)
        sourceManager->nativePackageManagers = description.build.repodata;

    // An empty suffix leaves the OS template name as an earlier build set it, and only a warning
    // is logged.
    if (!description.build.template_suffix.empty()) {
        settings.setOSTemplateName(description.build.template_suffix);
    } else {
        Log(2) << "Warning: nimbo_template_suffix is NOT defined in  " << description.config_name
               << std::endl;
    }
    // Each entry's size is widened to std::uint64_t before the component manager adds it for its
    // path.
    for (const auto& [path, kib] : description.diskspace)
        componentManager->addDiskSpace({path, static_cast<std::uint64_t>(kib)});
}

void BuildLoader::loadInstallationTypes(const std::shared_ptr<Build>& build) {
    InstTypesData& types = componentManager->instTypesData;
    for (const auto& type : InstTypesData::typesOf(*build->buildInfFile))
        types.addType(*build, type);
}

void BuildLoader::commit() {
    Log(3) << "DEBUG: BuildLoader::commit() entry\n";
    // Groups are made only now, after every visit, so a group can take components that any loaded
    // build produced, as long as they belong to its release's product.
    for (const std::shared_ptr<Build>& build : builds) {
        for (const BuildInfFile::group_t& record : build->buildInfFile->groups)
            groups.push_back(createGroup(record, components, build->getParent()));
    }
    ComponentManager::Nodes& roots = componentManager->roots;
    // Ungrouped components go in first, in load order, followed by the non-empty groups.
    for (const component_t& entry : components) {
        if (!entry.grouped) roots.push_back(entry.component);
    }
    for (const std::shared_ptr<YbGroup>& group : groups) {
        if (!group->isEmpty()) roots.push_back(group);
    }
    for (const std::string& name : removers) repository->addRemoverFor(name);
    // An empty selection is not an error: commit still completes and marks the loader committed.
    if (releases.empty()) Log(0) << "Warning: no any release selected!\n";
    Log(2) << "BuildLoader: " << releases.size() << " releases processed\n";
    // Set last, so a throw anywhere above leaves the components for the destructor to retire.
    committed = true;
}
