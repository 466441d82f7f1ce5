// Build descriptions: every section of the sample repository's descriptions,
// the errors that stop the reading, the faults that only cost a warning, and
// the disk-space values.
#include "catalog/build_inf_file.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "catalog/self_upgrade_check.h"
#include "catalog_test_support.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "packages/package.h"
#include "support/caught.h"
#include "support/sample_repo.h"

namespace {

using yb::test::caught;
using yb::test::LogCapture;
using yb::test::sampleRepo;
using yb::test::ScratchDir;
using Names = BuildInfFile::Names;

// Checksum, build time and size attributes spliced into every package tag made here. The reader
// refuses a package tag without md5 (see the "package without md5" case), so every generated
// package carries these.
const char* const kPackageSums =
    R"(md5="900150983cd24fb0d6963f7d28e17f72" buildtime="1700000000" size="100")";

// Builds one self-closing package tag. With `file` empty, the file name comes from the name, so
// package("boot") gets file="boot_1.0-1_amd64.deb". A given `file` is used verbatim, as the
// path-refusal test does with "../../p_1.0-1_amd64.deb".
std::string package(const std::string& name, const std::string& file = "") {
    return "<package name=\"" + name + "\" file=\"" +
           (file.empty() ? name + "_1.0-1_amd64.deb" : file) +
           "\" version=\"1.0\" release=\"1\" arch=\"amd64\" " + kPackageSums + "/>";
}

// The smallest component the reader keeps: a name, a description and one key package list that is
// not empty. It is the default body of description() and is prepended wherever a test needs a
// build to pass the component check next to the section under test. A build without a usable
// component fails with err_binf3_comps.
const char* const kComponent =
    R"(<component name="core" description="Core"><keypackages><keypackage name="core"/></keypackages></component>)";

// A description of Debian 12 with `attributes` added to the root and `body`
// (one plain component when empty) inside it.
std::string description(const std::string& body = "", const std::string& attributes = "",
                        const std::string& vendor = "Debian") {
    // `attributes` lands after build_dir="pool" and its trailing space, just before '>', so a
    // caller passes whole attributes such as repodata="yes". `vendor` fills os_vendor, which
    // decides whether ports are read at all.
    return R"(<build os_name="Linux" os_vendor=")" + vendor +
           R"(" os_version="12" os_arch="x86_64" environment="" build_dir="pool" )" + attributes +
           ">" + (body.empty() ? kComponent : body) + "</build>";
}

// Each test gets its own scratch directory, and read() writes to the same build.inf3 there each
// time, overwriting the previous text.
class BuildInfFileTest : public ::testing::Test {
protected:
    std::unique_ptr<BuildInfFile> read(const std::string& xml) {
        // The second argument is the name used in content messages such as err_binf3_comps and
        // err_ports_file ("tavik/build.inf3"). File-level messages such as err_binf3_build,
        // err_inf3_root and the syntax error name the real path from dir.path instead.
        return std::make_unique<BuildInfFile>(dir.write("build.inf3", xml), "tavik/build.inf3");
    }
    // Runs read() under caught and returns the error it throws; an object that does get built is
    // discarded at once.
    error failure(const std::string& xml) {
        return caught([&] { read(xml); });
    }
    ScratchDir dir;
};

