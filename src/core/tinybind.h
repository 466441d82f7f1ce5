// Reading helpers over TinyXML, shared by every reader of XML files and
// messages: a document that loads itself and reports row and column, an
// element handle that may be empty and says why, a cursor over children of one
// name, and checked accessors that fail with the small tinybind::err family.
// Readers turn tinybind::err into `error` with their own message key. Writers
// use TinyXML directly.
#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <string>

namespace tinybind {

class err {
public:
    // 0 no element, 1 something required is missing or does not match, -1 a
    // problem with the file itself; TinyXML's error number for parse_err.
    int code;
    std::string message;

    err(int code, std::string message) : code(code), message(std::move(message)) {}
};

// A required child element is missing.
class notfound : public err {
public:
    notfound(const std::string& tag, const std::string& child)
        : err(1, "There is no child element '" + child + "' in tag '" + tag + "'") {}
};

// The document failed to parse: TinyXML's number and description, and where.
class parse_err : public err {
public:
    int row;
    int col;

    parse_err(int code, const std::string& message, int row, int col)
        : err(code, message), row(row), col(col) {}
};

// Documents nested deeper than this are refused unread: no real catalogue,
// build description or message comes near it, and TinyXML reads nesting by
// recursion, so a far deeper document would overflow the stack.
constexpr std::size_t maxNestingDepth = 256;

// TiXmlDocument::LoadFile guarded against deep nesting: the file is measured
// first (see core/xml_nesting.h); one nested deeper than maxNestingDepth is
// not handed to TinyXML, the document is left empty with TinyXML's own parse
// error "Error parsing Element." (TIXML_ERROR_PARSING_ELEMENT) set, the log
// gets the reason at level 1, and the result is false. Otherwise the result
// and the document are LoadFile's.
bool loadFile(TiXmlDocument& document, const std::string& path,
              TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
// TiXmlDocument::Parse of `text` guarded the same way; true when the document
// parsed without error. The library reads a copy of `text` with NULs behind
// it, since it steps past the end of a text whose last byte starts a UTF-8
// sequence. The reason of a refusal is logged only for a document
// that has a name (the file it was read from): the status server's child,
// which must not log, parses nameless ones.
bool parse(TiXmlDocument& document, const std::string& text,
           TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// A TinyXML document loaded from a file on construction.
class Document : public TiXmlDocument {
public:
    // err -1 when the path is missing (also "http://" and "ftp://" names) or a
    // directory; parse_err when the file does not parse or is nested too
    // deeply (see loadFile).
    explicit Document(const std::string& path);
};

// An element handle; empty (null node) with the reason in `error`.
struct element {
    TiXmlElement* node;
    std::string error;

    element(TiXmlElement* node = nullptr) : node(node) {}

    bool empty() const { return node == nullptr; }
    explicit operator bool() const { return node != nullptr; }
    TiXmlElement* operator->() const { return node; }
};

// A cursor over the child elements named `name` (every child element when
// empty), in document order; exhausted when `current` is null.
struct children {
    std::string name;
    TiXmlElement* current;

    children(std::string name, TiXmlElement* first) : name(std::move(name)), current(first) {}

    explicit operator bool() const { return current != nullptr; }
    TiXmlElement* operator->() const { return current; }
    TiXmlElement& operator*() const { return *current; }
    children& operator++();
};

// The document's first child element; err with the document's error when
// there is none, err 1 "Root element name not match" when `name` is not empty
// and differs.
TiXmlElement* getRoot(TiXmlDocument& document, const std::string& name);

// The first child named `name`; notfound when there is none. An empty parent
// is answered with err 0, as by the attribute readers.
element getChild(const element& parent, const std::string& name);

// Narrows `handle` to its first child named `name` whose attribute `attribute`
// (when given) equals `value`; never throws. On no match the handle is empty
// and its error says what was looked for.
element& findChildWithAttribute(element& handle, const std::string& name,
                                const std::string& attribute = "", const std::string& value = "");

// A cursor on the first child named `name`; never throws.
children findChild(const element& parent, const std::string& name);

// The attribute's value, empty when absent; err 0 for an empty element.
std::string getAttribute(const element& node, const std::string& name);
// The attribute's value; err 0 for an empty element, err 1 when absent.
std::string getRequiredAttribute(const element& node, const std::string& name);

// The value of the element's single text node; err 1 when there are several,
// or none and `mayBeAbsent` is false (then the result is empty).
std::string getText(const element& node, bool mayBeAbsent);

}  // namespace tinybind
