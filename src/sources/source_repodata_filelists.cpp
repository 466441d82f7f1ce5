// The file lists of a yum repository, read as a stream: a repository's file
// lists run to millions of entries, far too many to hold as a document.
#include <libxml/xmlreader.h>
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

namespace {

// libxml2's reader over a file read through zlib (plain files pass as they
// are), keeping the first error instead of printing it.
class FilelistsReader {
public:
    explicit FilelistsReader(const std::string& path) : input(path) {
        reader = xmlReaderForIO(&readInput, nullptr, this, path.c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_HUGE);
        if (!reader) throw tinybind::err(-1, "File " + path + " cannot be read");
        xmlTextReaderSetStructuredErrorHandler(reader, &keepError, this);
    }
    ~FilelistsReader() { xmlFreeTextReader(reader); }
    FilelistsReader(const FilelistsReader&) = delete;
    FilelistsReader& operator=(const FilelistsReader&) = delete;

    // Moves to the next node; false at the end of the document. Raises the
    // decompression error, or tinybind::parse_err for a document that does
    // not parse.
    bool next() {
        const int result = xmlTextReaderRead(reader);
        if (result == 1) return true;
        input.check();
        if (result < 0 || !message.empty())
            throw tinybind::parse_err(code, message.empty() ? "XML error" : message, row, column);
        return false;
    }

    int type() const { return xmlTextReaderNodeType(reader); }
    int depth() const { return xmlTextReaderDepth(reader); }
    bool isEmpty() const { return xmlTextReaderIsEmptyElement(reader) == 1; }
    std::string name() const { return text(xmlTextReaderConstName(reader)); }
    std::string value() const { return text(xmlTextReaderConstValue(reader)); }
    std::string attribute(const char* name) const {
        xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
        std::string result = text(value);
        xmlFree(value);
        return result;
    }
    std::string position() const {
        return " (row:" + std::to_string(xmlTextReaderGetParserLineNumber(reader)) +
               " col:" + std::to_string(xmlTextReaderGetParserColumnNumber(reader)) + ")";
    }

    GzipFile input;

private:
    static std::string text(const xmlChar* value) {
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    static int readInput(void* context, char* buffer, int size) {
        auto* self = static_cast<FilelistsReader*>(context);
        try {
            return static_cast<int>(self->input.read(buffer, static_cast<std::size_t>(size)));
        } catch (const error&) {
            return -1;
        }
    }
    static void keepError(void* context, xmlErrorPtr problem) {
        auto* self = static_cast<FilelistsReader*>(context);
        if (!self->message.empty() || !problem) return;
        self->code = problem->code;
        self->message = problem->message ? problem->message : "XML error";
        while (!self->message.empty() && self->message.back() == '\n') self->message.pop_back();
        self->row = problem->line;
        self->column = problem->int2;
    }

    xmlTextReaderPtr reader = nullptr;
    int code = 0;
    std::string message;
    int row = 0;
    int column = 0;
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
    std::unique_ptr<FilelistsReader> reader;
    try {
        reader = std::make_unique<FilelistsReader>(path);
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
