// The build loader wired, as a front end wires it, to the layers built above
// the component tree: the settings manager takes the component settings, the
// bootstrapper reads the actions into the components, and the micro-update
// manager is told of every loaded release build.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <functional>

#include "catalog/build_manager.h"
#include "catalog/product_inf3_file_guard.h"
#include "components/build_loader.h"
#include "components/component_manager.h"
#include "core/messages.h"
#include "settings/param_manager.h"
#include "sources/source_manager.h"
#include "support/download_support.h"
#include "support/program_arguments.h"
#include "support/sample_repo.h"
#include "support/sandbox.h"
#include "sys/file_fetcher.h"
#include "updates/bootstrapper.h"
#include "updates/micro_update_manager.h"

using namespace yb::test;
using Names = std::vector<std::string>;

namespace {

class NoPackages : public InstalledVersions {
    std::string findInstalled(const std::string&) const override { return ""; }
};

TEST(BuildLoaderWiring, SettingsActionsAndPatchesReachTheirLayers) {
    YB_REQUIRE_SANDBOX();
    const std::string repo = sampleRepo() + "/";
    ScratchDir scratch;
    useCommandLineWithoutArguments();
    // The settings and micro-update managers keep their files in the home
    // directory: a private one here.
    YB_IN_SANDBOX(
        [&] {
            Messages::init();
            const Opsys debian12("Linux", "Debian", "12", "x86_64", "");
            Repository repository;
            FileFetcher fetcher(SourceUrl(repo), scratch.path());
            fetcher.quiet = true;
            BuildManager catalogue(fetcher, "");
            catalogue.checkActuality(NoPackages(), debian12);
            catalogue.selectRelease("tavik", "tavik-10.0.0");
            ComponentManager tree;
            ParamManager settings;
            MicroUpdateManager microUpdates(&fetcher, &tree);
            SourceManager sources(&repository);
            BuildLoader::Guards guards;
            Names patchedBuilds;

            BuildLoader::Receivers receivers;
            receivers.componentSettings =
                std::bind_front(&ParamManager::loadComponentSettings, &settings);
            receivers.bootstrapActions = &Bootstrapper::parseActions;
            receivers.buildPatches = [&](const std::weak_ptr<Build>& build) {
                if (auto loaded = build.lock()) {
                    patchedBuilds.push_back(loaded->config);
                    microUpdates.addBuild(*loaded);
                }
            };
            {
                BuildLoader loader(&repository, &tree, &fetcher, &sources, receivers, &guards,
                                   debian12);
                catalogue.accept(loader);
                loader.commit();
            }

            Names ids;
            for (const auto& setting : settings.getSettings()) ids.push_back(setting->getId());
            EXPECT_EQ(ids, (Names{"admin_email", "admin_password", "panel_port"}));
            const YbComponent& base = tree.getBaseComponent("tavik");
            ASSERT_EQ(base.bootstrapperActions.size(), 2u);
            EXPECT_EQ(base.bootstrapperActions[0]->sequence, "prep");
            EXPECT_EQ(base.bootstrapperActions[1]->sequence, "post");
            EXPECT_EQ(patchedBuilds, Names{"tavik/debian/10.0.0-debian-12-x86_64.inf3"});
        },
        {.privateHome = true});
}

}  // namespace
