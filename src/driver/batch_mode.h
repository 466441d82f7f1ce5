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

    // Steps of the road that the web interface takes too, on these objects.
    // The component tree of the selected releases with its companions (the
    // sources, the settings, the micro-updates); a product that needs a newer
    // installer passes SelfUpgrade::NeedSelfUpgrade to the caller.
    void loadReleases();
    // The package-manager configuration for the loaded builds.
    void configure();
    // Every component's installed state, with the radio groups shrunk.
    void computeInstalledStates();

private:
    void readCatalogue();
    void checkCompatibility();
    // Writes a report on standard output and ends the process with success;
    // the package manager's configuration is put back first.
    [[noreturn]] void answer(const Reporter& report);
};

// The mode: the road to the component tree, then the installation run.
void batch();

}  // namespace driver
