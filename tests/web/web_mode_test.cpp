// The web backend end to end: the built installer in web mode on a sandboxed
// sample host, driven over its real socket by the test client, with the
// sample product repository served on 127.0.0.1. And the installation job's
// own end when its work fails with something other than our error type.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/console_messages.h"
#include "core/log.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "core/temp_dir.h"
#include "installers/installer.h"
#include "sys/options.h"
#include "sys/source_url.h"
#include "web/installation_thread.h"
#include "web/web_ui.h"
#include "web_backend_host.h"

using yb::test::Answer;
using yb::test::SampleHost;
using yb::test::WebBackend;

namespace {

// The tests of this fixture fork the built installer, which writes to fixed paths under /tmp, and
// some of them change the working directory, so SetUp first applies YB_REQUIRE_SANDBOX and each
// body runs through YB_IN_SANDBOX.
class WebMode : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

// Takes the `id` of the first `page` element anywhere below the root. When the answer has no page
// element, `find` gives null and `attribute` turns that into an empty string, so a test compares
// against "" rather than crashing.
std::string pageOf(const Answer& answer) { return Answer::attribute(answer.find("page"), "id"); }

// The installation types of the answer's first release, by name.
std::vector<std::string> installationTypeNames(const Answer& answer) {
    // Only the first `installation_types` element in depth-first order is read, so this covers the
    // first release the answer lists. An answer without one gives an empty vector.
    std::vector<std::string> names;
    TiXmlElement* types = answer.find("installation_types");
    for (TiXmlElement* type = types ? types->FirstChildElement("type") : nullptr; type;
         type = type->NextSiblingElement("type"))
        names.push_back(Answer::attribute(type, "name"));
    return names;
}

// The downloads of this system's build descriptions the repository served.
int buildDescriptionGets(const SampleHost& host) {
    // Counts requests that start with "GET " (`rfind` at position 0 is a prefix test) and name
    // this system's build description. The trailing space after ".inf3" matches only the end of
    // the request target, before the HTTP version.
    int count = 0;
    for (const std::string& request : host.requests())
        if (request.rfind("GET ", 0) == 0 &&
            request.find("-debian-12-x86_64.inf3 ") != std::string::npos)
            ++count;
    return count;
}

// The ids of the `release` elements of one product in a releases list.
std::vector<std::string> releaseIds(const Answer& answer, const std::string& productId) {
    // Ids come out in document order. Every product element with the matching id adds its
    // releases, so the result is empty when the product is not listed.
    std::vector<std::string> ids;
    TiXmlElement* products = answer.find("products");
    for (TiXmlElement* product = products ? products->FirstChildElement("product") : nullptr;
         product; product = product->NextSiblingElement("product")) {
        if (Answer::attribute(product, "id") != productId) continue;
        for (TiXmlElement* release =
                 product->FirstChildElement("releases")->FirstChildElement("release");
             release; release = release->NextSiblingElement("release"))
            ids.push_back(Answer::attribute(release, "id"));
    }
    return ids;
}

}  // namespace

