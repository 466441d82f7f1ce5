// The installation run's first steps on the sample products source: the
// repository of installed packages, read once, and the catalogue, read anew
// for every source.
#include "driver/installation_run.h"

#include <gtest/gtest.h>

#include "catalog/build_manager.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "packages/source.h"
#include "support/caught.h"
#include "support/sample_repo.h"
#include "sys/file_fetcher.h"

namespace {

using yb::test::caught;
using yb::test::sampleRepo;

TEST(InstallationRunCatalogue, TheRepositoryIsMadeOnceTheCatalogueEachTime) {
    Messages::init();
    UnattendedQuestions nobody;
    driver::InstallationRun run(nobody);
    run.source = SourceUrl(sampleRepo() + "/");
    run.target = "/nonexistent/target/";
    run.openRepository();
    run.readCatalogue(true);
    ASSERT_NE(run.repository, nullptr);
    ASSERT_NE(run.systemReader, nullptr);
    ASSERT_NE(run.catalogue, nullptr);
    EXPECT_TRUE(run.systemReader->briefLoaded);
    Repository* const firstRepository = run.repository.get();
    // Actuality is computed and what does not apply here is gone.
    for (const auto& release : run.catalogue->releases)
        EXPECT_TRUE(release->isActual()) << release->id;

    run.source = SourceUrl(sampleRepo() + "/legacy/");
    run.openRepository();
    run.readCatalogue(true);
    EXPECT_EQ(run.repository.get(), firstRepository);
    EXPECT_EQ(run.fetcher->mainSource.url, sampleRepo() + "/legacy/");
    ASSERT_EQ(run.catalogue->releases.size(), 1u);

    // A source that cannot be read leaves the run's fetcher and catalogue as
    // they were.
    BuildManager* const kept = run.catalogue.get();
    run.source = SourceUrl("/nonexistent/source/");
    caught([&] { run.readCatalogue(true); });
    EXPECT_EQ(run.catalogue.get(), kept);
    EXPECT_EQ(run.fetcher->mainSource.url, sampleRepo() + "/legacy/");
}

}  // namespace
