// The yum metadata source: repomd.xml, the primary list and the downloads.
#include "sources/source_repodata.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "packages/rpm_package.h"
#include "sources/gzip_file.h"
#include "sources/xml_subtree_reader.h"
#include "sys/host_utils.h"
#include "sys/source_url.h"

namespace {

// The packages that CentOS 3, 4 and 5 ship with an epoch of 0 that their
// repositories leave out.
const std::set<std::string>& epochZeroNames(char major) {
    // The list is chosen by the version's first character only. "5.3" selects the last list, while
    // "10" starts with '1' and gets the empty set, as does any other leading character.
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

// The column at which the `ordinal`-th (from 0) start tag `tag` at or after
// column `from` of line `line` of the document begins, counted as the
// catalogues' document loader counts it (from 1, a tab to the next multiple
// of 4, a UTF-8 sequence as one); 0 when it cannot be found. Only the error
// texts need it: the streaming reader keeps no columns.
int columnOf(const std::string& path, long line, const std::string& tag, int ordinal, int from) {
    // Any error opening or reading the compressed file is swallowed, and the column is reported as
    // 0.
    try {
        GzipFile file(path);
        FILE* in = file.stream();
        // Lines are counted from 1 by the newlines passed. The loop leaves the stream at the start
        // of line `line`, or at end of file when the file is shorter, and that gives an empty
        // text.
        long at = 1;
        int c;
        while (at < line && (c = std::fgetc(in)) != EOF)
            if (c == '\n') ++at;
        std::string text;
        while ((c = std::fgetc(in)) != EOF && c != '\n') text += static_cast<char>(c);
        const std::string start = "<" + tag;
        int col = 0;  // from 0, of the character at i
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char u = static_cast<unsigned char>(text[i]);
            // UTF-8 continuation bytes (10xxxxxx) are skipped without advancing `col`, so a
            // multibyte character counts once.
            if ((u & 0xC0) == 0x80) continue;
            // A match needs the tag name followed by a space, '>', '/', tab, CR or the line end,
            // so "<packages" does not match "<package". `ordinal` counts matches down to the
            // wanted one. For example, "\t<package>" has '<' at col 4 after the tab and returns 5.
            if (col + 1 >= from && text.compare(i, start.size(), start) == 0) {
                const char after = i + start.size() < text.size() ? text[i + start.size()] : ' ';
                if ((after == ' ' || after == '>' || after == '/' || after == '\t' ||
                     after == '\r') &&
                    ordinal-- == 0)
                    return col + 1;
            }
            // A tab moves to the next multiple of 4: col 0 goes to 4, col 5 to 8, and col 4 to 8.
            col = u == '\t' ? (col / 4 + 1) * 4 : col + 1;
        }
    } catch (const error&) {
    }
    return 0;
}

// The digest of the file in lower-case hexadecimal by the primary list's
// name of the algorithm ("sha256", "sha" for SHA-1, "md5", ...); "" for an
// algorithm this system does not know. Raises `error` when the file cannot
// be read.
std::string fileDigest(const std::string& path, std::string type) {
    // The name is lowercased for OpenSSL's lookup, so "SHA256" becomes "sha256", and "sha" is
    // mapped to "sha1".
    toLower(type);
    if (type == "sha") type = "sha1";
    const EVP_MD* md = EVP_get_digestbyname(type.c_str());
    // An unknown or empty name yields "", which the caller treats as no usable checksum.
    if (!md || type.empty()) return "";
    // The 'e' in the mode asks for close-on-exec. The unique_ptr closes the file on every exit
    // path, throws included.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
    if (!file) throw error(4, 1, 1, 2) << formatMessage("err_misfile", path);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), md, nullptr) != 1)
        throw error(4, 1, 1, 2) << "Cannot compute the " << type << " checksum of " << path;
    std::vector<char> buffer(std::size_t{64} * 1024);
    // The file is read 64 KiB at a time until fread returns 0. A read error also ends the loop,
    // and ferror catches it just after.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0;)
        EVP_DigestUpdate(context.get(), buffer.data(), n);
    if (std::ferror(file.get())) throw error(4, 1, 1, 2) << formatMessage("err_misfile", path);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    // Each byte becomes two lower-case hex digits, high nibble first, so 0xA5 gives "a5" and a
    // SHA-256 digest gives 64 characters.
    for (unsigned i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

// Room in `v` for one more element, growing it as push_back would.
template <class T>
void reserveOneMore(std::vector<T>& v) {
    // Reserving ahead means the next push_back cannot reallocate and so cannot throw. Capacity
    // goes 16, 32, 64 and so on as the size reaches it.
    if (v.size() == v.capacity()) v.reserve(v.empty() ? 16 : 2 * v.size());
}

}  // namespace