// Malformed or unknown requests each get an error answer with a message and a class, and the same
// backend process keeps answering afterwards, up to a clean exit.
TEST_F(WebMode, BadRequestsAreAnsweredAndTheLoopGoesOn) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            WebBackend backend({"--source", host.source()});

            Answer first = backend.command("get_current_page");
            EXPECT_EQ(first.status(), "ok") << first.text;
            EXPECT_EQ(pageOf(first), "releases");

            // Each payload goes through `askRaw`, so it is sent exactly as written, without the
            // `request` wrapper that `ask` adds. The expected messages are compared byte for byte,
            // including the trailing newline that most of them carry; the "user" class case has
            // none.
            struct Case {
                std::string payload;
                std::string message;
                std::string errorClass;
            } cases[] = {
                {"this is not XML", "no XML root node in request package\n", "internal"},
                {"<request><command value=\"get_current_page\"/>",
                 "no XML root node in request package\n", "internal"},
                {"<query><command value=\"get_current_page\"/></query>",
                 "XML root node in request must have named 'request'.\n", "internal"},
                {"<request/>", "There is no child element 'command' in tag 'request'", "user"},
                {"<request><command/></request>", "Unknown command ''\n", "internal"},
                {"<request><command value=\"frobnicate\"/></request>",
                 "Unknown command 'frobnicate'\n", "internal"},
                {"<request><command value=\"another_command\"/></request>", "not implemented yet\n",
                 "internal"},
                {"<request><command value=\"set_locale\"/></request>",
                 "Invalid 'set_locale' request: not found child element locale in element "
                 "request\n",
                 "internal"},
            };
            for (const auto& c : cases) {
                Answer answer = backend.askRaw(c.payload);
                EXPECT_EQ(answer.status(), "error") << c.payload;
                EXPECT_EQ(answer.message(), c.message) << c.payload;
                EXPECT_EQ(answer.errorClass(), c.errorClass) << c.payload;
            }
            // The installation's commands without an installation.
            for (const char* command : {"get_progress", "get_progress_delta", "cancel"}) {
                // Without a running installation, these commands are refused as `bad_page`, and
                // the answer names the page that is current, which is still releases.
                Answer answer = backend.command(command);
                EXPECT_EQ(answer.status(), "bad_page") << command;
                EXPECT_EQ(pageOf(answer), "releases") << command;
            }
            EXPECT_EQ(backend.command("get_log", " size=\"100\"").status(), "bad_page");
            // After all the refused requests, a plain command is still answered `ok`, which shows
            // the request loop survived them.
            EXPECT_EQ(backend.command("get_current_page").status(), "ok");

            // `exit` is answered before the process ends. The process must then exit with status 0
            // and remove the folder that held its socket.
            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
            EXPECT_FALSE(yb::test::backendSocketFolderLeft());
        },
        yb::test::sampleHostOptions());
}

