// Copying one build into the mirror directory.
#include "sources/build_mirror.h"

#include <openssl/evp.h>
#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "catalog/relative_name.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "packages/deb_package.h"
#include "packages/htos.h"
#include "packages/rpm_package.h"
#include "sources/xml_subtree_reader.h"
#include "sys/downloader.h"
#include "sys/value_lists.h"

namespace {

// Takes the part before the last slash: "a/b/c.xml" gives "a/b", and a name without a slash gives
// an empty string.
std::string directoryPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string lower(std::string text) {
    // Characters pass through unsigned char because tolower on a negative char value is undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Where the fetcher keeps `name`: the same name rules as FileFetcher::getFile.
std::string localPathOf(const FileFetcher& fetcher, const std::string& name) {
    // targetDir and the converted name are joined with no separator added here.
    return fetcher.targetDir + localFileName(fetcher.subdirsOffset + name);
}

// The server has no such file: HTTP 404 or 410, FTP 550.
bool isMissingFile(const error& e) {
    // Errors that are not HTTP errors never count as missing.
    const auto* failed = dynamic_cast<const http_error*>(&e);
    return failed && (failed->code == 404 || failed->code == 410 || failed->code == 550);
}

// An index that the server does not publish (an older build publishes less) is
// left out with a warning; anything else (a broken transfer, a wrong checksum,
// a name that leaves the mirror, a file that the index names but the server
// lacks, an interruption) ends the mirror.
bool tolerated(const error& e) {
    // A missing file is tolerated only while no interruption is pending, so a stop request is
    // never mistaken for an absent index.
    return InterruptState::state() == InterruptState::idle && !isInterrupted() && isMissingFile(e);
}

// Returns an empty string when the file cannot be opened or the digest fails, which never equals
// the non-empty checksums it is compared with. Each byte becomes two characters, high half first:
// 0x3a gives htos of 3, then htos of 10.
std::string hexDigest(const EVP_MD* type, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1) return {};
    char buffer[65536];
    // The final partial block fails the read but still has a gcount, so it is digested before the
    // loop ends.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(in.gcount()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return {};
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += htos(nullptr, digest[i] >> 4);
        hex += htos(nullptr, digest[i] & 0xf);
    }
    return hex;
}

// The checksum algorithm of yum metadata by its name there; null for one
// this system does not know, whose files are then taken unchecked.
const EVP_MD* digestType(const std::string& kind) {
    // Both "sha" and "sha1" name SHA-1.
    return kind == "sha256"                  ? EVP_sha256()
           : kind == "sha" || kind == "sha1" ? EVP_sha1()
           : kind == "sha512"                ? EVP_sha512()
           : kind == "md5"                   ? EVP_md5()
                                             : nullptr;
}

// Whether the file at `path` is there and has the listed checksum.
bool intact(const std::string& path, const YumListedFile& file) {
    // An unknown algorithm or a missing checksum makes this false, so such a file is fetched again
    // on every run.
    const EVP_MD* type = digestType(file.kind);
    return type && !file.checksum.empty() && fileops::is_file(path) &&
           hexDigest(type, path) == lower(file.checksum);
}

// Fetches a file that yum metadata lists unless the mirror has it intact
// already, and returns where it lies now; a fresh copy whose checksum is wrong
// is raised as "err_mk5check" and, staged, never takes its place.
std::string fetchListed(const FileFetcher& from, const YumListedFile& file) {
    const std::string target = localPathOf(from, file.href);
    // The intact shortcut is skipped for a local main source.
    if (!from.mainSource.isLocal() && intact(target, file)) return target;
    FileFetcher copy = from;
    const std::string path = copy.getFile(file.href, "", file.size);
    const EVP_MD* type = digestType(file.kind);
    // Without a known algorithm and a checksum, the fresh copy is returned unchecked.
    if (!type || file.checksum.empty()) return path;
    if (hexDigest(type, path) == lower(file.checksum)) return path;
    if (from.staging && !from.mainSource.isLocal())
        from.staging->discard(target.substr(from.targetDir.size()));
    throw error(4, 1, 1, 2) << formatMessage("err_mk5check", target);
}

