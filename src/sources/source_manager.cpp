// The package sources of one run.
#include "sources/source_manager.h"

#include <algorithm>
#include <sstream>

#include "catalog/build.h"
#include "catalog/build_inf_file.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "packages/source.h"
#include "packages/source_sys.h"
#include "sources/source_config.h"
#include "sources/source_directory.h"
#include "sources/source_repodata.h"
#include "sources/source_sys_std.h"
#include "sources/source_tavik.h"
#include "sys/host_utils.h"
#include "sys/md5.h"
#include "sys/source_url.h"

namespace {

// Builds the internal-error exception of this class with the given number in its text. The getters
// below raise it when their answer would be empty or a build source lacks its description.
error internalError(int line) {
    return error(3, 1, 1, 3) << internalErrorText("SourceManager", line) << ".";
}

// "name=value,..." of a port's options, "empty" for none.
std::string optionsText(const std::map<std::string, std::string>& options) {
    // The map iterates in key order, so {b:2, a:1} gives "a=1,b=2". A comma goes before every pair
    // except the first.
    if (options.empty()) return "empty";
    std::string text;
    for (const auto& [name, value] : options) {
        if (!text.empty()) text += ",";
        text += name + "=" + value;
    }
    return text;
}

}  // namespace

// A linear search keeps each name at its first position, so adding "x", "y", "x" leaves [x, y].
void SourceManager::Settings::addForceRemovePackage(const std::string& name) {
    if (std::find(forceRemovePackages.begin(), forceRemovePackages.end(), name) ==
        forceRemovePackages.end())
        forceRemovePackages.push_back(name);
}

void SourceManager::Settings::addPortOptions(
    const std::pair<const std::string, std::map<std::string, std::string>>& entry) {
    // insert never overwrites, so the first map given for a port stays stored. An equal repeat
    // returns quietly, and only a differing later map reaches the warning.
    auto [stored, inserted] = portOptions.insert(entry);
    if (inserted || stored->second == entry.second) return;
    Log(1) << "Warning: Options for port is differ: \"" << entry.first << "\":("
           << optionsText(stored->second) << ") from previous config and \"" << entry.first
           << "\":(" << optionsText(entry.second) << ") try set now.\n";
}

void SourceManager::Settings::setOSTemplateName(const std::string& name) {
    // An empty stored name counts as unset, so the first call always stores, and repeating the
    // same name is accepted.
    if (!osTemplateName.empty() && osTemplateName != name)
        throw error(1, 1, 1, 2) << "OS template name is already defined as " << osTemplateName
                                << " (try set name " << name << ")";
    osTemplateName = name;
}

std::string SourceManager::Settings::getOSTemplateName(const Opsys& os) const {
    if (!osTemplateName.empty()) return osTemplateName;
    Log(1) << "Warning: name of Nimbo template was generated and may not match with reality\n";
    // The vendor is lowercased, one vendor spelling gets a hyphen, and any arch except x86_64 is
    // reported as x86. For example, vendor "Acme", version "2" and arch "i686" give "acme-2-x86".
    std::string vendor = os->os_vendor;
    toLower(vendor);
    if (vendor == "fedoracore") vendor = "fedora-core";
    return vendor + "-" + os->version + "-" + (os->arch == "x86_64" ? "x86_64" : "x86");
}

SourceManager::SourceManager(Repository* repository)
    : repository(repository), settings(std::make_unique<Settings>()) {}

SourceManager::~SourceManager() {
    // In the order they were added, while the repository still exists.
    for (auto& source : sources) source.reset();
}

void SourceManager::addBuildSources(FileFetcher& fetcher, const std::shared_ptr<Build>& build) {
    // The build directory source is always appended first. `buildInfFile` is then dereferenced
    // without a check, so the description must already be loaded.
    sources.push_back(std::make_shared<SourceDistTavik>(repository, fetcher, build));
    const BuildInfFile& description = *build->buildInfFile;
    // The updates source needs both a named directory and the global option, while the third-party
    // one needs only the directory. Kind 'u' is what getUpdatesUrls selects.
    if (!description.updates_dir.empty() && Options::instance().useProductUpdates)
        sources.push_back(std::make_shared<SourceTavik>(repository, fetcher, build, 'u'));
    if (!description.thirdparty_dir.empty())
        sources.push_back(std::make_shared<SourceTavik>(repository, fetcher, build, 't'));
}

void SourceManager::addSystemSource(const ComponentTree* components) {
    sources.push_back(std::make_shared<SourceSysStd>(repository, components));
}

SourceConfig* SourceManager::addConfigSource() {
    auto config = std::make_shared<SourceConfig>(repository);
    sources.push_back(config);
    return config.get();
}