TEST_F(WebMode, ReleasesListPreferencesAndProductSelection) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            WebBackend backend({"--source", host.source()});

            // Besides the release list, this first request makes the backend open the catalogue,
            // which fetches the build descriptions from the sample host.
            Answer releases = backend.command("get_releases_list", " session_id=\"abc\"");
            ASSERT_EQ(releases.status(), "ok") << releases.text;
            // The count after the first list is the baseline. Later steps check that showing the
            // list again fetches nothing, and that a new catalogue fetches the same number again.
            const int fetched = buildDescriptionGets(host);
            EXPECT_GT(fetched, 0);
            EXPECT_EQ(releaseIds(releases, "tavik").empty(), false) << releases.text;
            // Every listed release carries its installation types, the fixed two last.
            const std::vector<std::string> names = installationTypeNames(releases);
            ASSERT_GE(names.size(), 2u);
            EXPECT_EQ(names[names.size() - 2], "Full");
            EXPECT_EQ(names.back(), "Custom");

            // The source given on the command line is reported as a mirror whose `src` is exactly
            // the URL the backend was started with.
            Answer preferences = backend.command("get_preferences");
            TiXmlElement* source = preferences.find("source");
            EXPECT_EQ(Answer::attribute(source, "type"), "mirror") << preferences.text;
            EXPECT_EQ(Answer::attribute(source->FirstChildElement("mirror"), "src"), host.source());

            // A refused source type changes nothing and is marked.
            Answer refused = backend.command(
                "set_preferences", "",
                "<preferences><source type=\"floppy\"><target path=\"/tmp/t\"/></source>"
                "</preferences>");
            // A rejected value gets `bad_values` with an `error` element carrying the reason,
            // rather than the `error` status used for failed commands.
            EXPECT_EQ(refused.status(), "bad_values") << refused.text;
            EXPECT_EQ(refused.find("error")->GetText(), std::string("Invalid source type: floppy"));

            // An unknown product: the catalogue's error, nothing pending.
            Answer unknown = backend.command(
                "product_selection", "",
                "<products><product id=\"nothing\" release_id=\"x\" customize=\"false\"/>"
                "</products>");
            // The next list is `ok`, so the error for the unknown product was answered once and
            // not kept pending. Compare the broken source further down, which does stay pending.
            EXPECT_EQ(unknown.status(), "error") << unknown.text;
            EXPECT_EQ(backend.command("get_releases_list").status(), "ok");
            // The list shown again gives what the catalogue's descriptions gave.
            Answer again = backend.command("get_releases_list");
            EXPECT_EQ(installationTypeNames(again), installationTypeNames(releases));
            EXPECT_EQ(buildDescriptionGets(host), fetched) << "each description is fetched once";

            // The same source into another folder: a new catalogue, whose
            // descriptions are fetched again.
            EXPECT_EQ(
                backend
                    .command("set_preferences", "",
                             "<preferences><source type=\"mirror\"><mirror src=\"" + host.source() +
                                 "\"/><target path=\"/tmp/downloads-again\"/></source>"
                                 "<proxy use=\"false\"/></preferences>")
                    .status(),
                "ok");
            // Only the target folder changed, yet a new catalogue is built, so every description
            // is downloaded again. A baseline of 3 must become 6.
            EXPECT_EQ(releaseIds(backend.command("get_releases_list"), "tavik"),
                      releaseIds(releases, "tavik"));
            EXPECT_EQ(buildDescriptionGets(host), 2 * fetched);

            // A new source (the same repository as a local directory) reopens
            // the catalogue in the same pass.
            const std::string local = yb::test::sampleRepo() + "/products.inf3";
            Answer moved = backend.command(
                "set_preferences", "",
                "<preferences><source type=\"local\"><source path=\"" + local +
                    "\"/><target path=\"/tmp/downloads\"/></source><proxy use=\"false\"/>"
                    "</preferences>");
            EXPECT_EQ(moved.status(), "ok") << moved.text;
            Answer after = backend.command("get_preferences");
            EXPECT_EQ(Answer::attribute(after.find("source"), "type"), "local") << after.text;
            EXPECT_EQ(releaseIds(backend.command("get_releases_list"), "tavik"),
                      releaseIds(releases, "tavik"));

            // A source that holds no catalogue: the failure is the answer and
            // stays pending for the releases list.
            Answer broken = backend.command(
                "set_preferences", "",
                "<preferences><source type=\"local\"><source path=\"/nonexistent/products.inf3\"/>"
                "<target path=\"/tmp/downloads\"/></source></preferences>");
            // The failure is answered to `set_preferences` itself, and also kept: the next
            // releases list raises it again as a pending error. That copy carries one more newline
            // than the first answer, for example "X\n" becomes "X\n\n".
            EXPECT_EQ(broken.status(), "error") << broken.text;
            Answer pending = backend.command("get_releases_list");
            EXPECT_EQ(pending.status(), "error") << pending.text;
            EXPECT_EQ(pending.message(), broken.message() + "\n") << "raised again as pending";

            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
        },
        yb::test::sampleHostOptions());
}

// This runs the web interface inside the test process, not as a forked binary. With no
// installation started, the 300 ms idle wait ends the mode by throwing `WebUiTransport::timeout`,
// and the socket folder must already be gone.
TEST_F(WebMode, IdleWaitWithoutInstallationEndsTheModeAndRemovesTheSocket) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            // `web_ui` reads the shared messages, log level and options, so these are set before
            // it runs. Its source is pointed at the sample host, as `--source` does for the forked
            // backend.
            Messages::init();
            Log::stderr_level = -1;
            yb::test::testOptions().source = SourceUrl(host.source());
            const auto start = std::chrono::steady_clock::now();
            EXPECT_THROW(driver::web_ui({}, std::chrono::milliseconds(300)),
                         WebUiTransport::timeout);
            // The 60 s bound only catches a wait that hangs. The expected end comes after about
            // 300 ms of idleness.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
            EXPECT_FALSE(yb::test::backendSocketFolderLeft());
        },
        yb::test::sampleHostOptions());
}

