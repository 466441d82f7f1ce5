// The Simplified Chinese catalogue: texts given word for word, values where the
// sentences need them, the pieces the pages join into one line, the help page,
// and the writing rules of the language's three tables (simplified forms only,
// its colons and full stops, no blank between Chinese and Latin on the pages).
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/format.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "message_text_checks.h"
#include "messages/english_tables.h"
#include "messages/translated_tables.h"

namespace {

using yb::test::linesOf;

class SimplifiedChinese : public ::testing::Test {
protected:
    // Switches the process-wide message locale before each test, so every text() call in this
    // fixture reads the Simplified Chinese tables.
    void SetUp() override { Messages::setLocale("zh_CN"); }
    // Puts the locale back to en_US after each test, because the locale is shared state and later
    // tests in the same binary would otherwise read Chinese texts.
    void TearDown() override { Messages::setLocale("en_US"); }
    // Returns the catalogue text for `key` in whatever locale is set at the moment of the call.
    static std::string text(const char* key) { return Messages::getMessage(key); }
    // Formats as the callers do, every check of the format library on.
    template <class... Args>
    static std::string formatted(const char* key, const Args&... args) {
        // The format string is the translated text, so its placeholders must line up with the
        // arguments in the order the callers pass them.
        boost::format formatter(text(key));
        // A left fold applies `%` once per argument, in order: formatted(k, 3, 10) becomes
        // (formatter % 3) % 10. With boost::format's default exception flags, a count that does
        // not match the text's placeholders throws from here or from str(), and that fails the
        // test.
        static_cast<void>((formatter % ... % args));
        return formatter.str();
    }
};

// One expected catalogue entry: the key to look up and the exact text it must return in zh_CN.
struct TextCase {
    const char* key;
    const char* text;
};

// Each expected text is compared byte for byte, so blanks, full-width punctuation and newlines
// must match exactly.
TEST_F(SimplifiedChinese, GivenTextsReadWordForWord) {
    // setLocale("zh_CN") is expected to report back as "zh_CN.UTF-8", with the encoding added.
    EXPECT_EQ(Messages::getLocale(), "zh_CN.UTF-8");
    // Some entries are expected to be empty or a single "." because the pages join them with
    // neighbouring pieces. The joined results are checked in
    // PiecesReadAsOneLineInTheOrderTheCallersJoinThem.
    const TextCase cases[] = {
        // Errors and settings
        {"err_aptget_update_exec", "更新 apt 缓存失败。"},
        {"err_lock_locked", "Vellomark产品安装程序已运行。"},
        {"err_self_upgrade_failed", "无法获取最新版Vellomark产品安装程序: "},
        {"err_self_upgrade_no_md5sum", "无法下载适用于新Vellomark安装程序二进制的MD5概要。"},
        {"err_pim_install", "无法将文件 tavik.install.mk 复制到目标目录 %s。"},
        {"err_qxag_recvans", "从 QXAgent 接收响应失败：%s。"},
        {"err_bad_regexp", "无法编译正则表达式“%s”：%s"},
        {"err_inf3_osarch", "未在文件 %s（位于 %s）中找到“os_arch”内部版本属性"},
        {"err_inf3_root", "未在文件 %s 中找到 XML 根元素"},
        {"err_rc_eqsign",
         "'%s'.\n一个等号 (=) 丢失。\n所有行的格式应为“parameter_name=parameter_value”。"},
        {"err_exec_cmd_not_found", "执行外部命令失败 %s: 未找到命令"},
        {"err_pupgr_port_old",
         "系统中的端口集过期。\n提供了端口升级实用程序版本%s；但安装此产品需要%s或更高版本。"},
        {"err_zypper_version_unsupported",
         "侦测到不受支持的Zypper版本(至少需0.11.6)。\n不会继续安装"},
        {"param_password_too_short", "指定的密码太短。密码最少应有%s个字符。"},
        {"err_rc_param", "参数名必须以字母开始。"},
        {"err_comp_required", "无法排除组件 %s：\n其他组件需要此组件。"},
        {"err_no_diskspace", "%s 中没有足够的空闲磁盘空间，您需要释放 %s MB。"},
        {"err_rpm_info_brief",
         "无法检索系统中所安装程序包的详细信息：\n从 rpm 实用程序读取输出失败。"},
        {"err_unpack_noports", "端口存档文件 %s 不包含“ports”目录。"},
        // Console and usage
        {"Yarrowby", "Vellomark产品安装程序"},
        {"install_again", "注意：在 yarrowby 安装程序包时，新版产品已发布。\n您想要安装吗？"},
        {"components_allready_installed", "您已安装 Tavik 和所选组件的最新版。\n安装将不会继续。"},
        {"source_from_tavik", "Tavik 服务器"},
        {"nimbolist_to_install", "将在Container上安装下列模板:"},
        {"message_press_enter", "（按下 Enter 继续）"},
        {"hello_page_bottom", "N) 下一页；Q) 取消安装\n选择操作[N]: "},
        {"hello_page_hdr", "欢迎使用 Kelvor 产品安装向导"},
        {"hello_page_body1",
         "Tavik(tm) 软件简化了基于 UNIX 和 Linux  的 web 服务器\n配置和管理。体验 Tavik(tm) "
         "的功能。"},
        {"hello_page_body2",
         "Kelvor 已开发出此安装程序，协助您将 Tavik(tm) 软件安装或升级\n到您的服务器上。"},
        {"yesno_bottom", "Y) 是；  N) 否\n键入 Y 表示“是”，或 N 表示“否”："},
        {"proxy_page_bottom",
         "N) 下一页； P) 返回； Q) 取消安装；\nS) 选择代理服务器； A) 使用验证；\n选择所需操作 "
         "[N]："},
        {"options_page_body5",
         "\n组件'%s': 所需参数已定义。\nR) 重新定义刚输入的值； N) 继续\n选择操作[N]: "},
        {"components_page_bottom_toggle_components", "若要选择或取消选择组件，输入编号；\n"},
        {"components_page_num_selected", "%s/%s组件已选"},
        {"pkg_select_reason", "因下列依赖项而选择程序包\"%s\":"},
        {"err_pkg_clash", "无法同时安装程序包“%s”和“%s”"},
        {"insttypes_page_hdr1", "选择%s安装类型"},
        {"read_dir_pkginfo", "正在从 %s 目录读取程序包信息..."},
        {"progress_stage_download", "下载数据包"},
        {"progress_stage_init", "Vellomark产品安装程序已启动"},
        {"progress_stage_prep", "系统前期准备"},
        {"progress_stage_resolv", "解析数据包"},
        {"error_sys_broken", "注意！您的软件可能无法操作。"},
        {"error_sys_stable", "未安装所有的程序包。"},
        {"error_sys_unsure", "警告！未安装所有的程序包。\n请检查您的系统服务是否可操作。"},
        {"error_supp_none", "请解决以上问题，再尝试安装程序包。"},
        {"error_supp_maybe",
         "请解决以上问题，再尝试安装程序包。\n如果无法自己解决问题，请联系产品技术支持寻求协助。"},
        {"error_supp_need", "请联系产品技术支持。"},
        {"error_supp_contacts_form", "- 使用位于\n    %s\n的在线表单提交请求\n"},
        {"error_supp_contacts_phone", "- 致电 \n%s\n\n"},
        {"diskspace_page_body1", "即将下载产品和操作系统程序包，并保存至目录'"},
        {"packages_page_body4", "为安装产品而需要升级\n的程序包。\n"},
        {"packages_page_body6", "要安装但将被删除的程序包。\n"},
        {"proxy_proxy_host", " 在主机:端口处使用代理"},
        {"proxy_auth", " 作为用户进行代理验证 "},
        {"proxy_enter_host", "输入主机名（空字符串表示无代理）"},
        {"wizard_listed_only", "请输入所列的其中一个字符。"},
        {"releases_upgrade_request1", "您已安装此版"},
        {"releases_upgrade_request2", "产品。您想要升级此产品吗？"},
        // Web
        {"web_caption", "Vellomark产品安装程序"},
        {"web_intro1", "安装并更新Vellomark产品"},
        {"web_short_or_intro", "安装或更新Vellomark产品"},
        {"web_official_server", "Vellomark官方更新服务器"},
        {"web_selfupgrade_prepare", "正在下载新版Vellomark产品安装程序..."},
        {"web_local_path", ".inf3文件绝对路径"},
        {"web_mirror_url", ".inf3文件目录URL"},
        {"web_err_pl_responce_no_root", "后台负响应: 无root元素。"},
        {"web_installation_type", "安装类型:"},
        {"web_progress_inactivity",
         "注意: 30分钟后若无任何操作，则会自动关闭安装程序。在此情况下，若要继续安装，"
         "则需再次启动安装程序。"},
        {"web_bestwith_outtro", "选择其他产品版本，或单击继续使用所选产品版本。"},
        {"web_required_preferences", " - 必填字段"},
        {"web_proxy_address", "代理服务器地址和端口"},
        {"web_wait_note", "加载系统配置... 请稍候"},
        {"web_products_allready_installed", "您已安装最新版产品。无需继续安装。"},
        {"web_local_media", "本地光盘"},
        {"web_compcount1", ""},
        {"web_components_deps_intro2", ""},
        {"web_warn_server_end", "."},
    };
    // Streaming the key names the failing entry, because EXPECT_EQ alone would only print the two
    // texts.
    for (const TextCase& c : cases) EXPECT_EQ(text(c.key), c.text) << c.key;
}

// A key that the Chinese tables lack is expected to fall back to its English text rather than come
// back empty, even while zh_CN is set.
TEST_F(SimplifiedChinese, KeysOnlyEnglishHoldsReadInEnglish) {
    EXPECT_EQ(text("process_failed"), "failed");
    EXPECT_EQ(text("err_addrepo_zypper"), "Unable to add repository to zypper");
    // Even in the English fallback, formatted() fills the two %s in argument order: "A" first, "B"
    // second.
    EXPECT_EQ(formatted("err_incompatible_products", "A", "B"),
              "The products 'A' and 'B' cannot be installed on the same server.");
}

// Each call passes arguments in the order the callers use, so these checks pin where the
// translation places each value. A swapped pair would still format but produce a different string.
TEST_F(SimplifiedChinese, ValuesStandWhereTheSentenceNamesThem) {
    // A single value lands between blanks: "文件 %s 中" becomes "文件 /tmp/a.inf3 中".
    EXPECT_EQ(formatted("err_inf3_root", "/tmp/a.inf3"), "未在文件 /tmp/a.inf3 中找到 XML 根元素");
    // The rejected value, then the parameter.
    EXPECT_EQ(formatted("err_bool_val", "si", "HOLD_PACKAGES"),
              "您指定的值“si”对参数“HOLD_PACKAGES”无效。\n此参数只能使用“yes”或“no”值。");
    // The configuration file, then its template.
    EXPECT_EQ(formatted("err_cvsup_create", "/usr/local/etc/supfile", "/tmp/supfile.tmpl"),
              "创建 cvsup 配置文件 /usr/local/etc/supfile 失败，该文件应由模板 "
              "/tmp/supfile.tmpl 生成：");
    // The dependency, then the package that requires it.
    EXPECT_EQ(formatted("err_deps_install_build", "libssl.so.3", "tavik-core"),
              "无法解析依赖项“libssl.so.3”，\n“tavik-core”程序包需要该依赖项。");
    // Integers go through boost::format's stream output, so 3 and 10 print as "3" and "10" and
    // give "3/10组件已选".
    EXPECT_EQ(formatted("components_page_num_selected", 3, 10), "3/10组件已选");
    // The first value is the requested version and the second the installed one: 4.0 in the first
    // clause, 5.2 after the line break.
    EXPECT_EQ(formatted("err_pkg_downgrade", "bash", "4.0", "5.2"),
              "无法将程序包'bash'降级到版本4.0：\n当前安装的是版本5.2。");
    // Web texts carry HTML, so the value sits inside "<br>( … )" and the line breaks are <br>
    // tags, not newlines.
    EXPECT_EQ(formatted("web_releases_no_avail", "Debian 12 x86_64"),
              "所选来源中没有<br>( Debian 12 x86_64 )适用于<br>您操作系统的产品。<br><br>"
              "请使用<a href=\"preferences.html\">其他来源</a>。<br>");
    // The console variant quotes the value with ASCII double quotes and ends with two newlines
    // before the link line.
    EXPECT_EQ(formatted("releases_no_avail", "Debian 12"),
              "\"Debian 12\" 操作系统不受支持，因此安装将不会继续。\n\n"
              "访问http://www.vellomark.example/products/tavik/requirements/\n"
              "获取受支持操作系统的完整列表。\n");
}

// The callers print these texts with a value right after or before them and
// add nothing between: each joined line reads as one sentence.
TEST_F(SimplifiedChinese, PiecesReadAsOneLineInTheOrderTheCallersJoinThem) {
    // The caller puts the count between the two pieces. The expected line shows the first piece
    // must end just before the number and the second begin right after it.
    EXPECT_EQ(text("packages_page_body1") + "5" + text("packages_page_body2"),
              "有5个产品正常运行所需的程序包\n未在您的系统中找到。\n");
    // packages_page_body4 is pinned in the word-for-word table, so this join can only hold when
    // packages_page_body3 is exactly "包括".
    EXPECT_EQ(text("packages_page_body3") + "2" + text("packages_page_body4"),
              "包括2为安装产品而需要升级\n的程序包。\n");
    // The caller adds the product name, one blank and the version between the two pieces. Both
    // pieces are also pinned in the word-for-word table.
    EXPECT_EQ(text("releases_upgrade_request1") + "Tavik" + " " + "9.5" +
                  text("releases_upgrade_request2"),
              "您已安装此版Tavik 9.5产品。您想要升级此产品吗？");
    // Here the count comes first. The expected result shows options_page_body1 must start with a
    // blank so that "3" and "个" stay apart.
    EXPECT_EQ("3" + text("options_page_body1"), "3 个为安装而选的组件需要您指定某些设置。\n");
    EXPECT_EQ(text("components_page_hdr") + " / " + "Mail", "主组件列表 / Mail");
    EXPECT_EQ(text("err_self_upgrade_failed") + "timeout",
              "无法获取最新版Vellomark产品安装程序: timeout");
    EXPECT_EQ(text("err_unkn_arg") + "extra\n",
              "命令行解析错误: 选项之后不得再有参数。\n在最后一个选项之后发现了下列参数:\nextra\n");
    // strong_yesno_bottom ends in a newline, so the " [N]: " the caller appends opens a line of
    // its own.
    EXPECT_EQ(text("strong_yesno_bottom") + " [N]: ", "请键入 Yes 或 No：\n [N]: ");
    // Web pages.
    EXPECT_EQ("(" + text("web_compcount1") + "3" + text("web_compcount2") + "10" +
                  text("web_compcount3") + ")",
              "(3/10已选)");
    // The caller supplies the component name, ": " and the list, so web_compdep_for must end right
    // before the name with no blank.
    EXPECT_EQ(text("web_compdep_for") + "邮件服务器" + ": " + "DNS 服务器, Web 服务器",
              "适用于邮件服务器: DNS 服务器, Web 服务器");
    // The piece sits between two Latin product strings, with no blank on either side.
    EXPECT_EQ("Tavik v.9.5" + text("web_works_better") + "Sitebuilder v.4.5.",
              "Tavik v.9.5更适合搭配Sitebuilder v.4.5.");
    // web_instead_of must itself end in ": " because the caller appends the version name directly.
    EXPECT_EQ(text("web_instead_of") + "Sitebuilder v.4.0", "您已选择: Sitebuilder v.4.0");
    // The three auto-refresh pieces are concatenated with nothing between them. The expected text
    // shows the break inside is an HTML <br>.
    EXPECT_EQ(text("web_selfupgrade_autorefresh1") + text("web_selfupgrade_autorefresh2") +
                  text("web_selfupgrade_autorefresh3"),
              "此页稍后会自动更新。<br>若遇到任何问题，请点击链接.");
    // The caller inserts blanks between the pieces, so the joined line keeps " , " and " 或 ".
    // web_warn_server_end, pinned as ".", closes it.
    EXPECT_EQ(text("web_try_reconnect") + " " + text("web_warn_server_or") + " " +
                  text("web_check_settings") + text("web_warn_server_end"),
              "尝试重新连接 , 或 检查更新服务器设置.");
    // The product name goes directly before web_progress_upgrade. The caller adds " v. " and the
    // version after it.
    EXPECT_EQ("Tavik" + text("web_progress_upgrade") + " v. " + "9.5", "Tavik升级到 v. 9.5");
    // web_intro2 must equal the full program name, so the caller's join repeats the name after
    // web_intro1.
    EXPECT_EQ(text("web_intro1") + " " + text("web_intro2"),
              "安装并更新Vellomark产品 Vellomark产品安装程序");
    // The two legend pieces join with no separator into one label-and-value text.
    EXPECT_EQ(text("web_install_product_legend1") + text("web_install_product_legend2"),
              "组件状态: 最新");
    // The legend's fourth piece and the not-installed status must read exactly alike.
    EXPECT_EQ(text("web_install_product_legend4"), text("web_product_not_installed"));
}

// The browser's confirmation dialog shows the two characters backslash and "n"
// of a cancel text as a line break: two lines, the unfinished work and the
// question.
TEST_F(SimplifiedChinese, CancelDialogsShowTwoLines) {
    // Each dialog key is paired with the first line its cancel text must show.
    const std::pair<const char*, const char*> dialogs[] = {
        {"web_iup_cancel_confirm", "产品安装未完成。"},
        {"web_install_cancel_confirm", "产品安装未完成。"},
        {"web_ac_cancel_confirm", "添加组件未完成。"},
        {"web_uc_cancel_confirm", "更新组件未完成。"}};
    // In the C++ literal, "\\n" is the two characters backslash and n, not a newline. The
    // catalogue must hold them literally for the browser to break the line.
    for (const auto& [key, first] : dialogs)
        EXPECT_EQ(text(key), std::string(first) + "\\n仍要取消？") << key;
}

// The options a translated help lists, in order (no --installation-type,
// --show-installation-types or --show-options).
const char* const kHelpOptions[] = {"--source",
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
                                    "    --install-system-only",
                                    " --use-existing-ports",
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

// The three omitted options must not appear at all, and the remaining ones must each start a line
// in the order kHelpOptions lists them.
TEST_F(SimplifiedChinese, HelpListsTheOptionsInTheFirstColumnWithoutTheThreeLeftOut) {
    // The help is printed as three consecutive texts, so it is checked as their concatenation.
    const std::string help = text("usage10") + text("usage20") + text("usage30");
    EXPECT_TRUE(help.starts_with("使用: vellomark_installer [OPTIONS]\n\n")) << help;
    // usage10 ends in a blank line, so the text of usage20 never runs onto its last line.
    EXPECT_TRUE(text("usage10").ends_with("\n\n"));
    // --usage and --help share one description, so "--usage," ends its line with a comma and
    // --help starts the next.
    EXPECT_TRUE(text("usage30").ends_with("--usage,\n--help 显示此帮助页面\n\n"));
    // find over the whole help rejects any mention of these options, not only one at the start of
    // a line.
    for (const char* omitted :
         {"--installation-type", "--show-installation-types", "--show-options"})
        EXPECT_EQ(help.find(omitted), std::string::npos) << omitted;
    // Each option begins a line, in the order of the list, with its placeholder or
    // its description after one blank.
    size_t at = 0;
    // `at` only moves forward, so each option must be found after the line where the previous one
    // was found. This is what enforces the order.
    for (const char* option : kHelpOptions) {
        // Searching resumes from `at` for each option, and from just past a rejected match within
        // the inner loop.
        size_t found = at;
        for (;;) {
            // Prefixing "\n" anchors the match to a line start. The two list entries with leading
            // blanks therefore require exactly those blanks at their line's start.
            found = help.find(std::string("\n") + option, found);
            // ASSERT stops the test at the first missing or misplaced option, so the later checks
            // never index past a failed search.
            ASSERT_NE(found, std::string::npos) << option << " missing or out of order";
            // This is the character right after the option name. It tells a real option line apart
            // from a longer name that begins with the same letters.
            const char next = help[found + 1 + std::string_view(option).size()];
            // A blank precedes a placeholder or description, a newline a description on the next
            // line, and a comma a shared entry such as "--usage,".
            if (next == ' ' || next == '\n' || next == ',') break;
            // Skips past this newline so the next find cannot return the same rejected position.
            ++found;
        }
        // The next option's search starts just after this option's newline, so two options can
        // never claim the same line.
        at = found + 1;
    }
    // No column layout: only the --install-system-only block and the first line
    // after it are indented, and the order rule ends with a line holding one blank.
    const std::vector<std::string> lines = linesOf(help);
    // Empty lines and the single-blank line that closes the order rule are exempt, and so are the
    // two option lines that carry their own leading blanks.
    for (const std::string& line : lines) {
        if (line.empty() || line == " " || line.starts_with("    --install-system-only") ||
            line == " --use-existing-ports")
            continue;
        // Exempts the remark under --install-system-only, which begins with 33 blanks and a
        // full-width parenthesis.
        if (line.starts_with(std::string(33, ' ') + "（")) continue;
        // line[0] can be read safely here because empty lines were skipped above.
        EXPECT_NE(line[0], ' ') << "indented: \"" << line << "\"";
    }
    // The order rule continues its lines with " \\" (a blank and a backslash) and ends with a line
    // holding one blank, which the indentation check above skips.
    EXPECT_NE(help.find("[ --select-product-id <PROD_ID> ] \\ \n"
                        "--select-release-(id|latest|current) \\ \n"
                        "--install-component or --install-everything 或 "
                        "--upgrade-installed-components\n \n"),
              std::string::npos);
    // --install-system-only: its description from column 33, a remark on the next
    // line indented as far, and no blank line before --use-existing-ports.
    const std::string systemOnly = text("usage20");
    // "    --install-system-only" is 4 + 21 = 25 characters, and 8 more blanks put the
    // description's first character at column 33.
    EXPECT_TRUE(systemOnly.starts_with("    --install-system-only" + std::string(8, ' ') + "仅"))
        << systemOnly;
    // The remark line is indented to the same column 33 as the description above it.
    EXPECT_NE(systemOnly.find("\n" + std::string(33, ' ') + "（"), std::string::npos);
    // The remark's closing "。）" is followed directly by the --use-existing-ports line, with no
    // blank line between them, and then the FreeBSD heading.
    EXPECT_NE(help.find("。）\n --use-existing-ports\nFreeBSD-specific 选项\n"), std::string::npos);
    // Left in English and Latin script.
    EXPECT_NE(help.find("--select-release-latest\nSelect the latest product version available "
                        "for\nyour operating system\n"),
              std::string::npos);
    // The placeholder text after --source is Chinese inside ASCII angle brackets, while the option
    // name stays Latin.
    EXPECT_NE(help.find("--source <.inf3文件的URL或绝对路径>\n"), std::string::npos);
    // The possible values keep their ASCII quotes and commas inside Chinese parentheses.
    EXPECT_NE(help.find("(可能的值是'dedicated', 'qx', 'vserver')"), std::string::npos);
    EXPECT_NE(help.find("repodata, directory.\n"), std::string::npos);
    EXPECT_NE(help.find("Vellomark Panel"), std::string::npos);
    // The name breaks once, after the maker's name, in the kernel option.
    EXPECT_NE(text("usage10").find("--allow-kernel-install\n允许内核升级。默认情况下，Vellomark\n"
                                   "产品安装程序"),
              std::string::npos);
}

// Every text of the three tables, with its key and English text.
struct Row {
    // The translated row's key, used to look up its English text.
    std::string key;
    // The Chinese text of the row.
    std::string text;
    // The English text for the same key, or empty when the English table has no such key.
    std::string english;
};

// Pairs each translated row with the English text of the same key, keeping the order of the
// translated table.
std::vector<Row> rowsOf(std::span<const MessageRow> rows, std::span<const MessageRow> english) {
    std::map<std::string, std::string> englishTexts;
    // emplace keeps the first text if the English table repeats a key.
    for (const MessageRow& row : english) englishTexts.emplace(row.key, row.text);
    std::vector<Row> all;
    // operator[] yields an empty English text for a key that the English table lacks, so such a
    // row still appears, with "" as its English text.
    for (const MessageRow& row : rows) all.push_back({row.key, row.text, englishTexts[row.key]});
    return all;
}

// The code points of a UTF-8 text.
std::vector<char32_t> codePoints(std::string_view text) {
    // Decodes by the lead byte alone, taking the input to be well-formed UTF-8.
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        // The length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For "中" (E4 B8 AD), 0xE4 & 0x0F = 0x4.
        char32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
        // Each continuation byte adds six bits: (0x4<<6)|0x38 = 0x138, then (0x138<<6)|0x2D =
        // 0x4E2D. The bound stops at the end of a cut-off sequence.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        // i jumps by the full length even when a sequence was cut off, so the loop still ends.
        i += length;
    }
    return points;
}

// Only the basic CJK Unified Ideographs block counts as Han. Full-width punctuation such as "："
// (U+FF1A) and "。" (U+3002) lies outside it.
bool isHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
// Only ASCII letters and digits count. Punctuation such as ':' or '.' next to a blank is never
// "between".
bool isLatinOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Every code point of every row in all three tables is looked up in the list of traditional forms.
// A single hit fails the test and names the row.
TEST(SimplifiedChineseTables, UseNoTraditionalCharacterForms) {
    // Traditional forms of characters these tables use in their simplified forms.
    const std::u32string traditional =
        U"裝檔設與請選錯誤無為時個這們來對會從後體統資訊載網級產說務關開將還過發現號類據數讀寫錄"
        U"檢驗證應標準項組線連結點擊頁戶碼輸鍵範嚮導軟條權護啟動狀態處續斷庫鏡覽閱裡舊擇執計當預"
        U"實際機節區並際負響顯復雜變異種歷圖檔則僅試確認誌題稱憑證遠協廠簽採購繼棄";
    // The three tables are walked one after another with the same check.
    for (auto rows :
         {chineseSimplifiedConsoleRows(), chineseSimplifiedWebRows(), chineseSimplifiedErrorRows()})
        for (const MessageRow& row : rows)
            for (char32_t c : codePoints(row.text))
                EXPECT_EQ(traditional.find(c), std::u32string::npos)
                    << row.key << " holds a traditional form: \"" << row.text << "\"";
}

// err_pupgr_port_old's "版本%s；" has 本 before the value, and param_password_too_short's "应有%s个" has
// Han on both sides, so both must be listed here.
const std::set<std::string> kValuesAgainstChinese = {"err_cmd_override",
                                                     "err_deb_info_apt_cache",
                                                     "err_downgrade",
                                                     "err_file_create",
                                                     "err_inst_shpkg",
                                                     "err_misheaders",
                                                     "err_no_space",
                                                     "err_options_write",
                                                     "err_pkgread",
                                                     "err_pupgr_port_old",
                                                     "err_rcfile_open",
                                                     "err_rel_nocurrent",
                                                     "err_repodata_badnumber",
                                                     "err_selfupg_avail_ver_too_low",
                                                     "param_password_too_long",
                                                     "param_password_too_short"};

// Three rules per error row: where half-width colons may stand, where a full stop "。" ends the
// text, and where a value touches Chinese characters. The newline count must also match the
// English text.
TEST(SimplifiedChineseTables, ErrorTextsKeepTheEnglishLinesFullStopsColonsAndValueSpacing) {
    // Half-width colons that end a clause stand only in these rows; everywhere
    // else the colon is the full-width one, with no blank after it.
    const std::set<std::string> halfWidthColons = {
        "err_bad_match_arg",         "err_exec_cmd_not_found",
        "err_exec_systemfail",       "err_rc_syntax",
        "err_rpmtrans_read",         "err_rpmtrans_sig",
        "err_self_upgrade_failed",   "err_src_args",
        "err_ssl_strong_recomended", "err_unkn_arg",
        "err_unkn_pkgtype"};
    const std::string fullWidthColon = "：";
    // Pairs each Chinese error row with its English text, which the full-stop and line-count rules
    // compare against.
    for (const Row& row : rowsOf(chineseSimplifiedErrorRows(), englishErrorRows())) {
        const std::string& t = row.text;
        bool halfWidth = false;
        for (size_t at = t.find(':'); at != std::string::npos; at = t.find(':', at + 1))
            halfWidth = halfWidth || at + 1 == t.size() || t[at + 1] == ' ' || t[at + 1] == '\n';
        // The check runs both ways: a listed row that lost its half-width colon fails as well.
        EXPECT_EQ(halfWidth, halfWidthColons.count(row.key) > 0) << row.key << ": \"" << t << "\"";
        // Looks for the three-byte full-width colon followed by a blank.
        EXPECT_EQ(t.find(fullWidthColon + " "), std::string::npos) << row.key;
        // A text ends in "。" where its English text ends in a full stop; the two
        // dots that stand for a line number are no full stop, and the Makefile
        // row and the rc-file parameter row end in one of their own.
        std::string ending = t, englishEnding = row.english;
        while (ending.ends_with("\n")) ending.pop_back();
        while (englishEnding.ends_with("\n")) englishEnding.pop_back();
        // Trailing newlines were stripped first, so "…failed.\n" still counts as ending in a full
        // stop. err_bad_semnum is exempt, and the two other rows are required to end in "。"
        // whatever their English text is.
        const bool fullStop = (englishEnding.ends_with(".") && row.key != "err_bad_semnum") ||
                              row.key == "err_port_makefile" || row.key == "err_rc_param";
        // err_aptget_update_exec ends in "。", so its English text must end in '.'.
        EXPECT_EQ(ending.ends_with("。"), fullStop) << row.key << ": \"" << t << "\"";
        // A "%s" stands against Chinese characters only in these sixteen rows;
        // elsewhere between blanks, after a colon, in quotes or at an edge.
        bool againstChinese = false;
        // Decoded to code points so that neighbours of "%s" are whole characters, not single UTF-8
        // bytes.
        const std::vector<char32_t> points = codePoints(t);
        // For "文件 %s 中" both neighbours are blanks, so err_inf3_root is rightly absent from the
        // set.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (points[i] == U'%' && points[i + 1] == U's')
                againstChinese = againstChinese || (i > 0 && isHan(points[i - 1])) ||
                                 (i + 2 < points.size() && isHan(points[i + 2]));
        // This check also runs both ways, so a listed row whose value is no longer next to Han
        // fails.
        EXPECT_EQ(againstChinese, kValuesAgainstChinese.count(row.key) > 0)
            << row.key << ": \"" << t << "\"";
        // The line structure of the English text, but for the two rows whose
        // own layout the language gives.
        if (row.key != "err_ssl_strong_recomended" && row.key != "err_rc_param") {
            // Comparing newline counts keeps the translation's line breaks matching the English
            // text one for one.
            EXPECT_EQ(std::count(t.begin(), t.end(), '\n'),
                      std::count(row.english.begin(), row.english.end(), '\n'))
                << row.key << ": \"" << t << "\"";
        }
    }
}

// Collects the text of every key across the three tables, then checks the program's name wherever
// it must appear.
TEST(SimplifiedChineseTables, NamesTheProgramTheSameWayEverywhere) {
    // Each of these rows must contain the full Chinese program name.
    const std::set<std::string> named = {"err_bad_pkgtag",
                                         "err_chk_exclusive",
                                         "err_cmd_override",
                                         "err_downgrade",
                                         "err_lock_locked",
                                         "err_misheaders",
                                         "err_no_command",
                                         "err_opsys_define",
                                         "err_rc_syntax",
                                         "err_rel_notfound",
                                         "err_rpmtrans_check",
                                         "err_self_upgrade_failed",
                                         "Yarrowby",
                                         "hostname_check_failed",
                                         "progress_stage_init",
                                         "status_busy",
                                         "status_daemon_launched",
                                         "warn_apt_cdrom_in_source",
                                         "webinterface_exit_by_timeout",
                                         "web_caption",
                                         "web_intro2",
                                         "web_selfupgrade_prepare",
                                         "web_selfupgrade_ready",
                                         "web_yarrowby_using"};
    // When keys repeat across tables, the later table's text is kept.
    std::map<std::string, std::string> texts;
    for (auto rows :
         {chineseSimplifiedConsoleRows(), chineseSimplifiedWebRows(), chineseSimplifiedErrorRows()})
        for (const MessageRow& row : rows) {
            // The map keeps the last table's text for a key that appears in more than one table.
            texts[row.key] = row.text;
            // The English product name must not appear in any row of any table.
            EXPECT_EQ(std::string_view(row.text).find("Products Installer"), std::string::npos)
                << row.key;
        }
    // texts[key] gives "" for a key missing from all tables, so a missing row also fails here.
    for (const std::string& key : named)
        EXPECT_NE(texts[key].find("Vellomark产品安装程序"), std::string::npos) << key;
    // The two rows that call it a utility say so right after the name.
    for (const char* key : {"err_no_command", "err_rel_notfound"})
        EXPECT_NE(texts[key].find("Vellomark产品安装程序实用程序"), std::string::npos) << key;
}

// Checks every blank in the web rows: a blank with Han on one side and an ASCII letter or digit on
// the other fails.
TEST(SimplifiedChineseTables, WebTextsSetNoBlankBetweenChineseAndLatinScript) {
    for (const MessageRow& row : chineseSimplifiedWebRows()) {
        const std::vector<char32_t> points = codePoints(row.text);
        // Starting at 1 and stopping before the last point skips blanks at either edge, which have
        // only one neighbour.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            // Only the ASCII blank is checked, not other whitespace.
            if (points[i] != U' ') continue;
            // In "负响应: 无root" the blank follows ':', which is neither Han nor Latin, so it passes;
            // "无root" itself has no blank.
            const bool between = (isHan(points[i - 1]) && isLatinOrDigit(points[i + 1])) ||
                                 (isLatinOrDigit(points[i - 1]) && isHan(points[i + 1]));
            // The message names the row and prints its full text.
            EXPECT_FALSE(between) << row.key << ": \"" << row.text << "\"";
        }
    }
}

}  // namespace
