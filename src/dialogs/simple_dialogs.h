// The four questions in passing: yes/no, a yes/no that must be answered with a
// whole word, a message that waits for Enter, and a one-line prompt with a
// default. They write no page header; they appear below what the terminal
// already shows. The caller looks only at the result and the prompt's answer.
#pragma once

#include <string>

#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"

class DlgYesNo : public Dialog {
public:
    std::string text;  // the question
};

class DlgStrongYesNo : public Dialog {
public:
    std::string text;  // the question
};

class DlgMessage : public Dialog {
public:
    std::string text;
};

class DlgPrompt : public Dialog {
public:
    std::string text;          // the prompt
    std::string defaultValue;  // taken for an empty line
    std::string answer;        // the last answer; empty until the first show
};

// YES for the letter Y, NO for N (either case); anything else is refused and
// the question asked again.
class TextDlgYesNo : public DlgYesNo, private TextDialog {
public:
    explicit TextDlgYesNo(const std::string& question) { text = question; }
    int show() override;
    void printQuestion();
};

// YES only for the word "Yes" as typed; NO for n, N, No, no and an empty line.
class TextDlgStrongYesNo : public DlgStrongYesNo, private TextDialog {
public:
    explicit TextDlgStrongYesNo(const std::string& question) { text = question; }
    int show() override;
    void printQuestion();
};

// DONE once the user pressed Enter; the text is also logged.
class TextDlgMessage : public DlgMessage, private TextDialog {
public:
    explicit TextDlgMessage(const std::string& message) { text = message; }
    int show() override;
};

// DONE with `answer` set to the line typed, or the default for an empty line.
class TextDlgPrompt : public DlgPrompt, private TextDialog {
public:
    TextDlgPrompt(const std::string& prompt, const std::string& defaultAnswer) {
        text = prompt;
        defaultValue = defaultAnswer;
    }
    int show() override;
};