TiXmlElement* getXmlChild(TiXmlElement* element, const std::string& name) {
    return tinybind::getChild(element, name).node;
}

SourceRepodata::SourceRepodata(Repository* repository, const std::string& location,
                               const std::string& user, const std::string& password,
                               const std::string& cacheDir, const Opsys& os)
    : Source(repository), fetcher(SourceUrl(location), cacheDir), os(os) {
    // Only the location with its password hidden is logged; the user and password go only to the
    // fetcher.
    Log(1) << "Use additional source: " << hideUrlPassword(location) << "\n";
    Log(3) << "DEBUG: new SourceRepodata: " << static_cast<const void*>(this)
           << ", target_dir=" << cacheDir << "\n";
    fetcher.user = user;
    fetcher.password = password;

    // The index is fetched and parsed at construction, so a missing or malformed repomd.xml fails
    // here rather than at the brief read.
    tinybind::Document index(fetcher.getDocument("repodata/repomd.xml"));
    TiXmlElement* root = tinybind::getRoot(index, "repomd");
    for (tinybind::children data("data", root->FirstChildElement("data")); data; ++data) {
        TiXmlElement* where = getXmlChild(data.current, "location");
        const std::string type = tinybind::getAttribute(data.current, "type");
        // Only the primary and filelists entries are kept, and for them the location's href is
        // required. Other data types are ignored, and a later entry of the same type overwrites an
        // earlier one.
        if (type == "primary") {
            primaryLocation = tinybind::getRequiredAttribute(where, "href");
        } else if (type == "filelists") {
            filelistsLocation = tinybind::getRequiredAttribute(where, "href");
        }
    }
}

std::string SourceRepodata::distributionEpoch(const std::string& name,
                                              const std::string& epoch) const {
    // This applies only for the vendor string named here with a known version. A listed name gets
    // "0" even when the repository gave a different epoch.
    if (os->os_vendor != "CentOS" || os->version.empty()) return epoch;
    return epochZeroNames(os->version[0]).count(name) ? "0" : epoch;
}

void SourceRepodata::doGetBrief() {
    const std::string path = fetcher.getFile(primaryLocation, "");
    std::unique_ptr<XmlSubtreeReader> reader;
    try {
        // If the reader cannot be opened, the unpacking message is added to the error and the
        // error is rethrown.
        reader = std::make_unique<XmlSubtreeReader>(path);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << formatMessage("err_ungzip_repodata_primary", path);
        throw;
    }
    // Where the package element being read starts, for the error texts.
    Where where{path, 0, 0};
    bool rootSeen = false;
    try {
        reader->read(
            "package",
            [&](const std::string& name) {
                // The first callback sees the root element's name; any name except "metadata"
                // aborts the read.
                if (name != "metadata") throw tinybind::err(1, "Root element name not match");
                rootSeen = true;
            },
            [&](const XmlSubtree& tree) {
                const long line = tree.line(XmlSubtree::root());
                where.ordinal = line == where.line ? where.ordinal + 1 : 0;
                where.line = line;
                readPackage(tree, where);
            });
    } catch (error& e) {
        // A stream cut off in the middle is a failed unpacking, as gunzip
        // would have reported it.
        try {
            // check() throws only for a damaged stream, and then the unpacking message is added.
            // The original error is rethrown either way.
            reader->input.check();
        } catch (const error&) {
            e.push_message(4, 1, 1, 2) << formatMessage("err_ungzip_repodata_primary", path);
        }
        throw;
    }
    // A file with no root element never calls the first callback, so that case is caught only
    // here.
    if (!rootSeen) throw tinybind::err(-1, "File " + path + " holds no root element");
}

