// The one check over every translated language and every key: the key sets,
// the "%s" directives each caller feeds, and the rules that the console pages
// and the web pages rely on. A language whose tables are still empty is
// reported as skipped; once a table has rows, it is held to all of this.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/format.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/messages_rep.h"
#include "messages/english_tables.h"
#include "messages/message_registry.h"
#include "messages/translated_languages.h"

// Test names show the language, not the bytes of its entry.
void PrintTo(const TranslatedLanguage& language, std::ostream* os) { *os << language.name; }

namespace {

// The number of "%s" directives, or -1 when the text holds any other '%'.
int directives(std::string_view text) {
    int count = 0;
    for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 2)) {
        if (at + 1 >= text.size() || text[at + 1] != 's') return -1;
        ++count;
    }
    return count;
}

std::vector<std::string> sampleValues(int count) {
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) values.push_back("<value" + std::to_string(i + 1) + ">");
    return values;
}

// Formats as callers do, with every check of the format library on; an
// exception fails the test that calls it.
std::string formatStrictly(const std::string& text, const std::vector<std::string>& values) {
    boost::format formatter(text);
    for (const std::string& value : values) formatter % value;
    return formatter.str();
}

struct Table {
    MessageTable kind;
    std::span<const MessageRow> rows;
};

std::vector<Table> tablesOf(const TranslatedLanguage& language) {
    return {{MessageTable::console, language.console()},
            {MessageTable::web, language.web()},
            {MessageTable::errors, language.errors()}};
}

bool written(const TranslatedLanguage& language) {
    for (const Table& table : tablesOf(language))
        if (!table.rows.empty()) return true;
    return false;
}

std::map<std::string, std::string> textsOf(std::span<const MessageRow> rows) {
    std::map<std::string, std::string> texts;
    for (const MessageRow& row : rows) texts.emplace(row.key, row.text);
    return texts;
}

std::map<std::string, std::string> englishTexts() {
    std::map<std::string, std::string> texts;
    for (auto rows : {englishConsoleRows(), englishWebRows(), englishErrorRows()})
        for (const MessageRow& row : rows) texts.emplace(row.key, row.text);
    return texts;
}

TEST(MessageRegistry, TheEnglishTablesHoldEveryKeyWithItsDirectiveCount) {
    const std::pair<MessageTable, std::span<const MessageRow>> english[] = {
        {MessageTable::console, englishConsoleRows()},
        {MessageTable::web, englishWebRows()},
        {MessageTable::errors, englishErrorRows()}};
    for (const auto& [kind, rows] : english) {
        std::set<std::string> keys;
        for (const MessageRow& row : rows) {
            keys.insert(row.key);
            const RegisteredKey* entry = findRegisteredKey(row.key);
            ASSERT_NE(entry, nullptr) << "unregistered English key " << row.key;
            EXPECT_EQ(entry->table, kind) << row.key;
            EXPECT_EQ(directives(row.text), entry->directives) << row.key;
        }
        for (const RegisteredKey& entry : messageRegistry())
            if (entry.table == kind) {
                EXPECT_TRUE(keys.count(entry.key)) << "no English " << entry.key;
            }
    }
    std::set<std::string> registered;
    for (const RegisteredKey& entry : messageRegistry())
        EXPECT_TRUE(registered.insert(entry.key).second) << "registered twice: " << entry.key;
    // The keys every translated table shares.
    std::map<MessageTable, int> shared;
    for (const RegisteredKey& entry : messageRegistry())
        if (entry.scope == KeyScope::translated) ++shared[entry.table];
    EXPECT_EQ(shared[MessageTable::errors], 271);
    EXPECT_EQ(shared[MessageTable::console], 226 + 1);
    EXPECT_EQ(shared[MessageTable::web], 119 + 1);
}

class EveryLanguage : public ::testing::TestWithParam<TranslatedLanguage> {
protected:
    void SetUp() override {
        if (!written(GetParam())) GTEST_SKIP() << GetParam().name << " is not written yet";
    }
};

TEST_P(EveryLanguage, SetsExactlyItsKeys) {
    const TranslatedLanguage& language = GetParam();
    const std::set<std::string> leftToEnglish(language.leftToEnglish.begin(),
                                              language.leftToEnglish.end());
    const std::set<std::string> additions(language.additions.begin(), language.additions.end());
    for (const Table& table : tablesOf(language)) {
        std::set<std::string> expected;
        for (const RegisteredKey& entry : messageRegistry()) {
            if (entry.table != table.kind) continue;
            if ((entry.scope == KeyScope::translated && !leftToEnglish.count(entry.key)) ||
                additions.count(entry.key))
                expected.insert(entry.key);
        }
        std::set<std::string> actual;
        for (const MessageRow& row : table.rows)
            EXPECT_TRUE(actual.insert(row.key).second)
                << tableName(table.kind) << " repeats " << row.key;
        for (const std::string& key : expected)
            EXPECT_TRUE(actual.count(key)) << tableName(table.kind) << " lacks " << key;
        for (const std::string& key : actual)
            EXPECT_TRUE(expected.count(key)) << tableName(table.kind) << " must not set " << key;
    }
}

TEST_P(EveryLanguage, EveryTextFormatsWithItsKeysValuesInOrder) {
    for (const Table& table : tablesOf(GetParam())) {
        for (const MessageRow& row : table.rows) {
            const RegisteredKey* entry = findRegisteredKey(row.key);
            if (!entry) continue;  // reported by the key-set check
            ASSERT_EQ(directives(row.text), entry->directives)
                << row.key << ": \"" << row.text << "\"";
            const std::vector<std::string> values = sampleValues(entry->directives);
            std::string result;
            EXPECT_NO_THROW(result = formatStrictly(row.text, values)) << row.key;
            size_t at = 0;
            for (const std::string& value : values) {
                at = result.find(value, at);
                ASSERT_NE(at, std::string::npos) << row.key << " loses or reorders " << value;
            }
        }
    }
}

// Texts that a language's own rules let hold a tab (the German self-upgrade
// message, which is given so).
const std::set<std::pair<std::string, std::string>> kTabsAllowed = {
    {"German", "err_self_upgrade_failed"}};

TEST_P(EveryLanguage, TextsHoldNoControlCharacters) {
    for (const Table& table : tablesOf(GetParam()))
        for (const MessageRow& row : table.rows)
            for (unsigned char c : std::string_view(row.text)) {
                if (c == '\n' || (c == '\t' && kTabsAllowed.count({GetParam().name, row.key})))
                    continue;
                EXPECT_FALSE(c < 0x20 || c == 0x7f) << row.key << " holds byte " << int(c);
            }
}

// Where the English text shows an example (a domain name, a path), a
// translation shows one too, never the English words that describe it.
TEST_P(EveryLanguage, TextsShowTheirExamplesNotTheirDescription) {
    for (const Table& table : tablesOf(GetParam()))
        for (const MessageRow& row : table.rows) {
            const std::string_view text(row.text);
            EXPECT_EQ(text.find("followed by"), std::string_view::npos) << row.key << ": " << text;
            EXPECT_EQ(text.find("example domain name"), std::string_view::npos)
                << row.key << ": " << text;
        }
}

