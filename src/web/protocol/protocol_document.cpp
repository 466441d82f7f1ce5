/*
 * Builds the protocol's XML documents. A private constructor makes the declaration and one root,
 * and the request and answer factories fill it in. Free helpers append child elements, whose nodes
 * the document then owns.
 */
#include "web/protocol/protocol_document.h"

#include <tinyxml.h>

#include "core/error.h"

// The declaration comes first, so RootElement finds the root element after it; LinkEndChild takes
// ownership of both new nodes.
ProtocolDocument::ProtocolDocument(const char* rootName) : xml(std::make_unique<TiXmlDocument>()) {
    xml->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    xml->LinkEndChild(new TiXmlElement(rootName));
}

ProtocolDocument::ProtocolDocument(ProtocolDocument&&) noexcept = default;
ProtocolDocument& ProtocolDocument::operator=(ProtocolDocument&&) noexcept = default;
ProtocolDocument::~ProtocolDocument() = default;

ProtocolDocument ProtocolDocument::request(WebCommand command) {
    ProtocolDocument request("request");
    appendElement(request.root(), "command")->SetAttribute("value", commandName(command));
    return request;
}

ProtocolDocument ProtocolDocument::answer() {
    ProtocolDocument answer("yarrowby");
    answer.root().SetAttribute("status", "ok");
    return answer;
}

// Relies on the root element made by the constructor.
TiXmlElement& ProtocolDocument::root() { return *xml->RootElement(); }

TiXmlElement& ProtocolDocument::command() {
    TiXmlElement* command = root().FirstChildElement("command");
    if (command == nullptr)
        throw error(3, 1, 1, 3) << internalErrorText("ProtocolDocument", 36) << ".";
    return *command;
}

std::string ProtocolDocument::text() const {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    xml->Accept(&printer);
    // Stream printing gives one line with no indentation; the line feed is added after it.
    return printer.Str() + "\n";
}

TiXmlElement* appendElement(TiXmlElement& parent, const std::string& name) {
    return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

TiXmlElement* appendTextElement(TiXmlElement& parent, const std::string& name,
                                const std::string& text) {
    TiXmlElement* element = appendElement(parent, name);
    element->LinkEndChild(new TiXmlText(text));
    return element;
}
