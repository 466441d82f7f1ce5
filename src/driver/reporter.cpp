// The envelope of the command-line reports. TinyXML's own printer writes the
// document, so what scripts parse is exactly what TinyXML escapes.
#include "driver/reporter.h"

#include <tinyxml.h>

#include <iostream>

Reporter::Reporter(int status, const std::string& message, const std::string& error_class)
    : status(status), message(message), error_class(error_class) {}

Reporter::~Reporter() = default;

std::ostream& Reporter::put(std::ostream& out) const {
    if (xml_output) {
        // The failure's message also goes to standard error, outside the document, so standard
        // output stays a single XML document.
        if (status == failed) std::cerr << "ERROR: " << message << std::endl;
        return putXml(out, nullptr);
    }
    if (status == failed)
        out << "\nERROR: ";
    else if (status == busy)
        out << "\nBUSY: ";
    else
        out << "\n";
    out << message << std::endl;
    return out;
}

std::ostream& Reporter::putXml(std::ostream& out, const TiXmlNode* data) const {
    TiXmlDocument document;
    // LinkEndChild hands the new nodes to the document, which deletes them when it goes out of
    // scope. InsertEndChild below copies `data`, so the caller keeps its own node.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    auto* root = new TiXmlElement("yarrowby");
    document.LinkEndChild(root);

    // The status value is the prefix plus a word: "install_" with a failure gives "install_error".
    // An unknown status leaves the prefix alone.
    std::string value = status_prefix;
    if (status == ok)
        value += "ok";
    else if (status == failed)
        value += "error";
    else if (status == busy)
        value += "busy";
    root->SetAttribute("status", value);
    // error_class is written only together with a non-empty message.
    if (!message.empty()) {
        root->SetAttribute("error_message", message);
        if (!error_class.empty()) root->SetAttribute("error_class", error_class);
    }
    if (data) root->InsertEndChild(*data);

    out << document << std::endl;
    return out;
}
