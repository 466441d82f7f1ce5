// The connection front's reading of request heads: what it takes, what it
// refuses and with which status, that it refuses a fault as soon as the bytes
// of it are in (a byte at a time as at once), and that the head it writes for
// the server behind it reads back as the same request.
#include "web/server/request_head.h"

#include <gtest/gtest.h>

#include <string>

namespace yb::test {
namespace {

using State = RequestHeadReader::State;

// refusal holds the expected status text. early asks the byte-wise reader to refuse while at least
// two bytes of the head are still unread.
struct HeadCase {
    const char* why;
    std::string head;
    const char* refusal;  // null: taken
    bool early;           // refused before the empty line that ends the head
};

// The request line most cases start from.
const std::string get = "GET / HTTP/1.1\r\n";

// The cases that are taken come first. Chunks with a length, Transfer-Encoding alone, and a bare
// line feed ending the head are refused only once the head is complete. The three 431 cases go
// over the line length, the whole head size and the field count: in the head case each line is
// short, but the five fields together are too much.
const HeadCase headCases[] = {
    {"plain", get + "Host: h\r\n\r\n", nullptr, false},
    {"HTTP/1.0 without fields", "GET /a?b=c HTTP/1.0\r\n\r\n", nullptr, false},
    {"empty lines before the request line", "\r\n\r\n" + get + "\r\n", nullptr, false},
    {"tab and bytes above ASCII in a value", get + "X: a\tb \xe4\r\n\r\n", nullptr, false},
    {"blank before the colon", get + "Content-Length : 10\r\n\r\n", "400 Bad Request", true},
    {"blank before the colon of Transfer-Encoding",
     "POST / HTTP/1.1\r\nTransfer-Encoding : chunked\r\n\r\n", "400 Bad Request", true},
    {"folded line", get + "X: a\r\n b\r\n\r\n", "400 Bad Request", true},
    {"blank before the first field", get + " Host: h\r\n\r\n", "400 Bad Request", true},
    {"bare line feed", get + "X: a\nY: b\r\n\r\n", "400 Bad Request", true},
    {"bare line feed ending the head", get + "X: a\n\n", "400 Bad Request", false},
    {"bare carriage return", get + "X: a\rY: b\r\n\r\n", "400 Bad Request", true},
    {"NUL in a value", get + std::string("X: a\0b\r\n\r\n", 10), "400 Bad Request", true},
    {"control character in a value", get + "X: a\x01\r\n\r\n", "400 Bad Request", true},
    {"DEL in a value", get + "X: a\x7f\r\n\r\n", "400 Bad Request", true},
    {"field without colon", get + "NoColon\r\n\r\n", "400 Bad Request", true},
    {"field without name", get + ": v\r\n\r\n", "400 Bad Request", true},
    {"length given twice alike", get + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n",
     "400 Bad Request", true},
    {"length given twice otherwise", get + "Content-Length: 5\r\ncontent-length: 6\r\n\r\n",
     "400 Bad Request", true},
    {"length as a list", get + "Content-Length: 5, 5\r\n\r\n", "400 Bad Request", true},
    {"length with a sign", get + "Content-Length: +5\r\n\r\n", "400 Bad Request", true},
    {"empty length", get + "Content-Length:\r\n\r\n", "400 Bad Request", true},
    {"length of 19 digits", get + "Content-Length: 1000000000000000000\r\n\r\n", "400 Bad Request",
     true},
    {"chunks and a length", get + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n",
     "400 Bad Request", false},
    {"a length and chunks", get + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n",
     "400 Bad Request", false},
    {"chunks alone", get + "Transfer-Encoding: chunked\r\n\r\n", "411 Length Required", false},
    {"any transfer coding", get + "Transfer-Encoding: identity\r\n\r\n", "411 Length Required",
     false},
    {"Host twice", get + "Host: a\r\nHost: b\r\n\r\n", "400 Bad Request", true},
    {"absolute form", "GET http://elsewhere/ HTTP/1.1\r\n\r\n", "400 Bad Request", true},
    {"CONNECT", "CONNECT elsewhere:443 HTTP/1.1\r\n\r\n", "400 Bad Request", true},
    {"CONNECT to a path", "CONNECT / HTTP/1.1\r\n\r\n", "400 Bad Request", true},
    {"asterisk form", "OPTIONS * HTTP/1.1\r\n\r\n", "400 Bad Request", true},
    {"two blanks", "GET  / HTTP/1.1\r\n\r\n", "400 Bad Request", true},
    {"tab between the parts", "GET\t/ HTTP/1.1\r\n\r\n", "400 Bad Request", true},
    {"blank at the end of the request line", "GET / HTTP/1.1 \r\n\r\n", "400 Bad Request", true},
    {"fragment in the target", "GET /a#b HTTP/1.1\r\n\r\n", "400 Bad Request", true},
    {"byte above ASCII in the target", "GET /\xe4 HTTP/1.1\r\n\r\n", "400 Bad Request", true},
    {"version in small letters", "GET / http/1.1\r\n\r\n", "400 Bad Request", true},
    {"another version", "GET / HTTP/2.0\r\n\r\n", "505 HTTP Version Not Supported", true},
    {"field line over the limit", get + "X: " + std::string(8190, 'a') + "\r\n\r\n",
     "431 Request Header Fields Too Large", true},
    {"head over the limit",
     get +
         [] {
             std::string fields;
             for (int i = 0; i < 5; ++i)
                 fields += "X" + std::to_string(i) + ": " + std::string(4000, 'a') + "\r\n";
             return fields;
         }() +
         "\r\n",
     "431 Request Header Fields Too Large", true},
    {"too many fields",
     get +
         [] {
             std::string fields;
             for (int i = 0; i < 61; ++i) fields += "X: a\r\n";
             return fields;
         }() +
         "\r\n",
     "431 Request Header Fields Too Large", true},
};

TEST(RequestHeadReader, TakesOrRefusesEachHeadOneWayAndAsSoonAsItCan) {
    for (const HeadCase& c : headCases) {
        // The appended "body" checks that the reader stops at the empty line: size() must equal
        // the head's length.
        const std::string received = c.head + "body";
        RequestHeadReader atOnce;
        const State state = atOnce.read(received);
        EXPECT_EQ(state, c.refusal ? State::Refused : State::Complete) << c.why;
        if (c.refusal) {
            EXPECT_STREQ(atOnce.refusal(), c.refusal) << c.why;
        } else {
            EXPECT_EQ(atOnce.size(), c.head.size()) << c.why;
        }

        // A byte at a time: the same outcome, and a fault is refused before
        // the head has ended.
        RequestHeadReader bytewise;
        std::size_t taken = 0;
        State seen = State::Incomplete;
        while (seen == State::Incomplete && taken < received.size())
            seen = bytewise.read(std::string_view(received).substr(0, ++taken));
        EXPECT_EQ(seen, state) << c.why;
        if (c.early) {
            // Taken must stay below the head's length less one, so the refusal came before the
            // last two bytes of the head were read.
            EXPECT_LT(taken, c.head.size() - 1) << c.why;
        }
    }
}

// Field names match whatever their case. "100-Continue" in any case sets expectContinue, and the
// leading zeros of "007" read as 7.
TEST(RequestHeadReader, ReadsTheFieldsTheFrontActsOn) {
    RequestHeadReader reader;
    ASSERT_EQ(reader.read("POST /cp.html HTTP/1.1\r\nHost: h\r\nEXPECT: 100-Continue\r\n"
                          "Content-Length: 007\r\n\r\n"),
              State::Complete);
    EXPECT_EQ(reader.head().method, "POST");
    EXPECT_EQ(reader.head().target, "/cp.html");
    EXPECT_EQ(reader.head().contentLength, 7u);
    EXPECT_TRUE(reader.head().expectContinue);
    ASSERT_NE(reader.head().field("host"), nullptr);
    EXPECT_EQ(*reader.head().field("host"), "h");

    RequestHeadReader other;
    ASSERT_EQ(other.read(get + "Expect: something-else\r\n\r\n"), State::Complete);
    EXPECT_FALSE(other.head().expectContinue);
    // With no Content-Length field, contentLength tests false.
    EXPECT_FALSE(other.head().contentLength);
}

// text() drops Connection, Keep-Alive, TE, Upgrade, Expect and the client's own X-Added. It trims
// the blanks around values, writes one blank after each colon, and appends the given fields after
// the kept ones. Reading that text back and writing it again gives the same text.
TEST(RequestHeadReader, TheHeadWrittenForTheServerReadsBackAsTheSameRequest) {
    RequestHeadReader reader;
    ASSERT_EQ(reader.read("POST /a?b HTTP/1.0\r\nHost:h\r\nX-Added: forged\r\nConnection: close\r\n"
                          "Keep-Alive: 5\r\nTE: trailers\r\nUpgrade: x\r\nExpect: 100-continue\r\n"
                          "Cookie: \t a=b  \r\nContent-Length: 2\r\n\r\n"),
              State::Complete);
    const std::string text = reader.head().text({{"X-Added", "ours"}});
    EXPECT_EQ(text,
              "POST /a?b HTTP/1.0\r\nHost: h\r\nCookie: a=b\r\nContent-Length: 2\r\n"
              "X-Added: ours\r\n\r\n");
    RequestHeadReader again;
    ASSERT_EQ(again.read(text), State::Complete);
    EXPECT_EQ(again.head().text({{"X-Added", "ours"}}), text);

    // Without a length, the server behind is told there is no body.
    RequestHeadReader bare;
    // A request with no length field is written with Content-Length: 0.
    ASSERT_EQ(bare.read("POST / HTTP/1.1\r\n\r\n"), State::Complete);
    EXPECT_EQ(bare.head().text(), "POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
}

}  // namespace
}  // namespace yb::test
