// One installation run, as every front end drives it: the batch command line,
// the console wizard and the web interface hold one each. The run owns the
// objects of the road from the products source to the installation, and
// offers the road's steps; a front end decides only when each step runs and
// what it asks the user in between.
#pragma once

#include <memory>
#include <string>

#include "components/build_loader.h"
#include "installers/backend_questions.h"
#include "installers/bsd_ports_configurator.h"
#include "sys/source_url.h"

class BuildManager;
class ComponentManager;
class FileFetcher;
class Installer;
class MicroUpdateManager;
class ParamManager;
class Repository;
class Source;
class SourceManager;
class SystemSpecificConfigurator;

namespace driver {

// The objects are destroyed in the reverse order of their declaration, when
// the run ends normally or by an error: the micro-updates and the installer
// first, the configurator puts the package manager's configuration back
// before the settings save their answers, and the sources and the reader of
// installed packages leave the repository before it goes. An object never
// made is skipped.
class InstallationRun {
public:
    // `questions` answers what the back ends ask the user: the front end's
    // own answerer, which must outlive the run.
    explicit InstallationRun(BackendQuestions& questions);
    ~InstallationRun();
    InstallationRun(const InstallationRun&) = delete;
    InstallationRun& operator=(const InstallationRun&) = delete;

    // The steps, in the order of the road.
    //
    // Makes the repository with the reader of installed packages, unless the
    // run has one (the installed packages are read once, whatever source comes
    // next). With `readNow` the installed packages' brief list is read at once.
    void openRepository(bool readNow = true);
    // Reads the catalogue of `source` through a new file fetcher on `target`.
    // With `applicableOnly`, the installed releases are marked and the
    // releases that do not apply to this system dropped (see
    // keepApplicableReleases). The old fetcher and catalogue give way to the
    // new ones; when reading fails the run keeps what it had. Raises the
    // catalogue's errors, SelfUpgrade::NeedSelfUpgrade included.
    void readCatalogue(bool applicableOnly);
    // Marks the installed releases of the catalogue and drops those that do
    // not apply to this system.
    void keepApplicableReleases();
    // Selects the releases that the options' release choices name (see
    // selectReleasesFromOptions).
    void chooseReleasesFromOptions();
    // Loads the builds of the releases selected in the catalogue into a new
    // component tree, sources, settings and micro-updates (the old ones and
    // what was made with them dropped first) and appends one
    // product-description guard per loaded release to `guards`. Raises
    // SelfUpgrade::NeedSelfUpgrade when a product needs a newer installer and
    // BuildLoader::ErrLoadRelease for a release that cannot be loaded.
    void loadBuilds();
    // The package sources beside the products' own: the installed system's
    // shell-script packages when the base component is made of them (with
    // `logSystemSource`, a level-3 line says so first) and the options'
    // additional sources. Raises "Incorrect additional source" errors.
    void addSources(bool logSystemSource = false);
    // Replaces the package-manager configurator by the one this system needs
    // (none for some), on the run's objects and ports choices. Raises what
    // createSystemSpecificConfigurator raises.
    void makeConfigurator();
    // Points the package manager at the product repositories, when the run
    // has a configurator.
    void configure();
    // Reads the installed packages' brief list again, computes every
    // component's installed state, drops the radio groups left empty, marks
    // the components with micro-updates and, for an old FreeBSD control
    // panel, makes all of its components required.
    void computeInstalledStates();
    // Replaces the installer by the back end that goes with the configurator.
    // Raises "err_unkn_pkgsys" for a package kind no back end installs.
    Installer& makeInstaller();
    // The end of the run: the configurator puts back what it changed, and a
    // failure to do so fails the run (raised, the summary marked failed).
    void finish();

    // Drops the component tree and everything made with it: installer,
    // micro-updates, configurator (which puts the package manager's
    // configuration back), settings (which save their answers), sources and
    // components. The guards stay.
    void dropSelection();

    BackendQuestions& questions;
    // The products source and the directory downloads go to.
    SourceUrl source;
    std::string target;
    // The FreeBSD ports choices that the configurator is made with.
    PortsOverride portsSettings;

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
};

}  // namespace driver
