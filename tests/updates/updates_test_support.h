// Helpers of the micro-update and self-upgrade tests: a scratch directory and
// the log of the test in a file, both in the build tree so that sandboxed code
// sees them too; a catalogue release with one build; and a short text of the
// collected patch sets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "catalog/build.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "core/log.h"
#include "support/download_support.h"
#include "sys/options.h"
#include "updates/micro_update_manager.h"
#include "updates/mu_patch.h"

namespace yb::test {

// Gives the options a plain command line ("yarrowby"), for code that reads
// them; call before the first Options::instance() of the test process.
inline void useProgramArguments() {
    static char program[] = "yarrowby";
    static char* argv[] = {program, nullptr};
    Options::programArgc = 1;
    Options::programArgv = argv;
}

class UpdatesTest : public ::testing::Test {
protected:
    // The log (debug lines included, nothing on standard error, where the
    // warnings that tests provoke would read as faults of the run) goes to a
    // file of the scratch directory, also from sandboxed children and from a
    // program that took a child's place.
    UpdatesTest() {
        useProgramArguments();
        Log::stderr_level = -1;
        Log::open(path("test.log").c_str(), true);
        Log::file_level = 3;
    }

    std::string path(const std::string& relative = "") const {
        return relative.empty() ? scratch.path() : scratch.path() + "/" + relative;
    }
    // Writes `text` to `relative` (directories made as needed); returns its path.
    std::string write(const std::string& relative, const std::string& text) const {
        const std::string file = path(relative);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << text;
        return file;
    }
    // The log from byte `from` on; logSize() marks where a step begins.
    std::string logText(std::size_t from = 0) const {
        return readFile(path("test.log")).substr(from);
    }
    std::size_t logSize() const { return readFile(path("test.log")).size(); }

    ScratchDir scratch;
};

// A release of `productId` at `version` with one Debian 12 build, which names
// `patches` as its patch descriptions.
struct SampleBuild {
    SampleBuild(const std::string& productId, const std::string& version,
                std::vector<std::string> patches = {}) {
        product = std::make_shared<Product>(
            productId, productId, std::vector<std::vector<std::string>>{{productId + "-core"}},
            std::vector<std::string>{}, std::vector<std::string>{}, "", "", "",
            std::vector<std::string>{});
        release = std::make_shared<Release>(product, productId + "-" + version, productId, version,
                                            "1.0");
        build = std::make_shared<Build>(release, "Linux", "Debian", "12", "x86_64", "bookworm", "",
                                        productId + "/debian/" + version + ".inf3", "");
        build->patches = std::move(patches);
        release->addBuild(build);
    }

    std::shared_ptr<Product> product;
    std::shared_ptr<Release> release;
    std::shared_ptr<Build> build;
};

// "id-version: patch[name>target mode user:group, ...]; ..." in set order.
inline std::string describe(const std::list<MUPatchSet>& sets) {
    std::ostringstream out;
    for (const auto& set : sets) {
        if (out.tellp() > 0) out << "; ";
        out << set << ":";
        for (const auto& patch : set.patches) {
            out << " " << patch->patchVersion << "@" << patch->timestamp << "[";
            bool first = true;
            for (const auto& item : patch->items) {
                const auto& file = dynamic_cast<const MUEntityFile&>(*item);
                out << (first ? "" : ", ") << file.name << ">" << file.target << " "
                    << Log::octal{static_cast<unsigned>(file.mode)} << " " << file.user << ":"
                    << file.group;
                first = false;
            }
            out << "]";
        }
    }
    return out.str();
}

}  // namespace yb::test
