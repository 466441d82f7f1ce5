// The readers of the product catalogue files: the catalogue file with its
// vendors, the product descriptions with their releases and builds, and the
// add-on files.
#include <tinyxml.h>

#include <sstream>

#include "catalog/build_manager.h"
#include "catalog/relative_name.h"
#include "catalog/self_upgrade_check.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/tinybind.h"

namespace {

using tinybind::children;

// Faults in a product description are raised with this one error kind; each throw appends its own
// message text.
error repositoryError() { return error(1, 1, 1, 3); }

// The children named `name` (every child element when it is empty).
children each(const TiXmlElement* parent, const std::string& name) {
    // The children iterator takes non-const nodes; it is used here only to read them.
    auto* node = const_cast<TiXmlElement*>(parent);
    return children(name, name.empty() ? node->FirstChildElement() : node->FirstChildElement(name));
}

tinybind::element handle(const TiXmlElement* element) {
    return tinybind::element(const_cast<TiXmlElement*>(element));
}

std::string attributeOrEmpty(const TiXmlElement* element, const char* name) {
    // A null element gives an empty text, so firstSource works when the child is missing.
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : std::string();
}

// The "src" of the first `name` child; empty when there is none.
std::string firstSource(const TiXmlElement* root, const char* name) {
    // Later children of the same name are ignored.
    return attributeOrEmpty(root->FirstChildElement(name), "src");
}

}  // namespace

void BuildManager::parseVendors(TiXmlDocument& document, std::vector<ProductEntry>& products,
                                std::vector<ProductEntry>& addonEntries) {
    TiXmlElement* root = tinybind::getRoot(document, "vendors");
    for (children vendor = each(root, "vendor"); vendor; ++vendor) {
        tinybind::element list = tinybind::getChild(handle(vendor.current), "products");
        // Every child of the products list is read; elements other than the three known kinds are
        // skipped without a message.
        for (children item = each(list.node, ""); item; ++item) {
            const std::string& kind = item->ValueStr();
            ProductEntry entry;
            entry.id = attributeOrEmpty(item.current, "id");
            entry.name = attributeOrEmpty(item.current, "name");
            // Missing attributes become empty texts here; the reference is checked only when
            // read() fetches it.
            entry.reference = attributeOrEmpty(item.current, "reference");
            if (kind == "product") {
                parseIncompatibleWith(entry, item.current);
                products.push_back(std::move(entry));
            } else if (kind == "addon" || kind == "lazy_addon") {
                entry.lazy = kind == "lazy_addon";
                addonEntries.push_back(std::move(entry));
            }
        }
    }
}

void BuildManager::parseIncompatibleWith(ProductEntry& entry, const TiXmlElement* element) {
    // Each incompatible_with child adds one product id; a missing prod_id stops the reading with
    // tinybind's error.
    for (children other = each(element, "incompatible_with"); other; ++other) {
        entry.incompatible.push_back(
            tinybind::getRequiredAttribute(handle(other.current), "prod_id"));
    }
}

