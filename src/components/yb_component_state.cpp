// The installed state of a component: its key packages and build packages
// compared with the installed system and with what can be obtained.
#include <algorithm>
#include <cstring>

#include "catalog/build.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "sources/system_specific_configurator.h"

namespace {

const char* flag(bool value) { return value ? "true" : "false"; }

// Raises a recorded version text to the package's version when that is
// higher (the package's own comparison rules decide).
void raiseVersion(std::string& recorded, const Package& package) {
    // An empty record always takes the package version. A record of "1.2" becomes "1.3" for a 1.3
    // package, but stays "1.2" for a 1.1 package.
    const Version& version = *package.getVersion();
    if (recorded.empty() || version > Version(recorded)) recorded = version.toString();
}

void raiseTime(std::int64_t& time, const Package& package) {
    time = std::max(time, static_cast<std::int64_t>(package.getBuildTime()));
}

}  // namespace

const Package* YbComponent::findAvailablePackage(const std::string& name, Repository& repository,
                                                 SystemSpecificConfigurator* configurator) const {
    // Build packages and the repository are searched by the basename ("devel/foo" gives "foo");
    // the configurator receives the full name.
    const std::string base = fileops::basename(name);
    for (const Package* p : buildPackages) {
        // Null entries are skipped, and a matching build package wins even over a newer one in the
        // repository.
        if (p && base == p->getName()) return p;
    }
    if (const Package* p = repository.findNewest(base)) return p;
    if (!configurator) return nullptr;
    try {
        return configurator->getPackageInfo(name);
    } catch (error& e) {
        const std::string product = getProductId();
        // The message is added to the caught error, and the bare throw rethrows that same object
        // with its added part.
        e.push_message(0, 0, 0, 0)
            << "The component " << this->name << (product.empty() ? "" : " of product " + product)
            << " names the package '" << name << "'.";
        throw;
    }
}

