// Puts the process-wide log back into its start-up state around a test, with
// standard error silenced unless the test asks for it. The message catalogue is
// made first, so that its start-up lines (the environment's locale) are not
// taken for the test's own.
#pragma once

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/messages.h"

class LogFixture : public ::testing::Test {
public:
    void SetUp() override {
        Messages::init();
        reset();
    }
    void TearDown() override { reset(); }

    static void reset() {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        Log::stream.reset();
        Log::file_name.clear();
        Log::stderr_level = -1;
        Log::mail_level = 1;
        Log::file_level = 2;
        Log::mail_buffer.str("");
        Log::early_buffer.str("");
        Log::console_buffer = nullptr;
        Log::depth = 0;
    }
};
