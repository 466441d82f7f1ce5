// A FreeBSD host as far as the ports back end can see it, made inside the test
// sandbox: /usr/ports, /var/db and /usr/local/etc on fresh file systems, /etc
// and /usr overlaid, Debian's bmake as make (with variables expanded as
// FreeBSD's make -V does), recording stand-ins for the FreeBSD tools, tiny
// generated port Makefiles whose targets record themselves, ports archives
// made with real tar, and the sample repository's FreeBSD 13 build.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "installers/backend_questions.h"
#include "sample_build_world.h"
#include "support/file_text.h"
#include "support/sample_repo.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace yb::test::freebsd {

inline constexpr const char* dir = "/tmp/fbsd";
inline constexpr const char* buildConfig = "tavik/freebsd/10.0.0-freebsd-13-amd64.inf3";
inline constexpr const char* portsDate = "2023-11-14";

inline SandboxOptions sandbox() {
    SandboxOptions options;
    options.tmpfsDirs = {"/usr/ports", "/var/db", "/usr/local/etc"};
    options.overlayDirs = {"/etc", "/usr"};
    return options;
}

// The support's file helpers, reached through this namespace as well.
using test::readFile;
using test::writeText;

// Every entry under `root`, in path order, with its kind, owner, mode and
// content (a link's target): two equal listings are the same tree, byte for
// byte.
inline std::string treeListing(const std::string& root) {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0) {
            lines.push_back(entry.path().string() + " gone");
            continue;
        }
        std::ostringstream line;
        line << entry.path().string() << " " << std::oct << (st.st_mode & 0170777) << std::dec
             << " " << st.st_uid << ":" << st.st_gid;
        if (S_ISLNK(st.st_mode)) line << " -> " << std::filesystem::read_symlink(entry.path());
        if (S_ISREG(st.st_mode)) line << " [" << readFile(entry.path().string()) << "]";
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    std::string listing;
    for (const auto& line : lines) listing += line + "\n";
    return listing;
}

