// Reading RPM package headers through librpm.
#include "packages/rpm_package.h"

#include <rpm/header.h>
#include <rpm/rpmfi.h>
#include <rpm/rpmio.h>
#include <rpm/rpmlib.h>
#include <rpm/rpmlog.h>
#include <rpm/rpmtd.h>
#include <rpm/rpmts.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/string_pool.h"

namespace {

// Set once the RPM configuration has been read; a failed read is retried.
bool rpmConfigRead = false;

// Owns one rpmtd container for a single lookup. The destructor frees it together with whatever
// headerGet put in it, and copying is forbidden so it is freed only once.
struct TagData {
    rpmtd td = rpmtdNew();
    ~TagData() { rpmtdFree(td); }
    TagData() = default;
    TagData(const TagData&) = delete;
    TagData& operator=(const TagData&) = delete;
};

// The raw data of a tag when it has the required type, else null.
const void* tagData(Header h, rpmTagVal tag, rpmTagType type, rpm_count_t* count,
                    bool detach = false) {
    TagData data;
    // An absent tag gives null, and so does a tag of another type below. With HEADERGET_MINMEM,
    // librpm returns pointers into the header where it can instead of copies.
    if (!headerGet(h, tag, data.td, HEADERGET_MINMEM)) return nullptr;
    if (rpmtdType(data.td) != type) return nullptr;
    if (count) *count = rpmtdCount(data.td);
    const void* result = data.td->data;
    if (detach) {
        // The caller takes the allocated pointer array over.
        data.td->data = nullptr;
        // Without clearing this flag, the destructor of data would free the very array this
        // function returns.
        data.td->flags &= ~RPMTD_ALLOCED;
    }
    return result;
}

// Frees the string arrays from getStringArrayTag with free(), as their allocation needs.
struct FreeDeleter {
    void operator()(const char** p) const { std::free(p); }
};
using StringArray = std::unique_ptr<const char*[], FreeDeleter>;

// Owns the transaction set that rpmReadPackageFile reads with; it is freed however readInfo ends.
struct TransactionSet {
    rpmts ts = rpmtsCreate();
    ~TransactionSet() { rpmtsFree(ts); }
    TransactionSet() = default;
    TransactionSet(const TransactionSet&) = delete;
    TransactionSet& operator=(const TransactionSet&) = delete;
};

// Owns the header that rpmReadPackageFile fills in, and releases it when readInfo returns or
// throws.
struct HeaderHolder {
    Header h = nullptr;
    ~HeaderHolder() { headerFree(h); }
    HeaderHolder() = default;
    HeaderHolder(const HeaderHolder&) = delete;
    HeaderHolder& operator=(const HeaderHolder&) = delete;
};

// Builds the operator in the fixed order <, >, =. LESS|EQUAL gives "<=", GREATER|EQUAL gives ">=",
// and no sense bits give "".
std::string relationOf(std::int32_t flags) {
    std::string relation;
    if (flags & RPMSENSE_LESS) relation += '<';
    if (flags & RPMSENSE_GREATER) relation += '>';
    if (flags & RPMSENSE_EQUAL) relation += '=';
    return relation;
}

// One dependency group of the header (names, versions, flags), as texts.
// Returns false when the group is damaged: names without their companions, or
// arrays of different lengths.
bool dependencyTexts(Header h, rpmTagVal nameTag, rpmTagVal versionTag, rpmTagVal flagsTag,
                     bool namesRequired, std::vector<std::string>& texts) {
    rpm_count_t nameCount = 0, versionCount = 0, flagCount = 0;
    StringArray names(RPMPackage::getStringArrayTag(h, nameTag, &nameCount));
    // A group without names is empty rather than damaged, unless names are required (as for the
    // provides), in which case it fails.
    if (!names) return !namesRequired;
    StringArray versions(RPMPackage::getStringArrayTag(h, versionTag, &versionCount));
    const std::int32_t* flags = RPMPackage::getInt32Tag(h, flagsTag, &flagCount);
    if (!versions || !flags) return false;
    // All three arrays must have flagCount entries, so the loop below stays within bounds in each
    // of them.
    if (nameCount != flagCount || versionCount != flagCount) return false;
    for (rpm_count_t i = 0; i < flagCount; ++i) {
        std::string text = names[i];
        // An empty version leaves the bare name, so "libc.so.6" stays "libc.so.6". "bash" with
        // GREATER|EQUAL and "4.2" gives "bash >= 4.2". Texts are appended, so callers clear the
        // vector between groups.
        if (*versions[i]) text += " " + relationOf(flags[i]) + " " + versions[i];
        texts.push_back(std::move(text));
    }
    return true;
}

}  // namespace

