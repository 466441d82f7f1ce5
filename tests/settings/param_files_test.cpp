// Setting values in and out: loading from an option map, the answers file
// written byte for byte when the manager ends (and read back by the options
// at the next start), and the export files the products read. Files live in
// the sandbox home and /tmp.
#include "settings/param_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/messages.h"
#include "settings/param_types.h"
#include "settings_test_support.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "sys/options.h"

namespace {

using yb::test::CapturedLog;
using yb::test::caught;
using yb::test::homeDirectory;
using yb::test::TestComponent;

// Runs the body in a sandbox with a private home, so the answers file that each ParamManager
// writes when it ends lands under a throwaway home directory.
void inSandbox(const std::function<void()>& body) { YB_IN_SANDBOX(body, {.privateHome = true}); }

// Reads the file in binary mode so that the answers and export files can be compared byte for
// byte, with no newline translation.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent directories first. The tests use this both to seed an answers file and to put
// a plain file where a directory is expected.
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat, so a symbolic link reports its own mode and not its target's. The mask keeps the
// permission bits plus the set-id and sticky bits. If lstat fails, the failure is recorded against
// the path and the zeroed struct yields 0.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::string answersPath() { return homeDirectory() + "/.yarrowby/options.ini"; }

// The ASSERT only returns from this helper, not from the calling test. The root element is handed
// to the manager together with the owning component, which is what ties each setting to a product.
void load(ParamManager& manager, TestComponent& owner, const std::string& xml) {
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    manager.loadComponentSettings(&owner, document.RootElement());
}

// Searches only the top-level settings list. Nested settings, such as cert inside ssl, must be
// reached through the branch of their parent. A missing id gives nullptr, and callers dereference
// the result directly.
std::shared_ptr<Param> find(const ParamManager& manager, const std::string& id) {
    for (const auto& setting : manager.getSettings())
        if (setting->getId() == id) return setting;
    return nullptr;
}

// The settings of the tavik core component, as the sample repository's
// description declares them, plus a boolean with a nested setting.
const char* const coreSettings =
    "<settings>"
    "<setting id='admin_email' type='email' default-value='admin@localhost'>"
    "<error-message>Not an address.</error-message></setting>"
    "<setting id='admin_password' type='password' min-length='8' behaviour='secure'/>"
    "<setting id='panel_port' type='integer' min='1024' max='65535' default-value='8880'/>"
    "<setting id='ssl' type='boolean'><setting id='cert' type='string'/></setting>"
    "<setting id='notice' type='static-text'/>"
    "<setting id='token' type='hidden'/>"
    "</settings>";

// The components core and installed both belong to product tavik. Only the one built with the
// extra argument 3 has its setting treated as read-only, as the db_name log line below shows.
TEST(ParamLoader, ValuesFromTheOptionMap) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        TestComponent core("tavik");
        TestComponent installed("tavik", 3);
        TestComponent other("webloom");
        ParamManager manager;
        load(manager, core, coreSettings);
        load(manager, installed, "<settings><setting id='db_name' type='string'/></settings>");
        load(manager, other, "<settings><setting id='admin_email' type='email'/></settings>");

        // The map is keyed by product and then by setting id. The entry "unknown" matches no
        // setting, and the webloom entry must reach only the webloom setting of the same id.
        const ParamManager::OptionMap options = {
            {"tavik",
             {{"admin_email", "not an address"},
              {"admin_password", "secret-password"},
              {"panel_port", "8443"},
              {"ssl", "no"},
              {"cert", "/etc/cert.pem"},
              {"notice", "x"},
              {"token", "y"},
              {"db_name", "panel"},
              {"unknown", "z"}}},
            {"webloom", {{"admin_email", "web@example.com"}}},
        };
        ParamManager::ParamLoader loader(options);
        // A null start and onlyChecked false walk every setting from the first top-level one.
        manager.accept(loader, nullptr, false);

