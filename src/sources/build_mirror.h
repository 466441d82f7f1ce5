// The copy of one build of the product repository into a local mirror: its
// build description, its patch descriptions with the files they name, the
// package-manager indexes of its repository and every package of the build,
// each at the same relative path as on the update server. Every file passes
// through a FileFetcher whose local directory is the mirror.
#pragma once

#include <memory>
#include <string>

#include "catalog/build_inf_file.h"
#include "sys/file_fetcher.h"

class BuildMirror {
public:
    // Copies and reads the build description `path` (relative to the
    // fetcher's offset). `aptDirectory` is where the build's "apt_source"
    // reference starts, below the fetcher's offset: the directory of the
    // product description that lists the build, as the APT line that the
    // installer writes for the build has it.
    BuildMirror(const FileFetcher& fetcher, const std::string& path,
                const std::string& aptDirectory = "");

    // Copies a patch description (relative to the repository root) and the
    // files its patches name. Raises tinybind::err for a document that is not
    // one, and the internal error for a patch without a package.
    void mirrorPatches(const std::string& path);
    // Copies the indexes and packages of the build. Each yum repository of an
    // RPM build is copied with every package its metadata lists, and its files
    // take their places only when all of them arrived checked, repomd.xml
    // last: an update that fails leaves the mirror's repository as it was.
    void mirror();

    FileFetcher fetcher;
    std::unique_ptr<BuildInfFile> description;
    std::string dir;

private:
    void mirrorAptIndex();
    void mirrorBuildDir();
    void mirrorUpdatesDir();
    void mirrorThirdpartyDir();
    void mirrorRepodata();
    void mirrorPortsArchives();
    // Copies the "index" of `directory` and the files it lists. False, with a
    // warning, when `optional` and the server has no index there.
    bool mirrorIndexedDir(const std::string& directory, bool optional);

    std::string aptDirectory;
};

// Copies `package` with `fetcher`: not at all when its size is 0, otherwise
// with its MD5 checked. A copy whose MD5 turns out wrong does not stay in the
// mirror under the package's name.
void mirrorPackage(FileFetcher& fetcher, Package& package);