namespace {

// The position text of the catalogues' document loader for `element` of the
// package read at `where`.
std::string positionOf(const XmlSubtree& tree, XmlSubtree::Index element, const std::string& path,
                       long packageLine, int packageOrdinal) {
    // The package's column is found first. A nested element on that same line is searched for only
    // from that column, so a same-named tag earlier on the line is not taken; on other lines the
    // first occurrence is used.
    const long line = tree.line(element);
    const int packageColumn = columnOf(path, packageLine, "package", packageOrdinal, 1);
    const std::string tag = tree.name(element);
    const int column = tag == "package"      ? packageColumn
                       : line == packageLine ? columnOf(path, line, tag, 0, packageColumn)
                                             : columnOf(path, line, tag, 0, 1);
    return " (row:" + std::to_string(line) + " col:" + std::to_string(column) + ")";
}

}  // namespace

XmlSubtree::Index SourceRepodata::requiredChild(const XmlSubtree& tree, XmlSubtree::Index element,
                                                const char* name) {
    const XmlSubtree::Index child = tree.child(element, name);
    // Only the first child with that name is looked at. A missing child raises tinybind's
    // not-found error naming both parent and child.
    if (child == XmlSubtree::none) throw tinybind::notfound(tree.name(element), name);
    return child;
}

std::string SourceRepodata::requiredText(const XmlSubtree& tree, XmlSubtree::Index element,
                                         const Where& where) {
    bool found = false, single = true;
    std::string text = tree.text(element, found, single);
    // `single` false means the element holds more than a lone text node, such as child elements.
    // `found` false means it holds no text at all, as in <name/>.
    if (!single)
        throw tinybind::err(1,
                            "There is not only text node in element '" + tree.name(element) + "'" +
                                positionOf(tree, element, where.path, where.line, where.ordinal));
    if (!found)
        throw tinybind::err(1,
                            "Text node not found in element '" + tree.name(element) + "'" +
                                positionOf(tree, element, where.path, where.line, where.ordinal));
    return text;
}

