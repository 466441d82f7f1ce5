// Per-product progress: statuses and percentages from package stages.
#include "core/products_progress.h"

#include <thread>

#include "core/error.h"
#include "core/log_fixture.h"

// The catalogue's release, as far as this code sees it.
class Release {
public:
    // Tests ProductsProgress, which links package names to a release and a stage and sums them
    // into one status and percentage per release. Packages are registered with add_product_package
    // before set_progress moves their stages, and set_started marks the run as begun. get_progress
    // then updates the caller's list in place, matching releases by shared_ptr identity rather
    // than by name, and appends releases not yet in it. instance() finds the single live object,
    // and polling must keep working while another thread sets stages.
    explicit Release(std::string name) : name(std::move(name)) {}
    std::string name;
};

namespace {

using Stages = std::vector<int>;

struct Case {
    const char* what;
    Stages stages;
    bool started;
    int status;
    int percent;
};

class ProductsProgressTest : public LogFixture {};

TEST_F(ProductsProgressTest, StatusAndPercentOfOneRelease) {
    // Percent is the sum of stages over three per package, so {1, 3, 0} gives 4 of 9, which is 44.
    // A stage of 9 is capped at 3, giving 100. Failed -10000 and stray -2 stages add nothing, so
    // {-10000, 3} gives 3 of 6, which is 50. Status is 0 before set_started, 1 with nothing done,
    // 2 in progress, 3 when complete, and -10000 when a package failed.
    const Case cases[] = {
        {"in progress", {1, 3, 0}, true, 2, 44},
        {"completed", {3, 3}, true, 3, 100},
        {"waiting", {0, 0}, false, 0, 0},
        {"started", {0, 0}, true, 1, 0},
        {"one failed", {-10000, 3}, true, -10000, 50},
        {"negative", {-2, 0}, true, 2, 0},
        {"too big", {9}, true, 3, 100},
    };
    for (const Case& c : cases) {
        ProductsProgress progress;
        auto release = std::make_shared<Release>("Tavik 12");
        for (size_t i = 0; i < c.stages.size(); ++i) {
            // Packages are named p0, p1 and so on, and each is registered before its stage is set.
            const std::string package = std::string("p").append(std::to_string(i));
            progress.add_product_package(release, package);
            progress.set_progress(c.stages[i], package);
        }
        if (c.started) progress.set_started();
        std::vector<ReleaseProgress> list;
        EXPECT_NO_THROW(progress.get_progress(list)) << c.what;
        ASSERT_EQ(list.size(), 1u) << c.what;
        EXPECT_EQ(list[0].release, release) << c.what;
        EXPECT_EQ(list[0].status, c.status) << c.what;
        EXPECT_EQ(list[0].percent, c.percent) << c.what;
    }
}

// With every package of every release failed, no release has anything done:
// an internal error. One release failed whole beside another is a failure.
TEST_F(ProductsProgressTest, EveryPackageFailedIsAnInternalError) {
    ProductsProgress progress;
    auto a = std::make_shared<Release>("a");
    auto b = std::make_shared<Release>("b");
    for (const char* package : {"a1", "a2"}) {
        progress.add_product_package(a, package);
        progress.set_progress(-10000, package);
    }
    progress.add_product_package(b, "b1");
    std::vector<ReleaseProgress> list;
    progress.get_progress(list);
    ASSERT_EQ(list.size(), 2u);
    // The list order is not assumed; a, with both packages failed, reports -10000 while b is still
    // pending.
    EXPECT_EQ(list[0].release == a ? list[0].status : list[1].status, -10000);

    // Now every package of every release has failed, so get_progress throws and leaves the fresh
    // list empty.
    progress.set_progress(-10000, "b1");
    std::vector<ReleaseProgress> none;
    try {
        progress.get_progress(none);
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.get_messages(), internalErrorText("ProductsProgress.cpp", 109) + "\n");
        EXPECT_EQ(e.e_class, 3);
    }
    EXPECT_TRUE(none.empty());
}

