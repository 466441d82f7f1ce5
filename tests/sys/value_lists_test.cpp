#include "sys/value_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/messages.h"
#include "support/caught.h"

namespace {

using Items = std::vector<std::string>;

struct SplitCase {
    const char* input;
    Items expected;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << '[' << c.input << ']'; }

class CommaSeparated : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommaSeparated, Splits) {
    EXPECT_EQ(splitCommaSeparated(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommaSeparated,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{"  \t ", {}},
                                           SplitCase{" a , b ", {"a", "b"}},
                                           SplitCase{"a,b,c", {"a", "b", "c"}},
                                           SplitCase{"\"x y, z\",c", {"x y, z", "c"}},
                                           SplitCase{"\"say \\\"hi\\\"\"", {"say \"hi\""}},
                                           SplitCase{"\"a\\b\"", {"a\\b"}},
                                           SplitCase{"\"q\"x, b", {"q", "b"}},
                                           SplitCase{"\"open, to end", {"open, to end"}},
                                           SplitCase{"a,,b", {"a", ",b"}}, SplitCase{"a,", {"a"}}));

TEST(CommaSeparatedErrors, TwoBareWordsWithoutCommaAreRefused) {
    for (const char* input : {"a b", "a, b c", "a\"b\" c"}) {
        const error e = yb::test::caught([&] { splitCommaSeparated(input); });
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_csv_no_quote") + "\n") << input;
        EXPECT_EQ(e.e_class, 0);
        EXPECT_EQ(e.e_support, 0);
    }
}

class SpaceSeparated : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SpaceSeparated, Splits) {
    EXPECT_EQ(splitSpaceSeparated(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceSeparated,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a  b", {"a", "b"}},
                      SplitCase{"\ta\nb\v", {"a", "b"}}, SplitCase{"'x y'", {"x y"}},
                      SplitCase{"\"a\\\"b\" c", {"a\"b", "c"}}, SplitCase{"'a\\b'", {"a\\b"}},
                      SplitCase{"don't", {"don't"}}, SplitCase{"a\\\"b", {"a\\\"b"}},
                      SplitCase{"'' \"\"", {"", ""}}, SplitCase{"'open to end", {"open to end"}},
                      SplitCase{"\"tail\\", {"tail"}}, SplitCase{"\"\\'x\"", {"'x"}}));

TEST(SpaceSeparatedErrors, TextDirectlyAfterClosingQuoteIsRefused) {
    for (const char* input : {"'a'b", "x \"a\"b y", "''x"}) {
        const error e = yb::test::caught([&] { splitSpaceSeparated(input); });
        EXPECT_EQ(e.get_messages(), formatMessage("err_spsepval", input) + "\n") << input;
        EXPECT_EQ(e.e_class, 0);
        EXPECT_EQ(e.e_repeat, 1);
        EXPECT_EQ(e.e_state, 1);
        EXPECT_EQ(e.e_support, 2);
    }
}

}  // namespace
