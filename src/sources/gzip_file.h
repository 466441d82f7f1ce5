// Reading gzip-compressed files inside the process (header lists, yum
// metadata), so that no shell command and no unpacked copy on disk is needed.
// A file that is not compressed is read as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct gzFile_s;

class GzipFile {
public:
    // Opens `path` for reading. Raises `error` (4, 1, 1, 2) with the system's
    // reason when it cannot be opened. `limit`, when not 0, bounds the
    // decompressed data: reading past it fails as data that does not
    // decompress does, so a small file cannot unpack without end.
    explicit GzipFile(const std::string& path, std::uint64_t limit = 0);
    ~GzipFile();
    GzipFile(const GzipFile&) = delete;
    GzipFile& operator=(const GzipFile&) = delete;

    // Up to `size` bytes of the decompressed data; 0 at the end. Raises
    // `error` (4, 1, 1, 2) for data that does not decompress.
    std::size_t read(char* buffer, std::size_t size);
    // A stdio stream over the decompressed data, owned by this object. A
    // decompression error ends the stream (its error flag set); call check()
    // after reading it.
    FILE* stream();
    // Raises the decompression error that the stream met, if any.
    void check() const;

    const std::string path;
    // The size from which reads are decompressed straight into the
    // caller's buffer, without a copy.
    static constexpr std::size_t directReadSize = 64 * 1024;

private:
    static ssize_t readCookie(void* cookie, char* buffer, std::size_t size);

    const std::uint64_t limit;
    std::uint64_t delivered = 0;
    gzFile_s* file = nullptr;
    FILE* cookieStream = nullptr;
    std::unique_ptr<char[]> streamBuffer;  // the stream is closed before it goes
    std::string failure;
};

// The whole decompressed content of `path`; the errors of GzipFile.
std::string readGzipFile(const std::string& path);
