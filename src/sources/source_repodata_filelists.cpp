// The file lists of a yum repository, read as a stream: a repository's file
// lists run to millions of entries, far too many to hold as a document.
#include <sys/stat.h>

#include <memory>
#include <string>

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

    bool rootSeen = false;
    Package* current = nullptr;  // null inside an entry that is passed over
    bool inPackage = false;
    try {
        while (reader->next()) {
            if (reader->type() != XML_READER_TYPE_ELEMENT) continue;
            const int depth = reader->depth();
            if (depth == 0) {
                if (reader->name() != "filelists")
                    throw tinybind::err(1, "Root element name not match");
                rootSeen = true;
            } else if (depth == 1) {
                inPackage = reader->name() == "package";
                if (!inPackage) continue;
                const std::string id = reader->attribute("pkgid");
                auto found = packagesById.find(id);
                if (found == packagesById.end()) {
                    if (refusedIds.count(id)) {
                        Log(2) << "SourceRepodata: files of the skipped package " << id
                               << " passed over.\n";
                        current = nullptr;
                        continue;
                    }
                    throw error(1, 1, 1, 2)
                        << formatMessage("err_repodata_sync", primary, filelists);
                }
                current = found->second.package;
                if (current->source != this)
                    throw error(3, 1, 1, 2)
                        << "pkgid " << id << " comes not from this source!"
                        << " (this " << static_cast<const void*>(this) << " pkgfromsource "
                        << static_cast<const void*>(current->source);
                if (StringPool::intern(reader->attribute("name").c_str()) != current->name)
                    throw error(1, 1, 1, 2)
                        << formatMessage("err_repodata_sync2", primary, filelists);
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
                current->addProvideDependency(new DependencyFile(file, mode, "", current));
            }
        }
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
