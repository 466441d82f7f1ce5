// The once-only rules of the configurator base, through a small kind that
// counts its calls and answers package queries from a list of its own.
#include "sources/system_specific_configurator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/error.h"
#include "core/messages.h"
#include "packages/package.h"
#include "support/caught.h"

using yb::test::caught;

namespace {

// Counts each call of the base's hooks. failConfigure and failPrepare make doConfigure and
// doPrepare throw after counting. When `destroyed` is given, the destructor raises it once.
class StepCountingConfigurator : public SystemSpecificConfigurator {
public:
    explicit StepCountingConfigurator(int* destroyed = nullptr) : destroyed(destroyed) {
        // The one package this kind knows; any other name gives nullptr.
        known["tavik-core"] = std::make_unique<Package>("tavik-core", "10.0.0-1");
    }
    ~StepCountingConfigurator() override {
        if (destroyed) ++*destroyed;
    }
    void reconfigure() override { ++reconfigures; }

    int configures = 0;
    int prepares = 0;
    int queries = 0;
    int reconfigures = 0;
    bool failConfigure = false;
    bool failPrepare = false;

protected:
    // Counts every query, known name or not, and returns a pointer owned by `known`, which lives
    // as long as the configurator.
    const Package* doGetPackageInfo(const std::string& name) override {
        ++queries;
        auto found = known.find(name);
        return found == known.end() ? nullptr : found->second.get();
    }
    void doConfigure() override {
        ++configures;
        if (failConfigure) throw error(4, 1, 1, 2) << "yum is missing";
    }
    void doPrepare() override {
        ++prepares;
        if (failPrepare) throw error(4, 1, 1, 2) << "cannot prepare";
    }

private:
    int* destroyed;
    std::map<std::string, std::unique_ptr<Package>> known;
};

// A query before any configure is refused without reaching doGetPackageInfo, so queries stays 0. A
// configure whose hook throws leaves the object unconfigured, and queries are still refused. A
// later configure runs the hook again, so configures ends at 2.
TEST(SystemSpecificConfigurator, PackageQueriesNeedASuccessfulConfigure) {
    StepCountingConfigurator c;
    error e = caught([&] { c.getPackageInfo("tavik-core"); });
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_sysconf_init") + "\n");
    EXPECT_EQ(e.e_class, 3);
    EXPECT_EQ(e.e_repeat, 1);
    EXPECT_EQ(e.e_state, 1);
    EXPECT_EQ(e.e_support, 3);
    EXPECT_EQ(c.queries, 0);

    c.failConfigure = true;
    error failed = caught([&] { c.configure(); });
    EXPECT_EQ(failed.get_messages(), "yum is missing\n");
    EXPECT_FALSE(c.isConfigured());
    caught([&] { c.getPackageInfo("tavik-core"); });
    EXPECT_EQ(c.queries, 0);

    c.failConfigure = false;
    c.configure();
    EXPECT_EQ(c.configures, 2);
    // From here three queries reach the hook: two for tavik-core, and one for the unknown name,
    // which gives nullptr.
    ASSERT_NE(c.getPackageInfo("tavik-core"), nullptr);
    EXPECT_STREQ(c.getPackageInfo("tavik-core")->getName(), "tavik-core");
    EXPECT_EQ(c.getPackageInfo("unknown"), nullptr);
    EXPECT_EQ(c.queries, 3);  // nothing cached
}

// A prepare whose hook throws can be retried, and prepare needs no configure. After one success, a
// second prepare or configure throws an internal error without calling the hook again. This kind
// overrides reconfigure itself, so every call counts.
TEST(SystemSpecificConfigurator, ConfigureAndPrepareRunOnce) {
    StepCountingConfigurator c;
    c.failPrepare = true;
    caught([&] { c.prepare(); });
    EXPECT_FALSE(c.isPrepared());
    c.failPrepare = false;
    c.prepare();  // not configured: allowed
    EXPECT_TRUE(c.isPrepared());
    error again = caught([&] { c.prepare(); });
    EXPECT_EQ(again.get_messages(), internalErrorText("SystemSpecificConfigurator", 32) + ".\n");
    EXPECT_EQ(c.prepares, 2);

    c.configure();
    error twice = caught([&] { c.configure(); });
    EXPECT_EQ(twice.get_messages(), internalErrorText("SystemSpecificConfigurator", 25) + ".\n");
    EXPECT_EQ(twice.e_class, 3);
    EXPECT_EQ(c.configures, 1);

    c.reconfigure();
    c.reconfigure();
    EXPECT_EQ(c.reconfigures, 2);
}

// The override on the kind's destructor needs a virtual one in the base. Deleting through the base
// pointer therefore runs the kind's destructor and raises the counter to 1.
TEST(SystemSpecificConfigurator, DeletingThroughTheBaseRunsTheKindsDestructor) {
    int destroyed = 0;
    std::unique_ptr<SystemSpecificConfigurator> c =
        std::make_unique<StepCountingConfigurator>(&destroyed);
    c.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
