#include "core/fixed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

UniqueFd openFixedFile(const std::string& path, int access, mode_t mode, bool truncate,
                       std::string& why) {
    const int flags = access | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
    UniqueFd fd(::open(path.c_str(), flags | O_CREAT | O_EXCL, mode));
    if (fd) return fd;
    if (errno != EEXIST) {
        why = std::strerror(errno);
        return fd;
    }
    // Non-blocking, so that a FIFO planted under the name cannot hold us up;
    // the flag is taken off again once the file has passed the checks.
    fd.reset(::open(path.c_str(), flags | O_NONBLOCK));
    if (!fd) {
        why = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return fd;
    }
    struct stat st {};
    // A failing call leaves its reason in errno for the last branch.
    const bool statFailed = ::fstat(fd.get(), &st) != 0;
    if (!statFailed && (!S_ISREG(st.st_mode) || st.st_nlink != 1)) {
        why = "not a regular file with a single name";
    } else if (!statFailed && st.st_uid != ::geteuid()) {
        why = "owned by another user";
    } else if (statFailed || (truncate && ::ftruncate(fd.get(), 0) != 0) ||
               ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0) {
        why = std::strerror(errno);
    } else {
        return fd;
    }
    fd.reset();
    return fd;
}