// The packages that a primary list names, by their location below the
// repository's directory.
std::vector<YumListedFile> listedPackages(const std::string& primary) {
    // Streams one "package" subtree at a time. The root must be "metadata" and a location href is
    // required, while checksum and size are optional.
    std::vector<YumListedFile> packages;
    XmlSubtreeReader reader(primary);
    reader.read(
        "package",
        [&](const std::string& root) {
            if (root != "metadata") throw tinybind::err(1, "Root element name not match");
        },
        [&](const XmlSubtree& tree) {
            const XmlSubtree::Index location = tree.child(XmlSubtree::root(), "location");
            const std::string href(location == XmlSubtree::none ? std::string_view()
                                                                : tree.attribute(location, "href"));
            if (href.empty())
                throw error(1, 1, 1, 3) << "A package without a location in " << primary;
            YumListedFile file{href, "", "", 0};
            const XmlSubtree::Index checksum = tree.child(XmlSubtree::root(), "checksum");
            if (checksum != XmlSubtree::none) {
                file.kind = std::string(tree.attribute(checksum, "type"));
                bool found = false, single = true;
                // found and single are results that this reader does not use.
                file.checksum = tree.text(checksum, found, single);
            }
            const XmlSubtree::Index size = tree.child(XmlSubtree::root(), "size");
            if (size != XmlSubtree::none) {
                const std::string bytes(tree.attribute(size, "package"));
                // Only all-digit sizes under 20 characters are parsed; nineteen nines is below the
                // 64-bit limit, so stoull cannot overflow, and any other size stays 0.
                if (!bytes.empty() && bytes.find_first_not_of("0123456789") == std::string::npos &&
                    bytes.size() < 20)
                    file.size = std::stoull(bytes);
            }
            packages.push_back(file);
        });
    return packages;
}

}  // namespace

// Lists each data element that has a non-empty location href, checking every href as a relative
// name against name. *primary is the index, in the returned list, of the first data element of
// type "primary", or npos if there is none. Skipped elements take no index, so for filelists,
// primary, other it is 1.
std::vector<YumListedFile> repomdFiles(const std::string& path, const std::string& name,
                                       std::size_t* primary) {
    TiXmlDocument document;
    tinybind::loadFile(document, path);
    TiXmlElement* root = tinybind::getRoot(document, "repomd");
    std::vector<YumListedFile> entries;
    if (primary) *primary = std::string::npos;
    for (TiXmlElement* data = root->FirstChildElement("data"); data;
         data = data->NextSiblingElement("data")) {
        const TiXmlElement* location = data->FirstChildElement("location");
        const char* href = location ? location->Attribute("href") : nullptr;
        // A primary entry without an href is skipped before its type is read, so it never sets
        // *primary.
        if (!href || !*href) continue;
        requireRelativeName(href, name);
        YumListedFile entry{href, "", "", 0};
        if (const TiXmlElement* sum = data->FirstChildElement("checksum")) {
            if (const char* kind = sum->Attribute("type")) entry.kind = kind;
            if (const char* text = sum->GetText()) entry.checksum = text;
        }
        const char* type = data->Attribute("type");
        if (primary && type && std::string(type) == "primary" && *primary == std::string::npos)
            *primary = entries.size();
        entries.push_back(entry);
    }
    return entries;
}

void mirrorPackage(FileFetcher& fetcher, Package& package) {
    // Packages of size 0 are not fetched.
    if (package.size == 0) return;
    std::string md5;
    // The binary md5 becomes a string of two characters per byte, which getFile receives as the
    // expected sum.
    for (unsigned char byte : package.md5.bytes) {
        md5 += htos(nullptr, byte >> 4);
        md5 += htos(nullptr, byte & 0xf);
    }
    fetcher.getFile(package.getFileName(), md5);
}

// Fetches and parses the build description at path; dir, its directory, becomes the fetcher's
// offset in mirror.
BuildMirror::BuildMirror(const FileFetcher& fetcher, const std::string& path,
                         const std::string& aptDirectory)
    : fetcher(fetcher), aptDirectory(aptDirectory) {
    FileFetcher copy = fetcher;
    const std::string local = copy.getDocument(path);
    description = std::make_unique<BuildInfFile>(local, path);
    Log(0) << "Updating the mirror for " << path << "\n";
    dir = directoryPart(path);
}

