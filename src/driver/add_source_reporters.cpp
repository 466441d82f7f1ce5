/*
 * Prints the two additional-source reports, as XML when xml_output is set and otherwise as a
 * left-aligned text table under a header row. The type report lists a fixed table of source kinds,
 * but only when the system vendor is not one of four named ones. The source report walks the
 * caller's list through a checked pointer and shows only type, priority and URL.
 */
#include "driver/add_source_reporters.h"

#include <tinyxml.h>

#include <iomanip>
#include <string>

#include "sys/opsys.h"

namespace {

// One kind of source: urlType indexes urlTypeTexts (0 network, 1 local), and authentication picks
// the "possible" or "impossible" text.
struct SourceType {
    const char* name;
    int urlType;
    bool authentication;
};

const char* const urlTypeTexts[] = {"network", "local"};

const SourceType sourceTypes[] = {
    {"repomd", 0, true},
    {"directory", 1, false},
};

// Additional sources are read by the RPM side only.
bool typesOffered() {
    // The comparison is exact, so any vendor text other than these four strings counts as offered.
    const std::string& vendor = Opsys()->os_vendor;
    return vendor != "FreeBSD" && vendor != "MacOS" && vendor != "Debian" && vendor != "Ubuntu";
}

const char* authenticationText(bool possible) { return possible ? "possible" : "impossible"; }

}  // namespace

AddSourceTypesReporter::AddSourceTypesReporter() : Reporter(ok, "", "") {}
AddSourceTypesReporter::~AddSourceTypesReporter() = default;

std::ostream& AddSourceTypesReporter::put(std::ostream& out) const {
    // Computed once so XML and text agree; when not offered, the XML is an empty sources element
    // and the text only the header row.
    const bool offered = typesOffered();
    if (xml_output) {
        TiXmlElement list("sources");
        if (offered) {
            for (const SourceType& type : sourceTypes) {
                TiXmlElement source("source");
                source.SetAttribute("type", type.name);
                source.SetAttribute("url_type", urlTypeTexts[type.urlType]);
                source.SetAttribute("auth", authenticationText(type.authentication));
                list.InsertEndChild(source);
            }
        }
        return putXml(out, &list);
    }
    // std::left sticks for every later column; setw pads but never cuts, so a value longer than
    // its width shifts the columns after it.
    out << std::left << std::setw(16) << "Typename" << std::setw(16) << "Type of URL"
        << std::setw(20) << "Authentification"
        << "\n";
    if (offered) {
        for (const SourceType& type : sourceTypes) {
            out << std::setw(16) << type.name << std::setw(16) << urlTypeTexts[type.urlType]
                << std::setw(20) << authenticationText(type.authentication) << "\n";
        }
    }
    return out;
}

AddSourcesReporter::AddSourcesReporter(const std::vector<Options::AdditionalSource>* sources)
    : Reporter(ok, "", ""), sources(sources) {}
AddSourcesReporter::~AddSourcesReporter() = default;

std::ostream& AddSourcesReporter::put(std::ostream& out) const {
    const auto& list = *sources;
    if (xml_output) {
        TiXmlElement data("sources");
        for (const auto& entry : list) {
            TiXmlElement source("source");
            source.SetAttribute("type", entry.type);
            // SetAttribute is given text here, so the priority is converted first.
            source.SetAttribute("priority", std::to_string(entry.priority));
            source.SetAttribute("url", entry.url);
            data.InsertEndChild(source);
        }
        return putXml(out, &data);
    }
    out << std::left << std::setw(16) << "Type" << std::setw(16) << "Priority" << std::setw(16)
        << "URL"
        << "\n";
    for (const auto& entry : list)
        out << std::setw(16) << entry.type << std::setw(16) << entry.priority << std::setw(16)
            << entry.url << "\n";
    return out;
}
