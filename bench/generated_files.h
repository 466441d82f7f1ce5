// The files a benchmark generates: scratch directories, each removed when the
// benchmark program exits, and gzip-compressed output.
#pragma once

#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// A new directory /tmp/<prefix>.XXXXXX. The list of directories to remove is
// never destroyed, so it is still there when the exit handler reads it.
inline std::string makeScratchDirectory(const char* prefix) {
    static auto* made = new std::vector<std::string>;
    std::string path = std::string("/tmp/") + prefix + ".XXXXXX";
    if (!::mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
    if (made->empty())
        std::atexit([] {
            for (const std::string& dir : *made) {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            }
        });
    made->push_back(path);
    return path;
}

// Writes a gzip-compressed file, fast rather than small.
class GzipWriter {
public:
    explicit GzipWriter(const std::string& path) : file(gzopen(path.c_str(), "wb1")) {}
    ~GzipWriter() { gzclose(file); }
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;
    GzipWriter& operator<<(const std::string& text) {
        gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
        return *this;
    }

private:
    gzFile file;
};
