/*
 * Exercises Package and its kinds: construction, file names, dependency lists, numeric setters,
 * file digests and XML input. Package::createFromFile picks the kind from the file ending. The
 * file-name tests build each case by that route and also by setting the name afterwards. Errors
 * are compared by their message text through errorText. Log output is read back from
 * Log::early_buffer after clearing it, so each check sees only the lines from its own call.
 */
#include "packages/package.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/deb_package.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"
#include "packages/string_pool.h"
#include "quiet_stderr.h"

namespace {

std::string printed(const Package& p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

// Runs f and returns the messages of the error it throws, or "(no error)", so a failed check shows
// the expected text next to what came out.
std::string errorText(const std::function<void()>& f) {
    try {
        f();
    } catch (const error& e) {
        return e.get_messages();
    }
    return "(no error)";
}

TEST(PackageTest, ConstructionPrintingAndArchitecture) {
    Package p("perl", "5.8.8-27.el5");
    EXPECT_EQ(p.getType(), 'n');
    EXPECT_EQ(p.name, StringPool::intern("perl"));
    // A bare Package has an empty architecture and prints as name-version; setArch with an empty
    // string stores "noarch" instead.
    EXPECT_STREQ(p.arch, "");
    EXPECT_EQ(printed(p), "perl-5.8.8-27.el5");
    p.setArch("x86_64");
    EXPECT_EQ(printed(p), "perl-5.8.8-27.el5.x86_64");
    p.setArch("");
    EXPECT_STREQ(p.arch, "noarch");

    Package withEpoch("perl", "4:5.8.8-27.el5");
    withEpoch.setArch("x86_64");
    EXPECT_EQ(printed(withEpoch), "perl-4:5.8.8-27.el5.x86_64");

    Package deb("libc6", new DebVersion("2.36-9"));
    EXPECT_NE(dynamic_cast<DebVersion*>(deb.getVersion()), nullptr);

    // A null version is accepted: printing shows only the name, getFileName falls back to
    // "name-(no version)", and only getVersion throws.
    Package noVersion("ghost", static_cast<Version*>(nullptr));
    EXPECT_EQ(printed(noVersion), "ghost");
    EXPECT_EQ(noVersion.getFileName(), "ghost-(no version)");
    EXPECT_THROW(noVersion.getVersion(), error);
}

TEST(PackageTest, CreateFromFileChoosesTheKindByEnding) {
    // Only the last ending counts, so a.sh.rpm is an RPM package, while a plain .sh ending gives
    // StdPackage.
    std::unique_ptr<Package> rpm(Package::createFromFile("a", "1.0-1", "a.sh.rpm"));
    EXPECT_NE(dynamic_cast<RPMPackage*>(rpm.get()), nullptr);
    EXPECT_EQ(rpm->getFileName(), "a.sh.rpm");

    std::unique_ptr<Package> deb(Package::createFromFile("b", "1:2.0~rc1-1", "/x/b.deb"));
    EXPECT_NE(dynamic_cast<DebPackage*>(deb.get()), nullptr);
    EXPECT_NE(dynamic_cast<DebVersion*>(deb->getVersion()), nullptr);

    std::unique_ptr<Package> sh(Package::createFromFile("c", "1.0-2", "c.sh"));
    EXPECT_NE(dynamic_cast<StdPackage*>(sh.get()), nullptr);

    // Upper-case .RPM is not a known ending and fails, and an empty version throws even with a
    // good ending.
    EXPECT_EQ(errorText([] { delete Package::createFromFile("x", "1", "x.RPM"); }),
              "Unable to create package object from file x.RPM\n");
    EXPECT_THROW(delete Package::createFromFile("x", "", "x.rpm"), error);
}

// The file names a list brings, read back word for word whichever way the list
// builds its packages: the name first and the architecture after (the header
// list), or the other way round (the yum list).
TEST(PackageFileNameTest, NamesReadBackAsTheyCame) {
    struct Case {
        const char* name;
        const char* version;
        const char* arch;
        const char* file;
    } cases[] = {
        {"glibc", "2.34-4.el9", "x86_64", "glibc-2.34-4.el9.x86_64.rpm"},
        // The standard name leaves the epoch out; a name that has it is another.
        {"perl", "4:5.8.8-27.el5", "x86_64", "perl-5.8.8-27.el5.x86_64.rpm"},
        {"perl", "4:5.8.8-27.el5", "x86_64", "perl-4:5.8.8-27.el5.x86_64.rpm"},
        {"a", "1-1", "", "a-1-1.noarch.rpm"},
        {"glibc", "2.34-4.el9", "x86_64", "glibc-2.34-4.el9.i686.rpm"},
        {"glibc", "2.34-4.el9", "x86_64", "Packages/glibc-2.34-4.el9.x86_64.rpm"},
        {"glibc", "2.34-4.el9", "x86_64", "glibc-2.34-4.el9.x86_64.rpm.rpm"},
        {"glibc", "2.34-4.el9", "x86_64", "glibc-2.34-4.el9x86_64.rpm"},
        {"glibc", "2.34-4.el9", "x86_64", "glibc-2.34-4.el9.x86_64.src.rpm"},
        // Without a release there is no standard name to stand for.
        {"a", "1.0", "x86_64", "a-1.0.x86_64.rpm"},
        {"a", "1.0", "x86_64", "a-1.0-.x86_64.rpm"},
        {"libc6", "2.36-9", "amd64", "libc6-2.36-9.amd64.deb"},
    };
    // Each case is built twice: once with its file name from the start, and once from "x.rpm",
    // which picks the RPM kind, with the real name set after the architecture. Empty, view, c_str,
    // str and getFileName must all read back the exact text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<Package> nameFirst(Package::createFromFile(c.name, c.version, c.file));
        nameFirst->setArch(c.arch);
        std::unique_ptr<Package> archFirst(Package::createFromFile(c.name, c.version, "x.rpm"));
        archFirst->setArch(c.arch);
        archFirst->setFileName(c.file);
        for (const Package* p : {nameFirst.get(), archFirst.get()}) {
            EXPECT_FALSE(p->fileName.empty());
            EXPECT_EQ(p->fileName.view(), c.file);
            EXPECT_STREQ(p->fileName.c_str(), c.file);
            EXPECT_EQ(p->getFileName(), c.file);
            EXPECT_EQ(p->fileName.str(), c.file);
        }
    }
}

// A package's name, version and architecture may change after the list named
// its file (readInfo, a source putting its own data in); the file name stays.
TEST(PackageFileNameTest, ChangesOfTheIdentityLeaveTheNameAlone) {
    const std::string file = "glibc-2.34-4.el9.x86_64.rpm";
    const std::pair<const char*, std::function<void(Package&)>> changes[] = {
        {"arch", [](Package& p) { p.setArch("i686"); }},
        {"same arch", [](Package& p) { p.setArch("x86_64"); }},
        {"own version", [](Package& p) { p.setVersion(new Version("2.35-1")); }},
        {"shared version",
         [](Package& p) { p.shareVersion(Package::sharedVersion("2.35-1", false)); }},
        {"version in place", [](Package& p) { p.ownVersion()->setRelease("5.el9"); }},
        {"epoch in place", [](Package& p) { p.ownVersion()->setEpochVersion("1:2.34"); }},
    };
    // Each change runs on a fresh package with the file name and architecture set as a list sets
    // them; afterwards the file given at creation must still come back.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        std::unique_ptr<Package> p(Package::createFromFile("glibc", "2.34-4.el9", file));
        p->setArch("x86_64");
        change(*p);
        EXPECT_EQ(p->fileName.view(), file);
        EXPECT_EQ(p->getFileName(), file);
    }

