// The terminal toolkit of every console page, inherited privately: the page
// header, the message that waits for Enter, the reader of a page's action
// answer and the prompts for a text, a password, a path, a host name and a
// number. Output goes to standard output, input is read from standard input a
// line at a time; passwords are read with the echo off.
//
// Ctrl+C at any read raises the cancel error "user_canceled"; end of input
// (Ctrl+D, or a read error) raises `error` (system, try again, stable, no
// support) with "err_user_lost". Nothing is retried.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "sys/front_end_switches.h"

class TextDialog {
public:
    // Set while the options are read (--no-clear, CLEAR_SCREEN): the header
    // writes blank lines instead of clearing the screen.
    static inline bool& noClear = noClearScreen;

    // What readChoice read: a number, or one letter in upper case.
    struct Choice {
        bool isNumber = false;
        std::int32_t number = 0;
        char letter = 0;  // 0 for a number
    };

    // No default for askInteger.
    static constexpr int noDefault = INT_MIN;

    // Clears the screen ("clear"; a failure is ignored) or writes five blank
    // lines, then the title, a line end and a rule of 79 '='.
    void printHeader(const std::string& title);
    // Writes the text between blank lines (and into the log at level 1), asks
    // to press Enter and reads one character; the rest of that line stays for
    // the next read.
    void showMessage(const std::string& text);
    // Reads one action answer: an empty line gives `defaultLetter`, a line of
    // one letter that letter in upper case, anything else is read as a decimal
    // number (a leading number; what follows it is ignored). A longer line that
    // begins with a letter, or a number outside the range of 32 bits, writes
    // "wizard_invalid_input" and reads again.
    Choice readChoice(char defaultLetter);
    // The prompt, " [default]" when there is one, ": "; returns the line, or the
    // default for an empty line.
    std::string askString(const std::string& prompt, const std::string& defaultValue);
    // A hidden entry typed twice alike; the default is shown as one '*' per
    // character and taken for an empty first entry. Without a default an
    // empty entry asks again. The terminal's echo is off from before the first
    // prompt is written until the function returns or raises.
    std::string askPassword(const std::string& prompt, const std::string& defaultValue);
    // One line with the echo off (when standard input is a terminal).
    std::string readHidden();
    // A path; with `mustExist` a typed path must exist (an "http://" or
    // "ftp://" text never does). The default is taken unchecked.
    std::string askFileName(const std::string& prompt, const std::string& defaultValue,
                            bool mustExist);
    // A host name with an inner dot, or a dotted IPv4 address.
    std::string askHostName(const std::string& prompt, const std::string& defaultValue);
    // A decimal number of digits and signs within 32 bits; without a default
    // an empty line gives 0.
    int askInteger(const std::string& prompt, int defaultValue = noDefault);

private:
    void writePrompt(const std::string& prompt, const std::string& defaultValue);
    std::string readLine();
};