TEST_F(BuildInfFileTest, ReadsEverySectionOfTheDebianBuild) {
    const std::string path = sampleRepo() + "/tavik/debian/10.0.0-debian-12-x86_64.inf3";
    // The same two-name split: a real path under the sample repository, and the name the object
    // reports as config_name.
    BuildInfFile b(path, "debian/10.0.0-debian-12-x86_64.inf3");

    EXPECT_EQ(b.config_name, "debian/10.0.0-debian-12-x86_64.inf3");
    EXPECT_EQ(b.build.os_vendor, "Debian");
    EXPECT_EQ(b.build.os_release_name, "bookworm");
    EXPECT_FALSE(b.build.repodata);
    EXPECT_EQ(b.build.apt_source, "debian tavik-10.0.0 all");
    EXPECT_EQ(b.build_dir, "pool/10.0.0");
    EXPECT_EQ(b.headers_file, "headers.gz");

    EXPECT_EQ(b.product.id, "tavik");
    // One Names per keypackages list of the product, kept in document order.
    EXPECT_EQ(b.product.keypackages, (std::vector<Names>{{"tavik-core"}, {"tavik"}}));
    EXPECT_EQ(b.product.upgrade_codes, Names{"{5B1E0C52-7A7B-4C1D-9E11-TAVIK0000010}"});
    EXPECT_EQ(b.product.release_version, "10.0.0");
    EXPECT_EQ(b.product.parameters_file, "/etc/tavik/installer.params");

    std::vector<std::string> names;
    for (const auto& c : b.components) names.push_back(c->name);
    // Components keep document order, and the index-based checks below rely on it.
    EXPECT_EQ(names, (Names{"base", "core", "web", "mail-full", "mail-lite", "dns", "legacy-ui",
                            "container-tools"}));
    const auto& base = *b.components[0];
    ASSERT_TRUE(base.bootstrapper);
    EXPECT_EQ(base.bootstrapper->ValueStr(), "bootstrapper");
    ASSERT_EQ(base.bootstrapper_packages.size(), 1u);
    // The package type letter records which section a package came from: 'b' for bootstrapper
    // packages, 'u' for update packages and 't' for third-party ones.
    EXPECT_EQ(base.bootstrapper_packages[0]->getType(), 'b');
    EXPECT_STREQ(base.bootstrapper_packages[0]->getName(), "tavik-bootstrap");
    const auto& core = *b.components[1];
    EXPECT_EQ(core.requirements, Names{"base"});
    EXPECT_EQ(core.rmpackages, Names{"tavik-legacy-ui"});
    EXPECT_EQ(core.expackages, Names{"apache2-mpm-itk"});
    ASSERT_TRUE(core.settings);
    EXPECT_EQ(core.settings->ValueStr(), "settings");
    EXPECT_EQ(b.components[2]->hardwired_with, Names{"core"}) << "the empty one adds nothing";
    EXPECT_EQ(b.components[4]->description, "mail-lite (description empty)");
    EXPECT_TRUE(b.components[5]->is_component_1);
    EXPECT_TRUE(b.components[6]->legacy);
    EXPECT_EQ(b.components[7]->environment, "qx");
    EXPECT_EQ(b.components[7]->templates, Names{"tavik-container-tools"});

    ASSERT_EQ(b.installation_types.size(), 3u);
    EXPECT_EQ(b.installation_types[1].name, "minimal");
    EXPECT_EQ(b.installation_types[1].components, (Names{"base", "core"}));

    ASSERT_EQ(b.groups.size(), 2u);
    EXPECT_EQ(b.groups[0].default_component, "");
    EXPECT_FALSE(b.groups[0].has_switch_rules);
    // Groups nest. The top group has neither a default nor switch rules, and the mail radio group
    // sits two levels below it.
    const auto& mail = b.groups[0].groups.at(0).groups.at(0);
    EXPECT_TRUE(mail.radio);
    EXPECT_EQ(mail.default_component, "mail-full");
    EXPECT_EQ(mail.title, "Mail server");
    EXPECT_EQ(mail.components, (Names{"mail-full", "mail-lite"}));
    EXPECT_TRUE(mail.has_switch_rules);
    // Each switch rule is a pair of component names, kept in the order read.
    EXPECT_EQ(mail.switch_rules,
              (std::vector<std::pair<std::string, std::string>>{{"mail-lite", "mail-full"}}));

    // Disk space values are 64-bit numbers keyed by directory path. An "M" suffix multiplies by
    // 1024, as DiskSpaceInSixtyFourBits shows with "512M" becoming 524288.
    EXPECT_EQ(b.diskspace, (std::map<std::string, std::int64_t>{
                               {"/opt/tavik", 1048576}, {"/usr", 307200}, {"/var", 512000}}));
    EXPECT_EQ(b.updates_dir, "updates/10.0.0");
    ASSERT_EQ(b.update_packages.size(), 1u);
    EXPECT_EQ(b.update_packages[0]->getType(), 'u');
    EXPECT_EQ(b.thirdparty_dir, "thirdparty");
    ASSERT_EQ(b.thirdparty_packages.size(), 1u);
    EXPECT_EQ(b.thirdparty_packages[0]->getType(), 't');
    EXPECT_EQ(b.removable_packages, Names{"exim4-daemon-light"});
    EXPECT_EQ(b.force_remove_packages, Names{"tavik-legacy-ui"});
    EXPECT_EQ(b.preferred_packages, Names{"default-mysql-server"});
    // Ports are read only when the vendor is exactly "FreeBSD", so this Debian build has no
    // archives.
    EXPECT_TRUE(b.ports_archives.empty());

    // Every package made is handed over once.
    auto packages = b.takePackages();
    // The nine packages made while reading pass to the caller. A second call returns nothing, so
    // the packages are handed over only once.
    EXPECT_EQ(packages.size(), 9u);
    EXPECT_TRUE(b.takePackages().empty());
}

