// The one check over every translated language and every key: the key sets,
// the "%s" directives each caller feeds, and the rules that the console pages
// and the web pages rely on. A language whose tables are still empty is
// reported as skipped; once a table has rows, it is held to all of this.
#include <gtest/gtest.h>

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
    EXPECT_EQ(shared[MessageTable::console], 226);
    EXPECT_EQ(shared[MessageTable::web], 119);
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
    // The support form's address stands inside its sentence, so the next contact line follows
    // without an empty line.
    {"Chinese (Traditional)", {"error_supp_contacts_form"}},
};
// Languages written without blanks between words keep only the line breaks at
// the edges of the English texts.
const std::set<std::string> kLineBreaksOnly = {"Japanese", "Chinese (Simplified)",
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
// Traditional Chinese joins values to its pieces without blanks, ends two
// prompts with a full-width colon, and ends the support form's line with one
// line break.
const std::set<std::pair<std::string, std::string>> kOwnLayout = {
    {"Italian", "components_page_bottom_toggle_groups"},
    {"Russian", "releases_upgrade_request2"},
    {"Chinese (Traditional)", "components_page_hdr1"},
    {"Chinese (Traditional)", "diskspace_page_body2"},
    {"Chinese (Traditional)", "diskspace_page_body3"},
    {"Chinese (Traditional)", "download_file"},
    {"Chinese (Traditional)", "err_chk_md5"},
    {"Chinese (Traditional)", "err_get_free_space"},
    {"Chinese (Traditional)", "err_port_mtime"},
    {"Chinese (Traditional)", "err_qxagent_connect_rsn"},
    {"Chinese (Traditional)", "err_read_port_options"},
    {"Chinese (Traditional)", "err_rm_tmpdir"},
    {"Chinese (Traditional)", "err_set_port_options"},
    {"Chinese (Traditional)", "error_supp_contacts_form"},
    {"Chinese (Traditional)", "install_install_package"},
    {"Chinese (Traditional)", "install_install_port"},
    {"Chinese (Traditional)", "install_remove"},
    {"Chinese (Traditional)", "install_upgrade_port"},
    {"Chinese (Traditional)", "packages_page_body2"},
    {"Chinese (Traditional)", "packages_page_body4"},
    {"Chinese (Traditional)", "packages_page_body6"},
    {"Chinese (Traditional)", "ports_update_by"},
    {"Chinese (Traditional)", "proxy_page_bottom"},
    {"Chinese (Traditional)", "proxy_proxy_host"},
    {"Chinese (Traditional)", "read_dir_pkglist"},
    {"Chinese (Traditional)", "releases_upgrade_request2"},
    {"Chinese (Traditional)", "source_page_bottom"},
    {"Chinese (Traditional)", "source_product_source"},
    {"Chinese (Traditional)", "source_system_source"}};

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
            key, [](const std::string& t) { return endsWithPrompt(t) && t.back() == ' '; },
            "must end with its prompt and a blank");
    for (const char* key : kAskLinePrompts)
        check(
            key,
            [](const std::string& t) {
                return !t.empty() && t.back() != ' ' && !endsWithPrompt(t);
            },
            "is completed by the page with ': '");
    for (const char* key : kTrailingBlank)
        check(
            key, [](const std::string& t) { return t.ends_with(" "); }, "needs its trailing blank");
    for (const char* key : kLeadingBlank)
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

// Joined web fragments whose edges a language sets otherwise, as that language
// is given: Traditional Chinese puts no blank between its words and a joined
// number, name or link.
const std::set<std::pair<std::string, std::string>> kOwnWebEdges = {
    {"Chinese (Traditional)", "web_compcount2"},
    {"Chinese (Traditional)", "web_compcount3"},
    {"Chinese (Traditional)", "web_compdep_for"},
    {"Chinese (Traditional)", "web_selfupgrade_autorefresh1"},
    {"Chinese (Traditional)", "web_works_better"}};

TEST_P(EveryLanguage, WebTextsAreValidWhereThePagesPutThem) {
    const auto texts = textsOf(GetParam().web());
    if (texts.empty()) GTEST_SKIP() << "no web table";
    auto ownEdges = [&](const char* key) { return kOwnWebEdges.count({GetParam().name, key}) > 0; };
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
    if (!ownEdges("web_selfupgrade_autorefresh1")) EXPECT_TRUE(refresh.ends_with(" ")) << refresh;
    EXPECT_FALSE(text("web_selfupgrade_autorefresh3").starts_with(" "));

    EXPECT_EQ(text("web_components_deps_intro2"), "");
    const std::string count1 = text("web_compcount1"), count2 = text("web_compcount2"),
                      count3 = text("web_compcount3");
    if (!count1.empty()) {
        EXPECT_TRUE(count1.ends_with(" ")) << count1;
        EXPECT_EQ(count3, "");
    } else if (!ownEdges("web_compcount3")) {
        EXPECT_TRUE(count3.starts_with(" ")) << count3;
    }
    if (!ownEdges("web_compcount2"))
        EXPECT_TRUE(count2.starts_with(" ") && count2.ends_with(" ")) << count2;
    for (const char* key : {"web_intro1", "web_intro2", "web_warn_server_or"}) {
        const std::string t = text(key);
        EXPECT_FALSE(t.starts_with(" ") || t.ends_with(" ")) << key << ": \"" << t << "\"";
    }
    const std::string better = text("web_works_better");
    if (!ownEdges("web_works_better"))
        EXPECT_TRUE(better.starts_with(" ") && better.ends_with(" ")) << better;
    for (const char* key : {"web_instead_of", "web_install_product_legend1", "web_compdep_for"})
        if (!ownEdges(key))
            EXPECT_TRUE(text(key).ends_with(" ")) << key << ": \"" << text(key) << "\"";
    EXPECT_TRUE(text("web_required_preferences").starts_with(" -"))
        << text("web_required_preferences");
    EXPECT_NE(text("web_progress_inactivity").find("30"), std::string::npos);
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
