// The English usage help: the three texts the help mode prints back to back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/messages.h"
#include "message_text_checks.h"

namespace {

using yb::test::linesOf;

std::string assembledHelp() {
    Messages::setLocale("en_US");
    return Messages::getMessage("usage10") + Messages::getMessage("usage20") +
           Messages::getMessage("usage30");
}

TEST(EnglishUsage, AssembledHelpIsThePublishedLayout) {
    std::ifstream file(YB_FIXTURES_DIR "/messages/usage_en.txt", std::ios::binary);
    ASSERT_TRUE(file) << "missing fixture";
    std::ostringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(assembledHelp(), expected.str());
}

TEST(EnglishUsage, EachTextEndsWithAnEmptyLine) {
    Messages::setLocale("en_US");
    for (const char* key : {"usage10", "usage20", "usage30"}) {
        const std::string& text = Messages::getMessage(key);
        ASSERT_GE(text.size(), 2u) << key;
        EXPECT_EQ(text.substr(text.size() - 2), "\n\n") << key;
        EXPECT_EQ(text.find('%'), std::string::npos) << key;
    }
    EXPECT_EQ(Messages::getMessage("usage20"),
              "    --install-system-only\n"
              "                         Install only system packages required for product\n"
              "                         installation. Do not install product packages.\n"
              "\n");
}

TEST(EnglishUsage, LinesKeepTheirColumns) {
    const std::string help = assembledHelp();
    const std::vector<std::string> lines = linesOf(help);
    ASSERT_EQ(lines.size(), 96u + 4u + 131u);
    EXPECT_EQ(lines.front(), "Usage: vellomark_installer [OPTIONS]");
    EXPECT_TRUE(help.ends_with("\n    --usage,\n    --help               Show this help page\n\n"));

    const std::string column(25, ' ');
    const std::regex sharedLine(R"(^ {2,4}--[a-z-]+( <[^>]+>)? {2,}\S)");
    int shared = 0;
    for (const std::string& line : lines) {
        for (char c : line) ASSERT_TRUE(c >= 0x20 && c < 0x7f) << line;
        // A description starts exactly at the description column, also when an
        // option short enough to share its line is padded to it.
        if (line.starts_with(column)) {
            EXPECT_NE(line[25], ' ') << line;
        }
        if (std::regex_search(line, sharedLine)) {
            EXPECT_TRUE(line[24] == ' ' && line[25] != ' ') << line;
            ++shared;
        }
    }
    EXPECT_EQ(shared, 25);

    // The order-sensitive option lines end in one backslash and a blank.
    EXPECT_NE(help.find("\n   [ --select-product-id <PROD_ID> ] \\ \n"), std::string::npos);
    EXPECT_NE(help.find("\n   --select-release-(id|latest|current) \\ \n"), std::string::npos);
    // Section titles: one blank, a title, a colon.
    for (const char* title : {" Product and operating system updates source:",
                              " Proxy server options:", " Installer options:", " General options:"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), title), lines.end()) << title;
}

}  // namespace
