#include "web/protocol/log_masking.h"

#include <tinyxml.h>

#include <memory>
#include <sstream>

#include "core/tinybind.h"

namespace {

void mask(TiXmlElement& element) {
    // Proxy passwords, and the browser's session id that the releases list
    // request carries.
    for (const char* name : {"password", "session_id"})
        if (element.Attribute(name)) element.SetAttribute(name, maskedSecret);
    // A settings answer says which settings are passwords; a settings request
    // does not, so all its values are hidden.
    if (element.ValueStr() == "setting" && element.Attribute("value")) {
        const char* type = element.Attribute("type");
        if (!type || std::string(type) == "password") element.SetAttribute("value", maskedSecret);
    }
    for (TiXmlElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
        mask(*child);
}

}  // namespace

std::string printedForLog(const TiXmlNode& node) {
    std::unique_ptr<TiXmlNode> copy(node.Clone());
    if (!copy) return std::string();
    if (TiXmlElement* element = copy->ToElement()) mask(*element);
    if (TiXmlDocument* document = copy->ToDocument())
        for (TiXmlElement* element = document->FirstChildElement(); element;
             element = element->NextSiblingElement())
            mask(*element);
    std::ostringstream text;
    text << *copy;
    return text.str();
}

std::string printedForLog(const std::string& text) {
    TiXmlDocument document;
    tinybind::parse(document, text, TIXML_ENCODING_UTF8);
    if (document.Error() || !document.FirstChildElement())
        return "(" + std::to_string(text.size()) + " bytes, not XML)";
    return printedForLog(static_cast<const TiXmlNode&>(document));
}
