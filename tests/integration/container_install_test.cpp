// End to end: the built installer inside a simulated container installs the
// sample product through the container product's agent. The link device and
// the container information come from a preloaded stand-in of the container
// kernel (qx_link_shim.c), which starts the tests' agent with the pipe ends the
// installer hands over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/messages.h"
#include "integration/sample_host.h"

namespace {

using yb::test::ProgramRun;
using yb::test::said;
using yb::test::SampleHost;

std::vector<std::string> requests(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    std::string one;
    while (std::getline(in, one, '\0')) out.push_back(one);
    return out;
}

// The environment that puts the run in the simulated container.
std::vector<std::string> containerEnvironment(const std::string& scenario) {
    std::ofstream("/tmp/qx-scenario.json") << scenario;
    std::ofstream("/tmp/qx-veinfo") << "4711 3 running\n";
    std::ofstream("/tmp/qx-requests", std::ios::trunc).close();
    // The stand-in comes before the sanitizer runtime in the list of libraries.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    ::setenv("ASAN_OPTIONS",
             (asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
    return {std::string("LD_PRELOAD=") + YB_QX_LINK_SHIM,
            "YB_TEST_QX_AGENT=" + std::string(YB_SOURCE_DIR) + "/tests/installers/qx_test_agent.py",
            "YB_TEST_QX_SCENARIO=/tmp/qx-scenario.json", "YB_TEST_QX_RECORD=/tmp/qx-requests",
            "YB_TEST_QX_VEINFO=/tmp/qx-veinfo"};
}

// The container build of the sample product is made for exactly Debian 12.
std::vector<std::string> arguments(const SampleHost& host) {
    return {"--source",
            host.source(),
            "--override-environment=qx",
            "--override-os-version=12",
            "--select-product-id",
            "tavik",
            "--select-release-latest",
            "--install-component",
            "panel"};
}

TEST(ContainerInstall, ThroughTheAgentEndToEnd) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const auto env = containerEnvironment(R"js({
                "node": [{"name": ".tavik-base", "distributive": "debian-12-x86_64"},
                         {"name": ".tavik-core", "distributive": "debian-12-x86_64"}],
                "vps": [{"name": ".tavik-base", "distributive": "debian-12-x86_64"}],
                "installed": ["tavik-core-10.0.0"]})js");
            const ProgramRun run = yb::test::runYarrowby(arguments(host), env);
            ASSERT_EQ(run.status, 0) << said(run);
            Messages::init();
            EXPECT_NE(said(run).find(Messages::getMessage("qxagent_succeed")), std::string::npos)
                << said(run);
            const auto sent = requests("/tmp/qx-requests");
            ASSERT_FALSE(sent.empty()) << said(run);
            EXPECT_NE(sent.back().find("<update><veid>4711</veid><package><name>tavik-base</name>"
                                       "<type>qxtemplate</type></package></update><install>"
                                       "<veid>4711</veid><package><name>tavik-core</name>"),
                      std::string::npos)
                << sent.back();
            // Nothing of the system's own package manager was touched.
            EXPECT_TRUE(SampleHost::installed("tavik").empty());
        },
        yb::test::sampleHostOptions());
}

TEST(ContainerInstall, AnAgentThatRefusesEndsInFailure) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const auto env = containerEnvironment(R"js({
                "node": [{"name": ".tavik-base", "distributive": "debian-12-x86_64"},
                         {"name": ".tavik-core", "distributive": "debian-12-x86_64"}],
                "vps": [], "install": {"error": ["17", "quota exceeded"]}})js");
            const ProgramRun run = yb::test::runYarrowby(arguments(host), env);
            EXPECT_EQ(run.status, 1) << said(run);
            Messages::init();
            EXPECT_NE(said(run).find(Messages::getMessage("err_qxag_error")), std::string::npos)
                << said(run);
            EXPECT_NE(said(run).find("quota exceeded"), std::string::npos) << said(run);
        },
        yb::test::sampleHostOptions());
}

}  // namespace