// Commands of the components pages are refused or fail while no release is selected. A failure
// kept as pending blocks the wizard until `clear` opens the catalogue again.
TEST_F(WebMode, ComponentCommandsBeforeTheirPageAndThePendingError) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            WebBackend backend({"--source", host.source()});
            Answer early =
                backend.command("set_component_params", "",
                                "<products><product id=\"tavik\"><settings/></product></products>");
            EXPECT_EQ(early.status(), "bad_page") << early.text;
            EXPECT_EQ(pageOf(early), "releases");
            EXPECT_EQ(backend.command("get_components_list").message(),
                      "releases not selected yet\n");
            EXPECT_EQ(backend.command("get_components_settings").message(),
                      "releases not selected yet\n");

            // Nothing is installed: the updates page selects no release, and
            // its failure stays pending for the commands of the wizard.
            Answer updates = backend.command("get_components_for_update");
            EXPECT_EQ(updates.status(), "error") << updates.text;
            EXPECT_EQ(updates.message(), "releases not selected yet\n");
            const std::string pending = "releases not selected yet\n\n";
            EXPECT_EQ(backend.command("get_components_list").message(), pending);
            EXPECT_EQ(backend
                          .command("product_selection", "",
                                   "<products><product id=\"tavik\" release_id=\"tavik-10.0.0\" "
                                   "customize=\"true\"/></products>")
                          .message(),
                      pending);
            // The releases list is `ok` but carries no `products` element while the error is
            // pending.
            Answer quiet = backend.command("get_releases_list");
            EXPECT_EQ(quiet.status(), "ok");
            EXPECT_EQ(quiet.find("products"), nullptr) << "no list while an error is pending";

            // Opening the catalogue again clears it.
            EXPECT_EQ(backend.command("clear").status(), "ok");
            EXPECT_NE(backend.command("get_releases_list").find("products"), nullptr);
            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
        },
        yb::test::sampleHostOptions());
}

TEST_F(WebMode, StartPageOfTheServiceModeComesFirstAndOnce) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            // The override in the environment makes `update_components` the first page. After
            // `clear`, the current page falls back to releases and stays there.
            WebBackend backend({"--source", host.source()},
                               {"YB_WEB_UI_DEFAULT_PAGE_OVERRIDE=update_components"});
            Answer first = backend.command("get_current_page");
            EXPECT_EQ(pageOf(first), "update_components") << first.text;
            EXPECT_EQ(backend.command("clear").status(), "ok");
            EXPECT_EQ(pageOf(backend.command("get_current_page")), "releases");
            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
        },
        yb::test::sampleHostOptions());
}

// A command whose work fails with a library's exception, not our error type:
// here the standard library cannot name the working directory, which the
// installer's start directory no longer has, while a relative source path is
// made absolute. The answer is the error, and the backend serves on.
TEST_F(WebMode, AFailureThatIsNotOurErrorIsAnsweredAndTheLoopGoesOn) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            // The backend inherits this working directory when it is forked. The test process then
            // moves to "/" before removing the folder, so only the backend is left in a directory
            // that no longer exists.
            ASSERT_EQ(::mkdir("/tmp/started-here", 0700), 0);
            ASSERT_EQ(::chdir("/tmp/started-here"), 0);
            WebBackend backend({"--source", host.source()});
            ASSERT_EQ(::chdir("/"), 0);
            ASSERT_EQ(::rmdir("/tmp/started-here"), 0);

            // A relative local source path (".") has to be made absolute against the working
            // directory, and that lookup fails in the backend.
            Answer failed =
                backend.command("set_preferences", "",
                                "<preferences><source type=\"local\"><source path=\".\"/>"
                                "<target path=\"/tmp/downloads\"/></source></preferences>");
            EXPECT_EQ(failed.status(), "error") << failed.text;
            EXPECT_EQ(failed.message().rfind("An unexpected internal error has occurred: ", 0), 0u)
                << failed.text;
            // The message must start with the fixed prefix for unexpected failures and contain
            // "current path" from the underlying exception's text. The class must be "internal".
            EXPECT_NE(failed.message().find("current path"), std::string::npos) << failed.text;
            EXPECT_EQ(failed.errorClass(), "internal");

            // The same backend answers the next commands, its source unchanged.
            Answer preferences = backend.command("get_preferences");
            EXPECT_EQ(preferences.status(), "ok") << preferences.text;
            EXPECT_EQ(Answer::attribute(preferences.find("mirror"), "src"), host.source())
                << preferences.text;
            EXPECT_FALSE(releaseIds(backend.command("get_releases_list"), "tavik").empty());
            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
        },
        yb::test::sampleHostOptions());
}

