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
#include "core/replacement_file.h"
#include "core/unique_fd.h"
#include "sys/config_line_value.h"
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

}  // namespace

std::string savedAnswersPath() { return get_home_dir() + "/" + ".yarrowby/options.ini"; }

void writeSavedAnswers(std::ostream& out, const SavedAnswers& answers) {
    // The values are written quoted; the ids, which come from the products
    // source, are written as they are and must each stay on their line.
    for (const auto& [product, values] : answers) {
        requireConfigLineValue(product, "answers file (product id)");
        for (const auto& entry : values)
            requireConfigLineValue(entry.first, "answers file (setting id)");
    }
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
    ReplacementFile file(path, 0600, [](const std::string& target, const std::string& why) {
        return error(4, 1, 1, 2) << formatMessage("err_file_create", target) << ": " << why;
    });
    file.write(text.str());
    file.commit();
}
