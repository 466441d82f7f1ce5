// Helpers of the settings tests: a component that owns settings, with the
// product, selection, installed state and export path a test gives it, and
// the log captured in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "core/log.h"
#include "settings/param_owner.h"

namespace yb::test {

class FakeOwner : public ParamOwner {
public:
    explicit FakeOwner(std::string product = "tavik", int status = 1, bool checked = true)
        : product(std::move(product)), status(status), checked(checked) {}

    std::string getProductId() const override { return product; }
    bool isChecked() const override { return checked; }
    int getStatus() const override {
        if (status == 0) throw error(3, 1, 1, 3) << "status read before it was computed";
        return status;
    }
    std::string getExportPath() const override { return exportPath; }

    std::string product;
    int status;
    bool checked;
    std::string exportPath;
};

// Keeps every log statement up to debug level in memory and off standard
// error for the life of the object.
class CapturedLog {
public:
    CapturedLog() : fileLevel(Log::file_level), stderrLevel(Log::stderr_level) {
        Log::file_level = 3;
        Log::stderr_level = -1;
        Log::early_buffer.str("");
    }
    ~CapturedLog() {
        Log::file_level = fileLevel;
        Log::stderr_level = stderrLevel;
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string text() const { return Log::early_buffer.str(); }
    bool holds(const std::string& piece) const { return text().find(piece) != std::string::npos; }

private:
    int fileLevel;
    int stderrLevel;
};

}  // namespace yb::test
