// libxml2's streaming reader over a (gzip-compressed) yum metadata document.
#include "sources/xml_stream_reader.h"

#include <cstring>

#include "core/error.h"
#include "core/tinybind.h"

XmlStreamReader::XmlStreamReader(const std::string& path) : input(path) {
    reader = xmlReaderForIO(&readInput, nullptr, this, path.c_str(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!reader) throw tinybind::err(-1, "File " + path + " cannot be read");
    xmlTextReaderSetStructuredErrorHandler(reader, &keepError, this);
}

XmlStreamReader::~XmlStreamReader() { xmlFreeTextReader(reader); }

bool XmlStreamReader::moved(int result) {
    if (result == 1) return true;
    input.check();
    if (result < 0 || !message.empty())
        throw tinybind::parse_err(code, message.empty() ? "XML error" : message, row, column);
    return false;
}

bool XmlStreamReader::next() { return moved(xmlTextReaderRead(reader)); }

bool XmlStreamReader::skip() { return moved(xmlTextReaderNext(reader)); }

xmlNode* XmlStreamReader::expand() {
    xmlNode* node = xmlTextReaderExpand(reader);
    if (!node) {
        input.check();
        throw tinybind::parse_err(code, message.empty() ? "XML error" : message, row, column);
    }
    return node;
}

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

int XmlStreamReader::readInput(void* context, char* buffer, int size) {
    auto* self = static_cast<XmlStreamReader*>(context);
    try {
        return static_cast<int>(self->input.read(buffer, static_cast<std::size_t>(size)));
    } catch (const error&) {
        return -1;
    }
}

void XmlStreamReader::keepError(void* context, xmlErrorPtr problem) {
    auto* self = static_cast<XmlStreamReader*>(context);
    if (!self->message.empty() || !problem) return;
    self->code = problem->code;
    self->message = problem->message ? problem->message : "XML error";
    while (!self->message.empty() && self->message.back() == '\n') self->message.pop_back();
    self->row = problem->line;
    self->column = problem->int2;
}

namespace xmltree {

namespace {

bool named(const xmlNode* node, const char* name) {
    if (node->type != XML_ELEMENT_NODE) return false;
    const char* local = reinterpret_cast<const char*>(node->name);
    if (!node->ns || !node->ns->prefix) return std::strcmp(local, name) == 0;
    const char* prefix = reinterpret_cast<const char*>(node->ns->prefix);
    const std::size_t n = std::strlen(prefix);
    return std::strncmp(name, prefix, n) == 0 && name[n] == ':' &&
           std::strcmp(name + n + 1, local) == 0;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string name(const xmlNode* element) {
    std::string local = reinterpret_cast<const char*>(element->name);
    if (!element->ns || !element->ns->prefix) return local;
    return reinterpret_cast<const char*>(element->ns->prefix) + (":" + local);
}

xmlNode* child(const xmlNode* element, const char* name) {
    for (xmlNode* node = element->children; node; node = node->next)
        if (named(node, name)) return node;
    return nullptr;
}

xmlNode* nextSibling(const xmlNode* element, const char* name) {
    for (xmlNode* node = element->next; node; node = node->next)
        if (named(node, name)) return node;
    return nullptr;
}

bool hasAttribute(const xmlNode* element, const char* name) {
    for (const xmlAttr* a = element->properties; a; a = a->next)
        if (!a->ns && std::strcmp(reinterpret_cast<const char*>(a->name), name) == 0) return true;
    return false;
}

std::string attribute(const xmlNode* element, const char* name) {
    for (const xmlAttr* a = element->properties; a; a = a->next) {
        if (a->ns || std::strcmp(reinterpret_cast<const char*>(a->name), name) != 0) continue;
        const xmlNode* value = a->children;
        if (value && !value->next && value->type == XML_TEXT_NODE && value->content)
            return reinterpret_cast<const char*>(value->content);
        xmlChar* joined = xmlNodeListGetString(element->doc, a->children, 1);
        std::string result = joined ? reinterpret_cast<const char*>(joined) : "";
        xmlFree(joined);
        return result;
    }
    return "";
}

std::string text(const xmlNode* element, bool& found, bool& single) {
    found = false;
    single = true;
    std::string raw;
    bool inText = false;  // adjacent text pieces (entities) make one text
    for (const xmlNode* node = element->children; node; node = node->next) {
        const bool isText = node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
        if (!isText) {
            inText = false;
            continue;
        }
        const char* content = node->content ? reinterpret_cast<const char*>(node->content) : "";
        if (node->type == XML_TEXT_NODE && !inText) {
            // White space alone between elements is no text.
            const char* c = content;
            while (*c && isBlank(*c)) ++c;
            if (!*c) continue;
        }
        if (found && !inText) single = false;
        found = true;
        inText = true;
        raw += content;
    }
    std::string out;
    bool blank = false;
    for (char c : raw) {
        if (isBlank(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace xmltree