// Keys whose language sets its own leading or trailing blanks and line breaks,
// as that language is given; every other translated text keeps those of its
// English text, since callers join texts with values at their edges.
const std::map<std::string, std::set<std::string>> kOwnEdges = {
    {"German",
     {"releases_no_avail", "components_page_bottom_head_group", "err_rc_param",
      "err_port_makefile"}},
    {"Italian",
     {"strong_yesno_bottom", "components_page_bottom_toggle_groups", "need_also_message",
      "check_system_packages", "read_system_packages", "pkg_select_depend", "err_no_space2"}},
    {"French",
     {"ports_donot_update", "components_page_bottom_toggle_groups", "err_rc_param",
      "err_pkg_tools_mlt", "err_port_makefile"}},
    {"Spanish", {"options_page_body2", "pkg_select_depend"}},
    {"Russian", {"releases_upgrade_request2", "web_compcount1", "web_compcount3"}},
    // The Chinese form line ends with one line feed, so the next contact follows at once.
    {"Chinese (Simplified)", {"error_supp_contacts_form"}},
    {"Chinese (Traditional)", {"error_supp_contacts_form"}},
};
// Languages written without blanks between words keep only the line breaks at
// the edges of the English texts.
const std::set<std::string> kLineBreaksOnly = {"Japanese", "Chinese (Simplified)",
                                               "Chinese (Traditional)"};
// Languages that join a text and the value after or before it without a blank
// (Chinese); Japanese sets one between its words and a value.
const std::set<std::string> kJoinedWithoutBlanks = {"Chinese (Simplified)",
                                                    "Chinese (Traditional)"};

std::pair<std::string, std::string> edgesOf(const std::string& text, const char* set) {
    const size_t first = text.find_first_not_of(set);
    if (first == std::string::npos) return {text, ""};
    return {text.substr(0, first), text.substr(text.find_last_not_of(set) + 1)};
}

TEST_P(EveryLanguage, TextsKeepTheBlanksAndLineBreaksAtTheEdgesOfTheirEnglishText) {
    const TranslatedLanguage& language = GetParam();
    const auto english = englishTexts();
    const auto own = kOwnEdges.find(language.name);
    const char* edgeCharacters = kLineBreaksOnly.count(language.name) ? "\n" : " \n";
    for (const Table& table : tablesOf(language)) {
        for (const MessageRow& row : table.rows) {
            const std::string key = row.key;
            // The help pages have a layout of their own in every language.
            if (key.starts_with("usage") || !english.count(key)) continue;
            if (own != kOwnEdges.end() && own->second.count(key)) continue;
            std::string text = row.text, base = english.at(key);
            if (kLineBreaksOnly.count(language.name)) {
                // Compare only the line breaks: drop every blank first.
                std::erase(text, ' ');
                std::erase(base, ' ');
            }
            EXPECT_EQ(edgesOf(text, edgeCharacters), edgesOf(base, edgeCharacters))
                << key << ": \"" << row.text << "\"";
        }
    }
}

// Console keys by the way the pages use them.
const char* const kActionPrompts[] = {"hello_page_bottom",
                                      "source_page_bottom",
                                      "proxy_page_bottom",
                                      "releases_page_bottom",
                                      "ports_page_bottom3",
                                      "insttypes_page_bottom",
                                      "components_page_bottom_bottom_main",
                                      "components_page_bottom_bottom_group",
                                      "options_page_bottom",
                                      "options_page_bottom2",
                                      "options_page_bottom3",
                                      "packages_page_bottom",
                                      "diskspace_page_bottom",
                                      "options_page_body5",
                                      "options_page_body7",
                                      "source_select_source",
                                      "retype_password"};
// Completed by the page with " [default]" and ": ".
const char* const kAskLinePrompts[] = {"source_enter_path",    "source_enter_url",
                                       "source_enter_target",  "proxy_enter_host",
                                       "proxy_enter_port",     "proxy_enter_username",
                                       "proxy_enter_password", "ports_enter_urls_sep_by_spaces",
                                       "ports_enter_fileurl",  "ports_enter_cvs_host"};
// Labels directly followed by a value.
const char* const kTrailingBlank[] = {"source_product_source",
                                      "source_system_source",
                                      "source_target_dir",
                                      "proxy_proxy_host",
                                      "proxy_auth",
                                      "ports_update_by",
                                      "components_page_hdr1",
                                      "install_install_package",
                                      "install_remove",
                                      "install_install_port",
                                      "install_upgrade_port",
                                      "read_dir_pkglist",
                                      "download_file",
                                      "err_chk_md5",
                                      "err_get_free_space",
                                      "err_port_mtime",
                                      "err_read_port_options",
                                      "err_set_port_options",
                                      "err_rm_tmpdir",
                                      "err_qxagent_connect_rsn",
                                      "diskspace_page_body2",
                                      "diskspace_page_body3"};
// Pieces that follow a value.
const char* const kLeadingBlank[] = {"proxy_proxy_host",      "proxy_auth",
                                     "proxy_no_auth",         "proxy_no_proxy",
                                     "source_product_source", "source_system_source",
                                     "options_page_body1",    "releases_upgrade_request2",
                                     "packages_page_body2",   "packages_page_body4",
                                     "packages_page_body6"};
const char* const kEndsWithLineBreak[] = {"ports_page_bottom1",
                                          "ports_page_bottom2",
                                          "components_page_bottom_head_main",
                                          "components_page_bottom_head_group",
                                          "components_page_bottom_toggle_components",
                                          "components_page_bottom_toggle_groups",
                                          "strong_yesno_bottom"};
const char* const kEndsWithEmptyLine[] = {"error_supp_contacts", "error_supp_contacts_form",
                                          "error_supp_contacts_email", "error_supp_contacts_phone",
                                          "goto_webinterface_url"};

// The menu letters ("N)", "Q)") and default markers ("[N]", "[%s]") of a text.
std::set<std::string> answersNamed(const std::string& text) {
    std::set<std::string> named;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] >= 'A' && text[i] <= 'Z' && text[i + 1] == ')' &&
            (i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1]))))
            named.insert(text.substr(i, 2));
        if (text[i] == '[' && text.find(']', i) != std::string::npos && text.find(']', i) - i <= 3)
            named.insert(text.substr(i, text.find(']', i) - i + 1));
    }
    return named;
}

bool endsWithPrompt(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text.ends_with(":") || text.ends_with("\xEF\xBC\x9A");  // ":" or a full-width colon
}

// Layout that a language's own texts set differently, as that language is
// given: the Italian group-page hint continues on the prompt's line, and the
// Russian upgrade question's second part opens with the sentence's full stop.
const std::set<std::pair<std::string, std::string>> kOwnLayout = {
    {"Italian", "components_page_bottom_toggle_groups"},
    {"Russian", "releases_upgrade_request2"},
    // The Chinese form line ends with one line feed.
    {"Chinese (Simplified)", "error_supp_contacts_form"},
    {"Chinese (Traditional)", "error_supp_contacts_form"}};

