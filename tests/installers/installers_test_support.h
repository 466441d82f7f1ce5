// The log of an installer test: every level kept in memory for the test to
// read, nothing on standard error (the failures the tests provoke would read as
// faults of the run there).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "core/log.h"
#include "core/messages.h"

namespace yb::test {

class InstallerLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::init();
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        Log::stream = std::make_unique<std::ostringstream>();
        Log::file_level = 3;
        Log::stderr_level = -1;
        Log::depth = 0;
    }
    void TearDown() override {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        Log::stream.reset();
        Log::file_level = 2;
    }

    // Everything logged since SetUp.
    static std::string logText() {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        return static_cast<std::ostringstream&>(*Log::stream).str();
    }
    static void clearLog() {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        static_cast<std::ostringstream&>(*Log::stream).str("");
    }
};

}  // namespace yb::test
