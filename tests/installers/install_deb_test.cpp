// The apt-get back end against the machine's own apt-get, dpkg and debconf in
// the sandbox: the sample repository's tiny .deb packages served on 127.0.0.1
// and made known to APT by the APT configurator, the dry run that completes
// the install list, the installation between the "prep" and "post" actions,
// the Java answers for debconf, and the failures of apt-get and debconf.
#include "installers/install_deb.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "apt_world.h"
#include "installers/bootstrap_sequences.h"
#include "installers/debian_apt_configurator.h"
#include "installers_test_support.h"
#include "packages/deb_package.h"
#include "packages/source_sys.h"
#include "support/caught.h"

namespace {

namespace fs = std::filesystem;
using yb::test::addComponent;
using yb::test::AptWorld;
using yb::test::caught;
using yb::test::described;
using yb::test::occurrences;
using yb::test::readFile;
using yb::test::snapshot;
using yb::test::writeText;
using Names = std::vector<std::string>;

// The output of a shell command.
std::string outputOf(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
    return text;
}

// The sample repository's packages that dpkg has installed, as "name version"
// lines in name order.
std::string installed() {
    return outputOf(
        "dpkg-query -W -f '${db:Status-Abbrev}|${Package} ${Version}\\n' 2>/dev/null"
        " | sed -n 's/^ii *|//p' | grep -E '^(tavik|sun-java)' | sort");
}

class InstallDebTest : public yb::test::InstallerLogTest {
protected:
    void SetUp() override {
        InstallerLogTest::SetUp();
        yb::test::sampleRepo();
        machineEtcApt = snapshot("/etc/apt");
    }
    void TearDown() override {
        EXPECT_EQ(snapshot("/etc/apt"), machineEtcApt) << "the machine's /etc/apt changed";
        BootstrapSequences::setRunner({});
        InstallerLogTest::TearDown();
    }
    std::map<std::string, std::string> machineEtcApt;
};

// Inside the sandbox: APT configured for the product repository, a run's
// repository and component tree. The configurator puts /etc/apt back when the
// run ends (finish).
struct DebRun {
    explicit DebRun(AptWorld::Layout layout) : world(layout) {
        etcApt = snapshot("/etc/apt");
        configurator.emplace(SourceUrl(world.productsUrl()), nullptr, &tavik.sources);
        configurator->configure();
    }

    // A package of the product repository, known to the run's repository.
    Package* package(const std::string& name, const std::string& version, char type = 'b',
                     const std::string& arch = "amd64") {
        Package* p = repository.own(new DebPackage(name, new DebVersion(version)));
        p->setType(type);
        p->setArch(arch);
        repository.addPackage(p, nullptr);
        return p;
    }

    // Restores APT's configuration; /etc/apt must then be as before.
    void finish() {
        configurator.reset();
        EXPECT_EQ(snapshot("/etc/apt"), etcApt) << "/etc/apt was not put back";
    }

