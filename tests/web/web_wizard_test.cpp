// The web wizard's road end to end, over the real socket of the installer in
// web mode on a sandboxed sample host: the choice of a release and its
// installation type, the component list with groups and alternatives, the
// dependency warning, the settings with a refused value, and a whole
// installation through apt-get in the background.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "core/messages.h"
#include "support/handshake.h"
#include "web_backend_host.h"

using yb::test::Answer;
using yb::test::SampleHost;
using yb::test::WebBackend;

namespace {

class WebWizard : public ::testing::Test {
protected:
    // Every test in this fixture first calls YB_REQUIRE_SANDBOX, then runs its body inside
    // YB_IN_SANDBOX with the sample host options.
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

// Sends get_current_page and returns the id of the answer's page element. The tests call it after
// each step to see which page the wizard moved to or stayed on.
std::string pageOf(WebBackend& backend) {
    return Answer::attribute(backend.command("get_current_page").find("page"), "id");
}

// Builds the product_selection body for release tavik-10.0.0 with the given installation type.
// With customize "true" the wizard goes to the components page, with "false" straight to the
// settings page, as the tests check.
std::string selectTavik(const std::string& type, bool customize) {
    return "<products><product id=\"tavik\" release_id=\"tavik-10.0.0\" installation_type=\"" +
           type + "\" customize=\"" + (customize ? "true" : "false") + "\"/></products>";
}

// The element `name` whose attribute `key` is `value`, anywhere below `element`.
TiXmlElement* findWith(TiXmlElement* element, const std::string& name, const char* key,
                       const std::string& value) {
    // The search is depth-first in document order: a child is tested before its own subtree, then
    // its siblings. A null start gives nullptr, so the result of find() can be passed in
    // unchecked. For example, (list.root(), "product", "id", "tavik") returns the first such
    // product at any depth.
    for (TiXmlElement* child = element ? element->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() == name && Answer::attribute(child, key) == value) return child;
        if (TiXmlElement* found = findWith(child, name, key, value)) return found;
    }
    return nullptr;
}

// Builds the set_component_params body for tavik: admin email, admin password and panel port 8880.
// The values are pasted into the XML text as given, so callers pass only values without quotes or
// angle brackets.
std::string settingsRequest(const std::string& password,
                            const std::string& email = "admin@example.com") {
    return "<products><product id=\"tavik\"><settings>"
           "<setting id=\"admin_email\" value=\"" +
           email + "\"/><setting id=\"admin_password\" value=\"" + password +
           "\"/><setting id=\"panel_port\" value=\"8880\"/>"
           "</settings></product></products>";
}

// Maps every regular file under dir, at any depth, to its content. Two snapshots of /etc/apt
// compare equal only if the installation left each file and its bytes as they were.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path()] = yb::test::readFile(entry.path());
    return files;
}