TEST_P(EveryLanguage, ConsoleTextsKeepTheLettersAndLayoutThePagesReadAndJoin) {
    const auto texts = textsOf(GetParam().console());
    if (texts.empty()) GTEST_SKIP() << "no console table";
    const auto english = englishTexts();
    auto check = [&](const char* key, auto predicate, const char* rule) {
        auto found = texts.find(key);
        if (found == texts.end()) return;  // left to English
        if (kOwnLayout.count({GetParam().name, key})) return;
        EXPECT_TRUE(predicate(found->second))
            << key << " " << rule << ": \"" << found->second << "\"";
    };
    for (const auto& [key, text] : texts) {
        auto base = english.find(key);
        if (base == english.end()) continue;
        for (const std::string& answer : answersNamed(base->second))
            EXPECT_NE(text.find(answer), std::string::npos) << key << " lacks " << answer;
    }
    for (const char* key : kActionPrompts)
        check(
            key,
            [](const std::string& t) {
                // A full-width colon carries its own space.
                return endsWithPrompt(t) && (t.back() == ' ' || t.ends_with("\xEF\xBC\x9A"));
            },
            "must end with its prompt and a blank");
    for (const char* key : kAskLinePrompts)
        check(
            key,
            [](const std::string& t) {
                return !t.empty() && t.back() != ' ' && !endsWithPrompt(t);
            },
            "is completed by the page with ': '");
    // Chinese joins these pieces to their values without a blank: its own rules
    // below say which.
    const bool spaced = !kJoinedWithoutBlanks.count(GetParam().name);
    for (const char* key : kTrailingBlank)
        if (spaced)
            check(
                key, [](const std::string& t) { return t.ends_with(" "); },
                "needs its trailing blank");
    for (const char* key : kLeadingBlank)
        if (spaced)
            check(
                key, [](const std::string& t) { return t.starts_with(" "); },
                "needs its leading blank");
    for (const char* key : kEndsWithLineBreak)
        check(
            key, [](const std::string& t) { return t.ends_with("\n"); }, "must end a line");
    for (const char* key : kEndsWithEmptyLine)
        check(
            key, [](const std::string& t) { return t.ends_with("\n\n"); }, "must end with \\n\\n");
    check(
        "strong_yesno_bottom",
        [](const std::string& t) {
            return t.find("Yes") != std::string::npos && t.find("No") != std::string::npos;
        },
        "must name the words Yes and No");
    check(
        "source_select_source",
        [](const std::string& t) {
            return t.find("(1)") != std::string::npos && t.find("(2)") != std::string::npos &&
                   t.find("(3)") != std::string::npos;
        },
        "must number the choices 1, 2 and 3");
    check(
        "insttypes_page_hdr1", [](const std::string& t) { return !endsWithPrompt(t); },
        "is followed by ':' from the page");
    check(
        "releases_reporter_list_empty",
        [](const std::string& t) { return t.find_first_of("<&") == std::string::npos; },
        "goes into a web page unescaped");
}

bool isOnlyEscapedForAConfirm(const std::string& text) {
    if (text.find_first_of("\"&\n") != std::string::npos) return false;
    if (text.find("\\n") == std::string::npos) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'' && (i == 0 || text[i - 1] != '\\')) return false;
        if (text[i] == '\\') {
            if (i + 1 >= text.size() || (text[i + 1] != 'n' && text[i + 1] != '\'')) return false;
            ++i;
        }
    }
    return true;
}

TEST_P(EveryLanguage, WebTextsAreValidWhereThePagesPutThem) {
    const auto texts = textsOf(GetParam().web());
    if (texts.empty()) GTEST_SKIP() << "no web table";
    const std::set<std::string> markup = {"web_releases_no_avail", "web_selfupgrade_autorefresh1"};
    const std::set<std::string> confirms = {"web_iup_cancel_confirm", "web_ac_cancel_confirm",
                                            "web_uc_cancel_confirm", "web_install_cancel_confirm"};
    const std::set<std::string> scripts = {"web_compcount1", "web_compcount2", "web_compcount3"};
    const std::set<std::string> portsGroup = {"web_freebsd_ports",       "web_ports_snapshot",
                                              "web_ports_tarball",       "web_ports_unpack_dir",
                                              "web_ports_cvsup",         "web_ports_cvsup_url",
                                              "web_mastersite_override", "web_mastersite_hint"};
    for (const auto& [key, text] : texts) {
        if (confirms.count(key)) {
            EXPECT_TRUE(isOnlyEscapedForAConfirm(text)) << key << ": \"" << text << "\"";
        } else if (scripts.count(key)) {
            EXPECT_EQ(text.find_first_of("\"\\\n<&"), std::string::npos) << key;
        } else if (!markup.count(key)) {
            EXPECT_EQ(text.find_first_of("<&"), std::string::npos) << key << ": \"" << text << "\"";
        }
        if (portsGroup.count(key)) {
            EXPECT_EQ(text.find("--"), std::string::npos) << key;
        }
    }
    auto text = [&](const char* key) {
        auto found = texts.find(key);
        return found == texts.end() ? std::string() : found->second;
    };
    const std::string noAvail = text("web_releases_no_avail");
    EXPECT_NE(noAvail.find("<a href=\"preferences.html\">"), std::string::npos) << noAvail;
    EXPECT_NE(noAvail.find("</a>"), std::string::npos) << noAvail;
    EXPECT_TRUE(noAvail.ends_with("<br>")) << noAvail;
    const std::string refresh = text("web_selfupgrade_autorefresh1");
    EXPECT_EQ(refresh.find("<br>"), refresh.rfind("<br>")) << refresh;
    EXPECT_NE(refresh.find("<br>"), std::string::npos) << refresh;
    EXPECT_FALSE(text("web_selfupgrade_autorefresh3").starts_with(" "));

    EXPECT_EQ(text("web_components_deps_intro2"), "");
    for (const char* key : {"web_intro1", "web_intro2", "web_warn_server_or"}) {
        const std::string t = text(key);
        EXPECT_FALSE(t.starts_with(" ") || t.ends_with(" ")) << key << ": \"" << t << "\"";
    }
    for (const char* key : {"web_instead_of", "web_install_product_legend1"})
        EXPECT_TRUE(text(key).ends_with(" ")) << key << ": \"" << text(key) << "\"";
    EXPECT_TRUE(text("web_required_preferences").starts_with(" -"))
        << text("web_required_preferences");
    EXPECT_NE(text("web_progress_inactivity").find("30"), std::string::npos);
    // Chinese joins the counter, the advice line, the dependency line and the
    // link of the self-upgrade notice without blanks.
    if (kJoinedWithoutBlanks.count(GetParam().name)) return;
    const std::string count1 = text("web_compcount1"), count2 = text("web_compcount2"),
                      count3 = text("web_compcount3");
    if (!count1.empty()) {
        EXPECT_TRUE(count1.ends_with(" ")) << count1;
        EXPECT_EQ(count3, "");
    } else {
        EXPECT_TRUE(count3.starts_with(" ")) << count3;
    }
    EXPECT_TRUE(count2.starts_with(" ") && count2.ends_with(" ")) << count2;
    const std::string better = text("web_works_better");
    EXPECT_TRUE(better.starts_with(" ") && better.ends_with(" ")) << better;
    EXPECT_TRUE(text("web_compdep_for").ends_with(" ")) << text("web_compdep_for");
    EXPECT_TRUE(refresh.ends_with(" ")) << refresh;
}

// The catalogue built for the language's locale shows its texts, and English
// for every key it leaves out.
TEST_P(EveryLanguage, TheCatalogueOfItsLocaleShowsItsTextsAndEnglishForTheRest) {
    const TranslatedLanguage& language = GetParam();
    Messages::messages_rep catalogue(language.locale);
    EXPECT_EQ(catalogue.locale, language.locale);
    std::map<std::string, std::string> expected = englishTexts();
    for (const Table& table : tablesOf(language))
        for (const MessageRow& row : table.rows) expected[row.key] = row.text;
    for (const auto& [key, text] : expected) {
        const std::string* shown = catalogue.findMessage(key.c_str());
        ASSERT_NE(shown, nullptr) << key;
        EXPECT_EQ(*shown, text) << key;
    }
    for (const RegisteredKey& entry : messageRegistry())
        if (entry.scope == KeyScope::englishOnly) {
            EXPECT_EQ(*catalogue.findMessage(entry.key), englishTexts().at(entry.key)) << entry.key;
        }
}

