// Helpers of the options tests: argument vectors, the expected texts of
// catalogue errors, files under the sandbox home, and the reset of the
// process-wide values that the options set.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/fileops.h"
#include "core/messages.h"
#include "support/file_text.h"
#include "sys/front_end_switches.h"
#include "sys/opsys.h"
#include "sys/options.h"

namespace yb::test {

// An argument vector that owns its words; the program path comes first.
class Args {
public:
    Args(std::initializer_list<std::string> words) : Args(std::vector<std::string>(words)) {}
    explicit Args(const std::vector<std::string>& words) : words_{"/usr/sbin/yarrowby"} {
        words_.insert(words_.end(), words.begin(), words.end());
        for (auto& word : words_) pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;

    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// The message a catalogue error carries: the key's text with its values.
inline std::string catalogText(const char* key, const std::vector<std::string>& values = {}) {
    switch (values.size()) {
        case 0:
            return formatMessage(key);
        case 1:
            return formatMessage(key, values[0]);
        default:
            return formatMessage(key, values[0], values[1]);
    }
}

// One expected failure: its message parts (newest first, as get_messages
// renders them) and its classification.
struct ExpectedError {
    std::string messages;
    int eClass, eRepeat, eState, eSupport;
};

// A failure of the user's input: the text alone, classified (2, 1, 1, 2).
inline ExpectedError userError(const std::string& text) { return {text + "\n", 2, 1, 1, 2}; }

inline void expectError(const error& e, const ExpectedError& expected) {
    EXPECT_EQ(e.get_messages(), expected.messages);
    EXPECT_EQ(e.e_class, expected.eClass);
    EXPECT_EQ(e.e_repeat, expected.eRepeat);
    EXPECT_EQ(e.e_state, expected.eState);
    EXPECT_EQ(e.e_support, expected.eSupport);
}

// Runs `action`, which must raise `error`, and checks what it raised.
inline void expectRaises(const std::function<void()>& action, const ExpectedError& expected) {
    try {
        action();
        ADD_FAILURE() << "no error raised; expected: " << expected.messages;
    } catch (const error& e) {
        expectError(e, expected);
    }
}

// A test name made of a case title.
inline std::string caseName(const char* title) {
    std::string name = title;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

// Puts back every process-wide value the options may set.
inline void resetProcessWideValues() {
    reportXmlOutput = false;
    reportStatusPrefix.clear();
    noClearScreen = false;
    opsysOverrideName.clear();
    opsysOverrideVendor.clear();
    opsysOverrideVersion.clear();
    opsysOverrideArch.clear();
    opsysOverrideEnvironment.clear();
    for (const char* name : {"WEB_SECRET", "YB_WEB_UI_DEFAULT_PAGE_OVERRIDE", "XDG_CONFIG_HOME",
                             "TAVIK_INSTALLER_DEBUG", "YARROWBY_STATUS_COOKIE"})
        ::unsetenv(name);
}

}  // namespace yb::test
