/*
 * Tests that package records read from a text cache come back as the right kind of package with
 * the right fields, and are written out again as they were read. CacheText wraps a text in an
 * in-memory stream and reads records one after another. dump writes packages into a growing memory
 * buffer. Each test then compares a round-tripped text, a parsed field, a logged warning or a
 * thrown error. Tests that look at the log clear the shared Log::early_buffer first, and hold a
 * QuietStderr while the warnings are written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/deb_package.h"
#include "packages/package.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"
#include "quiet_stderr.h"

namespace {

using Packages = std::vector<std::unique_ptr<Package>>;

// Lets unique_ptr close the stream with fclose when a CacheText goes away.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// A stream over a text, read as the repository's cache loop reads one.
class CacheText {
public:
    // The parameter has been moved from, so the stream must be opened over this->text. Because
    // text is declared before stream, it is built first and the stream reads the owned copy's
    // bytes.
    explicit CacheText(std::string text)
        : text(std::move(text)), stream(fmemopen(this->text.data(), this->text.size(), "r")) {}

    // Reads every record: white space between records is skipped.
    Packages readAll() {
        // Each pass skips blanks and stops at the end of the stream; otherwise it hands the stream
        // to createFromCache for one more record.
        Packages packages;
        for (;;) {
            int c;
            while ((c = std::fgetc(stream.get())) != EOF && std::isspace(c)) {
            }
            if (c == EOF) return packages;
            // The first character of the record is pushed back, so the reader sees the whole
            // record from its tag onward.
            std::ungetc(c, stream.get());
            packages.emplace_back(Package::createFromCache(stream.get(), &lines));
        }
    }

    // Passed by pointer to every createFromCache call, so it adds up the lines the reader consumed
    // across all records; lines the skip loop eats are not counted.
    int lines = 0;

private:
    std::string text;
    std::unique_ptr<FILE, FileCloser> stream;
};

// A null fileName keeps each package's own F line; a given one replaces it. The caller owns the
// buffer that open_memstream fills, and buffer and size are only up to date once the stream is
// closed, which is why fclose comes before they are read.
std::string dump(const Packages& packages, const char* fileName = nullptr) {
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    for (const auto& p : packages) p->dumpToCache(out, fileName);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The three records in the fixture take up every line of it, so the line count equals the number
// of line feeds. Type 'u' is set because dump writes nothing for a package that has no type.
TEST(PackageCacheTest, FixtureRoundTripsUnchanged) {
    std::string text = readFile(YB_FIXTURES_DIR "/packages/cache/roundtrip.cache");
    CacheText cache(text);
    Packages packages = cache.readAll();
    ASSERT_EQ(packages.size(), 3u);
    EXPECT_EQ(cache.lines, std::count(text.begin(), text.end(), '\n'));
    for (auto& p : packages) p->setType('u');
    EXPECT_EQ(dump(packages), text);

    // The kinds follow the file names; Debian records get Debian versions.
    EXPECT_NE(dynamic_cast<RPMPackage*>(packages[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DebPackage*>(packages[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<DebVersion*>(packages[1]->getVersion()), nullptr);
    EXPECT_NE(dynamic_cast<StdPackage*>(packages[2].get()), nullptr);

    // Long lines stay whole.
    const Package& sample = *packages[0];
    // Names over 1100 characters are longer than any buffer the reader might split a line at.
    EXPECT_GT(sample.getRequire(2)->getName().size(), 1100u);
    auto* longFile = dynamic_cast<DependencyFile*>(sample.getProvide(5));
    ASSERT_NE(longFile, nullptr);
    EXPECT_GT(longFile->getName().size(), 1100u);
    EXPECT_STREQ(longFile->getBaseName(), "file-with-a-long-name.txt");

    auto* link = dynamic_cast<DependencyFile*>(sample.getProvide(3));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getMd5OrLink(), "libsample.so.1");
    EXPECT_NE(dynamic_cast<DependencyFile*>(sample.getRequire(0)), nullptr);
    EXPECT_EQ(sample.getVersion()->toString(), "2:1.4.2-0305");
}

// The record has no F or M line: dump writes the given name as the first 12 characters,
// "F:other.rpm" plus its line feed, and writes 32 zeros in the M line.
TEST(PackageCacheTest, DumpSubstitutesTheFileName) {
    CacheText cache("N:a\nV:1\nX:\n");
    Packages packages = cache.readAll();
    packages[0]->setType('s');
    std::string text = dump(packages, "other.rpm");
    EXPECT_EQ(text.substr(0, 12), "F:other.rpm\n");
    EXPECT_NE(text.find("M:00000000000000000000000000000000\n"), std::string::npos);
}

// The F line is written as it was read, whether it is the package's standard
// name (the epoch left out, the architecture "all" when the record has none)
// or not.
TEST(PackageCacheTest, FileNamesAreWrittenAsRead) {
    // Each file name is paired with the fields of its record; some names differ from the standard
    // name in epoch, directory or architecture.
    const std::pair<const char*, const char*> records[] = {
        {"glibc-2.34-4.el9.x86_64.rpm", "N:glibc\nV:2.34\nL:4.el9\nA:x86_64\n"},
        {"perl-5.8.8-27.el5.x86_64.rpm", "N:perl\nE:4\nV:5.8.8\nL:27.el5\nA:x86_64\n"},
        {"perl-4:5.8.8-27.el5.x86_64.rpm", "N:perl\nE:4\nV:5.8.8\nL:27.el5\nA:x86_64\n"},
        {"Packages/glibc-2.34-4.el9.i686.rpm", "N:glibc\nV:2.34\nL:4.el9\nA:i686\n"},
        {"tools-1-2.all.rpm", "N:tools\nV:1\nL:2\n"},
    };
    for (const auto& [file, fields] : records) {
        SCOPED_TRACE(file);
        CacheText cache(std::string("F:") + file + "\n" + fields + "X:\n");
        Packages packages = cache.readAll();
        ASSERT_EQ(packages.size(), 1u);
        packages[0]->setType('u');
        const std::string written = dump(packages);
        // Only the first written line, the F line, is compared.
        EXPECT_EQ(written.substr(0, written.find('\n')), std::string("F:") + file);
    }
}

// One package has a file name but no type, the other a type but no file name. A size of 0 shows
// that neither wrote a byte, and each left its own log line.
TEST(PackageCacheTest, DumpRefusesUntypedAndUnnamedPackages) {
    Package untyped("x", "1");
    untyped.setFileName("x.rpm");
    Package unnamed("y", "1");
    unnamed.setType('u');
    QuietStderr quiet;
    Log::early_buffer.str("");
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    untyped.dumpToCache(out, nullptr);
    unnamed.dumpToCache(out, "given.rpm");
    std::fclose(out);
    EXPECT_EQ(size, 0u);
    std::free(buffer);
    std::string logged = Log::early_buffer.str();
    EXPECT_NE(logged.find("skip dump package of no type\n"), std::string::npos);
    EXPECT_NE(logged.find("Cant dump package if name or filename is empty(name=y filename=\n"),
              std::string::npos);
}

// A NUL ends a line's text wherever it lies, and "(none)" is taken out
// wherever it lies before that end: lines of a few lengths, with the NUL and
// the parenthesis at the edges of eight-byte steps.
TEST(PackageCacheTest, ALineEndsAtANulAndLosesItsNoneTexts) {
    using namespace std::string_literals;
    // Each value is read as an R line, and the entry's printed form must match the expected text.
    const struct {
        std::string value;
        const char* entry;
    } cases[] = {
        {"a(none)"s, "a"},
        {"libfoo.so.1(none)"s, "libfoo.so.1"},
        {"0123456(none)789"s, "0123456789"},
        {"perl(X::Y)(none) >= 2"s, "perl(X::Y) >= 2"},
        {"abcdefghijklmn\0(none)x"s, "abcdefghijklmn"},
        {"abcdefg(none)\0zz"s, "abcdefg"},
        {"01234567\0(none)"s, "01234567"},
        {"ab\0cdefghijk(none)"s, "ab"},
        {"ab(c\0(none)"s, "ab(c"},
        {"ab(cdefghijklmnopq\0rs"s, "ab(cdefghijklmnopq"},
    };
    for (const auto& c : cases) {
        CacheText text("N:n\nV:1\nR:" + c.value + "\nX:\n");
        Packages p = text.readAll();
        std::ostringstream entry;
        entry << *p[0]->getRequire(0);
        EXPECT_EQ(entry.str(), c.entry);
    }
}

// An E or A line of "(none)" counts as absent: the version has no epoch and the architecture
// becomes "all".
TEST(PackageCacheTest, ReaderEdgeCases) {
    CacheText none("F:a.rpm\nN:a\nE:(none)\nV:1.0\nL:1\nA:(none)\nX:\n");
    Packages p = none.readAll();
    EXPECT_FALSE(p[0]->getVersion()->hasEpoch());
    EXPECT_STREQ(p[0]->arch, "all");

    // Blanks around a line go, and "(none)" anywhere in it.
    CacheText padded(
        "  N:\tpad  \nV:1(none)\r\nR:lib(none)c.so.6()(64bit)\n"
        "  R:perl(Foo)((none)x)(none) >= 2(none)  \nX:\n");
    p = padded.readAll();
    EXPECT_STREQ(p[0]->name, "pad");
    EXPECT_EQ(p[0]->getVersion()->toString(), "1");
    EXPECT_EQ(p[0]->getRequire(0)->getName(), "libc.so.6()(64bit)");
    std::ostringstream second;
    second << *p[0]->getRequire(1);
    EXPECT_EQ(second.str(), "perl(Foo)(x) >= 2");

    // With no F line the package is an RPMPackage, and its file name is built from name, version
    // and release: foo, 1.0 and 1 give dummy_filename_foo-1.0-1.rpm.
    CacheText noFile("N:foo\nV:1.0\nL:1\nX:\n");
    p = noFile.readAll();
    EXPECT_NE(dynamic_cast<RPMPackage*>(p[0].get()), nullptr);
    EXPECT_EQ(p[0]->getFileName(), "dummy_filename_foo-1.0-1.rpm");

    // An empty N line does not count as a repeat, so the later "N:perl" is taken without the
    // twice-occurred error that errorCases expects for two filled N lines.
    CacheText refill("N:\nN:perl\nV:5\nX:\n");
    p = refill.readAll();
    EXPECT_STREQ(p[0]->name, "perl");

    // Sizes over 4 GiB and times after 2038 read whole.
    CacheText large("N:big\nV:1\nf:4102444800\nB:4102444801\ns:5000000000\nX:\n");
    p = large.readAll();
    EXPECT_EQ(p[0]->installTime, 4102444800);
    EXPECT_EQ(p[0]->getBuildTime(), 4102444801u);
    EXPECT_EQ(p[0]->size, 5000000000);

    // A record with no N line gets the name "nameless", and its S line has no effect on the name.
    CacheText nameless("V:5\nS:ignored\nX:\n");
    p = nameless.readAll();
    EXPECT_STREQ(p[0]->name, "nameless");

    // The rpmlib requirement is dropped, so there is no require 0. A P line followed by m and 5
    // lines becomes a file entry. A bare P line becomes a name-only entry. A 5 line holding a path
    // becomes the entry's link, and then it has no MD5.
    CacheText files(
        "N:f\nV:1\nR:rpmlib(PayloadFilesHavePrefix) <= 4.0-1\nP:/bin/ls\nm:33261\n"
        "5:0cc175b9c0f1b6a831c399e269772661\nP:/bin/ls\nP:/etc/alternatives/x\nm:41471\n"
        "5:/usr/bin/y\nX:\n");
    p = files.readAll();
    EXPECT_EQ(p[0]->getRequire(0), nullptr);
    auto* ls = dynamic_cast<DependencyFile*>(p[0]->getProvide(0));
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->getMode(), 33261);
    EXPECT_EQ(ls->getMd5OrLink(), "0cc175b9c0f1b6a831c399e269772661");
    auto* logical = dynamic_cast<DependencyLogical*>(p[0]->getProvide(1));
    ASSERT_NE(logical, nullptr);
    EXPECT_EQ(logical->getName(), "/bin/ls");
    auto* alt = dynamic_cast<DependencyFile*>(p[0]->getProvide(2));
    ASSERT_NE(alt, nullptr);
    EXPECT_STREQ(alt->getLink(), "/usr/bin/y");
    EXPECT_EQ(alt->getMd5(), nullptr);
}

// The look-ahead after a P line sees only the first raw character of the next
// line: a comment or an indented "m" line ends the entry as a name entry.
TEST(PackageCacheTest, LookAheadSeesTheRawFirstCharacter) {
    // Either text puts the m line out of reach of the look-ahead, so it is read as a line with an
    // unknown tag and warned about.
    for (const char* between : {"# comment\nm:33261\n", " m:33261\n"}) {
        SCOPED_TRACE(between);
        CacheText text(std::string("N:f\nV:1\nP:/bin/ls\n") + between + "X:\n");
        QuietStderr quiet;
        Log::early_buffer.str("");
        Packages p = text.readAll();
        EXPECT_NE(dynamic_cast<DependencyLogical*>(p[0]->getProvide(0)), nullptr);
        EXPECT_EQ(p[0]->getProvide(1), nullptr);
        EXPECT_NE(
            Log::early_buffer.str().find("Warning: unknow tag in cache, whole line is: m:33261'\n"),
            std::string::npos);
    }
}

// A hostile list of long lines with unknown tags: each warning shows a
// bounded piece of its line and the line's length, and after the first
// twenty one line says that the rest are not shown.
TEST(PackageCacheTest, FloodingListStaysBoundedInTheLog) {
    // 1000 lines of 100002 bytes each: "Q:" and then 100000 letters.
    std::string list = "N:flood\nV:1\n";
    for (int i = 0; i < 1000; ++i) list += "Q:" + std::string(100000, 'q') + "\n";
    list += "X:\n";
    CacheText text(list);
    QuietStderr quiet;
    Log::early_buffer.str("");
    ASSERT_EQ(text.readAll().size(), 1u);
    const std::string logged = Log::early_buffer.str();
    EXPECT_LT(logged.size(), 10000u);
    // The piece shown is the first 200 characters of the line, "Q:" and 198 letters, followed by
    // the line's full length.
    EXPECT_NE(logged.find("Warning: unknow tag in cache, whole line is: Q:" +
                          std::string(198, 'q') + "... (100002 bytes)'\n"),
              std::string::npos)
        << logged.substr(0, 500);
    // Counts every warning line; only the first 20 are written, and one notice stands for the
    // rest.
    std::size_t warnings = 0;
    for (std::size_t at = logged.find("whole line is"); at != std::string::npos;
         at = logged.find("whole line is", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 20u);
    EXPECT_NE(logged.find("more lines with unknown tags follow in this list; they are not shown"),
              std::string::npos);

    // The next list shows its own first lines again.
    CacheText next("N:b\nV:1\nQ:short\nX:\n");
    // The limit is per list, so the short line of the new list is shown in full.
    Log::early_buffer.str("");
    next.readAll();
    EXPECT_NE(Log::early_buffer.str().find("whole line is: Q:short'\n"), std::string::npos);
}

TEST(PackageCacheTest, LinesAreCountedAcrossRecords) {
    // The text has 13 line feeds, but readAll's blank skipping eats the two empty lines between
    // the records, leaving 11 for the reader to count.
    CacheText text("# header\nN:a\nV:1\nP:/x\nm:0\n5:\nX:\n\n\nN:b\n# note\nV:2\nX:\n");
    Packages p = text.readAll();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(text.lines, 11);
}

// One malformed text, the message its error must carry, and a log text that must appear.
struct ErrorCase {
    const char* text;
    const char* key;      // catalogue key of the message, or null
    const char* message;  // the literal message when there is no key
    const char* logged;   // a log text that must have been written, or null
};

// Each text fails in one way: no X terminator, an empty or short line, a missing colon, single
// fields after repeated ones, a repeated tag, a P line cut off at the end, no version, a file name
// with no kind, a size with a non-digit, and an MD5 whose length is not 32.
const ErrorCase errorCases[] = {
    {"N:foo\n", "err_cache_unexpend", nullptr,
     "createFromCache(): package must terminated with 'X' "},
    {"N:foo\nV:1\n\nX:\n", "err_cache_shortline", nullptr, nullptr},
    {"N:foo\nV\n", "err_cache_shortline", nullptr, nullptr},
    {"N:foo\nV;1\n", "err_cache_semicolon", nullptr, nullptr},
    {"N:foo\nV:1\nR:bar\nA:x86\nX:\n", "err_cache_semicolon", nullptr,
     "Invalid cache format: multi-occured fields mixed with single-occured fields\n"
     "Error in Package::createFromCache: input line  4:A:x86\n"},
    {"N:perl\nN:perl\n", "err_cache_multitag", nullptr,
     "Invalid cache format: tag 'N' occured twice, second in 'N:perl'"},
    {"N:foo\nV:1\nP:foo", "err_cache_descend", nullptr, nullptr},
    {"N:foo\nX:\n", "err_cache_pkgvers", nullptr, " 'A=' 'E=' 'F=' 'L=' 'N=foo' 'V='\n"},
    {"N:foo\nV:1\nF:foo.tgz\nX:\n", nullptr, "Unable to create package object from file foo.tgz",
     nullptr},
    {"N:foo\nV:1\ns:12k\nX:\n", "err_non_digit", nullptr, nullptr},
    {"N:foo\nV:1\nP:/x\nm:1\n5:xyz\nX:\n", nullptr, "MD5 string size is not 32- 3 xyz", nullptr},
};

TEST(PackageCacheTest, MalformedRecordsRaiseTheirErrors) {
    for (const ErrorCase& c : errorCases) {
        SCOPED_TRACE(c.text);
        CacheText text(c.text);
        Log::early_buffer.str("");
        try {
            text.readAll();
            ADD_FAILURE() << "no error";
        } catch (const error& e) {
            // The expected message is the catalogue text when there is a key and the literal
            // otherwise, followed by one line feed. Only errors whose keys begin with err_cache
            // are checked for class 1 and support 3.
            std::string expected = c.key ? Messages::getMessage(c.key) : std::string(c.message);
            EXPECT_EQ(e.get_messages(), expected + "\n");
            if (c.key && std::string(c.key).starts_with("err_cache")) {
                EXPECT_EQ(e.e_class, 1);
                EXPECT_EQ(e.e_support, 3);
            }
        }
        if (c.logged) {
            EXPECT_NE(Log::early_buffer.str().find(c.logged), std::string::npos);
        }
    }
}

// Entries read before a record fails belong to no package: they are freed,
// and the next record read starts with none of them.
TEST(PackageCacheTest, EntriesOfAFailedRecordDoNotReachTheNext) {
    // The record has no X line, so reading fails after several R and P entries have been made.
    CacheText broken("N:foo\nV:1\nR:bar\nP:/x\nm:1\nP:baz\nR:qux\n");
    EXPECT_THROW(broken.readAll(), error);
    CacheText good("N:next\nV:2\nR:one\nP:two\nX:\n");
    auto packages = good.readAll();
    ASSERT_EQ(packages.size(), 1u);
    const Package& p = *packages[0];
    ASSERT_EQ(p.requiresList.size(), 1u);
    EXPECT_EQ(p.requiresList[0]->getName(), "one");
    ASSERT_EQ(p.providesList.size(), 1u);
    EXPECT_EQ(p.providesList[0]->getName(), "two");
    // The provide belongs to the package of the second record, and none of the entries from the
    // failed record came with it.
    EXPECT_EQ(p.providesList[0]->getOwner(), &p);
}

}  // namespace
