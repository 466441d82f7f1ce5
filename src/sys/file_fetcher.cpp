// Fetching the files of a products source.
#include "sys/file_fetcher.h"

#include <algorithm>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/downloader.h"
#include "sys/md5.h"

// Walks the name one '/'-separated component at a time and rejects a component that is exactly
// "..": "a/../b" and ".." fail, while "a/..b" and "a/b/" pass. The loop runs until begin passes
// the size, so the last component is checked too, even the empty one after a trailing '/'.
bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find('/', begin);
        if (end == std::string::npos) end = name.size();
        if (name.compare(begin, end - begin, "..") == 0) return false;
        begin = end + 1;
    }
    return true;
}

// Example: "dir/a:b?.rpm" becomes "dir/a_b_.rpm"; '/' is kept, so the directory part stays the
// same.
std::string localFileName(std::string relativeName) {
    std::replace_if(
        relativeName.begin(), relativeName.end(),
        [](char c) { return std::string_view(":*?<>|").find(c) != std::string_view::npos; }, '_');
    return relativeName;
}

// The main source's directory is the first and, until more are added, the only base URL; its
// password is hidden in the log.
FileFetcher::FileFetcher(const SourceUrl& mainSource, const std::string& targetDir)
    : mainSource(mainSource), targetDir(targetDir) {
    fileops::add_trailing_char(this->targetDir, '/');
    sources.push_back(mainSource.getDirUrl());
    Log(2) << "FileFetcher new object: "
           << "target_dir=" << escapedForLog(this->targetDir) << ", "
           << "main_source_url=" << escapedForLog(hideUrlPassword(sources.front())) << "\n";
}

// Offsets accumulate: "a" and then "b" leave "a/b/".
void FileFetcher::setSubdirsOffset(const std::string& subdir) {
    if (subdir.empty()) return;
    subdirsOffset += subdir;
    fileops::add_trailing_char(subdirsOffset, '/');
    Log(3) << "FileFetcher: current subdirs offset is " << subdirsOffset << "\n";
}

std::string FileFetcher::getFile(const std::string& name, const std::string& expectedMd5,
                                 std::uint64_t expectedSize) {
    return fetch(name, expectedMd5, expectedSize, Downloader::fileLimit);
}

// The size is checked again on the file itself because a local source is never downloaded, and
// only a download is bounded by the Downloader.
std::string FileFetcher::getDocument(const std::string& name) {
    const std::string path = fetch(name, "", 0, Downloader::documentLimit);
    // A local repository is read in place: the same bound holds there.
    const std::uint64_t size = fileops::file_size(path);
    if (size > Downloader::documentLimit)
        throw error(1, 1, 1, 3) << "The file " << path << " (" << size
                                << " bytes) is larger than the limit of "
                                << Downloader::documentLimit << " bytes for a document";
    return path;
}

// For a network source three sources of the file are tried in order: a copy staged earlier in this
// update, an intact copy already in the target directory, and a fresh download, into the staging
// directory when staging applies. A local source is used where it lies. Every path that does not
// return early ends in the existence and MD5 checks at the bottom.
std::string FileFetcher::fetch(const std::string& name, const std::string& expectedMd5,
                               std::uint64_t expectedSize, std::uint64_t sizeLimit) {
    Log(2) << "FileFetcher: get file (" << subdirsOffset << ")/" << name << "\n";
    const std::string relativeName = subdirsOffset + name;
    // The name comes from the repository; joined to the target directory it
    // must not reach anything outside it.
    if (!isSafeRelativeName(relativeName))
        throw error(1, 1, 1, 3) << "Unsafe file name in the products source: " << relativeName;

    const std::string localName = localFileName(relativeName);
    const std::string targetPath = targetDir + localName;
    std::string path = targetPath;
    // A local source is never staged, since nothing is written for it.
    const bool staged = staging && !mainSource.isLocal();

    if (mainSource.isLocal()) {
        // The source is read under its own relative name; the character replacement of localName
        // applies only to copies kept below targetDir.
        path = sources.front() + relativeName;
    } else {
        if (!quiet) Log(0) << Messages::getMessage("download_file") << relativeName << ": ";
        if (staged && staging->holds(localName)) {
            // Fetched earlier in this update, and checked then.
            path = staging->stagedPath(localName);
            // A staged copy with the wrong sum is not returned; control falls through and a
            // download overwrites it at the same staged path.
            if (expectedMd5.empty() || md5FileHex(path) == expectedMd5) {
                // Recording it again moves it later in the arrival order, so commit moves it
                // before the files asked for before it.
                staging->arrived(localName);
                Log(0) << Messages::getMessage("download_complete") << "\n";
                return path;
            }
        }
        if (!expectedMd5.empty()) {
            Log(3) << "FileFetcher: calculate md5sum of " << targetPath << "\n";
            // An intact copy already in place is returned without being staged, so commit leaves
            // it alone. With no expected sum this shortcut is skipped and the file is fetched
            // again.
            if (md5FileHex(targetPath) == expectedMd5) {
                Log(0) << Messages::getMessage("download_complete") << "\n";
                return targetPath;
            }
        }
        if (staged) path = staging->stagedPath(localName);
        // The progress ends the console line when the whole file has come;
        // a download that fails, is cancelled or never learns its size ends
        // it here, so the next text does not run on behind it.
        bool progressShown = false;
        auto endConsoleLine = [&] {
            // When quiet, nothing was printed and no newline is needed; otherwise one is written
            // unless the progress reached 100 percent and ended the line itself.
            if (!quiet && (!progressShown || Downloader::lastPercent != 100)) Log(0) << "\n";
        };
        try {
            std::unique_ptr<Downloader> downloader = Downloader::create(path, relativeName);
            for (const auto& source : sources) downloader->addSource(source);
            if (!user.empty()) {
                Log(3) << "FileFetcher: set auth for downloader: user=" << user << "\n";
                downloader->setCredentials(user, password);
            }
            if (!quiet) {
                downloader->enableConsoleProgress();
                progressShown = true;
            }
            downloader->setExpectedSize(expectedSize);
            downloader->setSizeLimit(sizeLimit);
            downloader->download();
        } catch (...) {
            // The line is ended before the error passes on, so the error's text starts on a line
            // of its own.
            endConsoleLine();
            throw;
        }
        endConsoleLine();
        // Recorded before the sum is checked below; a wrong sum then discards the copy again.
        if (staged) staging->arrived(localName);
    }

    // A staged file is named by the place it is meant for.
    const std::string& named = staged ? targetPath : path;
    if (!fileops::is_file(path)) throw error(4, 2, 1, 1) << formatMessage("err_misfile", named);
    if (expectedMd5.empty()) return path;
    const std::string sum = md5FileHex(path);
    // An empty result from md5FileHex, a file that could not be read, counts as a mismatch.
    if (!sum.empty() && sum == expectedMd5) return path;
    Log(2) << "MD5 missmatch: " << sum << "\n";
    // Discarding the staged copy makes a later request download again and keeps commit from moving
    // it into place.
    if (staged) staging->discard(localName);
    throw error(4, 1, 1, 2) << formatMessage("err_mk5check", named);
}
