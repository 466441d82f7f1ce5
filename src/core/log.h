// The process-wide log. A statement is a Log object made with a level; each
// piece streamed into it goes at once to standard error, the notification-mail
// buffer, the log file (an in-memory early buffer until the file opens) and the
// console buffer of a running web installation, each sink with its own level
// threshold. A live statement holds the log mutex, so statements of different
// threads never interleave.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

class Log {
public:
    // Levels: 0 the user must see it, 1 important (mail, web console),
    // 2 ordinary log, 3 debug.
    explicit Log(int level);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Routes one piece of text (an empty one becomes "~empty").
    Log& write(int level, const std::string& text);
    // Writes a block of command output at the statement's level: unchanged to
    // standard error, cleaned of control characters (but newline) and of bytes
    // from 0x80 up everywhere else; not flushed.
    Log& write_raw(const char* data, int length);

    // Opens (creating with mode 0600) the log file and moves the early buffer
    // into it. A file that cannot be opened safely leaves a stream that
    // discards everything; logging never fails.
    static void open(const char* path, bool truncate);
    static std::string get_file_name();

    // Whether any sink takes pieces of the statement's level; the pieces of a
    // statement that none takes are not even formatted.
    bool taken() const {
        return level <= stderr_level || level <= mail_level || level <= file_level ||
               (console_buffer && level <= 1);
    }

    // Writes an unsigned value (file permission bits) in octal.
    struct octal {
        unsigned long value;
    };

    class ConsoleMessages;

    // The open log file; null until open().
    static std::unique_ptr<std::ostream> stream;
    static std::string file_name;
    static std::recursive_mutex mutex;
    // Thresholds: the highest level each sink takes; -1 silences standard error.
    static std::atomic<int> stderr_level;
    static std::atomic<int> mail_level;
    static std::atomic<int> file_level;
    static std::stringstream mail_buffer;
    static std::stringstream early_buffer;
    // The buffer of the live ConsoleMessages object, which owns it.
    static std::stringstream* console_buffer;
    // Number of '#' marks written to the file at the start of every statement.
    // Per thread: the solver raises it around its trial resolutions, and a
    // resolution in the web interface's installation thread must not mark the
    // lines of the other threads.
    static thread_local int depth;

    int level;

private:
    std::unique_lock<std::recursive_mutex> lock;
};

std::ostream& operator<<(std::ostream& out, const Log::octal& value);

// A text that came from outside (a web visitor's value) as it may stand inside
// a log line: line breaks and other control bytes are shown as escapes ("\n",
// "\r", "\t", "\x1b", ...), so that the text can never begin a line of its
// own choosing. Other bytes are kept.
std::string escapedForLog(const std::string& text);

// Every piece is formatted on a fresh stream, so a manipulator of one piece
// never carries over to the next.
template <class T>
Log& operator<<(Log& log, const T& value) {
    if (!log.taken()) return log;
    std::ostringstream text;
    text << value;
    return log.write(log.level, text.str());
}
template <class T>
Log& operator<<(Log&& log, const T& value) {
    return log << value;
}
Log& operator<<(Log& log, std::ostream& (*manipulator)(std::ostream&));
Log& operator<<(Log&& log, std::ostream& (*manipulator)(std::ostream&));

// Outside input (a line of a package list, a name or a value a repository
// gave) as a log statement shows it, so that no input can flood the log or
// the console: at most `limit` bytes of the text, each control character
// shown as '?'; a longer text is cut and followed by "..." and its whole
// length, as in "abc... (12345 bytes)". A short text stays as it is.
std::string logExcerpt(std::string_view text, std::size_t limit = 200);

// logExcerpt of what `value` prints, made only when a log statement takes it.
template <class T>
struct LogExcerptOf {
    const T& value;
    std::size_t limit;
};
template <class T>
LogExcerptOf<T> logExcerptOf(const T& value, std::size_t limit = 200) {
    return {value, limit};
}
template <class T>
std::ostream& operator<<(std::ostream& out, const LogExcerptOf<T>& excerpt) {
    std::ostringstream text;
    text << excerpt.value;
    return out << logExcerpt(text.str(), excerpt.limit);
}