RPMPackage::RPMPackage(const std::string& name, const std::string& versionText)
    : Package(name, versionText) {
    readRpmConfig();
}

RPMPackage::~RPMPackage() = default;

void RPMPackage::readRpmConfig() {
    if (rpmConfigRead) return;
    // Null arguments make librpm read its default configuration files for the default target.
    if (rpmReadConfigFiles(nullptr, nullptr) != 0) {
        Log(1) << "rpmReadConfigFiles() failed." << std::endl;
        throw error(4, 1, 1, 2) << Messages::getMessage("err_rpm_read_config");
    }
    rpmConfigRead = true;
}

const char* RPMPackage::getStringTag(Header h, rpmTagVal tag) {
    return static_cast<const char*>(tagData(h, tag, RPM_STRING_TYPE, nullptr));
}

const std::int32_t* RPMPackage::getInt32Tag(Header h, rpmTagVal tag, rpm_count_t* count) {
    return static_cast<const std::int32_t*>(tagData(h, tag, RPM_INT32_TYPE, count));
}

const std::int16_t* RPMPackage::getInt16Tag(Header h, rpmTagVal tag, rpm_count_t* count) {
    return static_cast<const std::int16_t*>(tagData(h, tag, RPM_INT16_TYPE, count));
}

// tagData detaches the array, so it outlives the lookup and the caller frees it. The cast drops
// const because the caller owns that array.
const char** RPMPackage::getStringArrayTag(Header h, rpmTagVal tag, rpm_count_t* count) {
    return static_cast<const char**>(
        const_cast<void*>(tagData(h, tag, RPM_STRING_ARRAY_TYPE, count, true)));
}

std::size_t RPMPackage::standardFileName(FileNameParts& parts) const {
    // Zero means there is no standard name: there is no version, or the name or arch is empty.
    if (!hasVersion() || !*name || !*arch) return 0;
    const Version* v = getVersion();
    if (v->getVersion().empty() || v->getRelease().empty()) return 0;
    // For name "bash", version "4.4", release "1.el8" and arch "x86_64", the eight parts make
    // "bash-4.4-1.el8.x86_64.rpm", and 8 is returned.
    parts = {name, "-", v->getVersion(), "-", v->getRelease(), ".", arch, ".rpm"};
    return parts.size();
}

