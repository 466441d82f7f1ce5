// The product repositories of a run as the system's package managers (yum,
// zypper, up2date) are told about them: one per directory of a loaded product
// build, the updates directories left out, each named by its release and the
// kind of its directory.
#pragma once

#include <string>
#include <vector>

class SourceManager;

struct ProductRepository {
    std::string id;         // the release id, '-' and the kind name
    std::string releaseId;  // the release of the build the directory belongs to
    std::string kindName;   // "dist", "thirdparty" ("updates" and "unkn" never listed)
    std::string url;        // the directory: first base location and subdirectory, ending in '/'
};

// "dist" for the build directory ('b'), "updates" ('u'), "thirdparty" ('t'),
// "unkn" for any other kind.
const char* repositoryKindName(int kind);

// The build and third-party directories among the run's package sources, in
// their order; every other source is passed over. A missing source manager is
// the null-pointer error. Raises `error` (1, 1, 1, 3) when a release id or a
// location holds a line break or another control character, which would end
// the line of a configuration file early or add lines of its own.
std::vector<ProductRepository> productRepositories(SourceManager* sources);