// ---------------------------------------------------------------------------
// The rules of the Japanese and Chinese tables. Every translated table of a
// kind keeps what the callers of that kind rely on (the Russian console table
// keeps the console kind's too); each of these languages adds the marks,
// openings and blanks its own script writes. A language joins a set below
// once it is held to that kind's rules.

const std::set<std::string> kErrorKindRules = {"Japanese", "Chinese (Simplified)",
                                               "Chinese (Traditional)"};
const std::set<std::string> kConsoleKindRules = {"Japanese", "Chinese (Simplified)",
                                                 "Chinese (Traditional)", "Russian"};
const std::set<std::string> kWebKindRules = {"Japanese", "Chinese (Simplified)",
                                             "Chinese (Traditional)"};
// Helps without the English second column: every line in the first column.
const std::set<std::string> kHelpWithoutColumns = {"Japanese", "Chinese (Simplified)",
                                                   "Chinese (Traditional)"};

// Error texts a language gives with other line breaks than the English text.
const std::map<std::string, std::set<std::string>> kOwnErrorLines = {
    {"Japanese", {"err_prep_group", "err_ssl_strong_recomended"}},
    {"Chinese (Simplified)", {"err_ssl_strong_recomended"}},
    {"Chinese (Traditional)", {"err_ssl_strong_recomended"}},
};
// Texts a language gives with other words where the English text holds a
// name that otherwise stays in Latin script: the Chinese tables name the
// former maker, the control panel or the program's file name instead, and
// speak of the package class and of the utilities without their names.
const std::map<std::string, std::set<std::string>> kOwnNames = {
    // The portupgrade utility in the error texts is a Japanese word.
    {"Japanese", {"err_pupgr_no_port", "err_pupgr_port_old"}},
    {"Chinese (Simplified)",
     {"err_basepkg_noread", "err_pupgr_port_old", "hello_page_hdr", "hello_page_body1",
      "source_from_tavik", "install_again", "err_apt_reference", "status_not_locked",
      "process_update_yum"}},
    {"Chinese (Traditional)",
     {"err_basepkg_noread", "err_pupgr_port_old", "hello_page_hdr", "hello_page_body1",
      "source_from_tavik", "install_again", "err_apt_reference", "status_not_locked",
      "process_update_yum"}},
};
// The Chinese rc-file text states the rule for the parameter's name, with a
// full stop, and the Chinese welcome text names no keys.
const std::map<std::string, std::set<std::string>> kOwnSharedRuleExceptions = {
    {"Chinese (Simplified)", {"err_rc_param", "hello_page_body2", "usage20"}},
    {"Chinese (Traditional)", {"err_rc_param", "hello_page_body2", "usage20"}},
};

bool excepted(const std::map<std::string, std::set<std::string>>& table,
              const std::string& language, const std::string& key) {
    auto found = table.find(language);
    return found != table.end() && found->second.count(key);
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// Whether `name` stands in `text` as a word of its own: no letter, digit, "_"
// or "-" right before or after it (a character of another script bounds it).
bool holdsName(std::string_view text, std::string_view name) {
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        // A hyphen joins a word of another script ("Nimbo-шаблон") without
        // making the name longer.
        const bool continues =
            end < text.size() && isNameCharacter(text[end]) &&
            (text[end] != '-' || (end + 1 < text.size() && isNameCharacter(text[end + 1])));
        if ((at == 0 || !isNameCharacter(text[at - 1])) && !continues) return true;
    }
    return false;
}

// Names users type, find on disk or read in a file: where the English text of
// a key holds one, the translation holds it unchanged.
const char* const kLatinNames[] = {
    // options
    "--help", "--mirror-os", "--select-release-id", "--install-package", "--install-everything",
    "--install-component", "--add-source", "--allow-kernel-install", "--enable-xml-output",
    "--show-os-list", "--show-releases", "--web-interface", "--ssl-cert", "--without-ssl",
    "--disable-major-updates",
    // files, paths and the words of the rc file
    "/etc/make.conf", "/etc/localtime", "/root/", "make.conf", "Makefile", "tavik.install.mk",
    ".yarrowbyrc", "/root/my_server_cert.pem", "installer_file_name", "HOLD_PACKAGES",
    "ADDITIONAL_SOURCE", "parameter_name=parameter_value", "/usr/local/etc/supfile", ".inf",
    ".inf3",
    // sources, functions and line numbers of internal errors
    "SourceSysStd", "DebVersion", "match()", "getMatch", "matchSub", "getNumSubexpr", "readInfo()",
    "system()", "ComponentManager", "144", "348", "251", "36", "91", "31",
    // names of the maker, the agent, tools and numbers
    "Vellomark", "QXAgent", "Nimbo", "cvsup", "portupgrade", "pkgdb", "librpm", "APT", "RPM", "Yum",
    "http_proxy", "0.11.6", "3.2.22", "999"};
// Names that are ordinary English words elsewhere, held where they are names.
const std::pair<const char*, const char*> kLatinNamesOfKeys[] = {
    {"err_bool_val", "yes"},
    {"err_bool_val", "no"},
    {"err_downgrade", "repomd"},
    {"err_unpack_noports", "ports"},
    {"err_basepkg_noread", "Package"},
    {"err_undef_wmode", "main"},
    {"err_unkn_pkgsys", "main"},
    {"err_unkn_pkgtype", "Installer"},
    {"err_empty_version", "Version"},
    {"err_bad_semnum", "Lock"},
    {"err_inf3_bcfg", "config"},
    {"err_inf_fname", "config"},
    {"err_inf3_noid", "id"},
    {"err_inf3_relid", "id"},
    {"err_inf3_relname", "name"},
    {"err_inf3_relver", "version"},
    {"err_inf3_upgalw", "upgrade_allowed_from"},
    {"err_inf3_osarch", "os_arch"},
    {"err_inf3_osname", "os_name"},
    {"err_inf3_osver", "os_version"},
    {"err_inf3_vndr", "os_vendor"},
    {"err_no_pagers", "less"},
    {"err_no_pagers", "more"},
};

TEST_P(EveryLanguage, TextsKeepTheLatinNamesOfTheirEnglishText) {
    const TranslatedLanguage& language = GetParam();
    const auto english = englishTexts();
    for (const Table& table : tablesOf(language)) {
        const bool ruled =
            (table.kind == MessageTable::errors && kErrorKindRules.count(language.name)) ||
            (table.kind == MessageTable::console && kConsoleKindRules.count(language.name));
        if (!ruled) continue;
        for (const MessageRow& row : table.rows) {
            const std::string key = row.key;
            if (!english.count(key) || excepted(kOwnNames, language.name, key)) continue;
            const std::string& base = english.at(key);
            for (const char* name : kLatinNames)
                if (holdsName(base, name)) {
                    EXPECT_TRUE(holdsName(row.text, name))
                        << key << " lacks " << name << ": \"" << row.text << "\"";
                }
            for (const auto& [owner, name] : kLatinNamesOfKeys)
                if (key == owner) {
                    EXPECT_TRUE(holdsName(row.text, name))
                        << key << " lacks " << name << ": \"" << row.text << "\"";
                }
        }
    }
}

