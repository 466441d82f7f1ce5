// The log: sinks and thresholds, the early buffer, depth marks, raw command
// output, the safe opening of the file and statements from several threads.
#include "core/log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <boost/format.hpp>
#include <filesystem>
#include <thread>

#include "core/log_fixture.h"
#include "core/temp_dir.h"

namespace {

// Tests the process-wide Log, whose static state LogFixture resets around each test. LogTest adds
// a temporary directory, a file path for Log::open and a stringstream to plug in as the console
// buffer. A statement is a Log object built with a level. Each streamed piece reaches standard
// error, the mail buffer, the file (or the early buffer before a file is open) and the console by
// comparing its level with their static thresholds. write_raw sends command output past the same
// thresholds with its own cleaning. Also covered are refusals when opening the file, statements
// from two threads, and the escapedForLog and logExcerpt helpers.
class LogTest : public LogFixture {
protected:
    TempDir dir;
    // Declared after dir, and members initialise in declaration order, so the directory exists
    // when the path is built.
    std::string path = dir / "yarrowby3.log";
    std::stringstream console;

    // truncate defaults to true, so a test starts from an empty file unless it asks to append.
    void openFile(bool truncate = true) { Log::open(path.c_str(), truncate); }
    std::string file() { return readFile(path); }
};

struct SinkCase {
    int level;
    bool toStderr, toMail, toFile, toConsole;
};

class LogSinks : public LogTest, public ::testing::WithParamInterface<SinkCase> {};

// Here stderr_level is 0, and the fixture sets mail_level 1 and file_level 2. A statement of level
// n reaches every sink whose threshold is at least n, and the console takes the same levels as the
// mail.
TEST_P(LogSinks, EachSinkTakesLevelsUpToItsThreshold) {
    const SinkCase& c = GetParam();
    openFile();
    Log::stderr_level = 0;
    Log::console_buffer = &console;
    ::testing::internal::CaptureStderr();
    Log(c.level) << "piece " << c.level;
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string expected = "piece " + std::to_string(c.level);
    EXPECT_EQ(err, c.toStderr ? expected : "");
    EXPECT_EQ(Log::mail_buffer.str(), c.toMail ? expected : "");
    EXPECT_EQ(file(), c.toFile ? expected : "");
    EXPECT_EQ(console.str(), c.toConsole ? expected : "");
}

// Level 3 is above every threshold, the file's included, so it appears nowhere.
INSTANTIATE_TEST_SUITE_P(Levels, LogSinks,
                         ::testing::Values(SinkCase{0, true, true, true, true},
                                           SinkCase{1, false, true, true, true},
                                           SinkCase{2, false, false, true, false},
                                           SinkCase{3, false, false, false, false}));

TEST_F(LogTest, SilencedStandardErrorTakesNothing) {
    // A threshold of -1 is below level 0, so even the most severe statement skips standard error
    // while the mail still takes it.
    Log::stderr_level = -1;
    ::testing::internal::CaptureStderr();
    Log(0) << "x";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Log::mail_buffer.str(), "x");
}

TEST_F(LogTest, EmptyPiecesBecomeMarked) {
    openFile();
    // Each piece that writes nothing, including the flush manipulator, is recorded as ~empty,
    // while endl still supplies its newline.
    Log(2) << "" << std::flush << std::string() << std::endl;
    EXPECT_EQ(file(), "~empty~empty~empty\n");
}

TEST_F(LogTest, PiecesAreFormattedOnTheirOwn) {
    openFile();
    Log(2) << 8u << ' ' << Log::octal{493} << ' ' << std::hex << 255 << ' ' << -3 << ' '
           << boost::format("%s=%d") % "a" % 1;
    // std::hex writes nothing on its own stream (an empty piece) and does not
    // carry over to the number.
    EXPECT_EQ(file(), "8 755 ~empty255 -3 a=1");
}

TEST_F(LogTest, DepthMarksGoToTheFileForEveryStatement) {
    openFile();
    // Depth 2 is written as four # marks before a file statement; the level-3 statement is above
    // the file threshold and leaves no marks.
    Log::depth = 2;
    Log(3) << "x";
    Log(2) << "y" << std::endl;
    EXPECT_EQ(file(), "####y\n");
}

TEST_F(LogTest, EarlyBufferWaitsForTheFile) {
    // Before a file is open, level-2 text collects in the early buffer and level 3 is dropped;
    // opening the file writes the buffer out and empties it.
    Log(3) << "lost";
    Log(2) << "early" << std::endl;
    writeFile(path, "");
    ::chmod(path.c_str(), 0600);
    openFile(false);
    Log(2) << "later";
    EXPECT_EQ(file(), "early\nlater");
    EXPECT_EQ(Log::early_buffer.str(), "");
    EXPECT_EQ(Log::get_file_name(), path);
}

TEST_F(LogTest, OpenAppendsOrTruncates) {
    writeFile(path, "old\n");
    openFile(false);
    Log(2) << "new";
    EXPECT_EQ(file(), "old\nnew");
    openFile(true);
    Log(2) << "fresh";
    EXPECT_EQ(file(), "fresh");
}

TEST_F(LogTest, NewFileIsPrivate) {
    ::umask(022);
    openFile();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(::umask(022), 022u) << "the umask is restored";
}

TEST_F(LogTest, RawOutputIsCleanedExceptOnStandardError) {
    openFile();
    Log::stderr_level = 2;
    Log::console_buffer = &console;
    // Holds a tab, a carriage return before the newline, and two bytes above 0x7f.
    const char raw[] = "a\tb\r\nc\xc3\xa9";
    ::testing::internal::CaptureStderr();
    Log(2).write_raw(raw, sizeof raw - 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(raw));
    Log(2) << "";  // write_raw does not flush; the next piece does
    // In the file, the tab, the carriage return and both high bytes are dropped, while standard
    // error got the raw bytes unchanged.
    EXPECT_EQ(file(), "ab\nc~empty");
    EXPECT_EQ(console.str(), "");
}