// Whether an installer's log in /tmp holds `text`.
bool installerLogHolds(const std::string& text) {
    // Looks only at the top level of /tmp, at names beginning with "yarrowby3". It returns true at
    // the first such file that holds text.
    for (const auto& entry : std::filesystem::directory_iterator("/tmp"))
        if (entry.path().filename().string().rfind("yarrowby3", 0) == 0 &&
            yb::test::readFile(entry.path()).find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST_F(WebWizard, ComponentsWithDependencyWarningThenSettingsWithRefusedValue) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            // Starts the installer in web mode on the sample host's package source. Every command
            // below goes to it over its socket.
            WebBackend backend({"--source", host.source()});
            // Components sent before the wizard reached their page.
            Answer early = backend.command(
                "component_selection", "",
                "<products><product id=\"tavik\"><components/></product></products>");
            // The wizard still starts at the releases page, so a component selection is refused
            // with bad_page and the page does not change.
            EXPECT_EQ(early.status(), "bad_page") << early.text;

            // A customised typical installation moves the wizard to the components page.
            Answer selected =
                backend.command("product_selection", "", selectTavik("typical", true));
            ASSERT_EQ(selected.status(), "ok") << selected.text;
            EXPECT_EQ(pageOf(backend), "components");

            Answer list = backend.command("get_components_list");
            ASSERT_EQ(list.status(), "ok") << list.text;
            // Walks product tavik, then its group "panel", then the "mail" alternatives. The
            // typical type preselects mail, and core is selected for installation without a kernel
            // update.
            TiXmlElement* product = findWith(list.root(), "product", "id", "tavik");
            ASSERT_NE(product, nullptr) << list.text;
            TiXmlElement* panel = findWith(product, "group", "name", "panel");
            ASSERT_NE(panel, nullptr) << list.text;
            TiXmlElement* mail = findWith(panel, "alternative_components", "name", "mail");
            ASSERT_NE(mail, nullptr) << list.text;
            EXPECT_EQ(Answer::attribute(mail, "selected"), "true");
            TiXmlElement* core = findWith(panel, "component", "id", "core");
            ASSERT_NE(core, nullptr);
            EXPECT_EQ(Answer::attribute(core, "selected"), "true");
            EXPECT_EQ(Answer::attribute(core, "action"), "install");
            EXPECT_EQ(Answer::attribute(core, "kernelupdate"), "false");

            // "web" needs "core", which the selection leaves out.
            const std::string webOnly =
                "<products><product id=\"tavik\"><components><component id=\"base\"/>"
                "<component id=\"web\"/></components></product></products>";
            // The first sending of a selection that leaves out a required component answers
            // "warning". Its dependencies_info lists web with a requires element naming core.
            Answer warned = backend.command("component_selection", "", webOnly);
            EXPECT_EQ(warned.status(), "warning") << warned.text;
            TiXmlElement* needs =
                findWith(warned.find("dependencies_info"), "component", "id", "web");
            ASSERT_NE(needs, nullptr) << warned.text;
            EXPECT_EQ(Answer::attribute(needs->FirstChildElement("requires"), "id"), "core");
            // The same selection again: confirmed, on to the settings.
            Answer confirmed = backend.command("component_selection", "", webOnly);
            // The identical selection sent a second time counts as confirmed: status ok, and the
            // wizard moves on to params.
            EXPECT_EQ(confirmed.status(), "ok") << confirmed.text;
            EXPECT_EQ(pageOf(backend), "params");

            Answer settings = backend.command("get_components_settings");
            ASSERT_EQ(settings.status(), "ok") << settings.text;
            // The settings page offers panel_port with its default 8880, typed integer.
            TiXmlElement* port = findWith(settings.root(), "setting", "id", "panel_port");
            ASSERT_NE(port, nullptr) << settings.text;
            EXPECT_EQ(Answer::attribute(port, "value"), "8880");
            EXPECT_EQ(Answer::attribute(port, "type"), "integer");

            // "pw-7x" is refused with bad_values. The answer marks the password with an error
            // element, returns its value empty and holds "pw-7x" nowhere. The wizard stays on
            // params.
            Answer refused = backend.command("set_component_params", "", settingsRequest("pw-7x"));
            EXPECT_EQ(refused.status(), "bad_values") << refused.text;
            TiXmlElement* password = findWith(refused.root(), "setting", "id", "admin_password");
            ASSERT_NE(password, nullptr) << refused.text;
            EXPECT_NE(password->FirstChildElement("error"), nullptr) << refused.text;
            EXPECT_EQ(Answer::attribute(password, "value"), "")
                << "a refused password comes back neither as it was nor as a mask";
            EXPECT_EQ(refused.text.find("pw-7x"), std::string::npos);
            EXPECT_EQ(pageOf(backend), "params");

            // The mask is never a password: sent back for a refused one (the
            // page showed an empty field), the password is refused as missing,
            // also when an earlier password had been accepted.
            const auto passwordOf = [](const Answer& answer) {
                // A null root gives a null result here, so the loop checks it with ASSERT_NE
                // before use.
                return findWith(answer.root(), "setting", "id", "admin_password");
            };
            // Trace of the rows. The mask sent before any password was accepted is refused as
            // missing. A good password with a bad e-mail still gives bad_values for the e-mail,
            // but the password comes back masked and unmarked. "pw-7x" is refused again. The mask
            // then sent is refused too, although step two had accepted a password.
            struct Step {
                std::string password, email, status, shown;
                bool marked;  // the password carries an error
            } steps[] = {
                {"********", "admin@example.com", "bad_values", "", true},
                {"secret-enough", "not an address", "bad_values", "********", false},
                {"pw-7x", "admin@example.com", "bad_values", "", true},
                {"********", "admin@example.com", "bad_values", "", true},
            };
            // Every step, refused or not, leaves the wizard on params.
            for (const Step& step : steps) {
                Answer answer = backend.command("set_component_params", "",
                                                settingsRequest(step.password, step.email));
                EXPECT_EQ(answer.status(), step.status) << step.password << "\n" << answer.text;
                ASSERT_NE(passwordOf(answer), nullptr) << answer.text;
                EXPECT_EQ(Answer::attribute(passwordOf(answer), "value"), step.shown)
                    << step.password;
                EXPECT_EQ(passwordOf(answer)->FirstChildElement("error") != nullptr, step.marked)
                    << step.password << "\n"
                    << answer.text;
                EXPECT_EQ(pageOf(backend), "params") << step.password;
            }

            // exit ends the backend with status 0. Its whole output must never hold the refused
            // password.
            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
            EXPECT_EQ(WebBackend::output().find("pw-7x"), std::string::npos);
        },
        yb::test::sampleHostOptions());
}

