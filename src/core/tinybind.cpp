// The XML reading helpers and the exact texts of their failures.
#include "core/tinybind.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "core/fileops.h"
#include "core/log.h"
#include "core/xml_nesting.h"

namespace tinybind {

namespace {

// Suffix for error texts. An element at row 3, column 7 gives " (row:3 col:7)".
std::string position(const TiXmlElement* node) {
    return " (row:" + std::to_string(node->Row()) + " col:" + std::to_string(node->Column()) + ")";
}

// Unwraps a handle for the accessors that need an element. An empty handle raises err 0 whatever
// reason its `error` holds.
TiXmlElement* required(const element& node) {
    if (!node.node) throw err(0, "no element pointer");
    return node.node;
}

// An empty name selects any child element, matching what children::operator++ does with an empty
// name.
TiXmlElement* firstChild(TiXmlElement* parent, const std::string& name) {
    return name.empty() ? parent->FirstChildElement() : parent->FirstChildElement(name);
}

}  // namespace

namespace {

// False (with the document refused as loadFile says) when `text` is nested too deeply.
bool shallowEnough(TiXmlDocument& document, const char* text, TiXmlEncoding encoding,
                   bool logReason) {
    // The limit goes to the scan so it can stop at the first element past it instead of walking
    // the rest of the text.
    const XmlNesting nesting = xmlNesting(text, encoding, maxNestingDepth);
    if (nesting.depth <= maxNestingDepth) return true;
    document.Clear();
    // ClearError comes before SetError because TinyXML's SetError keeps an error already set. No
    // text position is passed, so none is recorded.
    document.ClearError();
    document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, encoding);
    if (logReason)
        Log(1) << "XML document " << document.ValueStr() << " nests its elements deeper than "
               << maxNestingDepth << " levels (row " << nesting.row << ", column " << nesting.col
               << "); it is refused unread\n";
    return false;
}

// TinyXML steps up to three bytes past the terminating NUL when the text ends
// in the lead byte of a multi-byte UTF-8 character: it reads a copy with NULs
// behind the end.
bool parsePadded(TiXmlDocument& document, std::string text, TiXmlEncoding encoding) {
    // The appended NULs lie inside the string, so the bytes TinyXML may read past the text's end
    // are owned and zero. The text is taken by value, so the caller's string is untouched.
    text.append(4, '\0');
    document.Parse(text.c_str(), nullptr, encoding);
    return !document.Error();
}

}  // namespace

bool loadFile(TiXmlDocument& document, const std::string& path, TiXmlEncoding encoding) {
    // The file is closed on every return path. Binary mode lets CR bytes arrive unchanged so the
    // loop below can translate them.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    // TinyXML reports a file it cannot open in its own words.
    if (!file) return document.LoadFile(path, encoding);
    document.SetValue(path);
    // What TinyXML reads: the text up to the first NUL, with CR LF and lone
    // CR made LF.
    std::string text;
    char buffer[65536];
    std::size_t n = 0;
    // `cr` is carried across reads, so a CR ending one 64 KiB block and an LF starting the next
    // still make one line break.
    bool cr = false;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        std::size_t i = 0;
        for (; i < n && buffer[i] != '\0'; ++i) {
            const char c = buffer[i];
            // Worked example: "a\r\nb\rc" becomes "a\nb\nc". The LF of a CR LF pair is dropped
            // because the CR has already been written as LF.
            if (cr && c == '\n') {
                cr = false;
                continue;
            }
            cr = c == '\r';
            text += cr ? '\n' : c;
        }
        // A NUL stopped the inner loop, so the rest of the file is left unread.
        if (i < n) break;
    }
    // The measured text is the translated one, the same bytes that are parsed.
    if (!shallowEnough(document, text.c_str(), encoding, true)) return false;
    // The text is handed over as parse hands it (TinyXML's own file reading
    // keeps no room behind the end), into a document emptied as TinyXML's
    // file reading empties it.
    document.Clear();
    return parsePadded(document, std::move(text), encoding);
}

bool parse(TiXmlDocument& document, const std::string& text, TiXmlEncoding encoding) {
    // A document with no name logs nothing. loadFile always names its document by path first.
    if (!shallowEnough(document, text.c_str(), encoding, !document.ValueStr().empty()))
        return false;
    return parsePadded(document, text, encoding);
}

