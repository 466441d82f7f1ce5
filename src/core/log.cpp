// The log's sinks and the safe opening of its file under /tmp.
#include "core/log.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ext/stdio_filebuf.h>
#include <iostream>

#include "core/fixed_file.h"

std::unique_ptr<std::ostream> Log::stream;
std::string Log::file_name;
std::recursive_mutex Log::mutex;
std::atomic<int> Log::stderr_level{0};
std::atomic<int> Log::mail_level{1};
std::atomic<int> Log::file_level{2};
std::stringstream Log::mail_buffer;
std::stringstream Log::early_buffer;
std::stringstream* Log::console_buffer = nullptr;
// Per-thread nesting depth of the solver's trial resolutions.
thread_local int Log::depth = 0;

namespace {

// An output stream over a descriptor we opened ourselves, so that the log file
// can be opened with O_NOFOLLOW and checked before anything is written to it.
class LogFile : public std::ostream {
public:
    // The base is built without a buffer because members are constructed after the base; rdbuf
    // attaches the buffer once it exists.
    explicit LogFile(int fd) : std::ostream(nullptr), buffer(fd, std::ios::out) { rdbuf(&buffer); }

private:
    __gnu_cxx::stdio_filebuf<char> buffer;  // closes the descriptor
};

std::string cleaned(const char* data, int length) {
    std::string text;
    text.reserve(length > 0 ? length : 0);
    for (int i = 0; i < length; ++i) {
        const unsigned char c = data[i];
        // Keeps newline and bytes 0x20 to 0x7f only: "a\r\n\x1b" becomes "a\n".
        if (c == '\n' || (c >= 0x20 && c <= 0x7f)) text += static_cast<char>(c);
    }
    return text;
}

}  // namespace

// The recursive mutex is held for the statement's whole life, so a nested statement in the same
// thread does not deadlock. The '#' marks go straight to the file and are skipped while it is not
// open yet.
Log::Log(int level) : level(level), lock(mutex) {
    const int marks = depth;
    if (stream && marks > 0) *stream << std::string(marks, '#');
}

Log::~Log() = default;

Log& Log::write(int level, const std::string& piece) {
    const std::string& text = piece.empty() ? std::string("~empty") : piece;
    if (level <= stderr_level)
        std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (level <= mail_level) mail_buffer << text;
    if (level <= file_level) {
        if (stream) {
            *stream << text;
            // Flushed after every piece, so the file holds each piece as soon as it is written.
            stream->flush();
        } else {
            early_buffer << text;
        }
    }
    // The console takes levels 0 and 1 only, whatever the thresholds are.
    if (console_buffer && level <= 1) *console_buffer << text;
    return *this;
}

Log& Log::write_raw(const char* data, int length) {
    // A block above file_level reaches no sink, not even standard error.
    if (level > file_level || length <= 0) return *this;
    if (level <= stderr_level) std::cerr.write(data, length);
    const std::string text = cleaned(data, length);
    // Unlike write, only level 0 goes to the mail buffer.
    if (level == 0) mail_buffer << text;
    if (stream)
        *stream << text;
    else
        early_buffer << text;
    if (console_buffer && level <= 1) *console_buffer << text;
    return *this;
}

void Log::open(const char* path, bool truncate) {
    std::lock_guard<std::recursive_mutex> guard(mutex);
    // Closes the previous file before the new one is opened.
    stream.reset();
    // With umask 077 a newly created file gets exactly 0600; the old mask is restored right after
    // the open.
    const mode_t oldMask = ::umask(077);
    file_name = path;
    std::string why;
    // The name is fixed and lives in /tmp, where another user could have put a
    // link to a system file: only a file of our own is used.
    const int fd = openFixedFile(path, O_WRONLY | O_APPEND, 0600, truncate, why).release();
    ::umask(oldMask);
    if (fd >= 0) {
        stream = std::make_unique<LogFile>(fd);
    } else {
        // A stream without a buffer discards everything written to it.
        stream = std::make_unique<std::ostream>(nullptr);
        std::cerr << "Warning: the log file " << path << " is not used: " << why << std::endl;
    }
    *stream << early_buffer.str();
    stream->flush();
    early_buffer.str(std::string());
    early_buffer.clear();
}

std::string Log::get_file_name() {
    std::lock_guard<std::recursive_mutex> guard(mutex);
    return file_name;
}

std::ostream& operator<<(std::ostream& out, const Log::octal& value) {
    // The flags are restored, so std::oct does not stick to the stream: 0755 prints as "755" and
    // the next number is decimal again.
    const auto flags = out.flags();
    out << std::oct << value.value;
    out.flags(flags);
    return out;
}

Log& operator<<(Log& log, std::ostream& (*manipulator)(std::ostream&)) {
    // When no sink takes the level, the manipulator is not even applied. Otherwise std::endl on
    // the fresh stream yields "\n", which is routed like any piece.
    if (!log.taken()) return log;
    std::ostringstream text;
    manipulator(text);
    return log.write(log.level, text.str());
}

Log& operator<<(Log&& log, std::ostream& (*manipulator)(std::ostream&)) {
    // Lets a temporary statement such as Log(1) << x << std::endl chain.
    return log << manipulator;
}

std::string escapedForLog(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept unchanged; only control bytes and 0x7f are escaped.
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            static const char digits[] = "0123456789abcdef";
            shown += "\\x";
            shown += digits[byte >> 4];
            // High and low nibble: byte 0x1b gives digits[1] and digits[11], that is "\x1b".
            shown += digits[byte & 15];
        }
    }
    return shown;
}

std::string logExcerpt(std::string_view text, std::size_t limit) {
    // substr clamps, so a limit past the end keeps the whole text.
    const std::string_view shown = text.substr(0, limit);
    std::string excerpt;
    // The extra room is for the "... (N bytes)" suffix.
    excerpt.reserve(shown.size() + 24);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        excerpt += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    if (shown.size() < text.size()) excerpt += "... (" + std::to_string(text.size()) + " bytes)";
    return excerpt;
}