    AptWorld world;
    yb::test::TavikDebianBuild tavik;
    std::map<std::string, std::string> etcApt;
    std::optional<DebianAPTConfigurator> configurator;
    Repository repository;
    ComponentManager tree;
};

// Tavik's web component is checked, the core it needs is not: the dry run adds
// the core at APT's candidate version. The bootstrapper package is installed
// before the "prep" actions, everything else between "prep" and "post".
TEST_F(InstallDebTest, DryRunCompletesTheListAndAptGetInstallsItBetweenPrepAndPost) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            DebRun run(AptWorld::Layout::ListDirectory);
            addComponent(run.tree, "base", {run.package("tavik-base", "10.0.0-1")}, true,
                         {run.package("tavik-bootstrap", "10.0.0-1", 'b', "all")});
            addComponent(run.tree, "core", {run.package("tavik-core", "10.0.0-1")}, false);
            addComponent(run.tree, "web", {run.package("tavik-web", "10.0.0-1")}, true);
            addComponent(run.tree, "mail-full", {run.package("tavik-mail", "10.0.0-1")}, true);
            Names seen;
            BootstrapSequences::setRunner(
                [&](const ComponentManager* tree, const std::string& sequence) {
                    EXPECT_EQ(tree, &run.tree);
                    seen.push_back(sequence + ": " + installed());
                    return true;
                });
            ASSERT_EQ(installed(), "");
            {
                InstallDeb installer(&run.repository, &run.tree, &*run.configurator);
                EXPECT_EQ(installer.getAptGetCommand().text(),
                          std::string(InstallDeb::aptGetPrefix) + " -t 'bookworm*'");
                EXPECT_EQ(described(installer.resolveAll()),
                          (Names{"tavik-bootstrap 10.0.0-1 b", "tavik-base 10.0.0-1 b",
                                 "tavik-web 10.0.0-1 b", "tavik-mail 10.0.0-1 b",
                                 "tavik-core 10.0.0-2 u"}));
                EXPECT_NE(logText().find("DEBUG: resolve with apt: Inst tavik-core\n"),
                          std::string::npos);
                EXPECT_NE(logText().find("  add to install list tavik-core-10.0.0-2\n"),
                          std::string::npos);
                EXPECT_EQ(installed(), "") << "the dry run installed something";
                EXPECT_EQ(caught([&] { installer.resolveAll(); }).get_messages(),
                          internalErrorText("InstallDeb", 80) + ".\n");

                clearLog();
                installer.install(false);
            }
            EXPECT_EQ(seen, (Names{"prep: tavik-bootstrap 10.0.0-1\n",
                                   "post: tavik-base 10.0.0-1\ntavik-bootstrap 10.0.0-1\n"
                                   "tavik-core 10.0.0-2\ntavik-mail 10.0.0-1\n"
                                   "tavik-web 10.0.0-1\n"}));
            const std::string log = logText();
            EXPECT_EQ(occurrences(log, "Execute command " + std::string(InstallDeb::aptGetPrefix) +
                                           " -t 'bookworm*' install "),
                      2)
                << "one apt-get for the bootstrapper package, one for the list";
            EXPECT_NE(log.find(" install tavik-bootstrap=10.0.0-1 tavik-base=10.0.0-1 "
                               "tavik-web=10.0.0-1 tavik-mail=10.0.0-1 tavik-core\n"),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("Install command execution success"), std::string::npos);
            EXPECT_EQ(readFile("/opt/tavik/version"), "tavik-base 10.0.0-1\n");

            // The light mail server conflicts with the installed full one: the
            // dry run's removal is in the list, where the hold rules see it.
            ComponentManager next;
            addComponent(next, "mail-lite", {run.package("tavik-mail-lite", "10.0.0-1")}, true);
            InstallDeb switching(&run.repository, &next, &*run.configurator);
            EXPECT_EQ(described(switching.resolveAll()),
                      (Names{"tavik-mail-lite 10.0.0-1 b", "dummy_obsoleter_tavik-mail 0.0 d"}));
            EXPECT_EQ(switching.getPackageNames(switching.getInstallList(), false),
                      Names{"tavik-mail-lite=10.0.0-1"});
            EXPECT_EQ(caught([&] { switching.checkPackages({"^tavik-mail$"}); }).get_messages(),
                      formatMessage("err_rmhold", "tavik-mail") + "\n");
            run.finish();
        },
        yb::test::aptSandbox());
}

