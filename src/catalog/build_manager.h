// The product catalogue of one run: every release of every product that the
// products source (update server, mirror or local directory) offers, with its
// builds, and every add-on. It is read from the catalogue file and the product
// descriptions and add-on files that it names; the run then marks what is
// installed, drops the releases that cannot be installed here, stores the
// user's choice of releases and walks the catalogue with visitors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/addon.h"
#include "catalog/installed_versions.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "sys/opsys.h"

class FileFetcher;
class TiXmlDocument;
class TiXmlElement;

// One entry of the catalogue file's product or add-on list.
struct ProductEntry {
    std::string id;
    std::string name;
    // Relative path of the product description or add-on file.
    std::string reference;
    // From a lazy_addon entry.
    bool lazy = false;
    // Ids of the products this one must not share a server with.
    std::vector<std::string> incompatible;
};

class BuildManager {
public:
    // Walks the catalogue (accept): for each release visitRelease, visitBuild
    // for each of its builds, leaveRelease; then visitAddon for each add-on.
    // A visitor must not change the catalogue it walks.
    class Visitor {
    public:
        virtual void visitRelease(std::shared_ptr<Release> release) = 0;
        virtual void leaveRelease(std::shared_ptr<Release> release);
        virtual void visitAddon(Addon& addon) = 0;
        virtual void visitBuild(Build& build) = 0;
        virtual ~Visitor() = default;
    };

    // Reads the catalogue through `fetcher`: `fileName` when it is not empty
    // (a catalogue file, a product description or a build description),
    // otherwise "products.inf3", or "versions.inf3" when that cannot be fetched.
    // Raises `error`: "err_read_prodsinfo" when no name could be fetched,
    // "Can't parse <catalogue>: ..." for an XML fault in the catalogue file or a
    // product description, "Unsupported config file", and the errors of the
    // fetcher and of the product description reader unchanged.
    // SelfUpgrade::NeedSelfUpgrade passes through.
    BuildManager(FileFetcher& fetcher, const std::string& fileName);

    void accept(Visitor& visitor) const;

    // Records on every release the installed version of its product, whether
    // it applies to `os` and its update mode.
    void checkActuality(const InstalledVersions& installed, const Opsys& os = Opsys());
    // The same against the installed system packages of the run's repository.
    void checkActuality(Repository* repository, const Opsys& os = Opsys());
    // Drops the releases that are not actual, then those of products that an
    // installed product declares incompatible (or that declare one). Needs
    // checkActuality first.
    void removeNotActualReleases();

    // Lookups in catalogue order; a product or release that is not there gives
    // a null reference or an empty text. The ones that need the installed
    // state raise the release's internal error before checkActuality.
    std::shared_ptr<Release> findReleaseById(const std::string& releaseId) const;
    std::shared_ptr<Product> getProduct(const std::string& productId) const;
    std::string getInstalledVersion(const std::string& productId) const;
    std::string getCurrentReleaseId(const std::string& productId) const;
    // The version component (no epoch, no release) of the current release.
    std::string getCurrentVersion(const std::string& productId) const;
    // The release of the product with the highest version; the first of equals.
    std::string getNewestReleaseId(const std::string& productId) const;
    bool isProductSelected(const std::string& productId) const;
    std::vector<std::string> getSelectedReleaseIds() const;

    // Selects `releaseId` among the releases of `productId` (of the whole
    // catalogue when it is empty) and unselects the others considered. Raises
    // `error` (user) when the product or the release is not there.
    void selectRelease(const std::string& productId, const std::string& releaseId);
    void unselectAll();
    void unselectProduct(const std::string& productId);
    // Removes the entry of that release; std::bad_weak_ptr for an expired one.
    void eraseRelease(const std::weak_ptr<Release>& release);

    // Appends the one release (with its one build) that a build description
    // describes.
    void addFromBuildInf(const std::string& path);

    // The product descriptions and add-on files, read while constructing.
    void parseVendors(TiXmlDocument& document, std::vector<ProductEntry>& products,
                      std::vector<ProductEntry>& addons);
    void parseIncompatibleWith(ProductEntry& entry, const TiXmlElement* element);
    void parseProduct(const ProductEntry& entry, const std::string& path);
    void parseRelease(const TiXmlElement* element, const std::shared_ptr<Product>& product,
                      const std::string& directory);
    std::shared_ptr<Build> parseBuild(const std::shared_ptr<Release>& release,
                                      const TiXmlElement* element, const std::string& directory);
    void parseBestWith(const TiXmlElement* element, const std::shared_ptr<Release>& release);
    void parseAddon(const ProductEntry& entry, const std::string& path);

    std::vector<std::shared_ptr<Release>> releases;
    std::vector<std::shared_ptr<Addon>> addons;
    // The product description or add-on file being read; its errors name it.
    std::string fileBeingRead;

private:
    void read(FileFetcher& fetcher, const std::string& catalogue);
};