        // Only the invalid email counts as refused. Read-only, static, hidden and unknown entries
        // are passed over without adding to the count.
        EXPECT_EQ(loader.getRefused(), 1);
        EXPECT_FALSE(find(manager, "admin_email")->isDefined());
        // Index 7 is worked out like this: core contributes six top-level settings (0 to 5),
        // installed adds db_name at 6, and webloom's admin_email lands at 7. find would return
        // tavik's setting of the same id instead.
        EXPECT_EQ(manager.getSettings()[7]->getValue(), "web@example.com");
        EXPECT_EQ(find(manager, "admin_password")->getValue(), "secret-password");
        EXPECT_EQ(find(manager, "panel_port")->getValue(), "8443");
        // The option "no" is stored in the normalised form "false".
        EXPECT_EQ(find(manager, "ssl")->getValue(), "false");
        // The boolean's new value leaves its branch out of the walk.
        auto cert =
            std::dynamic_pointer_cast<SubParams>(find(manager, "ssl"))->getBranch("true")[0];
        // cert had the option "/etc/cert.pem", but once ssl is false the walk never enters the
        // "true" branch, so the value is never applied.
        EXPECT_FALSE(cert->isDefined());
        EXPECT_FALSE(find(manager, "notice")->isDefined());
        EXPECT_FALSE(find(manager, "token")->isDefined());
        EXPECT_FALSE(find(manager, "db_name")->isDefined());

        // Each applied option is logged as [product][id]=value.
        EXPECT_TRUE(
            log.holds("DEBUG: ParamLoader: set component from option: "
                      "[tavik][panel_port]=8443\n"));
        EXPECT_TRUE(
            log.holds("DEBUG: ParamLoader: skip of set read-only option: "
                      "[tavik][db_name]=panel\n"));
        // The refusal text joins the description's own error-message and the library message with
        // " - ".
        EXPECT_TRUE(log.holds("DEBUG: ParamLoader: Set param error: Not an address. - " +
                              Messages::getMessage("err_not_email") + "\n"));
        // The secure behaviour masks the value in the log as eight asterisks, and the plain value
        // never appears.
        EXPECT_TRUE(log.holds("[tavik][admin_password]=********\n"));
        EXPECT_FALSE(log.holds("secret-password"));
    });
}

// The path setting declared with exists='no' still refuses a relative path. The refusal text is
// again the description's message followed by the library's.
TEST(ParamLoader, RefusalWithAValidationMessage) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        TestComponent core;
        ParamManager manager;
        load(manager, core,
             "<settings><setting id='dir' type='path' exists='no'>"
             "<error-message>Bad directory.</error-message></setting></settings>");
        const ParamManager::OptionMap options = {{"tavik", {{"dir", "relative"}}}};
        ParamManager::ParamLoader loader(options);
        manager.accept(loader, nullptr, true);
        EXPECT_EQ(loader.getRefused(), 1);
        EXPECT_TRUE(log.holds("DEBUG: ParamLoader: Set param error: Bad directory. - " +
                              Messages::getMessage("param_path_not_full") + "\n"));
    });
}

// A component with an empty product name has no product to look options up by. The walk raises an
// error instead of skipping the setting.
TEST(ParamLoader, ComponentWithoutProductIsInternal) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        TestComponent nameless("");
        ParamManager manager;
        load(manager, nameless, "<settings><setting id='a' type='string'/></settings>");
        const ParamManager::OptionMap options;
        ParamManager::ParamLoader loader(options);
        error e = caught([&] { manager.accept(loader, nullptr, false); });
        EXPECT_NE(e.get_messages().find("ParamManager, line 475."), std::string::npos);
    });
}

