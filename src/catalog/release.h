// One published release of a product, with its builds and what this system
// knows about it: the installed version of the product, whether the release
// applies here (its installation state) and how installing it would change the
// system (its update mode).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "catalog/installed_versions.h"
#include "catalog/product.h"
#include "packages/version.h"
#include "sys/opsys.h"

class Release {
public:
    enum InstallationState { NotChecked = 0, NotActual = 1, Actual = 2 };
    enum UpdateMode { NotCalculated = 0, Install = 1, Update = 2, Upgrade = 3, UpToDate = 4 };

    // Raises the `Version` error for an empty version text.
    Release(std::shared_ptr<Product> product, std::string id, std::string name,
            const std::string& version, const std::string& upgrade_allowed_from);

    void addBuild(const std::shared_ptr<Build>& build) { builds.push_back(build); }
    const std::shared_ptr<Product>& prod() const { return product; }

    // The installed version of the release's product: the first installed key
    // package (groups in order), as epoch and version; on the systems whose
    // products come from standard packages, what `stdInstalledVersion` reports.
    std::string calculate_current_release(const InstalledVersions& rep,
                                          const Opsys& os = Opsys()) const;
    // Records the installed version, the installation state and the update mode.
    void checkActuality(const InstalledVersions& rep, const Opsys& os = Opsys());

    // These raise an internal `error` while the state is NotChecked.
    bool isCurrent() const;
    bool isActual() const;
    int getUpdateMode() const;
    // "install", "update", "upgrade", "up2date" (reports) and the web interface's
    // words; both raise for an update mode that was not calculated or is invalid.
    std::string getUpdateModeText() const;
    std::string getUpdateModeName() const;
    // 2 package updates, 1 a micro-update, 0 nothing available.
    int getUpdateGrade() const;

    void addAvailablePackage(const std::string& name);
    void setMicroUpdateAvailable();
    void setUpdatesAvailable();

    // details_url with the known macros ([LOCALE]) replaced.
    std::string getDetailsUrl() const;

    // True when this release's product declares `other`'s product incompatible.
    bool isIncompatibleWith(const Release& other) const;

    // The build chosen for `os` (BuildList::getBestBuild); null when none fits.
    std::shared_ptr<Build> SelectBestBuild(const Opsys& os) const;
    // A build is chosen for `os` and it is not deprecated.
    bool isBuildAvailable(const Opsys& os) const;
    std::shared_ptr<Build> findBuildByConfigName(const std::string& name) const {
        return builds.findByConfigName(name);
    }

    // The installed version of a product installed from standard packages, by
    // product id and system name ("MacOS", "FreeBSD", "Windows-server"). The
    // package sources, which read such installations, set it; until then such
    // products count as not installed.
    static std::function<std::string(const std::string& productId, const std::string& osName)>
        stdInstalledVersion;

    // Best-with links: product id -> version text, several per product allowed.
    std::multimap<std::string, std::string> best_with;
    std::shared_ptr<Product> product;
    std::string id;
    std::string name;
    Version version;
    Version upgrade_allowed_from;
    std::string details_url;
    int installationState = NotChecked;
    int updateMode = NotCalculated;
    std::string installedVersion;
    BuildList builds;
    bool selected = false;
    std::vector<std::string> availablePackages;
    bool updatesAvailable = false;
    bool microUpdateAvailable = false;

private:
    void requireChecked() const;
    std::string modeText(bool web) const;
};

// A release is named by its name, or by its id when the name is empty.
std::ostream& operator<<(std::ostream& out, const Release& release);
