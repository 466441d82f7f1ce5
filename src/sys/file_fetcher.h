// Local copies of a products source's files. A caller names a file by its path
// relative to the source (a catalogue, a build description, a package) and, when
// it knows it, the file's MD5 sum; it gets back the path of a local copy that
// exists and has that sum. A local source is used where it lies; a network
// source is downloaded into the target directory unless an intact copy is
// already there.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "sys/fetch_staging.h"
#include "sys/source_url.h"

class FileFetcher {
public:
    FileFetcher(const SourceUrl& mainSource, const std::string& targetDir);

    // Appends `subdir` (and '/') to the offset below the base URLs; an empty
    // text changes nothing.
    void setSubdirsOffset(const std::string& subdir);

    // The local path of offset + `name`. `expectedMd5` is 32 lowercase
    // hexadecimal digits, or empty for no check. `expectedSize`, when not 0,
    // is the file's size as the package lists give it: a download that grows
    // past it fails at once (see Downloader::setExpectedSize). Raises `error`: offset + name
    // is absolute or climbs out with ".." (1, 1, 1, 3, before anything is
    // touched), the file is missing or not a regular file ("err_misfile", 4, 2,
    // 1, 1), its sum differs or cannot be computed ("err_mk5check", 4, 1, 1, 2);
    // and whatever the download raises.
    std::string getFile(const std::string& name, const std::string& expectedMd5,
                        std::uint64_t expectedSize = 0);
    // getFile for a document that is read whole (a catalogue, a build or
    // patch description, a header list, a repomd.xml): a download stops at
    // Downloader::documentLimit, and a local file larger than that is
    // refused (error 1, 1, 1, 3).
    std::string getDocument(const std::string& name);

    // Base URLs; the directory of the main source comes first and is the one used.
    std::list<std::string> sources;
    SourceUrl mainSource;
    // Receives downloads; always ends with '/'.
    std::string targetDir;
    // Below the base URLs; empty or ending with '/'.
    std::string subdirsOffset;
    // No console line and no progress for downloads.
    bool quiet = false;
    // Handed to every download when the user is not empty.
    std::string user;
    std::string password;
    // When set, downloads land in its staging directory rather than in
    // targetDir, and take their places only when it commits; a copy in
    // targetDir that has the expected MD5 is used as it is. A file staged
    // once is not fetched again, and a fresh copy whose MD5 is wrong is
    // discarded, so the target directory keeps what it had. Copies of the
    // fetcher share it.
    std::shared_ptr<FetchStaging> staging;

private:
    // getFile with the bound of a download whose size is not given.
    std::string fetch(const std::string& name, const std::string& expectedMd5,
                      std::uint64_t expectedSize, std::uint64_t sizeLimit);
};

// The name under which a fetcher keeps the file `relativeName` below its
// target directory: the characters ':', '*', '?', '<', '>' and '|' become '_'.
std::string localFileName(std::string relativeName);

// True for a name that stays below the directory it is joined to: not empty,
// not absolute, and no component "..". Names that come from a repository are
// checked with it before they touch a local directory.
bool isSafeRelativeName(const std::string& name);
