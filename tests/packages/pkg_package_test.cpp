// FreeBSD ports over a small port tree, with a stand-in `make` that answers
// "-V" queries from a file in the port's directory and records its arguments.
#include "packages/pkg_package.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "quiet_stderr.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file into one string, so a test can compare its text in a single check.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets an environment variable for the object's lifetime; the destructor puts back the earlier
// value, or unsets the variable when it had none. name is kept only as a pointer, so its text must
// outlive the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::string& value) : name(name) {
        if (const char* old = getenv(name)) saved = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

class PkgPackageTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the Xs in place and returns that same buffer, so the path is copied
        // into root before pattern goes out of scope. The blank in "ports tree" checks that the
        // port directory reaches make as one path.
        char pattern[] = "/tmp/yb_ports_test_XXXXXX";
        root = mkdtemp(pattern);
        ports = root / "ports tree";
        fs::create_directories(root / "bin");
        // The stand-in prints the answer file of the directory it runs in.
        std::ofstream(root / "bin/make") << "#!/bin/sh\n"
                                            "echo \"$PWD $*\" >> \"$(dirname \"$0\")/calls\"\n"
                                            "cat make-answers\n";
        // owner_all includes the execute bit, without which the script could not run as make.
        fs::permissions(root / "bin/make", fs::perms::owner_all);
        // The test's bin directory goes first on PATH, so make resolves to the script. path is
        // optional so that TearDown can restore PATH before the directory is removed.
        path.emplace("PATH", (root / "bin").string() + ":" + getenv("PATH"));
    }
    void TearDown() override {
        path.reset();
        fs::remove_all(root);
    }

    void addPort(const std::string& port, const std::string& answers, const std::string& makefile) {
        fs::create_directories(ports / port);
        std::ofstream(ports / port / "make-answers") << answers;
        std::ofstream(ports / port / "Makefile") << makefile;
    }

    std::unique_ptr<PkgPackage> port(const std::string& name) {
        // readInfo replaces this name and version with what it reads from the port; the file name
        // is the port's path under the ports directory.
        auto p = std::make_unique<PkgPackage>("nameless", "1.2.3.4");
        p->setPortsDir(ports.string());
        p->setFileName(name);
        return p;
    }

    fs::path root;
    fs::path ports;
    std::optional<EnvironmentVariable> path;
};

const char makefileWithDate[] =
    "# New ports collection makefile for:\tapache22\n"
    "# $FreeBSD: ports/www/apache22/Makefile,v 1.250 2008/06/15 12:34:56 pav Exp $\n"
    "PORTNAME=\tapache\n";

TEST_F(PkgPackageTest, VersionFromMakeAndDateFromMakefile) {
    // The answer lines follow the order of the -V queries checked below: name, version, revision,
    // epoch, options file and package name; epoch, version and revision combine as
    // epoch:version-revision.
    addPort("www/apache22",
            "apache\n2.2.17\n3\n1\n/var/db/ports/apache22/options\napache-2.2.17_3\n",
            makefileWithDate);
    auto p = port("www/apache22");
    p->readInfo();
    EXPECT_STREQ(p->name, "apache");
    EXPECT_EQ(p->getVersion()->toString(), "1:2.2.17-3");
    EXPECT_EQ(p->portOptionsFile, "/var/db/ports/apache22/options");
    EXPECT_EQ(p->packageName, "apache-2.2.17_3");
    // The fields rebuild the time on the $FreeBSD line as local time: tm_year counts from 1900,
    // tm_mon from 0, and tm_isdst -1 lets mktime decide on daylight saving.
    std::tm when{};
    when.tm_year = 108;
    when.tm_mon = 5;
    when.tm_mday = 15;
    when.tm_hour = 12;
    when.tm_min = 34;
    when.tm_sec = 56;
    when.tm_isdst = -1;
    EXPECT_EQ(p->getBuildTime(), static_cast<unsigned long>(std::mktime(&when)));

    // make ran inside the port's directory, whose path holds a blank.
    EXPECT_EQ(readFile(root / "bin/calls"),
              (ports / "www/apache22").string() +
                  " -V PORTNAME -V PORTVERSION -V PORTREVISION -V PORTEPOCH -V OPTIONSFILE -V "
                  "PKGNAME\n");
}

TEST_F(PkgPackageTest, EpochZeroAndEmptyRevision) {
    // An epoch of 0 and an empty revision both leave their parts out, so the version reads as the
    // bare PORTVERSION.
    addPort("www/plain", "plain\n2.2.17\n\n0\n\nplain-2.2.17\n", "PORTNAME=plain\n");
    auto p = port("www/plain");
    Log::early_buffer.str("");
    p->setBuildTime(77ul);
    p->readInfo();
    EXPECT_EQ(p->getVersion()->toString(), "2.2.17");
    EXPECT_FALSE(p->getVersion()->hasEpoch());
    EXPECT_EQ(p->getBuildTime(), 77u);  // no date line: unchanged, logged
    EXPECT_NE(Log::early_buffer.str().find(Messages::getMessage("err_port_mtime") +
                                           (ports / "www/plain/Makefile").string() + "\n"),
              std::string::npos);
}