    // The standard name of the new identity is the package's again.
    std::unique_ptr<Package> p(Package::createFromFile("glibc", "2.34-4.el9", file));
    p->setArch("x86_64");
    p->setArch("i686");
    p->setFileName("glibc-2.34-4.el9.i686.rpm");
    p->setVersion(new Version("2.35-1"));
    EXPECT_EQ(p->getFileName(), "glibc-2.34-4.el9.i686.rpm");
    // Clearing the file name makes getFileName build a name from the current identity: with
    // version 2.35-1 it reads "glibc-2.35", without release or architecture.
    p->setFileName("");
    EXPECT_TRUE(p->fileName.empty());
    EXPECT_EQ(p->getFileName(), "glibc-2.35");

    // A caller holding the string of getFileName keeps it through a change.
    std::unique_ptr<Package> held(Package::createFromFile("glibc", "2.34-4.el9", file));
    held->setArch("x86_64");
    // The reference returned here must stay valid and unchanged through the later setArch calls,
    // and later calls must return the same object.
    const std::string& text = held->getFileName();
    held->setArch("x86_64");
    held->setArch("i686");
    EXPECT_EQ(text, file);
    EXPECT_EQ(&text, &held->getFileName());
}

TEST(PackageTest, DependencyListsAndLookups) {
    Package p("tool", "1.0-1");
    // A requirement on rpmlib(...) is not stored, and neither is null or empty text, so the list
    // stays empty; the same text given as a provide is kept.
    p.addRequires("rpmlib(CompressedFileNames) <= 3.0.4-1");
    p.addRequires(nullptr);
    p.addRequires("");
    EXPECT_EQ(p.getRequire(0), nullptr);
    p.addProvides("rpmlib(CompressedFileNames) <= 3.0.4-1");
    EXPECT_NE(p.getProvide(0), nullptr);

    p.addRequires("/usr/bin/perl");
    p.addRequires("perl >= 5.8");
    p.addRequires("glibc");
    // A requirement starting with "/" becomes a DependencyFile with mode 0, no digest and the
    // package as owner; "perl >= 5.8" becomes a DependencyLogical. Index 3 lies past the three
    // stored entries and gives null.
    auto* file = dynamic_cast<DependencyFile*>(p.getRequire(0));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getMode(), 0);
    EXPECT_EQ(file->getMd5(), nullptr);
    EXPECT_EQ(file->getOwner(), &p);
    EXPECT_NE(dynamic_cast<DependencyLogical*>(p.getRequire(1)), nullptr);
    EXPECT_EQ(p.getRequire(3), nullptr);

    // first holds the entry taken out next, so the test frees it. Removal shifts the later entries
    // down by one, and removeRequire(7), past the end, is ignored.
    std::unique_ptr<Dependency> first(p.getRequire(0));
    p.removeRequire(0);
    EXPECT_EQ(p.getRequire(0)->getName(), "perl");
    EXPECT_EQ(p.getRequire(1)->getName(), "glibc");
    EXPECT_EQ(p.getRequire(2), nullptr);
    p.removeRequire(7);

    p.addConflicts("old-tool < 1");
    p.addObsoletes("/usr/bin/oldtool");
    EXPECT_NE(dynamic_cast<DependencyFile*>(p.getObsolete(0)), nullptr);
    EXPECT_EQ(p.getConflict(0)->getName(), "old-tool");
}

