// The product catalogue and build descriptions read from the sample repository
// over real HTTP and FTP servers: what is fetched, the fallback to
// versions.inf3, the errors, and the guard that notices a new build.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "catalog/build_inf_file.h"
#include "catalog/build_manager.h"
#include "catalog/product_inf3_file_guard.h"
#include "core/interrupt.h"
#include "core/messages.h"
#include "support/caught.h"
#include "support/download_support.h"
#include "support/sample_repo.h"
#include "sys/file_fetcher.h"

namespace fs = std::filesystem;
using namespace yb::test;
using Kind = TestServer::Kind;
using Names = std::vector<std::string>;

namespace {

Names releaseIds(const BuildManager& catalogue) {
    Names ids;
    for (const auto& r : catalogue.releases) ids.push_back(r->id);
    return ids;
}

class CatalogServers : public ::testing::TestWithParam<Kind> {
protected:
    CatalogServers() : target(scratch.path() + "/target/") { fs::create_directories(target); }

    FileFetcher fetcherFor(const TestServer& server) {
        FileFetcher fetcher(SourceUrl(server.url()), target);
        fetcher.quiet = true;
        return fetcher;
    }
    // The file names the server was asked for, in order (an FTP client changes
    // into the directories first).
    static Names fetched(const TestServer& server) {
        Names names;
        for (const auto& line : server.requests()) {
            std::istringstream words(line);
            std::string command, path;
            words >> command >> path;
            if (command == "GET" || command == "RETR") {
                names.push_back(path.substr(path.rfind('/') + 1));
            }
        }
        return names;
    }

