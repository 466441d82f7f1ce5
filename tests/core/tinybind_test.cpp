// XML helpers: loading with row and column, roots, children, attributes and
// texts with the exact texts of their failures.
#include "core/tinybind.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/caught.h"
#include "core/log_fixture.h"
#include "core/temp_dir.h"

using namespace tinybind;

namespace {

// The document is a member, so the root returned by parse() stays valid for the whole test.
class Tinybind : public LogFixture {
protected:
    TiXmlDocument doc;
    TiXmlElement* parse(const char* xml) {
        doc.Parse(xml);
        EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
        return doc.RootElement();
    }
};

TEST_F(Tinybind, DocumentLoadsAFile) {
    TempDir dir;
    writeFile(dir / "v.xml", "<versions><v>1</v></versions>");
    Document document(dir / "v.xml");
    EXPECT_EQ(getRoot(document, "versions")->ValueStr(), "versions");
    // An empty name accepts any root; a different name throws err with code 1.
    EXPECT_EQ(getRoot(document, "")->ValueStr(), "versions");
    const err wrong = caught<err>([&] { getRoot(document, "products"); });
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(wrong.message, "Root element name not match");
}

TEST_F(Tinybind, DocumentFailures) {
    TempDir dir;
    // A missing file gives code -1 and names the path.
    const err missing = caught<err>([&] { Document d(dir / "none.xml"); });
    EXPECT_EQ(missing.code, -1);
    EXPECT_EQ(missing.message, "File " + dir / "none.xml" + " not exists");
    const err remote = caught<err>([&] { Document d("http://" + dir.path()); });
    EXPECT_EQ(remote.message, "File http://" + dir.path() + " not exists");
    // A directory also gets code -1, with its own message.
    const err directory = caught<err>([&] { Document d(dir.path()); });
    EXPECT_EQ(directory.code, -1);
    EXPECT_EQ(directory.message, dir.path() + " is directory, xml file expected.");
}

TEST_F(Tinybind, ParseErrorsCarryRowAndColumn) {
    const parse_err e =
        caught<parse_err>([] { Document d(std::string(YB_FIXTURES_DIR) + "/core/broken.xml"); });
    // TinyXML notices the unfinished tag where the next one starts.
    EXPECT_EQ(e.code, TiXmlBase::TIXML_ERROR_READING_ATTRIBUTES);
    EXPECT_EQ(e.message, "Error reading Attributes.");
    // Row 7, column 1 is where the next tag starts in the fixture, not the unfinished tag.
    EXPECT_EQ(e.row, 7);
    EXPECT_EQ(e.col, 1);
}

TEST_F(Tinybind, EmptyDocumentHasNoRoot) {
    TiXmlDocument empty;
    // A document that never read anything has no root, and the err carries the document's own
    // ErrorDesc.
    const err e = caught<err>([&] { getRoot(empty, ""); });
    EXPECT_EQ(e.message, empty.ErrorDesc());
}

TEST_F(Tinybind, GetChild) {
    TiXmlElement* root = parse("<a><b>1</b><c/></a>");
    // getChild returns a handle with the node and an empty error; a missing child throws notfound
    // naming both the child and the parent.
    EXPECT_EQ(getChild(root, "c").node->ValueStr(), "c");
    EXPECT_TRUE(getChild(root, "b").error.empty());
    const err e = caught<notfound>([&] { getChild(root, "d"); });
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.message, "There is no child element 'd' in tag 'a'");
}

