/*
 * Tests the HTTP answer helpers by handing each one a fixed-size shttpd output buffer and reading
 * back exactly the bytes it wrote. renderTemplate fills `{key}` placeholders from the message
 * catalog and `{@key}` from PageParts. The block answers write headers and a body and end the
 * output. answerPage lays a named template into the shared layout. Each fixture test sets the
 * locale to en_US first, because titles and captions come from the catalog.
 */
#include "web/server/http_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"
#include "web/server/embedded_files.h"
#include "web/server/html_escape.h"

namespace {

// An output buffer of a chosen size, as the server hands one to a handler.
struct Answer {
    // The buffer's full size is offered as the output capacity, and num_bytes starts at 0, so any
    // text a helper writes lands at the start of the buffer.
    explicit Answer(std::size_t size = 4096) : buffer(size) {
        arg.out = {buffer.data(), static_cast<int>(buffer.size()), 0};
    }
    // Only the bytes the handler counted in num_bytes, not the rest of the buffer.
    std::string text() const { return std::string(buffer.data(), arg.out.num_bytes); }
    // A handler raises SHTTPD_END_OF_OUTPUT when the answer is complete.
    bool ended() const { return (arg.flags & SHTTPD_END_OF_OUTPUT) != 0; }
    std::vector<char> buffer;
    shttpd_arg arg{};
};

// The value renderTemplate returns must equal the bytes it recorded in num_bytes, so a mismatch
// between the two fails every case that uses this.
std::string render(const std::string& page, const PageParts& parts = {}) {
    Answer answer;
    const int written =
        renderTemplate(&answer.arg, page.data(), static_cast<int>(page.size()), parts);
    EXPECT_EQ(written, answer.arg.out.num_bytes);
    return answer.text();
}

class HttpAnswers : public ::testing::Test {
protected:
    void SetUp() override { Messages::setLocale("en_US"); }
};

// The expected values show the rules. A brace pair holding a space or newline is left as text. A
// 49-character name is left as text, while a 48-character one is looked up. A `{@name}` with no
// part renders as nothing. A bare `{name}` that the catalog lacks renders as the name followed by
// `_(non_localized)`. An unclosed brace is copied as it stands.
TEST_F(HttpAnswers, TemplatePlaceholders) {
    const std::string name48(48, 'n');
    const std::string name49(49, 'n');
    struct Case {
        std::string page;
        std::string expected;
    } cases[] = {
        {"<title>{web_caption}</title>", "<title>Vellomark Products Installer</title>"},
        {"a{@missing}b", "ab"},
        {"[{@part}]", "[dynamic]"},
        {"function f() { return 1; }", "function f() { return 1; }"},
        {"x {\n}", "x {\n}"},
        {"{" + name49 + "}", "{" + name49 + "}"},
        {"{@" + name48 + "}", "long"},
        {"if (a) {b=1;}", "if (a) b=1;_(non_localized)"},
        {"open { to the end", "open { to the end"},
        {"{", "{"},
    };
    const PageParts parts = {{"part", "dynamic"}, {name48, "long"}};
    for (const Case& c : cases) EXPECT_EQ(render(c.page, parts), c.expected) << c.page;
}

// With 10 bytes of room the literal digits fill the buffer exactly, so the placeholder and the
// tail are dropped rather than cut, and the count returned is 10.
TEST_F(HttpAnswers, TemplateStopsWhereTheBufferIsFull) {
    Answer answer(10);
    const std::string page = "0123456789{@part}tail";
    const int written = renderTemplate(&answer.arg, page.data(), static_cast<int>(page.size()),
                                       {{"part", "dropped"}});
    EXPECT_EQ(written, 10);
    EXPECT_EQ(answer.text(), "0123456789");
}

// A plain-text answer carries no Content-length. The script, style and image answers give the
// body's length, here 3. All of them end the output.
TEST_F(HttpAnswers, BlockAnswersCarryTheirHeaders) {
    const std::string body = "abc";
    struct Case {
        void (*answer)(shttpd_arg*, const void*, int);
        std::string head;
    } cases[] = {
        {answerText, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n"},
        {answerJavascript,
         "HTTP/1.1 200 OK\r\nContent-Type: text/javascript\r\nContent-length: 3\r\n\r\n"},
        {answerCss, "HTTP/1.1 200 OK\r\nContent-Type: text/css\r\nContent-length: 3\r\n\r\n"},
        {answerPng, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-length: 3\r\n\r\n"},
        {answerGif, "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\nContent-length: 3\r\n\r\n"},
    };
    for (const Case& c : cases) {
        Answer answer;
        c.answer(&answer.arg, body.data(), 3);
        EXPECT_EQ(answer.text(), c.head + body);
        EXPECT_TRUE(answer.ended());
    }

    Answer html;
    answerHtmlHeader(&html.arg);
    EXPECT_EQ(html.text(), "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n");
    // The HTML header leaves the output open so that a page body can follow it.
    EXPECT_FALSE(html.ended());

    Answer download;
    answerAttachmentHeader(&download.arg, "log.txt", "text/plain");
    EXPECT_EQ(download.text(),
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; "
              "filename=log.txt\r\n\r\n");
}

// A 141161-byte image fits a buffer of shttpdBufferSize, so num_bytes is the header up to its
// blank line plus all 141161 bytes. With only 200 bytes the headers still go out and the body is
// left out, yet the output is ended.
TEST_F(HttpAnswers, ALargeBlockFitsTheServersBufferAndTooLargeOneIsLeftOut) {
    const std::string image(141161, 'g');
    Answer big(shttpdBufferSize);
    answerGif(&big.arg, image.data(), static_cast<int>(image.size()));
    EXPECT_NE(big.text().find("Content-length: 141161\r\n\r\n"), std::string::npos);
    EXPECT_EQ(big.arg.out.num_bytes,
              static_cast<int>(big.text().find("\r\n\r\n") + 4 + image.size()));

    Answer small(200);
    answerGif(&small.arg, image.data(), static_cast<int>(image.size()));
    EXPECT_TRUE(small.ended());
    EXPECT_EQ(small.text().substr(small.text().size() - 4), "\r\n\r\n");
}

// The message is HTML-escaped inside the page, and the page title is the catalog caption for the
// current locale.
TEST_F(HttpAnswers, InternalErrorPageEscapesTheMessage) {
    Answer answer;
    answerInternalError(&answer.arg, "bad <script>alert(1)</script> & more");
    const std::string text = answer.text();
    EXPECT_EQ(text.rfind(
                  "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n\r\n\r\n<html>", 0),
              0u);
    EXPECT_NE(text.find("<title>Vellomark Products Installer</title>"), std::string::npos);
    EXPECT_NE(text.find("bad &lt;script&gt;alert(1)&lt;/script&gt; &amp; more<br>"),
              std::string::npos);
    EXPECT_TRUE(answer.ended());

    Messages::setLocale("de_DE");
    Answer german;
    answerInternalError(&german.arg, "x");
    // The German caption is compared in its escaped form, as it appears in the page.
    EXPECT_NE(german.text().find("<title>" + htmlEscape(Messages::getMessage("web_caption")) +
                                 "</title>"),
              std::string::npos);
}

TEST_F(HttpAnswers, RefreshPages) {
    Answer answer;
    answerRefreshToSummary(&answer.arg);
    EXPECT_EQ(answer.text(),
              "<html>\r\n<head>\r\n<meta http-equiv=\"refresh\" content=\"0; "
              "url=/summary.html\"></head><body>\r\n</body></html>\r\n");
    EXPECT_TRUE(answer.ended());

    // selfUpgradeRefresh gives an Html paragraph rather than a full answer, so only its start and
    // its closing link are checked.
    const std::string paragraph = selfUpgradeRefresh().str();
    EXPECT_EQ(paragraph.rfind("<p style=\"text-align: center;\">This page will automatically", 0),
              0u);
    EXPECT_NE(paragraph.find("<a href=\"/\">link</a>.</p>\n"), std::string::npos);
}

TEST(EmbeddedFiles, TemplatesAndPrototypeAreBuiltIn) {
    const EmbeddedFile* prototype = findEmbeddedFile("static/js/prototype.js");
    ASSERT_NE(prototype, nullptr);
    // The test looks in the first 200 bytes of the embedded script for its name. An unknown path
    // gives a null pointer.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(prototype->data), 200).find("Prototype"),
              std::string::npos);
    EXPECT_NE(findEmbeddedFile("templates/login.html"), nullptr);
    EXPECT_EQ(findEmbeddedFile("templates/none.html"), nullptr);
}

TEST(HtmlEscape, EachContextGetsItsEscapes) {
    EXPECT_EQ(htmlEscape("<a href=\"x\">it's & </a>"),
              "&lt;a href=&quot;x&quot;&gt;it&#39;s &amp; &lt;/a&gt;");
    EXPECT_EQ(jsEscape("a'b\"c\\d\n</script>"), "a\\'b\\\"c\\\\d\\n\\u003c/script\\u003e");
    EXPECT_EQ(jsonEscape(std::string("q\"\\\x01\t<b>", 8)), "q\\\"\\\\\\u0001\\t\\u003cb\\u003e");
    EXPECT_EQ(htmlEscape("Größe"), "Größe");
}

}  // namespace

// Every page is laid into the one layout: the document's head once, the
// page's own head and body after it, the document closed once.
TEST_F(HttpAnswers, EveryPageIsLaidIntoTheLayout) {
    // Each page is rendered into a buffer of the server's full size, with a meta_refresh part that
    // must appear between the charset meta and the title.
    for (const char* name :
         {"cp.html", "install_progress.html", "iup.html", "login.html", "login_failed.html",
          "preferences.html", "select_components.html", "summary.html"}) {
        Answer answer(shttpdBufferSize);
        answerPage(&answer.arg, name, {{"meta_refresh", "<meta refresh />\n"}});
        const std::string text = answer.text();
        // The document is everything after the blank line that ends the HTTP headers.
        const std::string document = text.substr(text.find("\r\n\r\n") + 4);
        EXPECT_EQ(document.rfind("<!DOCTYPE html PUBLIC", 0), 0u) << name;
        EXPECT_NE(document.find("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                "charset=UTF-8\" />\n<meta refresh />\n<title>Vellomark Products "
                                "Installer</title>\n<link rel=\"stylesheet\""),
                  std::string::npos)
            << name;
        // find and rfind agree only when a tag occurs at most once, so each structural tag appears
        // exactly once.
        for (const char* once : {"<head>", "</head>", "<body", "</body>", "</html>", "<title>"})
            EXPECT_EQ(document.find(once), document.rfind(once)) << name << " " << once;
        EXPECT_LT(document.find("</head>"), document.find("<body")) << name;
        // The last 16 characters are the closing body and html tags with their newlines.
        EXPECT_EQ(document.substr(document.size() - 16), "</body>\n</html>\n") << name;
        EXPECT_TRUE(answer.ended());
    }
    Messages::setLocale("de_DE");
    Answer german(shttpdBufferSize);
    answerPage(&german.arg, "cp.html", {});
    EXPECT_NE(german.text().find("<title>" + Messages::getMessage("web_caption") + "</title>"),
              std::string::npos);
    Answer titled(shttpdBufferSize);
    // A page_title part replaces the catalog caption in the title.
    answerPage(&titled.arg, "cp.html", {{"page_title", "Own"}});
    EXPECT_NE(titled.text().find("<title>Own</title>"), std::string::npos);
}
