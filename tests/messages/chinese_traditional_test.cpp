// What a Traditional Chinese (Taiwan) reader sees where the catalogue's texts
// are formatted or joined with values, the help page's layout, and the script
// of every Traditional Chinese text.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/format.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/messages.h"
#include "message_text_checks.h"
#include "messages/translated_tables.h"

namespace {

using yb::test::linesOf;

// Locale that SetUp selects, so every lookup made in this fixture's tests reads the Traditional
// Chinese (Taiwan) catalogue unless a key is shown in English under every translated locale.
const char* const kLocale = "zh_TW";

// Fixture that switches the global message locale before each test and switches it back
// afterwards. The locale lives in Messages as shared state, so without TearDown a later test in
// the same binary would look its keys up in Traditional Chinese.
class ChineseTraditional : public ::testing::Test {
protected:
    void SetUp() override { Messages::setLocale(kLocale); }
    // Restores en_US rather than whatever locale was set before, so English-expecting tests that
    // run later see English texts whatever the run order.
    void TearDown() override { Messages::setLocale("en_US"); }
};

// Returns the text for a key under the current locale, which the fixture makes zh_TW; the script
// test below does not call it and reads the tables directly.
std::string text(const char* key) { return Messages::getMessage(key); }

// Feeds the values to Boost.Format in the order given, so the first value fills the first
// directive of the translated text. For example, err_cvsup_create with the supfile path and then
// the template path yields the configuration file before the template, as the expected sentence
// shows.
std::string format(const char* key, const std::vector<std::string>& values) {
    boost::format formatter(text(key));
    for (const std::string& value : values) formatter % value;
    return formatter.str();
}

// One case: `what` labels it in failure output, `shown` is the text as a reader would get it, and
// `expected` is the exact text that must match.
struct Sample {
    const char* what;
    std::string shown;
    std::string expected;
};

// Each sample is built the way the caller builds it: through format, by appending the caller's
// tail to a fixed text, or as the bare text. The expectations therefore pin down where a
// translation puts each value and what it keeps around it, such as the double blank in
// err_inf3_osarch, where the value itself starts with a blank.
TEST_F(ChineseTraditional, FormattedErrorsPutEachValueWhereItsSentenceSpeaksOfIt) {
    const Sample samples[] = {
        {"root element", format("err_inf3_root", {"/tmp/product.inf3"}),
         "未在檔案 /tmp/product.inf3 中找到 XML 根元素"},
        {"wrong value, then the parameter", format("err_bool_val", {"si", "HOLD_PACKAGES"}),
         "您指定了錯誤的值“si”，此值不適用於參數“HOLD_PACKAGES”。\n此參數只能使用“yes”或“no”值。"},
        {"configuration file, then template",
         format("err_cvsup_create", {"/etc/supfile", "/usr/share/supfile.tmpl"}),
         "建立 cvsup 設定檔 /etc/supfile 失敗，所用模板為 /usr/share/supfile.tmpl："},
        {"dependency, then the package needing it",
         format("err_deps_install_build", {"libfoo.so.1", "tavik-core"}),
         "無法解析依賴項“libfoo.so.1”，\n此依賴項為“tavik-core”程式包所需。"},
        {"location of a build attribute", format("err_inf3_osarch", {"b.inf3", " (row 3, col 5)"}),
         "未在檔案 b.inf3（位於  (row 3, col 5)）中找到“os_arch”內部版本內容"},
        {"disk space", format("err_no_diskspace", {"/var/cache/yb", "120"}),
         "/var/cache/yb 中沒有足夠的閒置磁碟空間，您需要釋放 120 MB。"},
        {"rc-file line", format("err_rc_eqsign", {"HOLD_PACKAGES yes"}),
         "'HOLD_PACKAGES yes'.\n一個等號 (=) "
         "丟失。\n所有行的格式應為“parameter_name=parameter_value”。"},
        {"parameter name", text("err_rc_param"), "參數名必須以字母開始。"},
        // Continued by the caller: the reason after the blank, the arguments on lines of their own.
        {"self-upgrade reason", text("err_self_upgrade_failed") + "checksum mismatch",
         "無法獲取最新版Vellomark產品安裝程式: checksum mismatch"},
        {"stray arguments", text("err_unkn_arg") + "extra",
         "命令行解析錯誤: 選項之後不得再有參數。\n在最後一個選項之後發現下列參數:\nextra"},
        {"placeholder references", text("err_lock_get"),
         "因系統錯誤導致檔案 &lt;file name&gt; 鎖定失敗。"},
        // Shown in English under every translated locale.
        {"English only", format("err_incompatible_products", {"A", "B"}),
         "The products 'A' and 'B' cannot be installed on the same server."},
        {"English only", text("err_addrepo_zypper"), "Unable to add repository to zypper"},
    };
    // EXPECT rather than ASSERT, so every sample is checked even after one fails, and the label
    // tells which entry of the array broke.
    for (const Sample& sample : samples) EXPECT_EQ(sample.shown, sample.expected) << sample.what;
}

// Console texts come in pieces split around a number or name, and the caller joins them. Each join
// must read as one sentence. For example, packages_page_body1 + "5" + packages_page_body2 gives a
// two-line sentence whose trailing newline comes from the second piece.
TEST_F(ChineseTraditional, ConsoleLinesReadAsOneSentenceAroundTheirValues) {
    const Sample samples[] = {
        {"selected of all", format("components_page_num_selected", {"3", "10"}), "3/10組件已選"},
        {"missing packages", text("packages_page_body1") + "5" + text("packages_page_body2"),
         "有5個產品正常運作所需的套裝程式\n未在您的系統中找到。\n"},
        {"removed packages", text("packages_page_body5") + "2" + text("packages_page_body6"),
         "包括2要安裝但將被刪除的程式包。\n"},
        {"upgrade question",
         text("releases_upgrade_request1") + "Tavik 9.5" + text("releases_upgrade_request2"),
         "您已安裝此版Tavik 9.5產品。您想要升級此產品嗎？"},
        {"download directory", text("diskspace_page_body1") + "/var/cache/yb" + "'.",
         "即將下載產品和作業系統套裝程式，並儲存至目錄'/var/cache/yb'."},
        {"proxy setting", text("proxy_proxy_host") + "proxy.example.com:3128",
         " 在主機:連接埠處使用代理proxy.example.com:3128"},
        {"web interface address", format("goto_webinterface_url", {"https://h.example.com:8447/"}),
         "\nWeb 介面已啟動。\n請從瀏覽器存取https://h.example.com:8447/。\n\n"},
        {"group title", text("components_page_hdr") + " / Mail", "主組件清單 / Mail"},
        {"single product title", text("components_page_hdr1") + "Tavik", "主組件清單Tavik"},
        {"strict question's answer line",
         text("strong_yesno_bottom") + " [N]: ", "請鍵入 Yes 或 No：\n [N]: "},
        {"downgrade", format("err_pkg_downgrade", {"bind", "9.1", "9.2"}),
         "無法將程式包'bind'降級到版本9.1：\n目前已安裝版本9.2。"},
        {"status", text("status_not_locked"), "yarrowby 未在執行。"},
        {"refused answer", text("wizard_listed_only"), "請輸入所列的其中一個字元。"},
        {"English only", text("process_failed"), "failed"},
    };
    // Same per-sample check as the error test, labelled by `what`.
    for (const Sample& sample : samples) EXPECT_EQ(sample.shown, sample.expected) << sample.what;
}

// Web fragments are joined with the separators the pages add, such as the parentheses around the
// counter and the single blanks around web_warn_server_or. The cancel-dialog text keeps a
// backslash followed by n, written "\\n", rather than a real line break.
TEST_F(ChineseTraditional, WebFragmentsJoinAsThePagesJoinThem) {
    const Sample samples[] = {
        {"group counter",
         "(" + text("web_compcount1") + "3" + text("web_compcount2") + "10" +
             text("web_compcount3") + ")",
         "(3/10已選)"},
        {"cancel dialog", text("web_iup_cancel_confirm"), "產品安裝未完成。\\n仍要取消？"},
        {"server warning",
         text("web_try_reconnect") + " " + text("web_warn_server_or") + " " +
             text("web_check_settings") + text("web_warn_server_end"),
         "嘗試重新連線 , 或 檢查更新伺服器設定."},
        {"self-upgrade paragraph",
         text("web_selfupgrade_autorefresh1") + text("web_selfupgrade_autorefresh2") +
             text("web_selfupgrade_autorefresh3"),
         "此頁稍後會自動更新。<br>若遇到任何問題，請按一下連結."},
        {"dependency line", text("web_compdep_for") + "POP3 server: IMAP server",
         "適用於POP3 server: IMAP server"},
        {"no product for the system", format("web_releases_no_avail", {"Debian 12 x86_64"}),
         "所選來源中沒有<br>( Debian 12 x86_64 )適用於<br>您作業系統的產品。<br><br>請使用<a "
         "href=\"preferences.html\">其他來源</a>。<br>"},
        {"version advice",
         "Tavik v.9.5" + text("web_works_better") + "Sitebuilder v.4.0.<br>" +
             text("web_instead_of") + "Sitebuilder v.3.0",
         "Tavik v.9.5與下列版本搭配效果更佳: Sitebuilder v.4.0.<br>您已選擇: Sitebuilder v.3.0"},
        {"login footer", text("web_copyright") + "<br>" + text("web_copyright_notice"),
         "版權所有©2005-2026，Vellomark。<br>保留所有權利。"},
    };
    for (const Sample& sample : samples) EXPECT_EQ(sample.shown, sample.expected) << sample.what;
}

// The help page is three keys joined in order. The test checks the page's start and end, that
// three options are absent, the order of every option entry, and which lines may start with a
// blank.
TEST_F(ChineseTraditional, HelpListsTheTranslatedOptionsInOrderWithoutTheColumnLayout) {
    const std::string help = text("usage10") + text("usage20") + text("usage30");
    EXPECT_TRUE(help.starts_with("使用: vellomark_installer [OPTIONS]\n\n")) << help;
    // usage10 must end in a blank line, so the option entries begin on a line of their own after
    // the joined heading.
    EXPECT_TRUE(text("usage10").ends_with("\n\n"));
    EXPECT_TRUE(help.ends_with("--usage,\n--help 顯示此說明頁面\n\n"));
    // None of these three options may appear anywhere in the translated help, not even inside
    // another line.
    for (const char* option :
         {"--installation-type", "--show-installation-types", "--show-options"})
        EXPECT_EQ(help.find(option), std::string::npos) << option;

    // Expected option entries in page order, each given as the first token of its entry line.
    const char* const options[] = {"--source",
                                   "--disable-tavik-sys-updates",
                                   "--add-source",
                                   "--show-additional-source-types",
                                   "--show-additional-sources",
                                   "--proxy-host",
                                   "--proxy-port",
                                   "--proxy-user",
                                   "--proxy-password",
                                   "--select-product-id",
                                   "--select-release-id",
                                   "--select-release-latest",
                                   "--select-release-current",
                                   "--install-component",
                                   "--install-everything",
                                   "--upgrade-installed-components",
                                   "--disable-major-updates",
                                   "--allow-kernel-install",
                                   "--install-system-only",
                                   "--use-existing-ports",
                                   "--no-space-check",
                                   "--show-releases",
                                   "--show-all-releases",
                                   "--show-os-list",
                                   "--show-components",
                                   "--show-packages",
                                   "--mirror-os",
                                   "--install-package",
                                   "--reinstall-patch",
                                   "--enable-xml-output",
                                   "--query-status",
                                   "--check-updates",
                                   "--no-daemon",
                                   "--web-interface",
                                   "--ssl-cert",
                                   "--without-ssl",
                                   "--cvsup-host",
                                   "--override-os-name",
                                   "--override-os-vendor",
                                   "--override-os-version",
                                   "--override-os-arch",
                                   "--override-environment",
                                   "--no-clear",
                                   "--target",
                                   "--notify-email",
                                   "--truncate-log",
                                   "--separate-log",
                                   "--debug",
                                   "--version",
                                   "--usage",
                                   "--help"};
    // Each option opens a line of its own, in this order. The example lines
    // after "如:" and the order rule's lines name options too.
    std::vector<std::string> entries;
    // The comparison with a bare "如:" below relies on linesOf returning lines without their line
    // break.
    const std::vector<std::string> lines = linesOf(help);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Strips leading blanks. On an all-blank line find_first_not_of returns npos, and min
        // clamps it to the line's size, so substr yields an empty string instead of throwing; for
        // " ", npos becomes 1 and the result is "".
        const std::string line =
            lines[i].substr(std::min(lines[i].find_first_not_of(' '), lines[i].size()));
        // Skips lines that are not entries, and the example line straight after a "如:" line, which
        // starts with "--" but is not an entry.
        if (!line.starts_with("--") || (i > 0 && lines[i - 1] == "如:")) continue;
        // Lines with a continuation " \" or an " or " belong to examples or to the order rule.
        // Without this skip, "--install-component or ..." would add a second --install-component
        // entry.
        if (line.find(" \\") != std::string::npos || line.find(" or ") != std::string::npos)
            continue;
        // Keeps the name up to the first blank or comma, so "--usage," yields "--usage" and
        // "--help 顯示此說明頁面" yields "--help".
        entries.push_back(line.substr(0, line.find_first_of(" ,")));
    }
    // Comparing whole vectors checks membership, count and order at once.
    EXPECT_EQ(entries, std::vector<std::string>(std::begin(options), std::end(options)));

