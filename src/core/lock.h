// Mutual exclusion between installer processes on one host: write locks on
// single bytes of "/tmp/zdn-installer.lock". Byte 0 guards the running
// installer, byte 1 the status server, byte 2 the shared status record.
// The locks belong to the process (fcntl record locks): they vanish with it,
// are not inherited by fork, and never conflict with the process's own.
#pragma once

#include <sys/types.h>

#include <cstdint>

class Lock {
public:
    static constexpr const char* path = "/tmp/zdn-installer.lock";

    // Takes the write lock on `byte` (0 to 2): waiting for it, or failing at
    // once with "err_lock_locked" when another process holds it.
    Lock(unsigned byte, bool wait);
    // Releases the byte if release() was not called; a failure is logged.
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // Releases the byte and, with the last live lock of the process, closes
    // the lock file; raises "err_unlock_failed" or "err_lock_shutdown".
    void release();

    // The id of a process that holds `byte`, 0 when none does (the caller's
    // own locks never count).
    static pid_t test(unsigned byte);

    const std::uint64_t byte;

private:
    bool held = false;
};