// The answers file is written by the manager's destructor, so the inner braces end the manager
// before the file is read.
TEST(ParamAnswersFile, WrittenWhenTheManagerEnds) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        // webloom is built as not checked, so its answer "unchecked" must not be saved. ozrin has
        // only an unset setting, so it gets no section at all.
        TestComponent core("tavik"), site("site-builder"), empty("ozrin"),
            unchecked("webloom", 1, false);
        {
            ParamManager manager;
            load(manager, core, coreSettings);
            load(manager, site,
                 "<settings><setting id='lives9_x' type='string'/>"
                 "<setting id='under_x' type='string'/>"
                 "<setting id='det' type='string' behaviour='detectable'>"
                 "<read-setting-value/></setting></settings>");
            load(manager, empty, "<settings><setting id='unset' type='string'/></settings>");
            load(manager, unchecked, "<settings><setting id='w' type='string'/></settings>");
            find(manager, "admin_email")->setValue("root@example.com");
            find(manager, "admin_password")->setValue("secret-password");
            find(manager, "ssl")->setValue("false");
            find(manager, "notice")->setValue("n");
            find(manager, "token")->setValue("t");
            find(manager, "lives9_x")->setValue("quote \" backslash \\ tab\t caf\xc3\xa9");
            find(manager, "under_x")->setValue("");
            find(manager, "det")->setValue("detected");
            find(manager, "w")->setValue("unchecked");
        }
        // Only admin_email, ssl, lives9_x and under_x survive. The secure password, the static and
        // hidden settings, the detectable det and the unchecked w are all left out. An empty value
        // is still written as "". The quote and backslash get a backslash, while tab and non-ASCII
        // bytes become lowercase \xHH escapes. Each section ends with three blank lines, and
        // site-builder comes before tavik although tavik was loaded first.
        EXPECT_EQ(readFile(answersPath()),
                  "[site-builder]\n"
                  "lives9_x=\"quote \\\" backslash \\\\ tab\\x09 caf\\xc3\\xa9\"\n"
                  "under_x=\"\"\n"
                  "\n\n\n"
                  "[tavik]\n"
                  "admin_email=\"root@example.com\"\n"
                  "ssl=\"false\"\n"
                  "\n\n\n");
        // The file is private to the owner (0600), and so is the directory holding it (0700).
        EXPECT_EQ(modeOf(answersPath()), 0600u);
        EXPECT_EQ(modeOf(homeDirectory() + "/.yarrowby"), 0700u);
        EXPECT_FALSE(log.holds("secret-password"));

        // The next start reads every id and value back unchanged, and the
        // next run's settings take them.
        static char* noArguments[] = {const_cast<char*>("yarrowby"), nullptr};
        Options::programArgc = 1;
        Options::programArgv = noArguments;
        // Unprintable bytes, written as backslash-x escapes, read back as
        // the letter x and two digits.
        const std::string readBack = "quote \" backslash \\ tabx09 cafxc3xa9";
        EXPECT_EQ(Options::instance().settings.at("site-builder").at("lives9_x"), readBack);
        // A fresh manager over the same components pulls the saved values through loadParams. The
        // password was never saved, so it stays undefined.
        ParamManager next;
        load(next, core, coreSettings);
        load(next, site, "<settings><setting id='lives9_x' type='string'/></settings>");
        next.loadParams();
        EXPECT_EQ(find(next, "admin_email")->getValue(), "root@example.com");
        EXPECT_EQ(find(next, "ssl")->getValue(), "false");
        EXPECT_EQ(find(next, "lives9_x")->getValue(), readBack);
        EXPECT_FALSE(find(next, "admin_password")->isDefined());
    });
}

// The file is written anew: answers read at start-up for products and
// components not checked in this run are not written back.
TEST(ParamAnswersFile, OnlyThisRunsCheckedComponentsAnswersStay) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        // The seeded file holds answers that this run must drop. The password is secure,
        // mail_relay belongs to a component that is not checked, cert sits under ssl's unwalked
        // "true" branch once ssl is false, and webloom is not loaded at all.
        writeFile(answersPath(),
                  "[tavik]\n"
                  "admin_email=\"old@example.com\"\n"
                  "admin_password=\"leaked-earlier\"\n"
                  "mail_relay=\"relay.example.com\"\n"
                  "cert=\"/etc/old.pem\"\n"
                  "\n\n\n"
                  "[webloom]\n"
                  "theme=\"dark\"\n"
                  "\n\n\n");
        TestComponent core("tavik"), mail("tavik", 1, false);
        {
            ParamManager manager;
            load(manager, core, coreSettings);
            load(manager, mail, "<settings><setting id='mail_relay' type='host-name'/></settings>");
            find(manager, "admin_email")->setValue("new@example.com");
            // "no" is saved as "false", as in the loader test.
            find(manager, "ssl")->setValue("no");
        }
        EXPECT_EQ(readFile(answersPath()),
                  "[tavik]\n"
                  "admin_email=\"new@example.com\"\n"
                  "ssl=\"false\"\n"
                  "\n\n\n");
    });
}

// A manager whose settings hold only defaults still creates the answers file, empty and with mode
// 0600. The admin_email default does not count as an answer.
TEST(ParamAnswersFile, NothingToSaveLeavesAnEmptyFile) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        TestComponent core;
        {
            ParamManager manager;
            load(manager, core, coreSettings);
        }
        EXPECT_EQ(readFile(answersPath()), "");
        EXPECT_EQ(modeOf(answersPath()), 0600u);
        EXPECT_TRUE(log.holds("ParamManager::ParamFileSaver::~ParamFileSaver: nothing to dump\n"));
    });
}

