// Helpers of the report-writer tests: the options the writers read, reset
// after each test, a small catalogue made by hand, and a report captured with
// what went to standard error.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalog/build_manager.h"
#include "core/messages.h"
#include "driver/reporter.h"
#include "driver_test_support.h"
#include "support/sample_repo.h"
#include "sys/file_fetcher.h"

namespace yb::test {

const std::string xmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";

// The report on its stream and what went to standard error.
inline std::pair<std::string, std::string> written(const Reporter& reporter) {
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    try {
        reporter.put(out);
    } catch (...) {
        ::testing::internal::GetCapturedStderr();
        throw;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    return {out.str(), err};
}

// A catalogue whose releases the test puts in place (the sample repository's
// legacy catalogue is read and emptied).
inline std::unique_ptr<BuildManager> emptyCatalogue() {
    FileFetcher fetcher(SourceUrl(sampleRepo() + "/legacy/"), "/nonexistent/target/");
    auto catalogue = std::make_unique<BuildManager>(fetcher, "");
    catalogue->releases.clear();
    catalogue->addons.clear();
    return catalogue;
}

// Resets the report settings and the options that the writers read.
inline void resetReportSettings() {
    Reporter::xml_output = false;
    Reporter::status_prefix.clear();
    Options& options = testOptions();
    options.releaseSelections.clear();
    options.showOptions = false;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::init();
        testOptions();
    }
    void TearDown() override { resetReportSettings(); }

    // A release of `productId` whose update mode is `mode` (0: not computed).
    std::shared_ptr<Release> release(const std::string& productId, const std::string& id,
                                     const std::string& name, int mode = Release::Install) {
        auto& product = products[productId];
        if (!product)
            product = std::make_shared<Product>(
                productId, productId + " name", std::vector<std::vector<std::string>>{},
                std::vector<std::string>{}, std::vector<std::string>{}, "", "", "",
                std::vector<std::string>{});
        auto r = std::make_shared<Release>(product, id, name, "1.0", "1.0");
        if (mode != Release::NotCalculated) r->installationState = Release::Actual;
        r->updateMode = mode;
        return r;
    }

    std::map<std::string, std::shared_ptr<Product>> products;
};

}  // namespace yb::test
