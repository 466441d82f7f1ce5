/*
 * Holds a release and derives, from the installed version of its product, whether it applies to
 * this system and how installing it would change it. checkActuality must run before the queries
 * that need the state (isCurrent, isActual, getUpdateMode and the update setters), which raise
 * while it is NotChecked.
 */
#include "catalog/release.h"

#include <utility>

#include "catalog/expand_macros.h"
#include "core/error.h"
#include "core/log.h"

std::function<std::string(const std::string&, const std::string&)> Release::stdInstalledVersion;

Release::Release(std::shared_ptr<Product> product, std::string id, std::string name,
                 const std::string& version, const std::string& upgrade_allowed_from)
    : product(std::move(product)),
      id(std::move(id)),
      name(std::move(name)),
      version(version),
      upgrade_allowed_from(upgrade_allowed_from) {}

std::ostream& operator<<(std::ostream& out, const Release& release) {
    return out << (release.name.empty() ? release.id : release.name);
}

std::string Release::calculate_current_release(const InstalledVersions& rep,
                                               const Opsys& os) const {
    for (const auto& group : product->keypackages()) {
        for (const auto& name : group) {
            std::string installed = rep.findInstalled(name);
            if (!installed.empty()) return installed;
        }
    }
    // The standard-package fallback is reached only when no key package answered, and only on
    // these three systems with the function set.
    const std::string& system = os->os_name;
    if ((system == "MacOS" || system == "FreeBSD" || system == "Windows-server") &&
        stdInstalledVersion) {
        return stdInstalledVersion(product->id, system);
    }
    return {};
}

void Release::checkActuality(const InstalledVersions& rep, const Opsys& os) {
    // Three tests make the release NotActual, in this order, leaving updateMode as it was:
    // installed newer than the release (12.0 installed, release 11.5), installed older than
    // upgrade_allowed_from (12.0 installed, upgrades allowed from 12.1), or no build fitting the
    // OS. The first two apply only when something is installed.
    installedVersion = calculate_current_release(rep, os);
    if (!installedVersion.empty()) {
        Version installed(installedVersion);
        if (version < installed) {
            Log(3) << "Release " << id << " too old: " << installedVersion << " is installed."
                   << "\n";
            installationState = NotActual;
            return;
        }
        if (installed < upgrade_allowed_from) {
            Log(2) << "Release " << id << " not fit because too new: "
                   << "upgrade are allowed only begins from " << upgrade_allowed_from.toString()
                   << " version"
                   << "\n";
            installationState = NotActual;
            return;
        }
    }
    bool anyFits = false;
    // Because of the short-circuiting ||, fitsOpsys is no longer called once one build fits.
    for (const auto& build : builds) anyFits = anyFits || build->fitsOpsys(os);
    if (!anyFits) {
        Log(2) << "Release " << id << " contains no any build for this OS"
               << "\n";
        installationState = NotActual;
        return;
    }
    Log(2) << "Release " << id << " is actual"
           << "\n";
    // Set before isCurrent is called below, which would otherwise raise as not checked.
    installationState = Actual;
    if (installedVersion.empty()) {
        updateMode = Install;
        Log(2) << "Release " << id << " no previously installed"
               << "\n";
    } else if (isCurrent()) {
        updateMode = UpToDate;
        Log(2) << "Release " << id << " is currently installed"
               << "\n";
    } else {
        updateMode = Update;
    }
}

void Release::requireChecked() const {
    if (installationState == NotChecked) {
        throw error(3, 1, 1, 3) << "release " << name << " installation state not checked yet";
    }
}

bool Release::isCurrent() const {
    requireChecked();
    return !installedVersion.empty() && Version(installedVersion) == version;
}

bool Release::isActual() const {
    requireChecked();
    return installationState == Actual;
}

int Release::getUpdateMode() const {
    // An Actual state is required, not only a checked one, so a NotActual release raises here too.
    if (!isActual()) throw error(3, 1, 1, 3) << internalErrorText("Release", 137) << ".";
    return updateMode;
}

std::string Release::modeText(bool web) const {
    switch (updateMode) {
        case NotCalculated:
            throw error(3, 1, 1, 3) << "release " << name << ": update mode is not calculated.";
        case Install:
            return "install";
        case Update:
            return web ? "upgrade" : "update";
        case Upgrade:
            return "upgrade";
        case UpToDate:
            // An installed release is reported as "update" once either kind of update was flagged
            // for it, else as "up2date".
            return updatesAvailable || microUpdateAvailable ? "update" : "up2date";
        default:
            throw error(3, 1, 1, 3)
                << "release " << name << ": update mode have invalid value: " << updateMode;
    }
}

std::string Release::getUpdateModeText() const { return modeText(false); }
std::string Release::getUpdateModeName() const { return modeText(true); }

int Release::getUpdateGrade() const {
    // Package updates outrank a micro-update when both are flagged.
    if (updatesAvailable) return 2;
    if (microUpdateAvailable) return 1;
    return 0;
}

void Release::addAvailablePackage(const std::string& packageName) {
    // Packages are recorded only for the installed release; like the setters below, this raises
    // before checkActuality.
    if (isCurrent()) availablePackages.push_back(packageName);
}

void Release::setMicroUpdateAvailable() {
    if (isCurrent() && updateMode == UpToDate) microUpdateAvailable = true;
}

void Release::setUpdatesAvailable() {
    if (isCurrent() && updateMode == UpToDate) updatesAvailable = true;
}

std::string Release::getDetailsUrl() const {
    // A copy is expanded, so details_url keeps its macros and each call uses the message locale in
    // effect then.
    std::string url = details_url;
    expandMacros(url);
    return url;
}

bool Release::isIncompatibleWith(const Release& other) const {
    // Only this product's list is searched, so the relation holds one way unless both products
    // list each other.
    for (const auto& id : product->incompatibleProducts) {
        if (id == other.product->id) return true;
    }
    return false;
}

std::shared_ptr<Build> Release::SelectBestBuild(const Opsys& os) const {
    Log(3) << "Select best build of " << id << " for current OS"
           << "\n";
    auto build = builds.getBestBuild(os);
    if (build) {
        Log(2) << "The SelectBestBuild function has selected the build " << build->config
               << " for installation."
               << "\n";
    } else {
        Log(2) << "No build of " << id << " fits this system."
               << "\n";
    }
    return build;
}

bool Release::isBuildAvailable(const Opsys& os) const {
    auto build = SelectBestBuild(os);
    // Only the build that SelectBestBuild chose is tested; a deprecated choice makes the release
    // unavailable.
    return build && !build->deprecated;
}