// A plain file sits where the .yarrowby directory must go. The test reaching its checks shows that
// no error escaped the destructor.
TEST(ParamAnswersFile, FailureLoggedNotRaised) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        const std::string directory = homeDirectory() + "/.yarrowby";
        writeFile(directory, "in the way");
        // The nameless component's setting gets a value, so saving meets a setting without a
        // product. At save time this is only logged, unlike the error raised by the loader walk.
        TestComponent core, nameless("");
        {
            ParamManager manager;
            load(manager, core, coreSettings);
            load(manager, nameless, "<settings><setting id='orphan' type='string'/></settings>");
            find(manager, "admin_email")->setValue("root@example.com");
            find(manager, "orphan")->setValue("x");
        }
        EXPECT_TRUE(log.holds("ERROR: path " + directory + " exists, but it is not directory\n"));
        EXPECT_TRUE(log.holds("ERROR: ParamManager: param orphan without product ID\n"));
        // The file in the way is left untouched.
        EXPECT_EQ(readFile(directory), "in the way");
        // The manager clears ParamManager::current as it ends, even after these failures.
        EXPECT_EQ(ParamManager::current, nullptr);
    });
}

}  // namespace

namespace {

// A umask of 022 makes a file created with the default permissions come out as 0644. That is the
// mode the site file shows below, while tavik's file, which holds the secure password, is 0600.
TEST(ParamExportFiles, OneFilePerProductWhileTheManagerLives) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        ::umask(022);
        // core and web share product tavik but name different files. Only tavik.params is written,
        // and it holds the settings of both components. The unchecked webloom component is not
        // exported.
        TestComponent core("tavik"), web("tavik"), site("site-builder"),
            unchecked("webloom", 1, false);
        core.build->parameters_file = "/tmp/export/tavik.params";
        web.build->parameters_file = "/tmp/export/other-path-of-tavik.params";
        site.build->parameters_file = "/tmp/export/new-dir/site.params";
        unchecked.build->parameters_file = "/tmp/export/webloom.params";
        {
            ParamManager manager;
            load(manager, core, coreSettings);
            load(manager, web,
                 "<settings><setting id='docroot' type='path' exists='no'/>"
                 "<setting id='det' type='string' behaviour='detectable'>"
                 "<read-setting-value/></setting></settings>");
            load(manager, site, "<settings><setting id='title' type='string'/></settings>");
            load(manager, unchecked, "<settings><setting id='w' type='string'/></settings>");
            find(manager, "admin_email")->setValue("root@example.com");
            find(manager, "admin_password")->setValue("secret \"pass\"");
            find(manager, "ssl")->setValue("no");
            find(manager, "token")->setValue("hidden-token");
            find(manager, "docroot")->setValue("/var/www/");
            find(manager, "det")->setValue("detected");
            find(manager, "title")->setValue("caf\xc3\xa9\t\\");
            find(manager, "w")->setValue("not exported");

            // exportParams writes one file per product and records each path in getExportedFiles,
            // in the order written.
            manager.exportParams();
            EXPECT_EQ(manager.getExportedFiles(),
                      (std::vector<std::string>{"/tmp/export/tavik.params",
                                                "/tmp/export/new-dir/site.params"}));
            // Unlike the answers file, the export includes the secure password, the hidden token
            // and the detectable det. It has no section headers or trailing blank lines. The
            // trailing slash of the path value "/var/www/" is dropped, and notice, never set, is
            // absent.
            EXPECT_EQ(readFile("/tmp/export/tavik.params"),
                      "admin_email=\"root@example.com\"\n"
                      "admin_password=\"secret \\\"pass\\\"\"\n"
                      "ssl=\"false\"\n"
                      "token=\"hidden-token\"\n"
                      "docroot=\"/var/www\"\n"
                      "det=\"detected\"\n");
            EXPECT_EQ(modeOf("/tmp/export/tavik.params"), 0600u);
            // The missing new-dir directory is created for the site file. Its value is escaped the
            // same way as in the answers file.
            EXPECT_EQ(readFile("/tmp/export/new-dir/site.params"),
                      "title=\"caf\\xc3\\xa9\\x09\\\\\"\n");
            EXPECT_EQ(modeOf("/tmp/export/new-dir/site.params"), 0644u);
            EXPECT_FALSE(std::filesystem::exists("/tmp/export/other-path-of-tavik.params"));
            EXPECT_FALSE(std::filesystem::exists("/tmp/export/webloom.params"));
            EXPECT_FALSE(log.holds("secret"));
            // Exported secure values are masked in the log like loaded ones.
            EXPECT_TRUE(log.holds("DEBUG: export to file param admin_password=********\n"));

            // A second export replaces the files; nothing is left beside them.
            find(manager, "title")->setValue("second");
            // The rewrite leaves new-dir with its single file, so no temporary file stays beside
            // it. The exported list does not grow with repeats and still has 2 entries.
            manager.exportParams();
            EXPECT_EQ(readFile("/tmp/export/new-dir/site.params"), "title=\"second\"\n");
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator("/tmp/export/new-dir"),
                                    std::filesystem::directory_iterator()),
                      1);
            EXPECT_EQ(manager.getExportedFiles().size(), 2u);
        }
        // The manager removes the files it exported when it ends.
        EXPECT_FALSE(std::filesystem::exists("/tmp/export/tavik.params"));
        EXPECT_FALSE(std::filesystem::exists("/tmp/export/new-dir/site.params"));
    });
}

