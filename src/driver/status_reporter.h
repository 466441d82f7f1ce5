// The answer to --query-status (and to --service-mode while another installer
// runs): whether an installer runs, with the progress that the running or the
// last installation published in the shared status record.
#pragma once

#include "driver/reporter.h"

class StatusReporter : public Reporter {
public:
    StatusReporter(int status, const std::string& message);
    ~StatusReporter() override;
    // Reads the status record while holding its lock, so a stage or step is
    // never shown half-written; stops the status server of a finished run.
    // Raises `error` when the record cannot be attached.
    std::ostream& put(std::ostream& out) const override;
};
