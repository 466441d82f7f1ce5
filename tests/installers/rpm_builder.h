// Tiny RPM packages built by rpmbuild while the tests run, and the sandbox in
// which real rpm installs them: the sandbox hides the home directory, which
// holds this system's RPM database (~/.rpmdb), and /tmp, where the packages put
// their files, so nothing of the machine's is touched.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/sandbox.h"
#include "sys/shell_quote.h"

namespace yb::test {

// One package: a noarch RPM that owns /tmp/yb-rpm/<name> (holding its
// version) unless `noFile`, with the given relations. `preLua` is the body of
// a %pre scriptlet in rpm's embedded Lua, which needs no shell.
struct RpmRecipe {
    std::string name;
    std::string version;
    std::string release = "1";
    std::vector<std::string> requires_ = {};
    std::vector<std::string> provides = {};
    std::vector<std::string> obsoletes = {};
    std::vector<std::string> conflicts = {};
    std::string preLua = {};
    bool noFile = false;
    std::string postLua = {};

    std::string fileName() const { return name + "-" + version + "-" + release + ".noarch.rpm"; }
};

// yb-app needs yb-lib: the pair the rpm tests install where the order of two
// packages or their dependency matters.
inline const RpmRecipe libRecipe{"yb-lib", "1.0"};
inline const RpmRecipe appRecipe{"yb-app", "1.0", "1", {"yb-lib >= 1.0"}};

// The output of a shell command; a test failure when it does not exit with 0.
inline std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command << "\n" << output;
    return output;
}

// A directory under the build tree (which the sandbox keeps reachable) with
// the packages of the recipes, all built by one rpmbuild run; removed with
// the object.
class RpmSet {
public:
    explicit RpmSet(const std::vector<RpmRecipe>& recipes) {
        std::filesystem::create_directories(YB_BINARY_DIR "/tests/scratch");
        std::string pattern = YB_BINARY_DIR "/tests/scratch/rpms-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        // An rpmbuild .spec file holds each name once: later versions of a name go
        // to a later file.
        std::vector<std::vector<const RpmRecipe*>> specs;
        for (const RpmRecipe& recipe : recipes) {
            auto fits = std::find_if(specs.begin(), specs.end(), [&](const auto& spec) {
                return std::none_of(spec.begin(), spec.end(),
                                    [&](const RpmRecipe* r) { return r->name == recipe.name; });
            });
            if (fits == specs.end()) fits = specs.emplace(specs.end());
            fits->push_back(&recipe);
        }
        std::string command =
            "rpmbuild -bb --quiet --define " + shellQuote("_topdir " + dir_ + "/top") +
            " --define " + shellQuote("_dbpath " + dir_ + "/db") + " --define " +
            shellQuote("_rpmdir " + dir_) + " --define " +
            shellQuote("_build_name_fmt %%{NAME}-%%{VERSION}-%%{RELEASE}.%%{ARCH}.rpm") +
            " --define '__spec_install_post %{nil}' --define '_build_id_links none'";
        for (std::size_t i = 0; i < specs.size(); ++i) {
            std::string spec = dir_ + "/set" + std::to_string(i) + ".spec";
            std::ofstream(spec) << specText(i, specs[i]);
            command += " " + shellQuote(spec);
        }
        commandOutput(command + " 2>&1");
    }
    ~RpmSet() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    RpmSet(const RpmSet&) = delete;
    RpmSet& operator=(const RpmSet&) = delete;

    const std::string& dir() const { return dir_; }

    // A copy of the recipe's package signed with a key made here, which no
    // RPM database knows; its path.
    std::string signedCopy(const RpmRecipe& recipe) const {
        const std::string home = dir_ + "/gnupg";
        const std::string copy = dir_ + "/signed-" + recipe.fileName();
        std::filesystem::create_directories(home);
        std::filesystem::permissions(home, std::filesystem::perms::owner_all);
        std::filesystem::copy_file(path(recipe), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string env = "GNUPGHOME=" + shellQuote(home) + " ";
        commandOutput(env + "gpg --batch --passphrase '' --quick-gen-key " +
                      "'Yarrowby Test <test@example.invalid>' rsa2048 sign never 2>&1");
        commandOutput(env + "rpmsign --define '__gpg /usr/bin/gpg' --define " +
                      shellQuote("_gpg_path " + home) +
                      " --define '_gpg_name Yarrowby Test' --addsign " + shellQuote(copy) +
                      " </dev/null 2>&1");
        return copy;
    }
    std::string path(const RpmRecipe& recipe) const { return dir_ + "/" + recipe.fileName(); }

private:
    // A script's text as rpmbuild keeps it: its '%' (Lua's patterns) are not
    // macros.
    static std::string unexpanded(const std::string& script) {
        std::string text;
        for (char c : script) text += c == '%' ? std::string("%%") : std::string(1, c);
        return text;
    }
    static std::string specText(std::size_t index, const std::vector<const RpmRecipe*>& recipes) {
        std::ostringstream spec;
        // The main package has no %files section, so only the sub-packages are made.
        spec << "Name: yb-test-set" << index << "\nVersion: 1\nRelease: 1\nSummary: test set\n"
             << "License: none\nBuildArch: noarch\nAutoReqProv: no\n%description\ntest set\n";
        for (const RpmRecipe* r : recipes) {
            spec << "%package -n " << r->name << "\nVersion: " << r->version
                 << "\nRelease: " << r->release << "\nSummary: " << r->name << "\n";
            for (const auto& d : r->requires_) spec << "Requires: " << d << "\n";
            for (const auto& d : r->provides) spec << "Provides: " << d << "\n";
            for (const auto& d : r->obsoletes) spec << "Obsoletes: " << d << "\n";
            for (const auto& d : r->conflicts) spec << "Conflicts: " << d << "\n";
            spec << "%description -n " << r->name << "\n" << r->name << "\n";
            if (!r->preLua.empty())
                spec << "%pre -n " << r->name << " -p <lua>\n" << unexpanded(r->preLua) << "\n";
            if (!r->postLua.empty())
                spec << "%post -n " << r->name << " -p <lua>\n" << unexpanded(r->postLua) << "\n";
        }
        spec << "%install\nmkdir -p %{buildroot}/tmp/yb-rpm\n";
        for (const RpmRecipe* r : recipes)
            if (!r->noFile)
                spec << "echo " << r->version << " > %{buildroot}/tmp/yb-rpm/" << r->name << "\n";
        for (const RpmRecipe* r : recipes) {
            spec << "%files -n " << r->name << "\n";
            if (!r->noFile) spec << "/tmp/yb-rpm/" << r->name << "\n";
        }
        return spec.str();
    }

    std::string dir_;
};

// Where rpm keeps its database in the sandbox: the home directory is private.
inline SandboxOptions rpmSandbox() {
    SandboxOptions options;
    options.privateHome = true;
    return options;
}

// "name-version-release" of every installed package, sorted; only in a sandbox.
inline std::set<std::string> installedRpms() {
    std::set<std::string> names;
    std::istringstream lines(commandOutput("rpm -qa --qf '%{NAME}-%{VERSION}-%{RELEASE}\\n'"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

// Installs packages with plain rpm, as the state a test starts from.
inline void rpmInstall(const std::vector<std::string>& files) {
    std::string command = "rpm -U --nodeps";
    for (const auto& file : files) command += " " + shellQuote(file);
    commandOutput(command + " 2>&1");
}

}  // namespace yb::test
