#include "sys/regexp.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "core/error.h"
#include "core/messages.h"
#include "support/caught.h"

namespace {

// The messages and the class of the error `operation` raises.
template <class Operation>
std::pair<std::string, int> messagesAndClassOf(Operation operation) {
    const error raised = yb::test::caught(operation);
    return {raised.get_messages(), raised.e_class};
}

std::pair<std::string, int> expected(const char* key, int errorClass) {
    return {Messages::getMessage(key) + "\n", errorClass};
}

TEST(Regexp, SubMatchesOfAKeyValueLine) {
    Regexp keyValue("^(.+)=(.+)$", true);
    EXPECT_EQ(keyValue.getNumSubexpr(), 3);
    ASSERT_TRUE(keyValue.matchSub("DISTRIB_ID=Ubuntu"));
    EXPECT_EQ(keyValue.getMatch(0), "DISTRIB_ID=Ubuntu");
    EXPECT_EQ(keyValue.getMatch(1), "DISTRIB_ID");
    EXPECT_EQ(keyValue.getMatch(2), "Ubuntu");

    ASSERT_TRUE(keyValue.matchSub("A=B=C"));
    EXPECT_EQ(keyValue.getMatch(1), "A=B");
    EXPECT_EQ(keyValue.getMatch(2), "C");

    // A failed match forgets the sub-matches of the previous line.
    EXPECT_FALSE(keyValue.matchSub("no equals sign"));
    EXPECT_EQ(messagesAndClassOf([&] { keyValue.getMatch(1); }), expected("err_badmatch", 3));
}

TEST(Regexp, LineBreaksBoundLinesAndDotStopsAtThem) {
    Regexp envId("^envID:[[:space:]]*([[:digit:]]+)$", true);
    ASSERT_TRUE(envId.matchSub("envID:\t0\n"));
    EXPECT_EQ(envId.getMatch(1), "0");
    EXPECT_TRUE(Regexp("^b$", false).match("a\nb\nc"));
    EXPECT_FALSE(Regexp("a.b", false).match("a\nb"));

    Regexp version("[^0-9.]* ?([0-9.]+) ?.*", true);
    ASSERT_TRUE(version.matchSub("Red Hat Enterprise Linux Server release 5.5 (Tikanga)"));
    EXPECT_EQ(version.getMatch(1), "5.5");
}

TEST(Regexp, UnusedSubExpressionGivesEmptyText) {
    Regexp optional("a(x)?(b)", true);
    ASSERT_TRUE(optional.matchSub("zab"));
    EXPECT_EQ(optional.getMatch(0), "ab");
    EXPECT_EQ(optional.getMatch(1), "");
    EXPECT_EQ(optional.getMatch(2), "b");
}

TEST(Regexp, CopiesShareThePatternAndKeepTheirOwnMatches) {
    std::list<Regexp> copies;
    {
        Regexp original("^k([0-9])$", true);
        ASSERT_TRUE(original.matchSub("k1"));
        copies.push_back(original);
    }
    Regexp& copy = copies.front();
    EXPECT_EQ(copy.getMatch(1), "1");
    ASSERT_TRUE(copy.matchSub("k7"));
    EXPECT_EQ(copy.getMatch(1), "7");
}

TEST(Regexp, MisuseAndBadPatternsRaise) {
    Regexp plain("abc", false);
    EXPECT_TRUE(plain.match("xabcx"));
    EXPECT_FALSE(plain.match("ab"));
    EXPECT_EQ(messagesAndClassOf([&] { plain.matchSub("abc"); }), expected("err_bad_subexpr2", 3));
    EXPECT_EQ(messagesAndClassOf([&] { plain.getNumSubexpr(); }), expected("err_bad_subexpr", 3));
    EXPECT_EQ(messagesAndClassOf([&] { plain.getMatch(0); }), expected("err_bad_submatch", 3));
    EXPECT_EQ(messagesAndClassOf([&] { plain.match(nullptr); }), expected("err_bad_match_arg", 3));

    Regexp grouped("(a)", true);
    EXPECT_EQ(messagesAndClassOf([&] { grouped.getMatch(0); }), expected("err_badmatch", 3));
    ASSERT_TRUE(grouped.matchSub("a"));
    EXPECT_EQ(messagesAndClassOf([&] { grouped.getMatch(2); }).second, 3);
    EXPECT_EQ(messagesAndClassOf([&] { grouped.getMatch(-1); }).second, 3);

    // The pattern and then the library's reason complete the text.
    auto [messages, errorClass] = messagesAndClassOf([] { Regexp("(unbalanced", true); });
    EXPECT_EQ(errorClass, 0);
    const std::string withoutReason = formatMessage("err_bad_regexp", "(unbalanced", "");
    EXPECT_EQ(messages.rfind(withoutReason, 0), 0u);
    if (Messages::getMessage("err_bad_regexp").find("%s") != std::string::npos) {
        EXPECT_GT(messages.size(), withoutReason.size() + 1);
    }
}

TEST(MatchAnyRegexp, AnyOfTheList) {
    std::list<Regexp> hold;
    EXPECT_FALSE(matchAnyRegexp(hold, "kernel"));
    hold.emplace_back("^kernel", false);
    hold.emplace_back("^glibc$", false);
    EXPECT_TRUE(matchAnyRegexp(hold, "glibc"));
    EXPECT_TRUE(matchAnyRegexp(hold, "kernel-smp"));
    EXPECT_FALSE(matchAnyRegexp(hold, "glibc-devel"));
}

}  // namespace
