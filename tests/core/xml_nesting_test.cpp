// The nesting scan against TinyXML itself: on texts whose constructs could
// hide an element or a closing tag from a simpler scan (comments, CDATA,
// quoted attributes, entities, UTF-8 sequences, declarations), the scan finds
// the depth of the tree the library builds; and a deep document is refused
// before the library reads it, with the library's own parse error.
#include "core/xml_nesting.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/caught.h"
#include "core/log_fixture.h"
#include "core/temp_dir.h"
#include "core/tinybind.h"

namespace {

// The depth of the elements of the tree TinyXML built (kept also when the
// reading stopped with an error), walked without recursion.
std::size_t treeDepth(const TiXmlNode& document) {
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> todo = {{&document, 0}};
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        if (depth > deepest) deepest = depth;
        for (const TiXmlElement* child = node->FirstChildElement(); child;
             child = child->NextSiblingElement())
            todo.emplace_back(child, depth + 1);
    }
    return deepest;
}

TEST(XmlNesting, FollowsTheLibraryThroughEveryConstruct) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t depth;
    };
    const std::string bom = "\xef\xbb\xbf";
    const Case cases[] = {
        {"lone root", "<a/>", 1},
        {"nested", "<a><b><c/></b></a>", 3},
        {"siblings and text", "<a>t<b>u</b>v<c><d/></c>w</a>", 3},
        {"second root", "<a/><b><c/></b>", 2},
        {"text at the top ends the reading", "<a/>text<b><c/></b>", 1},
        {"tags in a comment", "<a><!-- <b><b><b> --><c/></a>", 2},
        {"tags in CDATA", "<a><![CDATA[<b><b></a>]]><c/></a>", 2},
        {"closing tag in a quoted attribute", "<a x='</a>'><b><c/></b></a>", 3},
        {"empty-tag end in a quoted attribute", "<a x=\"/>\"><b/></a>", 2},
        {"unquoted attribute before an empty-tag end", "<a x=1><b y=2/></a>", 2},
        {"quote in an unquoted attribute stops the reading", "<a x=b'><b>'<c/></a>", 1},
        {"duplicate attribute stops the reading", "<a x='1' x='2'><b/></a>", 1},
        {"closing tag swallowed by a hex entity", "<a>&#x</a>x;<b>&#x</b>x;<c/>", 3},
        {"closing tag swallowed by a decimal entity", "<a>&#</a>#1;<b><c/></b>", 3},
        {"broken entity stops the reading", "<a>&#x</a>g;<b><c/></b></a>", 1},
        {"mismatched end tag", "<a><b></a><c><d/></c>", 2},
        {"end tag with a longer name", "<a><b></bb><c/></b></a>", 2},
        {"end tag with blanks", "<a><b></b ><c/></a  >", 2},
        {"unknown markup ends at the first '>'", "<!DOCTYPE x '><a><b><c/>'>", 3},
        {"processing instruction ends at its first '>'", "<?pi x='>'?><a><b/></a>", 0},
        {"processing instruction", "<?pi x?><a><b/></a>", 2},
        {"declaration with a quoted '>'", "<?xml version='>' ?><a><b/></a>", 2},
        {"UTF-8 sequence swallows a closing tag",
         "<?xml version='1.0' encoding='UTF-8'?><a>\xf0</a<b>\xf0</b<c/>", 3},
        {"UTF-8 by the byte-order mark", bom + "<a>\xf0</a<b>\xf0</b<c/>", 3},
        {"UTF-8 when the declaration names no encoding",
         "<?xml version='1.0'?><a>\xf0</a<b>\xf0</b<c/>", 3},
        {"legacy encoding reads byte by byte",
         "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xf0</a><b><c/></b>", 2},
        {"no declaration reads byte by byte", "<a>\xf0</a><b><c/></b>", 2},
        {"UTF-8 sequence inside a quoted attribute",
         "<?xml version='1.0'?><a x='\xf0'/>'><b><c/></b></a>", 3},
        {"element name of non-ASCII bytes", "<\xc3\xa9><\xc3\xa9/></\xc3\xa9>", 2},
        {"broken start tag is still entered", "<a><b =></b></a>", 2},
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        document.Parse(c.text.c_str());
        ASSERT_EQ(treeDepth(document), c.depth) << c.what << " (the library)";
        EXPECT_EQ(xmlNesting(c.text.c_str(), TIXML_DEFAULT_ENCODING, 100).depth, c.depth) << c.what;
    }
}

std::string nested(std::size_t levels, const std::string& inside = "") {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "<a>";
    text += inside;
    for (std::size_t i = 0; i < levels; ++i) text += "</a>";
    return text;
}

TEST(XmlNesting, StopsAtTheFirstElementPastTheLimit) {
    const XmlNesting deep = xmlNesting(("<r>\n" + nested(40)).c_str(), TIXML_ENCODING_UNKNOWN, 10);
    EXPECT_EQ(deep.depth, 11u);
    EXPECT_EQ(deep.row, 2);
    EXPECT_EQ(deep.col, 1 + 9 * 3);
    const XmlNesting fits = xmlNesting(nested(10).c_str(), TIXML_ENCODING_UNKNOWN, 10);
    EXPECT_EQ(fits.depth, 10u);
    EXPECT_EQ(fits.row, 0);
}

class GuardedReading : public LogFixture {};

