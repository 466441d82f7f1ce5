// The batch run mode: every command option of the command line runs here. The
// mode walks the road that every front end takes (catalogue, chosen releases,
// component tree, package-manager configuration, installed states), answers
// the information commands on that road, and hands an installation to the
// installation run.
#pragma once

#include <memory>
#include <string>

#include "components/build_loader.h"
#include "installers/bsd_ports_configurator.h"
#include "sys/source_url.h"

class BuildManager;
class ComponentManager;
class FileFetcher;
class Installer;
class MicroUpdateManager;
class ParamManager;
class Reporter;
class Repository;
class Source;
class SourceManager;
class SystemSpecificConfigurator;

namespace driver {

// The objects of one batch run. They are made in the order of the road and
// destroyed in the reverse order of their declaration when the mode ends,
// normally or by an error: the configurator puts the package manager's
// configuration back before the settings save their answers, and the sources
// leave the repository before it goes. An object never made is skipped.
class BatchRun {
public:
    BatchRun();
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // From the start of the mode to the component tree with every
    // component's installed state. An information command writes its report
    // on standard output and ends the process with success from here; the
    // installation commands return. Raises what the road raises; a product
    // that needs a newer installer restarts the process with one.
    void loadComponentTree();
    // The installation of the selection (and the --show-packages report).
    void install();
    // The end of the run: the configurator puts back what it changed, and a
    // failure to do so fails the run (raised, the summary marked failed).
    void finish();

    std::unique_ptr<Repository> repository;
    // The reader of installed packages; leaves the repository before it goes.
    std::unique_ptr<Source> systemReader;
    std::unique_ptr<FileFetcher> fetcher;
    std::unique_ptr<BuildManager> catalogue;
    std::unique_ptr<ComponentManager> components;
    std::unique_ptr<SourceManager> sources;
    std::unique_ptr<ParamManager> settings;
    std::unique_ptr<SystemSpecificConfigurator> configurator;
    BuildLoader::Guards guards;
    std::unique_ptr<Installer> installer;
    std::unique_ptr<MicroUpdateManager> microUpdates;
    SourceUrl source;
    std::string target;
    PortsOverride portsSettings;

private:
    void readCatalogue();
    void checkCompatibility();
    void loadReleases();
    void configure();
    void computeInstalledStates();
    // Writes a report on standard output and ends the process with success;
    // the package manager's configuration is put back first.
    [[noreturn]] void answer(const Reporter& report);
};

// The mode: the road to the component tree, then the installation run.
void batch();

// Steps of the road that the console wizard and the web interface take too.
//
// Loads the builds of the releases selected in `catalogue` into `components`,
// `sources`, `settings` and `microUpdates` (made afresh by the caller) and
// appends one product-description guard per loaded release to `guards`.
// Raises SelfUpgrade::NeedSelfUpgrade when a product needs a newer installer.
void loadChosenBuilds(BuildManager& catalogue, Repository& repository, FileFetcher& fetcher,
                      ComponentManager& components, SourceManager& sources, ParamManager& settings,
                      MicroUpdateManager& microUpdates, BuildLoader::Guards& guards);
// Computes every component's installed state, drops the radio groups left
// empty, marks the components with micro-updates and, for an old FreeBSD
// control panel, makes all of its components required.
void computeInstalledStates(Repository& repository, ComponentManager& components,
                            SystemSpecificConfigurator* configurator,
                            MicroUpdateManager& microUpdates);

}  // namespace driver