// With /etc/apt/sources.list: a product package is installed at the version of
// its build description, not at APT's newer candidate, and the Java runtime
// brings the debconf answers, loaded from a private file that is gone after.
TEST_F(InstallDebTest, ProductVersionsAndTheJavaAnswers) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            DebRun run(AptWorld::Layout::SourcesList);
            // debconf-set-selections as it sees its answers file, then the real one.
            fs::rename("/usr/bin/debconf-set-selections", "/usr/bin/debconf-set-selections.real");
            writeText("/usr/bin/debconf-set-selections",
                      "#!/bin/sh\n"
                      "stat -c '%a %U %F' \"$1\" > /tmp/debconf-seen\n"
                      "echo \"$1\" >> /tmp/debconf-seen\n"
                      "cat \"$1\" >> /tmp/debconf-seen\n"
                      "exec /usr/bin/debconf-set-selections.real \"$@\"\n");
            fs::permissions("/usr/bin/debconf-set-selections", fs::perms(0755));

            addComponent(run.tree, "base", {run.package("tavik-base", "10.0.0-1")}, true);
            addComponent(run.tree, "core",
                         {run.package("tavik-core", "10.0.0-1"),
                          run.package("sun-java6-jre", "6.26-2", 't', "all")},
                         true);
            {
                InstallDeb installer(&run.repository, &run.tree, &*run.configurator);
                EXPECT_EQ(described(installer.resolveAll()),
                          (Names{"tavik-base 10.0.0-1 b", "tavik-core 10.0.0-1 b",
                                 "sun-java6-jre 6.26-2 t"}));
                EXPECT_TRUE(InstallDeb::needJavaSelections(installer.getInstallList()));
                installer.install(false);
            }
            EXPECT_EQ(installed(),
                      "sun-java6-jre 6.26-2\ntavik-base 10.0.0-1\ntavik-core 10.0.0-1\n");

            const std::string seen = readFile("/tmp/debconf-seen");
            const std::size_t firstLine = seen.find('\n');
            const std::size_t secondLine = seen.find('\n', firstLine + 1);
            ASSERT_NE(secondLine, std::string::npos) << seen;
            EXPECT_EQ(seen.substr(0, firstLine), "600 root regular file");
            const std::string answers = seen.substr(firstLine + 1, secondLine - firstLine - 1);
            EXPECT_EQ(answers.rfind("/tmp/yarrowby3_debconf_answ", 0), 0u) << answers;
            EXPECT_EQ(seen.substr(secondLine + 1), InstallDeb::debconfAnswers);
            EXPECT_FALSE(fs::exists(answers)) << "the answers file stayed";
            // The answers reached debconf's database.
            EXPECT_NE(readFile("/var/cache/debconf/config.dat").find("Name: j2re1.4/license"),
                      std::string::npos);
            run.finish();
        },
        yb::test::aptSandbox());
}

// A dry run that apt-get refuses stops the installation after its output, the
// sources list and the installed packages went to the log; an apt-get install
// that fails, and a debconf that refuses the answers, are errors too.
TEST_F(InstallDebTest, FailuresOfAptGetAndDebconf) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            DebRun run(AptWorld::Layout::SourcesList);
            Names seen;
            BootstrapSequences::setRunner([&](const ComponentManager*, const std::string& s) {
                seen.push_back(s);
                return true;
            });
            {
                ComponentManager tree;
                addComponent(tree, "core", {run.package("tavik-core", "10.0.0-1")}, true);
                addComponent(tree, "extra", {run.package("tavik-absent", "1.0-1")}, true);
                InstallDeb installer(&run.repository, &tree, &*run.configurator);
                const error e = caught([&] { installer.resolveAll(); });
                EXPECT_EQ(e.get_messages(),
                          Messages::getMessage("err_installation_stopped") + "\n");
                EXPECT_EQ(e.e_class, 5);
                const std::string log = logText();
                EXPECT_NE(log.find("---X--- `apt-get` output ---------------------\n"),
                          std::string::npos);
                EXPECT_NE(log.find("tavik-absent"), std::string::npos);
                EXPECT_NE(log.find("Sources list:\n"), std::string::npos);
                EXPECT_NE(log.find(run.world.systemLine), std::string::npos)
                    << "the sources list is in the log";
                EXPECT_NE(log.find("Installed in system packages:\n"), std::string::npos);
                EXPECT_NE(log.find("ii  dpkg "), std::string::npos) << "dpkg -l is in the log";
            }

            addComponent(run.tree, "core", {run.package("tavik-core", "10.0.0-1")}, true);
            {
                InstallDeb installer(&run.repository, &run.tree, &*run.configurator);
                ASSERT_EQ(installer.resolveAll().size(), 2u);
                // The product repository goes away between the dry run and the
                // installation: apt-get cannot fetch the packages.
                run.world.products.stop();
                run.configurator->cdrom_in_sources = true;
                const error e = caught([&] { installer.install(false); });
                EXPECT_NE(logText().find("\n\n" + Messages::getMessage("warn_apt_cdrom_in_source") +
                                         "\n\n"),
                          std::string::npos);
                EXPECT_EQ(e.get_messages(), Messages::getMessage("err_debinstall") + "\n");
                EXPECT_EQ(e.e_class, 6);
                EXPECT_EQ(seen, Names{"prep"}) << "no post actions after a failed apt-get";
                EXPECT_EQ(installed(), "");
            }

            // debconf-set-selections that refuses the answers.
            fs::rename("/usr/bin/debconf-set-selections", "/usr/bin/debconf-set-selections.real");
            writeText("/usr/bin/debconf-set-selections", "#!/bin/sh\nexit 3\n");
            fs::permissions("/usr/bin/debconf-set-selections", fs::perms(0755));
            {
                InstallDeb installer(&run.repository, &run.tree, &*run.configurator);
                const error e = caught([&] { installer.presetJavaSelections(); });
                EXPECT_EQ(e.get_messages(), Messages::getMessage("err_deb_options") + "\n");
            }
            run.finish();
        },
        yb::test::aptSandbox());
}

