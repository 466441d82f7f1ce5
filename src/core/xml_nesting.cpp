// The nesting scan: TinyXML's document, element, attribute, declaration,
// comment, CDATA and unknown readers written as one loop over a stack of
// open element names, on the library's own lexical helpers.
#include "core/xml_nesting.h"

#include <string>
#include <vector>

namespace {

// Never made: it only opens TinyXML's protected lexical helpers to the scan.
class Scanner : public TiXmlBase {
public:
    // `start` stays fixed for markTooDeep's row and column count. `encoding` can change during run
    // once a byte order mark or declaration settles it.
    Scanner(const char* text, TiXmlEncoding encoding, std::size_t limit)
        : start(text), encoding(encoding), limit(limit) {}

    XmlNesting run();

private:
    enum class Kind { none, declaration, comment, cdata, unknown, element };

    Kind identify(const char* p) const;
    const char* declaration(const char* p, std::string* encodingValue) const;
    const char* attribute(const char* p, std::string* name, std::string* value) const;
    const char* comment(const char* p) const;
    const char* cdata(const char* p) const;
    const char* unknown(const char* p) const;
    const char* text(const char* p) const;
    // Reads a start tag; `opened` tells a tag with content from an empty one.
    const char* startTag(const char* p, std::string* name, bool* opened) const;
    bool equal(const char* p, const char* tag, bool ignoreCase = false) const {
        return p && *p && StringEqual(p, tag, ignoreCase, encoding);
    }
    void markTooDeep(const char* p, XmlNesting& result) const;

