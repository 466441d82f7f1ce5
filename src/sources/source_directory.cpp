// Reading a directory of RPM files.
#include "sources/source_directory.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "sys/host_utils.h"
#include "sys/shell_quote.h"
#include "sys/system_cmd.h"

namespace {

// The regular files below `directory` whose names end in ".rpm" (case
// matters), depth first in directory order; links are neither followed nor
// taken, as find's "-type f" does. The paths begin with `directory` as given.
std::vector<std::string> findRpmFiles(const std::string& directory) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    fs::recursive_directory_iterator it(directory, fs::directory_options::none, ec);
    if (ec) throw error(4, 1, 1, 2) << formatMessage("err_open_missingdir", directory);
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        std::error_code statError;
        if (!entry.is_regular_file(statError) || entry.is_symlink(statError)) continue;
        if (endsWith(entry.path().filename().string(), ".rpm"))
            files.push_back(entry.path().string());
    }
    if (ec) throw error(4, 1, 1, 2) << formatMessage("err_open_missingdir", directory);
    return files;
}

}  // namespace

SourceDirectory::SourceDirectory(Repository* repository, const std::string& directory)
    : Source(repository), directory(directory) {}

void SourceDirectory::doGetBrief() {
    reportProgressStep("read_dir_pkglist", Messages::getMessage("read_dir_pkglist") + directory);
    if (!fileops::exists(directory))
        throw error(4, 1, 1, 2) << formatMessage("err_open_missingdir", directory);
    for (const std::string& path : findRpmFiles(directory)) {
        try {
            readFile(path);
        } catch (const error& e) {
            if (isInterrupted()) throw;
            Log(1) << e.get_messages() << "\n";
            throw error(4, 1, 1, 2) << formatMessage("err_pkgread", path);
        }
    }
}

void SourceDirectory::readFile(const std::string& path) {
    // rpm reads the package from its standard input, which the shell opens
    // from the quoted path: rpm itself would take quotes, blanks and glob
    // characters in a file name argument as its own syntax.
    SystemCmd query(
        "rpm -qp --queryformat '" + std::string(queryFormat) + "' - < " + shellQuote(path),
        SystemCmd::READ, true);
    int lineNumber = 0;
    std::unique_ptr<Package> package(Package::createFromCache(query.outFile, &lineNumber));
    package->setFileName(path);
    package->setType('u');
    if (repository->addPackage(package.get(), this)) repository->own(package.release());
    query.close();
}

void SourceDirectory::doGetFull() {
    reportProgressStep("read_dir_pkginfo", formatMessage("read_dir_pkginfo", directory));
    for (Package* p : repository->pkgList)
        if (p->source == this) p->readInfo();
}
