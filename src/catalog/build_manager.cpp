/*
 * Reads the product catalogue of a run and keeps its releases and add-ons, answering lookups and
 * selections on them. The constructor fetches a catalogue name through the FileFetcher, then
 * read() branches on the root element's name: a vendors list, a single product description, or a
 * build description. Product and add-on entries are then fetched and handed to the readers in
 * build_manager_files.cpp. After checkActuality has marked each release, removeNotActualReleases
 * prunes the list, using the to_remove visitor that accept() drives over releases, builds and then
 * add-ons. The choice of releases is kept in each Release's selected flag.
 */
#include "catalog/build_manager.h"

#include <tinyxml.h>

#include <algorithm>
#include <set>

#include "catalog/build_inf_file.h"
#include "catalog/relative_name.h"
#include "catalog/self_upgrade_check.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "sys/file_fetcher.h"
#include "sys/source_url.h"

namespace {

// The joined messages of `e` without the line end of the last one.
std::string messageText(const error& e) {
    std::string text = e.get_messages();
    // Only one trailing line end is dropped, so "a\nb\n" becomes "a\nb" and the text fits inside a
    // longer message.
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

// The display name of a product known only from a build description.
std::string productDisplayName(const std::string& id) {
    // Three known ids get their own spelling; any other id, an empty one included, is its own
    // display name.
    if (id == "tavik") return "Tavik";
    if (id == "webloom") return "Webloom";
    if (id == "ozrin") return "OZRIN";
    return id;
}

// Collects the releases that conflict with an installed product; as a
// predicate it keeps the others.
class to_remove : public BuildManager::Visitor {
public:
    // The catalogue is not owned and must outlive the visitor.
    explicit to_remove(const BuildManager* catalogue) : catalogue(catalogue) {}

    void visitRelease(std::shared_ptr<Release> release) override {
        const std::string& product = release->prod()->id;
        // accept visits every release, so seenProducts limits the check to the first release of
        // each product in catalogue order.
        if (!seenProducts.insert(product).second) return;
        std::string installed = catalogue->getInstalledVersion(product);
        // An empty result means no actual release of this product records an installed version, so
        // it causes no drops.
        if (installed.empty()) return;
        for (const auto& other : catalogue->releases) {
            if (other->prod()->id == product) continue;
            // Both directions are tested because either side may declare the incompatibility; the
            // insert makes each release logged only once.
            if ((release->isIncompatibleWith(*other) || other->isIncompatibleWith(*release)) &&
                dropped.insert(other).second) {
                Log(3) << "DEBUG: drop " << other->id << " because version " << installed
                       << " of conflicting product '" << product << "' is allready installed.\n";
            }
        }
    }
    // Add-ons and builds play no part in conflicts.
    void visitAddon(Addon&) override {}
    void visitBuild(Build&) override {}

    // Returns true to keep a release, so removeNotActualReleases erases where this is false.
    bool operator()(const std::shared_ptr<Release>& release) const {
        return dropped.count(release) == 0;
    }

private:
    const BuildManager* catalogue;
    // Ordered by pointer, so two release objects with the same id are kept apart.
    std::set<std::shared_ptr<Release>> dropped;
    std::set<std::string> seenProducts;
};

}  // namespace

void BuildManager::Visitor::leaveRelease(std::shared_ptr<Release>) {}

BuildManager::BuildManager(FileFetcher& fetcher, const std::string& fileName) {
    Log(3) << "BuildManager::BuildManager: source_filename=" << fileName << "\n";
    std::vector<std::string> candidates;
    if (!fileName.empty()) {
        candidates.push_back(fileName);
    } else {
        // With no name given, the two default names are tried in this order.
        candidates = {"products.inf3", "versions.inf3"};
    }
    std::string catalogue;
    std::string failures;
    for (const auto& name : candidates) {
        try {
            // getDocument gives the name to read the fetched document from; the first success ends
            // the loop.
            catalogue = fetcher.getDocument(name);
            break;
        } catch (const error& e) {
            // A cancel ends the reading; the next name would only wait for
            // the same server again.
            if (isInterrupted()) throw;
            // Each failed name adds one line, so the final message lists every attempt.
            failures += "Can't process " + name + ": " + messageText(e) + "\n";
        }
    }
    // Also reached when the fetch succeeded but gave an empty name.
    if (catalogue.empty()) {
        // The text names the file it could not read: where the first name
        // was looked for.
        const std::string location =
            hideUrlPassword(fetcher.sources.front() + fetcher.subdirsOffset + candidates.front());
        throw error(1, 1, 1, 2) << Messages::getMessage("err_read_prodsinfo") << location << ": "
                                << failures;
    }
    try {
        // Only tinybind::err is rewrapped here; `error` from the readers, the fetcher and
        // NeedSelfUpgrade pass through unchanged.
        read(fetcher, catalogue);
    } catch (const tinybind::err& e) {
        throw error(1, 1, 1, 2) << "Can't parse " << catalogue << ": " << e.message;
    }
}

void BuildManager::read(FileFetcher& fetcher, const std::string& catalogue) {
    tinybind::Document document(catalogue);
    TiXmlElement* root = tinybind::getRoot(document, "");
    std::vector<ProductEntry> products;
    std::vector<ProductEntry> addonEntries;
    const std::string& kind = root->ValueStr();
    if (kind == "vendors") {
        // Checked before any entry is read, so a too-old installer stops before fetching product
        // descriptions.
        SelfUpgrade::check_required_YB_version(root);
        parseVendors(document, products, addonEntries);
    } else if (kind == "product") {
        SelfUpgrade::check_required_YB_version(root);
        ProductEntry entry;
        entry.id = tinybind::getAttribute(root, "id");
        entry.name = tinybind::getAttribute(root, "name");
        // A single product description is its own entry: it is fetched again by its base name in
        // the loop below, and it has no incompatible products.
        entry.reference = fileops::basename(catalogue);
        products.push_back(std::move(entry));
    } else if (kind == "build") {
        // A build description adds its release directly and leaves both entry lists empty.
        addFromBuildInf(catalogue);
    } else {
        throw error(1, 1, 1, 3) << "Unsupported config file";
    }
    for (const auto& entry : products) {
        // Each reference is checked before it is fetched; all products are read before any add-on.
        requireRelativeName(entry.reference, catalogue);
        parseProduct(entry, fetcher.getDocument(entry.reference));
    }
    for (const auto& entry : addonEntries) {
        requireRelativeName(entry.reference, catalogue);
        parseAddon(entry, fetcher.getDocument(entry.reference));
    }
}

void BuildManager::addFromBuildInf(const std::string& path) {
    // The base name serves both as the name in BuildInfFile's messages and as the build's
    // configuration path.
    std::string base = fileops::basename(path);
    BuildInfFile description(path, base);
    const auto& p = description.product;
    auto product =
        std::make_shared<Product>(p.id, productDisplayName(p.id), p.keypackages, p.upgrade_codes,
                                  p.product_codes, "", "", "", std::vector<std::string>());
    auto release = std::make_shared<Release>(product, p.release_id, p.release_name,
                                             p.release_version, p.upgrade_allowed_from);
    const auto& b = description.build;
    release->addBuild(std::make_shared<Build>(release, b.os_name, b.os_vendor, b.os_version,
                                              b.os_arch, b.os_release_name, b.environment, base,
                                              b.deprecated));
    // No check is made for a release id that is already present.
    releases.push_back(release);
}

void BuildManager::accept(Visitor& visitor) const {
    for (const auto& release : releases) {
        visitor.visitRelease(release);
        for (const auto& build : release->builds) visitor.visitBuild(*build);
        visitor.leaveRelease(release);
    }
    for (const auto& addon : addons) visitor.visitAddon(*addon);
}

void BuildManager::checkActuality(const InstalledVersions& installed, const Opsys& os) {
    for (const auto& release : releases) release->checkActuality(installed, os);
}

void BuildManager::checkActuality(Repository* repository, const Opsys& os) {
    checkActuality(RepositoryInstalledVersions(*repository), os);
}

void BuildManager::removeNotActualReleases() {
    Log(3) << "DEBUG: Removing not actual releases..."
           << "\n";
    // Not-actual releases go first, so the conflict scan below compares only releases that stay.
    std::erase_if(releases, [](const std::shared_ptr<Release>& r) { return !r->isActual(); });
    to_remove conflicts(this);
    // Collecting and erasing are separate passes because a visitor must not change the catalogue
    // it walks.
    accept(conflicts);
    std::erase_if(releases, [&](const std::shared_ptr<Release>& r) { return !conflicts(r); });
    Log(3) << "DEBUG: Removing not actual releases: done"
           << "\n";
}

std::shared_ptr<Release> BuildManager::findReleaseById(const std::string& releaseId) const {
    for (const auto& release : releases) {
        // The first match wins; a later release with the same id is never found.
        if (release->id == releaseId) return release;
    }
    return nullptr;
}

std::shared_ptr<Product> BuildManager::getProduct(const std::string& productId) const {
    for (const auto& release : releases) {
        // The product object of the first of its releases is returned.
        if (release->prod()->id == productId) return release->prod();
    }
    return nullptr;
}

std::string BuildManager::getInstalledVersion(const std::string& productId) const {
    for (const auto& release : releases) {
        if (release->prod()->id != productId) continue;
        // Only an actual release with a recorded installed version counts; the first such in
        // catalogue order answers.
        if (release->isActual() && !release->installedVersion.empty()) {
            return release->installedVersion;
        }
    }
    return {};
}

std::string BuildManager::getCurrentReleaseId(const std::string& productId) const {
    for (const auto& release : releases) {
        if (release->prod()->id == productId && release->isCurrent()) return release->id;
    }
    return {};
}

std::string BuildManager::getCurrentVersion(const std::string& productId) const {
    std::string id = getCurrentReleaseId(productId);
    if (id.empty()) return {};
    // The release is looked up again by id, so duplicate ids give the first release's version.
    auto release = findReleaseById(id);
    return release ? release->version.getVersion() : std::string();
}

std::string BuildManager::getNewestReleaseId(const std::string& productId) const {
    Version best("0");
    std::string result;
    for (const auto& release : releases) {
        if (release->prod()->id != productId) continue;
        // A release replaces the best only when strictly greater, so `result` stays empty unless
        // some release passes this test.
        if (best.getVersion().empty() || release->version > best) {
            result = release->id;
            best = release->version;
        }
    }
    return result;
}

bool BuildManager::isProductSelected(const std::string& productId) const {
    return std::any_of(releases.begin(), releases.end(), [&](const auto& release) {
        return release->prod()->id == productId && release->selected;
    });
}

std::vector<std::string> BuildManager::getSelectedReleaseIds() const {
    std::vector<std::string> ids;
    for (const auto& release : releases) {
        if (release->selected) ids.push_back(release->id);
    }
    return ids;
}

void BuildManager::selectRelease(const std::string& productId, const std::string& releaseId) {
    bool considered = false;
    bool found = false;
    for (const auto& release : releases) {
        if (!productId.empty() && release->prod()->id != productId) continue;
        considered = true;
        // Every considered release is reassigned, so the product's earlier selection is cleared;
        // with an empty productId only releases whose id matches stay selected in the whole
        // catalogue.
        release->selected = release->id == releaseId;
        found = found || release->selected;
    }
    // Without a match no flag was changed; when only the release is missing, all of the product's
    // releases are already unselected by the time this raises.
    if (!considered) throw error(2, 1, 1, 2) << "There is no product with ID " << productId;
    if (!found) {
        throw error(2, 1, 1, 2) << "There is no release with ID " << releaseId << " in "
                                << productId;
    }
}

void BuildManager::unselectAll() {
    for (const auto& release : releases) release->selected = false;
}

void BuildManager::unselectProduct(const std::string& productId) {
    for (const auto& release : releases) {
        if (release->prod()->id == productId) release->selected = false;
    }
}

void BuildManager::eraseRelease(const std::weak_ptr<Release>& release) {
    // On an empty catalogue an expired pointer is ignored rather than raising.
    if (releases.empty()) return;
    std::shared_ptr<Release> target(release);
    // Compares pointers and removes only the first occurrence.
    auto it = std::find(releases.begin(), releases.end(), target);
    if (it != releases.end()) releases.erase(it);
}