    const char* start;
    TiXmlEncoding encoding;
    std::size_t limit;

public:
    // Abstract in the base; never called.
    void Print(FILE*, int) const override {}
    const char* Parse(const char*, TiXmlParsingData*, TiXmlEncoding) override { return nullptr; }
};

// The order of the tests matters: "<?xml" is tried first, and "<!--" and "<![CDATA[" before the
// general "<!". A '<' followed by a letter or underscore opens an element, and anything else, such
// as "<1" or "</x>" at the document's own level, is unknown.
Scanner::Kind Scanner::identify(const char* p) const {
    p = SkipWhiteSpace(p, encoding);
    if (!p || !*p || *p != '<') return Kind::none;
    if (equal(p, "<?xml", true)) return Kind::declaration;
    if (equal(p, "<!--")) return Kind::comment;
    if (equal(p, "<![CDATA[")) return Kind::cdata;
    if (equal(p, "<!")) return Kind::unknown;
    if (IsAlpha(static_cast<unsigned char>(p[1]), encoding) || p[1] == '_') return Kind::element;
    return Kind::unknown;
}

// Returns the position after the value, or null where the attribute cannot be read, for example
// when '=' is missing.
const char* Scanner::attribute(const char* p, std::string* name, std::string* value) const {
    p = SkipWhiteSpace(p, encoding);
    if (!p || !*p) return nullptr;
    p = ReadName(p, name, encoding);
    if (!p || !*p) return nullptr;
    p = SkipWhiteSpace(p, encoding);
    if (!p || !*p || *p != '=') return nullptr;
    p = SkipWhiteSpace(p + 1, encoding);
    if (!p || !*p) return nullptr;
    if (*p == '\'') return ReadText(p + 1, value, false, "'", false, encoding);
    if (*p == '"') return ReadText(p + 1, value, false, "\"", false, encoding);
    // An unquoted value runs to whitespace, '/' or '>'. A quote inside it, as in a=b"c, fails the
    // attribute.
    value->clear();
    while (p && *p && !IsWhiteSpace(*p) && *p != '/' && *p != '>') {
        if (*p == '\'' || *p == '"') return nullptr;
        *value += *p;
        ++p;
    }
    return p;
}

const char* Scanner::declaration(const char* p, std::string* encodingValue) const {
    p = SkipWhiteSpace(p, encoding);
    if (!p || !*p || !equal(p, "<?xml", true)) return nullptr;
    p += 5;
    while (p && *p) {
        // The declaration ends at the first '>' met between its parts.
        if (*p == '>') return p + 1;
        p = SkipWhiteSpace(p, encoding);
        std::string name, value;
        // Only version, standalone and encoding are read as attributes. Any other word is skipped
        // up to whitespace or '>'.
        if (equal(p, "version", true) || equal(p, "standalone", true)) {
            p = attribute(p, &name, &value);
        } else if (equal(p, "encoding", true)) {
            p = attribute(p, &name, &value);
            *encodingValue = value;
        } else {
            while (p && *p && *p != '>' && !IsWhiteSpace(*p)) ++p;
        }
    }
    // The text ended before '>'. Null ends the scan.
    return nullptr;
}

const char* Scanner::comment(const char* p) const {
    p = SkipWhiteSpace(p, encoding);
    if (!equal(p, "<!--")) return nullptr;
    p += 4;
    while (p && *p && !equal(p, "-->")) ++p;
    // An unterminated comment leaves p on the terminating NUL, so the main loop stops.
    if (p && *p) p += 3;
    return p;
}

const char* Scanner::cdata(const char* p) const {
    // Steps over the nine characters of "<![CDATA[", which identify has already matched.
    p += 9;
    while (p && *p && !equal(p, "]]>")) ++p;
    std::string dummy;
    // The loop has stopped on "]]>" or at the end of the text, and ReadText then steps over the
    // terminator.
    return ReadText(p, &dummy, false, "]]>", false, encoding);
}

const char* Scanner::unknown(const char* p) const {
    p = SkipWhiteSpace(p, encoding);
    if (!p || !*p || *p != '<') return nullptr;
    ++p;
    while (p && *p && *p != '>') ++p;
    if (!p) return nullptr;
    // An unknown construct such as "<!DOCTYPE ...>" ends at the first '>', with no regard to
    // quotes or brackets.
    return *p == '>' ? p + 1 : p;
}

const char* Scanner::text(const char* p) const {
    std::string value;
    p = ReadText(p, &value, true, "<", false, encoding);
    // ReadText consumes the closing '<' as well. Stepping back one byte leaves p on it for the
    // next turn of the loop.
    return p && *p ? p - 1 : nullptr;
}

const char* Scanner::startTag(const char* p, std::string* name, bool* opened) const {
    p = SkipWhiteSpace(p, encoding);
    if (!p || !*p || *p != '<') return nullptr;
    p = SkipWhiteSpace(p + 1, encoding);
    p = ReadName(p, name, encoding);
    if (!p || !*p) return nullptr;
    std::vector<std::string> attributes;
    while (p && *p) {
        p = SkipWhiteSpace(p, encoding);
        if (!p || !*p) return nullptr;
        if (*p == '/') {
            if (p[1] != '>') return nullptr;
            *opened = false;
            return p + 2;
        }
        if (*p == '>') {
            *opened = true;
            return p + 1;
        }
        std::string attributeName, value;
        p = attribute(p, &attributeName, &value);
        if (!p || !*p) return nullptr;
        // A repeated attribute name in one tag ends the scan.
        for (const auto& seen : attributes)
            if (seen == attributeName) return nullptr;
        attributes.push_back(attributeName);
    }
    return nullptr;
}

void Scanner::markTooDeep(const char* p, XmlNesting& result) const {
    // Rows and columns are 1-based, and every byte counts as one column. A tag that starts right
    // after "<a>\n  " is at row 2, column 3.
    result.row = 1;
    result.col = 1;
    for (const char* c = start; c < p; ++c) {
        if (*c == '\n') {
            ++result.row;
            result.col = 1;
        } else {
            ++result.col;
        }
    }
}

XmlNesting Scanner::run() {
    XmlNesting result;
    const char* p = start;
    if (!p || !*p) return result;
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    // The encoding is settled before the first SkipWhiteSpace, so that call already runs in UTF-8
    // mode. For a one-byte text, the test stops at the terminating NUL.
    if (encoding == TIXML_ENCODING_UNKNOWN && bytes[0] == 0xef && bytes[1] == 0xbb &&
        bytes[2] == 0xbf)
        encoding = TIXML_ENCODING_UTF8;
    p = SkipWhiteSpace(p, encoding);

    // The names of the open elements, innermost last. Empty: the document's
    // own level, where text ends the reading.
    std::vector<std::string> open;
    while (p && *p) {
        // Inside an element, anything not starting with '<' is text up to the next '<'.
        if (!open.empty() && *p != '<') {
            p = text(p);
        } else if (!open.empty() && equal(p, "</")) {
            const std::string endTag = "</" + open.back();
            // An end tag must name the innermost open element. A mismatch stops the scan, and so
            // does "</ab>" against an open "a", at the test for '>'.
            if (!equal(p, endTag.c_str())) return result;
            p = SkipWhiteSpace(p + endTag.size(), encoding);
            if (!p || !*p || *p != '>') return result;
            ++p;
            open.pop_back();
        } else {
            const Kind kind = identify(p);
            switch (kind) {
                case Kind::none:
                    return result;
                case Kind::declaration: {
                    std::string declared;
                    p = declaration(p, &declared);
                    // The document's own level reads its encoding from the
                    // first declaration while it has none.
                    if (open.empty() && encoding == TIXML_ENCODING_UNKNOWN) {
                        // An empty or UTF-8 name gives UTF-8, and any other name, for example
                        // "ISO-8859-1", gives legacy. Only the first declaration at the document's
                        // level while the encoding is still unknown decides.
                        if (declared.empty() ||
                            StringEqual(declared.c_str(), "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                            StringEqual(declared.c_str(), "UTF8", true, TIXML_ENCODING_UNKNOWN))
                            encoding = TIXML_ENCODING_UTF8;
                        else
                            encoding = TIXML_ENCODING_LEGACY;
                    }
                    break;
                }
                case Kind::comment:
                    p = comment(p);
                    break;
                case Kind::cdata:
                    p = cdata(p);
                    break;
                case Kind::unknown:
                    p = unknown(p);
                    break;
                case Kind::element: {
                    // Counted on entry: the library descends into an element
                    // (and keeps it in the tree) even when its tag is broken.
                    const std::size_t depth = open.size() + 1;
                    if (depth > result.depth) result.depth = depth;
                    // With a limit of 256, the 257th nested start tag stops the scan with depth
                    // 257, which shallowEnough refuses.
                    if (depth > limit) {
                        markTooDeep(p, result);
                        return result;
                    }
                    std::string name;
                    bool opened = false;
                    p = startTag(p, &name, &opened);
                    // Only a tag with content stays open. "<b/>" counts toward the depth but is
                    // not pushed, and a broken tag ends the scan after being counted.
                    if (p && opened) open.push_back(std::move(name));
                    break;
                }
            }
        }
        // Null marks where reading fails, so no deeper element can follow.
        if (!p) return result;
        p = SkipWhiteSpace(p, encoding);
    }
    // The text ran out, possibly with elements still open, and the depth reached so far is the
    // result.
    return result;
}

}  // namespace

XmlNesting xmlNesting(const char* text, TiXmlEncoding encoding, std::size_t limit) {
    return Scanner(text, encoding, limit).run();
}
