// Reading patch descriptions into patch sets.
#include "updates/patch_description.h"

#include <tinyxml.h>

#include <memory>

#include "catalog/build.h"
#include "catalog/release.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/tinybind.h"
#include "sys/file_fetcher.h"
#include "updates/micro_update_manager.h"
#include "updates/mu_patch.h"

namespace {

// The value of a flag attribute: set only by the exact text "true".
bool flag(const TiXmlElement* element, const char* name) {
    // Only the exact text "true" sets a flag; a missing attribute, "TRUE" or "1" all read as
    // false.
    const char* value = element->Attribute(name);
    return value && std::string(value) == "true";
}

// A missing attribute reads as the empty string, so callers cannot tell absent from empty.
std::string attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// A target the description may name: an absolute path without "..".
bool isSafeTarget(const std::string& target) {
    // The size check refuses "/" alone; for "/usr/local/x" the rest, "usr/local/x", must pass the
    // same relative-name check as content names.
    return target.size() > 1 && target[0] == '/' && isSafeRelativeName(target.substr(1));
}

}  // namespace

std::string element_location(const TiXmlElement* element) {
    return " (line " + std::to_string(element->Row()) + " column " +
           std::to_string(element->Column()) + ")";
}

// `id` and `version` are filled before any check, so the caller can name the product even when it
// is refused.
bool check_product(const TiXmlElement* product, const Build& build, std::string& id,
                   std::string& version) {
    id = attribute(product, "id");
    version = attribute(product, "version");
    // A build without a release, or a release without a product, matches no product element.
    const std::shared_ptr<Release> release = build.getParent();
    if (!release || !release->product || release->product->id != id) return false;
    return Version(version) == release->version;
}

void parse_unix_permissions(MUEntityFile& item, const TiXmlElement* permissions) {
    // The mode is summed from separate bits, so each flag adds at most once; e.g. sticky, user
    // read+write+exec, group read+exec and others read gives 01000+0700+050+04 = 01754.
    int mode = flag(permissions, "sticky") ? 01000 : 0;
    const TiXmlElement* user = permissions->FirstChildElement("user");
    if (!user) {
        throw error(1, 1, 1, 3)
            << "incorrect access permissions are defined for the file: no user is specified at "
            << element_location(permissions);
    }
    if (flag(user, "read")) mode += 0400;
    if (flag(user, "write")) mode += 0200;
    if (flag(user, "exec")) mode += 0100;
    // A user "suid" flag gives the set-user-ID bit 04000; the group's "suid" at 192 gives the
    // set-group-ID bit 02000.
    if (flag(user, "suid")) mode += 04000;
    const TiXmlElement* group = permissions->FirstChildElement("group");
    if (!group) {
        throw error(1, 1, 1, 3) << "incorrect access permissions are defined for the file: "
                                << "no group is specified at " << element_location(permissions);
    }
    if (flag(group, "read")) mode += 040;
    if (flag(group, "write")) mode += 020;
    if (flag(group, "exec")) mode += 010;
    if (flag(group, "suid")) mode += 02000;
    const TiXmlElement* others = permissions->FirstChildElement("others");
    if (!others) {
        throw error(1, 1, 1, 3) << "incorrect file access permissions for all other users at "
                                << element_location(permissions);
    }
    if (flag(others, "read")) mode += 04;
    if (flag(others, "write")) mode += 02;
    if (flag(others, "exec")) mode += 01;
    Log(3) << "DEBUG: parse_unix_permissions: mode=" << Log::octal{static_cast<unsigned>(mode)}
           << "\n";
    // Names may be empty when the user or group element has no "name" attribute; they are resolved
    // to ids only in prepare().
    item.setPermissions(attribute(user, "name"), attribute(group, "name"), mode);
}

void parse_file_entity(MUPatch& patch, const TiXmlElement* element, const std::string& prefix,
                       FileFetcher* fetcher) {
    // The digest is required because prepare() verifies the fetched content against it.
    const std::string md5 = attribute(element, "md5");
    if (md5.empty()) {
        throw error(1, 1, 1, 3) << "parse error: attribute 'md5' is empty at "
                                << element_location(element);
    }
    // The prefix is the description's directory, so a name "bin/x" in a description under "p/"
    // becomes "p/bin/x".
    const std::string name = prefix + attribute(element, "name");
    const std::string target = attribute(element, "target");
    // Both come from the repository: the content name is joined to a local
    // directory, and the target is a file this run replaces as root.
    if (!name.empty() && !isSafeRelativeName(name)) {
        throw error(1, 1, 1, 3) << "parse error: unsafe file name '" << name << "' at "
                                << element_location(element);
    }
    if (!isSafeTarget(target)) {
        throw error(1, 1, 1, 3) << "parse error: the target '" << target
                                << "' is not an absolute path without '..' at "
                                << element_location(element);
    }
    // The item is built with no permissions until a "permissions" child is found; without one its
    // mode stays 0.
    auto item = std::make_shared<MUEntityFile>(fetcher, name, target, md5);
    Log(3) << "DEBUG: parse_file_entity: " << attribute(element, "name") << "\n";
    if (const TiXmlElement* permissions = element->FirstChildElement("permissions"))
        parse_unix_permissions(*item, permissions);
    patch.addItem(item);
}

