// The product repository's directories of a build.
#include "sources/source_tavik.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "catalog/build.h"
#include "catalog/build_inf_file.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/htos.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"
#include "sources/gzip_file.h"
#include "sys/downloader.h"

namespace {

// The directory of the build description in the repository joined to a
// directory the description names. A description at the top of the
// repository gives the name alone, never an absolute path.
std::string underDescription(const Build& build, const std::string& directory) {
    const std::string base = fileops::dirname(build.config);
    return base.empty() ? directory : base + "/" + directory;
}

}  // namespace

SourceTavik::SourceTavik(Repository* repository, const FileFetcher& fetcher,
                         const std::shared_ptr<Build>& build, int kind)
    : Source(repository), fetcher(fetcher), build(build), kind(kind) {
    if (!build || !build->buildInfFile)
        throw error(3, 1, 1, 3) << internalErrorText("SourceTavik", 52) << ".";
    const BuildInfFile& description = *build->buildInfFile;
    std::string directory;
    switch (kind) {
        case 'b':
            directory = description.build_dir;
            headersFile = description.headers_file;
            break;
        case 'u':
            directory = description.updates_dir;
            headersFile = description.updates_headers_file;
            break;
        case 't':
            directory = description.thirdparty_dir;
            headersFile = description.thirdparty_headers_file;
            break;
        default:
            throw error(3, 1, 1, 3) << internalErrorText("SourceTavik", 57) << ".";
    }
    if (directory.empty()) throw error(3, 1, 1, 3) << internalErrorText("SourceTavik", 61) << ".";
    this->fetcher.setSubdirsOffset(underDescription(*build, directory));
    releaseId = description.product.release_id;
    Log(2) << "Use package source " << hideUrlPassword(getDirectoryUrl()) << "\n";
}

std::string SourceTavik::getDirectoryUrl() const {
    return fetcher.sources.front() + fetcher.subdirsOffset;
}

std::ostream& SourceTavik::print(std::ostream& out) const {
    return out << "TavikSource_" << static_cast<char>(kind) << "_" << releaseId;
}

void SourceTavik::doGetFull() {
    Log(2) << "Get full packages info from headers.\n";
    if (headersFile.empty()) return;
    // A document: the download, and what it decompresses to, stay within the
    // bound of documents.
    const std::string local = fetcher.getDocument(headersFile);
    // Decompressed in the process and parsed as it comes: no command line,
    // no unpacked copy on disk.
    GzipFile headers(local, Downloader::documentLimit);
    FILE* in = headers.stream();
    int lineNumber = 0;
    try {
        for (int c; (c = std::fgetc(in)) != EOF;) {
            if (std::isspace(c)) continue;
            std::ungetc(c, in);
            std::unique_ptr<Package> package(Package::createFromCache(in, &lineNumber));
            package->setType(kind);
            if (repository->addPackage(package.get(), this)) repository->own(package.release());
        }
    } catch (const error& e) {
        if (isInterrupted()) throw;
        // Data that does not decompress is reported as such, not as a bad record.
        headers.check();
        Log(0) << "Error: Unable to process " << local << ": " << e.get_messages() << "\n";
        throw error(1, 1, 1, 3) << Messages::getMessage("err_prodpkg_read");
    }
    headers.check();
}

void SourceTavik::downloadPackage(const Package* package) {
    if (!dynamic_cast<const RPMPackage*>(package) && !dynamic_cast<const StdPackage*>(package))
        return;
    // The repository hands its own packages here; the local path becomes the
    // package's file name.
    auto* p = const_cast<Package*>(package);
    if (p->size == 0) {
        Log(3) << "Warning: SourceTavik::downloadPackage: getFileSize is 0 for " << p->getName()
               << ", skip from downloading!\n";
        return;
    }
    Log(3) << "Download\n";
    std::string md5;
    for (unsigned char byte : p->md5.bytes) {
        md5 += htos(nullptr, byte >> 4);
        md5 += htos(nullptr, byte & 15);
    }
    // The package lists give the size too: a server cannot send more than that.
    p->setFileName(fetcher.getFile(p->getFileName(), md5, static_cast<std::uint64_t>(p->size)));
}

SourceDistTavik::SourceDistTavik(Repository* repository, const FileFetcher& fetcher,
                                 const std::shared_ptr<Build>& build)
    : SourceTavik(repository, fetcher, build, 'b') {
    const BuildInfFile& description = *build->buildInfFile;
    for (const std::string& archive : description.ports_archives)
        portsArchives.push_back(underDescription(*build, description.build_dir) + "/" + archive);
}
