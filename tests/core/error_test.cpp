// Errors: classification, message stack and the user-facing report.
#include "core/error.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include "core/messages.h"

namespace {

std::string text(const char* key) { return Messages::getMessage(key); }

// `expected` names catalogue texts as {key}; they are looked up when the test
// runs, in the language of the catalogue then.
struct ReportCase {
    const char* name;
    int numbers[4];
    const char* expected;
};

std::string expand(const std::string& pattern) {
    std::string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            result += pattern[i];
            continue;
        }
        const size_t end = pattern.find('}', i);
        result += text(pattern.substr(i + 1, end - i - 1).c_str());
        i = end;
    }
    return result;
}

class ErrorReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReport, RendersMessagesAndCatalogueTexts) {
    const ReportCase& c = GetParam();
    error e = error(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3]) << "M";
    EXPECT_EQ(e.get_report(), expand(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorReport,
    ::testing::Values(
        ReportCase{"internal", {3, 1, 1, 3}, "M\n{error_sys_stable}\n{error_supp_need}"},
        // No state text: an empty line separates the messages from the support text.
        ReportCase{"null_pointer", {3, 1, 0, 3}, "M\n\n{error_supp_need}"},
        ReportCase{"cancel_is_user", {2, 2, 2, 1}, "M\n"},
        ReportCase{"user_whatever_numbers", {2, 2, 3, 3}, "M\n"},
        ReportCase{"undefined", {0, 0, 0, 0}, "M\n"},
        ReportCase{"system_again_maybe",
                   {4, 2, 2, 2},
                   "M\n{error_sys_unsure}\n{error_rep_again}\n{error_supp_maybe}"},
        ReportCase{"broken_none", {5, 1, 3, 1}, "M\n{error_sys_broken}\n{error_supp_none}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Error, EnglishReports) {
    Messages::setLocale("en_US");
    EXPECT_EQ((error(3, 1, 1, 3) << "M").get_report(),
              "M\nNot all packages were installed.\nPlease, contact product technical support.");
    EXPECT_EQ((error(3, 1, 0, 3) << "M").get_report(),
              "M\n\nPlease, contact product technical support.");
}

TEST(Error, ReportFollowsTheCurrentLanguage) {
    error e(3, 1, 1, 3);
    Messages::setLocale("de_DE");
    const std::string german = e.get_report();
    EXPECT_EQ(german,
              std::string("\n") + text("error_sys_stable") + "\n" + text("error_supp_need"));
    Messages::setLocale("en_US");
}

TEST(Error, UserErrorReportsPartsNewestFirst) {
    error e(2, 1, 1, 1);
    e << "A";
    e.push_message(0, 0, 0, 0) << "B";
    EXPECT_EQ(e.get_report(), "B\nA\n");
}

TEST(Error, EmptyPartYieldsLineFeed) { EXPECT_EQ(error().get_messages(), "\n"); }

TEST(Error, PushMessageFillsOnlyUndefinedNumbers) {
    error e(4, 2, 0, 2);
    e.push_message(5, 1, 1, 3);
    EXPECT_EQ(e.e_class, 4);
    EXPECT_EQ(e.e_repeat, 2);
    EXPECT_EQ(e.e_state, 1);
    EXPECT_EQ(e.e_support, 2);
    EXPECT_EQ(e.parts.size(), 2u);
}

TEST(Error, PushFrontMessageLeavesInsertionsOnTheNewestPart) {
    error e;
    e << "A";
    e.push_front_message(5, 1, 1, 3) << "X";
    EXPECT_EQ(e.get_messages(), "AX\n\n");
    EXPECT_EQ(e.e_class, 5);
}

TEST(Error, StreamsValuesOfEveryKind) {
    const char* cText = "c";
    error e;
    e << "a" << 0 << ':' << std::string("s") << cText << -12 << boost::format("%s-%d") % "f" % 7;
    EXPECT_EQ(e.get_messages(), "a0:sc-12f-7\n");
}

TEST(Error, ClassNames) {
    const char* names[] = {"e_class broken", "repository",   "user",     "internal",
                           "system",         "dependencies", "packages", "e_class broken"};
    for (int c = 0; c < 8; ++c) EXPECT_STREQ(error(c, 0, 0, 0).get_class_name(), names[c]) << c;
}

TEST(Error, CopyKeepsEverything) {
    error e(1, 2, 3, 1);
    e << "x";
    e.marks.insert(0);
    const error copy = e;
    EXPECT_EQ(copy.get_messages(), "x\n");
    EXPECT_EQ(copy.e_state, 3);
    EXPECT_EQ(copy.marks.count(0), 1u);
}

struct derived_error : error {
    using error::error;
    int extra = 42;
};

TEST(Error, ThrowExpressionKeepsTheDerivedType) {
    try {
        throw derived_error(4, 1, 1, 2) << "lost " << 3;
    } catch (const derived_error& e) {
        EXPECT_EQ(e.get_messages(), "lost 3\n");
        EXPECT_EQ(e.extra, 42);
        return;
    } catch (...) {
    }
    ADD_FAILURE() << "the derived type was sliced off";
}

TEST(Error, InternalErrorText) {
    EXPECT_EQ(internalErrorText("ProductsProgress.cpp", 22),
              "An internal error occured in yarrowby, rev.297274 ProductsProgress.cpp, line 22");
}

}  // namespace
