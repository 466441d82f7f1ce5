// The console text of one web installation run (the log pieces of levels 0
// and 1 written while the object lives) and the part of the log file written
// since the run started, for the web pages' polls.
#pragma once

#include <cstdint>
#include <ios>
#include <memory>
#include <sstream>
#include <string>

#include "core/log.h"

class Log::ConsoleMessages {
public:
    // The largest slice a progress reader hands out per call.
    static constexpr std::uint64_t max_progress = 262144;

    // Registers a new console buffer (replacing an older object's). The log
    // file must be open.
    ConsoleMessages();
    // Clears the registration only when it is this object's own.
    ~ConsoleMessages();
    ConsoleMessages(const ConsoleMessages&) = delete;
    ConsoleMessages& operator=(const ConsoleMessages&) = delete;

    // The log text written since the object was made, cut to about the last
    // `max_bytes` bytes so that it starts at a line; empty when the file
    // cannot be read.
    std::string get_log(std::streamoff max_bytes);
    // The console text from its start, at most max_progress bytes.
    std::string get_progress();
    // The console text not handed out yet, at most max_progress bytes.
    std::string get_progress_delta();

private:
    std::string slice(std::uint64_t from);

    std::uint64_t progress_sent = 0;
    std::streampos log_start;
    std::unique_ptr<std::stringstream> buffer;
};