TEST_F(ProductsProgressTest, ReleasesAreToldApartByIdentity) {
    ProductsProgress progress;
    auto a = std::make_shared<Release>("same");
    auto b = std::make_shared<Release>("same");
    progress.add_product_package(a, "a1");
    progress.add_product_package(b, "b1");
    progress.set_progress(3, "a1");
    // A stage for a package that was never registered adds no entry for any release.
    progress.set_progress(3, "unknown");
    auto other = std::make_shared<Release>("untouched");
    // other is not tracked and keeps its values; b, already present, is updated in place to 0, a
    // is appended after it, and the second call appends nothing.
    std::vector<ReleaseProgress> list{{other, 7, 70}, {b, 9, 99}};
    progress.get_progress(list);
    progress.get_progress(list);
    ASSERT_EQ(list.size(), 3u) << "existing elements are updated, not appended again";
    EXPECT_EQ(list[0].status, 7);
    EXPECT_EQ(list[0].percent, 70);
    EXPECT_EQ(list[1].release, b);
    EXPECT_EQ(list[1].status, 0);
    EXPECT_EQ(list[2].release, a);
    EXPECT_EQ(list[2].status, 3);
}

TEST_F(ProductsProgressTest, ReRegistrationResetsTheStage) {
    ProductsProgress progress;
    auto a = std::make_shared<Release>("A");
    auto b = std::make_shared<Release>("B");
    // Registering p again under b moves it there and resets its stage, so only b is listed, at 0
    // percent.
    progress.add_product_package(a, "p");
    progress.set_progress(3, "p");
    progress.add_product_package(b, "p");
    std::vector<ReleaseProgress> list;
    progress.get_progress(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].release, b);
    EXPECT_EQ(list[0].percent, 0);
}

TEST_F(ProductsProgressTest, NoDataLeavesTheListAlone) {
    // File level 3 lets the level-3 trace lines reach the early buffer, which is cleared after
    // construction so only get_progress's line is compared.
    Log::file_level = 3;
    ProductsProgress progress;
    Log::early_buffer.str("");
    // Without any registered package, even an element with a null release is left untouched.
    std::vector<ReleaseProgress> list{{nullptr, 5, 50}};
    progress.get_progress(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].status, 5);
    EXPECT_EQ(Log::early_buffer.str(), "ProductsProgress::get_progress: no data for now \n");
}

TEST_F(ProductsProgressTest, LogsRegistrationWithTheReleaseName) {
    Log::file_level = 3;
    ProductsProgress progress;
    Log::early_buffer.str("");
    progress.add_product_package(std::make_shared<Release>("Tavik 12"), "tavik-core");
    progress.set_progress(1, "tavik-core");
    EXPECT_EQ(Log::early_buffer.str(),
              "ProductsProgress::add_product_package: 'Tavik 12': tavik-core\n"
              "ProductsProgress::set_progress: tavik-core stage 1\n");
}

TEST_F(ProductsProgressTest, Instance) {
    // instance() returns null with no object, the one object while exactly one exists, and throws
    // an internal error while two exist.
    EXPECT_EQ(ProductsProgress::instance(), nullptr);
    {
        ProductsProgress one;
        EXPECT_EQ(ProductsProgress::instance(), &one);
        ProductsProgress two;
        try {
            ProductsProgress::instance();
            ADD_FAILURE() << "two instances";
        } catch (const error& e) {
            EXPECT_EQ(e.get_messages(),
                      "An internal error occured in yarrowby, rev.297274 ProductsProgress.cpp, "
                      "line 30\n");
            EXPECT_EQ(e.e_class, 3);
        }
    }
    // Once both objects are destroyed, no instance remains.
    EXPECT_EQ(ProductsProgress::instance(), nullptr);
}

// The web backend polls while the installation thread moves packages on.
TEST_F(ProductsProgressTest, PollingWhileInstalling) {
    ProductsProgress progress;
    auto release = std::make_shared<Release>("R");
    for (int i = 0; i < 50; ++i)
        progress.add_product_package(release, std::string("p").append(std::to_string(i)));
    // set_started and the stage updates run concurrently with the polling loop below, whose
    // percent must never go down.
    std::thread installer([&] {
        progress.set_started();
        for (int i = 0; i < 50; ++i)
            progress.set_progress(3, std::string("p").append(std::to_string(i)));
    });
    std::vector<ReleaseProgress> list;
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        progress.get_progress(list);
        // list[0] exists from the first poll, because every package was registered before the
        // thread started.
        EXPECT_GE(list[0].percent, last);
        last = list[0].percent;
    }
    installer.join();
    progress.get_progress(list);
    EXPECT_EQ(list[0].status, 3);
}

}  // namespace
