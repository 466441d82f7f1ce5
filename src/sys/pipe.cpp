/*
 * Wraps one pipe2 pipe whose two descriptors the object owns: index 0 is the read end returned by
 * out(), index 1 the write end returned by in(). An end holds -1 once it is released or closed.
 * Accessors throw on such an end, release hands the descriptor to the caller without closing it,
 * and closeOut/closeIn close it. The destructor closes only the ends still held.
 */
#include "sys/pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "core/error.h"

Pipe::Pipe() {
    // O_CLOEXEC keeps both ends from leaking into programs started with exec; a descriptor copied
    // with dup2 does not carry the flag.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw error(4, 2, 1, 1) << "Pipe: Can't create pipe: " << std::strerror(errno);
}

Pipe::~Pipe() {
    // Ends already released or closed are skipped, so a descriptor handed out by releaseOut or
    // releaseIn is never closed here.
    for (int& fd : ends) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int Pipe::out() const {
    // An end that was released or closed holds -1, so asking for it throws instead of returning a
    // descriptor the object no longer owns.
    if (ends[0] < 0) throw error(3, 2, 1, 3) << "Pipe: out() end is already closed";
    return ends[0];
}

int Pipe::in() const {
    if (ends[1] < 0) throw error(3, 2, 1, 3) << "Pipe: in() end is already closed";
    return ends[1];
}

int Pipe::releaseOut() {
    // Ownership moves to the caller: the end is marked -1 without being closed, so neither
    // closeOut nor the destructor touches it again.
    int fd = out();
    ends[0] = -1;
    return fd;
}

int Pipe::releaseIn() {
    int fd = in();
    ends[1] = -1;
    return fd;
}

void Pipe::closeOut() { closeEnd(0, "out"); }

void Pipe::closeIn() { closeEnd(1, "in"); }

void Pipe::closeEnd(int index, const char* which) {
    // A second close of the same end returns here without doing anything.
    int fd = ends[index];
    if (fd < 0) return;
    // On Linux the descriptor is released even when close() reports an error,
    // so it is never closed twice (it may already belong to someone else).
    ends[index] = -1;
    if (::close(fd) != 0) {
        std::ostringstream address;
        address << static_cast<const void*>(this);
        throw error(4, 2, 1, 1) << "Pipe: " << address.str() << " Can't close " << which << " fd "
                                << fd << ":" << std::strerror(errno);
    }
}