void parse_patch_items(MUPatch& patch, const TiXmlElement* element, const std::string& prefix,
                       FileFetcher* fetcher) {
    // A patch without "package" is raised with the internal error class 3, unlike item errors,
    // which use class 1.
    const TiXmlElement* package = element->FirstChildElement("package");
    if (!package) throw error(3, 1, 1, 3) << internalErrorText("MicroUpdateManager", 148) << ".";
    // Items are added in document order, which is the order prepare() and apply() later follow.
    for (const TiXmlElement* item = package->FirstChildElement(); item;
         item = item->NextSiblingElement()) {
        try {
            const std::string kind = item->Value();
            if (kind == "file") {
                parse_file_entity(patch, item, prefix, fetcher);
            } else if (kind == "action" || kind == "script" || kind == "set_permissions") {
                // These kinds are known but refused, so a description using them fails as a whole
                // rather than being partly applied.
                throw error(1, 1, 1, 3) << "stub: not implemented";
            } else {
                throw error(1, 1, 1, 3)
                    << "Unsupported item type: " << kind << " " << element_location(item);
            }
        } catch (error& e) {
            e.push_message(1, 1, 1, 3)
                << "Failed to parse the patch file at " << element_location(item);
            throw;
        } catch (...) {
            throw error(1, 1, 1, 3)
                << "Failed to parse the patch file at " << element_location(item);
        }
    }
}

void MicroUpdateManager::parseUrl(const Build& build, const std::string& name) {
    Log(3) << "MicroUpdateManager::parseUrl: " << name << "\n";
    try {
        // The description is fetched to a local copy before parsing; a fetch failure lands in the
        // catch below like a parse error.
        const std::string local = fetcher->getDocument(name);
        tinybind::Document document(local);
        const TiXmlElement* root = tinybind::getRoot(document, "patches");
        // Content names are relative to the description's directory; a
        // description at the top of the repository has no directory part.
        std::string prefix = fileops::get_dir(name);
        // A description at the top of the repository has an empty prefix and gets no slash, so
        // names stay relative.
        if (!prefix.empty()) fileops::add_trailing_char(prefix, '/');

        for (const TiXmlElement* product = root->FirstChildElement("product"); product;
             product = product->NextSiblingElement("product")) {
            std::string id;
            std::string version;
            // A mismatching product ends the reading of the whole description, including any later
            // product elements.
            if (!check_product(product, build, id, version)) {
                Log(2) << "Skipping the patch " << name << " because it is incompatible with "
                       << build << "\n";
                return;
            }
            for (const TiXmlElement* element = product->FirstChildElement("patch"); element;
                 element = element->NextSiblingElement("patch")) {
                auto patch = std::make_shared<MUPatch>(id, version, attribute(element, "version"),
                                                       attribute(element, "timestamp"));
                parse_patch_items(*patch, element, prefix, fetcher);
                // Within a set patches are keyed by version, so a second patch with the same
                // version is not inserted and the first one stays.
                getPatchSet(id, version).patches.insert(patch);
            }
        }
    } catch (const error& e) {
        Log(0) << "Unable to process patch config: " << name << ": " << e.get_messages() << "\n";
    }
    keepLatestPatches();
}

MUPatchSet& MicroUpdateManager::getPatchSet(const std::string& productId,
                                            const std::string& productVersion) {
    // Sets are found by linear search on product id and version; a missing one is appended empty.
    for (auto& set : patchSets) {
        if (set.productId == productId && set.productVersion == productVersion) return set;
    }
    patchSets.push_back({productId, productVersion, {}});
    return patchSets.back();
}

// The set orders patches by ascending version, so erasing from the front until one is left keeps
// the highest; versions 1, 2 and 3 leave only 3.
void MicroUpdateManager::keepLatestPatches() {
    for (auto& set : patchSets) {
        while (set.patches.size() > 1) set.patches.erase(set.patches.begin());
    }
}