TEST_F(PkgPackageTest, MakeCommandFromTheEnvironment) {
    addPort("lang/ruby", "ruby\n1.8.7\n0\n\n\nruby-1.8.7_0\n", "");
    std::ofstream(root / "bin/fake-make") << "#!/bin/sh\necho \"$*\" > \"$(dirname \"$0\")/fake\"\n"
                                             "cat make-answers\n";
    fs::permissions(root / "bin/fake-make", fs::perms::owner_all);
    // MAKE_CMD replaces make, and its own arguments come before the -V queries; only the start of
    // the recorded line is compared. Here a revision of "0" is kept as the release, and the empty
    // epoch gives none.
    EnvironmentVariable make("MAKE_CMD", (root / "bin/fake-make").string() + " -f Makefile");
    auto p = port("lang/ruby");
    p->readPortVersion("lang/ruby");
    EXPECT_EQ(p->getVersion()->toString(), "1.8.7-0");
    EXPECT_EQ(readFile(root / "bin/fake").substr(0, 23), "-f Makefile -V PORTNAME");
}

TEST_F(PkgPackageTest, MissingPortsAndShortAnswers) {
    addPort("misc/short", "short\n1.0\n", "");
    fs::create_directories(ports / "misc/nomakefile");
    auto p = port("misc/none");
    auto message = [&](const std::string& which) {
        try {
            p->readPortVersion(which);
        } catch (const error& e) {
            return e.get_messages();
        }
        return std::string("(no error)");
    };
    // The messages name the port as the ports directory, a slash and the port path. A missing
    // directory, a directory without a Makefile and fewer answer lines than queries each give
    // their own message.
    std::string base = ports.string() + "/";
    EXPECT_EQ(message("misc/none"),
              formatMessage("err_get_port_version", base + "misc/none") + "\n");
    EXPECT_EQ(message("misc/nomakefile"),
              formatMessage("err_port_makefile", base + "misc/nomakefile") + "\n");
    EXPECT_EQ(message("misc/short"), formatMessage("err_pkg_readinfo", base + "misc/short") + "\n");
    EXPECT_THROW(p->getPortMtime("misc/none"), error);

    // These fail before any make runs: setPortsDir refuses a directory that does not exist, and
    // readInfo needs a file name and then a ports directory.
    PkgPackage bare("nameless", "1.2.3.4");
    EXPECT_THROW(bare.setPortsDir((root / "no such dir").string()), error);
    EXPECT_THROW(bare.readInfo(), error);  // no file name
    bare.setFileName("www/apache22");
    try {
        bare.readInfo();
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.get_messages(),
                  "Unable to create FreeBSD port package from www/apache22: portsdir undefined.\n");
    }
}

TEST_F(PkgPackageTest, PortOptionsFile) {
    std::string options = (root / "db/ports/apache22/options").string();
    addPort("www/apache22", "apache\n2.2.17\n3\n0\n" + options + "\napache-2.2.17_3\n",
            makefileWithDate);
    auto p = port("www/apache22");
    p->readInfo();
    // The test makes no directory for the options file, so writePortOptions creates it. Lines come
    // out ordered by option name, "on" as WITH_ and "off" as WITHOUT_, after a header and
    // _OPTIONS_READ with the package name.
    p->writePortOptions({{"IPV6", "on"}, {"APACHE", "off"}});
    EXPECT_EQ(readFile(options),
              "# This file is auto-generated by Vellomark yarrowby in the same format with 'make "
              "config' do.\n"
              "# No user-servicable parts inside!\n"
              "# Options for apache2.2.17\n"
              "_OPTIONS_READ=apache-2.2.17_3\n"
              "WITHOUT_APACHE=true\n"
              "WITH_IPV6=true\n");

    try {
        // A value other than on or off fails with class 1: the port's general options message,
        // followed by one naming the bad value.
        p->writePortOptions({{"IPV6", "yes"}});
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.get_messages(), formatMessage("err_port_mk_options", "www/apache22") + "\n" +
                                        formatMessage("err_port_bad_option", "yes") + "\n");
        EXPECT_EQ(e.e_class, 1);
    }

    auto noOptions = port("www/apache22");
    QuietStderr quiet;
    Log::early_buffer.str("");
    // A port that was never read has no options file, so writing only logs a warning and does not
    // throw.
    noOptions->writePortOptions({{"IPV6", "on"}});
    EXPECT_NE(Log::early_buffer.str().find(
                  "Warning: can't write options for nameless: port_options_file not defined\n"),
              std::string::npos);
}

}  // namespace
