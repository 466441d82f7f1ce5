// Helpers of the package-source tests: the log text of a test, builds of the
// sample repository with their descriptions loaded, a component tree given as
// a list, and a configurator that counts its reconfigurations.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "catalog/build_inf_file.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "core/log.h"
#include "core/log_fixture.h"
#include "installers/rpm_builder.h"
#include "packages/component.h"
#include "sources/component_tree.h"
#include "sources/system_specific_configurator.h"
#include "support/sample_repo.h"
#include "sys/options.h"

namespace yb::test {

// Build descriptions of the sample repository.
inline constexpr const char* kCentos = "tavik/rpm/10.0.0-centos-7-x86_64.inf3";
inline constexpr const char* kFreebsd = "tavik/freebsd/10.0.0-freebsd-13-amd64.inf3";

// Two packages of a local repository, one requiring the other.
inline const RpmRecipe kAlpha{.name = "yb-alpha", .version = "1.0", .requires_ = {"yb-beta >= 2"}};
inline const RpmRecipe kBeta{.name = "yb-beta", .version = "2.5", .release = "3"};

// A test whose log lines (debug included) are kept in memory.
class SourcesTest : public LogFixture {
public:
    void SetUp() override {
        LogFixture::SetUp();
        Log::file_level = 3;
        static char program[] = "yarrowby";
        static char* argv[] = {program, nullptr};
        if (!Options::programArgv) {
            Options::programArgc = 1;
            Options::programArgv = argv;
        }
    }
    static std::string logText() { return Log::early_buffer.str(); }
};

// A release of `productId` with one build whose description is the file
// `config` of the repository `root` (the sample repository by default),
// loaded. The catalogue's objects live as long as this one.
struct LoadedBuild {
    LoadedBuild(const std::string& productId, const std::string& releaseVersion,
                const std::string& config, const std::string& directory = "",
                const std::string& root = sampleRepo()) {
        product = std::make_shared<Product>(
            productId, productId, std::vector<std::vector<std::string>>{{productId + "-core"}},
            std::vector<std::string>{}, std::vector<std::string>{}, "", "", "",
            std::vector<std::string>{});
        release = std::make_shared<Release>(product, productId + "-" + releaseVersion, productId,
                                            releaseVersion, "1.0");
        build =
            std::make_shared<Build>(release, "Linux", "CentOS", "7", "x86_64", "", "", config, "");
        build->directory = directory;
        build->buildInfFile = std::make_shared<BuildInfFile>(root + "/" + config, config);
        packages = build->buildInfFile->takePackages();
        release->addBuild(build);
    }

    std::shared_ptr<Product> product;
    std::shared_ptr<Release> release;
    std::shared_ptr<Build> build;
    std::vector<std::unique_ptr<Package>> packages;
};

// A component tree given as a list of components with their builds.
class ListTree : public ComponentTree {
public:
    struct Entry {
        std::shared_ptr<Component> component;
        std::shared_ptr<Build> build;
        bool checked;
    };

    Component& add(const std::shared_ptr<Build>& build, const std::string& name,
                   bool checked = false) {
        auto component =
            std::make_shared<Component>(name, name, "", std::vector<Component::Names>{});
        entries.push_back({component, build, checked});
        return *component;
    }
    void acceptComponents(Visitor& visitor) const override {
        for (const Entry& e : entries) visitor.visitComponent(*e.component, e.build, e.checked);
    }

    std::vector<Entry> entries;
};

// A configurator that only counts how often it is told to reconfigure.
class CountingConfigurator : public SystemSpecificConfigurator {
public:
    void reconfigure() override { ++reconfigures; }
    int reconfigures = 0;

protected:
    const Package* doGetPackageInfo(const std::string&) override { return nullptr; }
    void doConfigure() override {}
};

}  // namespace yb::test
