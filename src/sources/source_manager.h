// The package sources of one installation run: the product directories of the
// loaded builds, the installed standard products and the user's additional
// sources, owned here for the length of the run; with what the build
// descriptions say of the whole run (packages to remove, FreeBSD port options
// and ports archive, the container OS template, whether the system's own
// package managers may be used) and the answers the back ends ask of the
// product repositories.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sys/opsys.h"
#include "sys/options.h"

class Build;
class ComponentTree;
class FileFetcher;
class Repository;
class Source;
class SourceConfig;

class SourceManager {
public:
    class Settings {
    public:
        // Appends the name unless it is there already.
        void addForceRemovePackage(const std::string& name);
        // Stores the options of a port; the first map given for a port is
        // kept, and a different later one is logged as a warning.
        void addPortOptions(
            const std::pair<const std::string, std::map<std::string, std::string>>& entry);
        // Raises `error` (1, 1, 1, 2) when a different name is stored already.
        void setOSTemplateName(const std::string& name);
        // The stored name; without one a name made from `os` (and a warning
        // each time), which is not stored.
        std::string getOSTemplateName(const Opsys& os = Opsys()) const;

        std::vector<std::string> forceRemovePackages;
        std::map<std::string, std::map<std::string, std::string>> portOptions;
        std::string osTemplateName;
    };

    // What the APT configurator needs of one build.
    struct AptSource {
        std::string aptRepository;
        std::string aptSource;
        std::string osReleaseName;
        // The catalogue directory that declared the build.
        std::string buildDirectory;
    };

    // `repository` (not owned) must outlive the set.
    explicit SourceManager(Repository* repository);
    // Releases the sources in the order they were added; each one leaves the
    // repository with its packages.
    ~SourceManager();
    SourceManager(const SourceManager&) = delete;
    SourceManager& operator=(const SourceManager&) = delete;

    // Appends the product sources of a build with a loaded description: its
    // build directory, its updates directory when the description names one
    // and product updates are on, its third-party directory when named.
    void addBuildSources(FileFetcher& fetcher, const std::shared_ptr<Build>& build);
    // Appends the source of the installed standard products over `components`.
    void addSystemSource(const ComponentTree* components);
    // Appends a new source of the packages that build descriptions declare
    // and returns it; it lives as long as the manager.
    SourceConfig* addConfigSource();
    // Appends one source per record: "repodata" or "repomd" a yum repository
    // cached under `targetDir`, "directory" a directory of RPM files. Another
    // type raises `error` (2, 1, 1, 2) "err_malfrm_src"; the sources appended
    // before stay, and so do they when a source cannot be made.
    void addAdditionalSources(const std::vector<Options::AdditionalSource>& list,
                              const std::string& targetDir);
    // Removes every product source of the build (none for a build that is gone).
    void dropBuildSources(const std::weak_ptr<Build>& build);

    // One record per build directory source, in order. These four raise an
    // internal error when their answer would be empty.
    std::vector<AptSource> getAptSources() const;
    // The directory URLs of the updates ('u') and build ('b') sources.
    std::vector<std::string> getUpdatesUrls() const;
    std::vector<std::string> getBuildUrls() const;
    // The ports archives of all builds, each once.
    std::vector<std::string> getPortsArchives() const;
    // Keeps the archive whose date is the newest (byte-wise); an equal date
    // lets the later call win, an empty one never replaces a stored date.
    void setPortsArchive(const std::string& url, const std::string& date);
    // Makes the reader of installed FreeBSD packages read them again.
    void rereadSysPkg();

    // The local cache directory name of an additional source's URL: letters,
    // digits, '-' and '_' kept, anything else '_', then '_' and a digest of
    // the URL, so that two URLs never share a directory.
    static std::string cacheName(const std::string& url);

    Repository* const repository;
    std::unique_ptr<Settings> settings;
    std::string portsArchiveUrl;
    std::string portsArchiveDate;
    // The yum and zypper configurators may be chosen (a release build's
    // description said repodata="yes").
    bool nativePackageManagers = false;
    std::vector<std::shared_ptr<Source>> sources;
};
