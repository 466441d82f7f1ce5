// The yum metadata source: repomd.xml, the primary list and the downloads.
#include "sources/source_repodata.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "packages/rpm_package.h"
#include "sources/gzip_file.h"
#include "sys/host_utils.h"
#include "sys/source_url.h"

namespace {

// The packages that CentOS 3, 4 and 5 ship with an epoch of 0 that their
// repositories leave out.
const std::set<std::string>& epochZeroNames(char major) {
    static const std::set<std::string> none;
    static const std::set<std::string> centos3 = {"samba", "samba-client", "samba-common",
                                                  "samba-swat"};
    static const std::set<std::string> centos4 = {"firefox",      "samba",      "samba-client",
                                                  "samba-common", "samba-swat", "thunderbird"};
    static const std::set<std::string> centos5 = {"samba",
                                                  "samba-client",
                                                  "samba-common",
                                                  "samba-swat",
                                                  "thunderbird",
                                                  "tomcat5",
                                                  "tomcat5-admin-webapps",
                                                  "tomcat5-common-lib",
                                                  "tomcat5-jasper",
                                                  "tomcat5-jasper-javadoc",
                                                  "tomcat5-jsp-2.0-api",
                                                  "tomcat5-jsp-2.0-api-javadoc",
                                                  "tomcat5-server-lib",
                                                  "tomcat5-servlet-2.4-api",
                                                  "tomcat5-servlet-2.4-api-javadoc",
                                                  "tomcat5-webapps"};
    switch (major) {
        case '3':
            return centos3;
        case '4':
            return centos4;
        case '5':
            return centos5;
        default:
            return none;
    }
}

// Loads a primary list: a ".gz" file is decompressed in memory (no unpacked
// copy on disk), anything else is loaded where it lies. A decompression error
// gets a message part of class `eClass` with the text of `key`.
std::unique_ptr<TiXmlDocument> loadList(const std::string& path, const char* key, int eClass) {
    if (path.find(".gz") == std::string::npos) return std::make_unique<tinybind::Document>(path);
    std::string text;
    try {
        text = readGzipFile(path);
    } catch (error& e) {
        e.push_message(eClass, 1, 1, 2) << formatMessage(key, path);
        throw;
    }
    auto document = std::make_unique<TiXmlDocument>(path);
    document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document->Error())
        throw tinybind::parse_err(document->ErrorId(), document->ErrorDesc(), document->ErrorRow(),
                                  document->ErrorCol());
    return document;
}

// The digest of the file in lower-case hexadecimal by the primary list's
// name of the algorithm ("sha256", "sha" for SHA-1, "md5", ...); "" for an
// algorithm this system does not know. Raises `error` when the file cannot
// be read.
std::string fileDigest(const std::string& path, std::string type) {
    toLower(type);
    if (type == "sha") type = "sha1";
    const EVP_MD* md = EVP_get_digestbyname(type.c_str());
    if (!md || type.empty()) return "";
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
    if (!file) throw error(4, 1, 1, 2) << formatMessage("err_misfile", path);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), md, nullptr) != 1)
        throw error(4, 1, 1, 2) << "Cannot compute the " << type << " checksum of " << path;
    std::vector<char> buffer(64 * 1024);
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0;)
        EVP_DigestUpdate(context.get(), buffer.data(), n);
    if (std::ferror(file.get())) throw error(4, 1, 1, 2) << formatMessage("err_misfile", path);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

}  // namespace

TiXmlElement* getXmlChild(TiXmlElement* element, const std::string& name) {
    return tinybind::getChild(element, name).node;
}

SourceRepodata::SourceRepodata(Repository* repository, const std::string& location,
                               const std::string& user, const std::string& password,
                               const std::string& cacheDir, const Opsys& os)
    : Source(repository), fetcher(SourceUrl(location), cacheDir), os(os) {
    Log(1) << "Use additional source: " << hideUrlPassword(location) << "\n";
    Log(3) << "DEBUG: new SourceRepodata: " << static_cast<const void*>(this)
           << ", target_dir=" << cacheDir << "\n";
    fetcher.user = user;
    fetcher.password = password;

    tinybind::Document index(fetcher.getFile("repodata/repomd.xml", ""));
    TiXmlElement* root = tinybind::getRoot(index, "repomd");
    for (tinybind::children data("data", root->FirstChildElement("data")); data; ++data) {
        TiXmlElement* where = getXmlChild(data.current, "location");
        const std::string type = tinybind::getAttribute(data.current, "type");
        if (type == "primary") {
            primaryLocation = tinybind::getRequiredAttribute(where, "href");
        } else if (type == "filelists") {
            filelistsLocation = tinybind::getRequiredAttribute(where, "href");
        }
    }
}

std::string SourceRepodata::distributionEpoch(const std::string& name,
                                              const std::string& epoch) const {
    if (os->os_vendor != "CentOS" || os->version.empty()) return epoch;
    return epochZeroNames(os->version[0]).count(name) ? "0" : epoch;
}

void SourceRepodata::doGetBrief() {
    const std::string path = fetcher.getFile(primaryLocation, "");
    std::unique_ptr<TiXmlDocument> document = loadList(path, "err_ungzip_repodata_primary", 4);
    TiXmlElement* root = tinybind::getRoot(*document, "metadata");
    for (tinybind::children package("package", root->FirstChildElement("package")); package;
         ++package)
        readPackage(package.current, path);
}