// dpkg's state of one package, as dpkg-query abbreviates it ("iU", "ii").
std::string dpkgState(const std::string& name) {
    return outputOf("dpkg-query -W -f '${db:Status-Abbrev}' " + name + " 2>/dev/null");
}

// Unpacks a package of the sample repository without configuring it, as a
// dpkg that is killed between the two leaves it.
void unpackOnly(const std::string& file) {
    const std::string deb = yb::test::sampleRepo() + "/tavik/debian/pool/10.0.0/" + file;
    ASSERT_EQ(std::system(("dpkg --unpack " + deb + " >/dev/null 2>&1").c_str()), 0);
}

// Packages that an interrupted dpkg left unpacked: the next configuration of
// APT finishes them inside the run's sources and reads the installed packages
// again; when finishing fails, the error names what the administrator must
// run, and APT's configuration is put back all the same.
TEST_F(InstallDebTest, UnfinishedPackagesAreFinishedWhenAptIsConfigured) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            AptWorld world(AptWorld::Layout::SourcesList);
            const auto etcApt = snapshot("/etc/apt");
            yb::test::TavikDebianBuild tavik;
            SourceSysDeb installedPackages(&tavik.repository);
            unpackOnly("tavik-base_10.0.0-1_amd64.deb");
            ASSERT_EQ(dpkgState("tavik-base"), "iU ");
            EXPECT_NE(DebianAPTConfigurator::unfinishedPackages().find("tavik-base"),
                      std::string::npos);
            tavik.repository.getBriefInfo();
            {
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                configurator.configure();
                EXPECT_EQ(dpkgState("tavik-base"), "ii ");
                EXPECT_EQ(DebianAPTConfigurator::unfinishedPackages(), "");
                const std::string log = logText();
                EXPECT_NE(log.find("An earlier installation was interrupted and left packages "
                                   "unfinished:\nThe following packages have been unpacked"),
                          std::string::npos)
                    << log;
                EXPECT_NE(log.find("Repairing the package system: DEBIAN_FRONTEND=noninteractive "
                                   "LANG=C dpkg --force-confdef --force-confold --configure -a\n"),
                          std::string::npos)
                    << log;
                EXPECT_NE(log.find("Repairing the package system: DEBIAN_FRONTEND=noninteractive "
                                   "LANG=C apt-get --assume-yes"),
                          std::string::npos);
                EXPECT_NE(log.find(" -f install\n"), std::string::npos);
                EXPECT_NE(log.find("The package system is repaired"), std::string::npos);
                // The installed packages were read again, once each.
                const auto found = tavik.repository.findByName("tavik-base");
                EXPECT_EQ(std::distance(found.begin(), found.end()), 1);
            }
            EXPECT_EQ(snapshot("/etc/apt"), etcApt);

            // Finishing that fails: the package's own script refuses.
            unpackOnly("tavik-base_10.0.0-1_amd64.deb");
            fs::create_directories("/etc/tavik");
            writeText("/etc/tavik/legacy-panel.pid", "4242\n");
            const auto before = snapshot("/etc/apt");
            {
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                const error e = caught([&] { configurator.configure(); });
                EXPECT_EQ(e.get_messages(),
                          "The packages left unfinished by an interrupted installation could "
                          "not be finished: 'DEBIAN_FRONTEND=noninteractive LANG=C dpkg "
                          "--force-confdef --force-confold --configure -a' ended with exit code "
                          "1. " +
                              std::string(DebianAPTConfigurator::unfinishedAdvice) + "\n");
                EXPECT_EQ(e.e_state, 3);
                EXPECT_FALSE(configurator.isConfigured());
            }
            EXPECT_EQ(snapshot("/etc/apt"), before) << "APT's configuration is put back";
            EXPECT_EQ(dpkgState("tavik-base"), "iF ");
            fs::remove("/etc/tavik/legacy-panel.pid");
        },
        yb::test::aptSandbox());
}

