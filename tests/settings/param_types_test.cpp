// The validation rules of the value types, one table of cases per type, with
// the exact texts that explain a refusal.
#include "settings/param_types.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <string>

#include "core/messages.h"
#include "settings_test_support.h"

namespace {

using yb::test::TestComponent;

// One row of a validation table: the text offered and whether validate is expected to accept it.
struct Case {
    std::string value;
    bool accepted;
};

// Only the boolean result of validate is checked here; a mismatch prints the setting's type and
// the quoted value, so the failing row can be found. The same setting object serves every row, so
// whatever validate keeps between calls carries on to the next row.
template <class Setting>
void expectCases(Setting& setting, const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(setting.validate(c.value), c.accepted)
            << setting.getType() << " '" << c.value << "'";
}

// A scratch directory holding one regular file.
class ParamPathTest : public ::testing::Test {
protected:
    // mkdtemp replaces the six X's in place with a unique suffix and creates the directory, so the
    // pattern must be a writable array rather than a string literal.
    void SetUp() override {
        char pattern[] = "/tmp/yb_param_path_XXXXXX";
        // A fatal assertion here ends SetUp, and gtest then skips the test body, so no test runs
        // without its directory.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir + "/plain_file";
        // The temporary stream is flushed and closed at the end of this statement, so the one-byte
        // regular file exists before the test body starts.
        std::ofstream(file) << "x";
    }
    // Removes the directory with the file inside it, whether or not the test passed.
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
    std::string file;
    TestComponent owner;
};

// Each row builds a fresh setting, so no message is left over from an earlier row. A refused value
// must give exactly the catalog text of its key, and an accepted one an empty message. The rows
// show the order of the checks: a missing leading slash (the empty string included), then an
// embedded NUL, then a regular file, then the characters, then existence.
TEST_F(ParamPathTest, RefusalsExplainedInOrder) {
    // Captures debug output in memory, so the last assertion can look for the line logged when the
    // character check refuses a path.
    yb::test::CapturedLog log;
    struct PathCase {
        std::string value;
        bool mustExist;
        // Catalog key of the expected refusal text; a null key marks a value expected to be
        // accepted with an empty message.
        const char* key;  // null: accepted
    };
    // The string built with length 8 keeps its embedded NUL, which a plain literal would cut
    // short. Per the rows, a dot, a bare slash and a line break are refused by the character
    // check. A blank, parentheses, a backslash, a hyphen and a trailing slash all pass it. A
    // missing directory is refused only when the setting must exist.
    const std::vector<PathCase> cases = {
        {"var/www", false, "param_path_not_full"},
        {"", false, "param_path_not_full"},
        {std::string("/srv/a\0b", 8), false, "param_path_not_valid"},
        {file, false, "param_path_not_directory"},
        // The file check comes before the character check.
        {file, true, "param_path_not_directory"},
        {"/opt/app-1.0", false, "param_path_contains_invalid_characters"},
        {"/", false, "param_path_contains_invalid_characters"},
        {"/srv/caf\xc3\xa9", false, "param_path_contains_invalid_characters"},
        {"/srv/ok\n/etc/x", false, "param_path_contains_invalid_characters"},
        {"/srv/my dir", false, nullptr},
        {"/opt/App_(2)\\x/-y/", false, nullptr},
        {"/srv/missing_dir", true, "param_path_not_exists"},
        {"/srv/missing_dir", false, nullptr},
        {"/tmp", true, nullptr},
    };
    for (const PathCase& c : cases) {
        // The third argument asks for the path to exist; only the rows marked true check
        // existence.
        ParamPath setting(&owner, "dir", c.mustExist);
        EXPECT_EQ(setting.validate(c.value), c.key == nullptr) << c.value;
        EXPECT_EQ(setting.getValidationMessage(), c.key ? Messages::getMessage(c.key) : "")
            << c.value;
    }
    // The expected log entry spans two lines, the second indented under the first. It names the
    // regular expression of the character check and the refused value.
    EXPECT_TRUE(
        log.holds("DEBUG: The regular expression ^/[[:alnum:]_[:blank:]()\\/-]+$\n"
                  "       did not match the pattern /opt/app-1.0\n"));
}

// setValue stores the value with every trailing slash removed. For example, "/opt/app///" becomes
// "/opt/app", "//" is accepted and stored as the empty string, and "/srv" is kept as it is.
TEST_F(ParamPathTest, EveryTrailingSlashIsDropped) {
    struct Stored {
        const char* offered;
        const char* stored;
    };
    for (const Stored& c : {Stored{"/opt/app/", "/opt/app"}, Stored{"/opt/app///", "/opt/app"},
                            Stored{"//", ""}, Stored{"/srv", "/srv"}}) {
        ParamPath setting(&owner, "dir", false);
        // ASSERT stops the test at the first refused offering, since the stored value would mean
        // nothing then.
        ASSERT_TRUE(setting.setValue(c.offered)) << c.offered;
        EXPECT_EQ(setting.getValue(), c.stored);
    }
}

// Per the cases, a scheme of word characters (digits and underscore allowed), then "://", a host,
// and at least one slash after the host are required. A missing or empty scheme is refused.
TEST(ParamUrl, NeedsASlashAfterTheHost) {
    TestComponent owner;
    ParamUrl setting(&owner, "url");
    expectCases(setting, {{"http://example.com/", true},
                          {"https://example.com/path/x", true},
                          {"ftp_1://h/", true},
                          {"http://example.com", false},
                          {"example.com/x", false},
                          {"://example.com/", false}});
}

// Per the cases, a name needs at least two dot-separated labels. No label may start or end with a
// hyphen. Four dot-separated digit groups pass with no range check (256, 0001), even with other
// text before or after them on the same line, but not after a line break. Names ending in ".rev"
// or "in-addr.arpa" are refused. So is a 254-character total, while a backslash passes.
TEST(ParamHostname, LabelsOrFourGroupsOfDigits) {
    TestComponent owner;
    ParamHostname setting(&owner, "host");
    // 63 characters is the longest label expected to pass; the row with 64 is refused.
    const std::string label63(63, 'a');
    expectCases(setting, {
                             {"host", false},
                             {"mail.example.com", true},
                             {"a-b.c1", true},
                             {"-ab.com", false},
                             {"ab-.com", false},
                             {label63 + ".com", true},
                             {label63 + "a.com", false},
                             {"10.0.0.1", true},
                             {"255.255.255.255", true},
                             {"256.1.1.1", true},
                             {"10.0.0.0001", true},
                             {"abc 10.1.2.3", true},
                             {"10.1.2.3 x", true},
                             {"localhost.rev", false},
                             {"1.0.0.10.in-addr.arpa", false},
                             {"x.in-addr.arpa", false},
                             {std::string(250, 'a') + ".com", false},
                             {"a\\b.com", true},
                             {"good.com\nbad host", false},
                             {"x\n1.2.3.4", false},
                             {"", false},
                         });
}

TEST(ParamDomain, LabelsOnly) {
    TestComponent owner;
    ParamDomain setting(&owner, "domain");
    expectCases(setting, {{"example.com", true},
                          {"10.0.0.1", true},
                          {"example", false},
                          {"abc 10.1.2.3", false},
                          {"localhost.rev", false},
                          {"x.in-addr.arpa", false},
                          {"a_b.com", false}});
}

// Per the cases, exactly one '@' with text on both sides. A backslash or a line break anywhere
// refuses the value, and no dot is needed after the '@'.
TEST(ParamEmail, ExactlyOneAtWithTextAround) {
    TestComponent owner;
    ParamEmail setting(&owner, "mail");
    expectCases(setting, {{"admin@example.com", true},
                          {"a@b", true},
                          {"a@b@c", false},
                          {"@b", false},
                          {"a@", false},
                          {"a\\b@c", false},
                          {"x\na@b", false},
                          {"", false}});
}

TEST(ParamInteger, ReadLenientlyAndBoundsNotApplied) {
    TestComponent owner;
    // Empty bounds. "9223372036854775807" is the largest signed 64-bit value and passes, while one
    // more is refused. Empty text, a lone minus and "12-3" pass, but a decimal point, words or a
    // leading blank do not.
    ParamInteger free(&owner, "n", "", "");
    expectCases(free, {{"42", true},
                       {"-7", true},
                       {"+7", true},
                       {"0", true},
                       {"9223372036854775807", true},
                       {"9223372036854775808", false},
                       {"", true},
                       {"-", true},
                       {"12-3", true},
                       {"4.2", false},
                       {"ten", false},
                       {" 1", false}});
    // The bounds are kept and returned verbatim by getMin and getMax, but validate accepts values
    // on both sides of them.
    ParamInteger bounded(&owner, "port", "1024", "65535");
    expectCases(bounded, {{"1024", true}, {"1023", true}, {"65536", true}, {"99", true}});
    EXPECT_EQ(bounded.getMin(), "1024");
    EXPECT_EQ(bounded.getMax(), "65535");
    ParamInteger onlyMax(&owner, "n", "", "10");
    expectCases(onlyMax, {{"99", true}});
    // An unreadable lower bound still refuses nothing for integers, unlike the float and string
    // rows below.
    ParamInteger broken(&owner, "n", "x", "");
    expectCases(broken, {{"1", true}});
}

// Per the cases, a value passes when it begins with a number: trailing text is ignored ("1.5xyz"),
// but leading text ("abc1") or empty text is refused.
TEST(ParamFloat, LeadingNumberWithinTheBounds) {
    TestComponent owner;
    ParamFloat free(&owner, "f", "", "");
    expectCases(free, {{"3.5", true},
                       {"-.5", true},
                       {"1e3", true},
                       {"1.5xyz", true},
                       {"abc", false},
                       {"abc1", false},
                       {"", false}});
    ParamFloat bounded(&owner, "f", "1", "2");
    // Both bounds are inclusive: 1 and 2 pass, while 0.5 and 2.5 do not.
    expectCases(bounded, {{"1.5", true}, {"1", true}, {"2", true}, {"2.5", false}, {"0.5", false}});
    ParamFloat broken(&owner, "f", "low", "");
    // An unreadable bound makes every value refused.
    expectCases(broken, {{"1", false}});
}

TEST(ParamFloat, ReadInTheClassicLocaleWhateverTheUsersLocale) {
    // A locale whose decimal separator is a comma.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // std::locale::global returns the locale it replaces, so it can be restored at the end. The
    // new locale takes ownership of the facet allocated here.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    TestComponent owner;
    ParamFloat bounded(&owner, "f", "1.25", "1.75");
    // Read with a comma separator, "1.5" would stop at the dot and give 1, which is below the
    // bound 1.25. Its acceptance shows that both the value and the bounds are read with a dot.
    EXPECT_TRUE(bounded.validate("1.5"));
    EXPECT_FALSE(bounded.validate("1.8"));
    // Restores the process locale so later tests do not read numbers with a comma. The EXPECT
    // macros above do not return early, so this line is always reached.
    std::locale::global(previous);
}

// Length bounds are inclusive, and the empty string passes a maximum alone. The pattern only has
// to be found somewhere in the value ("[0-9]" matches inside "a1b"). An unreadable bound or a
// pattern that does not compile refuses everything.
TEST(ParamString, LengthsAndPattern) {
    TestComponent owner;
    ParamString min3(&owner, "s", "3", "", "");
    expectCases(min3, {{"ab", false}, {"abc", true}});
    // A length refusal brings no catalog reason, so the message stays empty.
    EXPECT_EQ(min3.getValidationMessage(), "");
    ParamString max3(&owner, "s", "", "3", "");
    expectCases(max3, {{"abcd", false}, {"abc", true}, {"", true}});
    ParamString pattern(&owner, "s", "", "", "^[a-z]+$");
    expectCases(pattern, {{"abc", true}, {"abc1", false}});
    ParamString unanchored(&owner, "s", "", "", "[0-9]");
    expectCases(unanchored, {{"a1b", true}, {"ab", false}});
    ParamString badBound(&owner, "s", "x", "", "");
    expectCases(badBound, {{"anything", false}});
    ParamString badPattern(&owner, "s", "", "", "([a-");
    expectCases(badPattern, {{"anything", false}});
    // A negative bound reads as a very large count.
    ParamString negative(&owner, "s", "-1", "", "");
    expectCases(negative, {{"abc", false}});
}

// Without a reason the console asked again in silence and the web page
// marked the field with an empty text.
TEST(ParamTypes, EachCheckedTypeSaysWhyInTheCurrentLanguage) {
    TestComponent owner;
    struct TypeCase {
        // shared_ptr because an initializer list copies its elements, which a unique_ptr cannot
        // be.
        std::shared_ptr<Param> setting;
        const char* refused;
        const char* accepted;
        const char* key;
    };
    const std::vector<TypeCase> cases = {
        {std::make_shared<ParamUrl>(&owner, "u"), "example.com", "http://example.com/",
         "err_not_url"},
        {std::make_shared<ParamHostname>(&owner, "h"), "host", "mail.example.com",
         "err_not_hostname"},
        {std::make_shared<ParamDomain>(&owner, "d"), "10 a", "example.com", "err_not_domain"},
        {std::make_shared<ParamEmail>(&owner, "m"), "not an address", "a@b", "err_not_email"},
        {std::make_shared<ParamInteger>(&owner, "p", "", ""), "port", "8880", "err_non_digit"},
        {std::make_shared<ParamFloat>(&owner, "f", "", ""), "abc", "1.5", "err_not_float_number"},
    };
    // Each setting object is reused across all three locales. The expected text is looked up after
    // the switch, so the refusal must use the catalog current at that moment.
    for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
        Messages::setLocale(locale);
        for (const TypeCase& c : cases) {
            Param& setting = *c.setting;
            EXPECT_FALSE(setting.setValue(c.refused)) << setting.getType();
            EXPECT_EQ(setting.getValidationMessage(), Messages::getMessage(c.key))
                << setting.getType() << " " << locale;
            EXPECT_FALSE(setting.getValidationMessage().empty()) << c.key << " " << locale;
            // Only the setting's own text and the reason, no dangling separator.
            EXPECT_EQ(setting.getRefusalText(), Messages::getMessage(c.key));
            // With a text of its own, the refusal text is that text, " - ", then the reason.
            setting.setTexts("", "", "Bad value.");
            EXPECT_EQ(setting.getRefusalText(), "Bad value. - " + Messages::getMessage(c.key));
            // Clears the text again, so the next locale's round starts from the bare reason that
            // the check above expects.
            setting.setTexts("", "", "");
            EXPECT_TRUE(setting.setValue(c.accepted)) << setting.getType();
            // An accepted value clears the reason left by the refusal before it.
            EXPECT_EQ(setting.getValidationMessage(), "") << setting.getType();
        }
    }
    // The loop ended on ja_JP, so this text comes from that catalog. Comparing it with the English
    // one shows that setLocale really changed the texts.
    const std::string japanese = Messages::getMessage("err_not_email");
    Messages::setLocale("en_US");
    EXPECT_NE(japanese, Messages::getMessage("err_not_email"));
    // A number beyond a bound is a number: no "not a number" reason for it,
    // and a string's length or pattern has no catalog reason at all.
    ParamFloat bounded(&owner, "f", "1", "2");
    EXPECT_FALSE(bounded.setValue("2.5"));
    EXPECT_EQ(bounded.getValidationMessage(), "");
    ParamString shortText(&owner, "s", "3", "", "");
    shortText.setTexts("", "", "Three letters at least.");
    EXPECT_FALSE(shortText.setValue("ab"));
    // With no catalog reason, the refusal text is the setting's own text alone, with no separator.
    EXPECT_EQ(shortText.getRefusalText(), "Three letters at least.");
}