// The angle-bracket placeholders and character references of an error text:
// the web interface's error box takes the text as HTML.
std::multiset<std::string> markupOf(std::string_view text) {
    std::multiset<std::string> found;
    for (size_t at = text.find_first_of("<&"); at != std::string_view::npos;
         at = text.find_first_of("<&", at + 1)) {
        const size_t end = text.find(text[at] == '<' ? '>' : ';', at);
        found.insert(
            std::string(text.substr(at, end == std::string_view::npos ? 1 : end - at + 1)));
    }
    return found;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST_P(EveryLanguage, ErrorTextsKeepTheLinesEndingsAndPlaceholdersCallersRelyOn) {
    const TranslatedLanguage& language = GetParam();
    if (!kErrorKindRules.count(language.name) || language.errors().empty())
        GTEST_SKIP() << "not held to these rules";
    const auto english = englishTexts();
    const auto texts = textsOf(language.errors());
    for (const auto& [key, text] : texts) {
        const std::string& base = english.at(key);
        EXPECT_FALSE(text.empty()) << key;
        if (!excepted(kOwnErrorLines, language.name, key)) {
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                      std::count(base.begin(), base.end(), '\n'))
                << key << " breaks its lines elsewhere: \"" << text << "\"";
        }
        EXPECT_EQ(markupOf(text), markupOf(base)) << key << ": \"" << text << "\"";
    }
    auto ends = [&](const char* key, const char* ending) {
        if (excepted(kOwnSharedRuleExceptions, language.name, key)) return;
        EXPECT_TRUE(texts.at(key).ends_with(ending))
            << key << " must end with \"" << ending << "\": \"" << texts.at(key) << "\"";
    };
    // The caller continues these on the same line, or lists values on the next ones.
    ends("err_rc_param", ": ");
    ends("err_self_upgrade_failed", ": ");
    ends("err_unkn_arg", ":\n");
    ends("err_no_space2", "\n");
    ends("err_ssl_strong_recomended", "\n");
    // The sample line of the rc file stays as the English text gives it, between
    // lines that hold one blank each.
    const std::vector<std::string> lines = linesOf(texts.at("err_downgrade")),
                                   englishLines = linesOf(english.at("err_downgrade"));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[9], englishLines[9]);
    for (int blankLine : {2, 8, 10}) EXPECT_EQ(lines[blankLine], " ") << "line " << blankLine + 1;
}

// The console pages' titles and the stage titles kept in the status record.
const char* const kOneLineTitles[] = {
    "hello_page_hdr",          "source_page_hdr",     "proxy_page_hdr",
    "releases_page_hdr",       "ports_page_hdr",      "insttypes_page_hdr",
    "insttypes_page_hdr1",     "components_page_hdr", "components_page_hdr1",
    "options_page_hdr",        "packages_page_hdr",   "diskspace_page_hdr",
    "progress_stage_init",     "progress_stage_prep", "progress_stage_resolv",
    "progress_stage_download", "install_start"};

// Whether the letter stands alone in the text, as a key to press.
bool namesLetter(std::string_view text, char letter) {
    for (size_t at = text.find(letter); at != std::string_view::npos;
         at = text.find(letter, at + 1)) {
        const bool before = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
        const bool after =
            at + 1 == text.size() || !std::isalpha(static_cast<unsigned char>(text[at + 1]));
        if (before && after) return true;
    }
    return false;
}

TEST_P(EveryLanguage, ConsoleTextsKeepTheTitlesLettersAndPromptsOfTheirKind) {
    const TranslatedLanguage& language = GetParam();
    if (!kConsoleKindRules.count(language.name) || language.console().empty())
        GTEST_SKIP() << "not held to these rules";
    const auto english = englishTexts();
    const auto texts = textsOf(language.console());
    for (const char* key : kOneLineTitles)
        EXPECT_EQ(texts.at(key).find('\n'), std::string::npos) << key << " is a title";
    // Exactly the letters and defaults of the English text: the page reads no other.
    for (const auto& [key, text] : texts)
        if (!key.starts_with("usage")) {
            EXPECT_EQ(answersNamed(text), answersNamed(english.at(key)))
                << key << ": \"" << text << "\"";
        }
    if (!excepted(kOwnSharedRuleExceptions, language.name, "hello_page_body2")) {
        EXPECT_TRUE(namesLetter(texts.at("hello_page_body2"), 'N') &&
                    namesLetter(texts.at("hello_page_body2"), 'Q'))
            << texts.at("hello_page_body2");
    }
    for (const char* key : {"yesno_bottom", "wizard_invalid_input"})
        EXPECT_TRUE(endsWithPrompt(texts.at(key)) &&
                    (texts.at(key).back() == ' ' || texts.at(key).ends_with("\xEF\xBC\x9A")))
            << key << ": \"" << texts.at(key) << "\"";
    // A contact line: "- ", the words, and the contact at the start of a line.
    for (const char* key :
         {"error_supp_contacts_email", "error_supp_contacts_form", "error_supp_contacts_phone"}) {
        const std::string& text = texts.at(key);
        EXPECT_TRUE(text.starts_with("- ")) << key;
        const size_t value = text.find("%s");
        const size_t lineStart = text.rfind('\n', value);
        EXPECT_TRUE(lineStart != std::string::npos &&
                    text.find_first_not_of(' ', lineStart + 1) == value)
            << key << ": \"" << text << "\"";
    }
}

// The options of every translated help, in order: the English ones but for
// the three that no translated help lists.
const char* const kHelpOptions[] = {
    "--source", "--disable-tavik-sys-updates", "--add-source", "--show-additional-source-types",
    "--show-additional-sources", "--proxy-host", "--proxy-port", "--proxy-user", "--proxy-password",
    "--select-product-id", "--select-release-id", "--select-release-latest",
    "--select-release-current", "--install-component", "--install-everything",
    "--upgrade-installed-components", "--disable-major-updates", "--allow-kernel-install",
    // usage20
    "--install-system-only",
    // usage30
    "--use-existing-ports", "--no-space-check", "--show-releases", "--show-all-releases",
    "--show-os-list", "--show-components", "--show-packages", "--mirror-os", "--install-package",
    "--reinstall-patch", "--enable-xml-output", "--query-status", "--check-updates", "--no-daemon",
    "--web-interface", "--ssl-cert", "--without-ssl", "--cvsup-host", "--override-os-name",
    "--override-os-vendor", "--override-os-version", "--override-os-arch", "--override-environment",
    "--no-clear", "--target", "--notify-email", "--truncate-log", "--separate-log", "--debug",
    "--version", "--usage", "--help"};
constexpr size_t kUsage10Options = 18, kUsage20Options = 1;

struct OptionLine {
    std::string option;
    std::string rest;  // what follows the option and its placeholder on its line
    bool placeholder;
};

// The options that begin lines of a help part (indented by at most four
// blanks, so not a description line of a column layout), each at its first
// line in the help (`seen` holds those of earlier parts);
// "--select-release-(id|latest|current)" of the order rule is none.
std::vector<OptionLine> optionLines(const std::string& help, std::set<std::string>& seen) {
    std::vector<OptionLine> found;
    for (const std::string& line : linesOf(help)) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || start > 4 || line.compare(start, 2, "--") != 0) continue;
        size_t end = start + 2;
        while (end < line.size() &&
               (std::islower(static_cast<unsigned char>(line[end])) || line[end] == '-'))
            ++end;
        const std::string option = line.substr(start, end - start);
        if (option.ends_with("-") || !seen.insert(option).second) continue;
        OptionLine entry{option, line.substr(end), false};
        if (entry.rest.starts_with(" <")) {
            entry.placeholder = true;
            entry.rest = entry.rest.substr(entry.rest.find('>') + 1);
        }
        if (entry.rest.starts_with(",")) entry.rest.erase(0, 1);
        found.push_back(entry);
    }
    return found;
}

