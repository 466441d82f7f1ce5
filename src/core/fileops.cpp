// File operations. Copies that replace a file go through a new file in the
// same directory and a rename, so the target is either the old file or the
// complete new one.
#include "core/fileops.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/replacement_file.h"
#include "core/unique_fd.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void throwFilesystem(const char* what, const std::string& path, int code) {
    // Wraps a raw errno in the generic category, so callers catch the same filesystem_error type
    // the library throws.
    throw fs::filesystem_error(what, path, std::error_code(code, std::generic_category()));
}

[[noreturn]] void throwFilesystem(const char* what, const std::string& from, const std::string& to,
                                  int code) {
    throw fs::filesystem_error(what, from, to, std::error_code(code, std::generic_category()));
}

bool isExistingDirectory(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a directory counts; any failing stat counts as no
    // directory.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Replaces `to` by a copy of `from`; `attributes` gives, from the status of
// the opened source, the status whose owner, group and mode the copy takes
// (none: the process's own, mode 0666 less the umask).
template <typename Attributes>
void copyFile(const std::string& from, const std::string& to, Attributes attributes) {
    // exists reports true for failures other than ENOENT and ENOTDIR (EACCES, say), so
    // is_directory below may then throw filesystem_error rather than error.
    if (!fileops::exists(from)) throw error(4, 1, 1, 2) << formatMessage("err_copy1", from);
    if (fileops::is_directory(from))
        throw error(4, 1, 1, 2) << formatMessage("err_copy2", from, to);
    // The old target is replaced by the rename at the end, not removed first, so
    // it survives a failed copy. A directory cannot be replaced by a file.
    struct stat target {};
    // lstat does not follow a link at `to`, so a link to a directory passes and the link itself is
    // replaced.
    if (::lstat(to.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
        throw error(4, 1, 1, 2) << formatMessage("err_copy3", from, to);

    // Not through a link, and no wait on a pipe put in the file's place.
    UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!in) {
        // O_NOFOLLOW makes open fail with ELOOP when the last component is a symbolic link, hence
        // the specific reason.
        const std::string why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        throw error(4, 1, 1, 2) << formatMessage("err_fileread1", from, why);
    }
    struct stat source {};
    if (::fstat(in.get(), &source) != 0)
        throw error(4, 1, 1, 2) << formatMessage("err_fileread1", from, std::strerror(errno));
    // The type is checked on the opened descriptor, so it describes the file actually read;
    // O_NONBLOCK let a FIFO's open return so it is refused here.
    if (!S_ISREG(source.st_mode))
        throw error(4, 1, 1, 2) << formatMessage("err_fileread1", from, "not a regular file");
    // copy_file's callable returns the source status, copy_contents's returns `like` or nothing;
    // the optional lets either ReplacementFile constructor be chosen at run time.
    const std::optional<struct stat> like = attributes(source);
    std::optional<ReplacementFile> out;
    if (like)
        out.emplace(to, *like);
    else
        out.emplace(to);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A read interrupted by a signal is retried instead of failing the copy.
            if (errno == EINTR) continue;
            throw error(4, 1, 1, 2) << formatMessage("err_fileread2", from, std::strerror(errno));
        }
        out->write(buffer, static_cast<size_t>(got));
    }
    // Reached only after read returned 0, that is, after end of file.
    out->commit();
}

}  // namespace

