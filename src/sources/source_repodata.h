// A yum repository that the user names as an additional source: its
// "repodata/repomd.xml" names the primary package list and the file lists;
// the primary list gives the packages with their dependencies, the file lists
// the files each package provides. Package files are fetched, and checked
// against the primary list's checksum, only when an installer asks for them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/tinybind.h"
#include "packages/source.h"
#include "packages/string_pool.h"
#include "sources/xml_subtree.h"
#include "sys/file_fetcher.h"
#include "sys/opsys.h"

class SourceRepodata : public Source {
public:
    // Registers with `repository`, then fetches and reads "repodata/repomd.xml"
    // of `location` into `cacheDir` with `user` and `password` (empty: none).
    // Raises the fetcher's errors, tinybind::err for a document that does not
    // load or lacks a required element or attribute. `os` decides the
    // distribution epoch rule of the brief read.
    SourceRepodata(Repository* repository, const std::string& location, const std::string& user,
                   const std::string& password, const std::string& cacheDir,
                   const Opsys& os = Opsys());

    // Fetches the package's file, checks it against the checksum of the
    // primary list and makes the package's file name the local path. A
    // mismatch removes the fetched file and raises "err_mk5check" (4, 1, 1, 2).
    void downloadPackage(const Package* package) override;
    bool isRemote() const override { return true; }

    // The text of one "rpm:entry": the bare name, or name, relation and
    // [epoch:]ver-rel. Raises "err_repodata_depname" for an entry without a
    // name and "err_repodata_badcond" for unknown flags (both 1, 1, 1, 2).
    std::string parseDependency(const TiXmlElement* entry) const;

    const std::string& getPrimaryLocation() const { return primaryLocation; }
    const std::string& getFilelistsLocation() const { return filelistsLocation; }

protected:
    // Reads the primary list: one RPM package ('u') per "package" element.
    void doGetBrief() override;
    // Reads the file lists into file provides of the packages of the brief read.
    void doGetFull() override;

private:
    // What the primary list says of one package: the package made, null when
    // the repository refused it, and its checksum, which is also the
    // identifier the file lists name it by. A distribution lists tens of
    // thousands of packages, so each checksum text is kept once, in
    // `checksumTexts`, and the checksum types by runs of entries.
    struct Entry {
        Package* package;
        const char* checksum;
    };
    // The checksum type (interned) of the entries from `first` on.
    struct TypeRun {
        std::size_t first;
        const char* type;
    };

    // The package element being read: the parsed file, the line it starts
    // on and how many package elements start on that line before it.
    struct Where {
        std::string path;
        long line;
        int ordinal;
    };
    // Reads the package element at the root of `tree`.
    void readPackage(const XmlSubtree& tree, const Where& where);
    static XmlSubtree::Index requiredChild(const XmlSubtree& tree, XmlSubtree::Index element,
                                           const char* name);
    static std::string requiredText(const XmlSubtree& tree, XmlSubtree::Index element,
                                    const Where& where);
    // The text of one dependency entry from its attributes (see parseDependency).
    std::string dependencyText(std::string_view name, std::string_view flags,
                               std::string_view epoch, std::string_view ver,
                               std::string_view rel) const;
    // The package's epoch after the distribution epoch rule.
    std::string distributionEpoch(const std::string& name, const std::string& epoch) const;

    FileFetcher fetcher;
    std::string primaryLocation;
    std::string filelistsLocation;
    // Every package element read, in the order of the primary list; a list
    // that names one file twice makes two entries of one identifier, and
    // both packages stay downloadable.
    std::vector<Entry> entries;
    std::vector<TypeRun> checksumTypes;
    StringPool::Pool checksumTexts;  // only its arena: the texts are not interned
    // The checksum type of entries[index].
    const char* checksumTypeOf(std::size_t index) const;
    Opsys os;
};

// The first child element `name` of `element`; tinybind::notfound when there
// is none.
TiXmlElement* getXmlChild(TiXmlElement* element, const std::string& name);
