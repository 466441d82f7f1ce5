// The answers file: its exact text, and a round trip through the file under
// the sandbox home and the options reader, which must give back every id and
// value unchanged.
#include "sys/saved_answers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "options_test_support.h"
#include "support/sandbox.h"

namespace {

using yb::test::Args;
using yb::test::homeDirectory;

TEST(SavedAnswersText, SectionsInByteOrderEachFollowedByThreeEmptyLines) {
    SavedAnswers answers;
    answers["tavik"] = {{"b", "2"}, {"a", "x \"y\" \\z\t"}};
    answers["Zeta"] = {{"id", ""}};
    answers["empty"] = {};
    std::ostringstream out;
    writeSavedAnswers(out, answers);
    EXPECT_EQ(out.str(),
              "[Zeta]\n"
              "id=\"\"\n"
              "\n\n\n"
              "[tavik]\n"
              "b=\"2\"\n"
              "a=\"x \\\"y\\\" \\\\z\\x09\"\n"
              "\n\n\n");
}

TEST(SavedAnswersText, NothingToSaveWritesNothing) {
    std::ostringstream out;
    writeSavedAnswers(out, {});
    EXPECT_EQ(out.str(), "");
}

// Printable values come back unchanged; an unprintable byte, written as a
// backslash-x escape, comes back as the letter x and its two digits.
TEST(SavedAnswersFile, ReadBack) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            SavedAnswers answers;
            answers["tavik"] = {{"admin_email", "root@example.com"},
                                {"lives9", "with  two blanks "},
                                {"Q_", "quote \" and backslash \\ and \\x41 typed"},
                                {"tab", "tab\tnewline\n del\x7f"},
                                {"hash", "# not a comment"},
                                {"empty", ""}};
            answers["site-builder"] = {{"id", "=[x]="}};
            saveAnswersFile(answers);

            const std::string path = homeDirectory() + "/.yarrowby/options.ini";
            struct stat st {};
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            ASSERT_EQ(::stat((homeDirectory() + "/.yarrowby").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);

            Args args({});
            Options o(args.argc(), args.argv());
            std::map<std::string, std::map<std::string, std::string>> expected;
            for (const auto& [product, values] : answers)
                for (const auto& [id, value] : values) expected[product][id] = value;
            expected["tavik"]["tab"] = "tabx09newlinex0a delx7f";
            EXPECT_EQ(o.settings, expected);
        },
        {.privateHome = true});
}

TEST(SavedAnswersFile, ReplacedWholeAndNothingLeftBeside) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            const std::string dir = homeDirectory() + "/.yarrowby";
            saveAnswersFile({{"tavik", {{"a", "1"}, {"b", "2"}}}});
            saveAnswersFile({{"other", {{"c", "3"}}}});
            EXPECT_EQ(yb::test::readFile(dir + "/options.ini"), "[other]\nc=\"3\"\n\n\n\n");
            int entries = 0;
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
                ++entries;
            EXPECT_EQ(entries, 1);
        },
        {.privateHome = true});
}

TEST(SavedAnswersFile, DirectoryPathTakenByAFile) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            const std::string dir = homeDirectory() + "/.yarrowby";
            yb::test::writeFile(dir, "in the way");
            yb::test::expectRaises(
                [] {
                    saveAnswersFile({{"tavik", {{"a", "1"}}}});
                },
                {"path " + dir + " exists, but it is not directory\n", 4, 1, 1, 2});
            EXPECT_EQ(yb::test::readFile(dir), "in the way");
        },
        {.privateHome = true});
}

}  // namespace
