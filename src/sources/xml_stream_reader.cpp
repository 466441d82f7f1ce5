// libxml2's streaming reader over a (gzip-compressed) yum metadata document.
#include "sources/xml_stream_reader.h"

#include "core/error.h"
#include "core/tinybind.h"

// The member initialiser opens `input` before the reader exists. readInput then feeds the reader's
// bytes from it, with this object as context. XML_PARSE_NONET stops the parser from fetching
// anything over the network, and XML_PARSE_HUGE lifts libxml2's size limits for very large
// documents.
XmlStreamReader::XmlStreamReader(const std::string& path) : input(path) {
    reader = xmlReaderForIO(&readInput, nullptr, this, path.c_str(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!reader) throw tinybind::err(-1, "File " + path + " cannot be read");
    xmlTextReaderSetStructuredErrorHandler(reader, &keepError, this);
}

XmlStreamReader::~XmlStreamReader() { xmlFreeTextReader(reader); }

// `result` is what xmlTextReaderRead returned: 1 for a node, 0 at the end, below 0 on failure. The
// input is checked before the parse error is raised. A kept message turns even an end (0) into a
// parse_err.
bool XmlStreamReader::moved(int result) {
    if (result == 1) return true;
    input.check();
    if (result < 0 || !message.empty())
        throw tinybind::parse_err(code, message.empty() ? "XML error" : message, row, column);
    return false;
}

bool XmlStreamReader::next() { return moved(xmlTextReaderRead(reader)); }

std::string XmlStreamReader::attribute(const char* name) const {
    xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
    std::string result = text(value);
    xmlFree(value);
    return result;
}

std::string XmlStreamReader::position() const {
    return " (row:" + std::to_string(xmlTextReaderGetParserLineNumber(reader)) +
           " col:" + std::to_string(xmlTextReaderGetParserColumnNumber(reader)) + ")";
}

// A decompression error becomes -1 for libxml2 and does not travel through its C frames; moved
// later checks the input again.
int XmlStreamReader::readInput(void* context, char* buffer, int size) {
    auto* self = static_cast<XmlStreamReader*>(context);
    try {
        return static_cast<int>(self->input.read(buffer, static_cast<std::size_t>(size)));
    } catch (const error&) {
        return -1;
    }
}

// Only the first problem is kept, without its trailing newlines; `int2` holds its column.
void XmlStreamReader::keepError(void* context, xmlErrorPtr problem) {
    auto* self = static_cast<XmlStreamReader*>(context);
    if (!self->message.empty() || !problem) return;
    self->code = problem->code;
    self->message = problem->message ? problem->message : "XML error";
    while (!self->message.empty() && self->message.back() == '\n') self->message.pop_back();
    self->row = problem->line;
    self->column = problem->int2;
}
