// Micro-update patches: the changes that a patch description lists for one
// installed product version. A patch is an ordered list of items; the only
// item there is replaces one file on the system with new content from the
// product repository. Items are prepared first (content fetched and verified,
// owner and group resolved: nothing on the system changes) and applied after,
// so a bad download stops a run before any file is touched.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "packages/version.h"

class FileFetcher;
class Installer;
class Repository;
class YbComponent;

// One change of a patch. Both operations raise `error` on failure.
class MUEntity {
public:
    virtual ~MUEntity();
    virtual void prepare() = 0;
    virtual void apply() = 0;
};

// The replacement of one file.
class MUEntityFile : public MUEntity {
public:
    MUEntityFile(FileFetcher* fetcher, std::string name, std::string target, std::string md5);

    void setPermissions(const std::string& user, const std::string& group, int mode);

    // Fetches the new content (MD5-checked) and resolves owner and group. A
    // target that does not exist is skipped: the item stays unprepared and its
    // apply() does nothing, since a patch only replaces files that are present.
    void prepare() override;
    // Replaces the target when the item was prepared.
    void apply() override;

    // Not owned; the run's fetcher outlives every patch.
    FileFetcher* fetcher;
    // Repository-relative name of the new content.
    std::string name;
    // The verified local copy; empty until prepare() fetched it.
    std::string localPath;
    // Absolute path of the file replaced on the system.
    std::string target;
    std::string md5;
    // The 12 permission bits the replaced file gets.
    int mode = 0;
    std::string user;
    std::string group;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;

private:
    // Writes the local copy beside the target, gives it owner, group and mode,
    // renames it over the target and restores its security label.
    void replaceFile(const std::string& localCopy);
    static std::uint32_t getUid(const std::string& name);
    static std::uint32_t getGid(const std::string& name);
};

// One patch of one product version.
class MUPatch {
public:
    // Raises the `Version` error for an empty patch version.
    MUPatch(std::string productId, std::string productVersion, const std::string& patchVersion,
            std::string timestamp);

    void addItem(std::shared_ptr<MUEntity> item);

    // Prepares every item in order; the first failure gets "error during
    // prepare patch <label>" and passes on, the rest stay unprepared.
    void prepare();
    // Applies the patch to the product of `component` (its base component).
    // Through the container-agent installer the patch is skipped, without an
    // error, unless the installed version of that product is this patch's
    // product version. Otherwise as applyItems().
    void apply(const YbComponent& component, const Installer* installer, Repository* repository);
    // Applies every item in order and records the patch in the installed-patch
    // database. A failing item gets "can't apply patch <label>"; items before
    // it stay applied, and the patch is not recorded.
    void applyItems();

    // productId-productVersion~patchN, the patch's name in log lines and errors.
    std::string label() const;

    std::string productId;
    std::string productVersion;
    Version patchVersion;
    std::string timestamp;
    std::vector<std::shared_ptr<MUEntity>> items;
};

std::ostream& operator<<(std::ostream& out, const MUPatch& patch);

// Orders the patches of a set by their version; one patch per version.
struct MUPatchVersionLess {
    bool operator()(const std::shared_ptr<MUPatch>& a, const std::shared_ptr<MUPatch>& b) const {
        return a->patchVersion < b->patchVersion;
    }
};

// The patches of one product version.
struct MUPatchSet {
    std::string productId;
    std::string productVersion;
    std::set<std::shared_ptr<MUPatch>, MUPatchVersionLess> patches;
};

// productId-productVersion.
std::ostream& operator<<(std::ostream& out, const MUPatchSet& set);