void SourceRepodata::readPackage(const XmlSubtree& tree, const Where& where) {
    const XmlSubtree::Index element = XmlSubtree::root();
    const std::string name = requiredText(tree, requiredChild(tree, element, "name"), where);
    const XmlSubtree::Index versionElement = requiredChild(tree, element, "version");
    std::string epoch(tree.attribute(versionElement, "epoch"));
    // Epoch "0" is dropped, then distributionEpoch may put "0" back. A listed name with epoch 0,
    // ver 3.0 and rel 1 gives "0:3.0-1", while another name gives "3.0-1".
    if (epoch == "0") epoch.clear();
    epoch = distributionEpoch(name, epoch);
    std::string versionText = epoch.empty() ? std::string() : epoch + ":";
    versionText += tree.attribute(versionElement, "ver");
    versionText += '-';
    versionText += tree.attribute(versionElement, "rel");

    auto package = std::make_unique<RPMPackage>(name, versionText);
    package->setType('u');
    package->setArch(requiredText(tree, requiredChild(tree, element, "arch"), where));

    // The checksum text is what the downloaded file is later compared with, and its type attribute
    // picks the digest algorithm.
    const XmlSubtree::Index checksum = requiredChild(tree, element, "checksum");
    const std::string id = requiredText(tree, checksum, where);
    const std::string_view checksumType = tree.attribute(checksum, "type");

    const XmlSubtree::Index size = requiredChild(tree, element, "size");
    const XmlSubtree::Index time = requiredChild(tree, element, "time");
    // All three numbers are parsed in one try, so any failure gets the file, line and package
    // column added before it is rethrown.
    try {
        package->size = parseInteger(std::string(tree.attribute(size, "package")));
        package->setBuildTime(parseInteger(std::string(tree.attribute(time, "build"))));
        package->installTime = parseInteger(std::string(tree.attribute(time, "file")));
    } catch (error& e) {
        e.push_message(1, 1, 1, 2) << formatMessage(
            "err_repodata_badnumber", where.path,
            " (line " + std::to_string(where.line) + " column " +
                std::to_string(columnOf(where.path, where.line, "package", where.ordinal, 1)) +
                ")");
        throw;
    }
    package->setFileName(
        std::string(tree.attribute(requiredChild(tree, element, "location"), "href")));

    const XmlSubtree::Index format = requiredChild(tree, element, "format");
    using Adder = void (Package::*)(const char*);
    // Member-function pointers pair each dependency section with its Package adder. Absent
    // sections are skipped, and each rpm:entry is formatted by dependencyText in document order.
    static const std::pair<const char*, Adder> sections[] = {
        {"rpm:provides", &Package::addProvides},
        {"rpm:conflicts", &Package::addConflicts},
        {"rpm:obsoletes", &Package::addObsoletes},
        {"rpm:requires", &Package::addRequires},
    };
    for (const auto& [sectionName, add] : sections) {
        const XmlSubtree::Index section = tree.child(format, sectionName);
        if (section == XmlSubtree::none) continue;
        for (XmlSubtree::Index dep = tree.child(section, "rpm:entry"); dep != XmlSubtree::none;
             dep = tree.nextSibling(dep, "rpm:entry"))
            ((*package).*add)(dependencyText(tree.attribute(dep, "name"),
                                             tree.attribute(dep, "flags"),
                                             tree.attribute(dep, "epoch"),
                                             tree.attribute(dep, "ver"), tree.attribute(dep, "rel"))
                                  .c_str());
    }

    // Room for the entry first, so that a package handed to the repository
    // always has its entry.
    reserveOneMore(entries);
    // Checksum types are stored as runs, and a new run starts only when the type differs from the
    // previous package's. Its `first` is the index the coming entry will take, so three sha256
    // packages followed by one sha give runs {0, sha256} and {3, sha}.
    if (checksumTypes.empty() || checksumType != checksumTypes.back().type) {
        reserveOneMore(checksumTypes);
        checksumTypes.push_back(
            {entries.size(), StringPool::intern(checksumType.data(), checksumType.size())});
    }
    // The checksum text, terminator included, is copied into the pool, and the entry keeps only
    // the pointer.
    char* text = static_cast<char*>(checksumTexts.allocate(id.size() + 1));
    std::memcpy(text, id.c_str(), id.size() + 1);

    Package* added = package.get();
    // A refused package still gets an entry so that entry indices stay aligned with the type runs.
    // The unique_ptr deletes the refused package on return.
    if (!repository->addPackage(added, this)) {
        // Its file-list entry is passed over later; the rest of the
        // repository stays usable.
        Log(1) << "SourceRepodata: the package " << *added << " was not taken, skipped.\n";
        entries.push_back({nullptr, text});
        return;
    }
    // Ownership passes to the repository only after it has accepted the package, and `added` stays
    // valid for the log and the entry.
    repository->own(package.release());
    Log(3) << "DEBUG: SourceRepodata (" << static_cast<const void*>(this) << "): add " << *added
           << "\n";
    entries.push_back({added, text});
}