    // Only the system-only entry keeps the English column, and the next entry follows it at once.
    const std::string systemOnly = "    --install-system-only" + std::string(8, ' ');
    // usage20 must open with four blanks, the option, then eight blanks. This is the English
    // column layout, kept for this one entry.
    EXPECT_TRUE(text("usage20").starts_with(systemOnly)) << text("usage20");
    // The entry's explanation sits 33 blanks in, and the next entry follows on the very next line
    // with a single leading blank.
    EXPECT_NE(help.find("\n" + std::string(33, ' ') +
                        "（您可能需要此選項來準備安裝產品的機器。）\n"
                        " --use-existing-ports\n"),
              std::string::npos);
    // In usage10 and usage30 no line may start with a blank. The only exceptions are usage30's
    // first line, the entry already checked above, and the one-blank line that closes the order
    // rule.
    for (const char* key : {"usage10", "usage30"}) {
        const std::vector<std::string> own = linesOf(text(key));
        for (size_t i = 0; i < own.size(); ++i) {
            if (std::string(key) == "usage30" && i == 0) {
                EXPECT_EQ(own[i], " --use-existing-ports");
                continue;
            }
            // The line that holds one blank closes the order rule.
            if (own[i] == " ") continue;
            // Any other leading blank would mean that column indentation has crept back into a
            // translated line.
            EXPECT_FALSE(own[i].starts_with(" ")) << key << " line " << i << ": " << own[i];
        }
    }
    // The example line must follow "如:" directly, which is the pattern the entry scan above relies
    // on to skip it.
    EXPECT_NE(help.find("\n如:\n'http://autoinstall-test.vellomark.example/'\n"),
              std::string::npos);
    // The order rule is followed by a line holding one blank; this is the line the `own[i] == " "`
    // skip lets through.
    EXPECT_NE(help.find("\n--install-component or --install-everything 或 "
                        "--upgrade-installed-components\n \n"),
              std::string::npos);
}

