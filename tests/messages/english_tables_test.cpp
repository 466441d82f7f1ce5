// The English tables: exact texts, table sizes, the order of the fills, and the
// printf-style contract between each text and the code that formats it.
#include "messages/english_tables.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/messages_rep.h"
#include "message_text_checks.h"

namespace {

using yb::test::directives;
using yb::test::sampleValues;

// Pairs a table's label, used in failure messages, with a span over its rows, so the rows are
// viewed rather than copied.
struct EnglishTable {
    const char* name;
    std::span<const MessageRow> rows;
};

// The labels "web" and "errors" are the strings the prefix test compares against, so renaming one
// changes which prefix rule applies to that table.
std::vector<EnglishTable> englishTables() {
    return {{"console", englishConsoleRows()},
            {"web", englishWebRows()},
            {"errors", englishErrorRows()}};
}

// Formats `text` as the callers do: Boost.Format with every error check on.
std::string formatChecked(const std::string& text, const std::vector<std::string>& values) {
    boost::format formatter(text);
    // Turns on every Boost.Format error bit, so a text with fewer or more directives than values
    // throws too_few_args or too_many_args instead of producing output. The directive-count and
    // caller tests depend on these throws.
    formatter.exceptions(boost::io::all_error_bits);
    for (const std::string& value : values) formatter % value;
    return formatter.str();
}

// Selects en_US before each test so getMessage returns the English texts whatever locale an
// earlier test left set.
class EnglishCatalogue : public ::testing::Test {
protected:
    void SetUp() override { Messages::setLocale("en_US"); }
};

// Key and the exact English text expected for it.
struct EnglishTextCase {
    const char* key;
    const char* text;
};

// Texts whose blanks, line breaks, quotes, entities or emptiness are easy to get wrong.
const EnglishTextCase kSampleTexts[] = {
    {"Yarrowby", "Vellomark Products Installer"},
    {"err_lock_get", "Failed to lock the file &lt;file name&gt; due to system error."},
    {"err_bad_semnum",
     "An error occurred during attempt to lock a file. Error in Lock.cpp, line .."},
    {"err_bad_match_arg",
     "Internal installer error: the NULL argument is specified instead of text string "
     "(Regexp.cpp:match(), line 31)."},
    {"err_no_cm", "Internal error in SourceSysStd, line 36: ComponentManager object is missing."},
    {"err_empty_version", "Version is not specified. Error in Version, line 91."},
    {"err_no_debpartver", "An internal error occurred in DebVersion, line &lt;line number&gt;"},
    {"err_csv_no_quote",
     "Malformed comma-separated list.\nWhen specifying values containing white spaces,\nenclose "
     "each value in double quotation marks."},
    {"err_unkn_arg",
     "Command line parse error: There must be no more arguments after options.\nThe following "
     "arguments was found after last option:\n"},
    {"err_rc_param", "Unknown parameter in rc file: "},
    {"err_repodata_badnumber", "Invalid number format in the file %s,  %s."},
    {"err_deps_resolve_build", "Unable to install the \"%s\" package."},
    {"err_deps_install_build",
     "The dependency for \"%s\" required\n by the \"%s\" package could not be resolved."},
    {"err_no_space2",
     "File could not be downloaded, probably due to insufficient amount of free disk space.\n"},
    {"err_zypper_version_unsupported",
     "An unsupported version of Zypper detected (at least 0.11.6 is required).\nInstallation "
     "will not continue"},
    {"err_bad_ports_url",
     "The URL of the ports archive that you specified is incorrect or incomplete.\nThe URL must "
     "look like \"ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz\"."},
    {"err_self_upgrade_failed",
     "Unable to obtain the latest version of Vellomark Products Installer: "},
    {"param_password_too_short",
     "The specified password is too short. The password should be at least %s characters "
     "long."},
    {"error_sys_unsure",
     "Warning! Not all packages were installed.\nPlease check if your system services are "
     "operable."},
    {"error_rep_none", ""},
    {"user_canceled", "Interrupted by user"},
    {"goto_webinterface_url",
     "\nWeb interface is now started.\n  Please visit %s in your browser.\n\n"},
    {"webinterface_exit_by_timeout",
     " Vellomark Products Installer was closed because of a long period of inactivity."},
    {"major_updates_skipped",
     "Available updates were not installed because they are major updates, and batch\nmode "
     "installation of such updates is forbidden by the current setting\nof "
     "--disable-major-updates option.\n"},
    {"process_done", "done"},
    {"process_failed", "failed"},
    {"wizard_current_settings", "Current settings:"},
    {"yesno_bottom", "Y) Yes;  N) No\nType Y for yes, or N for No: "},
    {"strong_yesno_bottom", "Type either Yes or No: \n"},
    {"source_product_source", " Install products from "},
    {"proxy_page_body",
     "If you are behind a firewall and use an HTTP proxy, you should specify the proxy server "
     "below.\nIf your proxy requires authentication, select \"Use authentication\"\nand specify "
     "the username and password"},
    {"diskspace_page_body1",
     "Product and operating system packages will be downloaded and saved to the \ndirectory '"},
    {"packages_page_bottom",
     "N) Install packages;\nS) Show a list of packages; L) Return to primary components "
     "list;\nQ) Cancel installing; \nSelect an action [N]: "},
    {"options_page_body5",
     "\nComponent '%s': all required parameters were defined.\n\nR) Redefine the values I just "
     "entered; N) Proceed further\nSelect an action [N]: "},
    {"pkg_select_depend", "    \"%s\" from \"%s\""},
    {"err_pkg_downgrade",
     "Unable to downgrade '%s' package to version %s:\n  version %s is currently installed."},
    {"web_caption", "Vellomark Products Installer"},
    {"web_releases_no_avail",
     "There are no products for your operating system<br>( %s ) available<br> from the "
     "selected source.<br><br>You can try <a href=\"preferences.html\">using another "
     "source</a>.<br>"},
    {"web_iup_cancel_confirm", "Product installation was not finished.\\nCancel anyway?"},
    {"web_uc_cancel_confirm", "Updating of components was not finished.\\nCancel anyway?"},
    {"web_compcount1", ""},
    {"web_compcount2", " of "},
    {"web_compcount3", " selected"},
    {"web_components_deps_intro2", ""},
    {"web_copyright_notice", ""},
    {"web_warn_server_or", ", or"},
    {"web_warn_server_end", "."},
    {"web_mirror_url", "URL to the directory with .inf3 file "},
    {"web_required_preferences", " - required fields"},
};

// Exact comparison, so the trailing blank in err_rc_param, the double blank in
// err_repodata_badnumber and the empty texts are all checked byte for byte.
TEST_F(EnglishCatalogue, SampleKeysHaveTheirExactTexts) {
    for (const EnglishTextCase& sample : kSampleTexts)
        EXPECT_EQ(Messages::getMessage(sample.key), sample.text) << sample.key;
}

// Every row of all three tables must come back from the lookup exactly as stored, which fails if a
// key shared with another table, or any later step, replaces an English text.
TEST_F(EnglishCatalogue, EveryRowOfEveryTableIsLookedUpUnchanged) {
    for (const EnglishTable& table : englishTables())
        for (const MessageRow& row : table.rows)
            EXPECT_EQ(Messages::getMessage(row.key), row.text) << table.name << ": " << row.key;
}

// Counts are written as the published figure plus the added keys listed above. The size checks
// equal the sums of each map's values: console 215 + 16 + 5 + 1 = 237 = 229 + 3 + 4 + 1.
TEST(EnglishTables, SizesAndDirectiveCountsMatchTheCatalogue) {
    // Beyond the published texts, the console table holds the empty `error_rep_none`,
    // texts for `download_complete` (none) and `warn_deprecated_option` (one "%s"),
    // the heading and three lines of support contacts (none, then one each),
    // and `wait_package_manager_step` (none) for a cancel that waits for the
    // package manager; the error table one for `err_start_remote_monitor_server`
    // (none).
    struct Expected {
        const char* name;
        std::span<const MessageRow> rows;
        // Maps a directive count to the number of rows holding that many directives.
        std::map<int, int> byDirectives;
    };
    const Expected expected[] = {
        {"console", englishConsoleRows(), {{0, 211 + 2 + 1 + 1}, {1, 12 + 1 + 3}, {2, 5}, {3, 1}}},
        {"web", englishWebRows(), {{0, 118 + 1}, {1, 1}}},
        {"errors", englishErrorRows(), {{0, 150 + 1}, {1, 85}, {2, 38}}},
    };
    EXPECT_EQ(englishConsoleRows().size(), 229u + 3u + 4u + 1u);
    EXPECT_EQ(englishWebRows().size(), 119u + 1u);
    EXPECT_EQ(englishErrorRows().size(), 273u + 1u);
    for (const Expected& table : expected) {
        std::map<int, int> byDirectives;
        // Collects keys within one table; a failed insert reports a key repeated inside that
        // table.
        std::set<std::string> keys;
        for (const MessageRow& row : table.rows) {
            ++byDirectives[directives(row.text)];
            EXPECT_TRUE(keys.insert(row.key).second) << table.name << " repeats " << row.key;
        }
        EXPECT_EQ(byDirectives, table.byDirectives) << table.name;
    }
}

// Web keys must start with web_, error keys with err_ or param_, and console keys are only
// required not to start with web_. The owner map also rejects any key found in two tables.
TEST(EnglishTables, KeysFollowTheirTablesPrefixesAndNoKeyStandsInTwoTables) {
    std::map<std::string, std::string> owner;
    for (const EnglishTable& table : englishTables()) {
        for (const MessageRow& row : table.rows) {
            const std::string_view key = row.key;
            const bool web = key.starts_with("web_");
            const bool error = key.starts_with("err_") || key.starts_with("param_");
            const std::string_view name = table.name;
            if (name == "web") {
                EXPECT_TRUE(web) << key;
            } else if (name == "errors") {
                EXPECT_TRUE(error) << key;
            } else {
                EXPECT_FALSE(web) << key;
            }
            // emplace fails on a key that is already owned, and `at` then points at the first
            // table's entry, so the message names both tables.
            auto [at, fresh] = owner.emplace(row.key, table.name);
            EXPECT_TRUE(fresh) << key << " in " << at->second << " and " << table.name;
        }
    }
}

// Seeds a catalogue with stale texts and then fills it from the three tables. Each assign must
// overwrite keys already present. The final size equals the row total only if the tables share no
// key and every seeded key belongs to one of them.
TEST(EnglishTables, AFillReplacesWhatAnEarlierTableStored) {
    Messages::messages_rep catalogue("C");
    catalogue.texts["err_lock_locked"] = "stale console text";
    catalogue.texts["web_caption"] = "stale";
    catalogue.texts["hello_page_hdr"] = "stale";
    catalogue.assign(englishErrorRows());
    catalogue.assign(englishWebRows());
    catalogue.assign(englishConsoleRows());
    EXPECT_EQ(catalogue.texts["err_lock_locked"],
              "Vellomark Products Installer is already running.");
    EXPECT_EQ(catalogue.texts["web_caption"], "Vellomark Products Installer");
    EXPECT_EQ(catalogue.texts["hello_page_hdr"],
              "Welcome to the Vellomark Installation and Upgrade Wizard!");
    EXPECT_EQ(catalogue.texts.size(),
              englishConsoleRows().size() + englishWebRows().size() + englishErrorRows().size());
}

// Formats each text with exactly as many sample values as it has directives. The values must
// appear in order, and a text with none must come back unchanged. One value fewer must throw
// too_few_args, and one more must throw too_many_args.
TEST(EnglishTables, EveryTextFormatsWithExactlyItsDirectiveCount) {
    for (const EnglishTable& table : englishTables()) {
        for (const MessageRow& row : table.rows) {
            const int count = directives(row.text);
            // A negative count marks a '%' that is not "%s". Because the loops sit in the test
            // body, this ASSERT ends the whole test at the first such row.
            ASSERT_GE(count, 0) << row.key << " holds a '%' that is not \"%s\"";
            const std::vector<std::string> values = sampleValues(count);
            std::string result;
            ASSERT_NO_THROW(result = formatChecked(row.text, values)) << row.key;
            // Each search starts where the previous value was found, so a value that appears only
            // before its predecessor is reported as lost or reordered.
            size_t at = 0;
            for (const std::string& value : values) {
                at = result.find(value, at);
                ASSERT_NE(at, std::string::npos) << row.key << " lost or reordered " << value;
            }
            if (count == 0) {
                EXPECT_EQ(result, row.text) << row.key;
            } else {
                // Skipped for zero directives, since there is no count below zero to try.
                EXPECT_THROW(formatChecked(row.text, sampleValues(count - 1)),
                             boost::io::too_few_args)
                    << row.key;
            }
            EXPECT_THROW(formatChecked(row.text, sampleValues(count + 1)), boost::io::too_many_args)
                << row.key;
        }
    }
}

// A key and the number of values its caller passes to the formatter.
struct CallerCase {
    const char* key;
    int values;
};

// How many values the code that shows each text feeds the formatter.
const CallerCase kCallers[] = {
    // Options, rc file and command line.
    {"err_rc_line", 1},
    {"err_rc_eqsign", 1},
    {"err_rc_value", 1},
    {"err_rcfile_open", 1},
    {"err_bool_val", 2},
    {"err_cmd_override", 2},
    {"err_misfile", 1},
    {"err_fileread2", 2},
    {"err_file_create", 1},
    {"err_spsepval", 1},
    {"warn_deprecated_option", 1},
    // Command runner, operating-system detection, regular expressions.
    {"err_exec_cmd_not_found", 1},
    {"err_empty_output", 1},
    {"err_define_osversion", 1},
    {"err_bad_regexp", 2},
    // Locks, downloads, packages, catalogue and back ends.
    {"err_lock_failed", 2},
    {"err_deps_badpkg", 1},
    {"err_pkg_dwnld", 2},
    {"err_mk5check", 1},
    {"err_open_missingdir", 1},
    {"err_download_mkdir", 1},
    {"err_pkgread", 1},
    {"err_bad_prodverfile", 1},
    {"err_cvsup_create", 2},
    {"err_pupgr_port_old", 2},
    {"err_no_diskspace", 2},
    {"err_misheaders", 2},
    {"err_downgrade", 1},
    {"err_comp_instalr", 1},
    {"err_incompatible_products", 2},
    {"err_no_space", 1},
    {"err_srclist_backup", 1},
    {"err_rpmtrans_pipe", 1},
    {"read_dir_pkginfo", 1},
    // Driver, wizard and web pages.
    {"goto_webinterface_url", 1},
    {"ignored_hostname_chk", 1},
    {"insttypes_page_hdr1", 1},
    {"components_page_num_selected", 2},
    {"releases_no_avail", 1},
    {"err_pkg_downgrade", 3},
    {"deps_long_report", 1},
    {"web_releases_no_avail", 1},
    // Texts shown unchanged, or passed through the formatter with no value.
    {"err_rc_param", 0},
    {"err_noquote_closed", 0},
    {"err_unkn_arg", 0},
    {"err_csv_no_quote", 0},
    {"err_ssl_strong_recomended", 0},
    {"err_lock_locked", 0},
    {"err_lock_get", 0},
    {"download_complete", 0},
    {"err_start_remote_monitor_server", 0},
};

// Each text must be free of the "_(non_localized)" marker and must format without throwing when
// given exactly the number of values its caller passes; with every error bit on, any mismatch
// throws. For example, err_pkg_downgrade takes three.
TEST_F(EnglishCatalogue, CallersFeedEachTextTheValuesItAsksFor) {
    for (const CallerCase& caller : kCallers) {
        const std::string& text = Messages::getMessage(caller.key);
        EXPECT_EQ(text.find("_(non_localized)"), std::string::npos) << caller.key;
        EXPECT_NO_THROW(formatChecked(text, sampleValues(caller.values))) << caller.key;
    }
}

// These three keys must now hold full sentences; warn_deprecated_option places its one value
// inside quotes.
TEST_F(EnglishCatalogue, KeysOnceWithoutTextNowReadAsSentences) {
    EXPECT_EQ(formatChecked(Messages::getMessage("warn_deprecated_option"), {"DO_CVSUP"}),
              "Warning: The deprecated option 'DO_CVSUP' was ignored.");
    EXPECT_EQ(Messages::getMessage("download_complete"),
              "the file is already present and its checksum matches.");
    EXPECT_EQ(Messages::getMessage("err_start_remote_monitor_server"),
              "Failed to start the server for reporting the installation status.");
}

}  // namespace
