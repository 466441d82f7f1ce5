// Writing the answers file.
#include "sys/saved_answers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/messages.h"
#include "core/unique_fd.h"
#include "sys/host_utils.h"

namespace {

// The process umask for one scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous;
};

// A file made beside its target; removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : name(target + ".XXXXXX") {
        fd.reset(::mkostemp(name.data(), O_CLOEXEC));
        if (!fd) name.clear();
    }
    ~TemporaryFile() {
        fd.reset();
        if (!name.empty()) ::unlink(name.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Writes everything, flushes it to the disk and renames the file over
    // `target`; false with errno set on any failure.
    bool commit(const std::string& text, const std::string& target) {
        if (!fd || !writeAll(fd.get(), text.data(), text.size())) return false;
        if (::fsync(fd.get()) != 0 || fd.close() != 0) return false;
        if (::rename(name.c_str(), target.c_str()) != 0) return false;
        name.clear();
        return true;
    }

private:
    std::string name;
    UniqueFd fd;
};

}  // namespace

std::string savedAnswersPath() { return get_home_dir() + "/" + ".yarrowby/options.ini"; }

void writeSavedAnswers(std::ostream& out, const SavedAnswers& answers) {
    for (const auto& [product, values] : answers) {
        if (values.empty()) continue;
        out << "[" << product << "]\n";
        for (const auto& [id, value] : values) out << id << "=" << quoteString(value) << "\n";
        out << "\n\n\n";
    }
}

void saveAnswersFile(const SavedAnswers& answers) {
    const std::string path = savedAnswersPath();
    const std::string directory = fileops::dirname(path);
    ScopedUmask privateFiles(077);
    if (!fileops::exists(directory)) {
        fileops::create_directory(directory);
    } else if (!fileops::is_directory(directory)) {
        throw error(4, 1, 1, 2) << "path " << directory << " exists, but it is not directory";
    }
    std::ostringstream text;
    writeSavedAnswers(text, answers);
    TemporaryFile file(path);
    if (!file.commit(text.str(), path)) {
        const int reason = errno;
        throw error(4, 1, 1, 2) << formatMessage("err_file_create", path) << ": "
                                << std::strerror(reason);
    }
}