namespace fileops {

std::string same_path(const std::string& path) { return path; }

// "a/b/c" gives "c", "a/b/" gives "", "c" gives "c".
std::string basename(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string get_file_name(const std::string& path) { return basename(path); }

std::string dirname(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "/a/b" gives "/a"; "/a" gives "" because its only slash is at 0; "a" gives "".
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

std::string get_dir(const std::string& path) { return dirname(path); }

void add_trailing_char(std::string& text, char c) {
    // An empty text gets `c` appended, so "" becomes "c".
    if (text.empty() || text.back() != c) text += c;
}

void strip_trailing_char(std::string& text, char c) {
    const size_t last = text.find_last_not_of(c);
    // npos means the text is empty or all `c`, so everything is erased: "///" becomes "".
    text.erase(last == std::string::npos ? 0 : last + 1);
}

bool exists(const std::string& path) {
    Log(3) << "fileops::exists: " << path;
    // rfind with position 0 is a prefix test.
    if (path.rfind("http://", 0) == 0 || path.rfind("ftp://", 0) == 0) {
        Log(3) << "no (not local)" << std::endl;
        return false;
    }
    struct stat st {};
    // Failures other than ENOENT and ENOTDIR, such as EACCES or ELOOP, fall through and count as
    // existing.
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        Log(3) << " - no" << std::endl;
        return false;
    }
    Log(3) << " - yes" << std::endl;
    return true;
}

bool is_directory(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throwFilesystem("is_directory", path, errno);
    return S_ISDIR(st.st_mode);
}

// May throw filesystem_error when exists said yes only because stat failed for another reason.
bool is_file(const std::string& path) { return exists(path) && !is_directory(path); }

// std::filesystem throws for a missing path or a directory.
std::uintmax_t file_size(const std::string& path) { return fs::file_size(path); }

std::time_t last_write_time(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throwFilesystem("last_write_time", path, errno);
    return st.st_mtime;
}

bool create_directory(const std::string& path) {
    Log(3) << "fileops::create_directory(" << path << ")" << std::endl;
    // Anything existing at the path, even a regular file, gives false without a check of its type.
    if (exists(path)) return false;
    // Each pass takes the prefix before the next '/', starting past index 0 so a leading '/' gives
    // no empty root prefix: "/a/b" tries "/a", then "/a/b", where find returned npos and the loop
    // ends.
    for (size_t end = 0; end != std::string::npos;) {
        end = path.find('/', end + 1);
        const std::string prefix = path.substr(0, end);
        // Existing directories are skipped; a prefix that exists as a non-directory makes mkdir
        // fail with EEXIST and throw.
        if (prefix.empty() || isExistingDirectory(prefix)) continue;
        if (::mkdir(prefix.c_str(), 0755) != 0) {
            const std::string why = std::strerror(errno);
            Log(1) << "Can't create directory " << path << ": error in create " << prefix << ": "
                   << why << std::endl;
            throw error(4, 1, 1, 2) << formatMessage("err_mkdir", path, why);
        }
    }
    return true;
}

void rename(const std::string& from, const std::string& to) {
    Log(3) << "fileops::rename(" << from << ", " << to << ")" << std::endl;
    // Atomically refuses an existing target.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // EINVAL and ENOSYS mean the flag is unsupported; every other failure, EEXIST included, is
    // raised.
    if (errno != EINVAL && errno != ENOSYS) throwFilesystem("rename", from, to, errno);
    // A file system without RENAME_NOREPLACE.
    struct stat st {};
    // lstat, so a dangling link at `to` also counts as existing.
    if (::lstat(to.c_str(), &st) == 0) throwFilesystem("rename", from, to, EEXIST);
    fs::rename(from, to);
}

void remove(const std::string& path) {
    Log(3) << "fileops::remove(" << path << ")" << std::endl;
    // A dangling symbolic link is removed too, not taken for a missing path.
    if (!fs::exists(fs::symlink_status(path))) return;
    // False means nothing was there by now, reported as ENOENT; a non-empty directory throws
    // filesystem_error from the library.
    if (!fs::remove(path))
        throw error(4, 1, 1, 2) << formatMessage("err_rmfile2", path, std::strerror(ENOENT));
}

void remove_all(const std::string& path) {
    Log(3) << "fileops::remove_all(" << path << ")" << std::endl;
    // A missing path is no error; library failures pass through as filesystem_error.
    fs::remove_all(path);
}

void copy_file(const std::string& from, const std::string& to) {
    Log(3) << "fileops::copy_file(" << from << ", " << to << ")" << std::endl;
    copyFile(from, to, [](const struct stat& source) { return std::optional(source); });
}

void copy_contents(const std::string& from, const std::string& to, const struct stat* like) {
    Log(3) << "fileops::copy_contents(" << from << ", " << to << ")" << std::endl;
    // A null `like` yields nullopt, so the copy gets the process's own owner and default mode.
    copyFile(from, to,
             [like](const struct stat&) { return like ? std::optional(*like) : std::nullopt; });
}

void copy_with_fsync(const std::string& from, const std::string& to) {
    // Writes straight into `to`, following links; a failure part-way leaves `to` truncated or
    // partly written.
    UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in) throw error(4, 2, 1, 2) << formatMessage("err_fileread1", from, std::strerror(errno));
    UniqueFd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!out) throw error(4, 2, 1, 2) << formatMessage("err_filewrite1", to, std::strerror(errno));
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got == 0) break;
        // Unlike copyFile, EINTR is not retried here.
        if (got < 0)
            throw error(4, 2, 1, 2) << formatMessage("err_fileread2", from, std::strerror(errno));
        // Reset so a short write that sets no errno reports the text for 0 rather than a stale
        // earlier reason.
        errno = 0;
        if (::write(out.get(), buffer, got) != got)
            throw error(4, 2, 1, 2) << formatMessage("err_filewrite2", to, std::strerror(errno));
    }
    // The prefix goes in front of the catalogue text; errno is taken first.
    auto failed = [](const char* prefix, const char* key, const std::string& path) {
        const std::string why = std::strerror(errno);
        return error(4, 2, 1, 2) << prefix << formatMessage(key, path, why);
    };
    // fsync comes before close so a write-back failure is seen; `out` is closed before `in`.
    if (::fsync(out.get()) != 0) throw failed("[fsync] ", "err_filewrite2", to);
    if (out.close() != 0) throw failed("[close] ", "err_filewrite2", to);
    if (in.close() != 0) throw failed("[close] ", "err_fileread2", from);
}

}  // namespace fileops

