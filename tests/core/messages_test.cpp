// Message lookup: the locale from the environment, the language switch, the
// fallback for missing keys and lookups while another thread switches.
#include "core/messages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "core/log.h"
#include "core/log_fixture.h"

namespace {

const char* const kWarning = "Warning: Locale ";
const std::string kSupported =
    "Supported non-english locales is: en_US.UTF-8 de_DE.UTF-8 es_ES.UTF-8 fr_FR.UTF-8, "
    "it_IT.UTF-8 ja_JP.UTF-8, nl_NL.UTF8 ru_RU.UTF8 zh_CN.UTF-8, zh_TW.UTF-8\n";

std::string unsupportedWarnings(const std::string& name) {
    return kWarning + name + " is not supported, used en_US.\n" + kSupported;
}

// The locales compiled by scripts/install-deps.sh, named by LOCPATH so that the
// environment can choose one without the machine having it.
std::string localeDir() {
    const std::string dir = std::string(YB_SOURCE_DIR) + "/build/locales";
    return std::filesystem::exists(dir + "/de_DE.UTF-8/LC_CTYPE") ? dir : "";
}

// The catalogue is made once per process, so each environment is tried in a
// fresh process: the test re-executes itself for the statement.
class MessagesFromEnvironment : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // In the child: sets the environment, builds the catalogue and exits 0 when
    // the locale and the level-1 log lines are as expected.
    static void check(const std::vector<std::pair<const char*, const char*>>& env,
                      const std::string& locale, const std::string& mail) {
        LogFixture::reset();
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_MESSAGES", "LANG"})
            ::unsetenv(name);
        for (const auto& [name, value] : env) ::setenv(name, value, 1);
        Messages::init();
        const bool ok = Messages::getLocale() == locale && Log::mail_buffer.str() == mail;
        if (!ok)
            std::fprintf(stderr, "locale '%s' mail '%s'\n", Messages::getLocale().c_str(),
                         Log::mail_buffer.str().c_str());
        // _exit: the C library keeps a block of the locale path for good, which
        // LeakSanitizer would report at a normal exit.
        std::fflush(stderr);
        ::_exit(ok ? 0 : 1);
    }
};

TEST_F(MessagesFromEnvironment, EnglishNamesAreSilent) {
    // The C library names the POSIX locale "C".
    for (const char* lang : {"C", "POSIX"})
        EXPECT_EXIT(check({{"LANG", lang}}, "C", ""), ::testing::ExitedWithCode(0), "") << lang;
    EXPECT_EXIT(check({}, "C", ""), ::testing::ExitedWithCode(0), "");
}

