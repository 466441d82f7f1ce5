/* The container kernel's part of the agent's channel, for tests of the built
 * installer: loaded with LD_PRELOAD, it lets the link device open (as
 * /dev/null), and on the attach request starts the tests' agent with the two
 * pipe ends the installer hands over, as the kernel hands them to the real
 * agent. The container information file is read from YB_TEST_QX_VEINFO. */
#define _GNU_SOURCE  // NOLINT(bugprone-reserved-identifier): the C library's own switch
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

static const char* const linkDevice = "/etc/qx/dev/qxlink";
static const char* const containerInfo = "/proc/qx/veinfo";
static int linkFd = -1;

struct link_request {
    int reserved[2];
    int channel;
    int requestReadEnd;
    int answerWriteEnd;
    int padding[8];
};

static const char* redirected(const char* path) {
    if (path && strcmp(path, containerInfo) == 0 && getenv("YB_TEST_QX_VEINFO"))
        return getenv("YB_TEST_QX_VEINFO");
    return path;
}

static int openWith(const char* symbol, const char* path, int flags, mode_t mode) {
    int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, symbol);
    if (path && strcmp(path, linkDevice) == 0) {
        int fd = real("/dev/null", flags, mode);
        linkFd = fd;
        return fd;
    }
    return real(redirected(path), flags, mode);
}

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    return openWith("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    return openWith("open64", path, flags, mode);
}

FILE* fopen(const char* path, const char* how) {
    FILE* (*real)(const char*, const char*) =
        (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen");
    return real(redirected(path), how);
}

FILE* fopen64(const char* path, const char* how) {
    FILE* (*real)(const char*, const char*) =
        (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen64");
    return real(redirected(path), how);
}

int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    if (fd == linkFd && request == 0x40346003UL) {
        const struct link_request* link = (const struct link_request*)argument;
        pid_t pid = fork();
        if (pid < 0) return -1;
        if (pid == 0) {
            dup2(link->requestReadEnd, 0);
            dup2(link->answerWriteEnd, 1);
            execlp("python3", "python3", getenv("YB_TEST_QX_AGENT"), getenv("YB_TEST_QX_SCENARIO"),
                   getenv("YB_TEST_QX_RECORD"), (char*)NULL);
            _exit(127);
        }
        return 0;
    }
    int (*real)(int, unsigned long, void*) =
        (int (*)(int, unsigned long, void*))dlsym(RTLD_NEXT, "ioctl");
    return real(fd, request, argument);
}
