// Console pages read standard input and write standard output through std::cin
// and std::cout; a test hands them its typed lines and reads what they wrote.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "core/messages.h"
#include "dialogs/text_dialog.h"

namespace yb::test {

// Replaces the console streams for its life: `typed` is what the user types
// (end of input after it), out() what the pages wrote. The screen is never
// cleared.
class ConsoleStreams {
public:
    explicit ConsoleStreams(const std::string& typed) : in(typed) {
        Messages::init();
        savedIn = std::cin.rdbuf(in.rdbuf());
        savedOut = std::cout.rdbuf(out_.rdbuf());
        std::cin.clear();
        savedNoClear = TextDialog::noClear;
        TextDialog::noClear = true;
    }
    ~ConsoleStreams() {
        std::cin.rdbuf(savedIn);
        std::cout.rdbuf(savedOut);
        std::cin.clear();
        TextDialog::noClear = savedNoClear;
    }
    ConsoleStreams(const ConsoleStreams&) = delete;
    ConsoleStreams& operator=(const ConsoleStreams&) = delete;

    std::string out() const { return out_.str(); }
    // How often `text` was written.
    int count(const std::string& text) const {
        int n = 0;
        const std::string all = out_.str();
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }

private:
    std::istringstream in;
    std::ostringstream out_;
    std::streambuf* savedIn;
    std::streambuf* savedOut;
    bool savedNoClear;
};

inline std::string text(const char* key) {
    Messages::init();
    return Messages::getMessage(key);
}

}  // namespace yb::test