TEST(ParamExportFiles, ALinkAtThePathIsReplacedNotFollowed) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        writeFile("/tmp/victim", "untouched");
        std::filesystem::create_directories("/tmp/export");
        // The export path is made a symbolic link to another file before the export runs.
        std::filesystem::create_symlink("/tmp/victim", "/tmp/export/tavik.params");
        TestComponent core;
        core.build->parameters_file = "/tmp/export/tavik.params";
        {
            ParamManager manager;
            load(manager, core, coreSettings);
            find(manager, "admin_password")->setValue("secret-password");
            manager.exportParams();
            // The link itself is replaced by a regular file. modeOf uses lstat, so the 0600 below
            // is the new file's own mode.
            EXPECT_FALSE(std::filesystem::is_symlink("/tmp/export/tavik.params"));
            EXPECT_EQ(readFile("/tmp/export/tavik.params"), "admin_password=\"secret-password\"\n");
            EXPECT_EQ(modeOf("/tmp/export/tavik.params"), 0600u);
        }
        // The former link target keeps its contents, so the export never wrote through the link.
        EXPECT_EQ(readFile("/tmp/victim"), "untouched");
    });
}

TEST(ParamExportFiles, FilesThatCannotBeWrittenAreErrors) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        // none has no parameters_file set. third is used only in the second manager.
        TestComponent first("first"), second("second"), third("third"), none("none");
        first.build->parameters_file = "/tmp/first.params";
        second.build->parameters_file = "/tmp/a-directory";
        third.build->parameters_file = "/proc/no-such-place/third.params";
        std::filesystem::create_directories("/tmp/a-directory");
        {
            ParamManager manager;
            // The components are loaded in the order none, first, second, so first's file is
            // written before second's path fails.
            for (TestComponent* owner : {&none, &first, &second})
                load(manager, *owner, "<settings><setting id='s' type='string'/></settings>");
            for (const auto& setting : manager.getSettings()) setting->setValue("v");
            error e = caught([&] { manager.exportParams(); });
            // A directory at the export path stops the export with error class 4. first.params has
            // been written by then and stays in the exported list.
            EXPECT_EQ(e.get_messages(), "can't rewrite non-regular file /tmp/a-directory\n");
            EXPECT_EQ(e.e_class, 4);
            // A product whose build names no file is no failure.
            EXPECT_TRUE(log.holds("the build of product none names no file"));
            EXPECT_EQ(manager.getExportedFiles(), (std::vector<std::string>{"/tmp/first.params"}));
        }
        // What was written before the failure is removed all the same.
        EXPECT_FALSE(std::filesystem::exists("/tmp/first.params"));
        EXPECT_TRUE(std::filesystem::is_directory("/tmp/a-directory"));
        {
            ParamManager manager;
            load(manager, third, "<settings><setting id='s' type='string'/></settings>");
            manager.getSettings()[0]->setValue("v");
            // No directory can be created under /proc, so this export also fails with class 4 and
            // records no file.
            error e = caught([&] { manager.exportParams(); });
            EXPECT_EQ(e.e_class, 4);
            EXPECT_TRUE(manager.getExportedFiles().empty());
        }
    });
}

// The exported path is replaced by a non-empty directory before the manager ends. Removing it then
// fails, and that failure is only logged.
TEST(ParamExportFiles, RemovalFailureLoggedNotRaised) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        CapturedLog log;
        TestComponent core;
        core.build->parameters_file = "/tmp/tavik.params";
        {
            ParamManager manager;
            load(manager, core, coreSettings);
            find(manager, "admin_email")->setValue("root@example.com");
            manager.exportParams();
            // Something else took the path meanwhile.
            std::filesystem::remove("/tmp/tavik.params");
            std::filesystem::create_directories("/tmp/tavik.params/inside");
        }
        const std::string text = log.text();
        // The path is searched for only after the first "ERROR: ", so a match in earlier debug
        // lines does not count.
        const std::size_t reported = text.find("ERROR: ");
        ASSERT_NE(reported, std::string::npos);
        EXPECT_NE(text.find("/tmp/tavik.params", reported), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists("/tmp/tavik.params/inside"));
    });
}

}  // namespace
