// The documents of the web protocol, built the same way by both halves: the
// XML declaration and one root, a request ("request" with its `command`) from
// the pages or an answer ("yarrowby" with its `status`) from the backend.
// Every value goes in as an attribute or a text node, so the XML printer
// escapes it; no half joins XML text by hand.
#pragma once

#include <memory>
#include <string>

#include "web/protocol/web_command.h"

class TiXmlDocument;
class TiXmlElement;

class ProtocolDocument {
public:
    // <request><command value="name"/></request>
    static ProtocolDocument request(WebCommand command);
    // <yarrowby status="ok"/>
    static ProtocolDocument answer();

    ProtocolDocument(ProtocolDocument&&) noexcept;
    ProtocolDocument& operator=(ProtocolDocument&&) noexcept;
    ~ProtocolDocument();

    TiXmlDocument& document() { return *xml; }
    const TiXmlDocument& document() const { return *xml; }
    TiXmlElement& root();
    // The request's `command` element, for the command's own attributes; an
    // internal error on an answer.
    TiXmlElement& command();
    // The document as a page sends it: compact, the declaration first, ended
    // by a line feed.
    std::string text() const;

private:
    explicit ProtocolDocument(const char* rootName);
    std::unique_ptr<TiXmlDocument> xml;
};

// Appends a new element named `name` to `parent` and returns it.
TiXmlElement* appendElement(TiXmlElement& parent, const std::string& name);
// Appends a new element holding one text node.
TiXmlElement* appendTextElement(TiXmlElement& parent, const std::string& name,
                                const std::string& text);
