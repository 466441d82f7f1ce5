// The web wizard's page history and pending error, and the masking of
// secrets in the protocol texts that reach the log.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "core/error.h"
#include "core/log.h"
#include "driver/run_mode_helpers.h"
#include "support/caught.h"
#include "web/protocol/log_masking.h"

TEST(WebUiPages, HistoryKeepsFirstPositionsAndResetsToReleases) {
    web_ui_pages pages;
    EXPECT_EQ(pages.current(), "");
    pages.reset();
    EXPECT_EQ(pages.pages, (std::vector<std::string>{"releases"}));
    pages.set_current("params");
    pages.set_current("components");  // an earlier page reached later goes last
    // The file level is raised to 3 so that the skipped set_current writes its line, and
    // early_buffer is emptied so that the search below finds only that line.
    const int level = Log::file_level;
    Log::file_level = 3;
    Log::early_buffer.str("");
    pages.set_current("params");  // already there: nothing moves
    // The old level is put back before any expectation, so that a failing check does not leave
    // level 3 for later tests.
    Log::file_level = level;
    EXPECT_EQ(pages.pages, (std::vector<std::string>{"releases", "params", "components"}));
    EXPECT_EQ(pages.current(), "components");
    EXPECT_NE(Log::early_buffer.str().find("web_ui: pages: set current: params skipped ( "
                                           "'releases' 'params' 'components')"),
              std::string::npos)
        << Log::early_buffer.str();
    // reset cuts the history back to "releases" alone but leaves pending_error as it was.
    pages.pending_error = "kept";
    pages.reset();
    EXPECT_EQ(pages.current(), "releases");
    EXPECT_EQ(pages.pending_error, "kept");
}

TEST(WebUiPages, PendingErrorIsRaisedAsInternal) {
    web_ui_pages record;
    // With pending_error still empty, throw_pending_error returns without raising anything.
    record.throw_pending_error();
    record.pending_error = "err_read_prodsinfo\n";
    const error e = yb::test::caught([&] { record.throw_pending_error(); });
    // The message keeps its own trailing line feed and gains one more, so "err_read_prodsinfo\n"
    // comes back as "err_read_prodsinfo\n\n".
    EXPECT_EQ(e.get_messages(), "err_read_prodsinfo\n\n");
    EXPECT_STREQ(e.get_class_name(), "internal");
}

// printedForLog masks the proxy auth password, the admin_password setting, any setting of type
// password and session_id as eight asterisks. Other values such as port 8880 stay. The reprint
// puts a space before "/>". A text that is not XML is shown only by its size, 15 bytes for
// "password=s3cret".
TEST(LogMasking, SecretsOfRequestsAndAnswersAreHidden) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"<request><preferences><proxy use=\"true\" host=\"h\"><auth use=\"true\" user=\"u\" "
         "password=\"s3cret\"/></proxy></preferences></request>",
         "<request><preferences><proxy use=\"true\" host=\"h\"><auth use=\"true\" user=\"u\" "
         "password=\"********\" /></proxy></preferences></request>"},
        {"<request><products><product id=\"t\"><settings><setting id=\"admin_password\" "
         "value=\"s3cret\"/></settings></product></products></request>",
         "<request><products><product id=\"t\"><settings><setting id=\"admin_password\" "
         "value=\"********\" /></settings></product></products></request>"},
        {"<yarrowby><setting id=\"p\" type=\"password\" value=\"s3cret\"/><setting id=\"port\" "
         "type=\"integer\" value=\"8880\"/></yarrowby>",
         "<yarrowby><setting id=\"p\" type=\"password\" value=\"********\" /><setting id=\"port\" "
         "type=\"integer\" value=\"8880\" /></yarrowby>"},
        {"<request><command value=\"get_releases_list\" session_id=\"abcdefghijklmnopqrstuvwx\"/>"
         "</request>",
         "<request><command value=\"get_releases_list\" session_id=\"********\" /></request>"},
        {"password=s3cret", "(15 bytes, not XML)"},
    };
    for (const Case& c : cases) EXPECT_EQ(printedForLog(c.text), c.shown) << c.text;
}
