// libxml2's streaming reader over a yum metadata document, gzip-compressed or
// plain: the primary list and the file lists of a distribution run to
// hundreds of megabytes, so they are read node by node and never held whole.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <string>

#include "sources/gzip_file.h"

class XmlStreamReader {
public:
    // Opens `path`. Raises `error` (4, 1, 1, 2) when it cannot be opened and
    // tinybind::err when the reader cannot be made.
    explicit XmlStreamReader(const std::string& path);
    ~XmlStreamReader();
    XmlStreamReader(const XmlStreamReader&) = delete;
    XmlStreamReader& operator=(const XmlStreamReader&) = delete;

    // Moves to the next node; false at the end of the document. Raises the
    // decompression error, or tinybind::parse_err for a document that does
    // not parse.
    bool next();
    // Moves past the current node and its subtree; false at the end.
    bool skip();
    // The current element with its whole subtree, valid until the next move.
    xmlNode* expand();

    int type() const { return xmlTextReaderNodeType(reader); }
    int depth() const { return xmlTextReaderDepth(reader); }
    bool isEmpty() const { return xmlTextReaderIsEmptyElement(reader) == 1; }
    // The name as written, with its prefix.
    std::string name() const { return text(xmlTextReaderConstName(reader)); }
    std::string value() const { return text(xmlTextReaderConstValue(reader)); }
    std::string attribute(const char* name) const;
    // " (row:<line> col:<column>)" of where the parser stands.
    std::string position() const;

    GzipFile input;

private:
    static std::string text(const xmlChar* value) {
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    bool moved(int result);
    static int readInput(void* context, char* buffer, int size);
    static void keepError(void* context, xmlErrorPtr problem);

    xmlTextReaderPtr reader = nullptr;
    int code = 0;
    std::string message;
    int row = 0;
    int column = 0;
};

// Reading an expanded subtree by the names as written ("rpm:entry"): no
// namespace processing.
namespace xmltree {

// The element's name with its prefix.
std::string name(const xmlNode* element);
// The first child element of that name, or null.
xmlNode* child(const xmlNode* element, const char* name);
// The next sibling element of that name, or null.
xmlNode* nextSibling(const xmlNode* element, const char* name);
// The attribute's value; "" when absent.
std::string attribute(const xmlNode* element, const char* name);
// Whether the attribute is present.
bool hasAttribute(const xmlNode* element, const char* name);
// The element's only text (CDATA counts as text), with its white space
// condensed as the document loader of the other catalogues does it: leading
// and trailing blanks dropped, inner runs made one blank. `found` tells
// whether there was a text at all; `single` whether there was only one.
std::string text(const xmlNode* element, bool& found, bool& single);

}  // namespace xmltree