void YbComponent::checkInstalled(Repository& repository, SystemSpecificConfigurator* configurator) {
    const std::string display = getDisplayName();
    Log(3) << "Check installation state for component " << display << ":\n";
    // An error status returns early, so the times and versions keep their old values.
    if (status == Error) return;

    // Only the local times collect values during the check; the results are published at the end,
    // depending on the final status.
    installedTime = 0;
    availableTime = 0;
    // The version texts are not cleared: across repeated checks they only rise.

    bool installedLatest = false;
    bool available = false;
    bool anyInstalled = false;
    std::int64_t instTime = 0;
    std::int64_t availTime = 0;
    const bool freeBSD = build->os_vendor == "FreeBSD";

    // The sets are tried in order, and the loop stops at the first set that is fully installed and
    // not older than what can be obtained. installedLatest starts each set as true, so after the
    // loop it describes the last set examined. With no sets at all, it stays false.
    for (const Names& set : keyPackageSets) {
        installedLatest = true;
        bool allInstalled = true;
        bool allObtainable = true;
        {
            Log log(3);
            log << "test keypackages set: ";
            for (const std::string& name : set) log << " '" << name << "'";
            log << "\n";
        }
        for (const std::string& name : set) {
            // allObtainable falls only for a package that is neither installed nor obtainable, so
            // the rest of a set is skipped once one package is missing both ways.
            if (!allInstalled && !allObtainable) break;
            const std::string base = fileops::basename(name);
            const Package* installed = repository.findInstalled(base.c_str());
            if (!installed) {
                Log(3) << "Package " << base << " is not installed\n";
                installedLatest = false;
                allInstalled = false;
            } else {
                Log(3) << "In system installed " << *installed << "\n";
            }
            // FreeBSD packages named without their port origin count by presence.
            if (name.find('/') == std::string::npos && configurator && freeBSD) continue;

            const Package* obtainable = findAvailablePackage(name, repository, configurator);
            if (!obtainable) {
                Log(3) << "New version of package " << name << " is not available.\n";
            } else {
                Log(3) << "Following package is available: " << *obtainable << "\n";
            }
            if (installed) {
                raiseTime(instTime, *installed);
                raiseVersion(installedVersion, *installed);
            }
            if (obtainable) {
                raiseTime(availTime, *obtainable);
                raiseVersion(availableVersion, *obtainable);
            }
            if (!installed && !obtainable) allObtainable = false;
            // For example, installed 1.0 against obtainable 1.1 means the set is not at its
            // latest.
            if (installed && obtainable && *installed->getVersion() < *obtainable->getVersion())
                installedLatest = false;
        }
        if (allInstalled) anyInstalled = true;
        if (allObtainable) available = true;
        if (installedLatest) break;
    }

    Log(3) << "by keypackages:"
           << " available=" << flag(available) << ", installed_latest=" << flag(installedLatest)
           << ", comp_any=" << flag(anyInstalled) << ", avbl_time=" << availTime
           << ", inst_ver=" << installedVersion << ", avail_ver=" << availableVersion << "\n";

    // Build packages decide when there are no key sets, or when the key sets found everything
    // installed at latest. With no key sets and no build packages, installedLatest becomes true
    // and the status becomes UpToDate.
    if (keyPackageSets.empty() || (available && installedLatest)) {
        Log(3) << "Iterate for build packages...\n";
        installedLatest = true;
        for (const Package* own : buildPackages) {
            available = true;
            raiseVersion(availableVersion, *own);
            raiseTime(availTime, *own);
            const std::string base = fileops::basename(own->getName());
            const Package* installed = repository.findInstalled(base.c_str());
            if (!installed) {
                Log(3) << "Package " << own->getName() << " is not installed\n";
                installedLatest = false;
                continue;
            }
            raiseVersion(installedVersion, *installed);
            raiseTime(instTime, *installed);
            anyInstalled = true;
            Log(3) << "Compare system " << *installed << "\n    with build " << *own << "\n";
            if (*installed->getVersion() < *own->getVersion()) installedLatest = false;
            Log(3) << "  currently installed_latest=" << flag(installedLatest) << "\n";
        }
    }
    // Every build package's time feeds the available time, whichever branch ran above.
    for (const Package* own : buildPackages) raiseTime(availTime, *own);

    Log(3) << "YbComponent: after build packages: inst_time=" << instTime
           << ", avbl_time=" << availTime << ", inst_ver=" << installedVersion
           << ", avail_ver=" << availableVersion << "\n";
    Log(3) << "finally check installed: installed_latest=" << flag(installedLatest)
           << ", available=" << flag(available) << ", comp_any=" << flag(anyInstalled) << "\n";

    // Latest means UpToDate. Otherwise, any installed set or build package means Upgrade; with
    // nothing installed, the result is Install when something is obtainable and Error when nothing
    // is.
    if (installedLatest) {
        status = UpToDate;
    } else if (available) {
        status = anyInstalled ? Upgrade : Install;
    } else {
        status = anyInstalled ? Upgrade : Error;
    }
    // Times are published only for statuses where they mean something: the installed time needs an
    // installed component.
    if (status != Error) availableTime = availTime;
    if (status == Upgrade || status == UpToDate) installedTime = instTime;

    Log(3) << "Component " << display << ": mode=" << status << "\n";
    Log(1) << "Component " << display << ": mode " << getStatusString() << ", "
           << " installed=" << installedTime << ", "
           << " available=" << availableTime << "\n";

    // The release is told about upgrades and new installs; UpToDate and Error leave it unchanged.
    std::shared_ptr<Release> release = build->getParent();
    if (!release) return;
    if (status == Upgrade) {
        release->setUpdatesAvailable();
    } else if (status == Install) {
        release->addAvailablePackage(name);
    }
}

// The visitor carries the repository and configurator, so the same pair serves every component in
// the walk.
void ComponentManager::CheckInstalled::visitComponent(YbComponent& component) {
    component.checkInstalled(repository, configurator);
}
