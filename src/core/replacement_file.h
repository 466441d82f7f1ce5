// A new version of a file, written beside it and renamed over it only when it
// is complete and on the disk, so that a reader (or a crash) sees the old file
// or the new one, never a part of either.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

#include "core/error.h"
#include "core/unique_fd.h"

class ReplacementFile {
public:
    // Builds the error raised for a failure on `target`, `why` being the
    // system's reason; by default "err_filewrite1" when the new file cannot be
    // created and "err_filewrite2" when it cannot be written or renamed.
    using Failure = std::function<error(const std::string& target, const std::string& why)>;

    // Creates the new file next to `target` (same directory, so the rename is
    // atomic), exclusively and without following links, with `mode` less the
    // umask. Raises the failure error when that is impossible.
    explicit ReplacementFile(std::string target, mode_t mode = 0666, Failure failure = {});
    // The same for a new version of a file whose status is `like`: the new
    // file is created owner-only and gets like's owner, group and mode
    // before the first byte is written, so that it is never readable by more
    // users than the file it stands in for (an APT line may carry a
    // password). Raises the creation failure when they cannot be given.
    ReplacementFile(std::string target, const struct stat& like, Failure failure = {});
    // A new version of `target` with the owner, group and mode of the regular
    // file there now (links followed), as above; with `mode` less the umask
    // when there is none.
    static ReplacementFile keepingAttributes(std::string target, mode_t mode = 0666,
                                             Failure failure = {});
    // Removes the new file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void write(const char* data, std::size_t size);
    void write(const std::string& text) { write(text.data(), text.size()); }

    // Flushes the new file to the disk, closes it and renames it over the
    // target. Raises the failure error on any failure; the target is then
    // unchanged.
    void commit();

    int fd() const { return fd_.get(); }
    const std::string& path() const { return path_; }

private:
    [[noreturn]] void fail(bool creating, int code) const;

    std::string target_;
    std::string path_;
    Failure failure_;
    UniqueFd fd_;
};