// The package tools that the installation runs record their environment in
// /tmp/commands.env.
void recordPackageToolEnvironments() {
    // Puts shell wrappers for the four package tools in /tmp/bin. Each appends a "--- $0" header
    // and its full environment to /tmp/commands.env, then runs the real tool from /usr/bin with
    // the same arguments. The test later expects headers from apt-get and dpkg, so the backend
    // started with /tmp/bin does run them.
    std::filesystem::create_directories("/tmp/bin");
    for (const char* tool : {"apt-get", "apt-cache", "dpkg", "dpkg-query"}) {
        const std::string path = std::string("/tmp/bin/") + tool;
        yb::test::writeFile(
            path,
            std::string("#!/bin/sh\n{ echo \"--- $0\"; env; } >> /tmp/commands.env\n"
                        "exec /usr/bin/") +
                tool + " \"$@\"\n",
            0755);
    }
}

TEST_F(WebWizard, InstallationInTheBackgroundFromSelectionToTheNextRun) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            // The APT configuration is taken before anything is installed, to compare with after
            // the installation and after exit.
            const auto apt = snapshot("/etc/apt");
            recordPackageToolEnvironments();
            // With debug lines, which show every request and answer; with the
            // token of a service launch.
            WebBackend backend({"--source", host.source(), "--debug"},
                               {"WEB_SECRET=tokentokentokentoken"}, "/tmp/bin");
            // The summary names the browser's session first.
            ASSERT_EQ(
                backend.command("get_releases_list", " session_id=\"sessionsecretid\"").status(),
                "ok");

            // A type without customisation goes straight on to the settings.
            Answer selected =
                backend.command("product_selection", "", selectTavik("typical", false));
            // Without customisation the components page is skipped and the wizard goes from
            // releases straight to params.
            ASSERT_EQ(selected.status(), "ok") << selected.text;
            EXPECT_EQ(pageOf(backend), "params");

            // An accepted password starts the installation in the background and moves the wizard
            // to the installation page.
            Answer started =
                backend.command("set_component_params", "", settingsRequest("secret-enough"));
            ASSERT_EQ(started.status(), "ok") << started.text;
            EXPECT_EQ(pageOf(backend), "installation");
            // The session is the installation's while it runs.
            EXPECT_EQ(backend.command("clear").status(), "bad_page");
            // While the job runs, set_locale is refused with the background-task message. clear,
            // above, was refused with bad_page.
            EXPECT_EQ(backend.command("set_locale", "", "<locale name=\"de_DE\"/>").message(),
                      "background installation task in progress\n");

            Answer progress;
            std::string console;
            std::vector<std::string> deltas;
            // Each get_progress_delta returns only the console text since the previous call. The
            // pieces are joined into console and kept one by one in deltas. Polling stops once the
            // progress status is completed or failed.
            const bool ended = yb::test::eventually(
                [&] {
                    progress = backend.command("get_progress_delta");
                    if (TiXmlElement* text = progress.find("console"); text && text->GetText()) {
                        console += text->GetText();
                        deltas.push_back(text->GetText());
                    }
                    TiXmlElement* state = progress.find("progress");
                    const std::string status = Answer::attribute(state, "status");
                    return status == "completed" || status == "failed";
                },
                600);
            ASSERT_TRUE(ended) << progress.text << WebBackend::output();
            EXPECT_EQ(Answer::attribute(progress.find("progress"), "status"), "completed")
                << console;
            EXPECT_EQ(Answer::attribute(progress.find("product"), "id"), "tavik");

            // Each console delta is one script string, as the page hands it on
            // in its JSON text.
            std::string json = "[";
            // Joins the deltas with commas between them into one array text. json.loads exits with
            // status 0 only if every delta is a whole JSON value, such as a quoted string.
            for (const std::string& delta : deltas) json += (json.size() > 1 ? "," : "") + delta;
            json += "]";
            EXPECT_FALSE(deltas.empty());
            EXPECT_EQ(
                yb::test::runPython("import json, sys\njson.loads(sys.stdin.read())", {}, json)
                    .status,
                0)
                << json;

            // A large size asks for the log whole. It must name tavik-core and must not hold the
            // password sent in the settings.
            Answer log = backend.command("get_log", " size=\"1000000\"");
            ASSERT_NE(log.find("log"), nullptr) << log.text;
            EXPECT_NE(std::string(log.find("log")->GetText()).find("tavik-core"),
                      std::string::npos);
            EXPECT_EQ(log.text.find("secret-enough"), std::string::npos);

            // Both tavik-core and tavik-web are installed, and /etc/apt is byte for byte as
            // before.
            const auto installed = SampleHost::installed("tavik-");
            EXPECT_EQ(installed.count("tavik-core"), 1u);
            EXPECT_EQ(installed.count("tavik-web"), 1u);
            EXPECT_EQ(snapshot("/etc/apt"), apt) << "the APT configuration is put back";

            // No package tool (nor what they start) saw the session or the token.
            const std::string commands = yb::test::readFile("/tmp/commands.env");
            // The headers prove the wrappers ran. Each secret and each variable name is then
            // looked for in all the recorded environments.
            EXPECT_NE(commands.find("--- /tmp/bin/apt-get"), std::string::npos) << commands;
            EXPECT_NE(commands.find("--- /tmp/bin/dpkg"), std::string::npos) << commands;
            for (const char* secret :
                 {"sessionsecretid", "YB_WEB_UI_SESSION_ID", "tokentokentokentoken", "WEB_SECRET"})
                EXPECT_EQ(commands.find(secret), std::string::npos) << secret;

            // The pages saw the end: the releases list starts a new wizard run.
            Answer next = backend.command("get_releases_list", " session_id=\"sessionsecretid\"");
            // A new get_releases_list after the end starts a new run and reports tavik at
            // current_version 10.0.0.
            ASSERT_EQ(next.status(), "ok") << next.text;
            EXPECT_EQ(Answer::attribute(findWith(next.root(), "product", "id", "tavik"),
                                        "current_version"),
                      "10.0.0")
                << next.text;
            // get_progress now answers bad_page: the wizard has left the installation page.
            EXPECT_EQ(backend.command("get_progress").status(), "bad_page");

            // The same choice again, on the installed release: taken, and the
            // job finds everything installed.
            Answer again = backend.command("product_selection", "", selectTavik("typical", false));
            // The same typical choice on the installed release is accepted and starts a job again.
            // That job's log tells that the latest version is already there and holds no
            // "InstTypes data".
            EXPECT_EQ(again.status(), "ok") << again.text;
            ASSERT_TRUE(yb::test::eventually(
                [&] {
                    const std::string status = Answer::attribute(
                        backend.command("get_progress_delta").find("progress"), "status");
                    return status == "completed" || status == "failed";
                },
                600));
            const std::string againLog = backend.command("get_log", " size=\"1000000\"").text;
            EXPECT_NE(againLog.find("You already have the latest version"), std::string::npos)
                << againLog;
            EXPECT_EQ(againLog.find("InstTypes data"), std::string::npos) << againLog;

            // After exit, /etc/apt is checked again. Every installer log in /tmp starting with
            // "yarrowby3" is searched for the password and the session id.
            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
            EXPECT_EQ(snapshot("/etc/apt"), apt);
            for (const auto& entry : std::filesystem::directory_iterator("/tmp"))
                if (entry.path().filename().string().rfind("yarrowby3", 0) == 0) {
                    const std::string log = yb::test::readFile(entry.path());
                    EXPECT_EQ(log.find("secret-enough"), std::string::npos)
                        << "the password stays out of the log " << entry.path();
                    EXPECT_EQ(log.find("sessionsecretid"), std::string::npos)
                        << "and so does the session id " << entry.path();
                }
        },
        yb::test::sampleHostOptions());
}

