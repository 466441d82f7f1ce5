// Downloads into memory that fail before any server answers.
#include "sys/download_url.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/messages.h"
#include "support/download_support.h"

using yb::test::catalogStem;

namespace {

// An empty URL is refused before any download begins: the test checks the error class and that the
// message names the DownloadUrl location rather than a catalog message.
TEST(DownloadUrl, EmptyUrlIsAnInternalError) {
    try {
        downloadUrl("");
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.e_class, 3);
        EXPECT_NE(e.get_messages().find("DownloadUrl, line 13"), std::string::npos);
    }
}

TEST(DownloadUrl, OnlyWebAndFtpUrlsAndReachableHosts) {
    // All three fail with no server answering: two use schemes other than web or ftp, and nothing
    // listens on port 1 of the loopback address, yet each gives the same fields and message.
    for (const char* url : {"file:///etc/passwd", "dict://127.0.0.1:1/x", "http://127.0.0.1:1/x"}) {
        SCOPED_TRACE(url);
        try {
            downloadUrl(url);
            FAIL() << "no error";
        } catch (const error& e) {
            EXPECT_EQ(std::vector<int>({e.e_class, e.e_repeat, e.e_state, e.e_support}),
                      std::vector<int>({4, 1, 1, 2}));
            EXPECT_NE(e.get_messages().find(catalogStem("err_pkg_dwnld")), std::string::npos);
        }
    }
}

}  // namespace