// Fetches every file of every patch listed at path, with names relative to that list's directory.
// An md5 that is not 32 hex digits is dropped, so that file is fetched unchecked.
void BuildMirror::mirrorPatches(const std::string& path) {
    FileFetcher copy = fetcher;
    const std::string local = copy.getDocument(path);
    FileFetcher files = fetcher;
    files.setSubdirsOffset(directoryPart(path));

    TiXmlDocument document;
    tinybind::loadFile(document, local);
    TiXmlElement* root = tinybind::getRoot(document, "patches");
    for (TiXmlElement* product = root->FirstChildElement("product"); product;
         product = product->NextSiblingElement("product")) {
        for (TiXmlElement* patch = product->FirstChildElement("patch"); patch;
             patch = patch->NextSiblingElement("patch")) {
            TiXmlElement* package = patch->FirstChildElement("package");
            // A patch without a package element is raised as an internal error.
            if (!package) throw error(3, 1, 1, 3) << internalErrorText("Mirror", 477) << ".";
            // Every name of the patch is checked before the first is fetched.
            std::vector<std::pair<std::string, std::string>> names;
            for (TiXmlElement* file = package->FirstChildElement("file"); file;
                 file = file->NextSiblingElement("file")) {
                const char* name = file->Attribute("name");
                const std::string text = name ? name : "";
                if (text.empty())
                    throw error(1, 1, 1, 3) << "A file of a patch has no name in " << path;
                requireRelativeName(text, path);
                const char* md5 = file->Attribute("md5");
                std::string sum = md5 ? lower(md5) : "";
                if (sum.size() != 32 ||
                    sum.find_first_not_of("0123456789abcdef") != std::string::npos)
                    sum.clear();
                names.emplace_back(text, sum);
            }
            for (const auto& [name, sum] : names) files.getFile(name, sum);
        }
    }
}

void BuildMirror::mirror() {
    // The kind of the first package of the first component decides the extra indexes: a DebPackage
    // adds the APT index and an RPMPackage adds the yum metadata, while an empty first component
    // adds neither.
    if (description->components.empty()) return;
    const auto& first = description->components.front()->packages;
    Package* p = first.empty() ? nullptr : first.front();

    // The APT index is fetched before the offset is set to dir, so its names are not placed below
    // the build's directory.
    if (dynamic_cast<DebPackage*>(p)) mirrorAptIndex();
    fetcher.setSubdirsOffset(dir);

    // A build without ports archives is mirrored by directory; one with ports archives is mirrored
    // by archives and index files.
    if (description->ports_archives.empty()) {
        mirrorBuildDir();
        mirrorUpdatesDir();
        if (!description->thirdparty_dir.empty()) mirrorThirdpartyDir();
        if (dynamic_cast<RPMPackage*>(p)) mirrorRepodata();
        return;
    }
    mirrorPortsArchives();
    // The distfiles index is required, so its absence is an error.
    mirrorIndexedDir(description->build_dir + "/distfiles", false);
    // An older build publishes no packages indexes: then the rest is left out.
    if (mirrorIndexedDir(description->build_dir + "/packages", true))
        mirrorIndexedDir(description->updates_dir + "/packages", true);
}

// Fetches Packages.gz in one of two forms. With only apt_repository, the name is the lowercased
// os_vendor plus the repository. With apt_source, the three words w1 w2 w3 give
// w1/dists/w2/w3/binary-amd64/Packages.gz on x86_64, or binary-i386 otherwise, below aptDirectory.
void BuildMirror::mirrorAptIndex() {
    const BuildInfFile::build_t& build = description->build;
    std::string name;
    FileFetcher copy = fetcher;
    if (build.apt_source.empty() && build.apt_repository.empty()) {
        // The installer writes no APT line for such a build either.
        Log(2) << "Warning: no APT repository named in " << description->config_name << "\n";
        return;
    }
    if (build.apt_source.empty()) {
        name = lower(build.os_vendor) + "/" + build.apt_repository + "/Packages.gz";
    } else {
        const std::vector<std::string> words = splitSpaceSeparated(build.apt_source);
        // A source with any other word count is reported and skipped, not thrown.
        if (words.size() != 3) {
            Log(0) << Messages::getMessage("err_apt_reference") << "\n";
            return;
        }
        // Each word is checked on its own, and the joined name is checked again below.
        for (const std::string& word : words) requireRelativeName(word, description->config_name);
        name = words[0] + "/dists/" + words[1] + "/" + words[2] + "/" +
               (build.os_arch == "x86_64" ? "binary-amd64" : "binary-i386") + "/Packages.gz";
        copy.setSubdirsOffset(aptDirectory);
    }
    requireRelativeName(name, description->config_name);
    copy.getFile(name, "");
}

// Fetches the packages and bootstrapper packages of each component below build_dir; an include
// component is mirrored whole by a nested BuildMirror built from its own description.
void BuildMirror::mirrorBuildDir() {
    FileFetcher copy = fetcher;
    copy.setSubdirsOffset(description->build_dir);
    for (const auto& component : description->components) {
        if (component->name == BuildInfFile::includeName) {
            // The nested mirror gets the member fetcher, whose offset mirror has already set to
            // dir.
            BuildMirror included(fetcher, component->description);
            included.mirror();
            continue;
        }
        for (Package* package : component->packages) mirrorPackage(copy, *package);
        for (Package* package : component->bootstrapper_packages) mirrorPackage(copy, *package);
    }
    if (!description->headers_file.empty()) copy.getDocument(description->headers_file);
}

