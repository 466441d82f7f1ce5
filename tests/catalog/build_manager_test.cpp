// The product catalogue read from a directory: the sample repository, the
// catalogue names and their fallback, the three kinds of catalogue file, every
// fault of the catalogue files, the pruning of releases that do not apply,
// lookups, selection and the visiting order.
#include "catalog/build_manager.h"

#include <gtest/gtest.h>

#include "catalog/self_upgrade_check.h"
#include "catalog_test_support.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "support/caught.h"
#include "support/sample_repo.h"
#include "support/sample_systems.h"
#include "sys/file_fetcher.h"

namespace {

using yb::test::caught;
using yb::test::InstalledTable;
using yb::test::LogCapture;
using yb::test::sampleRepo;
using yb::test::ScratchDir;
using Names = std::vector<std::string>;

using yb::test::debian12;

// Release ids in catalogue order; most tests compare these lists after reading or pruning.
Names releaseIds(const BuildManager& catalogue) {
    Names ids;
    for (const auto& r : catalogue.releases) ids.push_back(r->id);
    return ids;
}

// Reads the catalogue of the products source `source` (a directory, or a file
// in it) by `name`.
std::unique_ptr<BuildManager> readCatalogue(const std::string& source,
                                            const std::string& name = "") {
    // `source` may be a directory or a file in it, and `name` goes to the manager unchanged. An
    // empty name lets the manager try products.inf3 and then versions.inf3, as the fallback test
    // shows.
    FileFetcher fetcher(SourceUrl(source), "/nonexistent/target/");
    return std::make_unique<BuildManager>(fetcher, name);
}

// A catalogue file whose one vendor lists `products` (inner XML).
std::string vendors(const std::string& products) {
    // One vendor with one products element, from which the reader takes product, addon and
    // lazy_addon entries.
    return "<vendors><vendor><products>" + products + "</products></vendor></vendors>";
}

// A build for Debian 12 on x86_64 with config b.inf3. A release without any build is dropped while
// reading, so release() adds this one by default.
const char* const kBuild =
    R"(<build os_name="Linux" os_vendor="Debian" os_version="12" os_arch="x86_64" config="b.inf3"/>)";

// A product description with one key package and `releases` (inner XML).
std::string product(const std::string& releases, const std::string& id = "p") {
    // Minimal product description: the id, one key package list holding "<id>-core", then the
    // given releases.
    return "<product id=\"" + id + "\"><keypackages><keypackage>" + id +
           "-core</keypackage></keypackages>" + releases + "</product>";
}

std::string release(const std::string& id, const std::string& version,
                    const std::string& inner = kBuild) {
    // Every release made here has an empty name and allows upgrades from 0.1; both are accepted by
    // the reader.
    return "<release id=\"" + id + "\" name=\"\" version=\"" + version +
           "\" upgrade_allowed_from=\"0.1\">" + inner + "</release>";
}

TEST(BuildManager, ReadsTheSampleRepository) {
    LogCapture log;
    // Six releases remain. tavik-10.1.0 is dropped while reading because it has no builds, and
    // only a log line tells of it.
    auto catalogue = readCatalogue(sampleRepo() + "/");
    EXPECT_EQ(releaseIds(*catalogue), (Names{"tavik-9.0.0", "tavik-9.5.4", "tavik-10.0.0",
                                             "webloom-4.1.0", "webloom-4.2.0", "ozrin-2.1.0"}));
    EXPECT_NE(log.text().find("In release tavik-10.1.0 no builds\n"), std::string::npos);

    const auto tavik10 = catalogue->findReleaseById("tavik-10.0.0");
    ASSERT_TRUE(tavik10);
    EXPECT_EQ(tavik10->name, "Tavik 10");
    EXPECT_EQ(tavik10->upgrade_allowed_from.toString(), "9.5.0");
    ASSERT_EQ(tavik10->builds.size(), 7u);
    // The build config is prefixed with the directory of the product description ("tavik"), and
    // the parent link leads back to the owning release.
    EXPECT_EQ(tavik10->builds[2]->config, "tavik/debian/10.0.0-debian-12-x86_64-qx.inf3");
    EXPECT_EQ(tavik10->builds[2]->environment, "qx");
    EXPECT_EQ(tavik10->builds[2]->directory, "tavik");
    EXPECT_EQ(tavik10->builds[2]->getParent(), tavik10);
    // The first build of release 9.0.0 is marked deprecated in the sample data.
    EXPECT_TRUE(catalogue->findReleaseById("tavik-9.0.0")->builds[0]->deprecated);

    const auto tavik = catalogue->getProduct("tavik");
    EXPECT_EQ(tavik->name, "Tavik");
    EXPECT_EQ(tavik->keypackages(), (std::vector<Names>{{"tavik-core"}, {"tavik"}}));
    EXPECT_EQ(tavik->upgradeCodes, Names{"{5B1E0C52-7A7B-4C1D-9E11-TAVIK0000010}"});
    EXPECT_EQ(tavik->productCodes, Names{"{5B1E0C52-7A7B-4C1D-9E11-TAVIK0000009}"});
    EXPECT_EQ(tavik->product_site, "https://www.vellomark.example/tavik/");
    EXPECT_EQ(tavik->active_icon, "");
    // The incompatibility is declared on ozrin's side and lists webloom; the pruning tests below
    // use it in both directions.
    EXPECT_EQ(catalogue->getProduct("ozrin")->incompatibleProducts, Names{"webloom"});
    EXPECT_EQ(catalogue->getProduct("ozrin")->name, "OZRIN");

    const auto webloom = catalogue->findReleaseById("webloom-4.2.0");
    // best_with is a multimap, so one product can appear with several versions.
    EXPECT_EQ(webloom->best_with,
              (std::multimap<std::string, std::string>{{"tavik", "9.5.4"}, {"tavik", "10.0.0"}}));

    ASSERT_EQ(catalogue->addons.size(), 2u);
    EXPECT_EQ(catalogue->addons[0]->id, "tavik-antivirus-1.0.0");
    EXPECT_FALSE(catalogue->addons[0]->lazy);
    EXPECT_EQ(catalogue->addons[0]->compatibility.size(), 2u);
    ASSERT_EQ(catalogue->addons[0]->builds.size(), 1u);
    EXPECT_EQ(catalogue->addons[0]->builds[0]->config,
              "addons/antivirus/1.0.0-debian-12-x86_64.inf3");
    // Add-on builds have no parent release, unlike builds of product releases.
    EXPECT_FALSE(catalogue->addons[0]->builds[0]->getParent());
    // The second add-on comes from a lazy_addon entry.
    EXPECT_TRUE(catalogue->addons[1]->lazy);
}

TEST(BuildManager, FallsBackToVersionsOnlyWhenProductsCannotBeFetched) {
    auto legacy = readCatalogue(sampleRepo() + "/legacy/");
    // The legacy directory offers only versions.inf3, and its single release is read from there.
    EXPECT_EQ(releaseIds(*legacy), Names{"tavik-9.5.4"});

    // Both there: versions.inf3 is not even looked at.
    ScratchDir dir;
    dir.write("products.inf3", vendors(R"(<product id="p" reference="p.inf3"/>)"));
    // versions.inf3 is not well-formed, so reading p-1 proves it was never opened once
    // products.inf3 succeeded.
    dir.write("versions.inf3", "<broken");
    dir.write("p.inf3", product(release("p-1", "1.0")));
    EXPECT_EQ(releaseIds(*readCatalogue(dir.path())), Names{"p-1"});

    ScratchDir empty;
    error e = caught([&] { readCatalogue(empty.path()); });
    // When both names fail, one message gathers the catalogue prefix, the products.inf3 path and
    // both "Can't process" reasons. Each missing-file message is followed by a line break, and the
    // whole ends with an extra blank line.
    const std::string expected = Messages::getMessage("err_read_prodsinfo") + empty.path() +
                                 "/products.inf3: Can't process products.inf3: " +
                                 formatMessage("err_misfile", empty.path() + "/products.inf3") +
                                 "\nCan't process versions.inf3: " +
                                 formatMessage("err_misfile", empty.path() + "/versions.inf3") +
                                 "\n\n";
    EXPECT_EQ(e.get_messages(), expected);
    // A catalogue that cannot be read carries e_class 1 and e_support 2.
    EXPECT_EQ(e.e_class, 1);
    EXPECT_EQ(e.e_support, 2);

    // A name given is the only one tried.
    error named = caught([&] { readCatalogue(sampleRepo() + "/legacy/", "products.inf3"); });
    // With a name given there is no fallback, so versions.inf3 never appears in the message.
    EXPECT_EQ(named.get_messages().find("versions.inf3"), std::string::npos);
    EXPECT_TRUE(named.get_messages().starts_with(Messages::getMessage("err_read_prodsinfo") +
                                                 sampleRepo() + "/legacy/products.inf3: "))
        << named.get_messages();
}

TEST(BuildManager, AProductDescriptionServesAsTheWholeCatalogue) {
    // A product description read as the whole catalogue. Its build configs stay relative to its
    // own directory ("debian/..." without "tavik/"), and there are no add-ons.
    auto catalogue = readCatalogue(sampleRepo() + "/tavik/product.inf3", "product.inf3");
    EXPECT_EQ(releaseIds(*catalogue), (Names{"tavik-9.0.0", "tavik-9.5.4", "tavik-10.0.0"}));
    EXPECT_EQ(catalogue->getProduct("tavik")->name, "Tavik");
    EXPECT_EQ(catalogue->releases[0]->builds[0]->config, "debian/9.0.0-debian-12-x86_64.inf3");
    EXPECT_TRUE(catalogue->addons.empty());
}

TEST(BuildManager, ABuildDescriptionMakesACatalogueOfOneBuild) {
    // A single build description becomes one release with one build. The build's config is exactly
    // the given name, and its directory is empty.
    auto catalogue = readCatalogue(sampleRepo() + "/tavik/debian/10.0.0-debian-12-x86_64.inf3",
                                   "10.0.0-debian-12-x86_64.inf3");
    ASSERT_EQ(catalogue->releases.size(), 1u);
    const auto& r = *catalogue->releases[0];
    EXPECT_EQ(r.id, "tavik-10.0.0");
    EXPECT_EQ(r.version.toString(), "10.0.0");
    EXPECT_EQ(r.prod()->name, "Tavik");
    EXPECT_EQ(r.prod()->keypackages(), (std::vector<Names>{{"tavik-core"}, {"tavik"}}));
    ASSERT_EQ(r.builds.size(), 1u);
    EXPECT_EQ(r.builds[0]->config, "10.0.0-debian-12-x86_64.inf3");
    EXPECT_EQ(r.builds[0]->os_release_name, "bookworm");
    EXPECT_EQ(r.builds[0]->directory, "");
    EXPECT_TRUE(catalogue->addons.empty());

    ScratchDir dir;
    dir.write("b.inf3",
              R"(<build os_name="Linux" os_vendor="Debian" os_version="12" os_arch="x86_64"
        environment="" build_dir="pool"><product id="zeta"><release id="z" version="1.0" upgrade_allowed_from="0.9"/></product>
        <component name="c" description="C"><nimbotemplate name="t"/></component></build>)");
    // When the embedded product has no name, the product's name equals its id.
    EXPECT_EQ(readCatalogue(dir.path(), "b.inf3")->getProduct("zeta")->name, "zeta");
}

// A scratch source whose catalogue lists the product description p.inf3.
class CatalogueFaults : public ::testing::Test {
protected:
    // The catalogue path as it appears in messages.
    std::string catalogue() { return dir.path() + "/products.inf3"; }
    // Writes the catalogue with `entry` and the product description p.inf3, then returns what
    // reading throws. Each call overwrites both files, so one case's files do not remain for the
    // next.
    error readWithProduct(const std::string& description,
                          const std::string& entry = R"(<product id="p" reference="p.inf3"/>)") {
        dir.write("products.inf3", vendors(entry));
        dir.write("p.inf3", description);
        return caught([&] { readCatalogue(dir.path()); });
    }
    ScratchDir dir;
};

TEST_F(CatalogueFaults, XmlFaultsNameTheCatalogueFile) {
    struct Case {
        const char* what;
        std::string catalogueText;
        std::string productText;
        std::string message;
    } cases[] = {
        {"catalogue not well-formed", "<vendors><vendor>", "", ""},
        {"vendor without products", "<vendors><vendor/></vendors>", "",
         "There is no child element 'products' in tag 'vendor'"},
        {"incompatible_with without prod_id",
         vendors("<product id=\"p\" reference=\"p.inf3\">\n  <incompatible_with/></product>"), "",
         "There is no attribute 'prod_id' in element incompatible_with (row:2 col:3)"},
        {"key package without text", vendors(R"(<product id="p" reference="p.inf3"/>)"),
         "<product id=\"p\"><keypackages><keypackage/></keypackages></product>",
         "Text node not found in element 'keypackage'"},
        {"best_with version without text", vendors(R"(<product id="p" reference="p.inf3"/>)"),
         product(release("r", "1.0",
                         std::string(kBuild) + "<compatibility_info><best_with product_id=\"q\">"
                                               "<version/></best_with></compatibility_info>")),
         "Text node not found in element 'version'"},
    };
    // Faults met by the XML helpers, whether in the catalogue or in p.inf3, are reported under the
    // catalogue's path after "Can't parse", all with e_support 2. For the not well-formed case
    // only that prefix is checked.
    for (const auto& c : cases) {
        dir.write("products.inf3", c.catalogueText);
        dir.write("p.inf3", c.productText);
        error e = caught([&] { readCatalogue(dir.path()); });
        const std::string prefix = "Can't parse " + catalogue() + ": " + c.message;
        EXPECT_TRUE(e.get_messages().starts_with(prefix)) << c.what << ": " << e.get_messages();
        EXPECT_EQ(e.e_support, 2) << c.what;
    }
}

// Faults found by the product reader itself name p.inf3, plus row and column for releases and
// builds. The blank lines and spaces before the release put it at row 3, column 4.
TEST_F(CatalogueFaults, ProductDescriptionFaultsNameTheirFileAndPosition) {
    const std::string p = dir.path() + "/p.inf3";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
        int eClass;
    } cases[] = {
        {"not well-formed", "<product", "", 1},
        {"no root", "<!-- empty -->", formatMessage("err_inf3_root", p), 1},
        {"other root", "<products/>", formatMessage("err_inf3_nonprod", p), 1},
        {"no id", "<product/>", formatMessage("err_inf3_noid", p), 1},
        {"empty id", "<product id=\"\"/>", formatMessage("err_inf3_noid", p), 1},
        {"no key packages", "<product id=\"p\"/>", formatMessage("err_prod_keypkg", p), 1},
        {"first key package list empty",
         "<product id=\"p\"><keypackages/><keypackages><keypackage>a</keypackage></keypackages>"
         "</product>",
         formatMessage("err_prod_keypkg", p), 1},
        {"no release", product(""), formatMessage("err_inf3_norel", p), 1},
        {"release without upgrade_allowed_from",
         product("\n\n   <release id=\"r\" name=\"R\" version=\"1\">" + std::string(kBuild) +
                 "</release>"),
         formatMessage("err_inf3_upgalw", p, " (row 3, col 4)"), 1},
        {"release without id", product("<release/>"),
         formatMessage("err_inf3_relid", p, " (row 1, col 75)"), 1},
        {"build without config",
         product(
             release("r", "1.0",
                     "\n<build os_name=\"L\" os_vendor=\"D\" os_version=\"1\" os_arch=\"a\"/>")),
         formatMessage("err_inf3_bcfg", p, " (" + p + ": row 2, col 1)"), 1},
        {"build without os_vendor", product(release("r", "1.0", "<build os_name=\"L\"/>")),
         formatMessage("err_inf3_vndr", p, " (" + p + ": row 1, col 140)"), 1},
        {"best_with without product",
         product(release("r", "1.0",
                         std::string(kBuild) + "<compatibility_info><best_with/>"
                                               "</compatibility_info>")),
         "Empty prod_id in best_with", 0},
        {"best_with with an empty version",
         product(release("r", "1.0",
                         std::string(kBuild) + "<compatibility_info><best_with product_id=\"q\">"
                                               "<version></version></best_with>"
                                               "</compatibility_info>")),
         "Text node not found", 1},
    };
    // Three ways to check. An empty message means a parse failure, checked by the first 20
    // characters of err_inf3_parse and by the path. "Text node not found" is searched anywhere in
    // the message. All other cases must match exactly, with the given class.
    for (const auto& c : cases) {
        error e = readWithProduct(c.text);
        if (c.message.empty()) {
            EXPECT_TRUE(
                e.get_messages().starts_with(formatMessage("err_inf3_parse", p, "").substr(0, 20)))
                << c.what << ": " << e.get_messages();
            EXPECT_NE(e.get_messages().find(p), std::string::npos) << c.what;
        } else if (c.message == "Text node not found") {
            EXPECT_NE(e.get_messages().find(c.message), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(e.get_messages(), c.message + "\n") << c.what;
            EXPECT_EQ(e.e_class, c.eClass) << c.what;
        }
    }
}

TEST_F(CatalogueFaults, OtherFailuresOfTheCatalogue) {
    // A catalogue root the reader does not know ends with "Unsupported config file".
    dir.write("products.inf3", "<catalogue/>");
    EXPECT_EQ(caught([&] { readCatalogue(dir.path()); }).get_messages(),
              "Unsupported config file\n");

    // A product entry whose file is absent fails with err_misfile naming that file.
    error missing = readWithProduct("", R"(<product id="p" reference="missing.inf3"/>)");
    EXPECT_EQ(missing.get_messages(),
              formatMessage("err_misfile", dir.path() + "/missing.inf3") + "\n");

    // An absent add-on file also stops the whole reading, unlike a fault inside an add-on file,
    // which costs only the rest of that file.
    error addonMissing =
        readWithProduct(product(release("r", "1")), R"(<addon id="a" reference="a.inf3"/>)");
    EXPECT_EQ(addonMissing.get_messages(),
              formatMessage("err_misfile", dir.path() + "/a.inf3") + "\n");

    dir.write(
        "products.inf3",
        "<vendors><required_yarrowby version=\"4.0\"/><vendor><products/></vendor></vendors>");
    // A required_yarrowby element demands a newer installer, whether it sits in the catalogue root
    // or in a product description. Both throw NeedSelfUpgrade rather than an error.
    EXPECT_THROW(readCatalogue(dir.path()), SelfUpgrade::NeedSelfUpgrade);
    EXPECT_THROW(
        readWithProduct("<product id=\"p\"><required_yarrowby version=\"3.9.1\"/></product>"),
        SelfUpgrade::NeedSelfUpgrade);
}

TEST_F(CatalogueFaults, NamesThatLeaveTheRepositoryAreRefused) {
    ScratchDir outside;
    outside.write("p.inf3", product(release("r", "1")));
    // One reference climbs with ".." to the other scratch directory by its name; the other uses
    // its absolute path. Both are refused even though the file exists there.
    const std::string escaping[] = {
        "../" + std::filesystem::path(outside.path()).filename().string() + "/p.inf3",
        outside.path() + "/p.inf3"};
    for (const auto& reference : escaping) {
        error e = readWithProduct("", "<product id=\"p\" reference=\"" + reference + "\"/>");
        EXPECT_EQ(e.get_messages(), "The path '" + reference + "' in " + catalogue() +
                                        " is not a relative path inside the repository.\n");
    }
    // Build configs and patches are checked the same way. A patches value is refused when it holds
    // "../../x.xml" after an acceptable name.
    for (const char* attributes : {R"(config="../../etc/b.inf3")", R"(config="/etc/b.inf3")",
                                   R"(config="b.inf3" patches="ok.xml ../../x.xml")"}) {
        error e = readWithProduct(product(
            release("r", "1",
                    std::string(R"(<build os_name="L" os_vendor="D" os_version="1" os_arch="a" )") +
                        attributes + "/>")));
        EXPECT_NE(e.get_messages().find("is not a relative path inside the repository"),
                  std::string::npos)
            << attributes;
    }
}

TEST_F(CatalogueFaults, ReadsEveryFieldAsTheFormatSays) {
    // A vendor's second products element is not read, so the entry "ignored" and its missing file
    // cause no error. The unknown element "other" is skipped, and a second vendor adds its own
    // products.
    dir.write("products.inf3", R"(<vendors>
        <vendor><products><other id="x"/><product id="p" name="P" reference="sub/dir/p.inf3"/></products>
                <products><product id="ignored" reference="nope.inf3"/></products></vendor>
        <vendor><products><product id="q" name="Q" reference="q.inf3"/></products></vendor>
      </vendors>)");
    dir.write("sub/dir/p.inf3", R"(<product id="other-id">
        <keypackages><keypackage>a</keypackage><upgrade_code>U1</upgrade_code></keypackages>
        <keypackages><product_code>C1</product_code><upgrade_code>U2</upgrade_code></keypackages>
        <active_icon src="a.png"/><active_icon src="b.png"/><disabled_icon/>
        <release id="r1" name="" version="1.0" upgrade_allowed_from="0.5" details_url="http://x/[LOCALE]">
          <build os_name="L" os_vendor="D" os_version="1" os_arch="a" config="c.inf3"
                 deprecated="True" patches="p1.xml p2.xml" environment="qx"/>
          <compatibility_info><best_with product_id="q"><version>2.0</version><version>1.0</version>
            </best_with><best_with product_id="q"><version>2.0</version></best_with></compatibility_info>
          <compatibility_info><best_with product_id="z"><version>9</version></best_with></compatibility_info>
        </release>
        <release id="r2" name="R2" version="2.0" upgrade_allowed_from="1.0">
          <compatibility_info><best_with/></compatibility_info>
        </release>
      </product>)");
    dir.write("q.inf3", product(release("q1", "1.0"), "q"));
    auto catalogue = readCatalogue(dir.path());
    EXPECT_EQ(releaseIds(*catalogue), (Names{"r1", "q1"})) << "r2 has no builds: never checked";

    const auto p = catalogue->getProduct("p");
    EXPECT_EQ(p->name, "P") << "the entry's id and name count";
    // A keypackages list holding only codes gives an empty key package list, while upgrade codes
    // are gathered from every list.
    EXPECT_EQ(p->keypackages(), (std::vector<Names>{{"a"}, {}}));
    EXPECT_EQ(p->upgradeCodes, (Names{"U1", "U2"}));
    EXPECT_EQ(p->productCodes, Names{"C1"});
    // The first active_icon wins, and a disabled_icon without src gives an empty string.
    EXPECT_EQ(p->active_icon, "a.png");
    EXPECT_EQ(p->disabled_icon, "");

    const auto& r1 = *catalogue->releases[0];
    EXPECT_EQ(r1.details_url, "http://x/[LOCALE]");
    const Build& b = *r1.builds.at(0);
    // The config is prefixed with the directory of the product description, sub/dir.
    EXPECT_EQ(b.config, "sub/dir/c.inf3");
    EXPECT_EQ(b.directory, "sub/dir");
    // "True" is not the exact word, so deprecated stays false.
    EXPECT_FALSE(b.deprecated);
    // patches is kept as one string, with the space inside.
    EXPECT_EQ(b.patches, Names{"p1.xml p2.xml"});
    // Only the first compatibility_info is read, so z is absent. Repeated best_with entries keep
    // their duplicates, such as q 2.0 twice.
    EXPECT_EQ(r1.best_with,
              (std::multimap<std::string, std::string>{{"q", "2.0"}, {"q", "1.0"}, {"q", "2.0"}}));
    // q.inf3 sits at the root, so its config gets no prefix.
    EXPECT_EQ(catalogue->releases[1]->builds.at(0)->config, "b.inf3");
}

TEST_F(CatalogueFaults, AFaultInAnAddOnFileCostsOnlyTheRestOfThatFile) {
    // a, c and d are ordinary add-on entries and b is a lazy one; each add-on file holds a
    // different fault.
    dir.write("products.inf3", vendors(R"(<product id="p" reference="p.inf3"/>
        <addon id="a" reference="addons/a.inf3"/><lazy_addon id="b" reference="b.inf3"/>
        <addon id="c" reference="c.inf3"/><addon id="d" reference="d.inf3"/>)"));
    dir.write("p.inf3", product(release("r", "1.0")));
    // a1 is complete. a2 lacks compatibility_info, which ends the reading of a.inf3, so a3 is lost
    // too.
    dir.write("addons/a.inf3", R"(<addon>
        <release id="a1" name="A1" version="1.0"><compatibility_info>
          <compatible product_id="p" from_version="1.0" to_version="1.9"/></compatibility_info>
          <build os_name="L" os_vendor="D" os_version="1" os_arch="a" config="a1.inf3"/></release>
        <release id="a2"/>
        <release id="a3"><compatibility_info><compatible product_id="p" from_version="1" to_version="2"/>
        </compatibility_info></release></addon>)");
    // An empty from_version makes the compatibility entry wrong. The log shows the empty fields as
    // runs of spaces.
    dir.write("b.inf3", R"(<addon><release id="b1"><compatibility_info>
          <compatible product_id="p" from_version="" to_version="2"/></compatibility_info></release></addon>)");
    // The empty compatibility_info of c1 is a fault, and c2 after it is lost.
    dir.write("c.inf3", R"(<addon><release id="c1"><compatibility_info/></release>
        <release id="c2"><compatibility_info><compatible product_id="p" from_version="1" to_version="2"/>
        </compatibility_info></release></addon>)");
    dir.write("d.inf3", "<other/>");
    LogCapture log;
    auto catalogue = readCatalogue(dir.path());
    // Of all add-on releases only a1 survives, and its config gets the addons/ prefix.
    ASSERT_EQ(catalogue->addons.size(), 1u);
    const Addon& a1 = *catalogue->addons[0];
    EXPECT_EQ(a1.id, "a1");
    EXPECT_EQ(a1.builds.at(0)->config, "addons/a1.inf3");

    const std::string text = log.text();
    const std::string a = dir.path() + "/addons/a.inf3";
    EXPECT_NE(text.find("Error in parse " + a + ": Absent compatibility_info in addon\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Error in parse " + dir.path() + "/b.inf3: "), std::string::npos);
    EXPECT_NE(text.find("Wrong addon's compat info: p  from  to 2"), std::string::npos);
    EXPECT_NE(text.find("Error in parse " + dir.path() +
                        "/c.inf3: Absent compatible info in "
                        "addon c1\n"),
              std::string::npos);
    EXPECT_NE(text.find("Error in parse " + dir.path() + "/d.inf3: Root element name not match\n"),
              std::string::npos);
}

TEST(BuildManager, AddOnReleaseWithoutBuildsStays) {
    ScratchDir dir;
    dir.write("products.inf3", vendors(R"(<addon id="a" reference="a.inf3"/>)"));
    // An add-on release without builds is logged but kept, unlike a product release. With no
    // products in the catalogue, releases stays empty.
    dir.write("a.inf3", R"(<addon><release id="a1"><compatibility_info>
        <compatible product_id="p" from_version="1" to_version="2"/></compatibility_info></release></addon>)");
    LogCapture log;
    auto catalogue = readCatalogue(dir.path());
    ASSERT_EQ(catalogue->addons.size(), 1u);
    EXPECT_TRUE(catalogue->releases.empty());
    EXPECT_NE(log.text().find("In Addon a1 no builds\n"), std::string::npos);
}

class SampleCatalogue : public ::testing::Test {
protected:
    // Each test reads the sample repository afresh. Calling SetUp again inside a test starts over
    // from an unpruned catalogue.
    void SetUp() override { catalogue = readCatalogue(sampleRepo() + "/"); }
    // Hands an installed-package table and a system (Debian 12 by default) to checkActuality.
    // Pruning and the current-release queries need this call first.
    void check(InstalledTable installed, const Opsys& os = debian12) {
        catalogue->checkActuality(installed, os);
    }
    std::unique_ptr<BuildManager> catalogue;
};

TEST_F(SampleCatalogue, PrunesWhatDoesNotApplyHere) {
    // With tavik-core 9.5.4 installed, 9.5.4 is the current tavik release and tavik-10.0.0 becomes
    // an update. Webloom has nothing installed, so its three queries give "".
    check({{"tavik-core", "9.5.4"}});
    EXPECT_EQ(catalogue->getInstalledVersion("tavik"), "9.5.4");
    EXPECT_EQ(catalogue->getCurrentReleaseId("tavik"), "tavik-9.5.4");
    EXPECT_EQ(catalogue->getCurrentVersion("tavik"), "9.5.4");
    EXPECT_EQ(catalogue->getInstalledVersion("webloom"), "");
    EXPECT_EQ(catalogue->getCurrentReleaseId("webloom"), "");
    EXPECT_EQ(catalogue->getCurrentVersion("webloom"), "");
    EXPECT_EQ(catalogue->findReleaseById("tavik-10.0.0")->getUpdateMode(), Release::Update);
    catalogue->removeNotActualReleases();
    // Of the six releases, only tavik-9.0.0 is pruned here.
    EXPECT_EQ(releaseIds(*catalogue), (Names{"tavik-9.5.4", "tavik-10.0.0", "webloom-4.1.0",
                                             "webloom-4.2.0", "ozrin-2.1.0"}));
}

TEST_F(SampleCatalogue, AsksTheInstalledPackagesOfTheRepository) {
    // Two versions of tavik-core and one webloom package, loaded below as installed packages with
    // type 's'.
    const std::string cache =
        "F:tavik-core-9.5.3-1.x86_64.rpm\nN:tavik-core\nV:9.5.3\nL:1\nA:x86_64\nX:\n"
        "F:tavik-core-9.5.4-3.x86_64.rpm\nN:tavik-core\nV:9.5.4\nL:3\nA:x86_64\nX:\n"
        "F:webloom-4.1.0-1.x86_64.rpm\nN:webloom\nV:4.1.0\nL:1\nA:x86_64\nX:\n";
    Repository repository;
    // fmemopen reads the string in place, opened for reading only.
    FILE* stream = fmemopen(const_cast<char*>(cache.data()), cache.size(), "r");
    repository.addFromCache(stream, 's', Repository::DUPS_ADD, nullptr);
    std::fclose(stream);
    // An available package is no installed one.
    const std::string available =
        "F:ozrin-agent-2.1.0-1.x86_64.rpm\nN:ozrin-agent\nV:2.1.0\n"
        "L:1\nA:x86_64\nX:\n";
    stream = fmemopen(const_cast<char*>(available.data()), available.size(), "r");
    // The same record shape loaded with type 'u' counts as available, not installed.
    repository.addFromCache(stream, 'u', Repository::DUPS_ADD, nullptr);
    std::fclose(stream);

    catalogue->checkActuality(&repository, debian12);
    EXPECT_EQ(catalogue->getCurrentReleaseId("tavik"), "tavik-9.5.4") << "the highest installed";
    EXPECT_EQ(catalogue->getInstalledVersion("webloom"), "4.1.0");
    EXPECT_EQ(catalogue->getInstalledVersion("ozrin"), "");
    // With ozrin-agent only available, ozrin has no installed version and its release is offered
    // for installation.
    EXPECT_EQ(catalogue->findReleaseById("ozrin-2.1.0")->getUpdateMode(), Release::Install);
}

TEST_F(SampleCatalogue, OnlyBuildsForThisSystemCount) {
    // For an Ubuntu 22.04 system only tavik-10.0.0 survives pruning.
    check({}, Opsys("Linux", "Ubuntu", "22.04", "x86_64", ""));
    catalogue->removeNotActualReleases();
    EXPECT_EQ(releaseIds(*catalogue), Names{"tavik-10.0.0"});
}

TEST_F(SampleCatalogue, AnInstalledProductDropsTheProductsItConflictsWith) {
    {
        LogCapture log;
        // An installed ozrin-agent makes ozrin installed. Since ozrin declares webloom
        // incompatible, both webloom releases go, and the log names the installed version.
        check({{"ozrin-agent", "2.0.5"}});
        catalogue->removeNotActualReleases();
        EXPECT_EQ(releaseIds(*catalogue),
                  (Names{"tavik-9.0.0", "tavik-9.5.4", "tavik-10.0.0", "ozrin-2.1.0"}));
        EXPECT_NE(log.text().find("DEBUG: drop webloom-4.1.0 because version 2.0.5 of conflicting "
                                  "product 'ozrin' is allready installed.\n"),
                  std::string::npos);
    }
    // The other way round: Webloom installed drops OZRIN, whose product declares the conflict.
    SetUp();
    // The declaration on ozrin's side also works from webloom's side: an installed webloom removes
    // ozrin's release.
    check({{"webloom", "4.1.0"}});
    catalogue->removeNotActualReleases();
    EXPECT_EQ(releaseIds(*catalogue), (Names{"tavik-9.0.0", "tavik-9.5.4", "tavik-10.0.0",
                                             "webloom-4.1.0", "webloom-4.2.0"}));
    // Both installed: the decision is made before anything is erased.
    SetUp();
    check({{"webloom", "4.1.0"}, {"ozrin-agent", "2.1.0"}});
    catalogue->removeNotActualReleases();
    EXPECT_EQ(releaseIds(*catalogue), (Names{"tavik-9.0.0", "tavik-9.5.4", "tavik-10.0.0"}));
}

TEST_F(SampleCatalogue, InstalledStateIsNeededFirst) {
    // Before checkActuality, both pruning and getCurrentReleaseId fail with class 3, while
    // getInstalledVersion just answers "".
    EXPECT_EQ(caught([&] { catalogue->removeNotActualReleases(); }).e_class, 3);
    EXPECT_EQ(caught([&] { catalogue->getCurrentReleaseId("tavik"); }).e_class, 3);
    EXPECT_EQ(catalogue->getInstalledVersion("nothing"), "");
}

TEST_F(SampleCatalogue, SelectsReleases) {
    // The newest tavik release is 10.0.0, and an unknown product gives "".
    EXPECT_EQ(catalogue->getNewestReleaseId("tavik"), "tavik-10.0.0");
    EXPECT_EQ(catalogue->getNewestReleaseId("nothing"), "");
    catalogue->selectRelease("tavik", "tavik-10.0.0");
    catalogue->selectRelease("webloom", "webloom-4.2.0");
    EXPECT_EQ(catalogue->getSelectedReleaseIds(), (Names{"tavik-10.0.0", "webloom-4.2.0"}));
    EXPECT_TRUE(catalogue->isProductSelected("webloom"));
    EXPECT_FALSE(catalogue->isProductSelected("ozrin"));

    // A product holds at most one selected release, so choosing 9.5.4 replaces 10.0.0.
    catalogue->selectRelease("tavik", "tavik-9.5.4");
    EXPECT_EQ(catalogue->getSelectedReleaseIds(), (Names{"tavik-9.5.4", "webloom-4.2.0"}));
    catalogue->unselectProduct("webloom");
    EXPECT_EQ(catalogue->getSelectedReleaseIds(), Names{"tavik-9.5.4"});

    catalogue->selectRelease("webloom", "webloom-4.1.0");
    // With an empty product id the release is still found, and the selection ends up holding
    // ozrin-2.1.0 alone.
    catalogue->selectRelease("", "ozrin-2.1.0");
    EXPECT_EQ(catalogue->getSelectedReleaseIds(), Names{"ozrin-2.1.0"});
    catalogue->unselectAll();
    EXPECT_TRUE(catalogue->getSelectedReleaseIds().empty());

    catalogue->selectRelease("tavik", "tavik-9.5.4");
    // Asking for a release of another product fails with class 2, and tavik's earlier selection is
    // gone afterwards.
    error noRelease = caught([&] { catalogue->selectRelease("tavik", "webloom-4.1.0"); });
    EXPECT_EQ(noRelease.get_messages(), "There is no release with ID webloom-4.1.0 in tavik\n");
    EXPECT_EQ(noRelease.e_class, 2);
    EXPECT_FALSE(catalogue->isProductSelected("tavik"));
    error noProduct = caught([&] { catalogue->selectRelease("nothing", "x"); });
    // An unknown product id fails with its own message.
    EXPECT_EQ(noProduct.get_messages(), "There is no product with ID nothing\n");
}

TEST(BuildManager, NewestReleaseKeepsTheFirstOfEqualsAndNeverTakesZero) {
    ScratchDir dir;
    dir.write("products.inf3", vendors(R"(<product id="p" reference="p.inf3"/>
        <product id="z" reference="z.inf3"/>)"));
    // Two releases at 2.0: the first in document order wins over the later one and over 1.5.
    dir.write("p.inf3",
              product(release("p-a", "2.0") + release("p-b", "2.0") + release("p-c", "1.5")));
    dir.write("z.inf3", product(release("z-a", "0") + release("z-b", "0"), "z"));
    auto catalogue = readCatalogue(dir.path());
    EXPECT_EQ(catalogue->getNewestReleaseId("p"), "p-a");
    // Version "0" never counts as newest, so a product whose releases are all at 0 gives "".
    EXPECT_EQ(catalogue->getNewestReleaseId("z"), "");
}

TEST_F(SampleCatalogue, ErasesAReleaseByIdentity) {
    // eraseRelease takes a weak_ptr. After the erase the release is gone, and the weak_ptr has
    // expired.
    std::weak_ptr<Release> webloom = catalogue->findReleaseById("webloom-4.1.0");
    catalogue->eraseRelease(webloom);
    EXPECT_FALSE(catalogue->findReleaseById("webloom-4.1.0"));
    EXPECT_EQ(catalogue->releases.size(), 5u);
    // A fresh release object is not in the catalogue even though its product is, so nothing is
    // removed: removal goes by identity.
    catalogue->eraseRelease(
        std::make_shared<Release>(catalogue->getProduct("tavik"), "x", "", "1", "1"));
    EXPECT_EQ(catalogue->releases.size(), 5u) << "not in the catalogue: nothing happens";
    // The expired weak_ptr cannot be turned back into a shared_ptr, so std::bad_weak_ptr escapes.
    EXPECT_THROW(catalogue->eraseRelease(webloom), std::bad_weak_ptr);
}

// Writes down what a visitor is shown.
class Recorder : public BuildManager::Visitor {
public:
    // Each callback appends a tag letter plus the release or add-on id, or the vendor for a build.
    void visitRelease(std::shared_ptr<Release> r) override { seen.push_back("R " + r->id); }
    void leaveRelease(std::shared_ptr<Release> r) override { seen.push_back("L " + r->id); }
    void visitAddon(Addon& a) override { seen.push_back("A " + a.id); }
    void visitBuild(Build& b) override { seen.push_back("B " + b.os_vendor); }
    Names seen;
};

TEST_F(SampleCatalogue, VisitsReleasesWithTheirBuildsThenAddOns) {
    // The erase covers the third release up to, but not including, the last. That leaves
    // tavik-9.0.0, tavik-9.5.4 and ozrin-2.1.0.
    catalogue->releases.erase(catalogue->releases.begin() + 2, catalogue->releases.end() - 1);
    Recorder recorder;
    catalogue->accept(recorder);
    // Each release is framed by its visit and leave calls around its builds. Add-ons come after
    // all releases, and their builds are not shown to the visitor.
    EXPECT_EQ(recorder.seen,
              (Names{"R tavik-9.0.0", "B Debian", "B CentOS", "L tavik-9.0.0", "R tavik-9.5.4",
                     "B Debian", "B CentOS", "L tavik-9.5.4", "R ozrin-2.1.0", "B Debian",
                     "L ozrin-2.1.0", "A tavik-antivirus-1.0.0", "A tavik-backup-1.2.0"}));
}

TEST_F(SampleCatalogue, RecordsOutliveTheCatalogue) {
    // The release and add-on records are shared objects. Holding them keeps them valid after the
    // catalogue is destroyed, together with their product and parent links.
    auto release = catalogue->findReleaseById("tavik-10.0.0");
    auto addon = catalogue->addons[0];
    catalogue.reset();
    EXPECT_EQ(release->prod()->id, "tavik");
    EXPECT_EQ(release->builds[0]->getParent(), release);
    EXPECT_EQ(addon->builds.size(), 1u);
}

}  // namespace