TEST(ParamPassword, EachRefusalExplained) {
    TestComponent owner;
    struct PasswordCase {
        std::string min, max, regex, value;
        std::string message;  // empty: accepted
    };
    // Per the rows, an unreadable bound ("x") or a pattern that does not compile ("([") gives the
    // general failure text. With no rules at all, the empty password passes.
    const std::vector<PasswordCase> cases = {
        {"8", "", "", "12345", formatMessage("param_password_too_short", "8")},
        {"8", "", "", "12345678", ""},
        {"", "4", "", "12345", formatMessage("param_password_too_long", "4")},
        {"", "", "^[a-z0-9]+$", "abc!",
         Messages::getMessage("param_password_contains_invalid_characters")},
        {"x", "", "", "whatever", Messages::getMessage("param_password_validation_failed")},
        {"", "", "([", "whatever", Messages::getMessage("param_password_validation_failed")},
        {"", "", "", "", ""},
    };
    for (const PasswordCase& c : cases) {
        // Each row gets a fresh setting, so a message from an earlier row cannot leak into the
        // next.
        ParamPassword setting(&owner, "pw", c.min, c.max, c.regex, "");
        EXPECT_EQ(setting.validate(c.value), c.message.empty()) << c.value;
        EXPECT_EQ(setting.getValidationMessage(), c.message) << c.value;
    }
    // The bound must appear in the text as a word of its own, with a blank on each side.
    EXPECT_NE(formatMessage("param_password_too_short", "8").find(" 8 "), std::string::npos);
    ParamPassword setting(&owner, "pw", "", "", "", "");
    // A password setting reports holding a secret even with no rules and no value set.
    EXPECT_TRUE(setting.holdsSecret());
}

}  // namespace
