// Reading, recording and writing the installed-patch database.
#include "updates/mu_installed_db.h"

#include <tinyxml.h>

#include <map>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/replacement_file.h"
#include "core/tinybind.h"
#include "updates/mu_patch.h"

namespace {

// Set only once a load has succeeded; nothing resets or frees it.
MUInstalledDB* theDatabase = nullptr;

}  // namespace

MUInstalledDB& MUInstalledDB::instance() {
    if (theDatabase) return *theDatabase;
    auto database = std::make_unique<MUInstalledDB>();
    const std::string path = db_path();
    // Without a file the database starts empty and unchanged, so flush writes nothing until
    // something is recorded.
    if (fileops::exists(path)) database->load_db_from_file(path);
    // Lives until the process ends.
    theDatabase = database.release();
    return *theDatabase;
}

std::string MUInstalledDB::db_path() { return get_home_dir() + "/" + ".yarrowby/microupdates.xml"; }

// The search is linear. Appending does not mark the database changed; callers that record
// something set the flag themselves.
MUInstalledDB::ProductEntry& MUInstalledDB::prod(const std::string& productId,
                                                 const std::string& productVersion) {
    for (auto& entry : entries) {
        if (entry.productId == productId && entry.productVersion == productVersion) return entry;
    }
    Log(3) << "MUInstalledDB::prod new entry\n";
    entries.push_back({productId, productVersion, {}});
    return entries.back();
}

void MUInstalledDB::addProduct(const std::string& productId, const std::string& productVersion) {
    // Searches first so that only a new pair marks the database changed.
    for (const auto& entry : entries) {
        if (entry.productId == productId && entry.productVersion == productVersion) return;
    }
    prod(productId, productVersion);
    changed = true;
}

bool MUInstalledDB::isInstalled(const std::shared_ptr<MUPatch>& patch) const {
    for (const auto& entry : entries) {
        if (entry.productId != patch->productId || entry.productVersion != patch->productVersion)
            continue;
        // The keys are ordered: the newest recorded patch decides.
        return !entry.patches.empty() && !(entry.patches.rbegin()->first < patch->patchVersion);
    }
    return false;
}

void MUInstalledDB::setInstalled(const MUPatch& patch) {
    Log(3) << "MUInstalledDB::setInstalled: append " << patch << "\n";
    // emplace keeps the timestamp already stored for the same patch version.
    prod(patch.productId, patch.productVersion)
        .patches.emplace(patch.patchVersion, patch.timestamp);
    // Trims every entry, not only this one: an entry holding patches 2 and 5 keeps only 5, the
    // largest key of the ordered map.
    keepLatestPatches();
    changed = true;
}

void MUInstalledDB::keepLatestPatches() {
    for (auto& entry : entries) {
        while (entry.patches.size() > 1) entry.patches.erase(entry.patches.begin());
    }
}

void MUInstalledDB::flush() {
    Log(3) << "MUInstalledDB::flush entry\n";
    if (!changed) return;
    save_db_to_file(db_path());
    // Cleared only after the save returns, so a raised error leaves the database changed for a
    // later flush.
    changed = false;
}

void MUInstalledDB::load_db_from_file(const std::string& path) {
    tinybind::Document document(path);
    TiXmlElement* root = tinybind::getRoot(document, "patches");
    for (TiXmlElement* product = root->FirstChildElement("product"); product;
         product = product->NextSiblingElement("product")) {
        const std::string version = tinybind::getAttribute(product, "version");
        const std::string id = tinybind::getAttribute(product, "id");
        // Repeated product elements of one pair merge into a single entry. Loaded entries keep all
        // their patches until the next setInstalled trims them.
        ProductEntry& entry = prod(id, version);
        for (TiXmlElement* patch = product->FirstChildElement("patch"); patch;
             patch = patch->NextSiblingElement("patch")) {
            Version patchVersion(tinybind::getAttribute(patch, "version"));
            entry.patches.emplace(patchVersion, tinybind::getAttribute(patch, "timestamp"));
        }
    }
}

void MUInstalledDB::save_db_to_file(const std::string& path) {
    Log(3) << "MUInstalledDB::save_db_to_file entry\n";
    // With no entries the file is not touched.
    if (entries.empty()) return;

    const std::string dir = fileops::dirname(path);
    if (!fileops::exists(dir)) {
        fileops::create_directory(dir);
    } else if (!fileops::is_directory(dir)) {
        // Not writing would lose the records without a word: the caller hears
        // of it and keeps them to write later.
        Log(0) << "ERROR: path " << dir << " exists, but it is not directory\n";
        throw error(4, 1, 1, 2) << "Can't store installed patches DB: path " << dir
                                << " exists, but it is not directory";
    }

    // Per product, the newest recorded version; only its entry is written.
    std::map<std::string, const ProductEntry*> newest;
    for (const auto& entry : entries) {
        auto [it, inserted] = newest.emplace(entry.productId, &entry);
        // Versions are compared as Version values, not as text: of 11.5 and 12.0 recorded for one
        // product, 12.0 is kept.
        if (!inserted && Version(it->second->productVersion) < Version(entry.productVersion))
            it->second = &entry;
    }

    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    auto* root = new TiXmlElement("patches");
    document.LinkEndChild(root);
    for (const auto& entry : entries) {
        // If the newest version holds no patches, the product is left out of the file, even when
        // an older version held some.
        if (entry.patches.empty() ||
            newest[entry.productId]->productVersion != entry.productVersion)
            continue;
        auto* product = new TiXmlElement("product");
        product->SetAttribute("id", entry.productId);
        product->SetAttribute("version", entry.productVersion);
        for (const auto& [version, timestamp] : entry.patches) {
            auto* patch = new TiXmlElement("patch");
            patch->SetAttribute("version", version.getEpochVersion());
            patch->SetAttribute("timestamp", timestamp);
            product->LinkEndChild(patch);
        }
        root->LinkEndChild(product);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    const std::string text = printer.Str();

    // A new file beside the old one, readable by its owner only, renamed over
    // it once it is complete on the disk.
    std::string failure = "Can't generate unique file name with mkstemp: ";
    ReplacementFile file(path, 0600, [&failure](const std::string&, const std::string& why) {
        return error(4, 2, 2, 2) << failure << why;
    });
    // The error factory reads `failure` by reference, so each step's text is set before that step
    // and the raised error names the step that failed.
    failure = "Can't store installed patches DB to XML file " + file.path() + ": ";
    file.write(text);
    failure = "Can't overwrite " + path + ": ";
    file.commit();
}
