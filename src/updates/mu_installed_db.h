// The installed-patch database: which micro-update patches were applied on
// this host, per product and product version, kept in
// ~/.yarrowby/microupdates.xml. Changes are made in memory; flush() writes the
// file, replacing it atomically and readable by its owner only.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "packages/version.h"

class MUPatch;

class MUInstalledDB {
public:
    struct ProductEntry {
        std::string productId;
        std::string productVersion;
        // Patch version -> the timestamp text of its description.
        std::map<Version, std::string> patches;
    };

    // The process-wide database, loaded from the file on the first call. A
    // file that cannot be read raises (tinybind::err for a broken document,
    // `error` for a patch without a version) and leaves no database behind,
    // so the next call tries again.
    static MUInstalledDB& instance();

    // The entry of the pair, appended (empty) when there is none.
    ProductEntry& prod(const std::string& productId, const std::string& productVersion);
    // Records the product version (marking the database changed) when new.
    void addProduct(const std::string& productId, const std::string& productVersion);
    // Whether a version of at least the patch's is recorded for its product
    // version.
    bool isInstalled(const std::shared_ptr<MUPatch>& patch) const;
    // Records the patch; every product version then keeps only its newest patch.
    void setInstalled(const MUPatch& patch);

    // Writes the file when something changed. Raises `error` when it cannot be
    // written (the database then stays changed, and the old file intact).
    void flush();
    // Writes, per product, the entries of its newest recorded version that
    // hold patches. Raises `error` when the directory is not a directory or
    // the file cannot be replaced.
    void save_db_to_file(const std::string& path);

    std::list<ProductEntry> entries;
    bool changed = false;

    // ~/.yarrowby/microupdates.xml of the effective user.
    static std::string db_path();

    // Made by instance(); public for tests that need a database of their own.
    MUInstalledDB() = default;
    void load_db_from_file(const std::string& path);

private:
    void keepLatestPatches();
};
