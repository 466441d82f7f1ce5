// The lock file is opened once per process and closed with the last release.
// Its name is fixed and lives in /tmp, so it is opened as every such name is
// (core/fixed_file): never through a link, never another user's file.
#include "core/lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/fixed_file.h"
#include "core/log.h"
#include "core/messages.h"

namespace {

// The failed state is kept: openLockFile returns at once unless the state is closed, so after one
// failed open lockFd stays -1 for the rest of the process until a release resets it, which cannot
// happen without a held lock.
enum class FileState { closed, open, failed };

FileState fileState = FileState::closed;
int lockFd = -1;
// Number of Lock objects of this process that hold a byte; the file is closed only when it drops
// to zero.
unsigned liveLocks = 0;

void openLockFile() {
    if (fileState != FileState::closed) return;
    std::string why;
    // Write access is needed because fcntl grants F_WRLCK only on a descriptor open for writing;
    // the file's content is never used, so it is not truncated.
    const int fd = openFixedFile(Lock::path, O_WRONLY, 0600, false, why).release();
    if (fd < 0) {
        // Later requests then fail on the bad descriptor instead of trying again.
        fileState = FileState::failed;
        throw error(4, 1, 1, 2) << formatMessage("err_lock_file", Lock::path, why);
    }
    lockFd = fd;
    fileState = FileState::open;
}

void checkByte(unsigned byte) {
    // Only bytes 0, 1 and 2 are accepted; byte 3 and up raise err_bad_semnum.
    if (byte > 2) throw error(3, 1, 1, 3) << Messages::getMessage("err_bad_semnum");
}

struct flock byteLock(short type, std::uint64_t byte) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    // A one-byte record at an absolute offset: byte 1 locks offset 1 and nothing else, so the
    // three bytes never conflict with each other.
    lock.l_start = static_cast<off_t>(byte);
    lock.l_len = 1;
    return lock;
}

}  // namespace

Lock::Lock(unsigned byte, bool wait) : byte(byte) {
    openLockFile();
    checkByte(byte);
    struct flock lock = byteLock(F_WRLCK, byte);
    while (::fcntl(lockFd, wait ? F_SETLKW : F_SETLK, &lock) != 0) {
        // A signal that interrupts the wait of F_SETLKW just waits again.
        if (errno == EINTR) continue;
        if (!wait && (errno == EACCES || errno == EAGAIN))
            throw error(4, 2, 1, 1) << Messages::getMessage("err_lock_locked");
        throw error(4, 2, 1, 2) << formatMessage("err_lock_failed", path, std::strerror(errno));
    }
    held = true;
    ++liveLocks;
}

Lock::~Lock() {
    try {
        release();
    } catch (const error& e) {
        Log(0) << e.get_messages();
    }
}

void Lock::release() {
    if (!held || fileState != FileState::open) return;
    // Cleared before unlocking, so the destructor never retries an unlock that has already failed.
    held = false;
    checkByte(byte);
    struct flock lock = byteLock(F_UNLCK, byte);
    while (::fcntl(lockFd, F_SETLK, &lock) != 0) {
        if (errno == EINTR) continue;
        throw error(4, 1, 1, 2) << formatMessage("err_unlock_failed", path, std::strerror(errno));
    }
    // Closing any descriptor of the file drops every fcntl lock the process holds on it, so the
    // file must stay open while another Lock still holds a byte.
    if (--liveLocks > 0) return;
    const int fd = lockFd;
    lockFd = -1;
    // Reset before close, so a failed close still leaves the state closed and the next Lock
    // reopens the file.
    fileState = FileState::closed;
    if (::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        Log(1) << formatMessage("err_lock_shutdown", path) << why;
        throw error(4, 1, 1, 1) << formatMessage("err_lock_shutdown", path);
    }
}

pid_t Lock::test(unsigned byte) {
    openLockFile();
    checkByte(byte);
    struct flock lock = byteLock(F_WRLCK, byte);
    if (::fcntl(lockFd, F_GETLK, &lock) != 0)
        throw error(4, 2, 1, 2) << formatMessage("err_lock_test", path, std::strerror(errno));
    // F_GETLK rewrites the record: F_UNLCK when the write lock could be placed, else the
    // conflicting lock with its holder's pid.
    return lock.l_type == F_UNLCK ? 0 : lock.l_pid;
}
