// libxml2's streaming reader over a yum metadata document, gzip-compressed or
// plain: the file lists of a distribution run to hundreds of megabytes, so
// they are read node by node and never held whole.
#pragma once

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
