// The XML reading helpers and the exact texts of their failures.
#include "core/tinybind.h"

#include "core/fileops.h"

namespace tinybind {

namespace {

std::string position(const TiXmlElement* node) {
    return " (row:" + std::to_string(node->Row()) + " col:" + std::to_string(node->Column()) + ")";
}

TiXmlElement* required(const element& node) {
    if (!node.node) throw err(0, "no element pointer");
    return node.node;
}

TiXmlElement* firstChild(TiXmlElement* parent, const std::string& name) {
    return name.empty() ? parent->FirstChildElement() : parent->FirstChildElement(name);
}

}  // namespace

Document::Document(const std::string& path) : TiXmlDocument(path) {
    if (!fileops::exists(path)) throw err(-1, "File " + path + " not exists");
    if (fileops::is_directory(path)) throw err(-1, path + " is directory, xml file expected.");
    if (!LoadFile(TIXML_DEFAULT_ENCODING))
        throw parse_err(ErrorId(), ErrorDesc(), ErrorRow(), ErrorCol());
}

children& children::operator++() {
    if (current)
        current = name.empty() ? current->NextSiblingElement() : current->NextSiblingElement(name);
    return *this;
}

TiXmlElement* getRoot(TiXmlDocument& document, const std::string& name) {
    TiXmlElement* root = document.FirstChildElement();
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
    if (!handle.node) return handle;
    TiXmlElement* parent = handle.node;
    handle.node = nullptr;
    if (name.empty()) {
        handle.error = "not specified child element name";
        return handle;
    }
    for (TiXmlElement* child = parent->FirstChildElement(name); child;
         child = child->NextSiblingElement(name)) {
        const char* found = attribute.empty() ? nullptr : child->Attribute(attribute.c_str());
        if (attribute.empty() || (found && found == value)) {
            handle.node = child;
            handle.error.clear();
            return handle;
        }
    }
    handle.error = "not found child element " + name + " in element " + parent->ValueStr();
    if (!attribute.empty()) handle.error += " with attribute " + attribute + "=\"" + value + "\"";
    return handle;
}

children findChild(const element& parent, const std::string& name) {
    return children(name, parent.node ? firstChild(parent.node, name) : nullptr);
}

std::string getAttribute(const element& node, const std::string& name) {
    const char* value = required(node)->Attribute(name.c_str());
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