// The lines recorded by the stand-ins and the port Makefiles since the last clear.
inline std::vector<std::string> calls() {
    std::vector<std::string> lines;
    std::ifstream in(std::string(dir) + "/calls");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
inline void clearCalls() { std::filesystem::remove(std::string(dir) + "/calls"); }
inline bool called(const std::string& line) {
    for (const auto& l : calls())
        if (l == line) return true;
    return false;
}

// The exit status the stand-in `tool` gives from now on.
inline void toolStatus(const std::string& tool, int status) {
    writeText(std::string(dir) + "/status/" + tool, std::to_string(status));
}
// Every port Makefile's target of that name fails from now on.
inline void failTarget(const std::string& target) {
    writeText(std::string(dir) + "/fail/" + target, "");
}
// An installed package, as pkg_info lists it.
inline void installed(const std::string& nameVersion) {
    std::filesystem::create_directories("/var/db/pkg/" + nameVersion);
}

// The targets of every generated Makefile record "make <target> <directory>"
// (with SYSTEM_ONLY when make was given -DSYSTEM_ONLY) and fail when a fail
// file names them; "install" also installs the package.
inline std::string recordingTargets() {
    return ".DEFAULT:\n"
           "\t@echo \"make $@ ${.CURDIR}${SYSTEM_ONLY:D SYSTEM_ONLY}\" >> /tmp/fbsd/calls; "
           "test ! -e /tmp/fbsd/fail/$@\n"
           "install:\n"
           "\t@echo \"make $@ ${.CURDIR}${SYSTEM_ONLY:D SYSTEM_ONLY}\" >> /tmp/fbsd/calls; "
           "test ! -e /tmp/fbsd/fail/$@\n"
           "\t@mkdir -p /var/db/pkg/${PKGNAME}\n";
}

// A port Makefile under `root` (a ports tree); `options` is make's OPTIONS.
inline void port(const std::string& origin, const std::string& name, const std::string& version,
                 const std::string& options = "", const std::string& root = "/usr/ports") {
    writeText(root + "/" + origin + "/Makefile",
              "PORTNAME=\t" + name + "\nPORTVERSION=\t" + version +
                  "\nPORTREVISION=\nPORTEPOCH=\t0\nPKGNAME=\t${PORTNAME}-${PORTVERSION}\n"
                  "OPTIONSFILE=\t/var/db/ports/${PORTNAME}/options\nOPTIONS=\t" +
                  options + "\n" + recordingTargets());
}

// A ports tree's top-level Makefile (and a category Makefile for the product
// ports) under `root`.
inline void portsTree(const std::string& root = "/usr/ports") {
    writeText(root + "/Makefile", "# the ports tree\n" + recordingTargets());
    writeText(root + "/kelvor/Makefile", "# the product ports\n" + recordingTargets());
}

// A gzip-compressed tar archive at `path` of the files given (path inside the
// archive -> content).
inline void makeArchive(const std::string& path, const std::map<std::string, std::string>& files) {
    static int counter = 0;
    const std::string source = std::string(dir) + "/archive-" + std::to_string(counter++);
    for (const auto& [name, text] : files) writeText(source + "/" + name, text);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string command = "tar czf '" + path + "' -C '" + source + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A port Makefile's text for an archive.
inline std::string portMakefile(const std::string& name, const std::string& version) {
    return "PORTNAME=\t" + name + "\nPORTVERSION=\t" + version +
           "\nPORTREVISION=\nPORTEPOCH=\t0\nPKGNAME=\t${PORTNAME}-${PORTVERSION}\n"
           "OPTIONSFILE=\t/var/db/ports/${PORTNAME}/options\nOPTIONS=\n" +
           recordingTargets();
}

// The stand-ins on PATH, make as bmake, /etc/localtime present, no FreeBSD
// variables inherited. Call inside the sandbox.
inline void setUpHost() {
    const std::string bin = std::string(dir) + "/bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(std::string(dir) + "/status");
    std::filesystem::create_directories(std::string(dir) + "/fail");
    const std::string standIn = std::string(YB_SOURCE_DIR) + "/tests/installers/freebsd_stand_in";
    for (const char* tool :
         {"pkg_add", "pkg_delete", "pkg_info", "portsdb", "pkgdb", "portupgrade", "cvsup", "ruby"})
        std::filesystem::create_symlink(standIn, bin + "/" + tool);
    writeText(bin + "/make", "#!/bin/sh\nexec bmake .MAKE.EXPAND_VARIABLES=yes \"$@\"\n");
    std::filesystem::permissions(bin + "/make", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    ::setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    for (const char* name : {"PORTSDIR", "PACKAGESITE", "BATCH", "PACKAGE_BUILDING",
                             "PKGTOOLS_CONF", "MASTER_SITES", "MASTER_SITE_OVERRIDE", "MAKE_CMD"})
        ::unsetenv(name);
    if (!std::filesystem::exists("/etc/localtime")) writeText("/etc/localtime", "UTC0\n");
    std::filesystem::create_directories("/var/db/pkg");
}

// The options of the test process: a command line without arguments, batch mode.
inline Options& batchOptions() {
    useCommandLineWithoutArguments();
    Options& options = Options::instance();
    options.mode = Options::MODE_BATCH;
    return options;
}

// The sample repository's FreeBSD 13 build loaded from `location` (a local
// copy or a served URL), with its build, updates and ports-archive sources
// and the run's ports archive as the build loader sets it.
struct FreeBsdBuild : TavikSampleBuild {
    explicit FreeBsdBuild(const std::string& location, const std::string& localRepo)
        : TavikSampleBuild({"FreeBSD", "FreeBSD", "13", "amd64", "", buildConfig, "tavik"},
                           location, localRepo, std::string(dir) + "/fetched") {
        batchOptions();
        sources.setPortsArchive(fetcher->sources.front() + "tavik/freebsd/10.0.0/updates/ports.tgz",
                                build->buildInfFile->ports_date);
    }

    // Nobody answers the configurator's questions.
    UnattendedQuestions nobody;
};

// The product's ports: the product category with its Makefile, the base
// port "kelvor/tavik", the common port and the templates under local/ and
// share/ beside the ports tree, as the product's ports archive carries them.
inline std::map<std::string, std::string> productArchiveFiles() {
    return {
        {"usr/ports/kelvor/Makefile", "# the product ports\n" + recordingTargets()},
        {"usr/ports/kelvor/tavik/Makefile", portMakefile("tavik", "10.0.0")},
        {"usr/ports/kelvor/ports-common/Makefile", portMakefile("ports-common", "1.0")},
        {"usr/local/etc/make.conf", "# the product's make.conf\nWITHOUT_X11=yes\n"},
        {"usr/local/etc/pkgtools.conf.templ",
         "module PkgConfig\n  TAVIK_YARROWBY_INSERT_POINT_FOR_PKG_SITES_ARRAY\nend\n"},
        {"usr/local/etc/supfile.templ",
         "*default host=@@HOST@@\n*default prefix=@@PREFIX@@\n*default date=@@DATE@@\n"},
        {"usr/share/mk/tavik.install.mk", "# tavik install rules\n"},
    };
}

// The system ports archive: a whole tree under "ports/".
inline std::map<std::string, std::string> systemArchiveFiles() {
    return {
        {"ports/Makefile", "# the ports tree\n" + recordingTargets()},
        {"ports/UPDATING", "Ports news\n"},
        {"ports/lang/perl5.8/Makefile", portMakefile("perl", "5.8.9")},
        {"ports/lang/ruby18/Makefile", portMakefile("ruby", "1.8.7")},
        {"ports/databases/db41/Makefile", portMakefile("db41", "4.1.25")},
        {"ports/databases/ruby-bdb/Makefile", portMakefile("ruby18-bdb", "0.6.5")},
        {"ports/ports-mgmt/portupgrade/Makefile",
         "PORTNAME=\tportupgrade\nPORTVERSION=\t2.4.6\nPORTREVISION=\nPORTEPOCH=\t2\n"
         "PKGNAME=\tportupgrade-2.4.6,2\nOPTIONSFILE=\nOPTIONS=\n" +
             recordingTargets()},
        {"ports/INDEX-7", "perl-5.8.9|/usr/ports/lang/perl5.8|/usr/local|Perl|d|m|c|||||w|x\n"},
    };
}

// The loopback server finds its script relative to the build directory.
inline std::unique_ptr<TestServer> serve(const std::string& root) {
    std::filesystem::current_path(YB_BINARY_DIR);
    return std::make_unique<TestServer>(TestServer::Kind::Http, TestServer::Options{root});
}

// A copy of the sample repository's FreeBSD build at /tmp/repo with the
// product and system ports archives made; returns its directory.
inline std::string freebsdRepository() {
    const std::string root = "/tmp/repo";
    std::filesystem::create_directories(root + "/tavik");
    std::filesystem::copy(sampleRepo() + "/tavik/freebsd", root + "/tavik/freebsd",
                          std::filesystem::copy_options::recursive);
    makeArchive(root + "/tavik/freebsd/10.0.0/ports-tavik-10.0.0.tgz", productArchiveFiles());
    makeArchive(root + "/tavik/freebsd/10.0.0/ports-thirdparty.tgz",
                {{"ports/www/apache24/Makefile", portMakefile("apache", "2.4.58")}});
    makeArchive(root + "/tavik/freebsd/10.0.0/updates/ports.tgz", systemArchiveFiles());
    return root;
}

}  // namespace yb::test::freebsd