namespace {

// An installer whose resolution fails with `Thrown`, as a library's exception
// (or anything else thrown) would fail it.
template <class Thrown>
class FailingInstaller : public Installer {
public:
    // The null arguments are never used, because `resolveAll` throws at once. `checkDiskSpace` is
    // a no-op, so the only way this installer can fail is the throw.
    FailingInstaller() : Installer(nullptr, nullptr, nullptr) {}
    const cpkgs_t& resolveAll() override { throw Thrown(); }
    void checkDiskSpace() override {}
};

// A thrown type that does not derive from `std::exception`, for the job's last-resort handler.
struct NotAnException {};

// Each test gets a fresh temporary folder, and the log is opened inside it.
class InstallationJob : public LogFixture {
protected:
    TempDir dir;
    void SetUp() override {
        LogFixture::SetUp();
        Log::open((dir / "yarrowby3.log").c_str(), true);
        // The job reads the options: those of a bare command line.
        static char program[] = "yarrowby";
        static char* argv[] = {program, nullptr};
        if (!Options::programArgv) {
            Options::programArgc = 1;
            Options::programArgv = argv;
        }
    }

    // Runs the job on its thread; it must end, failed, with the report on
    // its console.
    void expectFailedJob(Installer& installer) {
        // The installer is the only collaborator given; the other arguments are null. The job runs
        // on its own thread, and `finished` is polled for up to 10 s.
        InstallationThread job(&installer, nullptr, nullptr, nullptr, nullptr);
        job.start();
        // A failed ASSERT returns only from this helper. The caller then goes on to its next case.
        ASSERT_TRUE(yb::test::eventually([&] { return job.finished.load(); }, 10));
        EXPECT_FALSE(job.success);
        EXPECT_NE(job.console.get_progress().find("Unexpected exception caught\n"),
                  std::string::npos)
            << job.console.get_progress();
    }
};

}  // namespace

// Each case sits in its own scope, so its installer is destroyed before the next case starts.
// SCOPED_TRACE labels any failure with the case it came from.
TEST_F(InstallationJob, AFailureThatIsNotOurErrorEndsTheJobAsFailed) {
    {
        SCOPED_TRACE("a standard library exception");
        FailingInstaller<std::bad_alloc> installer;
        expectFailedJob(installer);
    }
    {
        SCOPED_TRACE("not an exception class at all");
        FailingInstaller<NotAnException> installer;
        expectFailedJob(installer);
    }
}

namespace {

std::string selectionOf(const std::vector<std::pair<std::string, std::string>>& releases) {
    // Every pair becomes one `product` element with `customize="true"`. For example, {{"tavik",
    // "tavik-9.5.4"}} gives `<products><product id="tavik" release_id="tavik-9.5.4"
    // customize="true"/></products>`, and an empty input gives `<products></products>`.
    std::string products = "<products>";
    for (const auto& [product, release] : releases)
        products +=
            "<product id=\"" + product + "\" release_id=\"" + release + "\" customize=\"true\"/>";
    return products + "</products>";
}

// The ids of the releases that a releases list shows selected.
std::vector<std::string> selectedReleases(const Answer& answer) {
    // Scans the releases of every listed product, in document order, and keeps the ids whose
    // `selected` attribute is exactly "true".
    std::vector<std::string> ids;
    TiXmlElement* products = answer.find("products");
    for (TiXmlElement* product = products ? products->FirstChildElement("product") : nullptr;
         product; product = product->NextSiblingElement("product"))
        for (TiXmlElement* release =
                 product->FirstChildElement("releases")->FirstChildElement("release");
             release; release = release->NextSiblingElement("release"))
            if (Answer::attribute(release, "selected") == "true")
                ids.push_back(Answer::attribute(release, "id"));
    return ids;
}

}  // namespace