TEST_P(EveryLanguage, HelpListsTheOptionsOfTheTranslatedHelpInItsOrderAndLayout) {
    const TranslatedLanguage& language = GetParam();
    if (!kConsoleKindRules.count(language.name) || language.console().empty())
        GTEST_SKIP() << "not held to these rules";
    const auto texts = textsOf(language.console());
    const auto english = englishTexts();
    const std::string parts[] = {texts.at("usage10"), texts.at("usage20"), texts.at("usage30")};
    const std::string help = parts[0] + parts[1] + parts[2];

    const std::string firstLine = help.substr(0, help.find('\n'));
    EXPECT_NE(firstLine.find(": vellomark_installer ["), std::string::npos) << firstLine;
    EXPECT_TRUE(firstLine.ends_with("]")) << firstLine;
    EXPECT_TRUE(parts[0].ends_with("\n\n") && parts[2].ends_with("\n\n"));
    if (!excepted(kOwnSharedRuleExceptions, language.name, "usage20")) {
        EXPECT_TRUE(parts[1].ends_with("\n\n"));
    }
    EXPECT_TRUE(parts[1].ends_with("\n"));

    std::vector<std::string> listed;
    std::set<std::string> seenInHelp;
    const size_t partEnds[] = {kUsage10Options, kUsage10Options + kUsage20Options,
                               std::size(kHelpOptions)};
    for (int part = 0; part < 3; ++part) {
        for (const OptionLine& line : optionLines(parts[part], seenInHelp))
            listed.push_back(line.option);
        EXPECT_EQ(listed.size(), partEnds[part]) << "options of usage" << (part + 1) * 10;
    }
    EXPECT_EQ(listed, std::vector<std::string>(std::begin(kHelpOptions), std::end(kHelpOptions)));

    // Each option with its placeholder, and for the helps without columns its
    // description on the option's line exactly where the English help has one.
    std::set<std::string> seenInEnglish, seenAgain;
    const std::vector<OptionLine> englishLines = optionLines(
        english.at("usage10") + english.at("usage20") + english.at("usage30"), seenInEnglish);
    const bool flat = kHelpWithoutColumns.count(language.name) > 0;
    for (int part = 0; part < 3; ++part) {
        const std::string key = "usage" + std::to_string((part + 1) * 10);
        const bool ownLayout = excepted(kOwnSharedRuleExceptions, language.name, key);
        for (const OptionLine& line : optionLines(parts[part], seenAgain)) {
            auto base = std::find_if(englishLines.begin(), englishLines.end(),
                                     [&](const OptionLine& e) { return e.option == line.option; });
            ASSERT_NE(base, englishLines.end()) << line.option;
            EXPECT_EQ(line.placeholder, base->placeholder) << line.option;
            if (!flat || ownLayout) continue;
            const bool shares = base->rest.find_first_not_of(' ') != std::string::npos;
            if (shares)
                EXPECT_TRUE(line.rest.size() > 1 && line.rest[0] == ' ' && line.rest[1] != ' ')
                    << line.option << " takes its description after one blank: " << line.rest;
            else
                EXPECT_EQ(line.rest, "") << line.option << " takes its description below";
        }
        if (!flat || ownLayout) continue;
        const std::vector<std::string> lines = linesOf(parts[part]);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.find_first_not_of(' ') == std::string::npos) continue;
            if (i == 0 && part > 0)
                EXPECT_TRUE(line.starts_with(" --")) << key << " opens with one blank: " << line;
            else
                EXPECT_NE(line[0], ' ') << key << " line " << i + 1 << " is indented: " << line;
        }
    }

    // The order rule: three lines, of which the first two end with a backslash.
    const std::vector<std::string> lines = linesOf(parts[0]);
    std::vector<size_t> continued;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t last = lines[i].find_last_not_of(' ');
        if (last != std::string::npos && lines[i][last] == '\\') continued.push_back(i);
    }
    ASSERT_EQ(continued.size(), 2u);
    EXPECT_EQ(continued[1], continued[0] + 1);
    ASSERT_LT(continued[1] + 1, lines.size());
    EXPECT_NE(lines[continued[1] + 1].find("--install-component"), std::string::npos);
    for (const char* value : {"dedicated", "qx", "vserver", "repodata", "directory"})
        EXPECT_TRUE(holdsName(help, value)) << value;
}

// The web texts that close a sentence after a link, or go before a value.
TEST_P(EveryLanguage, WebTextsKeepTheFragmentsAndNamesTheirPagesJoin) {
    const TranslatedLanguage& language = GetParam();
    if (!kWebKindRules.count(language.name) || language.web().empty())
        GTEST_SKIP() << "not held to these rules";
    const auto texts = textsOf(language.web());
    for (const char* key : {"web_iup_cancel_confirm", "web_ac_cancel_confirm",
                            "web_uc_cancel_confirm", "web_install_cancel_confirm"}) {
        // One break between the unfinished work and the question, and no other
        // backslash or apostrophe inside the script string.
        const std::string& text = texts.at(key);
        const size_t newline = text.find("\\n");
        EXPECT_TRUE(newline != std::string::npos && newline > 0 && newline + 2 < text.size() &&
                    text.find('\\', newline + 1) == std::string::npos &&
                    text.find('\\') == newline && text.find('\'') == std::string::npos)
            << key << ": \"" << text << "\"";
    }
    EXPECT_EQ(texts.at("web_compcount1"), "");
    EXPECT_EQ(texts.at("web_warn_server_end"), ".");
    EXPECT_EQ(texts.at("web_selfupgrade_autorefresh3"), ".");
    for (const char* key : {"web_install_product_legend1", "web_instead_of"})
        EXPECT_TRUE(texts.at(key).ends_with(": ")) << key;
    EXPECT_TRUE(texts.at("web_required_preferences").starts_with(" - "));
    const std::pair<const char*, const char*> names[] = {
        {"web_caption", "Vellomark"},
        {"web_intro1", "Vellomark"},
        {"web_intro2", "Vellomark"},
        {"web_official_server", "Vellomark"},
        {"web_product_source", "Vellomark"},
        {"web_selfupgrade_prepare", "Vellomark"},
        {"web_selfupgrade_ready", "Vellomark"},
        {"web_short_intro", "Vellomark"},
        {"web_short_or_intro", "Vellomark"},
        {"web_yarrowby_using", "Vellomark"},
        {"web_freebsd_ports", "FreeBSD"},
        {"web_ports_tarball", "FreeBSD"},
        {"web_ports_cvsup", "cvsup"},
        {"web_local_path", ".inf3"},
        {"web_mirror_url", ".inf3"},
        {"web_releases_no_avail", "preferences.html"}};
    for (const auto& [key, name] : names)
        EXPECT_TRUE(holdsName(texts.at(key), name)) << key << " lacks " << name;
}

// Each language's own marks: a mark that a table writes only in the given
// keys, or that the given keys must hold.
struct MarkRule {
    const char* language;
    MessageTable kind;
    const char* mark;
    // The keys that may hold the mark; none when empty, any when `anywhere`.
    std::set<std::string> onlyIn;
    // The keys that must hold it.
    std::set<std::string> in;
    bool anywhere = false;
};