void RPMPackage::readInfo() {
    Log(3) << "RPMPackage::readInfo(): this=" << static_cast<const void*>(this) << std::endl;
    // Without a file name there is nothing to read, so this case is treated as an internal error.
    if (fileName.empty()) throw error(3, 1, 1, 3) << internalErrorText("RPMPackage", 415);
    // Name, version and architecture are set from the header below.
    settleFileName();

    const std::string fileName(this->fileName.view());
    // One read error naming the file is built here and thrown for every failure of the file or its
    // header below.
    const error readError = error(4, 1, 1, 2) << formatMessage("err_pkgread", fileName);
    TransactionSet transaction;
    HeaderHolder header;
    {
        FD_t fd = Fopen(fileName.c_str(), "r");
        // A failed open and a stream in error both end in the read error; a stream that did open
        // is closed first.
        if (!fd || Ferror(fd)) {
            if (fd) Fclose(fd);
            throw readError;
        }
        // The header lands in the holder, which frees it however this method ends. The stream is
        // closed right after, because only the header is used from here on.
        rpmRC rc = rpmReadPackageFile(transaction.ts, fd, fileName.c_str(), &header.h);
        Fclose(fd);
        // A missing signature key is accepted; an untrusted one is not.
        if (rc != RPMRC_OK && rc != RPMRC_NOKEY) {
            // The report includes librpm's last logged message beside the code rc.
            rpmlog(RPMLOG_ERR, "%s cannot be read (%d), %s\n", fileName.c_str(), rc,
                   rpmlogMessage());
            throw readError;
        }
    }
    Header h = header.h;

    const char* nameTag = getStringTag(h, RPMTAG_NAME);
    if (!nameTag) throw readError;
    name = StringPool::intern(nameTag);
    const char* versionTag = getStringTag(h, RPMTAG_VERSION);
    if (!versionTag) throw readError;
    // The version is created before the release and the epoch, since both are set on it through
    // ownVersion().
    setVersion(new Version(versionTag));
    const char* releaseTag = getStringTag(h, RPMTAG_RELEASE);
    if (!releaseTag) throw readError;
    ownVersion()->setRelease(releaseTag);
    const char* archTag = getStringTag(h, RPMTAG_ARCH);
    if (!archTag) throw readError;
    setArch(archTag);
    rpm_count_t count = 0;
    const std::int32_t* buildTimeTag = getInt32Tag(h, RPMTAG_BUILDTIME, &count);
    // A missing or zero build time counts as a damaged header.
    if (!buildTimeTag || *buildTimeTag == 0) throw readError;
    buildTime = static_cast<std::uint32_t>(*buildTimeTag);
    // The epoch is optional. Epoch 2 with version "1.0" gives "2:1.0". count is filled here but
    // not used.
    if (const std::int32_t* epochTag = getInt32Tag(h, RPMTAG_EPOCH, &count)) {
        // The version text stays as read; only the epoch is added.
        std::string text = std::to_string(static_cast<std::uint32_t>(*epochTag)) + ":" + versionTag;
        ownVersion()->setEpochVersion(text.c_str());
    }
    // The summary is only checked to exist; it is not stored.
    if (!getStringTag(h, RPMTAG_SUMMARY)) throw readError;

    std::vector<std::string> texts;
    // Requires may be absent (namesRequired is false); the provides below must be present.
    if (!dependencyTexts(h, RPMTAG_REQUIRENAME, RPMTAG_REQUIREVERSION, RPMTAG_REQUIREFLAGS, false,
                         texts))
        throw readError;
    for (const std::string& text : texts) addRequires(text.c_str());

    texts.clear();
    if (!dependencyTexts(h, RPMTAG_PROVIDENAME, RPMTAG_PROVIDEVERSION, RPMTAG_PROVIDEFLAGS, true,
                         texts))
        throw readError;
    for (const std::string& text : texts) addProvides(text.c_str());

    rpm_count_t baseCount = 0;
    StringArray baseNames(getStringArrayTag(h, RPMTAG_BASENAMES, &baseCount));
    // Without base names the package adds no file provides. With them, every companion array must
    // be present.
    if (baseNames) {
        rpm_count_t dirCount = 0, modeCount = 0, md5Count = 0, linkCount = 0, indexCount = 0;
        StringArray dirNames(getStringArrayTag(h, RPMTAG_DIRNAMES, &dirCount));
        const std::int16_t* modes = getInt16Tag(h, RPMTAG_FILEMODES, &modeCount);
        StringArray md5s(getStringArrayTag(h, RPMTAG_FILEDIGESTS, &md5Count));
        StringArray links(getStringArrayTag(h, RPMTAG_FILELINKTOS, &linkCount));
        const std::int32_t* indexes = getInt32Tag(h, RPMTAG_DIRINDEXES, &indexCount);
        if (!dirNames || !modes || !md5s || !links || !indexes) throw readError;
        // A digest count that differs is reported as an internal error; the other count
        // differences count as a damaged header.
        if (md5Count != indexCount) throw error(3, 1, 1, 3) << internalErrorText("RPMPackage", 648);
        if (baseCount != indexCount || modeCount != indexCount || linkCount != indexCount)
            throw readError;
        for (rpm_count_t i = 0; i < indexCount; ++i) {
            // The directory index must lie within the directory names. With dirNames
            // ["/usr/bin/"], baseNames ["bash"] and index 0, the path is "/usr/bin/bash".
            if (indexes[i] < 0 || static_cast<rpm_count_t>(indexes[i]) >= dirCount) throw readError;
            std::string path = std::string(dirNames[indexes[i]]) + baseNames[i];
            rpm_mode_t mode = static_cast<rpm_mode_t>(modes[i]);
            // For a symbolic link the entry's text is its target; for other files it is their
            // digest.
            const char* text = rpmfiWhatis(mode) == LINK ? links[i] : md5s[i];
            addProvideDependency(new DependencyFile(path, mode, text, this));
        }
    }

    texts.clear();
    if (!dependencyTexts(h, RPMTAG_CONFLICTNAME, RPMTAG_CONFLICTVERSION, RPMTAG_CONFLICTFLAGS,
                         false, texts))
        throw readError;
    for (const std::string& text : texts) {
        // The owner deletes the dependency if push_back throws; it is released to the list only
        // after push_back succeeds.
        std::unique_ptr<Dependency> d(createDependency(text.c_str()));
        conflictsList.push_back(d.get());
        static_cast<void>(d.release());
    }

    texts.clear();
    if (!dependencyTexts(h, RPMTAG_OBSOLETENAME, RPMTAG_OBSOLETEVERSION, RPMTAG_OBSOLETEFLAGS,
                         false, texts))
        throw readError;
    for (const std::string& text : texts) {
        // Same hand-over as for the conflicts: the dependency is released only once the list holds
        // it.
        auto d = std::make_unique<DependencyLogical>(text, this);
        obsoletesList.push_back(d.get());
        static_cast<void>(d.release());
    }

    computeFileMd5AndSize();
}