void BuildManager::parseProduct(const ProductEntry& entry, const std::string& path) {
    // Set before anything else, so the messages of parseRelease and parseBuild name this file; it
    // keeps its value after the reading.
    fileBeingRead = path;
    Log(3) << "Try to read and parse " << path << "\n";
    TiXmlDocument document;
    if (!tinybind::loadFile(document, path)) {
        throw repositoryError() << formatMessage("err_inf3_parse", path, document.ErrorDesc());
    }
    const TiXmlElement* root = document.RootElement();
    if (!root) throw repositoryError() << formatMessage("err_inf3_root", path);
    if (root->ValueStr() != "product") {
        throw repositoryError() << formatMessage("err_inf3_nonprod", path);
    }
    // The root's id only has to be present and non-empty; the Product takes its id and name from
    // the catalogue entry.
    if (attributeOrEmpty(root, "id").empty()) {
        throw repositoryError() << formatMessage("err_inf3_noid", path);
    }
    SelfUpgrade::check_required_YB_version(root);

    std::vector<std::vector<std::string>> keypackages;
    std::vector<std::string> upgradeCodes;
    std::vector<std::string> productCodes;
    // Each keypackages element gives one list of names, while the codes of all lists are pooled:
    // two lists with upgrade codes A and B give two name lists and codes {A, B}.
    for (children list = each(root, "keypackages"); list; ++list) {
        std::vector<std::string> names;
        for (children key = each(list.current, "keypackage"); key; ++key) {
            names.push_back(tinybind::getText(handle(key.current), false));
        }
        keypackages.push_back(std::move(names));
        for (children code = each(list.current, "upgrade_code"); code; ++code) {
            upgradeCodes.push_back(tinybind::getText(handle(code.current), false));
        }
        for (children code = each(list.current, "product_code"); code; ++code) {
            productCodes.push_back(tinybind::getText(handle(code.current), false));
        }
    }
    // Only the first list must hold a name; later lists may be empty.
    if (keypackages.empty() || keypackages.front().empty()) {
        throw repositoryError() << formatMessage("err_prod_keypkg", path);
    }
    auto product = std::make_shared<Product>(
        entry.id, entry.name, std::move(keypackages), std::move(upgradeCodes),
        std::move(productCodes), firstSource(root, "active_icon"),
        firstSource(root, "disabled_icon"), firstSource(root, "product_site"), entry.incompatible);

    // At least one release element is required, yet releases without builds are dropped below, so
    // a product may end with no release in the catalogue.
    if (!root->FirstChildElement("release")) {
        throw repositoryError() << formatMessage("err_inf3_norel", path);
    }
    // Build configurations are looked up next to the product description: reference "x/p.inf3"
    // with config "b.inf3" gives "x/b.inf3".
    std::string directory = fileops::dirname(entry.reference);
    for (children release = each(root, "release"); release; ++release) {
        parseRelease(release.current, product, directory);
    }
}

void BuildManager::parseRelease(const TiXmlElement* element,
                                const std::shared_ptr<Product>& product,
                                const std::string& directory) {
    const std::string position = " (row " + std::to_string(element->Row()) + ", col " +
                                 std::to_string(element->Column()) + ")";
    // Each missing attribute raises its own message key with the element's position; the first
    // missing one in the order below is reported.
    auto required = [&](const char* name, const char* key) {
        const char* value = element->Attribute(name);
        if (!value) throw repositoryError() << formatMessage(key, fileBeingRead, position);
        return std::string(value);
    };
    std::string id = required("id", "err_inf3_relid");
    std::string name = required("name", "err_inf3_relname");
    std::string version = required("version", "err_inf3_relver");
    std::string upgradeFrom = required("upgrade_allowed_from", "err_inf3_upgalw");

    auto release = std::make_shared<Release>(product, id, name, version, upgradeFrom);
    if (const char* details = element->Attribute("details_url")) release->details_url = details;
    bool anyBuild = false;
    for (children build = each(element, "build"); build; ++build) {
        // A fault in any build ends the reading of the whole product description.
        release->addBuild(parseBuild(release, build.current, directory));
        anyBuild = true;
    }
    // A release without builds is logged and left out, with no compatibility data read.
    if (!anyBuild) {
        Log(1) << "In release " << id << " no builds\n";
        return;
    }
    parseBestWith(element, release);
    releases.push_back(release);
}

std::shared_ptr<Build> BuildManager::parseBuild(const std::shared_ptr<Release>& release,
                                                const TiXmlElement* element,
                                                const std::string& directory) {
    // Unlike the release's position, this one names the file, since add-on builds are read by the
    // same code.
    const std::string position = " (" + fileBeingRead + ": row " + std::to_string(element->Row()) +
                                 ", col " + std::to_string(element->Column()) + ")";
    auto required = [&](const char* name, const char* key) {
        const char* value = element->Attribute(name);
        if (!value) throw repositoryError() << formatMessage(key, fileBeingRead, position);
        return std::string(value);
    };
    std::string osName = required("os_name", "err_inf3_osname");
    std::string osVendor = required("os_vendor", "err_inf3_vndr");
    std::string osVersion = required("os_version", "err_inf3_osver");
    std::string osArch = required("os_arch", "err_inf3_osarch");
    std::string environment = attributeOrEmpty(element, "environment");
    std::string config = required("config", "err_inf3_bcfg");
    std::string deprecated = attributeOrEmpty(element, "deprecated");
    const char* patches = element->Attribute("patches");

    // The configuration name is checked before it is joined to the directory.
    requireRelativeName(config, fileBeingRead);
    std::string path = directory.empty() ? config : directory + "/" + config;
    // Builds from product descriptions carry no OS release name.
    auto build = std::make_shared<Build>(release, osName, osVendor, osVersion, osArch, "",
                                         environment, path, deprecated);
    build->directory = directory;
    if (patches) {
        // One entry holding the whole text, but every name in it stays inside
        // the repository.
        std::istringstream names(patches);
        // Whitespace separates the names; one outside the repository rejects the build even though
        // the stored entry is the whole text.
        for (std::string name; names >> name;) requireRelativeName(name, fileBeingRead);
        build->patches.push_back(patches);
    }
    return build;
}

