// The usage statistics posted at exit, received by a loopback HTTP server that
// stands in for the update server (its name mapped in a private /etc/hosts).
#include "driver/report_summary.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <map>
#include <sstream>
#include <string>

#include "catalog/build_manager.h"
#include "core/log.h"
#include "driver_test_support.h"
#include "support/sample_repo.h"
#include "support/sandbox.h"
#include "sys/file_fetcher.h"
#include "sys/opsys.h"
#include "sys/options.h"

namespace {

using yb::test::BackgroundPython;
using yb::test::readFile;

// The HTTP server listens on port 80 on every interface. It appends each POST's path and decoded
// body as one line to the file named by its first argument, answers 200 "ok" and silences its own
// request log. It prints "ready" only once the socket is bound, so a test that reads that line
// knows posts will be received.
const char* const recorder = R"(
import http.server, sys
log = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', 0))).decode()
        with open(log, 'a') as f:
            f.write(self.path + ' ' + body + '\n')
        self.send_response(200)
        self.send_header('Content-Length', '2')
        self.end_headers()
        self.wfile.write(b'ok')
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('0.0.0.0', 80), Handler)
print('ready', flush=True)
server.serve_forever()
)";

// The recorder appends here, and the tests read it only after the summaries that post have gone
// out of scope.
const char* const requests = "/tmp/statistics.log";

// The update server's name resolves to `address` in this sandbox.
void mapUpdateServerTo(const std::string& address) {
    // The new hosts file is bind-mounted over /etc/hosts, so the update server's name resolves to
    // the given address. The ASSERT only ends this helper, not the calling test.
    yb::test::writeFile("/tmp/hosts",
                        "127.0.0.1 localhost\n" + address + " autoinstall.vellomark.com\n");
    ASSERT_EQ(::mount("/tmp/hosts", "/etc/hosts", nullptr, MS_BIND, nullptr), 0);
}

// What the statistics script receives: each value percent-encoded except
// letters, digits and "-._~".
std::string encoded(const std::string& value) {
    // Each byte outside letters, digits and "-._~" becomes '%' plus two uppercase hex digits, high
    // nibble first. For example, a space (0x20) becomes "%20" and ':' (0x3A) becomes "%3A".
    // Iterating as unsigned char keeps bytes above 127 from shifting as negative values.
    std::string text;
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            text += static_cast<char>(c);
        } else {
            text += '%';
            text += hex[c >> 4];
            text += hex[c & 15];
        }
    }
    return text;
}

// The default Opsys printed through its stream operator gives the expected value of the posted os
// field.
std::string systemText() {
    std::ostringstream text;
    text << *Opsys();
    return text.str();
}

// The installed system: one version per package name.
class Installed : public InstalledVersions {
public:
    explicit Installed(std::map<std::string, std::string> versions)
        : versions(std::move(versions)) {}
    // A name that is not installed yields an empty string.
    std::string findInstalled(const std::string& name) const override {
        const auto found = versions.find(name);
        return found == versions.end() ? "" : found->second;
    }

private:
    std::map<std::string, std::string> versions;
};

// fill is expected to make one record per selected release. "tavik-10.0.0" gives new version
// "10.0.0", with the installed tavik-core "9.5.4" as the old version. Webloom has nothing in
// Installed, so its old version is empty.
TEST(ReportSummaryFill, OneRecordPerSelectedReleaseWithTheInstalledVersion) {
    yb::test::testOptions();
    // The sample catalogue's deliberate faults are logged; not on the terminal.
    Log::stderr_level = -1;
    FileFetcher fetcher(SourceUrl(yb::test::sampleRepo() + "/"), "/nonexistent/target/");
    BuildManager catalogue(fetcher, "");
    // checkActuality compares the catalogue with the installed versions on a Debian 12 x86_64
    // system. It runs before fill, which the unchecked catalogue below shows is needed for any
    // record to appear.
    catalogue.checkActuality(Installed(std::map<std::string, std::string>{{"tavik-core", "9.5.4"}}),
                             Opsys("Linux", "Debian", "12", "x86_64", ""));
    catalogue.selectRelease("tavik", "tavik-10.0.0");
    catalogue.selectRelease("webloom", "webloom-4.2.0");

    ReportSummary summary;
    summary.fill(&catalogue);
    ASSERT_EQ(summary.getBuilds().size(), 2u);
    EXPECT_EQ(summary.getBuilds()[0].productId, "tavik");
    EXPECT_EQ(summary.getBuilds()[0].newVersion, "10.0.0");
    EXPECT_EQ(summary.getBuilds()[0].oldVersion, "9.5.4");
    EXPECT_EQ(summary.getBuilds()[1].productId, "webloom");
    EXPECT_EQ(summary.getBuilds()[1].newVersion, "4.2.0");
    EXPECT_EQ(summary.getBuilds()[1].oldVersion, "");

    // A catalogue whose installed state was never computed leaves nothing
    // half-filled behind and raises nothing.
    BuildManager unchecked(fetcher, "");
    unchecked.selectRelease("tavik", "tavik-10.0.0");
    ReportSummary other;
    other.fill(&unchecked);
    other.fill(nullptr);
    EXPECT_TRUE(other.getBuilds().empty());
    // Puts the terminal log level back after the quieted run.
    Log::stderr_level = 0;
}