const std::set<std::string> kHelp = {"usage10", "usage20", "usage30"};

std::set<std::string> with(std::set<std::string> keys, const std::set<std::string>& more) {
    keys.insert(more.begin(), more.end());
    return keys;
}

// The Japanese error texts that quote a name or a value in corner brackets.
const std::set<std::string> kJapaneseCornerQuoted = {"err_bad_keypackages",
                                                     "err_bad_ports_url",
                                                     "err_bad_regexp",
                                                     "err_bool_val",
                                                     "err_curl_init",
                                                     "err_curl_setup",
                                                     "err_deps_resolve_build",
                                                     "err_inf3_bcfg",
                                                     "err_inf3_noid",
                                                     "err_inf3_osarch",
                                                     "err_inf3_osname",
                                                     "err_inf3_osver",
                                                     "err_inf3_relid",
                                                     "err_inf3_relname",
                                                     "err_inf3_relver",
                                                     "err_inf3_upgalw",
                                                     "err_inf3_vndr",
                                                     "err_inf_fname",
                                                     "err_no_apt",
                                                     "err_rc_eqsign",
                                                     "err_rc_line",
                                                     "err_rc_value",
                                                     "err_repodata_badcond",
                                                     "err_repodata_depname",
                                                     "err_spsepval",
                                                     "err_unable_to_satisfy_version",
                                                     "err_unpack_noports"};
// The Japanese console rows that open with "警告：" (a full-width colon).
const std::set<std::string> kJapaneseFullWidthWarnings = {
    "err_downl_ports_index",     "err_no_pagers",       "err_read_node_nimbolist",
    "err_read_port_options",     "err_send_mail",       "err_set_port_options",
    "err_set_proxyvar",          "err_update_binindex", "err_update_pkg_dbase",
    "err_update_ports_binindex", "err_qxagent_connect", "err_qxagent_resp",
    "new_build_avail",           "no_base_nimbo",       "packages_install_kernel",
    "std_tmpl_detected"};
// The Chinese error rows that keep ASCII apostrophes and double quotes, and
// put the place in a file in full-width parentheses.
const std::set<std::string> kChineseApostrophes = {"err_rc_eqsign", "err_rc_line", "err_rc_value",
                                                   "err_src_args", "err_unable_to_satisfy_version"};
const std::set<std::string> kChineseDoubleQuotes = {"err_bad_ports_url", "err_downgrade"};
const std::set<std::string> kChinesePlaces = {
    "err_inf3_bcfg",    "err_inf3_osarch", "err_inf3_osname", "err_inf3_osver", "err_inf3_relid",
    "err_inf3_relname", "err_inf3_relver", "err_inf3_upgalw", "err_inf3_vndr"};
const std::set<std::string> kCancelConfirms = {"web_iup_cancel_confirm", "web_ac_cancel_confirm",
                                               "web_uc_cancel_confirm",
                                               "web_install_cancel_confirm"};

const std::vector<MarkRule> kMarkRules = {
    // Japanese: corner brackets for quotations, ASCII question marks and colons
    // of prompts, full-width brackets for a few remarks.
    {"Japanese", MessageTable::errors, "「", kJapaneseCornerQuoted, kJapaneseCornerQuoted},
    {"Japanese",
     MessageTable::errors,
     "\"",
     {"err_deps_install_build", "err_downgrade"},
     {"err_deps_install_build", "err_downgrade"}},
    {"Japanese", MessageTable::errors, "'", {"err_src_args"}, {"err_src_args"}},
    {"Japanese", MessageTable::console, "\"", kHelp, {}},
    {"Japanese",
     MessageTable::console,
     "'",
     with(kHelp, {"diskspace_page_body1"}),
     {"diskspace_page_body1"}},
    {"Japanese",
     MessageTable::console,
     "「",
     {},
     {"err_dep_from_pkg_unresolved", "err_pkg_clash", "err_pkg_depconfl", "err_pkg_downgrade",
      "err_pkg_fileconfl", "pkg_select_reason", "pkg_select_depend", "ports_cvsup_file_exist",
      "releases_no_avail"},
     true},
    {"Japanese",
     MessageTable::console,
     "（",
     with(kHelp,
          {"message_press_enter", "pkg_select_depend", "proxy_enter_host", "proxy_enter_username"}),
     {"message_press_enter", "pkg_select_depend", "proxy_enter_host", "proxy_enter_username"}},
    {"Japanese", MessageTable::console, "［", {"proxy_page_body"}, {"proxy_page_body"}},
    {"Japanese", MessageTable::console, "？", {}, {}},
    {"Japanese", MessageTable::console, "：", kJapaneseFullWidthWarnings,
     kJapaneseFullWidthWarnings},
    {"Japanese", MessageTable::web, "？", {}, {}},
    {"Japanese", MessageTable::web, "…", {}, {}},
    {"Japanese", MessageTable::web, "：", {"web_progress_inactivity"}, {"web_progress_inactivity"}},
    {"Japanese",
     MessageTable::web,
     "［続行］",
     {"web_bestwith_outtro", "web_components_deps_outtro"},
     {"web_bestwith_outtro", "web_components_deps_outtro"}},
    // Chinese: curly quotation marks, but for the apostrophes around a few
    // values and the double quotes of a sample address and of the rc-file
    // line; one ASCII comma in the web table, and questions in full width.
    {"Chinese (Simplified)", MessageTable::errors, "'", kChineseApostrophes, kChineseApostrophes},
    {"Chinese (Simplified)", MessageTable::errors, "\"", kChineseDoubleQuotes,
     kChineseDoubleQuotes},
    {"Chinese (Simplified)", MessageTable::errors, "（", kChinesePlaces, kChinesePlaces},
    {"Chinese (Simplified)",
     MessageTable::web,
     ",",
     {"web_warn_server_or"},
     {"web_warn_server_or"}},
    {"Chinese (Simplified)", MessageTable::web, "\n", {}, {}},
    {"Chinese (Simplified)", MessageTable::web, "？", {}, kCancelConfirms, true},
    {"Chinese (Traditional)", MessageTable::errors, "'", kChineseApostrophes, kChineseApostrophes},
    {"Chinese (Traditional)", MessageTable::errors, "\"", kChineseDoubleQuotes,
     kChineseDoubleQuotes},
    {"Chinese (Traditional)", MessageTable::errors, "（", kChinesePlaces, kChinesePlaces},
    {"Chinese (Traditional)",
     MessageTable::web,
     ",",
     {"web_warn_server_or"},
     {"web_warn_server_or"}},
    {"Chinese (Traditional)", MessageTable::web, "？", {}, kCancelConfirms, true},
};

// The word a row opens with where its English text opens with "Warning:",
// "Warning!", "Attention!" or "Notice:", as each language gives it.
struct Opening {
    const char* language;
    const char* opening;
    std::set<std::string> keys;
};

const std::set<std::string> kChineseFullWidthWarnings = {
    "err_apt_reference",         "err_no_pagers",       "err_read_node_nimbolist",
    "err_read_port_options",     "err_send_mail",       "err_set_port_options",
    "err_set_proxyvar",          "err_update_binindex", "err_update_pkg_dbase",
    "err_update_ports_binindex", "err_qxagent_connect", "err_qxagent_resp",
    "new_build_avail",           "no_base_nimbo",       "packages_install_kernel"};
const std::set<std::string> kChineseWarningsWithBlank = {
    "err_downl_ports_index", "std_tmpl_detected", "warn_apt_cdrom_in_source"};
