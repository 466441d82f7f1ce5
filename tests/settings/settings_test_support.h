// Helpers of the settings tests: a component of the tree that owns settings,
// with the product, installed state and selection a test gives it and a build
// of its own (so each may name its own export file), and the log captured in
// memory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "components/yb_component.h"
#include "core/log.h"

namespace yb::test {

// The release and build a test component belongs to; made before the
// component, which needs its build at construction.
struct ComponentBuild {
    explicit ComponentBuild(const std::string& productId) {
        std::shared_ptr<Product> product;
        if (!productId.empty())
            product = std::make_shared<Product>(
                productId, productId + " product", std::vector<std::vector<std::string>>{},
                std::vector<std::string>{}, std::vector<std::string>{}, "", "", "",
                std::vector<std::string>{});
        heldRelease =
            std::make_shared<Release>(product, productId + "-1.0", productId, "1.0", "1.0");
        heldBuild = std::make_shared<Build>(heldRelease, "Linux", "Debian", "12", "x86_64",
                                            "bookworm", "", productId + ".inf3", "false");
        heldRelease->addBuild(heldBuild);
    }

    std::shared_ptr<Release> heldRelease;  // the build refers to it weakly
    std::shared_ptr<Build> heldBuild;
};

// A component whose installed state is known (0 leaves it not computed) and
// which is checked unless told otherwise. Its build's "parameters_file" is
// build->parameters_file.
class TestComponent : private ComponentBuild, public YbComponent {
public:
    explicit TestComponent(const std::string& productId = "tavik", int installedState = Install,
                           bool isChecked = true)
        : ComponentBuild(productId),
          YbComponent(heldBuild, "core", "Core", "", std::vector<Component::Names>{}) {
        status = installedState;
        checked = isChecked;
    }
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
