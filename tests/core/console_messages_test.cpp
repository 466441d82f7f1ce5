// Console text and log view of a web installation run.
#include "core/console_messages.h"

#include <filesystem>

#include "core/log_fixture.h"
#include "core/temp_dir.h"

namespace {

class ConsoleMessagesTest : public LogFixture {
protected:
    TempDir dir;
    void SetUp() override {
        LogFixture::SetUp();
        Log::open((dir / "yarrowby3.log").c_str(), true);
    }
};

TEST_F(ConsoleMessagesTest, ProgressIsHandedOutInSlices) {
    Log::ConsoleMessages console;
    Log(1) << std::string(300000, 'x');
    EXPECT_EQ(console.get_progress().size(), 262144u);
    EXPECT_EQ(console.get_progress_delta().size(), 37856u);
    EXPECT_EQ(console.get_progress_delta(), "");
    Log(0) << "more";
    EXPECT_EQ(console.get_progress_delta(), "more");
    EXPECT_EQ(console.get_progress().size(), 262144u) << "the whole text starts over";
}

TEST_F(ConsoleMessagesTest, OnlyLevelsZeroAndOneOfItsLifetime) {
    Log(0) << "before\n";
    Log::ConsoleMessages console;
    Log(0) << "zero\n";
    Log(1) << "one\n";
    Log(2) << "two\n";
    Log(3) << "three\n";
    Log(1).write_raw("raw\n", 4);
    EXPECT_EQ(console.get_progress_delta(), "zero\none\nraw\n");
}

TEST_F(ConsoleMessagesTest, NewerRegistrationSurvivesTheOlderObject) {
    auto older = std::make_unique<Log::ConsoleMessages>();
    Log::ConsoleMessages newer;
    Log(1) << "a";
    older.reset();
    Log(1) << "b";
    EXPECT_EQ(newer.get_progress(), "ab");
}

TEST_F(ConsoleMessagesTest, LogSinceTheStartCutAtALine) {
    Log(2) << "earlier run\n";
    Log::ConsoleMessages console;
    Log(2) << "first line\nsecond line\nthird\n";
    EXPECT_EQ(console.get_log(1000), "first line\nsecond line\nthird\n");
    // The cut falls inside "second line": the text starts after its end.
    EXPECT_EQ(console.get_log(15), "third\n");
    // No newline within 300 characters of the cut: it starts 300 characters later.
    Log(2) << std::string(400, 'y');
    EXPECT_EQ(console.get_log(350), std::string(50, 'y'));
}

TEST_F(ConsoleMessagesTest, UnreadableLogGivesNothing) {
    Log::ConsoleMessages console;
    Log(2) << "x\n";
    std::filesystem::remove(dir / "yarrowby3.log");
    EXPECT_EQ(console.get_log(100), "");
}

}  // namespace
