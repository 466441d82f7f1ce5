// Atomic replacement of a file through a sibling file and a rename.
#include "core/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/messages.h"

ReplacementFile::ReplacementFile(std::string target, mode_t mode, Failure failure)
    : target_(std::move(target)), failure_(std::move(failure)) {
    // Up to 100 random names are tried, so a target "list" may get "list.yb0000002a". O_EXCL makes
    // any existing name, a link included, fail with EEXIST, and then another name is tried. Any
    // other error stops the loop at once.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".yb%08x", static_cast<unsigned>(random()));
        std::string candidate = target_ + suffix;
        fd_.reset(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd_) {
            path_ = std::move(candidate);
            return;
        }
        if (errno != EEXIST) break;
    }
    // After 100 taken names errno is still EEXIST, and that is the error reported.
    fail(true, errno);
}

// The delegated constructor has finished, so a throw here runs the destructor, which removes the
// new file.
ReplacementFile::ReplacementFile(std::string target, const struct stat& like, Failure failure)
    : ReplacementFile(std::move(target), 0600, std::move(failure)) {
    // The owner first: changing it clears the set-id bits of the mode.
    if (::fchown(fd_.get(), like.st_uid, like.st_gid) != 0 ||
        ::fchmod(fd_.get(), like.st_mode & 07777) != 0)
        fail(true, errno);
}

ReplacementFile ReplacementFile::keepingAttributes(std::string target, mode_t mode,
                                                   Failure failure) {
    // stat follows links. A missing target, or one that is not a regular file, falls back to
    // `mode`. Both results are returned as prvalues, so no copy or move is needed.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return ReplacementFile(std::move(target), old, std::move(failure));
    return ReplacementFile(std::move(target), mode, std::move(failure));
}

ReplacementFile::~ReplacementFile() {
    // The descriptor is closed before the name is removed. path_ is empty after a successful
    // commit, so the committed file stays.
    fd_.reset();
    if (!path_.empty()) ::unlink(path_.c_str());
}

void ReplacementFile::write(const char* data, std::size_t size) {
    if (!writeAll(fd_.get(), data, size)) fail(false, errno);
}

void ReplacementFile::commit() {
    // fsync comes before the rename, so the new name never points at data not yet on the disk.
    // After any failure here path_ is still set, and the destructor removes the new file.
    if (::fsync(fd_.get()) != 0 || fd_.close() != 0) fail(false, errno);
    if (::rename(path_.c_str(), target_.c_str()) != 0) fail(false, errno);
    path_.clear();
}

void ReplacementFile::fail(bool creating, int code) const {
    // A caller's Failure builds the error when one is given. Otherwise the key depends on the
    // step: creation failures use err_filewrite1, and write, flush and rename failures use
    // err_filewrite2.
    const std::string why = std::strerror(code);
    if (failure_) throw failure_(target_, why);
    throw error(4, 1, 1, 2) << formatMessage(creating ? "err_filewrite1" : "err_filewrite2",
                                             target_, why);
}