// A document some hundred thousand levels deep would overflow the stack in
// the library's recursion: it is refused unread with the library's own parse
// error, by the file reader, the document class and the text parser alike;
// the deepest document allowed still reads.
TEST_F(GuardedReading, RefusesADeepDocumentWithTheParseError) {
    TempDir dir;
    const std::string deep = "<?xml version=\"1.0\"?>\n" + nested(100000);
    writeFile(dir / "deep.xml", deep);
    writeFile(dir / "limit.xml", nested(tinybind::maxNestingDepth, "x"));

    TiXmlDocument document;
    EXPECT_FALSE(tinybind::loadFile(document, dir / "deep.xml"));
    EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_PARSING_ELEMENT);
    EXPECT_STREQ(document.ErrorDesc(), "Error parsing Element.");
    EXPECT_EQ(document.FirstChild(), nullptr);
    EXPECT_NE(Log::early_buffer.str().find(dir / "deep.xml" +
                                           " nests its elements deeper than 256 levels (row 2, "
                                           "column 769); it is refused unread"),
              std::string::npos)
        << Log::early_buffer.str();

    const auto refused =
        caught<tinybind::parse_err>([&] { tinybind::Document d(dir / "deep.xml"); });
    EXPECT_EQ(refused.code, TiXmlBase::TIXML_ERROR_PARSING_ELEMENT);
    EXPECT_EQ(refused.message, "Error parsing Element.");

    TiXmlDocument text;
    EXPECT_FALSE(tinybind::parse(text, deep));
    EXPECT_EQ(text.ErrorId(), TiXmlBase::TIXML_ERROR_PARSING_ELEMENT);

    TiXmlDocument limit;
    EXPECT_TRUE(tinybind::loadFile(limit, dir / "limit.xml")) << limit.ErrorDesc();
    EXPECT_EQ(limit.ValueStr(), dir / "limit.xml");
    tinybind::Document same(dir / "limit.xml");
    EXPECT_EQ(treeDepth(same), tinybind::maxNestingDepth);
}

// A text that ends in the lead byte of a multi-byte UTF-8 character (a web
// request or an agent's answer cut short) makes the library step over the
// terminating NUL and read on into whatever memory follows. The guarded
// parser reads a copy with NULs behind its end: what lies in the caller's
// buffer past the text never reaches the document.
TEST_F(GuardedReading, ATextEndingInALeadByteIsReadWithinItsBounds) {
    for (const char* lead : {"\xc3", "\xe3", "\xf0"}) {
        // The buffer keeps its earlier bytes behind the shorter text.
        std::string text(200, '>');
        text.assign(std::string("<a>text") + lead);
        TiXmlDocument document;
        EXPECT_FALSE(tinybind::parse(document, text, TIXML_ENCODING_UTF8));
        TiXmlPrinter printed;
        document.Accept(&printed);
        EXPECT_EQ(printed.Str().find("&gt;"), std::string::npos)
            << "lead byte " << (lead[0] & 0xff) << ": " << printed.Str();
    }
    // The same when the document declares its encoding itself, as the
    // answers of the backend and of the container agent do.
    std::string declared(200, '>');
    declared.assign("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>text\xe3");
    TiXmlDocument document;
    EXPECT_FALSE(tinybind::parse(document, declared));
    TiXmlPrinter printed;
    document.Accept(&printed);
    EXPECT_EQ(printed.Str().find("&gt;"), std::string::npos) << printed.Str();

    // A file ending so is refused the same way, and a document read again
    // holds only the new file.
    TempDir dir;
    writeFile(dir / "good.xml", "<good/>");
    for (const char* lead : {"\xc3", "\xe3", "\xf0"}) {
        writeFile(dir / "lead.xml", std::string("<a>text") + lead);
        TiXmlDocument fromFile;
        ASSERT_TRUE(tinybind::loadFile(fromFile, dir / "good.xml"));
        EXPECT_FALSE(tinybind::loadFile(fromFile, dir / "lead.xml"));
        ASSERT_TRUE(tinybind::loadFile(fromFile, dir / "good.xml"));
        EXPECT_EQ(fromFile.RootElement()->ValueStr(), "good");
        EXPECT_EQ(fromFile.RootElement()->NextSiblingElement(), nullptr);
    }
}

// What TinyXML reads of a file: up to the first NUL, CR LF and CR as LF. A
// 4-byte UTF-8 lead byte before two CR LF swallows the '<' of the closing tag
// after them only once they are made LF, so the scan must see the same text:
// here the library nests one level more than the raw bytes show.
TEST_F(GuardedReading, MeasuresTheFileAsTheLibraryReadsIt) {
    TempDir dir;
    writeFile(dir / "crlf.xml",
              "<?xml version='1.0'?>\r\n<a>\xf0\r\n\r\n</a>" + nested(tinybind::maxNestingDepth));
    TiXmlDocument unguarded;
    unguarded.LoadFile(dir / "crlf.xml");
    EXPECT_EQ(treeDepth(unguarded), tinybind::maxNestingDepth + 1);
    TiXmlDocument document;
    tinybind::loadFile(document, dir / "crlf.xml");
    EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_PARSING_ELEMENT);

    writeFile(dir / "nul.xml", std::string("<a><b/></a>\0", 12) + nested(300));
    TiXmlDocument beforeNul;
    EXPECT_TRUE(tinybind::loadFile(beforeNul, dir / "nul.xml")) << beforeNul.ErrorDesc();

    TiXmlDocument missing;
    EXPECT_FALSE(tinybind::loadFile(missing, dir / "none.xml"));
    EXPECT_EQ(missing.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
}

}  // namespace