TEST_F(BuildInfFileTest, ReadsPortsAndPortOptionsOfTheFreeBsdBuild) {
    BuildInfFile b(sampleRepo() + "/tavik/freebsd/10.0.0-freebsd-13-amd64.inf3", "freebsd.inf3");
    // Ports date, archive list and per-port option maps of the FreeBSD description. Build-level
    // port options map a port name to option names and their values.
    EXPECT_EQ(b.ports_date, "2023-11-14");
    EXPECT_EQ(b.ports_archives, (Names{"ports-tavik-10.0.0.tgz", "ports-thirdparty.tgz"}));
    EXPECT_EQ(b.port_options.at("lang/php82"),
              (std::map<std::string, std::string>{{"WITH_FPM", "yes"}, {"WITH_ZTS", "no"}}));
    ASSERT_EQ(b.components.size(), 2u) << "a component with port options alone is kept";
    EXPECT_EQ(b.components[1]->port_options.at("mail/postfix").at("WITH_TLS"), "yes");
    EXPECT_TRUE(b.update_packages.empty());
}

TEST_F(BuildInfFileTest, IncludesBecomePlaceholdersInDocumentOrder) {
    BuildInfFile b(sampleRepo() + "/tavik/rpm/10.0.0-suse-15-x86_64.inf3", "suse.inf3");
    ASSERT_EQ(b.components.size(), 2u);
    // An include becomes a placeholder component named BuildInfFile::includeName. Its description
    // carries the included config's path, and it keeps its place among the components.
    EXPECT_EQ(b.components[0]->name, BuildInfFile::includeName);
    EXPECT_EQ(b.components[0]->description, "tavik/rpm/suse-common.inf3");
    EXPECT_EQ(b.components[1]->name, "core");

    // Includes alone pass the component check: the two placeholders count as components, so no
    // err_binf3_comps is raised.
    auto only = read(description(R"(<include config="a.inf3"/><include config="sub/b.inf3"/>)"));
    EXPECT_EQ(only->components.size(), 2u);
}

TEST_F(BuildInfFileTest, ExactWordsOnly) {
    // Only the exact lowercase words count. legacy="TRUE" and repodata="Yes" read as false;
    // legacy="true" and repodata="yes" read as true.
    auto b = read(description(
        R"(<component name="a" description="A" legacy="TRUE"><keypackages><keypackage name="a"/></keypackages></component>
           <component_1 name="b" description="B" legacy="true"><nimbotemplate name="t"/></component_1>
           <component name="c" description="C"><keypackages><keypackage name="c"/></keypackages></component>)",
        R"(repodata="Yes")"));
    EXPECT_FALSE(b->build.repodata);
    ASSERT_EQ(b->components.size(), 3u);
    EXPECT_FALSE(b->components[0]->legacy);
    EXPECT_TRUE(b->components[1]->legacy);
    // A component_1 element is kept like a component but is marked is_component_1. Here it holds
    // only a template and still stays.
    EXPECT_TRUE(b->components[1]->is_component_1);
    EXPECT_FALSE(b->components[2]->is_component_1);
    EXPECT_TRUE(read(description("", R"(repodata="yes")"))->build.repodata);
}

TEST_F(BuildInfFileTest, ComponentsWithNothingToInstallAreDroppedWithAWarning) {
    LogCapture log;
    // The second component holds nothing but a bootstrapper package, so it is dropped and the
    // plain one stays.
    auto b = read(description(std::string(kComponent) +
                              R"(<component name="boot" description="B"><bootstrapper>)" +
                              package("boot") + "</bootstrapper></component>"));
    ASSERT_EQ(b->components.size(), 1u);
    EXPECT_NE(log.text().find("Warning: component boot have no build or keypackages, ignore.\n"),
              std::string::npos);
    // The dropped component's bootstrapper package is still owned and released.
    EXPECT_EQ(b->takePackages().size(), 1u);
}

