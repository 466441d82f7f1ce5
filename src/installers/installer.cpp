// The installer base: construction, the installation flow with its PREP and
// POST phases, and the check of the package set before installation.
#include "installers/installer.h"

#include <list>

#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "core/progress.h"
#include "installers/bootstrap_sequences.h"
#include "packages/package.h"
#include "sys/regexp.h"

Installer::Installer(Repository* repository, ComponentManager* componentManager,
                     SystemSpecificConfigurator* configurator)
    : repository(repository), componentManager(componentManager), configurator(configurator) {
    Log(3) << "Installer::Installer: create ProductsProgress \n";
    productsProgress = std::make_unique<ProductsProgress>();
}

Installer::~Installer() = default;

bool Installer::isKernelInstall() const {
    for (const Package* p : installList)
        if (p->getType() != 's' && p->isKernel()) return true;
    return false;
}

void Installer::install(bool systemOnly) {
    // The whole list is downloaded before any phase starts, in both modes.
    repository->downloadPackages(installList);
    reportProgressStep("install_start", Messages::getMessage("install_start"));
    // With systemOnly, the bootstrapper packages and the PREP and POST actions are skipped
    // entirely.
    if (systemOnly) {
        installPackages(installList, true);
        return;
    }
    installPrep();
    installPackages(installList, false);
    installPost();
}

void Installer::installPrep() {
    if (!bootstrapperPackages.empty()) installPackages(bootstrapperPackages, false);
    Log(3) << "installPrep: Perform PREP actions" << std::endl;
    // execute reports failure by returning false. That is turned into an error here, so the
    // package phase and POST never run after a failed PREP.
    if (!BootstrapSequences::execute(componentManager.ptr, BootstrapSequences::prep))
        throw error(4, 0, 2, 2) << Messages::getMessage("err_prep_actions_failed");
}

void Installer::installPost() {
    Log(3) << "installPost: Perform POST actions" << std::endl;
    if (!BootstrapSequences::execute(componentManager.ptr, BootstrapSequences::post))
        throw error(4, 0, 2, 2) << Messages::getMessage("err_post_actions_failed");
}

void Installer::checkPackages(const std::vector<std::string>& holdPatterns) {
    Log(1) << "Check package set before installation" << std::endl;
    std::list<Regexp> held;
    // The patterns are compiled once, before the package loop, and reused for every name checked.
    for (const std::string& pattern : holdPatterns) held.emplace_back(pattern.c_str(), false);

    for (const Package* p : installList) {
        // Installed packages (kind 's') are skipped: they remove and replace nothing.
        if (p->getType() == 's') continue;
        // getObsolete(i) is read until it returns null, so a package with no obsoletes skips this
        // loop.
        for (unsigned i = 0; const Dependency* d = p->getObsolete(i); ++i) {
            // Only DependencyLogical entries are checked against the hold patterns; other
            // dependency kinds are passed over.
            if (!dynamic_cast<const DependencyLogical*>(d)) continue;
            const std::string name = d->getName();
            if (!matchAnyRegexp(held, name)) continue;
            Log(1) << "Package " << name << " cannot be removed"
                   << " because its name matches with one from holded packages regexpr list"
                   << std::endl;
            throw error(5, 1, 1, 1) << formatMessage("err_rmhold", name);
        }
        const Package* installed = repository->findInstalled(p->name);
        // Without an installed package of the same name, there is nothing to downgrade or replace.
        if (!installed) continue;
        // Only a strictly older version fails here; equal versions fall through to the hold check.
        if (*p->getVersion() < *installed->getVersion()) {
            Log(1) << "Package " << *p << " is within installation list\nbut newer package "
                   << *installed << " is already installed in system." << std::endl;
            throw error(5, 1, 1, 2) << formatMessage("err_downgrade", installed->name);
        }
        // A held package may still be reinstalled at its own version. With foo 2.0 installed and
        // held, foo 2.1 in the list raises err_hold_replace, while foo 2.0 passes.
        if (matchAnyRegexp(held, installed->name) &&
            !(*p->getVersion() == *installed->getVersion())) {
            Log(1) << "Package " << *p << " can't be upgraded"
                   << "  because installed package " << *installed
                   << " is holded (it's name matches with hold list regexpr)." << std::endl;
            std::ostringstream text;
            text << *installed;
            throw error(5, 1, 1, 1) << formatMessage("err_hold_replace", text.str());
        }
    }
}

std::vector<std::string> Installer::installedNames(const cpkgs_t& list) {
    std::vector<std::string> names;
    // Kind 'd' entries put no package of their own on the system, so their names stay out.
    for (const Package* p : list)
        if (p->getType() != 'd') names.push_back(p->getName());
    return names;
}