TEST_F(WebWizard, FailingInstallationEndsFailedWithItsErrorAndTheSystemFilesBack) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            // tavik-base refuses to be configured while an old panel runs.
            std::filesystem::create_directories("/etc/tavik");
            // The pid file makes configuring tavik-base fail, so the installation ends failed and
            // leaves a package unconfigured.
            yb::test::writeFile("/etc/tavik/legacy-panel.pid", "4242\n");
            const auto apt = snapshot("/etc/apt");
            WebBackend backend({"--source", host.source()});
            ASSERT_EQ(
                backend.command("product_selection", "", selectTavik("typical", false)).status(),
                "ok");
            ASSERT_EQ(backend.command("set_component_params", "", settingsRequest("secret-enough"))
                          .status(),
                      "ok");
            // Polls get_progress, which returns the whole console, until the status is completed
            // or failed.
            Answer progress;
            ASSERT_TRUE(yb::test::eventually(
                [&] {
                    progress = backend.command("get_progress");
                    const std::string status =
                        Answer::attribute(progress.find("progress"), "status");
                    return status == "completed" || status == "failed";
                },
                600))
                << progress.text;
            // The failure shows as status failed, with a console line holding "Error: ", and
            // /etc/apt is already restored.
            EXPECT_EQ(Answer::attribute(progress.find("progress"), "status"), "failed");
            TiXmlElement* console = progress.find("console");
            ASSERT_TRUE(console && console->GetText()) << progress.text;
            EXPECT_NE(std::string(console->GetText()).find("Error: "), std::string::npos)
                << console->GetText();
            EXPECT_EQ(snapshot("/etc/apt"), apt) << "put back once the installation ended";

            // A finished installation is ended only by the releases list. The
            // package it left unconfigured is finished first; while that
            // fails, the list reports it with the commands to run, and once
            // the cause is gone the list comes.
            EXPECT_EQ(backend.command("clear").status(), "bad_page");
            // The releases list first tries to finish the unconfigured package. While the pid file
            // stays, it answers "error" with the advice to run dpkg --configure -a; the quotes
            // arrive as &apos; in the XML text.
            const Answer refused = backend.command("get_releases_list");
            EXPECT_EQ(refused.status(), "error") << refused.text;
            EXPECT_NE(refused.text.find("Run &apos;dpkg --configure -a&apos; and then"),
                      std::string::npos)
                << refused.text;
            // Once the cause is removed, the list succeeds, the wizard is back at releases, and
            // clear is accepted again.
            std::filesystem::remove("/etc/tavik/legacy-panel.pid");
            EXPECT_EQ(backend.command("get_releases_list").status(), "ok");
            EXPECT_EQ(pageOf(backend), "releases");
            EXPECT_EQ(backend.command("clear").status(), "ok");
            EXPECT_EQ(backend.command("get_releases_list").status(), "ok");
            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
        },
        yb::test::sampleHostOptions());
}