void BuildMirror::mirrorUpdatesDir() {
    FileFetcher copy = fetcher;
    copy.setSubdirsOffset(description->updates_dir);
    // Update packages and their headers file follow the same scheme as the build directory.
    for (Package* package : description->update_packages) mirrorPackage(copy, *package);
    if (!description->updates_headers_file.empty())
        copy.getDocument(description->updates_headers_file);
}

void BuildMirror::mirrorThirdpartyDir() {
    FileFetcher copy = fetcher;
    copy.setSubdirsOffset(description->thirdparty_dir);
    for (Package* package : description->thirdparty_packages) mirrorPackage(copy, *package);
    if (!description->thirdparty_headers_file.empty())
        copy.getDocument(description->thirdparty_headers_file);
}

// For the build, updates and optional thirdparty directories, fetches repomd.xml, each file it
// lists and, from the primary list, each package, all relative to that directory. A missing
// repomd.xml returns from the whole method, so later directories are not tried.
void BuildMirror::mirrorRepodata() {
    std::vector<std::string> directories = {description->build_dir, description->updates_dir};
    if (!description->thirdparty_dir.empty()) directories.push_back(description->thirdparty_dir);
    for (const std::string& directory : directories) {
        FileFetcher base = fetcher;
        base.setSubdirsOffset(directory);
        FileFetcher copy = base;
        copy.setSubdirsOffset("repodata");
        std::string index;
        try {
            index = copy.getDocument("repomd.xml");
        } catch (const error& e) {
            // A directory without yum metadata: the rest is left out.
            if (!tolerated(e)) throw;
            Log(1) << "Warning: repomd not mirrored: " << e.get_messages() << "\n";
            return;
        }
        std::size_t primary = std::string::npos;
        const std::vector<YumListedFile> entries =
            repomdFiles(index, copy.subdirsOffset + "repomd.xml", &primary);
        std::string primaryPath;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Files are fetched in repomd order, and the primary list's local path is kept for the
            // package pass.
            const std::string path = fetchListed(base, entries[i]);
            if (i == primary) primaryPath = path;
        }
        // The packages that the metadata lists, so that the mirror is a
        // repository that yum can use whole, not only the build's packages.
        if (!primaryPath.empty()) {
            const std::vector<YumListedFile> packages = listedPackages(primaryPath);
            // Every package name is checked before the first is fetched, so a bad name stops the
            // pass with nothing fetched.
            for (const YumListedFile& package : packages)
                requireRelativeName(package.href, base.subdirsOffset + entries[primary].href);
            for (const YumListedFile& package : packages) fetchListed(base, package);
        }
    }
}

void BuildMirror::mirrorPortsArchives() {
    FileFetcher copy = fetcher;
    copy.setSubdirsOffset(description->build_dir);
    // Archives are fetched without a checksum.
    for (const std::string& archive : description->ports_archives) copy.getFile(archive, "");
}

// Fetches the whitespace-separated names in directory/index and returns true, or returns false
// when an optional index is missing. For a required index, an interruption is rethrown as it is,
// and any other failure is wrapped in "err_mirror_distfiles".
bool BuildMirror::mirrorIndexedDir(const std::string& directory, bool optional) {
    FileFetcher copy = fetcher;
    copy.setSubdirsOffset(directory);
    std::string index;
    try {
        index = copy.getDocument("index");
    } catch (const error& e) {
        if (!optional) {
            if (InterruptState::state() != InterruptState::idle || isInterrupted()) throw;
            // The download's own message says why.
            throw error(1, 1, 1, 3) << Messages::getMessage("err_mirror_distfiles") << "\n"
                                    << e.get_messages();
        }
        if (!tolerated(e)) throw;
        Log(2) << "Warning (mirror for old build?): " << e.get_messages() << "\n";
        return false;
    }
    std::ifstream in(index);
    if (!in) throw error(1, 1, 1, 3) << Messages::getMessage("err_mirror_distfiles");
    const std::vector<std::string> words{std::istream_iterator<std::string>(in),
                                         std::istream_iterator<std::string>()};
    // All names are checked before any of them is fetched.
    for (const std::string& word : words) requireRelativeName(word, copy.subdirsOffset + "index");
    for (const std::string& word : words) copy.getFile(word, "");
    return true;
}