TEST(PackageTest, SelfProvideKernelAndResolvers) {
    Package p("foo", "1:2.0-3");
    Dependency* self = p.getSelfProvide();
    // The self provide is made once and the same object is returned on every call; it prints as
    // "name = version", epoch included.
    EXPECT_EQ(self, p.getSelfProvide());
    std::ostringstream text;
    self->print(text);
    EXPECT_EQ(text.str(), "foo = 1:2.0-3");
    // Without a file name the fallback is the name and epoch:version, with the release "-3"
    // dropped; clearing the name gives the same text.
    EXPECT_EQ(p.getFileName(), "foo-1:2.0");
    p.setFileName("");
    EXPECT_EQ(p.getFileName(), "foo-1:2.0");

    Package kernel("kernel", "2.6.18-8");
    Package providing("kernel-xen", "2.6.18-8");
    providing.addProvides("kernel = 2.6.18");
    Package devel("kernel-devel", "2.6.18-8");
    devel.addProvides("kernel-headers = 2.6.18");
    // A package counts as a kernel by its name or by providing "kernel"; a provide of
    // "kernel-headers" does not count.
    EXPECT_TRUE(kernel.isKernel());
    EXPECT_TRUE(providing.isKernel());
    EXPECT_FALSE(devel.isKernel());

    Package app("app", "1");
    app.addRequires("foo >= 1");
    // dependsOn follows the resolvers attached to the requirements. It is false until they are
    // added, then true for the owner of each resolver.
    EXPECT_FALSE(app.dependsOn(&p));
    app.getRequire(0)->addResolver(devel.getProvide(0));
    app.getRequire(0)->addResolver(p.getSelfProvide());
    EXPECT_TRUE(app.dependsOn(&p));
    EXPECT_TRUE(app.dependsOn(&devel));
    EXPECT_FALSE(app.dependsOn(&kernel));
}

