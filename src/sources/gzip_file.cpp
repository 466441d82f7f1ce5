// gzip reading through zlib.
#include "sources/gzip_file.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "core/error.h"
#include "core/log.h"

GzipFile::GzipFile(const std::string& path, std::uint64_t limit) : path(path), limit(limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !(file = gzdopen(fd, "rb"))) {
        const int reason = errno;
        if (fd >= 0) ::close(fd);
        throw error(4, 1, 1, 2) << "Cannot open " << path << ": " << std::strerror(reason);
    }
    // zlib decompresses straight into a reader's buffer of twice this size
    // or more (the stream's, readGzipFile's) instead of into its own buffer
    // and copying from there.
    gzbuffer(file, directReadSize / 2);
}

GzipFile::~GzipFile() {
    if (cookieStream) std::fclose(cookieStream);
    gzclose_r(file);
}

std::size_t GzipFile::read(char* buffer, std::size_t size) {
    if (!failure.empty()) check();
    const unsigned chunk = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int n = gzread(file, buffer, chunk);
    int code = Z_OK;
    const char* text = n > 0 ? nullptr : gzerror(file, &code);
    // At the end, Z_BUF_ERROR says the data stopped in the middle of a stream.
    if (n < 0 || (n == 0 && code == Z_BUF_ERROR)) {
        failure = code == Z_ERRNO ? std::strerror(errno) : (text ? text : "gzip error");
        check();
    }
    delivered += static_cast<std::uint64_t>(n);
    if (limit != 0 && delivered > limit) {
        failure = "it unpacks to more than the limit of " + std::to_string(limit) +
                  " bytes for a document";
        check();
    }
    return static_cast<std::size_t>(n);
}

ssize_t GzipFile::readCookie(void* cookie, char* buffer, std::size_t size) {
    auto* self = static_cast<GzipFile*>(cookie);
    try {
        return static_cast<ssize_t>(self->read(buffer, size));
    } catch (const error&) {
        return -1;
    }
}

FILE* GzipFile::stream() {
    if (!cookieStream) {
        cookie_io_functions_t io{};
        io.read = &GzipFile::readCookie;
        cookieStream = fopencookie(this, "r", io);
        if (!cookieStream) throw error(4, 1, 1, 2) << "Cannot read " << path;
        // The stream is this object's, read by one thread at a time: stdio
        // need not lock it for every line and character.
        __fsetlocking(cookieStream, FSETLOCKING_BYCALLER);
        streamBuffer = std::make_unique<char[]>(directReadSize);
        if (std::setvbuf(cookieStream, streamBuffer.get(), _IOFBF, directReadSize) != 0)
            throw error(4, 1, 1, 2) << "Cannot read " << path;
    }
    return cookieStream;
}

void GzipFile::check() const {
    if (!failure.empty())
        throw error(4, 1, 1, 2) << "Cannot decompress " << path << ": " << failure;
}

std::string readGzipFile(const std::string& path) {
    GzipFile file(path);
    std::string text;
    char buffer[GzipFile::directReadSize];
    for (std::size_t n; (n = file.read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
}