TEST_F(Tinybind, FindChildWithAttribute) {
    TiXmlElement* root = parse("<a><b x=\"1\"/><c x=\"2\"/><b x=\"2\" n=\"second\"/></a>");
    element handle(root);
    // Only the second <b> has x="2"; the <c> with x="2" is skipped because of its name, so n reads
    // "second".
    EXPECT_EQ(getAttribute(findChildWithAttribute(handle, "b", "x", "2"), "n"), "second");

    element none(root);
    // A failed search empties the handle and stores the reason in its error field instead of
    // throwing.
    findChildWithAttribute(none, "b", "x", "3");
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.error, "not found child element b in element a with attribute x=\"3\"");
    // An empty handle keeps its first reason.
    findChildWithAttribute(none, "c");
    EXPECT_EQ(none.error, "not found child element b in element a with attribute x=\"3\"");

    element first(root);
    // With no attribute given, the first <b> matches, so x reads "1".
    findChildWithAttribute(first, "b");
    EXPECT_EQ(getAttribute(first, "x"), "1");

    element nameless(root);
    findChildWithAttribute(nameless, "");
    EXPECT_EQ(nameless.error, "not specified child element name");

    element absent(root);
    findChildWithAttribute(absent, "z");
    EXPECT_EQ(absent.error, "not found child element z in element a");
}

TEST_F(Tinybind, CursorVisitsChildElementsOnly) {
    TiXmlElement* root = parse("<a>text<b i=\"1\"/><!-- c --><c i=\"2\"/><b i=\"3\"/></a>");
    std::string all, bs;
    // The cursor skips the text and the comment; an empty name matches any element, giving "123",
    // and "b" gives "13".
    for (children i = findChild(root, ""); i; ++i) all += getAttribute(i.current, "i");
    for (children i = findChild(root, "b"); i; ++i) bs += getAttribute(i.current, "i");
    EXPECT_EQ(all, "123");
    EXPECT_EQ(bs, "13");
    EXPECT_FALSE(findChild(root, "z"));
}

TEST_F(Tinybind, Attributes) {
    TiXmlElement* root = parse("<a>\n  <e x=\"\"/>\n</a>");
    TiXmlElement* e = root->FirstChildElement();
    // getAttribute returns "" both for an empty attribute and a missing one; only
    // getRequiredAttribute tells them apart.
    EXPECT_EQ(getAttribute(e, "x"), "");
    EXPECT_EQ(getRequiredAttribute(e, "x"), "");
    EXPECT_EQ(getAttribute(e, "y"), "");
    const err absent = caught<err>([&] { getRequiredAttribute(e, "y"); });
    EXPECT_EQ(absent.code, 1);
    // <e> starts at row 2, column 3 after the newline and two blanks.
    EXPECT_EQ(absent.message, "There is no attribute 'y' in element e (row:2 col:3)");
    for (auto reader : {&getAttribute, &getRequiredAttribute}) {
        // A null element fails both readers with code 0.
        const err empty = caught<err>([&] { reader(element(), "x"); });
        EXPECT_EQ(empty.code, 0);
        EXPECT_EQ(empty.message, "no element pointer");
    }
}

TEST_F(Tinybind, Text) {
    TiXmlElement* root =
        parse("<a><t>hello</t><m>one<!-- x -->two</m><k>one<i/>two</k><n/><s><i/>only</s></a>");
    EXPECT_EQ(getText(getChild(root, "t"), false), "hello");
    // A child element before the one text node is allowed: "s" yields "only".
    EXPECT_EQ(getText(getChild(root, "s"), false), "only");
    for (const char* name : {"m", "k"}) {
        for (bool mayBeAbsent : {false, true}) {
            const err e = caught<err>([&] { getText(getChild(root, name), mayBeAbsent); });
            EXPECT_EQ(e.code, 1);
            // The column is that of the element's '<': in "<a><t>hello</t><m>", <a> takes 1-3, <t>
            // 4-6, hello 7-11, </t> 12-15, so <m> is at 16.
            EXPECT_EQ(e.message, std::string("There is not only text node in element '") + name +
                                     "' (row:1 col:" + (name[0] == 'm' ? "16" : "39") + ")");
        }
    }
    // An element with no text gives "" when it may lack one, and otherwise throws with its
    // position.
    EXPECT_EQ(getText(getChild(root, "n"), true), "");
    const err none = caught<err>([&] { getText(getChild(root, "n"), false); });
    EXPECT_EQ(none.message, "Text node not found in element 'n' (row:1 col:56)");
}

}  // namespace
