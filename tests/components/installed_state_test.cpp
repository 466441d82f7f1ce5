// The installed state of a component: the decision from its key packages and
// build packages against the installed system and what can be obtained.
#include <gtest/gtest.h>

#include <map>

#include "components/component_manager.h"
#include "sources/system_specific_configurator.h"
#include "tree_fixture.h"

using Names = std::vector<std::string>;
using Versions = std::vector<std::pair<std::string, std::string>>;  // name, version

namespace {

class InstalledStateTest : public yb::test::TreeFixture {
public:
    // A component of the tavik build with these key-package sets and build
    // packages; the build packages are in the repository as the build's
    // header list puts them there.
    std::shared_ptr<YbComponent> make(const std::vector<Names>& keys, const Versions& own) {
        auto c = std::make_shared<YbComponent>(build(), "x", "X", "", keys);
        for (const auto& [name, version] : own)
            c->buildPackages.push_back(package('b', name, version, 300));
        return c;
    }
};

// A package manager that knows packages of its own (the FreeBSD ports tree, say).
class PortsConfigurator : public SystemSpecificConfigurator {
public:
    void reconfigure() override {}
    std::map<std::string, std::unique_ptr<Package>> known;
    Names asked;

protected:
    const Package* doGetPackageInfo(const std::string& name) override {
        asked.push_back(name);
        auto it = known.find(name);
        return it == known.end() ? nullptr : it->second.get();
    }
    void doConfigure() override {}
};

TEST_F(InstalledStateTest, DecisionTable) {
    struct Case {
        const char* what;
        std::vector<Names> keys;
        Versions own;        // build packages
        Versions installed;  // type 's', build time 100
        Versions offered;    // type 'u', build time 200
        int status;
        const char* installedVersion;
        const char* availableVersion;
    } cases[] = {
        {"nothing at all", {}, {}, {}, {}, 3, "", ""},
        {"build packages installed",
         {},
         {{"a", "1.0-1"}, {"b", "2.0-1"}},
         {{"a", "1.0-1"}, {"b", "2.0-1"}},
         {},
         3,
         "2.0-1",
         "2.0-1"},
        {"one build package older",
         {},
         {{"a", "1.0-2"}, {"b", "2.0-1"}},
         {{"a", "1.0-1"}, {"b", "2.0-1"}},
         {},
         2,
         "2.0-1",
         "2.0-1"},
        {"build packages missing", {}, {{"a", "1.0-1"}}, {}, {}, 1, "", "1.0-1"},
        {"key set installed, one newer",
         {{"k1", "k2"}},
         {{"a", "1.0-1"}},
         {{"k1", "1.0"}, {"k2", "1.0"}},
         {{"k2", "1.1"}},
         2,
         "1.0",
         "1.1"},
        {"key set latest, build newer",
         {{"k1"}},
         {{"a", "2.0"}},
         {{"k1", "1.0"}, {"a", "1.0"}},
         {},
         2,
         "1.0",
         "2.0"},
        {"key set latest, build same",
         {{"k1"}},
         {{"a", "2.0"}},
         {{"k1", "1.0"}, {"a", "2.0"}},
         {},
         3,
         "2.0",
         "2.0"},
        // An installed package is also the newest one the repository has.
        {"second set latest",
         {{"k1"}, {"k2"}},
         {},
         {{"k2", "3.0"}},
         {{"k1", "1.0"}},
         3,
         "3.0",
         "3.0"},
        {"set with a package nobody has", {{"k1", "k2"}}, {}, {{"k1", "1.0"}}, {}, 4, "1.0", "1.0"},
        {"upgrade before a missing set",
         {{"k1"}, {"k2"}},
         {},
         {{"k1", "1.0"}},
         {{"k1", "1.1"}},
         2,
         "1.0",
         "1.1"},
        {"installed, nothing offered", {{"k1"}}, {}, {{"k2", "1.0"}}, {}, 4, "", ""},
        {"key to install", {{"k1"}}, {}, {}, {{"k1", "1.0"}}, 1, "", "1.0"},
        {"key installed newer than offered",
         {{"k1"}},
         {},
         {{"k1", "2.0"}},
         {{"k1", "1.0"}},
         3,
         "2.0",
         "2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        repository = Repository();
        for (const auto& [n, v] : c.installed) package('s', n, v, 100);
        for (const auto& [n, v] : c.offered) package('u', n, v, 200);
        auto x = make(c.keys, c.own);
        x->checkInstalled(repository, nullptr);
        EXPECT_EQ(x->status, c.status);
        EXPECT_EQ(x->installedVersion, c.installedVersion);
        EXPECT_EQ(x->availableVersion, c.availableVersion);
    }
}

TEST_F(InstalledStateTest, TimesLogAndRelease) {
    package('s', "k1", "1.0", 100);
    package('u', "k1", "1.1", 200);
    auto x = make({{"k1"}}, {{"a", "1.0"}});  // build time 300
    repository.findByName("k1");              // the name index is built (and logged) now
    clearLog();
    Log::mail_buffer.str("");
    x->checkInstalled(repository, nullptr);
    EXPECT_EQ(x->status, 2);
    EXPECT_EQ(x->getInstalledTime(), 100);
    EXPECT_EQ(x->getAvailableTime(), 300);  // the build packages' times count as well
    EXPECT_EQ(Log::mail_buffer.str(),
              "Component tavik/x: mode upgrade,  installed=100,  available=300\n");
    const std::string log = logText();
    EXPECT_EQ(log.rfind("Check installation state for component tavik/x:\n"
                        "test keypackages set:  'k1'\n"
                        "In system installed k1-1.0\n"
                        "Following package is available: k1-1.1\n"
                        "by keypackages: available=true, installed_latest=false, comp_any=true, "
                        "avbl_time=200, inst_ver=1.0, avail_ver=1.1\n",
                        0),
              0u)
        << log;
    EXPECT_NE(log.find("Component tavik/x: mode=2\n"), std::string::npos);
    EXPECT_TRUE(releases.front()->updatesAvailable);

    // To be installed: the release learns of the new component; no installed time.
    repository = Repository();
    package('u', "k1", "1.1", 200);
    auto y = make({{"k1"}}, {});
    y->checkInstalled(repository, nullptr);
    EXPECT_EQ(y->status, 1);
    EXPECT_EQ(y->getInstalledTime(), 0);
    EXPECT_EQ(y->getAvailableTime(), 200);
    EXPECT_EQ(releases.front()->availablePackages, Names{"x"});
}

TEST_F(InstalledStateTest, ErrorStatusIsFinal) {
    auto x = make({{"k1"}}, {});
    x->status = 4;
    x->installedVersion = "9";
    x->installedTime = 5;
    package('s', "k1", "1.0");
    x->checkInstalled(repository, nullptr);
    EXPECT_EQ(x->status, 4);
    EXPECT_EQ(x->installedVersion, "9");
    EXPECT_EQ(x->installedTime, 5);
    EXPECT_EQ(logText(), "Check installation state for component tavik/x:\n");
}

// The status follows the repository; the version texts only ever rise.
TEST_F(InstalledStateTest, VersionTextsOnlyRiseAcrossRepeatedChecks) {
    auto x = make({{"k1"}}, {});
    Package* newer = package('s', "k1", "2.0");
    package('u', "k1", "2.0");
    ComponentManager m;
    m.roots = {x};
    ComponentManager::CheckInstalled check(repository, nullptr);
    m.accept(check);
    EXPECT_EQ(x->getInstalledVersion(), "2.0");
    EXPECT_EQ(x->status, 3);

    newer->setType('z');
    repository.purgeRemovedPackages();
    repository.invalidateCaches();
    package('s', "k1", "1.0");
    m.accept(check);
    EXPECT_EQ(x->getInstalledVersion(), "2.0");
    EXPECT_EQ(x->status, 2);

    repository = Repository();
    package('u', "k1", "3.0");
    m.accept(check);
    EXPECT_EQ(x->getInstalledVersion(), "2.0");
    EXPECT_EQ(x->availableVersion, "3.0");
    EXPECT_EQ(x->status, 1);
}

TEST_F(InstalledStateTest, FreeBSDKeyPackagesAndThePackageManager) {
    build()->os_vendor = "FreeBSD";
    PortsConfigurator ports;
    ports.configure();
    ports.known["www/apache24"] = std::make_unique<Package>("apache24", "2.4.58");
    package('s', "tavik-base", "1.0");
    // A name without its port origin counts by presence alone; a port
    // origin nobody else knows is asked of the package manager by its full
    // name.
    auto x = make({{"tavik-base", "www/apache24"}}, {});
    x->checkInstalled(repository, &ports);
    EXPECT_EQ(ports.asked, Names{"www/apache24"});
    EXPECT_EQ(x->status, 1);
    EXPECT_EQ(x->installedVersion, "");
    EXPECT_EQ(x->availableVersion, "2.4.58");

    // Without a configurator: no package manager to ask.
    auto y = make({{"tavik-base", "www/apache24"}}, {});
    y->checkInstalled(repository, nullptr);
    EXPECT_EQ(y->status, 4);
    EXPECT_EQ(y->installedVersion, "1.0");
}

TEST_F(InstalledStateTest, AvailablePackageLookup) {
    PortsConfigurator ports;
    auto x = make({}, {{"tavik-core", "1.0"}});
    package('u', "tavik-core", "2.0");
    package('u', "php", "8.1");
    package('u', "php", "8.2");
    EXPECT_EQ(x->findAvailablePackage("lang/tavik-core", repository, nullptr), x->buildPackages[0]);
    EXPECT_EQ(x->findAvailablePackage("lang/php", repository, nullptr)->getVersion()->toString(),
              "8.2");
    EXPECT_EQ(x->findAvailablePackage("lang/none", repository, nullptr), nullptr);
    // The configurator is asked last, by the full name, once configured.
    ports.known["lang/none"] = std::make_unique<Package>("none", "1");
    // Its refusal (here: not configured yet) names the component and the package.
    try {
        x->findAvailablePackage("lang/none", repository, &ports);
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.get_messages(),
                  "The component x of product tavik names the package "
                  "'lang/none'.\n" +
                      Messages::getMessage("err_sysconf_init") + "\n");
    }
    ports.configure();
    EXPECT_EQ(x->findAvailablePackage("lang/none", repository, &ports),
              ports.known["lang/none"].get());
}

}  // namespace
