// The base of every command-line report: a status, a message and the class of
// a failure, written as plain text for people or, with --enable-xml-output, as
// one XML document under the root element "yarrowby" for scripts. The writers
// of the information commands derive from it and hand their data element to
// putXml, which wraps it in that envelope.
#pragma once

#include <ostream>
#include <string>

#include "sys/front_end_switches.h"

class TiXmlNode;

class Reporter {
public:
    enum Status { ok = 0, failed = 1, busy = 2 };

    // Set while the options are read, only read afterwards: XML instead of text,
    // and the word put before the XML status value ("install_", "query_").
    static inline bool& xml_output = reportXmlOutput;
    static inline std::string& status_prefix = reportStatusPrefix;

    Reporter(int status, const std::string& message, const std::string& error_class);
    virtual ~Reporter();

    // Writes the report in the form xml_output selects and returns `out`. The
    // text form is "\n" (after "ERROR: " for a failure, "BUSY: " when busy),
    // the message and a line end; the XML form also writes a failure's message
    // on standard error.
    virtual std::ostream& put(std::ostream& out) const;
    // Writes the XML document of this report with `data` (may be null) copied
    // as the only child of the root element, a line end, and flushes.
    std::ostream& putXml(std::ostream& out, const TiXmlNode* data) const;

    int status;
    std::string message;
    std::string error_class;
};
