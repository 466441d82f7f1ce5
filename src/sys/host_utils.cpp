/*
 * Small host services used across the program: trimming and quoting text, an environment and sleep
 * layer, a key lookup in /etc/zdn/zdn.conf, sending mail through the mail command, checking that
 * the host's name resolves to an address the host owns, free disk space, integer parsing and a
 * search for a line in a file. The functions are independent of one another and share no state;
 * SigpipeBlock is used only by sendMail, around the write of the mail body. Failures are raised as
 * `error`, except in sendMail and getFreeDiskSpace, which log them and go on.
 */
#include "sys/host_utils.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/unique_fd.h"
#include "sys/child_process.h"
#include "sys/file_handle.h"
#include "sys/pipe.h"
#include "sys/shell_quote.h"

namespace {

// The cast to unsigned char keeps bytes above 0x7f, which are negative as char, within what
// std::isspace accepts.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Printable ASCII, whatever locale the process runs in.
bool isPrintable(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// Blocks SIGPIPE in the calling thread while the installer writes into a
// command's input: a command that ends without reading it all must give a
// failed write, not end the installer. A SIGPIPE raised meanwhile is taken
// back before the mask is restored.
class SigpipeBlock {
public:
    // The pending set is read before blocking, so the destructor can tell a SIGPIPE raised while
    // blocked from one that was already waiting; the old mask is kept for restoring.
    SigpipeBlock() {
        sigset_t pipeOnly;
        sigemptyset(&pipeOnly);
        sigaddset(&pipeOnly, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    }
    ~SigpipeBlock() {
        sigset_t pending;
        sigpending(&pending);
        // Only a SIGPIPE new since the constructor is consumed; sigtimedwait with a zero timeout
        // takes it without waiting. It has to go before the mask is restored, or it would be
        // delivered then, and SIGPIPE's default action ends the process.
        if (!wasPending && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t pipeOnly;
            sigemptyset(&pipeOnly);
            sigaddset(&pipeOnly, SIGPIPE);
            const timespec none{0, 0};
            sigtimedwait(&pipeOnly, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    sigset_t previous;
    bool wasPending = false;
};

}  // namespace

// Both ends stop at the first character outside the six blanks; an empty or all-blank text gives
// "". Example: "  ab c\n" becomes "ab c".
std::string trim(const std::string& text) {
    static const char blanks[] = " \f\n\r\t\v";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Works in place: the text after the leading blanks is moved to the front with memmove because
// source and target overlap. A null pointer is left alone.
void trimCString(char* text) {
    if (text == nullptr) return;
    char* start = text;
    while (*start != '\0' && isSpace(*start)) ++start;
    size_t length = std::strlen(start);
    while (length > 0 && isSpace(start[length - 1])) --length;
    std::memmove(text, start, length);
    text[length] = '\0';
}

void toLower(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Checking the sizes first keeps text.size() - suffix.size() from wrapping below zero; an empty
// suffix always matches.
bool endsWith(const std::string& text, const std::string& suffix) {
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Cuts at the second dot: "5.4.3" gives "5.4", while a text with fewer than two dots, such as "5"
// or "5.4", comes back whole.
std::string versionMajorMinor(const std::string& version) {
    size_t first = version.find('.');
    if (first == std::string::npos) return version;
    size_t second = version.find('.', first + 1);
    if (second == std::string::npos) return version;
    return version.substr(0, second);
}

// An unset variable and one set to the empty text both give "".
std::string getEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The last argument 1 makes setenv replace a value already set.
void setEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

void unsetEnv(const char* name) { ::unsetenv(name); }

void sleepMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void sleepSeconds(int s) { sleepMilliseconds(s * 1000); }

// Produces a double-quoted literal whose content is also fit for HTML: quote and backslash get a
// backslash, '<', '>' and '&' become entities, a space becomes &nbsp;, a newline becomes <br>
// followed by the two characters \n, and carriage returns vanish. Example: a "b" gives
// "a&nbsp;\"b\"".
std::string quoteForHtml(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                result += "\\\"";
                break;
            case '\\':
                result += "\\\\";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '&':
                result += "&amp;";
                break;
            case ' ':
                result += "&nbsp;";
                break;
            case '\n':
                result += "<br>\\n";
                break;
            case '\r':
                break;
            default:
                result += c;
        }
    }
    return result + "\"";
}

// Only line ends change: each newline becomes "<br />" plus the newline, carriage returns are
// dropped, and every other character, markup included, passes unchanged.
std::string textToHtml(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += "<br />\n";
        else if (c != '\r')
            result += c;
    }
    return result;
}

// Backslash and quote are escaped, and any byte outside printable ASCII becomes \x with two
// lowercase hex digits: a tab gives \x09 and the byte 0xE9 gives \xe9. Bytes are tested as
// unsigned, so high bytes are escaped rather than taken as negative.
std::string quoteString(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string result = "\"";
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            result += "\\\\";
        } else if (c == '"') {
            result += "\\\"";
        } else if (!isPrintable(byte)) {
            result += "\\x";
            result += hex[byte >> 4];
            result += hex[byte & 0x0f];
        } else {
            result += c;
        }
    }
    return result + "\"";
}

std::string quotedString(const std::string& text) { return quoteString(text); }

// Returns the rest of the first line whose first word is exactly `key`. A '#' starts a comment
// wherever it stands, lines that are empty or begin with whitespace are skipped, and the value
// starts after the blanks that follow the key and keeps trailing blanks: "port  8080 # x" gives
// "8080 " for "port". A missing file or key gives "".
std::string getZdnConfValue(const char* key) {
    std::ifstream file("/etc/zdn/zdn.conf");
    if (!file) return "";
    std::string line;
    while (std::getline(file, line)) {
        size_t comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        if (line.empty() || isSpace(line[0])) continue;
        size_t keyEnd = 0;
        while (keyEnd < line.size() && !isSpace(line[keyEnd])) ++keyEnd;
        size_t valueStart = keyEnd;
        while (valueStart < line.size() && isSpace(line[valueStart])) ++valueStart;
        if (line.compare(0, keyEnd, key) == 0 && std::strlen(key) == keyEnd)
            return line.substr(valueStart);
    }
    return "";
}

// The body goes to the command's standard input through a pipe. Nothing is raised: an `error`
// while starting the command prints the command and the body to standard error, and a nonzero
// exit, an end by signal or an incomplete write is logged as "err_send_mail".
void sendMail(const std::string& address, const std::string& subject, const std::string& body) {
    // The address comes from the command line or the rc file: quoted, it stays
    // one argument of mail whatever it holds.
    const std::string command = "mail -s " + shellQuote(subject) + " " + shellQuote(address);
    int exitStatus = -1;
    try {
        Pipe input;
        ChildProcess::Streams streams;
        streams.in = input.out();
        ChildProcess mail(command, streams);
        // The parent drops its copy of the child's end at once, so a mail command that ends
        // without reading leaves the pipe with no reader and the write reports a failure.
        input.closeOut();
        bool written = false;
        const int fd = input.releaseIn();
        FILE* stream = ::fdopen(fd, "w");
        // When fdopen fails the descriptor is closed directly and `written` stays false, and the
        // child is still waited for.
        if (stream == nullptr) {
            ::close(fd);
        } else {
            // The guard covers fclose as well as fwrite, since fclose flushes buffered data and
            // may be the call that meets the closed pipe.
            SigpipeBlock guard;
            written = std::fwrite(body.data(), 1, body.size(), stream) == body.size();
            written = std::fclose(stream) == 0 && written;
        }
        int status = mail.wait();
        // -1 stands for every failure that is not an exit code: an end by signal, or a body not
        // fully written.
        exitStatus = WIFEXITED(status) && written ? WEXITSTATUS(status) : -1;
    } catch (const error&) {
        std::cerr << "Can't run mail command, mail not sent.\n"
                  << "Mail cmd failed: " << command << "\n"
                  << "The body of mail:\n"
                  << body << "\n";
        return;
    }
    if (exitStatus != 0) Log(1) << Messages::getMessage("err_send_mail") << "\n";
}

// Resolves the host's own name and checks that its first address belongs to this host by binding a
// TCP socket to it, since bind refuses an address the host does not own. Raises `error` when the
// name, its address or the bind cannot be had; an IPv6 answer is logged and accepted.
void checkHostname() {
    std::vector<char> name(4096, '\0');
    // Passing one byte less than the zero-filled buffer keeps the name terminated even when
    // gethostname truncates it.
    if (::gethostname(name.data(), name.size() - 1) != 0) throw error() << "Can't get hostname";
    const std::string hostName = name.data();

    hostent entry{};
    hostent* found = nullptr;
    std::vector<char> buffer(16384);
    int lookupError = 0;
    int result;
    // gethostbyname_r returns ERANGE while the buffer is too small for the answer; each retry
    // doubles it, from 16384 to 32768 bytes and so on.
    while ((result = ::gethostbyname_r(hostName.c_str(), &entry, buffer.data(), buffer.size(),
                                       &found, &lookupError)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (result != 0 || found == nullptr || found->h_addr_list[0] == nullptr)
        throw error() << "Can't get IP address for " << hostName;
    if (found->h_addrtype == AF_INET6) {
        Log(2) << "Checking hostname: IPv6 not supported yet, skip\n";
        return;
    }
    in_addr address{};
    std::memcpy(&address, found->h_addr_list[0], sizeof address);
    char dotted[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &address, dotted, sizeof dotted);
    Log(3) << "Checking hostname: '" << hostName << "' is resolved to " << dotted << "\n";

    UniqueFd probe(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (probe.get() < 0) throw error() << "Can't create socket: " << std::strerror(errno);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The port is fixed, so the bind also fails when something already holds port 33333 on that
    // address.
    local.sin_port = htons(33333);
    local.sin_addr = address;
    if (::bind(probe.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // errno is saved first because the close below may change it.
        int bindError = errno;
        probe.close();
        throw error() << "Can't bind to socket: " << std::strerror(bindError) << "\n"
                      << "(hostname='" << hostName << "', "
                      << "ip=" << dotted << ")";
    }
    if (probe.close() != 0) throw error() << "Can't close socket: " << std::strerror(errno);
    Log(1) << "Checking hostname is sucessfull."
           << "\n";
}

// Example: 3 available blocks of 512 bytes make 1536 bytes, returned as 1 kilobyte; the remainder
// is dropped.
uint64_t freeKilobytes(uint64_t blockSize, uint64_t blocksAvailable) {
    // Multiplying first keeps the fraction of a kilobyte per block (a block of
    // 512 bytes is half a kilobyte, not none); 128 bits cannot overflow.
    unsigned __int128 bytes = static_cast<unsigned __int128>(blockSize) * blocksAvailable;
    return static_cast<uint64_t>(bytes / 1024);
}

uint64_t getFreeDiskSpace(const std::string& path) {
    struct statfs info {};
    // A failed statfs is logged and reported as 0 free kilobytes, the same value a full file
    // system gives.
    if (::statfs(path.c_str(), &info) != 0) {
        Log(0) << Messages::getMessage("err_get_free_space") << std::strerror(errno) << "\n";
        return 0;
    }
    return freeKilobytes(static_cast<uint64_t>(info.f_bsize), info.f_bavail);
}

// Only decimal digits and sign characters are accepted, so blanks or a leading "0x" are refused
// with "err_non_digit"; a value beyond the range of long sets ERANGE and is refused the same way.
// An empty text passes both checks and gives 0.
long parseInteger(const std::string& text) {
    for (char c : text) {
        if (!(c >= '0' && c <= '9') && c != '+' && c != '-')
            throw error() << Messages::getMessage("err_non_digit");
    }
    // errno is cleared first because strtol sets it only on failure.
    errno = 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0) throw error() << Messages::getMessage("err_non_digit");
    return value;
}

// Compares each line of the file, trimmed at both ends, with `text` trimmed the same way, and
// stops at the first equal one. The FileHandle raises when the file cannot be opened and closes it
// on either return; a `text` longer than 4095 characters is cut to that length before comparing.
bool fileHasLine(const char* path, const char* text) {
    FileHandle file(path, "r");
    char wanted[4096];
    std::strncpy(wanted, text, sizeof wanted - 1);
    wanted[sizeof wanted - 1] = '\0';
    trimCString(wanted);
    char line[4096];
    while (std::fgets(line, sizeof line, file.file) != nullptr) {
        trimCString(line);
        if (std::strcmp(line, wanted) == 0) return true;
    }
    return false;
}