std::string get_home_dir() {
    // Filled once; computed outside the lock, because computing it logs and a
    // log statement of this thread may be waiting on another thread's lookup.
    static std::mutex cacheMutex;
    static std::string cache;
    {
        std::lock_guard<std::mutex> guard(cacheMutex);
        // The fallbacks make the result non-empty, so a non-empty cache means it was already
        // computed.
        if (!cache.empty()) return cache;
    }
    const uid_t uid = ::geteuid();
    Log(3) << "DEBUG: get_home_dir: myUID=" << uid << std::endl;
    // getpwuid may return null without setting errno, so a 0 here means no entry rather than a
    // stale code.
    errno = 0;
    // Its result is only logged; the home directory comes from the scan of the database below.
    const passwd* own = ::getpwuid(uid);
    const int ownErrno = errno;
    Log(3) << "DEBUG: get_home_dir: myPWD=" << static_cast<const void*>(own) << std::endl;
    if (!own)
        Log(3) << "DEBUG: get_home_dir: Can't get getpwuid: " << std::strerror(ownErrno)
               << std::endl;

    std::string home;
    ::setpwent();
    while (const passwd* entry = ::getpwent()) {
        Log(3) << "DEBUG: get_home_dir: passwdLine=" << static_cast<const void*>(entry)
               << std::endl;
        if (entry->pw_uid != uid) continue;
        // The first entry with the uid wins; a null pw_dir gives an empty text, which falls back
        // below, and the text is capped at 4095 characters.
        home = std::string(entry->pw_dir ? entry->pw_dir : "").substr(0, 4095);
        Log(3) << "DEBUG: get_home_dir: passwdLine not NULL, get value " << home << std::endl;
        break;
    }
    if (home.empty()) {
        if (fileops::exists("/root")) {
            home = "/root";
            Log(3) << "DEBUG: get_home_dir: passwdLine is NULL, return /root\n";
        } else {
            home = "/";
            Log(3) << "DEBUG: get_home_dir: passwdLine is NULL, return /\n";
        }
    }
    ::endpwent();
    Log(3) << "DEBUG: get_home_dir: return " << home << std::endl;
    std::lock_guard<std::mutex> guard(cacheMutex);
    // Threads may compute concurrently; the first to store wins, and every caller returns the
    // stored value.
    if (cache.empty()) cache = home;
    return cache;
}