TEST(PackageTest, NumericAndDigestSetters) {
    Package p("x", "1");
    p.setBuildTime("1234567890");
    EXPECT_EQ(p.getBuildTime(), 1234567890u);
    p.setSize("42");
    EXPECT_EQ(p.size, 42);
    // setSize rejects trailing text such as a unit suffix and holds sizes above 32 bits, but
    // throws when the number does not fit at all.
    EXPECT_THROW(p.setSize("4k"), error);
    // A package file over 4 GiB (a DVD image, a database dump).
    p.setSize("6000000000");
    EXPECT_EQ(p.size, 6'000'000'000);
    EXPECT_THROW(p.setSize("99999999999999999999"), error);
    // setMd5 takes upper-case hex and toString returns it in lower case; a null argument clears
    // the digest, so isZero holds.
    p.setMd5("D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(p.md5.toString(), "d41d8cd98f00b204e9800998ecf8427e");
    p.setMd5(nullptr);
    EXPECT_TRUE(p.md5.isZero());
    // The base Package has nothing to read from, so readInfo throws err_basepkg_noread.
    EXPECT_EQ(errorText([&] { p.readInfo(); }), Messages::getMessage("err_basepkg_noread") + "\n");
}

class PackageFileTest : public testing::Test {
protected:
    // Each process gets its own directory, named by its pid, so parallel runs do not share files;
    // TearDown removes the directory with everything written into it.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("yb_package_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string write(const std::string& name, const std::string& content) {
        std::string path = (dir / name).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is returned.
        std::ofstream(path) << content;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(PackageFileTest, FileMd5SizeAndTime) {
    Package p("p", "1");
    p.setFileName(write("p.rpm", "abc"));
    // computeFileMd5AndSize reads the file named by fileName and sets md5, size and installTime.
    // checkFileMd5 reads the file again and compares it with the stored digest, so changing one
    // byte makes it false.
    p.computeFileMd5AndSize();
    EXPECT_EQ(p.md5.toString(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(p.size, 3);
    EXPECT_GT(p.installTime, 0);
    EXPECT_TRUE(p.checkFileMd5());
    write("p.rpm", "abd");
    EXPECT_FALSE(p.checkFileMd5());

    Package empty("e", "1");
    empty.setFileName(write("e.rpm", ""));
    // An empty file logs an error about its size, yet it still gets size 0 and a digest.
    // QuietStderr keeps that line off standard error, and clearing early_buffer lets the search
    // find only this call's line.
    QuietStderr quiet;
    Log::early_buffer.str("");
    empty.computeFileMd5AndSize();
    EXPECT_EQ(empty.size, 0);
    EXPECT_EQ(empty.md5.toString(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_NE(
        Log::early_buffer.str().find("ERROR: Can't get size for " + empty.getFileName() + "\n"),
        std::string::npos);

    // For a file that does not exist, checkFileMd5 returns false while computeFileMd5AndSize
    // throws.
    Package missing("m", "1");
    missing.setFileName((dir / "missing.rpm").string());
    EXPECT_FALSE(missing.checkFileMd5());
    EXPECT_ANY_THROW(missing.computeFileMd5AndSize());
}

TEST(PackageXmlTest, BuildDescriptionElements) {
    TiXmlElement element("package");
    for (auto [name, value] : {std::pair{"name", "sample"},
                               {"file", "RPMS/sample-1.2-3.rpm"},
                               {"version", "1.2"},
                               {"release", "3"},
                               {"arch", "i386"},
                               {"md5", "900150983cd24fb0d6963f7d28e17f72"},
                               {"buildtime", "1200000000"},
                               {"size", "1024"}})
        element.SetAttribute(name, value);
    // The ".rpm" ending of the file attribute picks RPMPackage; version and release join as
    // "1.2-3", and arch follows after a dot. An empty release later gives a version with no
    // release part.
    std::unique_ptr<Package> p(Package::createFromXml(&element));
    EXPECT_NE(dynamic_cast<RPMPackage*>(p.get()), nullptr);
    EXPECT_EQ(printed(*p), "sample-1.2-3.i386");
    EXPECT_EQ(p->getFileName(), "RPMS/sample-1.2-3.rpm");
    EXPECT_EQ(p->md5.toString(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(p->getBuildTime(), 1200000000u);
    EXPECT_EQ(p->size, 1024);
    EXPECT_EQ(p->getType(), 'n');

    element.SetAttribute("release", "");
    p.reset(Package::createFromXml(&element));
    EXPECT_EQ(p->getVersion()->toString(), "1.2");

    // Without a size the package is rejected: the error has class 1 and the general err_bad_pkgtag
    // message, while the missing attribute is named only in the log.
    element.RemoveAttribute("size");
    Log::early_buffer.str("");
    try {
        delete Package::createFromXml(&element);
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.e_class, 1);
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_bad_pkgtag") + "\n");
    }
    EXPECT_NE(Log::early_buffer.str().find("No 'size' attribute for tag 'package'\n"),
              std::string::npos);
}

}  // namespace