TEST_F(MessagesFromEnvironment, ExactNamesSelectTheirLanguage) {
    const std::string dir = localeDir();
    ASSERT_FALSE(dir.empty()) << "no compiled locales: run scripts/install-deps.sh";
    EXPECT_EXIT(check({{"LOCPATH", dir.c_str()}, {"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", ""),
                ::testing::ExitedWithCode(0), "");
    // Not one of the exact names, although the system knows it.
    EXPECT_EXIT(check({{"LOCPATH", dir.c_str()}, {"LANG", "de_DE.utf8"}}, "en_US",
                      unsupportedWarnings("de_DE.utf8")),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(MessagesFromEnvironment, MixedCategoriesAreNotSupported) {
    const std::string dir = localeDir();
    ASSERT_FALSE(dir.empty()) << "no compiled locales: run scripts/install-deps.sh";
    const std::string name =
        "LC_CTYPE=de_DE.UTF-8;LC_NUMERIC=C;LC_TIME=de_DE.UTF-8;LC_COLLATE=de_DE.UTF-8;"
        "LC_MONETARY=de_DE.UTF-8;LC_MESSAGES=de_DE.UTF-8;LC_PAPER=de_DE.UTF-8;"
        "LC_NAME=de_DE.UTF-8;LC_ADDRESS=de_DE.UTF-8;LC_TELEPHONE=de_DE.UTF-8;"
        "LC_MEASUREMENT=de_DE.UTF-8;LC_IDENTIFICATION=de_DE.UTF-8";
    EXPECT_EXIT(check({{"LOCPATH", dir.c_str()}, {"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "C"}},
                      "en_US", unsupportedWarnings(name)),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(MessagesFromEnvironment, UnbuildableLocaleFallsBackToEnglish) {
    EXPECT_EXIT(check({{"LANG", "xx_YY.UTF-8"}}, "en_US",
                      "Can't create locale object, check your locale settings.\n"
                      "Yarrowby will use en_US locale.\n" +
                          unsupportedWarnings("")),
                ::testing::ExitedWithCode(0), "");
}

class MessagesTest : public LogFixture {
protected:
    void TearDown() override {
        Messages::setLocale("en_US");
        LogFixture::TearDown();
    }
};

struct SwitchCase {
    const char* requested;
    const char* locale;
    const char* warnedName;  // null: no warnings
};

TEST_F(MessagesTest, SetLocaleNormalisesTheName) {
    const SwitchCase cases[] = {
        {"de_DE", "de_DE.UTF-8", nullptr},
        {"de-DE", "de_DE.UTF-8", nullptr},
        {"zh_TW", "zh_TW.UTF-8", nullptr},
        {"en_US", "en_US.UTF-8", nullptr},
        {"C", "en_US", "C.UTF-8"},
        {"fr_FR.ISO-8859-1", "en_US", "fr_FR.ISO-8859-1"},
        {"", "en_US", ""},
    };
    for (const SwitchCase& c : cases) {
        Log::mail_buffer.str("");
        Messages::setLocale(c.requested);
        EXPECT_EQ(Messages::getLocale(), c.locale) << c.requested;
        EXPECT_EQ(Log::mail_buffer.str(), c.warnedName ? unsupportedWarnings(c.warnedName) : "")
            << c.requested;
    }
}

TEST_F(MessagesTest, MissingKeyFallsBackAndIsLoggedOnce) {
    Messages::setLocale("en_US");
    Log::mail_buffer.str("");
    EXPECT_EQ(Messages::getMessage("x_y"), "x_y_(non_localized)");
    EXPECT_EQ(Messages::getMessage(std::string("x_y")), "x_y_(non_localized)");
    EXPECT_EQ(Log::mail_buffer.str(), "Warning: unlocalized key x_y\n");
}

// A translated text that does not take the values fed to it never throws: the
// English text is used and the slip logged, once per key and language.
TEST_F(MessagesTest, FormatErrorFallsBackToTheEnglishTextAndIsLoggedOnce) {
    Messages::setLocale("de_DE");
    EXPECT_EQ(formatMessage("err_misfile", "/tmp/x"), "Die Datei /tmp/x wurde nicht gefunden.");
    Log::mail_buffer.str("");
    // One value short of the two "%s" of the German (and English) text.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(formatMessage("err_mkdir", "/opt/x"), "Failed to create the directory /opt/x: ");
    EXPECT_EQ(Log::mail_buffer.str(),
              "Warning: the de_DE.UTF-8 text of the message 'err_mkdir' cannot be formatted "
              "(boost::too_few_args: format-string referred to more arguments than were "
              "passed); the English text is used.\n");
    // The English text itself is formatted as far as it goes, without a warning.
    Messages::setLocale("en_US");
    Log::mail_buffer.str("");
    EXPECT_EQ(formatMessage("err_misfile", "a", "b"), "The file a was not found.");
    EXPECT_EQ(formatMessage("no_such_key_at_all", "a"), "no_such_key_at_all_(non_localized)");
    EXPECT_EQ(Log::mail_buffer.str(), "Warning: unlocalized key no_such_key_at_all\n");
}

// Every kind of value a caller passes reads as the stream would print it.
TEST_F(MessagesTest, ValuesOfEveryKindReadAsTheStreamPrintsThem) {
    Messages::setLocale("en_US");
    const std::string name = "/opt/a b";
    const char* nothing = nullptr;
    char buffer[] = "buf";
    const std::pair<std::string, std::string> cases[] = {
        {formatMessage("err_misfile", -5), "-5"},
        {formatMessage("err_misfile", 7u), "7"},
        {formatMessage("err_misfile", std::size_t{18446744073709551615u}), "18446744073709551615"},
        {formatMessage("err_misfile", static_cast<short>(-3)), "-3"},
        {formatMessage("err_misfile", 2.5), "2.5"},
        {formatMessage("err_misfile", 0.1f), "0.1"},
        {formatMessage("err_misfile", 'x'), "x"},
        {formatMessage("err_misfile", true), "1"},
        {formatMessage("err_misfile", "text"), "text"},
        {formatMessage("err_misfile", buffer), "buf"},
        {formatMessage("err_misfile", name), "/opt/a b"},
        {formatMessage("err_misfile", std::string_view(name).substr(1, 3)), "opt"},
        {formatMessage("err_misfile", nothing), ""},
    };
    for (const auto& [formatted, value] : cases)
        EXPECT_EQ(formatted, "The file " + value + " was not found.");
}

TEST_F(MessagesTest, LanguagesInTheirFixedOrder) {
    const Messages::languages expected = {
        {"en_US", "English"}, {"de_DE", "German"},    {"es_ES", "Spanish"}, {"fr_FR", "French"},
        {"it_IT", "Italian"}, {"ja_JP", "Japanese"},  {"nl_NL", "Dutch"},   {"ru_RU", "Russian"},
        {"zh_CN", "Chinese"}, {"zh_TW", "Chinese TW"}};
    EXPECT_EQ(Messages::getLanguages(), expected);
}

// The web interface looks texts up from two threads while a page switches the
// language; no text handed out may die under its reader (ASan watches).
TEST_F(MessagesTest, LookupsSurviveLanguageSwitches) {
    std::atomic<bool> stop{false};
    std::atomic<int> readersLooking{0};
    std::thread switcher([&] {
        // The switches start once both readers are looking texts up, however
        // the threads are scheduled.
        while (readersLooking < 2) std::this_thread::yield();
        const char* names[] = {"de_DE", "fr_FR", "xx", "en_US", "ja_JP"};
        for (int i = 0; i < 300; ++i) Messages::setLocale(names[i % 5]);
        stop = true;
    });
    auto reader = [&](int id) {
        size_t total = 0;
        for (int i = 0; i == 0 || !stop; ++i) {
            const std::string key = "key_" + std::to_string(id) + "_" + std::to_string(i % 50);
            const std::string& text = Messages::getMessage(key);
            const std::string& locale = Messages::getLocale();
            if (i == 0) ++readersLooking;
            std::this_thread::yield();
            total += text.size() + locale.size();
            EXPECT_EQ(text, key + "_(non_localized)");
        }
        EXPECT_GT(total, 0u);
    };
    std::thread a(reader, 1), b(reader, 2);
    switcher.join();
    a.join();
    b.join();
}

}  // namespace