void BuildManager::parseBestWith(const TiXmlElement* element,
                                 const std::shared_ptr<Release>& release) {
    const TiXmlElement* info = element->FirstChildElement("compatibility_info");
    // A release without compatibility_info simply has no best_with entries.
    if (!info) {
        Log(3) << "parseBestWith: no compatibility info in " << release->name << "\n";
        return;
    }
    for (children best = each(info, "best_with"); best; ++best) {
        std::string productId = attributeOrEmpty(best.current, "product_id");
        // These faults use a plain error, unlike the repository faults above.
        if (productId.empty()) throw error() << "Empty prod_id in best_with";
        for (children version = each(best.current, "version"); version; ++version) {
            std::string text = tinybind::getText(handle(version.current), false);
            if (text.empty()) {
                throw error() << "Empty version in prod_id=" << productId << " in best_with";
            }
            Log(3) << "parseBestWith: product " << release->name << " best with " << productId
                   << " " << text << "\n";
            release->best_with.emplace(productId, text);
        }
    }
}

void BuildManager::parseAddon(const ProductEntry& entry, const std::string& path) {
    fileBeingRead = path;
    Log(3) << "DEBUG: BuildManager::parseAddon: " << path << "\n";
    // Every fault in an add-on file is logged and swallowed, so one bad add-on does not stop the
    // catalogue.
    try {
        tinybind::Document document(path);
        TiXmlElement* root = tinybind::getRoot(document, "addon");
        std::string directory = fileops::dirname(entry.reference);
        for (children release = each(root, "release"); release; ++release) {
            // Missing id, name or version attributes become empty texts.
            auto addon = std::make_shared<Addon>(
                attributeOrEmpty(release.current, "id"), attributeOrEmpty(release.current, "name"),
                attributeOrEmpty(release.current, "version"), entry.lazy);
            const TiXmlElement* info = release->FirstChildElement("compatibility_info");
            // A release without compatibility_info ends the reading of the rest of this file.
            if (!info) throw error(1, 1, 1, 3) << "Absent compatibility_info in addon";
            for (children range = each(info, "compatible"); range; ++range) {
                addon->addCompatible(attributeOrEmpty(range.current, "product_id"),
                                     attributeOrEmpty(range.current, "from_version"),
                                     attributeOrEmpty(range.current, "to_version"));
            }
            // At least one compatible range is required, even one built from empty attributes.
            if (!addon->hasCompatibility()) {
                throw error(1, 1, 1, 3) << "Absent compatible info in addon "
                                        << attributeOrEmpty(release.current, "id");
            }
            // The add-on is appended before its builds are read, so a failing build leaves it in
            // `addons` with the builds read so far.
            addons.push_back(addon);
            bool anyBuild = false;
            for (children build = each(release.current, "build"); build; ++build) {
                // Add-on builds belong to no release, hence the null owner.
                auto b = parseBuild(nullptr, build.current, directory);
                addon->builds.push_back(b);
                anyBuild = true;
                Log(3) << "Addon add build " << *b << "\n";
            }
            if (!anyBuild) Log(1) << "In Addon " << addon->id << " no builds\n";
        }
    } catch (const tinybind::err& e) {
        Log(2) << "Error in parse " << path << ": " << e.message << "\n";
    } catch (const error& e) {
        std::string text = e.get_messages();
        // Drops one trailing line end so the log line ends only once.
        if (text.ends_with('\n')) text.pop_back();
        Log(2) << "Error in parse " << path << ": " << text << "\n";
    }
}