const char* SourceRepodata::checksumTypeOf(std::size_t index) const {
    // upper_bound finds the first run starting after `index`, and the run before it covers the
    // index. With runs {0, sha256} and {3, sha}, index 4 gives sha and index 2 gives sha256. An
    // index before the first run gives the pool's empty string.
    const auto run = std::upper_bound(checksumTypes.begin(), checksumTypes.end(), index,
                                      [](std::size_t i, const TypeRun& r) { return i < r.first; });
    return run == checksumTypes.begin() ? StringPool::empty() : std::prev(run)->type;
}

std::string SourceRepodata::parseDependency(const TiXmlElement* entry) const {
    // A missing attribute reads as "", so an entry from a DOM tree formats like a streamed one.
    auto attribute = [entry](const char* name) {
        const char* value = entry->Attribute(name);
        return std::string(value ? value : "");
    };
    return dependencyText(attribute("name"), attribute("flags"), attribute("epoch"),
                          attribute("ver"), attribute("rel"));
}

std::string SourceRepodata::dependencyText(std::string_view name, std::string_view flags,
                                           std::string_view epoch, std::string_view ver,
                                           std::string_view rel) const {
    // The name is required. The error names the fetcher's first source with its password hidden.
    if (name.empty())
        throw error(1, 1, 1, 2) << formatMessage("err_repodata_depname",
                                                 hideUrlPassword(fetcher.sources.front()));
    // With no flags the dependency is unversioned, so the text is just the name.
    if (flags.empty()) return std::string(name);
    const char* relation = flags == "LE"   ? " <= "
                           : flags == "LT" ? " < "
                           : flags == "GE" ? " >= "
                           : flags == "GT" ? " > "
                           : flags == "EQ" ? " = "
                                           : nullptr;
    if (!relation)
        throw error(1, 1, 1, 2) << formatMessage(
            "err_repodata_badcond", hideUrlPassword(fetcher.sources.front()), std::string(flags));
    // Name foo, flags GE, epoch 1, ver 2.0 and rel 3 give "foo >= 1:2.0-3"; without an epoch the
    // result is "foo >= 2.0-3".
    std::string text(name);
    text += relation;
    if (!epoch.empty()) {
        text += epoch;
        text += ':';
    }
    text += ver;
    text += '-';
    text += rel;
    return text;
}

void SourceRepodata::downloadPackage(const Package* package) {
    // The repository hands its own packages here; the local path becomes the
    // package's file name.
    auto* p = const_cast<Package*>(package);
    Log(3) << "SourceRepodata: download " << p->getFileName() << "\n";
    // Downloads are few: the entry is looked for, not indexed.
    const auto found = std::find_if(entries.rbegin(), entries.rend(),
                                    [package](const Entry& e) { return e.package == package; });
    const Entry* known = found == entries.rend() ? nullptr : &*found;
    const char* type =
        known ? checksumTypeOf(static_cast<std::size_t>(known - entries.data())) : "";
    // The file is fetched before any check, so a package with no entry is still downloaded and
    // only then refused.
    const std::string local = fetcher.getFile(p->getFileName(), "");
    const std::string digest = known ? fileDigest(local, type) : std::string();
    // The strings must match exactly: the lower-case hex digest against the repository's checksum
    // text.
    if (!known || digest != known->checksum) {
        if (!known || digest.empty())
            Log(1) << "SourceRepodata: no usable checksum for " << *p << " (type '" << type
                   << "'), refused.\n";
        else
            Log(1) << "SourceRepodata: " << type << " checksum of " << local << " is " << digest
                   << ", the repository says " << known->checksum << "\n";
        // A copy in the cache directory is ours to remove; a file of a local
        // repository is the user's.
        if (!fetcher.mainSource.isLocal()) fileops::remove(local);
        throw error(4, 1, 1, 2) << formatMessage("err_mk5check", local);
    }
    // Only a verified file's local path replaces the package's file name. On refusal the name
    // keeps the repository location.
    p->setFileName(local);
}
