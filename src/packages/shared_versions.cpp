// Shared versions: a set of versions by their parts, for each kind, and in
// front of the plain kind a table of numbers by text, so that a text seen
// before is found without being parsed again.
#include "packages/shared_versions.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "packages/keyed_index.h"
#include "packages/string_pool.h"
#include "packages/version.h"

namespace {

// The versions of one kind by their parts. An open-addressing set, at most
// half full.
class VersionSet {
public:
    explicit VersionSet(bool debian) : debian(debian) {}

    Version* find(std::string_view text) {
        std::unique_ptr<Version> made(debian ? new DebVersion(std::string(text))
                                             : new Version(std::string(text)));
        if (2 * (count + 1) > slots.size()) grow();
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hashOf(*made) & mask;; i = (i + 1) & mask) {
            if (!slots[i]) {
                slots[i] = made.release();
                ++count;
                return slots[i];
            }
            if (same(*slots[i], *made)) return slots[i];
        }
    }

private:
    static bool same(const Version& a, const Version& b) {
        return a.hasEpoch() == b.hasEpoch() && a.getEpoch() == b.getEpoch() &&
               a.getVersion() == b.getVersion() && a.getRelease() == b.getRelease();
    }
    static std::size_t hashOf(const Version& v) {
        std::size_t h = std::hash<std::string>{}(v.getVersion());
        h = h * 31 + std::hash<std::string>{}(v.getRelease());
        h = h * 31 + (v.hasEpoch() ? v.getEpoch() + 1 : 0);
        return h ^ (h >> 29);
    }
    void grow() {
        std::vector<Version*> old(slots.empty() ? 64 : 2 * slots.size(), nullptr);
        old.swap(slots);
        const std::size_t mask = slots.size() - 1;
        // Each version is read for its hash where it lies, wherever that is:
        // the ones a few slots on are fetched meanwhile.
        constexpr std::size_t ahead = 8;
        for (std::size_t j = 0; j < old.size(); ++j) {
            if (j + ahead < old.size() && old[j + ahead]) {
                const char* next = reinterpret_cast<const char*>(old[j + ahead]);
                __builtin_prefetch(next);
                __builtin_prefetch(next + sizeof(Version) - 1);
            }
            Version* v = old[j];
            if (!v) continue;
            std::size_t i = hashOf(*v) & mask;
            while (slots[i]) i = (i + 1) & mask;
            slots[i] = v;
        }
    }

    const bool debian;
    std::vector<Version*> slots;
    std::size_t count = 0;
};

// The plain versions numbered from 1 in the order their texts first came.
// The texts lie in an arena of their own and a table of numbers finds them:
// tens of thousands of distinct texts cost about twenty bytes each beside
// their versions. Texts that read the same share one version under two
// numbers.
class NumberedVersions {
public:
    std::uint32_t numberOf(std::string_view text) {
        // A package's entries name its build's version one after the other
        // ("name = 1.0-1", "name(x86-64) = 1.0-1"), and so do its
        // subpackages' requirements of each other: half the texts asked
        // for are the last one again.
        if (last && text.size() == lastLength &&
            std::memcmp(texts[last], text.data(), text.size()) == 0)
            return last;
        const std::size_t i = slotOf(text);
        if (slots[i]) {
            last = slots[i];
            lastLength = text.size();
            return last;
        }
        if (versions.size() >= SharedVersions::limit)
            throw error(3, 1, 1, 3) << internalErrorText("DependencyLogical", 47);
        // A package's own version text is found (and parsed) just before
        // its first entry names it: that version serves again.
        const Version* found =
            unnumberedVersion && text == unnumberedText ? unnumberedVersion : parts.find(text);
        char* copy = static_cast<char*>(arena.allocate(text.size() + 1));
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        if (versions.size() == versions.capacity()) versions.reserve(2 * versions.size());
        if (texts.size() == texts.capacity()) texts.reserve(2 * texts.size());
        const auto number = static_cast<std::uint32_t>(versions.size());
        versions.push_back(found);
        texts.push_back(copy);
        slots[i] = number;
        if (2 * std::size_t{number} >= slots.size()) grow();
        last = number;
        lastLength = text.size();
        return number;
    }

    const Version* at(std::uint32_t number) const { return versions[number]; }

    // The version of `text`, numbered or not. A package's version text is
    // numbered only once an entry names it: a package set whose entries
    // name few versions keeps no table of its packages' texts.
    Version* find(std::string_view text) {
        if (const std::uint32_t number = slots[slotOf(text)])
            return const_cast<Version*>(versions[number]);
        unnumberedVersion = parts.find(text);
        unnumberedText.assign(text);
        return unnumberedVersion;
    }

private:
    // The slot that holds the number of `text`, or the free one where it
    // goes.
    std::size_t slotOf(std::string_view text) const {
        const std::uint64_t h = mixKey(StringPool::Pool::hash(text.data(), text.size()));
        std::size_t i = h & (slots.size() - 1);
        for (; slots[i]; i = (i + 1) & (slots.size() - 1)) {
            const char* known = texts[slots[i]];
            if (std::strncmp(known, text.data(), text.size()) == 0 && known[text.size()] == '\0')
                break;
        }
        return i;
    }

    // Twice the room, every number put in its place again.
    void grow() {
        std::vector<std::uint32_t>(2 * slots.size(), 0).swap(slots);
        const std::size_t mask = slots.size() - 1;
        // In the order of the numbers, not of the old slots: the texts then
        // come one after the other from the arena.
        for (std::uint32_t number = 1; number < texts.size(); ++number) {
            std::size_t i = mixKey(StringPool::Pool::hash(texts[number])) & mask;
            while (slots[i]) i = (i + 1) & mask;
            slots[i] = number;
        }
    }

    VersionSet parts{false};
    std::vector<const Version*> versions{nullptr};                         // by number; 0 is none
    std::vector<const char*> texts{nullptr};                               // by number, in `arena`
    std::vector<std::uint32_t> slots = std::vector<std::uint32_t>(64, 0);  // 0 is free
    StringPool::Pool arena;  // only its arena: the texts are not interned
    // The text find gave last without a number, and its version.
    std::string unnumberedText;
    Version* unnumberedVersion = nullptr;
    std::uint32_t last = 0;  // the number numberOf gave last (0: none yet)
    std::size_t lastLength = 0;
};

// Never destroyed: packages and entries of static objects may still hold
// their versions.
NumberedVersions& plain() {
    static auto* versions = new NumberedVersions;
    return *versions;
}

// The version of the text asked for last, of one kind: the subpackages of
// one build come one after the other with one version text.
struct LastVersion {
    std::string text;
    Version* version = nullptr;

    template <class Find>
    Version* find(std::string_view asked, Find find) {
        if (version && asked == text) return version;
        Version* found = find();
        text.assign(asked);
        version = found;
        return found;
    }
};

struct DebianVersions {
    VersionSet parts{true};
    LastVersion last;
};

DebianVersions& debian() {
    static auto* versions = new DebianVersions;
    return *versions;
}

LastVersion& lastPlain() {
    static auto* last = new LastVersion;
    return *last;
}

}  // namespace

Version* SharedVersions::find(std::string_view text, bool isDebian) {
    if (!isDebian) return lastPlain().find(text, [text] { return plain().find(text); });
    DebianVersions& d = debian();
    return d.last.find(text, [&d, text] { return d.parts.find(text); });
}

std::uint32_t SharedVersions::numberOf(std::string_view text) { return plain().numberOf(text); }

const Version* SharedVersions::at(std::uint32_t number) { return plain().at(number); }
