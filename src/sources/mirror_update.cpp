// The mirror's update through a staging directory, and the yum metadata that
// it leaves behind.
#include "sources/mirror_update.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "sources/build_mirror.h"

namespace {

// The locations that the repomd.xml at `path` names; none when it is missing
// or cannot be read (nothing is then removed on its account).
std::set<std::string> namedBy(const std::string& path) {
    std::set<std::string> names;
    if (!fileops::is_file(path)) return names;
    try {
        for (const YumListedFile& file : repomdFiles(path, path)) names.insert(file.href);
    } catch (const std::exception& e) {
        Log(2) << "Warning: " << path << " not read: " << e.what() << "\n";
        names.clear();
    }
    return names;
}

}  // namespace

MirrorUpdate::MirrorUpdate(FileFetcher& fetcher) {
    if (fetcher.mainSource.isLocal()) return;
    staging = std::make_shared<FetchStaging>(fetcher.targetDir);
    fetcher.staging = staging;
}

MirrorUpdate::~MirrorUpdate() {
    if (staging) staging->clear();
}

void MirrorUpdate::commit() {
    if (!staging) return;
    // The yum repositories whose repomd.xml this update replaces: the
    // directory that their locations start from, what the old repomd.xml
    // named, and what the new one names.
    struct Replaced {
        std::string base;
        std::set<std::string> before, after;
    };
    std::vector<Replaced> replaced;
    for (const std::string& name : staging->arrivals()) {
        const std::string repodata = fileops::dirname(name);
        if (fileops::basename(name) != "repomd.xml" || fileops::basename(repodata) != "repodata")
            continue;
        std::string base = fileops::dirname(repodata);
        if (!base.empty()) base += "/";
        replaced.push_back(
            {base, namedBy(staging->targetDir + name), namedBy(staging->stagedPath(name))});
    }
    staging->commit();
    // Only files of the metadata directory itself: a package that an old
    // repomd.xml happened to name may be one that the new lists name.
    for (const Replaced& repository : replaced) {
        for (const std::string& href : repository.before) {
            if (repository.after.count(href) != 0 || !isSafeRelativeName(href) ||
                href.rfind("repodata/", 0) != 0)
                continue;
            const std::string path = staging->targetDir + repository.base + localFileName(href);
            try {
                if (!fileops::is_file(path)) continue;
                fileops::remove(path);
                Log(2) << "Removed " << path << ": the repository's metadata no longer names it\n";
            } catch (const std::exception& e) {
                Log(0) << "Warning: " << path << " is no longer used but stays: " << e.what()
                       << "\n";
            }
        }
    }
}