void SourceRepodata::readPackage(TiXmlElement* element, const std::string& parsedPath) {
    const std::string name = tinybind::getText(getXmlChild(element, "name"), false);
    TiXmlElement* versionElement = getXmlChild(element, "version");
    std::string epoch = tinybind::getAttribute(versionElement, "epoch");
    if (epoch == "0") epoch.clear();
    epoch = distributionEpoch(name, epoch);
    const std::string versionText = (epoch.empty() ? "" : epoch + ":") +
                                    tinybind::getAttribute(versionElement, "ver") + "-" +
                                    tinybind::getAttribute(versionElement, "rel");

    auto package = std::make_unique<RPMPackage>(name, versionText);
    package->setType('u');
    package->setArch(tinybind::getText(getXmlChild(element, "arch"), false));

    Entry entry;
    TiXmlElement* checksum = getXmlChild(element, "checksum");
    const std::string id = tinybind::getText(checksum, false);
    entry.checksumType = tinybind::getAttribute(checksum, "type");
    entry.checksum = id;

    TiXmlElement* size = getXmlChild(element, "size");
    TiXmlElement* time = getXmlChild(element, "time");
    try {
        package->size = parseInteger(tinybind::getAttribute(size, "package"));
        package->setBuildTime(parseInteger(tinybind::getAttribute(time, "build")));
        package->installTime = parseInteger(tinybind::getAttribute(time, "file"));
    } catch (error& e) {
        e.push_message(1, 1, 1, 2)
            << formatMessage("err_repodata_badnumber", parsedPath,
                             " (line " + std::to_string(element->Row()) + " column " +
                                 std::to_string(element->Column()) + ")");
        throw;
    }
    package->setFileName(tinybind::getAttribute(getXmlChild(element, "location"), "href"));

    TiXmlElement* format = getXmlChild(element, "format");
    using Adder = void (Package::*)(const char*);
    static const std::pair<const char*, Adder> sections[] = {
        {"rpm:provides", &Package::addProvides},
        {"rpm:conflicts", &Package::addConflicts},
        {"rpm:obsoletes", &Package::addObsoletes},
        {"rpm:requires", &Package::addRequires},
    };
    for (const auto& [sectionName, add] : sections) {
        TiXmlElement* section = format->FirstChildElement(sectionName);
        if (!section) continue;
        for (TiXmlElement* dep = section->FirstChildElement("rpm:entry"); dep;
             dep = dep->NextSiblingElement("rpm:entry"))
            ((*package).*add)(parseDependency(dep).c_str());
    }

    Package* added = package.get();
    if (!repository->addPackage(added, this)) {
        // Its file-list entry is passed over later; the rest of the
        // repository stays usable.
        Log(1) << "SourceRepodata: the package " << *added << " was not taken, skipped.\n";
        refusedIds.insert(id);
        return;
    }
    repository->own(package.release());
    Log(3) << "DEBUG: SourceRepodata (" << static_cast<const void*>(this) << "): add " << *added
           << "\n";
    entry.package = added;
    packagesById[id] = entry;
    entriesByPackage[added] = entry;
    refusedIds.erase(id);
}

std::string SourceRepodata::parseDependency(const TiXmlElement* entry) const {
    auto attribute = [entry](const char* name) {
        const char* value = entry->Attribute(name);
        return std::string(value ? value : "");
    };
    const std::string name = attribute("name");
    const std::string location = hideUrlPassword(fetcher.sources.front());
    if (name.empty()) throw error(1, 1, 1, 2) << formatMessage("err_repodata_depname", location);
    const std::string flags = attribute("flags");
    if (flags.empty()) return name;
    static const std::map<std::string, std::string> relations = {
        {"LE", " <= "}, {"LT", " < "}, {"GE", " >= "}, {"GT", " > "}, {"EQ", " = "}};
    auto relation = relations.find(flags);
    if (relation == relations.end())
        throw error(1, 1, 1, 2) << formatMessage("err_repodata_badcond", location, flags);
    const std::string epoch = attribute("epoch");
    return name + relation->second + (epoch.empty() ? "" : epoch + ":") + attribute("ver") + "-" +
           attribute("rel");
}

void SourceRepodata::downloadPackage(const Package* package) {
    // The repository hands its own packages here; the local path becomes the
    // package's file name.
    auto* p = const_cast<Package*>(package);
    Log(3) << "SourceRepodata: download " << p->getFileName() << "\n";
    const auto found = entriesByPackage.find(package);
    const Entry* known = found == entriesByPackage.end() ? nullptr : &found->second;
    const std::string local = fetcher.getFile(p->getFileName(), "");
    const std::string digest = known ? fileDigest(local, known->checksumType) : std::string();
    if (!known || digest != known->checksum) {
        if (!known || digest.empty())
            Log(1) << "SourceRepodata: no usable checksum for " << *p << " (type '"
                   << (known ? known->checksumType : "") << "'), refused.\n";
        else
            Log(1) << "SourceRepodata: " << known->checksumType << " checksum of " << local
                   << " is " << digest << ", the repository says " << known->checksum << "\n";
        // A copy in the cache directory is ours to remove; a file of a local
        // repository is the user's.
        if (!fetcher.mainSource.isLocal()) fileops::remove(local);
        throw error(4, 1, 1, 2) << formatMessage("err_mk5check", local);
    }
    p->setFileName(local);
}