TEST_F(BuildInfFileTest, TheLastSettingsAndTheLastPortEntryWin) {
    // The two nested settings elements test that the later one replaces the earlier. A repeated
    // port name replaces the whole option map, and a repeated option within one port keeps its
    // last value. In updates, the second package y discards the first one's option k.
    auto b = read(description(
        R"(<component name="a" description="A">
             <package name="p" file="p_1.0-1_amd64.deb" version="1.0" release="1" arch="amd64" )" +
        std::string(kPackageSums) + R"(><settings id="first"/></package>
             <package name="q" file="q_1.0-1_amd64.deb" version="1.0" release="1" arch="amd64" )" +
        kPackageSums + R"(><settings id="second"/></package>
             <comp_ports_options>
               <port name="x"><option name="o" value="1"/></port>
               <port name="x"><option name="o" value="2"/><option name="o" value="3"/></port>
             </comp_ports_options>
           </component>
           <updates updates_dir="upd"><package name="y"><option name="k" value="1"/></package>
             <package name="y"><option name="l" value="2"/></package></updates>)"));
    const auto& c = *b->components.at(0);
    ASSERT_TRUE(c.settings);
    EXPECT_STREQ(c.settings->Attribute("id"), "second");
    // Port x shows both rules: the second entry replaced the first, and of its two "o" options the
    // value "3" remains.
    EXPECT_EQ(c.port_options.at("x"), (std::map<std::string, std::string>{{"o", "3"}}));
    EXPECT_EQ(b->port_options.at("y"), (std::map<std::string, std::string>{{"l", "2"}}));
}

TEST_F(BuildInfFileTest, AFaultyProductSectionCostsAWarningOnly) {
    {
        LogCapture log;
        // Without any product section the build still reads. The product stays empty and the
        // missing section is only logged.
        auto b = read(description());
        EXPECT_TRUE(b->product.id.empty());
        EXPECT_EQ(b->components.size(), 1u);
        EXPECT_NE(log.text().find("Warning: There is some error during read optional config "
                                  "section 'product': There is no child element 'product' in "
                                  "tag 'build'\n"),
                  std::string::npos)
            << log.text();
    }
    LogCapture log;
    // The product is read top to bottom until the fault. The first keypackages list and the
    // upgrade_code inside it are taken, but the upgrade_code placed directly under product is not
    // collected. The empty keypackage throws, so the release after it is never reached.
    auto b = read(description(R"(<product id="tavik">
        <keypackages><keypackage>tavik-core</keypackage><upgrade_code>U1</upgrade_code></keypackages>
        <upgrade_code>ignored</upgrade_code>
        <keypackages><keypackage/></keypackages>
        <release id="r" version="1.0"/></product>)" +
                              std::string(kComponent)));
    EXPECT_EQ(b->product.id, "tavik");
    EXPECT_EQ(b->product.keypackages, std::vector<Names>{{"tavik-core"}});
    EXPECT_EQ(b->product.upgrade_codes, Names{"U1"});
    EXPECT_TRUE(b->product.release_id.empty()) << "nothing after the fault is read";
    // The fault inside the product section is logged as a warning, and the components after it are
    // still read.
    EXPECT_EQ(b->components.size(), 1u);
    EXPECT_NE(log.text().find("section 'product': Text node not found in element 'keypackage'"),
              std::string::npos)
        << log.text();
}