// The tests below bind-mount over /etc/hosts and run a server on port 80, so each requires the
// sandbox first.
class ReportSummaryTest : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

// The posts happen when the summary is destroyed at the closing brace, which is why the file is
// read only after the block. Each build record gives one POST to /yb_statistic.php carrying the
// shared fields, then product, new_ver, old_ver and result. Reserved characters are encoded, so
// "a&b=c d" becomes "a%26b%3Dc%20d".
TEST_F(ReportSummaryTest, PostsOneEncodedRequestPerReleaseWhenSwitchedOn) {
    YB_IN_SANDBOX([] {
        mapUpdateServerTo("127.0.0.1");
        BackgroundPython server(recorder, {requests});
        ASSERT_EQ(server.firstLine(), "ready");
        yb::test::testOptions().sendExecutionSummary = true;
        {
            ReportSummary summary;
            summary.init("3.9.0", "2011-01-18 17:44", 297274);
            summary.setBackend("InstallDeb");
            summary.addBuild({"tavik", "8.1.0", "8.0.1"});
            summary.addBuild({"a&b=c d", "1.0", ""});
            summary.setOk();
        }
        const std::string common =
            "version=3.9.0&buildtime=2011-01-18%2017%3A44&svnrev=297274&os=" +
            encoded(systemText()) + "&backend=InstallDeb";
        EXPECT_EQ(readFile(requests),
                  "/yb_statistic.php " + common + "&product=tavik&new_ver=8.1.0&old_ver=8.0.1" +
                      "&result=OK\n" + "/yb_statistic.php " + common +
                      "&product=a%26b%3Dc%20d&new_ver=1.0&old_ver=&result=OK\n");
    });
}

// With the switch on, a summary without any build record sends nothing. With the switch off, a
// record and a failure are not sent either.
TEST_F(ReportSummaryTest, SendsNothingWithoutARecordOrWhenSwitchedOff) {
    YB_IN_SANDBOX([] {
        mapUpdateServerTo("127.0.0.1");
        BackgroundPython server(recorder, {requests});
        ASSERT_EQ(server.firstLine(), "ready");
        yb::test::testOptions().sendExecutionSummary = true;
        { ReportSummary summary; }
        yb::test::testOptions().sendExecutionSummary = false;
        {
            ReportSummary summary;
            summary.addBuild({"tavik", "8.1.0", ""});
            summary.setFail();
        }
        EXPECT_EQ(readFile(requests), "");
    });
}

// Once the update server's name resolves to internalNetworkAddress and that address is on
// loopback, isInternalNetwork is true. The summary then posts even with sendExecutionSummary
// false, and setFail gives result=FAIL. Only the tail is matched, so the shared fields are not
// checked here.
TEST_F(ReportSummaryTest, TheMakersInternalNetworkAlwaysGetsTheStatistics) {
    YB_IN_SANDBOX([] {
        // The internal address is given to this sandbox's loopback interface.
        ASSERT_EQ(yb::test::runProgram({"/usr/sbin/ip", "addr", "add",
                                        std::string(internalNetworkAddress) + "/32", "dev", "lo"},
                                       yb::test::cleanEnvironment())
                      .status,
                  0);
        mapUpdateServerTo(internalNetworkAddress);
        EXPECT_TRUE(isInternalNetwork());
        BackgroundPython server(recorder, {requests});
        ASSERT_EQ(server.firstLine(), "ready");
        yb::test::testOptions().sendExecutionSummary = false;
        {
            ReportSummary summary;
            summary.addBuild({"tavik", "8.1.0", ""});
            summary.setFail();
        }
        EXPECT_NE(readFile(requests).find("&product=tavik&new_ver=8.1.0&old_ver=&result=FAIL\n"),
                  std::string::npos);
    });
}

}  // namespace