TEST_F(WebWizard, ExitDuringTheInstallationWaitsForIt) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            WebBackend backend({"--source", host.source()});
            ASSERT_EQ(
                backend.command("product_selection", "", selectTavik("minimal", false)).status(),
                "ok");
            ASSERT_EQ(backend.command("set_component_params", "", settingsRequest("secret-enough"))
                          .status(),
                      "ok");
            // exit during a background job is refused with a user-class error. The test then waits
            // up to 600 for the process to end with status 0, and tavik-core must be installed by
            // then.
            Answer refused = backend.command("exit");
            EXPECT_EQ(refused.status(), "error") << refused.text;
            EXPECT_EQ(refused.message(), "Unable to exit now. Background job is active");
            EXPECT_EQ(refused.errorClass(), "user");
            // The web server is gone at once; the installation ends first.
            EXPECT_EQ(backend.wait(600), 0) << WebBackend::output();
            EXPECT_EQ(SampleHost::installed("tavik-core").count("tavik-core"), 1u)
                << WebBackend::output();
        },
        yb::test::sampleHostOptions());
}

TEST_F(WebWizard, CancelStopsASlowInstallationAndItEndsFailed) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            // tavik-base's configuring reads how long to take from a pipe: the
            // cancel comes while dpkg is at that step, which ends only once the
            // installer has said that it waits for it.
            std::filesystem::create_directories("/etc/tavik");
            // Gate makes /etc/tavik/slow-install the pipe that tavik-base's configuring reads.
            // hold() returns true once that step has begun reading.
            yb::test::Gate slow("/etc/tavik/slow-install");
            const auto apt = snapshot("/etc/apt");
            WebBackend backend({"--source", host.source()});
            ASSERT_EQ(
                backend.command("product_selection", "", selectTavik("minimal", false)).status(),
                "ok");
            ASSERT_EQ(backend.command("set_component_params", "", settingsRequest("secret-enough"))
                          .status(),
                      "ok");
            ASSERT_TRUE(slow.hold()) << "tavik-base was not configured";
            // Messages are loaded in the test process so that its texts can be compared with what
            // the installer writes.
            Messages::init();
            const std::string waiting = Messages::getMessage("wait_package_manager_step");
            bool waitSaid = false;
            // This thread holds the dpkg step until the installer's log says it waits for the
            // package manager, then writes "0\n" to let the step end. Meanwhile the main thread is
            // blocked in the cancel command.
            std::thread packageStep([&] {
                waitSaid = yb::test::eventually([&] { return installerLogHolds(waiting); }, 120);
                slow.release("0\n");
            });
            const auto start = std::chrono::steady_clock::now();
            Answer cancelled = backend.command("cancel");
            packageStep.join();
            EXPECT_TRUE(waitSaid) << "no word of waiting for the package manager";
            // Any later configuring of tavik-base reads a file, not the pipe.
            yb::test::writeFile("/etc/tavik/slow-install.new", "0\n");
            // The rename puts a regular file in the pipe's place in one step, so a later
            // configuring of tavik-base never blocks on the pipe.
            std::filesystem::rename("/etc/tavik/slow-install.new", "/etc/tavik/slow-install");
            EXPECT_EQ(cancelled.status(), "ok") << cancelled.text;
            // The cancel must come back within 25 seconds of being sent, waits included.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));

            // After the cancel the job ends failed with the user_canceled message on its console.
            // /etc/apt is restored, and tavik-base is installed because dpkg finished its step.
            Answer progress = backend.command("get_progress");
            EXPECT_EQ(Answer::attribute(progress.find("progress"), "status"), "failed")
                << progress.text;
            TiXmlElement* console = progress.find("console");
            ASSERT_TRUE(console && console->GetText()) << progress.text;
            EXPECT_NE(std::string(console->GetText()).find(Messages::getMessage("user_canceled")),
                      std::string::npos)
                << console->GetText();
            EXPECT_EQ(snapshot("/etc/apt"), apt);
            // dpkg was not cut off in the middle of its work.
            EXPECT_EQ(SampleHost::installed("tavik-base").count("tavik-base"), 1u)
                << WebBackend::output();
            // The cancel is over with its installation: the next run starts clean.
            EXPECT_EQ(backend.command("get_releases_list").status(), "ok");
            EXPECT_EQ(backend.command("exit").status(), "ok");
            EXPECT_EQ(backend.wait(), 0) << WebBackend::output();
        },
        yb::test::sampleHostOptions());
}
