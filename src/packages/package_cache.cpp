// The package-cache text: one record of tagged lines per package, ended by an
// "X:" line. Records arrive through pipes (gunzip, rpm, dpkg-query), so the
// reader never looks further ahead than one character, which it pushes back.
// Lines are read whole, however long: paths and dependency texts are not cut.
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/line_reader.h"
#include "packages/package.h"
#include "sys/host_utils.h"

namespace {

[[noreturn]] void throwCacheError(const char* key) {
    throw error(1, 1, 1, 3) << Messages::getMessage(key);
}

// rpm prints "(none)" for an absent tag; every occurrence is taken out.
// Returns the new length.
std::size_t removeNone(char* line, std::size_t length) {
    static const char none[] = "(none)";
    const std::size_t n = sizeof none - 1;
    // Most lines hold no parenthesis at all, and the rest mostly a few.
    char* found = line;
    for (std::size_t left = length;;) {
        found = static_cast<char*>(std::memchr(found, '(', left));
        if (!found) return length;
        left = length - static_cast<std::size_t>(found - line);
        if (left >= n && std::memcmp(found, none, n) == 0) break;
        ++found;
        --left;
    }
    char* out = found;
    for (const char* in = found; *in;) {
        if (std::strncmp(in, none, n) == 0) {
            in += n;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
    return static_cast<std::size_t>(out - line);
}

// isspace of the C locale, which the process keeps, without a call per
// character.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The line without the white space at either end, cut in place; `length`
// becomes its length.
char* trimmed(char* text, std::size_t& length) {
    length = ::strnlen(text, length);
    while (length > 0 && isSpace(text[length - 1])) --length;
    text[length] = '\0';
    while (*text && isSpace(*text)) {
        ++text;
        --length;
    }
    return text;
}

// Lines with an unknown tag are shown up to this many per list; one more
// line says that the rest are not, so that a list of such lines cannot flood
// the console and the log.
constexpr int unknownTagsShown = 20;

// Whether the unknown tag at *lineNumber is still to be shown. A list is
// told by the line counter its reader passes (one per list read) and by its
// line numbers, which only grow within a list.
bool showUnknownTag(const int* lineNumber) {
    thread_local const int* list = nullptr;
    thread_local int lastLine = 0;
    thread_local int seen = 0;
    if (list != lineNumber || *lineNumber < lastLine) {
        list = lineNumber;
        seen = 0;
    }
    lastLine = *lineNumber;
    if (++seen == unknownTagsShown + 1)
        Log(0) << "Warning: more lines with unknown tags follow in this list; they are not shown"
               << std::endl;
    return seen <= unknownTagsShown;
}

// Reads lines up to the next one that is not a comment, counting every line.
// Returns the line's value (after "T:" and blanks), its length and the
// line's tag; checks the line's shape. Null at end of input.
const char* readTagged(LineReader& reader, int* lineNumber, char* tag, const char** line,
                       std::size_t* valueLength) {
    for (;;) {
        char* read = reader.nextInPlace();
        if (!read) return nullptr;
        ++*lineNumber;
        std::size_t length = reader.length();
        char* text = trimmed(read, length);
        length = removeNone(text, length);
        if (text[0] == '#') continue;
        if (length < 2) throwCacheError("err_cache_shortline");
        if (text[1] != ':') throwCacheError("err_cache_semicolon");
        *tag = text[0];
        *line = text;
        const char* value = text + 2;
        while (isSpace(*value)) ++value;
        *valueLength = length - static_cast<std::size_t>(value - text);
        return value;
    }
}

// The single tags of one record, as a map from tag to text would hold them
// (a tag looked up is present from then on, empty or not) but without a node
// to allocate per tag: a header list holds tens of thousands of records.
class SingleTags {
public:
    // Whether `tag` is one of the tags that a record holds once at most.
    static bool isTag(char tag) { return places[static_cast<unsigned char>(tag)] != 0; }
    // Forgets every tag, keeping the room of the texts for the next record.
    void clear() {
        for (std::string& value : values) value.clear();
        present = 0;
    }
    std::string& operator[](char tag) {
        const std::size_t i = indexOf(tag);
        present |= 1u << i;
        return values[i];
    }
    // Calls f(tag, text) for every present tag in the order of the tags.
    template <class F>
    void forEach(F f) const {
        for (std::size_t i = 0; i < count; ++i)
            if (present & (1u << i)) f(order[i], values[i]);
    }

private:
    static constexpr char order[] = "ABEFLMNSVfs";  // every single tag, ascending
    static constexpr std::size_t count = sizeof order - 1;
    // Each tag's place in `order` plus one, 0 for any other character: a
    // look-up for every line of a list.
    static constexpr std::array<std::uint8_t, 256> places = [] {
        std::array<std::uint8_t, 256> table{};
        for (std::size_t i = 0; i < count; ++i)
            table[static_cast<unsigned char>(order[i])] = static_cast<std::uint8_t>(i + 1);
        return table;
    }();
    static std::size_t indexOf(char tag) { return places[static_cast<unsigned char>(tag)] - 1u; }

    std::string values[count];
    unsigned present = 0;
};

// Makes the package from the single tags read so far.
std::unique_ptr<Package> makePackage(SingleTags& single) {
    std::string& file = single['F'];
    std::string& name = single['N'];
    const std::string& epoch = single['E'];
    const std::string& version = single['V'];
    const std::string& release = single['L'];
    std::string& arch = single['A'];
    if (version.empty()) {
        std::string listing;
        single.forEach([&listing](char tag, const std::string& value) {
            listing += std::string(" '") + tag + "=" + logExcerpt(value) + "'";
        });
        Log(1) << listing << std::endl;
        throwCacheError("err_cache_pkgvers");
    }
    if (name.empty()) name = "nameless";
    std::string versionText;
    versionText.reserve(epoch.size() + version.size() + release.size() + 2);
    if (!epoch.empty()) {
        versionText += epoch;
        versionText += ':';
    }
    versionText += version;
    if (!release.empty()) {
        versionText += '-';
        versionText += release;
    }
    if (arch.empty()) arch = "all";
    if (file.empty()) file = "dummy_filename_" + name + "-" + versionText + ".rpm";

    std::unique_ptr<Package> p(Package::createFromFile(name, versionText, file));
    p->setArch(arch);
    if (!single['f'].empty()) p->installTime = parseInteger(single['f']);
    if (!single['B'].empty()) p->buildTime = parseInteger(single['B']);
    if (!single['s'].empty()) p->setSize(single['s'].c_str());
    if (!single['M'].empty()) p->setMd5(single['M'].c_str());
    return p;
}

// The requires and provides of the record being read. They are gathered here
// and handed to the package once, at its end, so each list is allocated once
// at its final size instead of growing entry by entry. Entries not handed
// over when a record fails are deleted.
class PendingLists {
public:
    ~PendingLists() { discard(); }
    std::vector<Dependency*> requiresList, providesList;

    void handTo(Package& p) {
        p.requiresList.assign(requiresList.begin(), requiresList.end());
        requiresList.clear();
        p.providesList.assign(providesList.begin(), providesList.end());
        providesList.clear();
    }
    void discard() {
        for (Dependency* d : requiresList) delete d;
        for (Dependency* d : providesList) delete d;
        requiresList.clear();
        providesList.clear();
    }
};

// Appends one entry, deleting it again if the list cannot grow.
void append(std::vector<Dependency*>& list, Dependency* d) {
    std::unique_ptr<Dependency> owned(d);
    list.push_back(d);
    static_cast<void>(owned.release());
}

}  // namespace

Package* Package::createFromCache(FILE* stream, int* lineNumber) {
    // The line buffer and the texts of one record are kept between records
    // of a thread: a list holds tens of thousands, and their longer texts
    // would each be allocated again.
    thread_local LineReader reader(nullptr);
    reader.readFrom(stream);
    thread_local SingleTags single;
    thread_local std::string path, modeText, md5Text;
    single.clear();
    thread_local PendingLists pending;
    std::unique_ptr<Package> p;
    // Declared after the package, so entries still pending on a failure go
    // before the package they name as owner.
    struct DiscardUnlessHanded {
        PendingLists& lists;
        ~DiscardUnlessHanded() { lists.discard(); }
    } discardOnFailure{pending};
    auto made = [&]() -> Package& {
        if (!p) p = makePackage(single);
        return *p;
    };

    for (;;) {
        char tag = 0;
        const char* line = nullptr;
        std::size_t valueLength = 0;
        const char* value = readTagged(reader, lineNumber, &tag, &line, &valueLength);
        if (!value) {
            Log(1) << "createFromCache(): package must terminated with 'X' ";
            throwCacheError("err_cache_unexpend");
        }
        if (SingleTags::isTag(tag)) {
            if (p) {
                Log(1) << "Invalid cache format: multi-occured fields mixed with single-occured "
                          "fields"
                       << std::endl;
                Log(2) << "Error in Package::createFromCache: input line  " << *lineNumber << ":"
                       << logExcerpt(line) << std::endl;
                throwCacheError("err_cache_semicolon");
            }
            std::string& stored = single[tag];
            if (!stored.empty()) {
                Log(1) << "Invalid cache format: tag '" << tag << "' occured twice,"
                       << " second in '" << logExcerpt(line) << "'";
                throwCacheError("err_cache_multitag");
            }
            stored.assign(value, valueLength);
            continue;
        }
        switch (tag) {
            case 'R':
                // As addRequires: empty texts and ignored capabilities are left out.
                if (*value && !Dependency::isIgnoredName(value))
                    append(pending.requiresList, made().createDependency(value));
                break;
            case 'C':
                made().addConflicts(value);
                break;
            case 'O':
                made().addObsoletes(value);
                break;
            case 'P': {
                Package& owner = made();
                path.assign(value, valueLength);
                modeText.clear();
                md5Text.clear();
                for (;;) {
                    int c = std::fgetc(stream);
                    if (c == EOF) throwCacheError("err_cache_descend");
                    std::ungetc(c, stream);
                    if (c != 'm' && c != '5') break;
                    char subTag = 0;
                    const char* subLine = nullptr;
                    std::size_t subLength = 0;
                    const char* subValue =
                        readTagged(reader, lineNumber, &subTag, &subLine, &subLength);
                    if (!subValue) throwCacheError("err_cache_descend");
                    (subTag == 'm' ? modeText : md5Text).assign(subValue, subLength);
                }
                if (modeText.empty() && md5Text.empty()) {
                    append(pending.providesList, new DependencyLogical(path, &owner));
                } else {
                    int mode = static_cast<int>(parseInteger(modeText));
                    append(pending.providesList, new DependencyFile(path, mode, md5Text, &owner));
                }
                break;
            }
            case 'X':
                made();
                pending.handTo(*p);
                return p.release();
            default:
                if (showUnknownTag(lineNumber))
                    Log(0) << "Warning: unknow tag in cache, whole line is: " << logExcerpt(line)
                           << "'" << std::endl;
                break;
        }
    }
}

void Package::dumpToCache(FILE* stream, const char* fileNameOverride) const {
    if (fileName.empty() || !*name) {
        Log(0) << "Cant dump package if name or filename is empty(name=" + std::string(name) +
                      " filename=" + std::string(fileName.view())
               << std::endl;
        return;
    }
    if (type == 'n') {
        Log(0) << "skip dump package of no type\n";
        return;
    }
    const Version* v = getVersion();
    std::fprintf(stream, "F:%s\n", fileNameOverride ? fileNameOverride : fileName.c_str());
    std::fprintf(stream, "N:%s\n", name);
    if (v->hasEpoch()) std::fprintf(stream, "E:%ld\n", static_cast<long>(v->getEpoch()));
    std::fprintf(stream, "V:%s\n", v->getVersion().c_str());
    std::fprintf(stream, "L:%s\n", v->getRelease().c_str());
    std::fprintf(stream, "A:%s\n", arch);
    std::fprintf(stream, "f:%ld\n", static_cast<long>(installTime));
    std::fprintf(stream, "s:%ld\n", static_cast<long>(size));
    std::fprintf(stream, "B:%lu\n", static_cast<unsigned long>(buildTime));
    std::fprintf(stream, "M:%s\n", md5.toString().c_str());

    auto text = [](const Dependency* d) {
        std::ostringstream out;
        d->print(out);
        return out.str();
    };
    for (const Dependency* d : requiresList) std::fprintf(stream, "R:%s\n", text(d).c_str());
    for (const Dependency* d : providesList) {
        std::fprintf(stream, "P:%s\n", text(d).c_str());
        if (const auto* file = dynamic_cast<const DependencyFile*>(d)) {
            std::fprintf(stream, "m:%d\n", file->getMode());
            const DependencyFile::md5rep_t* digest = file->getMd5();
            std::string md5OrLink = digest && digest->isZero() ? "" : file->getMd5OrLink();
            std::fprintf(stream, "5:%s\n", md5OrLink.c_str());
        }
    }
    for (const Dependency* d : conflictsList) std::fprintf(stream, "C:%s\n", text(d).c_str());
    for (const Dependency* d : obsoletesList) std::fprintf(stream, "O:%s\n", text(d).c_str());
    std::fputs("X:\n", stream);
    std::fflush(stream);
}
