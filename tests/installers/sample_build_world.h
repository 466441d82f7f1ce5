// Tavik 10.0.0 of the sample repository as the back-end tests install it: the
// product, its release and one build with its description loaded, the build's
// packages, and a source set holding the build's directories. Each back end's
// world names the build it installs from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "catalog/build_inf_file.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "sources/source_manager.h"
#include "support/program_arguments.h"
#include "sys/file_fetcher.h"

namespace yb::test {

// The system a build of the sample repository is for and where it lies there.
struct SampleBuildTarget {
    std::string osName;
    std::string osVendor;
    std::string osVersion;
    std::string osArch;
    std::string osReleaseName;
    // The build description's path in the repository.
    std::string config;
    // The build's directory in the repository.
    std::string directory;
};

class TavikSampleBuild {
public:
    // The description is read from the repository at `descriptions` (a local
    // directory); the build's sources are fetched from `location` into
    // `fetched`.
    TavikSampleBuild(const SampleBuildTarget& target, const std::string& location,
                     const std::string& descriptions, const std::string& fetched) {
        useCommandLineWithoutArguments();
        product = std::make_shared<Product>("tavik", "Tavik",
                                            std::vector<std::vector<std::string>>{{"tavik-core"}},
                                            std::vector<std::string>{}, std::vector<std::string>{},
                                            "", "", "", std::vector<std::string>{});
        release = std::make_shared<Release>(product, "tavik-10.0.0", "Tavik 10", "10.0.0", "1.0");
        build = std::make_shared<Build>(release, target.osName, target.osVendor, target.osVersion,
                                        target.osArch, target.osReleaseName, "", target.config, "");
        build->directory = target.directory;
        build->buildInfFile =
            std::make_shared<BuildInfFile>(descriptions + "/" + target.config, target.config);
        packages = build->buildInfFile->takePackages();
        release->addBuild(build);
        fetcher = std::make_unique<FileFetcher>(SourceUrl(location), fetched);
        sources.addBuildSources(*fetcher, build);
    }

    // The build's package of that name (null when there is none).
    Package* package(const std::string& name) const {
        for (const auto& p : packages)
            if (p->getName() == name) return p.get();
        return nullptr;
    }

    std::shared_ptr<Product> product;
    std::shared_ptr<Release> release;
    std::shared_ptr<Build> build;
    std::vector<std::unique_ptr<Package>> packages;
    Repository repository;
    std::unique_ptr<FileFetcher> fetcher;
    SourceManager sources{&repository};
};

}  // namespace yb::test