// An apt-get that ends well while dpkg has not finished (a dpkg killed under
// it) is no success.
TEST_F(InstallDebTest, AptGetSuccessWithUnfinishedPackagesIsAFailure) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            DebRun run(AptWorld::Layout::SourcesList);
            Package* base = run.package("tavik-base", "10.0.0-1");
            addComponent(run.tree, "base", {base}, true);
            const cpkgs_t list = {base};
            InstallDeb installer(&run.repository, &run.tree, &*run.configurator);
            fs::rename("/usr/bin/apt-get", "/usr/bin/apt-get.real");
            writeText("/usr/bin/apt-get",
                      "#!/bin/sh\ndpkg --unpack " + yb::test::sampleRepo() +
                          "/tavik/debian/pool/10.0.0/tavik-base_10.0.0-1_amd64.deb\n");
            fs::permissions("/usr/bin/apt-get", fs::perms(0755));
            const error e = caught([&] { installer.installPackages(list, false); });
            EXPECT_EQ(e.get_messages(),
                      std::string(DebianAPTConfigurator::unfinishedAdvice) + "\n");
            EXPECT_EQ(e.e_class, 6);
            EXPECT_NE(logText().find("unpacked but not yet configured"), std::string::npos);
            fs::rename("/usr/bin/apt-get.real", "/usr/bin/apt-get");
            ASSERT_EQ(std::system("dpkg --purge tavik-base >/dev/null 2>&1"), 0);
            run.finish();
        },
        yb::test::aptSandbox());
}

// A resolution of ten thousand packages reaches apt-get whole, in the dry run
// and in the installation: an apt-get stand-in counts the package words.
TEST_F(InstallDebTest, TenThousandPackagesReachAptGet) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            Repository repository;
            ComponentManager tree;
            DebianAPTConfigurator configurator(SourceUrl("http://u.example/"), nullptr, nullptr);
            std::vector<Package*> packages;
            for (int i = 0; i < 10000; ++i) {
                Package* p = repository.own(new DebPackage(
                    "yb-generated-package-" + std::to_string(i), new DebVersion("1.0-1")));
                p->setType('b');
                p->setArch("amd64");
                repository.addPackage(p, nullptr);
                packages.push_back(p);
            }
            addComponent(tree, "huge", packages, true);
            fs::rename("/usr/bin/apt-get", "/usr/bin/apt-get.real");
            // The words after "install" that name a generated package.
            writeText("/usr/bin/apt-get",
                      "#!/bin/sh\nn=0\nfor word; do case $word in yb-generated-package-*=1.0-1) "
                      "n=$((n+1));; esac; done\necho \"$1 $n\" >>/tmp/apt-get-counts\n");
            fs::permissions("/usr/bin/apt-get", fs::perms(0755));
            {
                InstallDeb installer(&repository, &tree, &configurator);
                EXPECT_EQ(installer.resolveAll().size(), 10000u);
                installer.installPackages(installer.getInstallList(), false);
            }
            EXPECT_EQ(readFile("/tmp/apt-get-counts"), "--assume-yes 10000\n--assume-yes 10000\n");
            fs::rename("/usr/bin/apt-get.real", "/usr/bin/apt-get");
        },
        yb::test::aptSandbox());
}

