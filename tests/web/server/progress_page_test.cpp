/*
 * Checks the progress page's helpers: percentageJson, which turns the backend's products and
 * console answer into JSON text; isJsonString; renderProgressRow, which writes one product's state
 * row and the successor visibility; takeConsoleContent; and decodeBase64, used for product icons.
 * The JSON tests feed percentageJson the first child of a parsed answer. The row tests read the
 * named parts of a PageParts.
 */
#include "web/server/progress_page.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "core/messages.h"
#include "page_text.h"
#include "web/server/small_pages.h"

namespace {

using yb::test::has;

// Passes the first child of the answer's root, or null when the text gives no root element.
std::string jsonOf(const std::string& answer) {
    TiXmlDocument document;
    document.Parse(answer.c_str());
    return percentageJson(document.RootElement() ? document.RootElement()->FirstChildElement()
                                                 : nullptr);
}

// A console text that already is one quoted JSON string goes through as it stands, with only its
// XML entities decoded. Each product gives a prodId and status, plus a percentage when the
// progress carries one.
TEST(PercentageAnswer, ProductsAndConsole) {
    EXPECT_EQ(
        jsonOf("<yarrowby status=\"ok\"><products>"
               "<product id=\"a\"><progress status=\"completed\" percentage=\"100\" /></product>"
               "<product id=\"b\"><progress status=\"in_progress\" percentage=\"45\" /></product>"
               "</products><console>\"line&lt;br&gt;\\n\"</console></yarrowby>"),
        "[[{ \"prodId\": \"a\", \"status\": \"completed\" , \"percentage\": \"100\"}, { "
        "\"prodId\": \"b\", "
        "\"status\": \"in_progress\" , \"percentage\": \"45\"}], [{ \"output\": "
        "\"line<br>\\n\"}]]");
    // Empty products and console give two empty arrays. An empty answer gives "[]".
    EXPECT_EQ(jsonOf("<yarrowby status=\"ok\"><products /><console /></yarrowby>"), "[[], []]");
    EXPECT_EQ(jsonOf(""), "[]");
}

TEST(PercentageAnswer, StaysValidJsonWhateverItHolds) {
    // An entry without a state between two entries leaves no stray comma;
    // odd values and a console text that is not one quoted string are escaped.
    EXPECT_EQ(
        jsonOf("<yarrowby status=\"ok\"><products>"
               "<product id=\"a&quot;b\"><progress status=\"waiting\" /></product>"
               "<product id=\"x\" /><product id=\"c\"><progress status=\"failed\" /></product>"
               "</products><console>say \"hi\" \\ &lt;b&gt;</console></yarrowby>"),
        "[[{ \"prodId\": \"a\\\"b\", \"status\": \"waiting\" }, { \"prodId\": \"c\", \"status\": "
        "\"failed\" "
        "}], [{ \"output\": \"say \\\"hi\\\" \\\\ \\u003cb\\u003e\"}]]");
    EXPECT_TRUE(isJsonString("\"a\\\"b\\u00e9\\n\""));
    for (const char* broken : {"\"a\"b\"", "\"a\\\"", "\"a\\x\"", "\"\x01\"", "\"\\u12\"", "x"})
        EXPECT_FALSE(isJsonString(broken)) << broken;
}

// Each state maps to the id of the element shown for it. successor_visibility is filled, hiding
// the successor, only for waiting and in_progress.
TEST(ProgressRows, StateElementsAndSuccessor) {
    Messages::setLocale("en_US");
    struct Case {
        std::string state;
        std::string shownId;
        bool successorHidden;
    } cases[] = {
        {"waiting", "p_waiting", true},      {"started", "p_inprogress", false},
        {"completed", "p_ok", false},        {"failed", "p_error", false},
        {"in_progress", "p_progress", true},
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        document.Parse(
            ("<product id=\"p\" name=\"P\" action=\"upgrade\" version=\"2\"><progress status=\"" +
             c.state + "\" /></product>")
                .c_str());
        PageParts parts;
        renderProgressRow(document.RootElement(), parts);
        const std::string& row = parts["products_status"].str();
        EXPECT_TRUE(has(row, "Upgrade to v. 2")) << row;
        EXPECT_TRUE(has(row, "id=\"" + c.shownId + "\" >") ||
                    has(row, "id=\"" + c.shownId + "\" width"))
            << c.state;
        EXPECT_EQ(parts["successor_visibility"].str().empty(), !c.successorHidden) << c.state;
    }
    // A product without a progress element gives no status row.
    PageParts parts;
    TiXmlDocument document;
    document.Parse("<product id=\"p\" name=\"P\" action=\"install\" version=\"2\" />");
    renderProgressRow(document.RootElement(), parts);
    EXPECT_TRUE(parts["products_status"].str().empty());
}

// Markup in the console stays escaped, but an escaped <br /> becomes a real line break.
TEST(ProgressRows, ConsoleTextShowsAsTextWithItsBreaks) {
    TiXmlDocument document;
    document.Parse("<console>Installing &lt;b&gt;x&lt;/b&gt;&lt;br /&gt;&#x0A;done</console>");
    PageParts parts;
    takeConsoleContent(document.RootElement(), parts);
    EXPECT_EQ(parts["console_content"].str(), "Installing &lt;b&gt;x&lt;/b&gt;<br />\ndone");
}

// Line breaks in the text are skipped. Six characters give four bytes and seven give five. One
// character alone gives nothing. Decoding stops at the first '=', so four characters give three
// bytes.
TEST(ProductIcons, Base64Decoding) {
    struct Case {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"R0lGODlh", "GIF89a"},
        {"R0lG\nODlh\r\n", "GIF89a"},
        {"R0lGOD", "GIF8"},
        {"R0lGODl", "GIF89"},
        {"R", ""},
        {"R0lG=ODlh", "GIF"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeBase64(c.text), c.bytes) << c.text;
}

}  // namespace