const std::set<std::string> kChineseExclaimedWarnings = {"ignored_hostname_chk", "error_sys_unsure",
                                                         "err_get_free_space", "err_rm_tmpdir",
                                                         "err_qxagent_connect_rsn"};

const std::vector<Opening> kOpenings = {
    {"Japanese", "警告： ", kJapaneseFullWidthWarnings},
    {"Japanese",
     "警告: ",
     {"err_apt_reference", "ignored_hostname_chk", "warn_apt_cdrom_in_source"}},
    {"Japanese",
     "警告！ ",
     {"error_sys_unsure", "err_get_free_space", "err_rm_tmpdir", "err_qxagent_connect_rsn"}},
    {"Japanese", "注意！ ", {"error_sys_broken"}},
    {"Japanese", "注記: ", {"install_again"}},
    {"Chinese (Simplified)", "警告：", kChineseFullWidthWarnings},
    {"Chinese (Simplified)", "警告: ", kChineseWarningsWithBlank},
    {"Chinese (Simplified)", "警告！", kChineseExclaimedWarnings},
    {"Chinese (Simplified)", "注意：", {"install_again"}},
    {"Chinese (Simplified)", "注意！", {"error_sys_broken"}},
    {"Chinese (Simplified)", "错误！", {"err_read_prodsinfo"}},
    {"Chinese (Traditional)", "警告：", kChineseFullWidthWarnings},
    {"Chinese (Traditional)", "警告: ", kChineseWarningsWithBlank},
    {"Chinese (Traditional)", "警告！", kChineseExclaimedWarnings},
    {"Chinese (Traditional)", "注意：", {"install_again"}},
    {"Chinese (Traditional)", "注意！", {"error_sys_broken"}},
    {"Chinese (Traditional)", "錯誤！", {"err_read_prodsinfo"}},
};

// Chinese error rows whose colon is the ASCII one, before a blank, a line
// break or the end; every other such colon is full-width.
const std::set<std::string> kChineseAsciiColons = {
    "err_bad_match_arg",         "err_exec_cmd_not_found",
    "err_exec_systemfail",       "err_rc_syntax",
    "err_rpmtrans_read",         "err_rpmtrans_sig",
    "err_self_upgrade_failed",   "err_src_args",
    "err_ssl_strong_recomended", "err_unkn_arg",
    "err_unkn_pkgtype"};
const std::map<std::string, std::set<std::string>> kAsciiColonKeys = {
    {"Chinese (Simplified)", kChineseAsciiColons}, {"Chinese (Traditional)", kChineseAsciiColons}};

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(point);
        i += length;
    }
    return out;
}

bool isHan(char32_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }
bool isKana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }
bool isLatinOrDigit(char32_t c) { return c < 0x80 && std::isalnum(static_cast<int>(c)); }

// Japanese sets a blank between its words and a Latin word, a number or a
// "%s" (PREPアクション is written as one word); Chinese web texts set none.
struct Spacing {
    const char* language;
    MessageTable kind;
    bool blankBetween;
    std::set<std::string> except;
};
const std::vector<Spacing> kSpacings = {
    {"Japanese", MessageTable::errors, true, {"err_prep_actions_failed"}},
    {"Japanese", MessageTable::web, true, {}},
    {"Chinese (Simplified)", MessageTable::web, false, {}},
    {"Chinese (Traditional)", MessageTable::web, false, {}},
};

// The first place where the text breaks its spacing rule, or an empty string.
std::string spacingFault(std::string text, bool blankBetween) {
    // The line break of a dialog text is a break, not a letter.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.replace(at, 2, "\n");
    const std::u32string points = codePoints(text);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const char32_t a = points[i], b = points[i + 1];
        if (blankBetween) {
            const bool word = isHan(a) || isKana(a), nextWord = isHan(b) || isKana(b);
            const bool latin = isLatinOrDigit(a) || a == '%',
                       nextLatin = isLatinOrDigit(b) || b == '%';
            if ((word && nextLatin) || (latin && nextWord))
                return "at character " + std::to_string(i);
        } else if (b == ' ' && i + 2 < points.size()) {
            const char32_t c = points[i + 2];
            if ((isHan(a) && isLatinOrDigit(c)) || (isLatinOrDigit(a) && isHan(c)))
                return "at character " + std::to_string(i);
        }
    }
    return "";
}

TEST_P(EveryLanguage, TextsWriteTheMarksOpeningsAndBlanksOfTheirLanguage) {
    const TranslatedLanguage& language = GetParam();
    std::map<MessageTable, std::map<std::string, std::string>> texts;
    for (const Table& table : tablesOf(language)) texts[table.kind] = textsOf(table.rows);
    bool ruled = false;
    for (const MarkRule& rule : kMarkRules) {
        if (language.name != std::string(rule.language) || texts[rule.kind].empty()) continue;
        ruled = true;
        for (const auto& [key, text] : texts[rule.kind]) {
            const bool holds = text.find(rule.mark) != std::string::npos;
            if (holds && !rule.anywhere) {
                EXPECT_TRUE(rule.onlyIn.count(key))
                    << key << " must not hold \"" << rule.mark << "\": \"" << text << "\"";
            }
            if (rule.in.count(key)) {
                EXPECT_TRUE(holds) << key << " lacks \"" << rule.mark << "\": \"" << text << "\"";
            }
        }
    }
    const auto& console = texts[MessageTable::console];
    for (const Opening& opening : kOpenings) {
        if (language.name != std::string(opening.language) || console.empty()) continue;
        ruled = true;
        const std::string prefix = opening.opening;
        for (const std::string& key : opening.keys) {
            const std::string& text = console.at(key);
            EXPECT_TRUE(text.starts_with(prefix) &&
                        (prefix.ends_with(" ") || text.compare(prefix.size(), 1, " ") != 0))
                << key << " must open with \"" << prefix << "\": \"" << text << "\"";
        }
    }
    auto colons = kAsciiColonKeys.find(language.name);
    if (colons != kAsciiColonKeys.end() && !texts[MessageTable::errors].empty()) {
        for (const auto& [key, text] : texts[MessageTable::errors]) {
            for (size_t at = text.find(':'); at != std::string::npos; at = text.find(':', at + 1))
                if (at + 1 == text.size() || text[at + 1] == ' ' || text[at + 1] == '\n') {
                    EXPECT_TRUE(colons->second.count(key))
                        << key << " takes the full-width colon: \"" << text << "\"";
                }
            EXPECT_EQ(text.find("\xEF\xBC\x9A "), std::string::npos)
                << key << ": no blank after a full-width colon";
        }
    }
    for (const Spacing& spacing : kSpacings) {
        if (language.name != std::string(spacing.language) || texts[spacing.kind].empty()) continue;
        ruled = true;
        for (const auto& [key, text] : texts[spacing.kind])
            if (!spacing.except.count(key)) {
                EXPECT_EQ(spacingFault(text, spacing.blankBetween), "")
                    << key << ": \"" << text << "\"";
            }
    }
    if (!ruled) GTEST_SKIP() << "no marks of its own to check";
}

std::string languageName(const ::testing::TestParamInfo<TranslatedLanguage>& info) {
    std::string name;
    for (char c : std::string_view(info.param.locale))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Translations, EveryLanguage,
                         ::testing::ValuesIn(translatedLanguages().begin(),
                                             translatedLanguages().end()),
                         languageName);

}  // namespace
