// The file lists of a yum repository, read as a stream: a repository's file
// lists run to millions of entries, far too many to hold as a document.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/dependency_file.h"
#include "packages/package.h"
#include "packages/string_pool.h"
#include "sources/gzip_file.h"
#include "sources/source_repodata.h"
#include "sources/xml_stream_reader.h"

namespace {

// One package's files as they are read, handed to it at once when the next
// package begins or the reading ends, so that its provides list takes its
// final size in one step: a file list of a distribution holds a million
// entries, and lists grown entry by entry would keep a third of their room
// unused.
struct PendingFiles {
    Package* owner = nullptr;
    std::vector<Dependency*> files;

    PendingFiles() = default;
    PendingFiles(const PendingFiles&) = delete;
    PendingFiles& operator=(const PendingFiles&) = delete;
    // The files read before a failure stay with their package too; only
    // when even that fails are they dropped.
    ~PendingFiles() {
        try {
            handOver();
        } catch (...) {
        }
        for (Dependency* f : files) delete f;
    }

    void add(std::unique_ptr<DependencyFile> file) {
        files.push_back(file.get());
        static_cast<void>(file.release());
    }
    // Appends the files to the owner's provides, in the order read.
    void handOver() {
        if (owner && !files.empty()) {
            owner->providesList.reserve(owner->providesList.size() + files.size());
            for (Dependency* f : files) owner->addProvideDependency(f);
        }
        files.clear();
    }
};

// The mode of a file entry by its "type" attribute.
int fileMode(const std::string& type) {
    if (type == "dir") return S_IFDIR;
    if (type == "ghost") return S_IFLNK;
    return 0;
}

}  // namespace

void SourceRepodata::doGetFull() {
    const std::string path = fetcher.getFile(filelistsLocation, "");
    std::unique_ptr<XmlStreamReader> reader;
    try {
        reader = std::make_unique<XmlStreamReader>(path);
    } catch (error& e) {
        e.push_message(1, 1, 1, 2) << formatMessage("err_ungzip_repodata_filelist", path);
        throw;
    }
    const std::string primary = fetcher.subdirsOffset + primaryLocation;
    const std::string filelists = fetcher.subdirsOffset + filelistsLocation;

    // The entries by identifier, for the while the file lists are read: their
    // numbers ordered by a hash of the identifier, equal ones in list order.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byId;
    byId.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        byId.emplace_back(StringPool::Pool::hash(entries[i].checksum),
                          static_cast<std::uint32_t>(i));
    std::sort(byId.begin(), byId.end());
    // The package of the last entry of `id` that the repository took, as an
    // identifier named again names the later package; null when there is no
    // such entry, `refused` telling whether the repository refused one.
    auto packageOf = [&](const std::string& id, bool& refused) -> Package* {
        const std::uint64_t h = StringPool::Pool::hash(id.c_str());
        auto first =
            std::lower_bound(byId.begin(), byId.end(), std::make_pair(h, std::uint32_t{0}));
        refused = false;
        Package* found = nullptr;
        for (auto it = first; it != byId.end() && it->first == h; ++it) {
            const Entry& e = entries[it->second];
            if (id != e.checksum) continue;
            if (e.package)
                found = e.package;
            else
                refused = true;
        }
        return found;
    };

    bool rootSeen = false;
    Package* current = nullptr;  // null inside an entry that is passed over
    bool inPackage = false;
    PendingFiles pending;
    try {
        while (reader->next()) {
            if (reader->type() != XML_READER_TYPE_ELEMENT) continue;
            const int depth = reader->depth();
            if (depth == 0) {
                if (reader->name() != "filelists")
                    throw tinybind::err(1, "Root element name not match");
                rootSeen = true;
            } else if (depth == 1) {
                pending.handOver();
                pending.owner = nullptr;
                inPackage = reader->name() == "package";
                if (!inPackage) continue;
                const std::string id = reader->attribute("pkgid");
                bool refused = false;
                current = packageOf(id, refused);
                if (!current) {
                    if (refused) {
                        Log(2) << "SourceRepodata: files of the skipped package " << id
                               << " passed over.\n";
                        continue;
                    }
                    throw error(1, 1, 1, 2)
                        << formatMessage("err_repodata_sync", primary, filelists);
                }
                if (current->source != this)
                    throw error(3, 1, 1, 2)
                        << "pkgid " << id << " comes not from this source!"
                        << " (this " << static_cast<const void*>(this) << " pkgfromsource "
                        << static_cast<const void*>(current->source);
                if (StringPool::intern(reader->attribute("name").c_str()) != current->name)
                    throw error(1, 1, 1, 2)
                        << formatMessage("err_repodata_sync2", primary, filelists);
                pending.owner = current;
            } else if (depth == 2 && inPackage && current && reader->name() == "file") {
                const int mode = fileMode(reader->attribute("type"));
                const std::string where = reader->position();
                std::string file;
                bool onlyText = true;
                if (!reader->isEmpty()) {
                    while (reader->next() && reader->depth() > 2) {
                        const int type = reader->type();
                        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
                            type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
                            file += reader->value();
                        } else if (type != XML_READER_TYPE_COMMENT) {
                            onlyText = false;
                        }
                    }
                }
                if (!onlyText)
                    throw tinybind::err(1, "There is not only text node in element 'file'" + where);
                if (file.empty())
                    throw tinybind::err(1, "Text node not found in element 'file'" + where);
                pending.add(std::make_unique<DependencyFile>(file, mode, "", current));
            }
        }
        pending.handOver();
    } catch (error& e) {
        // A stream cut off in the middle is a failed unpacking, as gunzip
        // would have reported it.
        try {
            reader->input.check();
        } catch (const error&) {
            e.push_message(1, 1, 1, 2) << formatMessage("err_ungzip_repodata_filelist", path);
        }
        throw;
    }
    if (!rootSeen) throw tinybind::err(-1, "File " + path + " holds no root element");
}