// The Simplified forms of the characters that these tables use: a text that
// holds one has slipped out of Traditional script.
const char* const kSimplifiedForms =
    "与业丢个临为么义买于产仅从们优会传体侦储关内写冲决况净准凭则刚删别务动区协单厂压参双发变号"
    "后吗启围块墙处备复够头实对寻导将尝帐并库应开弃当录径忆态户执护报拦择损换撷数断无旧时显暂术"
    "机权条来构标栏样档检欢汇没测浏灵点状环现电画码础确种称签简类约级线组细终经结给络绝统继续缀"
    "编缩网联节范获补装规视览计让议讯记许设证识译试询该详语误说请读贝负责败购资赖转软载较辑输过"
    "运还这进远连适选递遗邮采释钟锁错键镜长闭问闲间阅阶险随页项顺须预题风验";

// Splits a UTF-8 string into whole characters by reading only each lead byte, so it relies on
// well-formed UTF-8 input.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> result;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Below 0x80 one byte, below 0xE0 two, below 0xF0 three, otherwise four; for example, a
        // CJK character whose lead byte is 0xE4 becomes one three-byte string.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

// Searches every row of the three Traditional Chinese tables for each Simplified form as a byte
// substring. Each form is a complete UTF-8 sequence, and UTF-8 sequences cannot match in the
// middle of another character, so any hit means that character appears in the text.
TEST(ChineseTraditionalScript, NoTextHoldsASimplifiedCharacter) {
    const std::vector<std::string> simplified = characters(kSimplifiedForms);
    for (auto rows : {chineseTraditionalConsoleRows(), chineseTraditionalWebRows(),
                      chineseTraditionalErrorRows()})
        for (const MessageRow& row : rows)
            for (const std::string& character : simplified)
                EXPECT_EQ(std::string(row.text).find(character), std::string::npos)
                    << row.key << " holds " << character;
}

}  // namespace