// Names and versions that are not Debian's never reach apt-get; the release
// name of the build stays one word.
TEST_F(InstallDebTest, PackageWordsAndTheirSyntax) {
    Repository repository;
    ComponentManager tree;
    DebianAPTConfigurator configurator(SourceUrl("http://u.example/"), nullptr, nullptr);
    InstallDeb installer(&repository, &tree, &configurator);
    auto make = [&](const std::string& name, const std::string& version, char type) {
        Package* p = repository.own(new Package(name, version));
        p->setType(type);
        return p;
    };
    // A remover never reaches apt-get (apt-get removes by itself); a requirer
    // asks for what it requires.
    Package* remover = repository.addRemoverFor("tavik-legacy-ui");
    Package* requirer = repository.addRequirerFor("web", "apache2", false);

    struct Case {
        cpkgs_t list;
        bool systemOnly;
        Names words;
    };
    const Case cases[] = {
        {{make("tavik-core", "10.0.0-1", 'b'), make("libc6", "2.36-9", 'u'), remover, requirer},
         false,
         {"tavik-core=10.0.0-1", "libc6", "apache2"}},
        {{make("tavik-core", "1:10.0.0~rc1+b2-1", 'b')}, false, {"tavik-core=1:10.0.0~rc1+b2-1"}},
        {{make("tavik-core", "10.0.0-1", 'b'), make("libc6", "2.36-9", 'u')}, true, {"libc6"}},
        {{make("tavik-core", "10.0.0-1", 'b')}, true, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(installer.getPackageNames(c.list, c.systemOnly), c.words);

    struct Bad {
        const char* name;
        const char* version;
        char type;
        const char* message;
    };
    const Bad bad[] = {
        {"tavik-core; touch /tmp/yb-injected", "1.0-1", 'u',
         "The package name 'tavik-core; touch /tmp/yb-injected' is not a Debian package name.\n"},
        {"Tavik", "1.0-1", 'u', "The package name 'Tavik' is not a Debian package name.\n"},
        {"x", "1.0-1", 'b', "The package name 'x' is not a Debian package name.\n"},
        {"tavik-core", "1.0$(id)-1", 'b',
         "The version '1.0$(id)-1' of the package tavik-core is not a Debian version.\n"},
        {"tavik-core", "a1.0-1", 'b',
         "The version 'a1.0-1' of the package tavik-core is not a Debian version.\n"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name + std::string(" ") + b.version);
        const error e =
            caught([&] { installer.getPackageNames({make(b.name, b.version, b.type)}, false); });
        EXPECT_EQ(e.get_messages(), b.message);
        EXPECT_EQ(e.e_class, 1);
    }

    // A name that a component brought is an error that names the component.
    addComponent(tree, "web", {}, true)->keyPackageSets = {{"tavik-web", "tavik-web; id"}};
    EXPECT_EQ(caught([&] {
                  installer.getPackageNames({make("tavik-web; id", "1.0-1", 'u')}, false);
              }).get_messages(),
              "The component web names it.\n"
              "The package name 'tavik-web; id' is not a Debian package name.\n");
    tree.roots.clear();

    // The dry run is not started for a list with such a name.
    auto component = addComponent(tree, "core", {make("tavik-core", "1.0$(id)-1", 'b')}, true);
    repository.addPackage(component->buildPackages.front(), nullptr);
    EXPECT_NE(caught([&] { installer.resolveAll(); }).get_messages().find("not a Debian version"),
              std::string::npos);
    EXPECT_EQ(logText().find("--just-print"), std::string::npos);

    // The release name of the base component's build stays inside its quotes.
    auto release = std::make_shared<Release>(nullptr, "tavik-10", "Tavik 10", "10.0.0", "1.0");
    auto build = std::make_shared<Build>(release, "Linux", "Debian", "12", "x86_64",
                                         "x'; touch /tmp/yb-injected; '", "", "t.inf3", "false");
    component->build = build;
    const CommandLine command = installer.getAptGetCommand();
    EXPECT_EQ(command.words.back(), "x'; touch /tmp/yb-injected; '*");
    EXPECT_EQ(command.text(), std::string(InstallDeb::aptGetPrefix) +
                                  " -t 'x'\\''; touch /tmp/yb-injected; '\\''*'");
    EXPECT_EQ(command.environment, (Names{"DEBIAN_FRONTEND=noninteractive", "LANG=C"}));
    build->os_release_name.clear();
    EXPECT_EQ(installer.getAptGetCommand().text(),
              std::string(InstallDeb::aptGetPrefix) + " -t '*'");
}

// Nothing to install: no apt-get at all, the "prep" actions only. Failed
// "prep" actions stop the installation before apt-get.
TEST_F(InstallDebTest, EmptyListAndFailedPrep) {
    Repository repository;
    ComponentManager tree;
    addComponent(tree, "core", {}, true);
    DebianAPTConfigurator configurator(SourceUrl("http://u.example/"), nullptr, nullptr);
    Names seen;
    bool prepSucceeds = true;
    BootstrapSequences::setRunner([&](const ComponentManager*, const std::string& sequence) {
        seen.push_back(sequence);
        return prepSucceeds;
    });
    {
        InstallDeb installer(&repository, &tree, &configurator);
        EXPECT_TRUE(installer.resolveAll().empty());
        installer.install(false);
        EXPECT_EQ(seen, Names{"prep"});
        EXPECT_NE(logText().find(Messages::getMessage("err_no_packages")), std::string::npos);
    }
    seen.clear();
    InstallDeb installer(&repository, &tree, &configurator);
    Package tavik("tavik-core", "10.0.0-1");
    tavik.setType('b');
    installer.installList = {&tavik};
    // The system's packages alone: no actions, and no product package for apt-get.
    installer.install(true);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(logText().find("Execute command"), std::string::npos) << "apt-get ran";

    prepSucceeds = false;
    EXPECT_EQ(caught([&] { installer.install(false); }).get_messages(),
              Messages::getMessage("err_prep_actions_failed") + "\n");
    EXPECT_EQ(seen, Names{"prep"});
    EXPECT_EQ(logText().find("Execute command"), std::string::npos) << "apt-get ran";
}

// An answers file that cannot be written is an error, and debconf is not asked.
TEST_F(InstallDebTest, UnwritableAnswersFile) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        ASSERT_EQ(::mount(nullptr, "/tmp", nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        Repository repository;
        ComponentManager tree;
        DebianAPTConfigurator configurator(SourceUrl("http://u.example/"), nullptr, nullptr);
        InstallDeb installer(&repository, &tree, &configurator);
        const error e = caught([&] { installer.presetJavaSelections(); });
        EXPECT_EQ(e.get_messages().rfind("Failed to open the file /tmp/yarrowby3_debconf_answ.", 0),
                  0u)
            << e.get_messages();
        EXPECT_EQ(e.e_class, 4);
        EXPECT_EQ(logText().find("debconf-set-selections"), std::string::npos);
    });
}

TEST_F(InstallDebTest, ConstructionNeedsTheAptConfiguratorAndAptGet) {
    Repository repository;
    ComponentManager tree;
    EXPECT_EQ(caught([&] { InstallDeb(&repository, &tree, nullptr); }).get_messages(),
              Messages::getMessage("err_deb_initobj") + "\n");
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            fs::remove("/usr/bin/apt-get");
            DebianAPTConfigurator configurator(SourceUrl("http://u.example/"), nullptr, nullptr);
            const error e = caught([&] { InstallDeb(&repository, &tree, &configurator); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_no_apt") + "\n");
            EXPECT_EQ(e.e_class, 4);
        },
        yb::test::SandboxOptions{{}, {}, false, {"/usr"}});
}

}  // namespace
