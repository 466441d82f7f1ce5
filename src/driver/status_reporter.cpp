/*
 * Writes the answer to a status query from the shared status record, which the progress segment
 * exposes for as long as it lives. A finished run first stops the status server. With XML output
 * the answer is the same progress element the server sends to its clients. Otherwise it is the
 * reporter's text, a finished or failed line, and the stage and step counters.
 */
#include "driver/status_reporter.h"

#include <tinyxml.h>

#include "core/progress.h"
#include "driver/status_server.h"

StatusReporter::StatusReporter(int status, const std::string& message)
    : Reporter(status, message, "") {}
StatusReporter::~StatusReporter() = default;

std::ostream& StatusReporter::put(std::ostream& out) const {
    // The segment lives until put returns, so every field below is read from one state of the
    // record.
    ProgressSegment segment;
    const StatusRecord& record = segment.record();
    if (record.finished) stopStatusServer();

    if (xml_output) {
        TiXmlElement progress = statusProgressElement(record);
        return putXml(out, &progress);
    }

    Reporter::put(out) << "\n";
    if (record.finished) {
        if (record.failed)
            out << "Yarrowby failed: " << record.error_text << "\n";
        else
            out << "Yarrowby finished. \n";
        out << "\n";
    }
    // A record still at stage 0 prints no progress lines; stage 2 of 5 prints as "Overall
    // progress: 2/5: - " and the stage title.
    if (record.stage != 0) {
        out << "Overall progress: " << record.stage << "/" << record.stage_count << ": - "
            << record.stage_title << "\n"
            << "Current step: " << record.step << "/" << record.step_count << ": - "
            << record.step_title << "\n";
    }
    out.flush();
    return out;
}