    ScratchDir scratch;
    std::string target;
};

TEST_P(CatalogServers, ReadsTheSampleCatalogue) {
    TestServer server(GetParam(), {.root = sampleRepo()});
    FileFetcher fetcher = fetcherFor(server);
    BuildManager catalogue(fetcher, "");
    EXPECT_EQ(releaseIds(catalogue), (Names{"tavik-9.0.0", "tavik-9.5.4", "tavik-10.0.0",
                                            "webloom-4.1.0", "webloom-4.2.0", "ozrin-2.1.0"}));
    ASSERT_EQ(catalogue.addons.size(), 2u);
    EXPECT_TRUE(catalogue.addons[1]->lazy);
    EXPECT_EQ(fetched(server), (Names{"products.inf3", "product.inf3", "product.inf3",
                                      "product.inf3", "antivirus.inf3", "backup.inf3"}))
        << "each file once, versions.inf3 never";
    EXPECT_TRUE(fs::is_regular_file(target + "webloom/product.inf3"));
    EXPECT_TRUE(fs::is_regular_file(target + "tavik/product.inf3"));
}

TEST_P(CatalogServers, FallsBackToVersionsInf3) {
    TestServer server(GetParam(), {.root = sampleRepo() + "/legacy"});
    FileFetcher fetcher = fetcherFor(server);
    BuildManager catalogue(fetcher, "");
    EXPECT_EQ(releaseIds(catalogue), Names{"tavik-9.5.4"});
    // The FTP client asks for a missing file's size first and never retrieves it.
    Names expected{"versions.inf3", "product.inf3"};
    if (GetParam() == Kind::Http) expected.insert(expected.begin(), "products.inf3");
    EXPECT_EQ(fetched(server), expected);
}

// The text names the catalogue's address, else every language would read
// "from the file : ..." with no file at all.
TEST_P(CatalogServers, NoCatalogueAtAllNamesTheCatalogueAddressElseTheFileNameWouldBeEmpty) {
    TestServer server(GetParam(), {.root = scratch.path()});
    FileFetcher fetcher = fetcherFor(server);
    error e = caught([&] { BuildManager(fetcher, ""); });
    const std::string text = e.get_messages();
    EXPECT_TRUE(text.starts_with(Messages::getMessage("err_read_prodsinfo") + server.url() +
                                 "products.inf3: Can't process products.inf3: "))
        << text;
    const size_t second = text.find("\nCan't process versions.inf3: ");
    EXPECT_NE(second, std::string::npos) << text;
    EXPECT_EQ(e.e_class, 1);
    if (GetParam() != Kind::Http) return;
    // A password in the address stays out of the text.
    FileFetcher withPassword(
        SourceUrl("http://bob:Sekrit@127.0.0.1:" + std::to_string(server.port()) + "/"), target);
    withPassword.quiet = true;
    const std::string hidden = caught([&] { BuildManager(withPassword, ""); }).get_messages();
    EXPECT_EQ(hidden.find("Sekrit"), std::string::npos) << hidden;
    EXPECT_NE(hidden.find("127.0.0.1:" + std::to_string(server.port()) + "/products.inf3: "),
              std::string::npos)
        << hidden;
}

// Ctrl+C while products.inf3 is on its way ends the reading at once: without
// it the cancel would be taken for a failed name, and versions.inf3 would
// wait for the same stalled server again.
TEST(CatalogueCancel, CtrlCDuringTheDownloadEndsTheReadingElseTheFallbackNameWouldStallToo) {
    ScratchDir scratch;
    const std::string target = scratch.path() + "/target/";
    fs::create_directories(target);
    std::ofstream(scratch.path() + "/products.inf3") << "<vendors/>";
    std::ofstream(scratch.path() + "/versions.inf3") << "<vendors/>";
    TestServer server(Kind::Http, {.root = scratch.path(), .misbehave = {"stall:.inf3"}});
    FileFetcher fetcher(SourceUrl(server.url()), target);
    fetcher.quiet = true;
    const auto start = std::chrono::steady_clock::now();
    // Ctrl+C once the server has the request, while the answer stalls.
    std::thread ctrlC([&server] {
        if (yb::test::eventually([&] { return asked(server, "GET /products.inf3 "); }, 120))
            requestInterrupt(SIGINT);
    });
    const error e = caught([&] { BuildManager(fetcher, ""); });
    ctrlC.join();
    const bool raised = isInterrupted();
    resetInterrupt();
    EXPECT_TRUE(raised);
    EXPECT_EQ(e.get_messages(), Messages::getMessage("user_canceled") + "\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    Names asked;
    for (const auto& line : server.requests())
        if (line.starts_with("GET ")) asked.push_back(line.substr(4, line.find(' ', 4) - 4));
    EXPECT_EQ(asked, Names{"/products.inf3"});
}

TEST_P(CatalogServers, ReadsABuildDescriptionThroughTheGuard) {
    TestServer server(GetParam(), {.root = sampleRepo()});
    FileFetcher fetcher = fetcherFor(server);
    const std::string config = "tavik/debian/10.0.0-debian-12-x86_64.inf3";
    {
        ProductInf3FileGuard guard(fetcher, config);
        EXPECT_EQ(guard.local_path, target + config);
        BuildInfFile description(guard.local_path, config);
        EXPECT_EQ(description.components.size(), 8u);
        EXPECT_EQ(description.takePackages().size(), 9u);
    }
    EXPECT_EQ(fetched(server).size(), 1u) << "a run that succeeds fetches it once";
}

INSTANTIATE_TEST_SUITE_P(HttpAndFtp, CatalogServers, ::testing::Values(Kind::Http, Kind::Ftp),
                         [](const auto& info) {
                             return info.param == Kind::Http ? std::string("Http")
                                                             : std::string("Ftp");
                         });

TEST(CatalogServersGuard, ANewBuildOnTheServerIsAnnouncedAfterAFailure) {
    ScratchDir scratch;
    const std::string www = scratch.path() + "/www/";
    const std::string target = scratch.path() + "/target/";
    fs::create_directories(www + "tavik");
    fs::create_directories(target);
    std::ofstream(www + "tavik/a.inf3") << "<build/>";
    std::ofstream(www + "tavik/b.inf3") << "<build/>";
    TestServer server(Kind::Http, {.root = www});
    FileFetcher fetcher(SourceUrl(server.url()), target);
    fetcher.quiet = true;
    ProductInf3FileGuard::newBuildAvailable = false;

    ::testing::internal::CaptureStderr();
    try {
        std::vector<std::shared_ptr<ProductInf3FileGuard>> guards;
        guards.push_back(std::make_shared<ProductInf3FileGuard>(fetcher, "tavik/a.inf3"));
        guards.push_back(std::make_shared<ProductInf3FileGuard>(fetcher, "tavik/b.inf3"));
        std::ofstream(www + "tavik/b.inf3") << "<build changed=\"yes\"/>";
        throw std::runtime_error("installation failed");
    } catch (const std::runtime_error&) {
    }
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ProductInf3FileGuard::newBuildAvailable);
    EXPECT_EQ(console, Messages::getMessage("new_build_avail") + "\n");
    EXPECT_EQ(server.requests().size(), 4u) << "each description fetched a second time";
}

}  // namespace
