// The world of the yum and zypper tests: an RPM-based server made inside the
// sandbox. /etc, /usr, /var and /opt lie under overlays and the home
// directory is private, so the machine's files and package databases never
// change. rpm keeps its database in /var/lib/rpm there (Debian's rpm keeps it
// in the home directory by default). "yum" is a thin command of the tests that
// hands the installer's yum command lines to the machine's dnf, installing
// into the sandbox's own root, and "zypper" is the machine's zypper on that
// root as well, so that what either installs is what the installer reads of the
// system's RPM database. The sandbox's /run is its own: zypper keeps its lock
// there. The sample repository's RPM directories with yum metadata (catalogue
// rpmmd/) are served over HTTP on 127.0.0.1.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/error.h"
#include "installers/up2date_configurator.h"
#include "rpm_builder.h"
#include "sample_build_world.h"
#include "support/file_text.h"
#include "support/file_tree.h"
#include "support/sample_repo.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "sys/shell_quote.h"

namespace yb::test {

// The body with an `error` it throws reported as a test failure with its
// messages (the sandbox only knows standard exceptions).
template <class Body>
std::function<void()> reportingErrors(Body body) {
    return [body] {
        try {
            body();
        } catch (const error& e) {
            ADD_FAILURE() << "error: " << e.get_messages();
        }
    };
}

inline SandboxOptions rpmMdSandbox() {
    SandboxOptions options;
    options.overlayDirs = {"/etc", "/usr", "/var", "/opt"};
    options.tmpfsDirs = {"/run"};
    options.privateHome = true;
    return options;
}

inline void writeScript(const std::string& path, const std::string& text) {
    writeText(path, text);
    ::chmod(path.c_str(), 0755);
}

// Inside the sandbox only.
class RpmMdWorld {
public:
    RpmMdWorld() : products(TestServer::Kind::Http, {sampleRepo()}) {
        std::filesystem::create_directories("/etc/rpm");
        writeText("/etc/rpm/macros.dbpath", "%_dbpath /var/lib/rpm\n");
        std::filesystem::create_directories("/var/lib/rpm");
        std::filesystem::create_directories("/etc/yum.repos.d");
        writeScript("/usr/bin/yum",
                    "#!/bin/sh\n"
                    "# The tests' yum: dnf on the sandbox's own root.\n"
                    "exec /usr/bin/dnf --installroot=/ --releasever=1 "
                    "--setopt=reposdir=/etc/yum.repos.d \"$@\"\n");
        zypperSystem();
    }

    // The tests' zypper: the machine's, kept as /usr/bin/zypper.real so that a
    // test can put a stand-in of its own in front of it.
    static void zypperSystem() {
        if (!std::filesystem::exists("/usr/bin/zypper.real"))
            std::filesystem::rename("/usr/bin/zypper", "/usr/bin/zypper.real");
        writeScript("/usr/bin/zypper", "#!/bin/sh\nexec /usr/bin/zypper.real \"$@\"\n");
    }

    // The rpmmd catalogue as the products source location.
    std::string productsSource() const { return products.url() + "rpmmd/products.inf3"; }
    // The directory URL of the rpmmd packages.
    std::string rpmDirectory() const { return products.url() + "rpmmd/tavik/rpm/"; }

    TestServer products;
};

// "name-version-release" of the packages installed under `root`.
inline std::set<std::string> rpmsUnder(const std::string& root) {
    std::set<std::string> names;
    std::istringstream lines(commandOutput("rpm --root " + shellQuote(root) +
                                           " -qa --qf '%{NAME}-%{VERSION}-%{RELEASE}\\n'"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

// A yum repository of the recipes' packages, served on 127.0.0.1 and declared
// switched on in /etc/yum.repos.d/<id>.repo: a stand-in of the system's own
// repositories.
class SystemYumRepository {
public:
    SystemYumRepository(const std::string& id, const std::vector<RpmRecipe>& recipes)
        : rpms(recipes) {
        commandOutput("createrepo_c --quiet " + shellQuote(rpms.dir()) + " 2>&1");
        server =
            std::make_unique<TestServer>(TestServer::Kind::Http, TestServer::Options{rpms.dir()});
        writeText("/etc/yum.repos.d/" + id + ".repo", "[" + id + "]\nname=" + id +
                                                          "\nbaseurl=" + server->url() +
                                                          "\nenabled=1\ngpgcheck=0\n");
    }

    RpmSet rpms;
    std::unique_ptr<TestServer> server;
};

// A registered Red Hat 4 system with up2date's files and the stand-ins; the
// up2date stand-in installs with dnf into the sandbox's own root (inside an
// RpmMdWorld).
inline void up2dateSystem(const std::string& sourcesText) {
    std::filesystem::copy(YB_SOURCE_DIR "/tests/installers/up2date_stand_in/usr", "/usr",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    if (!std::filesystem::exists("/usr/bin/python"))
        std::filesystem::create_symlink("/usr/bin/python3", "/usr/bin/python");
    std::filesystem::create_directories("/etc/sysconfig/rhn");
    writeText("/etc/sysconfig/rhn/systemid", "<params/>\n");
    writeText(Up2dateConfigurator::settingsFile,
              "noReplaceConfig=1\npkgSkipList=kernel*;\ndebug=0\n");
    writeText(Up2dateConfigurator::sourcesFile, sourcesText);
    ::chmod(Up2dateConfigurator::sourcesFile, 0640);
}

// Tavik 10.0.0's CentOS 7 (or SuSE 15) build of the rpmmd catalogue with its
// description loaded from the sample repository, and a source set holding its
// directories at `location` (the repository's root, ending with '/').
struct TavikRpmMdBuild : TavikSampleBuild {
    explicit TavikRpmMdBuild(const std::string& location, const std::string& system = "centos-7")
        : TavikSampleBuild(target(system), location, sampleRepo(), "/tmp/yb-fetched") {}

private:
    static SampleBuildTarget target(const std::string& system) {
        const bool suse = system.rfind("suse", 0) == 0;
        return {"Linux",
                suse ? "SuSE" : "CentOS",
                suse ? "15" : "7",
                "x86_64",
                suse ? "SLE" : "Core",
                "rpmmd/tavik/rpm/10.0.0-" + system + "-x86_64.inf3",
                "rpmmd/tavik"};
    }
};

}  // namespace yb::test