std::string SourceManager::cacheName(const std::string& url) {
    // The name shows no password, and neither does the digest carry one.
    const std::string shown = hideUrlPassword(url);
    std::string name = shown;
    for (char& c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!kept) c = '_';
    }
    MD5Context context;
    md5Init(context);
    md5Update(context, shown.data(), shown.size());
    char digest[33];
    md5HexDigest(context, digest);
    // Only the first 12 of the hex digest's characters follow the '_', so the name is
    // "http___h_r_" plus 12 hex digits.
    return name + "_" + std::string(digest, 12);
}

void SourceManager::addAdditionalSources(const std::vector<Options::AdditionalSource>& list,
                                         const std::string& targetDir) {
    for (const Options::AdditionalSource& record : list) {
        std::shared_ptr<Source> source;
        // Type names are matched exactly, case included. A repodata source fetches its repomd.xml
        // in its constructor, so a failure to reach the repository raises here as well.
        if (record.type == "repodata" || record.type == "repomd") {
            source = std::make_shared<SourceRepodata>(repository, record.url, record.user,
                                                      record.password,
                                                      targetDir + "/" + cacheName(record.url));
        } else if (record.type == "directory") {
            source = std::make_shared<SourceDirectory>(repository, record.url);
        } else {
            // The rejected type itself is written only to the log.
            Log(1) << "Incorrect additional source type: " << record.type << "\n";
            throw error(2, 1, 1, 2) << Messages::getMessage("err_malfrm_src");
        }
        sources.push_back(source);
    }
}

void SourceManager::dropBuildSources(const std::weak_ptr<Build>& build) {
    const std::shared_ptr<Build> dropped = build.lock();
    for (auto it = sources.begin(); it != sources.end();) {
        // Only sources that are SourceTavik, or derive from it, are candidates; the failed cast
        // passes over all the others.
        const auto* product = dynamic_cast<const SourceTavik*>(it->get());
        if (product && product->getBuild() == dropped) {
            Log(3) << "DEBUG: drop " << *product << "\n";
            // erase returns the next iterator, so the loop advances by hand only when nothing was
            // removed.
            it = sources.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<SourceManager::AptSource> SourceManager::getAptSources() const {
    std::vector<AptSource> result;
    for (const auto& source : sources) {
        const auto* dist = dynamic_cast<const SourceDistTavik*>(source.get());
        if (!dist) continue;
        const std::shared_ptr<Build> build = dist->getBuild();
        // Every build directory source must still hold its build and that build's description.
        // Otherwise the whole call fails with no partial list.
        if (!build || !build->buildInfFile) throw internalError(190);
        const BuildInfFile::build_t& attributes = build->buildInfFile->build;
        result.push_back({attributes.apt_repository, attributes.apt_source,
                          attributes.os_release_name, build->directory});
    }
    // An empty list means no build directory source was ever added.
    if (result.empty()) throw internalError(197);
    return result;
}

std::vector<std::string> SourceManager::getUpdatesUrls() const {
    std::vector<std::string> result;
    for (const auto& source : sources) {
        const auto* product = dynamic_cast<const SourceTavik*>(source.get());
        // Only sources of kind 'u' are collected here; getBuildUrls does the same for 'b'.
        if (product && product->getKind() == 'u') result.push_back(product->getDirectoryUrl());
    }
    if (result.empty()) throw internalError(144);
    return result;
}

std::vector<std::string> SourceManager::getBuildUrls() const {
    std::vector<std::string> result;
    for (const auto& source : sources) {
        const auto* product = dynamic_cast<const SourceTavik*>(source.get());
        if (product && product->getKind() == 'b') result.push_back(product->getDirectoryUrl());
    }
    if (result.empty()) throw internalError(128);
    return result;
}

std::vector<std::string> SourceManager::getPortsArchives() const {
    std::vector<std::string> result;
    for (const auto& source : sources) {
        const auto* dist = dynamic_cast<const SourceDistTavik*>(source.get());
        if (!dist) continue;
        // Duplicates across builds are dropped by a linear search that keeps first-seen order. For
        // example, archives [a,b] and [b,c] give [a,b,c].
        for (const std::string& archive : dist->portsArchives)
            if (std::find(result.begin(), result.end(), archive) == result.end())
                result.push_back(archive);
    }
    if (result.empty()) throw internalError(170);
    return result;
}

void SourceManager::setPortsArchive(const std::string& url, const std::string& date) {
    // Dates compare as strings, byte by byte. With "B" stored, a call with "A" returns, while "B"
    // or "C" replaces both url and date. With nothing stored, any call is taken.
    if (!portsArchiveDate.empty() && portsArchiveDate > date) return;
    portsArchiveUrl = url;
    portsArchiveDate = date;
}

void SourceManager::rereadSysPkg() {
    // The search runs over the repository's own source list, not `sources`, and stops at the first
    // SourceSysPkg. With none registered, nothing happens.
    for (Source* source : repository->sources) {
        if (auto* installed = dynamic_cast<SourceSysPkg*>(source)) {
            installed->reread();
            return;
        }
    }
}