Document::Document(const std::string& path) : TiXmlDocument(path) {
    // These checks run first so that a missing path or a directory gets err -1 with its own text
    // rather than TinyXML's.
    if (!fileops::exists(path)) throw err(-1, "File " + path + " not exists");
    if (fileops::is_directory(path)) throw err(-1, path + " is directory, xml file expected.");
    // For a file nested too deeply, the error copied here is TIXML_ERROR_PARSING_ELEMENT set by
    // shallowEnough.
    if (!loadFile(*this, path, TIXML_DEFAULT_ENCODING))
        throw parse_err(ErrorId(), ErrorDesc(), ErrorRow(), ErrorCol());
}

children& children::operator++() {
    // An exhausted cursor stays exhausted, and incrementing it does nothing.
    if (current)
        current = name.empty() ? current->NextSiblingElement() : current->NextSiblingElement(name);
    return *this;
}

TiXmlElement* getRoot(TiXmlDocument& document, const std::string& name) {
    TiXmlElement* root = document.FirstChildElement();
    // The code is TinyXML's error number, which is 0 for an empty document that reported no error.
    if (!root) throw err(document.ErrorId(), document.ErrorDesc());
    if (!name.empty() && root->ValueStr() != name) throw err(1, "Root element name not match");
    return root;
}

element getChild(const element& parent, const std::string& name) {
    TiXmlElement* node = required(parent);
    TiXmlElement* child = node->FirstChildElement(name);
    if (!child) throw notfound(node->ValueStr(), name);
    return element(child);
}

element& findChildWithAttribute(element& handle, const std::string& name,
                                const std::string& attribute, const std::string& value) {
    // An already empty handle passes through with its error, so chained narrowings keep the first
    // failure's reason.
    if (!handle.node) return handle;
    TiXmlElement* parent = handle.node;
    // Cleared before the search so that every failing path leaves the handle empty.
    handle.node = nullptr;
    if (name.empty()) {
        handle.error = "not specified child element name";
        return handle;
    }
    for (TiXmlElement* child = parent->FirstChildElement(name); child;
         child = child->NextSiblingElement(name)) {
        const char* found = attribute.empty() ? nullptr : child->Attribute(attribute.c_str());
        // The comparison is of contents. An attribute present with an empty value matches an empty
        // `value`.
        if (attribute.empty() || (found && found == value)) {
            handle.node = child;
            handle.error.clear();
            return handle;
        }
    }
    // For example, name "item", attribute "id", value "7" under "list" gives: not found child
    // element item in element list with attribute id="7".
    handle.error = "not found child element " + name + " in element " + parent->ValueStr();
    if (!attribute.empty()) handle.error += " with attribute " + attribute + "=\"" + value + "\"";
    return handle;
}

children findChild(const element& parent, const std::string& name) {
    // An empty parent gives an exhausted cursor instead of an error.
    return children(name, parent.node ? firstChild(parent.node, name) : nullptr);
}

std::string getAttribute(const element& node, const std::string& name) {
    const char* value = required(node)->Attribute(name.c_str());
    // An absent attribute and one with an empty value give the same result here, and only
    // getRequiredAttribute tells them apart.
    return value ? value : std::string();
}

std::string getRequiredAttribute(const element& node, const std::string& name) {
    TiXmlElement* element = required(node);
    const char* value = element->Attribute(name.c_str());
    if (!value)
        throw err(1, "There is no attribute '" + name + "' in element " + element->ValueStr() +
                         position(element));
    return value;
}

std::string getText(const element& node, bool mayBeAbsent) {
    TiXmlElement* element = required(node);
    const TiXmlText* text = nullptr;
    // Only text children count, and other children between them are passed over. So
    // "<a>x<b/>y</a>" has two text nodes and raises.
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        const TiXmlText* candidate = child->ToText();
        if (!candidate) continue;
        if (text)
            throw err(1, "There is not only text node in element '" + element->ValueStr() + "'" +
                             position(element));
        text = candidate;
    }
    if (text) return text->ValueStr();
    if (!mayBeAbsent)
        throw err(
            1, "Text node not found in element '" + element->ValueStr() + "'" + position(element));
    return std::string();
}

}  // namespace tinybind