// The sample catalogue's links: OZRIN must not share a server with Webloom,
// and Tavik 9.5.4 works best with Webloom 4.1.0.
TEST_F(WebMode, CompatibilityOfAProductSelection) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            WebBackend backend({"--source", host.source()});

            // Products that cannot share a server: the list again, nothing
            // selected, the reason as the warning; the wizard stays.
            Answer refused = backend.command(
                "product_selection", "",
                selectionOf({{"webloom", "webloom-4.2.0"}, {"ozrin", "ozrin-2.1.0"}}));
            // The incompatible pair is answered as a `warning` carrying the reason text, together
            // with the full list again. Nothing in that list is selected, no best-with advice is
            // given, and the current page stays releases.
            EXPECT_EQ(refused.status(), "warning") << refused.text;
            ASSERT_NE(refused.find("warning"), nullptr) << refused.text;
            EXPECT_EQ(std::string(refused.find("warning")->GetText()),
                      "The products 'OZRIN' and 'Webloom' cannot be installed on the same server.")
                << refused.text;
            EXPECT_NE(refused.find("products"), nullptr) << refused.text;
            EXPECT_EQ(selectedReleases(refused), std::vector<std::string>{}) << refused.text;
            EXPECT_EQ(refused.find("bestwith_info"), nullptr);
            EXPECT_EQ(pageOf(backend.command("get_current_page")), "releases");

            // Releases that work better with another version: the advice with
            // the list, the releases kept selected; the wizard stays.
            const std::string notBest =
                selectionOf({{"tavik", "tavik-9.5.4"}, {"webloom", "webloom-4.2.0"}});
            // This pair is allowed but not advised. The answer is a `warning` with no `warning`
            // text, and exactly one `bestwith_info` product with one `bestwith` entry naming
            // Webloom 4.1.0 instead of 4.2.0. Both chosen releases are kept selected.
            Answer advised = backend.command("product_selection", "", notBest);
            EXPECT_EQ(advised.status(), "warning") << advised.text;
            EXPECT_EQ(advised.find("warning"), nullptr) << advised.text;
            TiXmlElement* info = advised.find("bestwith_info");
            ASSERT_NE(info, nullptr) << advised.text;
            TiXmlElement* product = info->FirstChildElement("product");
            ASSERT_NE(product, nullptr) << advised.text;
            EXPECT_EQ(Answer::attribute(product, "id"), "tavik");
            EXPECT_EQ(Answer::attribute(product, "description"), "Tavik");
            EXPECT_EQ(Answer::attribute(product, "version"), "9.5.4");
            TiXmlElement* advice = product->FirstChildElement("bestwith");
            ASSERT_NE(advice, nullptr) << advised.text;
            EXPECT_EQ(Answer::attribute(advice, "id"), "webloom");
            EXPECT_EQ(Answer::attribute(advice, "description"), "Webloom");
            EXPECT_EQ(Answer::attribute(advice, "version"), "4.1.0");
            EXPECT_EQ(Answer::attribute(advice, "instead_of"), "4.2.0");
            EXPECT_EQ(advice->NextSiblingElement("bestwith"), nullptr) << advised.text;
            EXPECT_EQ(product->NextSiblingElement("product"), nullptr) << advised.text;
            EXPECT_EQ(selectedReleases(advised),
                      (std::vector<std::string>{"tavik-9.5.4", "webloom-4.2.0"}))
                << advised.text;
            EXPECT_EQ(pageOf(backend.command("get_current_page")), "releases");

            // The same choice again is taken as it is: on to the components.
            Answer confirmed = backend.command("product_selection", "", notBest);
            EXPECT_EQ(confirmed.status(), "ok") << confirmed.text;
            EXPECT_EQ(confirmed.find("bestwith_info"), nullptr) << confirmed.text;
            EXPECT_EQ(pageOf(backend.command("get_current_page")), "components");

            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
        },
        yb::test::sampleHostOptions());
}