// At level 1, raw output reaches the console and the early buffer but not the mail, whereas a
// streamed piece at level 1 does reach the mail; raw output at level 0 reaches all three.
TEST_F(LogTest, RawOutputReachesTheMailOnlyAtLevelZero) {
    Log::console_buffer = &console;
    Log(1).write_raw("one\n", 4);
    Log(1) << "two\n";
    Log(0).write_raw("zero\n", 5);
    EXPECT_EQ(Log::mail_buffer.str(), "two\nzero\n");
    EXPECT_EQ(console.str(), "one\ntwo\nzero\n");
    EXPECT_EQ(Log::early_buffer.str(), "one\ntwo\nzero\n");
}

TEST_F(LogTest, RawOutputAboveTheFileLevelGoesNowhere) {
    // Standard error takes level 3 here, yet raw output above the file level is written nowhere,
    // the early buffer included.
    Log::stderr_level = 3;
    ::testing::internal::CaptureStderr();
    Log(3).write_raw("x\n", 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Log::early_buffer.str(), "");
}

// The file name is fixed and lives in /tmp, where anyone may plant a link.
TEST_F(LogTest, RefusesLinksAndForeignFiles) {
    // For each planted path, a complaint must appear on standard error and the target must keep
    // its text; the mail is cleared between cases.
    const std::string target = dir / "target";
    writeFile(target, "keep");
    struct Planted {
        const char* what;
        std::function<void(const std::string&)> plant;
    };
    const Planted cases[] = {
        {"symlink", [&](const std::string& p) { std::filesystem::create_symlink(target, p); }},
        {"hard link", [&](const std::string& p) { std::filesystem::create_hard_link(target, p); }},
        {"directory", [&](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    for (const Planted& c : cases) {
        const std::string planted = dir / c.what;
        c.plant(planted);
        ::testing::internal::CaptureStderr();
        // Opens with truncation, which would empty the target if the link were followed.
        Log::open(planted.c_str(), true);
        Log(0) << "secret";
        EXPECT_NE(::testing::internal::GetCapturedStderr(), "") << c.what;
        EXPECT_EQ(readFile(target), "keep") << c.what;
        EXPECT_EQ(Log::mail_buffer.str(), "secret") << "other sinks keep working";
        Log::mail_buffer.str("");
    }
}

TEST_F(LogTest, RefusesAFileOfAnotherUser) {
    // Giving a file to another user needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    writeFile(path, "theirs");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ::testing::internal::CaptureStderr();
    openFile(true);
    Log(2) << "mine";
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(file(), "theirs");
}

TEST_F(LogTest, StatementsOfThreadsDoNotInterleave) {
    openFile();
    // Each thread writes 200 statements of ten identical letters and a newline, built piece by
    // piece in one Log object; a line with mixed letters would mean two statements interleaved.
    auto writer = [](char c) {
        for (int i = 0; i < 200; ++i) {
            Log statement(2);
            for (int j = 0; j < 10; ++j) statement << c;
            statement << "\n";
        }
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    std::istringstream lines(file());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(line == std::string(10, 'a') || line == std::string(10, 'b')) << line;
    }
    // 200 lines from each of the two threads.
    EXPECT_EQ(count, 400);
}

TEST(LogEscape, AVisitorsTextStaysOnItsLine) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"de_DE", "de_DE"},
        {"de_DE\nERROR: forged", "de_DE\\nERROR: forged"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {std::string("\x1b[2J\x7f\0", 6), "\\x1b[2J\\x7f\\x00"},
        {"\\n stays as typed, ünïcode too", "\\n stays as typed, ünïcode too"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapedForLog(c.text), c.shown) << c.text;
    // Every byte below the blank, and DEL, is escaped; nothing else is.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string shown = escapedForLog(std::string(1, static_cast<char>(byte)));
        // A byte that is not escaped comes back as itself, one character long; an escaped byte
        // comes back longer.
        EXPECT_EQ(shown.size() == 1, byte >= 0x20 && byte != 0x7f) << byte;
        EXPECT_EQ(shown.find('\n'), std::string::npos);
    }
}

// Outside input in a log statement: short texts as they are, long ones cut
// with their length, control characters (a terminal's escapes) made harmless.
TEST(LogExcerpt, BoundsOutsideInput) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string shown;
    } cases[] = {
        {"N:perl", 200, "N:perl"},
        {"", 200, ""},
        {std::string(200, 'x'), 200, std::string(200, 'x')},
        {std::string(201, 'x'), 200, std::string(200, 'x') + "... (201 bytes)"},
        {"a\x1b]0;owned\x07"
         "b\x7f\tc",
         200, "a?]0;owned?b??c"},
        {"abcdef", 3, "abc... (6 bytes)"},
    };
    // With limit 200, a text of 201 bytes keeps its first 200 bytes and appends its total length,
    // and each control byte (ESC, BEL, DEL, tab) becomes a single ?.
    for (const Case& c : cases) EXPECT_EQ(logExcerpt(c.text, c.limit), c.shown);
    std::ostringstream lazy;
    // logExcerptOf applies a limit of 200, as the million-byte text shows.
    lazy << logExcerptOf(std::string(1000000, 'y'));
    EXPECT_EQ(lazy.str(), std::string(200, 'y') + "... (1000000 bytes)");
}

}  // namespace