TEST_F(BuildInfFileTest, MissingOptionalSectionsAreLogged) {
    LogCapture log;
    read(description());
    const std::string text = log.text();
    // Each absent optional section writes its own log line; the wording differs per section.
    for (const char* line :
         {"Warning: no 'diskspace' section in config\n", "No updates section in this build\n",
          "No thirdparty section in this build\n", "No removers section in this build.\n",
          "No force remove packages list in this build.\n",
          "No preferrers section in this build.\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST_F(BuildInfFileTest, DiskSpaceInSixtyFourBits) {
    LogCapture log;
    // Cases: /a is a plain "M" value and /b a large one, /c is negative, /d goes beyond 64 bits
    // and /e is not a number. /f is given twice, and /g is a large value that still fits in
    // std::int64_t.
    auto b = read(description(std::string(kComponent) + R"(<diskspace>
        <directory_use path="/a" value="512M"/>
        <directory_use path="/b" value="3000000M"/>
        <directory_use path="/c" value="-5"/>
        <directory_use path="/d" value="99999999999999999999"/>
        <directory_use path="/e" value="lots"/>
        <directory_use path="/f" value="1"/>
        <directory_use path="/f" value="2M"/>
        <directory_use path="/g" value="9007199254740993"/></diskspace>)"));
    // 3000000 MB is beyond what a 32-bit product holds: it must not wrap.
    EXPECT_EQ(b->diskspace, (std::map<std::string, std::int64_t>{
                                {"/a", 524288}, {"/b", 3072000000}, {"/e", 0}, {"/f", 2048}}));
    // Refused values (/c, /d, /g) leave their path out of the map, while the text "lots" is logged
    // and kept as 0. For /f, the later "2M" replaces "1", giving 2048.
    const std::string text = log.text();
    EXPECT_NE(text.find("disk space '-5' for /c is negative or too large"), std::string::npos);
    EXPECT_NE(text.find("disk space '99999999999999999999' for /d"), std::string::npos);
    // 9007199254740993 fits in std::int64_t, yet it is refused and logged like the overflowing
    // value.
    EXPECT_NE(text.find("disk space '9007199254740993' for /g"), std::string::npos);
    EXPECT_NE(text.find("disk space 'lots' for /e is not a number"), std::string::npos);
}

TEST_F(BuildInfFileTest, PortsOnlyForFreeBsd) {
    const std::string ports = R"(<ports><archive filename="p.tgz"/></ports>)";
    // For FreeBSD, the root attribute ports_file supplies the archive list, and the archive in the
    // ports section is not added to it.
    auto deprecated =
        read(description(std::string(kComponent) + ports, R"(ports_file="old.tgz")", "FreeBSD"));
    EXPECT_EQ(deprecated->ports_archives, Names{"old.tgz"});
    // For another vendor, both ports_file and an empty ports section are ignored without any
    // error.
    auto debian = read(description(std::string(kComponent) + "<ports/>", R"(ports_file="x")"));
    EXPECT_TRUE(debian->ports_archives.empty());
    // The vendor match is case-sensitive. "freebsd" reads no ports, so the empty ports section
    // raises no err_ports_file, unlike the "no archives" case with "FreeBSD".
    auto lower = read(description(std::string(kComponent) + "<ports/>", "", "freebsd"));
    EXPECT_TRUE(lower->ports_archives.empty());
}

// Each case must stop the reading with exactly its message followed by one newline.
TEST_F(BuildInfFileTest, ErrorsThatStopTheReading) {
    struct Case {
        const char* what;
        std::string xml;
        std::string message;
    } cases[] = {
        {"wrong root", "<builds/>", formatMessage("err_binf3_build", dir.path("build.inf3"))},
        {"no root", "<!-- nothing -->", formatMessage("err_inf3_root", dir.path("build.inf3"))},
        {"required build attribute",
         R"(<build os_name="Linux" os_vendor="Debian" os_version="12" environment=""/>)",
         formatMessage("err_missing_attr", "os_arch")},
        {"no build_dir",
         R"(<build os_name="L" os_vendor="D" os_version="1" os_arch="a" environment=""/>)",
         formatMessage("err_missing_attr", "build_dir")},
        {"no components", description("<component name=\"x\" description=\"X\"/>"),
         formatMessage("err_binf3_comps", "tavik/build.inf3")},
        {"empty key package list",
         description(R"(<component name="x" description="X"><keypackages/></component>)"),
         formatMessage("err_binf3_compkey", "x")},
        {"component without description",
         description(R"(<component name="x"><nimbotemplate name="t"/></component>)"),
         formatMessage("err_missing_attr", "description")},
        {"include without config", description("<include/>"),
         formatMessage("err_missing_attr", "config")},
        {"template without name",
         description(R"(<component name="x" description="X"><nimbotemplate/></component>)"),
         formatMessage("err_missing_attr", "name")},
        {"no archives", description(std::string(kComponent) + "<ports/>", "", "FreeBSD"),
         formatMessage("err_ports_file", "tavik/build.inf3")},
        {"updates without directory", description(std::string(kComponent) + "<updates/>"),
         formatMessage("err_missing_attr", "updates_dir")},
        {"port option without value",
         description(
             std::string(kComponent) +
             R"(<updates updates_dir="u"><package name="p"><option name="o"/></package></updates>)"),
         formatMessage("err_missing_attr", "value")},
        {"preferred without name",
         description(std::string(kComponent) +
                     "<preferred_packages><package/></preferred_packages>"),
         formatMessage("err_missing_attr", "name")},
        {"package without md5",
         description(
             R"(<component name="x" description="X"><package name="p" file="p.deb" version="1" release="" arch="all" buildtime="1" size="1"/></component>)"),
         Messages::getMessage("err_bad_pkgtag")},
        {"type without components",
         description(std::string(kComponent) +
                     R"(<installation_types><type name="t"/></installation_types>)"),
         internalErrorText("BuildInfFile", 318) + "."},
    };
    for (const auto& c : cases) {
        error e = failure(c.xml);
        EXPECT_EQ(e.get_messages(), c.message + "\n") << c.what;
        // Internal errors, recognised by their "An internal" text, carry class 3; every other case
        // here carries class 1.
        EXPECT_EQ(e.e_class, c.message.starts_with("An internal") ? 3 : 1) << c.what;
    }
}

TEST_F(BuildInfFileTest, FileLevelErrors) {
    // An empty path is refused with err_inf_fname as the whole message.
    error empty = caught([] { BuildInfFile("", "x.inf3"); });
    EXPECT_EQ(empty.get_messages(), Messages::getMessage("err_inf_fname") + "\n");

    // Text that is not well-formed XML yields a syntax error naming the file on disk, then a colon
    // and a line break, before the parser's own details.
    error broken = failure("<build><component></build>");
    EXPECT_TRUE(
        broken.get_messages().starts_with("Syntax error in file " + dir.path("build.inf3") + ":\n"))
        << broken.get_messages();
}

TEST_F(BuildInfFileTest, XmlHelperErrorsPassThrough) {
    struct Case {
        std::string xml;
        const char* message;
    } cases[] = {
        {description(std::string(kComponent) +
                     "\n<component_groups><group><component/></group></component_groups>"),
         "There is no attribute 'name' in element component (row:2 col:26)"},
        {description(std::string(kComponent) +
                     "<installation_types><type><component/></type></installation_types>"),
         "Text node not found in element 'component'"},
    };
    // Faults found by the XML binding helpers escape as tinybind::err with the helper's own text,
    // not as error objects. The text includes row and column where known, and the leading newline
    // puts the first case on row 2.
    for (const auto& c : cases) {
        try {
            read(c.xml);
            // Getting here means the description was accepted, which fails the case.
            ADD_FAILURE() << "no error";
        } catch (const tinybind::err& e) {
            EXPECT_TRUE(e.message.starts_with(c.message)) << e.message;
        }
    }
}

TEST_F(BuildInfFileTest, NamesThatLeaveTheRepositoryAreRefused) {
    // Each case points outside the repository: an absolute build_dir, an updates_dir climbing with
    // "..", an absolute headers_file, and an include and a package file using "..". The last is an
    // absolute ports archive under the FreeBSD vendor, where ports are read.
    const std::string cases[] = {
        std::string(R"(<build os_name="L" os_vendor="D" os_version="1" os_arch="a" )") +
            R"(environment="" build_dir="/srv/pool"/>)",
        description(std::string(kComponent) + R"(<updates updates_dir="../../etc"/>)"),
        description(std::string(kComponent) +
                    R"(<thirdparty thirdparty_dir="tp" headers_file="/etc/passwd"/>)"),
        description(R"(<include config="../other/build.inf3"/>)"),
        description(R"(<component name="x" description="X">)" +
                    package("p", "../../p_1.0-1_amd64.deb") + "</component>"),
        description(std::string(kComponent) + R"(<ports><archive filename="/tmp/p.tgz"/></ports>)",
                    "", "FreeBSD"),
    };
    for (const auto& xml : cases) {
        error e = failure(xml);
        EXPECT_NE(e.get_messages().find("is not a relative path inside the repository"),
                  std::string::npos)
            << xml << "\n"
            << e.get_messages();
    }
}

TEST_F(BuildInfFileTest, TheInstallerVersionIsCheckedBeforeTheRootName) {
    const std::string path =
        dir.write("new.inf3", R"(<builds><required_yarrowby version="99.0"/></builds>)");
    // The root is "builds", which would otherwise give err_binf3_build. The demanded version 99.0
    // is reported first, as NeedSelfUpgrade.
    EXPECT_THROW(BuildInfFile(path, "new.inf3"), SelfUpgrade::NeedSelfUpgrade);
}

TEST_F(BuildInfFileTest, PackagesOfAFailedReadingAreReleased) {
    // Packages made before a later fault: LeakSanitizer reports them if they
    // are lost with the failed object.
    failure(description(
        R"(<component name="x" description="X">)" + package("a") + package("b") +
        R"(</component><component name="y" description="Y"><keypackages/></component>)"));
    // Update and third-party packages are made before the nameless removable package stops the
    // reading.
    failure(description(std::string(kComponent) + "<updates updates_dir=\"u\">" + package("u1") +
                        "</updates><thirdparty thirdparty_dir=\"t\">" + package("t1") +
                        "</thirdparty><removable_packages><package/></removable_packages>"));
}

}  // namespace
