#include "dialogs/text_dialog.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "sys/child_process.h"
#include "sys/host_utils.h"
#include "sys/regexp.h"

namespace {

// The end-of-input rule of every read. A Ctrl+C while the read waited fails
// the stream as the end of input does; it is raised as the cancellation it
// is, and only a stream that ended or broke is the user gone.
void requireInput() {
    if (acknowledgeInterrupt()) {
        std::cin.clear();
        std::clearerr(stdin);
        // The prompt's line is still open behind the "^C" the terminal
        // echoed: whatever comes next (the report, the restore of the
        // system's files) starts on a line of its own.
        std::cout << "\n" << std::flush;
        Progress::checkInterrupt();
    }
    if (!std::cin) throw error(4, 2, 1, 1) << Messages::getMessage("err_user_lost");
}

// Waits until standard input has something to read; false when a Ctrl+C (or
// SIGTERM, SIGHUP) came first, also one that came after the prompt was
// written but before the read began: a plain blocking read would wait on.
// Standard input is read unbuffered, so that nothing read ahead waits in a
// buffer that the wait cannot see. A stream that a test put in place of the
// terminal's is read at once.
std::streambuf* const terminalBuffer = std::cin.rdbuf();

bool awaitInput() {
    if (std::cin.rdbuf() != terminalBuffer) return true;
    static const bool unbuffered = std::setvbuf(stdin, nullptr, _IONBF, 0) == 0;
    (void)unbuffered;
    return waitForInput(STDIN_FILENO, -1) != InputWait::interrupt;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Switches the terminal's echo off for its life, when standard input is one.
class EchoOff {
public:
    EchoOff() {
        if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        changed = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
    }
    ~EchoOff() {
        if (changed) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved{};
    bool changed = false;
};

}  // namespace

void TextDialog::printHeader(const std::string& title) {
    if (noClear) {
        std::cout << "\n\n\n\n\n";
    } else {
        std::cout << std::flush;
        try {
            ChildProcess clear(
                "clear", {ChildProcess::devNull, ChildProcess::inherit, ChildProcess::devNull});
            clear.wait();
        } catch (const error&) {
            // A screen that is not cleared is no reason to stop.
        }
    }
    std::cout << title << "\n" << std::string(79, '=') << "\n\n";
}

void TextDialog::showMessage(const std::string& text) {
    std::cout << "\n\n" << text << "\n";
    Log(1) << text << "\n";
    std::cout << Messages::getMessage("message_press_enter") << " " << std::flush;
    if (awaitInput()) std::cin.get();
    requireInput();
}

std::string TextDialog::readLine() {
    std::cout << std::flush;
    std::string line;
    if (awaitInput()) std::getline(std::cin, line);
    requireInput();
    return line;
}

TextDialog::Choice TextDialog::readChoice(char defaultLetter) {
    for (;;) {
        std::cout << std::flush;
        std::string line;
        if (awaitInput()) std::getline(std::cin, line);
        requireInput();
        Choice choice;
        if (line.empty()) {
            choice.letter = defaultLetter;
            return choice;
        }
        if (isAsciiLetter(line[0])) {
            if (line.size() == 1) {
                choice.letter = upper(line[0]);
                return choice;
            }
        } else {
            errno = 0;
            const long value = std::strtol(line.c_str(), nullptr, 10);
            // Out of range is refused, never wrapped into the 32 bits of a number.
            if (errno != ERANGE && value >= INT32_MIN && value <= INT32_MAX) {
                choice.isNumber = true;
                choice.number = static_cast<std::int32_t>(value);
                return choice;
            }
        }
        std::cout << Messages::getMessage("wizard_invalid_input") << "\n";
    }
}

void TextDialog::writePrompt(const std::string& prompt, const std::string& defaultValue) {
    std::cout << prompt;
    if (!defaultValue.empty()) std::cout << " [" << defaultValue << "]";
    std::cout << ": " << std::flush;
}

std::string TextDialog::askString(const std::string& prompt, const std::string& defaultValue) {
    writePrompt(prompt, defaultValue);
    const std::string line = readLine();
    return line.empty() ? defaultValue : line;
}

std::string TextDialog::readHidden() {
    std::cout << std::flush;
    std::string line;
    {
        EchoOff echoOff;
        if (awaitInput()) std::getline(std::cin, line);
    }
    requireInput();
    return line;
}

std::string TextDialog::askPassword(const std::string& prompt, const std::string& defaultValue) {
    std::cout << std::flush;
    // The echo goes off before a prompt invites typing, so nothing typed at
    // once shows; it comes back on every way out, end of input included.
    EchoOff echoOff;
    for (;;) {
        std::cout << prompt;
        if (!defaultValue.empty())
            std::cout << " [" << std::string(defaultValue.size(), '*') << "]";
        std::cout << ": ";
        const std::string first = readHidden();
        if (first.empty()) {
            if (!defaultValue.empty()) return defaultValue;
            continue;
        }
        std::cout << Messages::getMessage("retype_password");
        const std::string second = readHidden();
        if (first == second) return first;
        std::cout << Messages::getMessage("err_passwds_missmatch") << "\n";
    }
}

std::string TextDialog::askFileName(const std::string& prompt, const std::string& defaultValue,
                                    bool mustExist) {
    for (;;) {
        writePrompt(prompt, defaultValue);
        const std::string line = readLine();
        if (line.empty()) return defaultValue;
        if (!mustExist || fileops::exists(line)) return line;
        std::cout << Messages::getMessage("wizard_no_such_file") << "\n";
    }
}

std::string TextDialog::askHostName(const std::string& prompt, const std::string& defaultValue) {
    static const Regexp dotted(".+(\\..+)+", false);
    static const Regexp address("\\d+\\.\\d+\\.\\d+\\.\\d+", false);
    for (;;) {
        writePrompt(prompt, defaultValue);
        const std::string line = readLine();
        if (line.empty()) return defaultValue;
        if (dotted.match(line.c_str()) || address.match(line.c_str())) return line;
        std::cout << Messages::getMessage("err_not_hostname") << "\n";
    }
}

int TextDialog::askInteger(const std::string& prompt, int defaultValue) {
    const bool hasDefault = defaultValue != noDefault;
    for (;;) {
        writePrompt(prompt, hasDefault ? std::to_string(defaultValue) : "");
        const std::string line = readLine();
        if (line.empty() && hasDefault) return defaultValue;
        try {
            // A number beyond the field's range is refused, never wrapped.
            const long value = parseInteger(line);
            if (value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max())
                return static_cast<int>(value);
        } catch (const error&) {
        }
        std::cout << Messages::getMessage("wizard_invalid_input") << "\n";
    }
}
