// Every operation holds the log mutex, so readers see whole pieces and no
// piece reaches the file while it is read.
#include "core/console_messages.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>

#include "core/unique_fd.h"

Log::ConsoleMessages::ConsoleMessages() : buffer(std::make_unique<std::stringstream>()) {
    std::lock_guard<std::recursive_mutex> guard(Log::mutex);
    assert(Log::stream && "Log::stream");
    log_start = Log::stream->tellp();
    Log::console_buffer = buffer.get();
}

Log::ConsoleMessages::~ConsoleMessages() {
    std::lock_guard<std::recursive_mutex> guard(Log::mutex);
    if (Log::console_buffer == buffer.get()) Log::console_buffer = nullptr;
}

std::string Log::ConsoleMessages::get_log(std::streamoff max_bytes) {
    std::lock_guard<std::recursive_mutex> guard(Log::mutex);
    assert(Log::stream && "Log::stream");
    const std::streampos end = Log::stream->tellp();
    if (log_start < 0 || end < 0) return std::string();
    // Opened anew by name, but never through a link put in place of the file.
    UniqueFd file(::open(Log::file_name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file) return std::string();
    off_t from = log_start;
    const bool cut = end - log_start > max_bytes;
    if (cut) from = static_cast<off_t>(end - max_bytes);
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t got =
            ::pread(file.get(), chunk, sizeof chunk, static_cast<off_t>(from + text.size()));
        if (got <= 0) break;
        text.append(chunk, static_cast<size_t>(got));
    }
    if (cut) {
        // Start at a line: skip up to and including the next newline, but
        // never more than 300 characters.
        const size_t newline = text.find('\n');
        const size_t skip = newline != std::string::npos && newline < 300 ? newline + 1 : 300;
        text.erase(0, std::min(skip, text.size()));
    }
    return text;
}

std::string Log::ConsoleMessages::slice(std::uint64_t from) {
    const std::string text = buffer->str();
    if (from >= text.size()) return std::string();
    return text.substr(from, std::min<std::uint64_t>(text.size() - from, max_progress));
}

std::string Log::ConsoleMessages::get_progress() {
    std::lock_guard<std::recursive_mutex> guard(Log::mutex);
    std::string text = slice(0);
    progress_sent = text.size();
    return text;
}

std::string Log::ConsoleMessages::get_progress_delta() {
    std::lock_guard<std::recursive_mutex> guard(Log::mutex);
    std::string text = slice(progress_sent);
    progress_sent += text.size();
    return text;
}
