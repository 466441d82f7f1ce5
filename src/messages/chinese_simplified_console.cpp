// The Simplified Chinese console texts: wizard pages, progress and notices, and
// the usage help.
#include "messages/translated_tables.h"

namespace {

// Each row pairs a message key with its Simplified Chinese text; the keys are the ones callers
// pass to Messages::getMessage, such as "process_update_yum", which YumConfigurator::updateYum
// prints. A text spread over several quoted pieces is a single string, because the compiler joins
// adjacent literals, and its line breaks are only the "\n" escapes written inside it. The "%s"
// markers stay where values go. The rows are in no key order. The array is constexpr with static
// storage in an anonymous namespace, so other files reach it only through
// chineseSimplifiedConsoleRows.
constexpr MessageRow kRows[] = {
    {"added_comps_by_deps", "将安装下列组件，因为您所选的组件需要它们："},
    {"Yarrowby", "Vellomark产品安装程序"},
    {"checking_comps_status", "正在检测已安装的产品组件。"},
    {"checking_deps", "正在检查程序包依赖项是否已解析。"},
    {"check_system_packages", "正在检查已安装的程序包... "},
    {"components_allready_installed",
     "您已安装 Tavik 和所选组件的最新版。\n"
     "安装将不会继续。"},
    {"components_atleast_one", "若要继续，您必须至少选择一个组件。"},
    {"components_deselect_them", "您想要取消选择这些组件吗？"},
    {"components_need_also", "若要安装此组件，您还需要选择下列组件"},
    {"components_page_body1", "显示产品的组件："},
    {"components_page_body2", "请选择要安装的%s组件："},
    {"components_page_body3", "选择要安装的组件："},
    {"components_page_bottom_bottom_group", "键入所需操作的编号或字符[L]: "},
    {"components_page_bottom_bottom_main", "键入所需操作的编号或字符[N]: "},
    {"components_page_bottom_head_group",
     "A) 全选； D) 取消全选；\n"
     "(L) 返回主组件列表， (Q) 取消安装；\n"},
    {"components_page_bottom_head_main",
     "N) 下一页； P) 返回； Q) 取消安装；\n"
     "A) 全选； D) 取消全选；\n"},
    {"components_page_bottom_toggle_components", "若要选择或取消选择组件，输入编号；\n"},
    {"components_page_bottom_toggle_groups", "输入编号以选择或取消选择组件，或打开组；\n"},
    {"components_page_hdr", "主组件列表"},
    {"components_page_hdr1", "主组件列表"},
    {"components_page_num_selected", "%s/%s组件已选"},
    {"components_select_them", "您想要选择这些组件吗？"},
    {"components_uncheck_also", "若要取消选择此组件，您还需要取消选择下列从属组件"},
    {"deploying_prodports", "正在部署产品端口..."},
    {"deploying_sysports", "正在部署 FreeBSD 端口存档..."},
    {"deps_long_report",
     "还遇到了其他问题。有关详细信息，\n"
     "请参考日志文件: %s.\n"},
    {"deps_report_head", "下列原因可能导致安装失败："},
    {"diskspace_page_body1", "即将下载产品和操作系统程序包，并保存至目录'"},
    {"diskspace_page_body2", "所需磁盘空间："},
    {"diskspace_page_body3", "可用磁盘空间："},
    {"diskspace_page_bottom",
     "N) 下一页； P) 返回； Q) 取消安装\n"
     "选择操作 [N]: "},
    {"diskspace_page_hdr", "确定可用磁盘空间量"},
    {"downloading_ports_index", "正在尝试下载端口索引..."},
    {"download_done", "已完成。"},
    {"download_file", "正在下载文件"},
    {"error_rep_again", "请稍后再尝试安装程序包。"},
    {"error_supp_contacts", "您可以通过下列方式之一联系技术支持：\n\n"},
    {"error_supp_contacts_email", "- 发送电子邮件至\n    %s\n\n"},
    {"error_supp_contacts_form", "- 使用位于\n    %s\n的在线表单提交请求\n"},
    {"error_supp_contacts_phone", "- 致电 \n%s\n\n"},
    {"error_supp_maybe",
     "请解决以上问题，再尝试安装程序包。\n"
     "如果无法自己解决问题，请联系产品技术支持寻求协助。"},
    {"error_supp_need", "请联系产品技术支持。"},
    {"error_supp_none", "请解决以上问题，再尝试安装程序包。"},
    {"error_sys_broken", "注意！您的软件可能无法操作。"},
    {"error_sys_stable", "未安装所有的程序包。"},
    {"error_sys_unsure",
     "警告！未安装所有的程序包。\n"
     "请检查您的系统服务是否可操作。"},
    {"err_apt_reference",
     "警告：yarrowby 配置文件中对 APT 程序包库的引用有误。\n"
     "因此，将不会镜像此库。"},
    {"err_chk_md5", "计算文件 md5 校验和失败："},
    {"err_dep_from_pkg_unresolved",
     "%s: 未找到适用于\n"
     "\"%s\"依赖项的解决方案。\n"},
    {"err_downl_ports_index", "警告: 下载端口索引失败。"},
    {"err_get_free_space", "警告！无法确定可用磁盘空间量："},
    {"err_no_packages", "您未指定必须安装哪些程序包。"},
    {"err_no_pagers", "警告：既找不到 less 实用程序，也找不到 more 实用程序。"},
    {"err_pkg_clash", "无法同时安装程序包“%s”和“%s”"},
    {"err_pkg_depconfl", "原因是“%s”与“%s”冲突。"},
    {"err_pkg_downgrade",
     "无法将程序包'%s'降级到版本%s：\n"
     "当前安装的是版本%s。"},
    {"err_pkg_fileconfl", "原因是与文件\"%s\"冲突"},
    {"err_port_mtime", "检索端口创建时间失败："},
    {"err_read_node_nimbolist", "警告：无法从节点读取模板列表。"},
    {"err_read_port_options", "警告：读取端口默认选项失败："},
    {"err_read_prodsinfo", "错误！从文件读取产品信息失败："},
    {"err_rm_tmpdir", "警告！无法删除临时目录"},
    {"err_send_mail", "警告：通过电子邮件发送安装报告失败。"},
    {"err_set_port_options", "警告：设置端口选项失败："},
    {"err_set_proxyvar", "警告：设置 http_proxy 环境变量失败。"},
    {"err_update_binindex", "警告：无法更新二进制索引。"},
    {"err_update_pkg_dbase", "警告：更新程序包数据库失败。"},
    {"err_update_ports_binindex", "警告：无法更新二进制索引。"},
    {"err_qxagent_connect", "警告：连接到 QXAgent 失败。"},
    {"err_qxagent_connect_rsn", "警告！连接到 QXAgent 失败："},
    {"err_qxagent_resp", "警告：从 QXAgent 收到格式错误的响应。"},
    {"nimbolist_to_install", "将在Container上安装下列模板:"},
    {"nimbolist_to_upgrade", "将升级Container上的下列模板:"},
    {"freebsd_configurator_remove_packages", "正在从系统中删除不必要的程序包。"},
    {"gen_ports_index", "正在创建端口索引文件。此操作最多可能需要一小时。"},
    {"goto_webinterface_url",
     "\n"
     "Web 界面现已启动。\n"
     "请从浏览器访问%s。\n"
     "\n"},
    {"hello_page_body1",
     "Tavik(tm) 软件简化了基于 UNIX 和 Linux  的 web 服务器\n"
     "配置和管理。体验 Tavik(tm) 的功能。"},
    {"hello_page_body2",
     "Kelvor 已开发出此安装程序，协助您将 Tavik(tm) 软件安装或升级\n"
     "到您的服务器上。"},
    {"hello_page_body3",
     "------ 重要事项 ------\n"
     "\n"
     "* 安装或升级Vellomark产品之前，请先备份数据。\n"
     "\n"
     "* 新安装产品只应在干净的服务器上进行。\n"
     "新安装时，服务器上只应安装带有网络选项的\n"
     "操作系统。如果服务器上安装的不仅仅是产品\n"
     "所针对的操作系统的全新安装，\n"
     "Vellomark对于在此类服务器上安装产品所造成的\n"
     "任何损失概不负责。\n"
     "\n"
     "使用此向导即表示您接受以下网址所述的条款和条件：\n"
     "http://www.vellomark.example/legal/terms/\n"
     "以及 Vellomark Panel 最终用户许可协议中的条款和\n"
     "条件。"},
    {"hello_page_bottom",
     "N) 下一页；Q) 取消安装\n"
     "选择操作[N]: "},
    {"hello_page_hdr", "欢迎使用 Kelvor 产品安装向导"},
    {"hostname_check_failed",
     "您的主机名必须解析为服务器的正确 IP 地址，除非您使用网络地址转换 (NAT)。\n"
     "\n"
     "请退出Vellomark产品安装程序，修复主机名解析问题，\n"
     "然后再次尝试安装。\n"
     "您可以跳过主机名检查并继续安装，但在这种情况下，\n"
     "安装程序无法保证安装成功。\n"
     "您想要继续吗？"},
    {"ignored_hostname_chk",
     "警告！主机名检查失败。\n"
     "%s\n"
     "您的主机名必须解析为服务器的正确 IP 地址，\n"
     "使用网络地址转换 (NAT) 的情况除外。\n"
     "安装程序将跳过主机名检查继续安装，\n"
     "但产品有可能无法正确安装。\n"},
    {"indexing_prod_ports", "正在将产品端口描述添加到端口索引..."},
    {"installing_pkglist", "正在安装下列程序包："},
    {"installing_using_nimbo", "正在使用 Nimbo 模板安装所选组件。"},
    {"installling_pkgs", "正在安装程序包"},
    {"install_again",
     "注意：在 yarrowby 安装程序包时，新版产品已发布。\n"
     "您想要安装吗？"},
    {"install_cvsup", "正在安装 cvsup 实用程序..."},
    {"install_error", "安装期间遇到一些错误。"},
    {"install_install_package", "正在安装程序包"},
    {"install_install_port", "正在安装端口"},
    {"install_ok", "已成功安装程序包。"},
    {"install_portupgrade", "正在安装 portupgrade 实用程序..."},
    {"install_remove", "正在删除程序包"},
    {"install_start", "开始安装程序包"},
    {"install_upgrade_port", "正在升级端口"},
    {"insttypes_page_body", "产品的安装类型："},
    {"insttypes_page_bottom",
     "N) 使用所选类型继续安装； P) 转到上一页； Q) 取消安装；\n"
     "L) 查看或更改标记为要安装的组件；\n"
     "若要选择安装类型或选择其他产品，请键入相应的编号；\n"
     "选择操作[N]: "},
    {"insttypes_page_hdr", "选择安装类型"},
    {"insttypes_page_hdr1", "选择%s安装类型"},
    {"kernel_in_install_list", "需要安装新内核。\n"},
    {"kernel_update_question",
     "您想要安装新的系统内核吗？\n"
     "安装新内核后，您需要重新启动系统。"},
    {"major_updates_skipped",
     "未安装可用的更新，因为它们是主要更新，而当前的\n"
     "--disable-major-updates 选项设置禁止以批处理模式\n"
     "安装此类更新。\n"},
    {"message_press_enter", "（按下 Enter 继续）"},
    {"need_also_message", "您所选的组件需要安装下列组件中的程序包：\n"},
    {"new_build_avail", "警告：服务器上有新的产品内部版本。"},
    {"not_canceled_yet", "无法停止后台进程。任务正在进行中。"},
    {"no_base_nimbo", "警告：在节点上未找到基础组件的 Nimbo 模板。"},
    {"no_ports_index", "系统中未找到端口索引。"},
    {"options_page_body1", " 个为安装而选的组件需要您指定某些设置。\n"},
    {"options_page_body2", "需要为%s个组件指定参数。\n"},
    {"options_page_body3", "现在您需要定义系统询问您的每个参数。\n"},
    {"options_page_body4", "已为所有组件定义了参数。\n"},
    {"options_page_body5",
     "\n"
     "组件'%s': 所需参数已定义。\n"
     "R) 重新定义刚输入的值； N) 继续\n"
     "选择操作[N]: "},
    {"options_page_body7", "输入数字来选择项目[%s]: "},
    {"options_page_bottom",
     "N) 开始为所有组件指定参数，\n"
     "L) 返回主组件列表， Q) 取消安装\n"
     "选择操作[N]: "},
    {"options_page_bottom2",
     "N) 开始为所有组件指定参数；\n"
     "U) 仅指定未定义的参数；\n"
     "L) 返回主组件列表； Q) 取消安装\n"
     "选择操作[N]: "},
    {"options_page_bottom3",
     "R) 为所有组件重新定义参数；\n"
     "N) 跳过参数指定；\n"
     "L) 返回主组件列表； Q) 取消安装\n"
     "选择操作[N]: "},
    {"options_page_hdr", "组件参数指定"},
    {"packages_install_kernel", "警告：需要安装新的系统内核。"},
    {"packages_no_reqpackages", "安装所选组件不需要其他程序包。"},
    {"packages_page_body1", "有"},
    {"packages_page_body2",
     "个产品正常运行所需的程序包\n"
     "未在您的系统中找到。\n"},
    {"packages_page_body3", "包括"},
    {"packages_page_body4",
     "为安装产品而需要升级\n"
     "的程序包。\n"},
    {"packages_page_body5", "包括"},
    {"packages_page_body6", "要安装但将被删除的程序包。\n"},
    {"packages_page_bottom",
     "N) 安装程序包； \n"
     "S) 显示程序包列表； L) 返回主组件列表；\n"
     "Q) 取消安装； \n"
     "选择操作[N]: "},
    {"packages_page_hdr", "为产品安装准备系统"},
    {"pkg_select_depend", "    “%s”，来自“%s”"},
    {"pkg_select_reason", "因下列依赖项而选择程序包\"%s\":"},
    {"ports_cvsup_file_exist", "是否覆盖现有的“/usr/local/etc/supfile”？"},
    {"ports_default_sites", "使用默认站点"},
    {"ports_donot_update", "不更新端口"},
    {"ports_dont_touch",
     "我们建议您使用此产品版本附带的端口截图，\n"
     "原因如下：此截图有预编译的系统二进制程序包，\n"
     "可缩短产品安装时间；\n"
     "产品已在此截图上经过测试，我们不保证产品\n"
     "在其他端口截图上能够正常运行。\n"
     "\n"
     "您仍想使用已安装的端口吗？"},
    {"ports_do_csvup", "您想要更新端口集吗？"},
    {"ports_enter_cvs_host", "输入端口库服务器的主机名或 IP 地址"},
    {"ports_enter_fileurl", "输入端口存档的文件名或 URL"},
    {"ports_enter_urls_sep_by_spaces", "指定以空格分隔的 URL"},
    {"ports_page_body1", "FreeBSD 端口集 tarball 的 URL 或本地路径："},
    {"ports_page_body15", "将 FreeBSD 端口集解压到下列目录："},
    {"ports_page_body2", "使用下列位置替代分发文件的默认位置（URL 或本地路径）："},
    {"ports_page_body3", "端口更新："},
    {"ports_page_bottom1", "N) 下一页； P) 返回； Q) 取消安装\n"},
    {"ports_page_bottom2", "S) 更改端口集来源；\n"},
    {"ports_page_bottom3",
     "M) 设置主站点；\n"
     "U) 端口更新设置；\n"
     "\n"
     "选择操作 [N]: "},
    {"ports_page_hdr", "选择系统更新来源"},
    {"ports_update_by", "更新端口"},
    {"prep_ports", "正在为产品安装准备端口："},
    {"process_apt_get_update", "正在同步 Debian APT 程序包索引文件..."},
    {"process_clean_space", "正在删除临时文件..."},
    {"process_collecting_error_details", "正在将错误详细信息收集到日志文件..."},
    {"process_done", "完成"},
    {"process_install_patches", "正在安装补丁..."},
    {"process_update_yum", "正在尝试更新实用程序..."},
    {"progress_stage_download", "下载数据包"},
    {"progress_stage_init", "Vellomark产品安装程序已启动"},
    {"progress_stage_prep", "系统前期准备"},
    {"progress_stage_resolv", "解析数据包"},
    {"proxy_auth", " 作为用户进行代理验证 "},
    {"proxy_enter_host", "输入主机名（空字符串表示无代理）"},
    {"proxy_enter_password", "输入密码"},
    {"proxy_enter_port", "输入代理端口号"},
    {"proxy_enter_username", "输入用户名 (空字符串表示不需要验证)"},
    {"proxy_no_auth", " 不使用代理验证。"},
    {"proxy_no_proxy", " 不使用代理。"},
    {"proxy_page_body",
     "如果您位于防火墙之后并使用 HTTP 代理，应在下面指定代理服务器。\n"
     "如果代理需要验证，请选择\"使用验证\"\n"
     "并指定用户名和密码"},
    {"proxy_page_bottom",
     "N) 下一页； P) 返回； Q) 取消安装；\n"
     "S) 选择代理服务器； A) 使用验证；\n"
     "选择所需操作 [N]："},
    {"proxy_page_hdr", "HTTP 代理设置"},
    {"proxy_proxy_host", " 在主机:端口处使用代理"},
    {"question_continue", "您想要继续吗？"},
    {"reading_node_nimbolist", "正在读取节点上可用的 Nimbo 模板列表..."},
    {"reading_vps_nimbolist", "正在读取Container中已安装的模板列表。"},
    {"read_dir_pkginfo", "正在从 %s 目录读取程序包信息..."},
    {"read_dir_pkglist", "正在从目录读取程序包列表："},
    {"read_system_packages", "正在检索已安装程序包的信息... "},
    {"releases_no_avail",
     "\"%s\" 操作系统不受支持，因此安装将不会继续。\n"
     "\n"
     "访问http://www.vellomark.example/products/tavik/requirements/\n"
     "获取受支持操作系统的完整列表。\n"},
    {"releases_no_selected", "您未选择任何版本。"},
    {"releases_page_body", "下列产品版本可用："},
    {"releases_page_bottom",
     "N) 转到下一页； P) 转到上一页； Q) 取消安装\n"
     "若要选择版本，请键入相应的编号；\n"
     "选择操作 [N]: "},
    {"releases_page_hdr", "选择产品版本"},
    {"releases_reporter_list_empty", "没有合适的产品版本"},
    {"releases_reporter_no_updates", "没有可用更新。您已安装最新版本的组件"},
    {"releases_upgrade_request1", "您已安装此版"},
    {"releases_upgrade_request2", "产品。您想要升级此产品吗？"},
    {"retype_password", "再次输入密码: "},
    {"searching_need_pkgs", "正在确定需要安装的程序包。"},
    {"source_enter_path", "指定 .inf3 文件的绝对路径"},
    {"source_enter_target", "指定存储下载的产品程序包的目录路径"},
    {"source_enter_url", "指定 .inf 文件所在目录的 URL"},
    {"source_from_local", "本地媒体"},
    {"source_from_network", "其他网络站点"},
    {"source_from_tavik", "Tavik 服务器"},
    {"source_page_body",
     "您可以通过下列方式之一安装产品：\n"
     "\n"
     "* 本地光盘\n"
     "* Vellomark官方服务器\n"
     "* 其他网络站点\n"},
    {"source_page_bottom",
     "N) 下一页； P) 返回； Q) 取消安装\n"
     "S) 更改来源； T) 更改目标目录；\n"
     "选择操作并按下 ENTER [N]："},
    {"source_page_hdr", "选择产品软件来源"},
    {"source_product_source", "产品安装来源"},
    {"source_select_source",
     "指定产品分发包的位置：\n"
     "(1) 本地光盘，(2) Vellomark官方更新服务器、(3) 其他服务器: "},
    {"source_system_source", "所需系统程序包安装来源"},
    {"source_target_dir", "下载文件存储位置: "},
    {"status_busy", "另一个Vellomark产品安装程序实例已在运行。"},
    {"status_daemon_launched", "Vellomark产品安装程序守护进程已启动。"},
    {"status_locked_by_another", "更新操作已被另一个更新进程锁定。"},
    {"status_not_locked", "yarrowby 未运行。"},
    {"std_tmpl_detected", "警告: 在Nimbo模板中发现了标准模板，因此无法使用Nimbo模板安装产品。"},
    {"strong_yesno_bottom", "请键入 Yes 或 No：\n"},
    {"updating_pkg_dbase", "正在使用 pkgdb 实用程序更新程序包数据库..."},
    {"updating_ports", "正在使用 cvsup 实用程序更新端口..."},
    {"updating_ports_binindex", "正在更新端口二进制索引。"},
    {"usage10",
     "使用: vellomark_installer [OPTIONS]\n"
     "\n"
     "产品和操作系统更新来源:\n"
     "--source <.inf3文件的URL或绝对路径>\n"
     "URL (http://mirror.example.com/vellomark/) 或硬盘上\n"
     ".inf3 文件的绝对路径。\n"
     "如:\n"
     "'http://autoinstall-test.vellomark.example/'\n"
     "'/root/vellomark/ZDN_8.1.0/tavik-8.1.0-deb3.1-i386.inf3'\n"
     "\n"
     "--disable-tavik-sys-updates\n"
     "不使用随 Vellomark Panel 和其他产品\n"
     "一起提供的操作系统更新\n"
     "\n"
     "--add-source <type,priority,url[,username,environment variable with password]>\n"
     "指定附加的程序包来源。\n"
     "您可以指定下列来源类型之一:\n"
     "repodata, directory.\n"
     "如:\n"
     "'repomd,500,http://download.fedoraproject.org/pub/fedora/linux/core/updates/2/i386'\n"
     "'directory,500,/mnt/updates'\n"
     "\n"
     "--show-additional-source-types\n"
     "显示 --add-source 可用的来源类型\n"
     "\n"
     "--show-additional-sources\n"
     "显示您配置的附加来源\n"
     "\n"
     "代理服务器选项:\n"
     "--proxy-host <host> 使用代理服务器或防火墙时，\n"
     "使用此选项指定代理服务器的域名\n"
     "或 IP 地址。\n"
     "\n"
     "--proxy-port <port> 连接代理服务器的默认端口是 3128。\n"
     "如果代理服务器使用其他端口号，\n"
     "应使用此选项指定该端口。\n"
     "\n"
     "--proxy-user <user> 设置用于在代理服务器上验证的用户名\n"
     "\n"
     "--proxy-password <password>\n"
     "设置用于在代理服务器上验证的密码\n"
     "\n"
     "选择产品版本:\n"
     "--select-product-id <product id>\n"
     "通过指定 ID 选择产品。若要查看所有\n"
     "受支持产品 ID 的列表，请使用 --show-all-releases\n"
     "选项。\n"
     "\n"
     "--select-release-id <release id>\n"
     "使用此选项指定要安装的产品版本，\n"
     "或要查看其属性的产品版本。\n"
     "\n"
     "--select-release-latest\n"
     "Select the latest product version available for\n"
     "your operating system\n"
     "\n"
     "--select-release-current\n"
     "选择与服务器上已安装版本\n"
     "相同的产品版本\n"
     "\n"
     "用于选择组件的选项:\n"
     "--install-component <component id>\n"
     "安装具有指定标识符的\n"
     "产品组件\n"
     "\n"
     "--install-everything\n"
     "安装所选产品版本的所有组件\n"
     "\n"
     "--upgrade-installed-components\n"
     "升级所选产品版本的\n"
     "所有已安装组件\n"
     "\n"
     "用来选择产品、版本和组件的选项区分顺序。\n"
     "需按下列顺序使用:\n"
     "[ --select-product-id <PROD_ID> ] \\ \n"
     "--select-release-(id|latest|current) \\ \n"
     "--install-component or --install-everything 或 --upgrade-installed-components\n"
     " \n"
     "--disable-major-updates\n"
     "在批处理模式中阻止安装主要更新。\n"
     "默认情况下，此选项处于关闭状态。\n"
     "\n"
     "安装程序选项:\n"
     "--allow-kernel-install\n"
     "允许内核升级。默认情况下，Vellomark\n"
     "产品安装程序不执行任何内核升级。\n"
     "\n"
     "请注意，Vellomark产品安装程序会将新内核安装到系统中，\n"
     "并保留旧内核，以便您随时恢复到旧内核。\n"
     "\n"},
    {"usage20",
     "    --install-system-only        仅安装产品安装所需的系统程序包。不安装产品程序包。\n"
     "                                 （您可能需要使用此选项来准备安装产品的机器。）\n"},
    {"usage30",
     " --use-existing-ports\n"
     "FreeBSD-specific 选项\n"
     "(使用下列选项来准备\n"
     "安装产品。)\n"
     "\n"
     "--no-space-check 即使磁盘空间不足也安装程序包。\n"
     "\n"
     "使用下列选项来选择和安装程序包，\n"
     "以及设置镜像:\n"
     "--show-releases 指定此选项可检索运行Vellomark产品安装程序的\n"
     "操作系统可用的产品版本列表。\n"
     "您需要使用的是版本标识符。\n"
     "\n"
     "--show-all-releases 此选项显示官方产品更新服务器上\n"
     "所有可用的产品版本。第一列列出产品 ID，\n"
     "第二列列出产品版本 ID，第三列列出\n"
     "产品名称。\n"
     "\n"
     "--show-os-list 使用此选项可了解所选产品版本\n"
     "可在哪些操作系统上运行。\n"
     "\n"
     "--show-components 使用此选项可获取所选产品版本\n"
     "可用组件的信息。将显示组件的描述和名称。\n"
     "选择要安装的附加组件时，\n"
     "需要指定的是组件名称。\n"
     "\n"
     "--show-packages 显示要安装的程序包列表，而无需真正\n"
     "安装它们。\n"
     "\n"
     "--mirror-os <id> 此选项激活Vellomark产品安装程序中的\n"
     "镜像功能。如果要为不同的操作系统镜像产品版本，\n"
     "应为每个操作系统分别指定此选项。\n"
     "\n"
     "--install-package <name>\n"
     "安装具有指定名称的程序包\n"
     "--reinstall-patch 为所有所选产品重新安装补丁。\n"
     "\n"
     "与其他软件进行交互操作的选项:\n"
     "--enable-xml-output 指定此选项可让Vellomark产品安装程序\n"
     "以 XML 格式输出所有内容。请注意，此选项\n"
     "不允许Vellomark产品安装程序通过退出代码报告错误。\n"
     "退出代码始终为零，所有错误都在 XML 输出中报告。\n"
     "\n"
     "--query-status 使用此选项可了解Vellomark产品安装程序\n"
     "是否处于活动状态。将返回退出代码\n"
     "(0 - Vellomark产品安装程序空闲，\n"
     "1 - Vellomark产品安装程序正在运行且繁忙)，\n"
     "或 XML 格式的输出。\n"
     "\n"
     "--check-updates 指定此选项可检查更新服务器上\n"
     "适用于您的产品版本的更新。\n"
     "将显示您可以更新或升级到的发行版本列表。\n"
     "如:\n"
     "--select-product-id corvex --check-updates\n"
     "(先选择产品，\n"
     "然后指定相关操作。)\n"
     "\n"
     "--no-daemon 在前台执行安装过程\n"
     "\n"
     "--web-interface 在 Web 浏览器中打开基于 Web 的\n"
     "安装向导。\n"
     "\n"
     "--ssl-cert <file.pem>\n"
     "指定用于保护连接的 SSL 证书\n"
     "文件的路径。\n"
     "\n"
     "--without-ssl 指定与基于 Web 的安装向导的\n"
     "连接不受保护。\n"
     "\n"
     "FreeBSD 特定选项:\n"
     "--cvsup-host <hostname>\n"
     "用于检索 FreeBSD 端口更新的\n"
     "CVS 服务器的主机名\n"
     "\n"
     "覆盖操作系统检测结果:\n"
     "--override-os-name <arg>\n"
     "覆盖检测到的操作系统名称\n"
     "\n"
     "--override-os-vendor <arg>\n"
     "覆盖检测到的操作系统供应商\n"
     "\n"
     "--override-os-version <arg>\n"
     "覆盖检测到的操作系统版本\n"
     "\n"
     "--override-os-arch <arg>\n"
     "覆盖检测到的操作系统体系结构\n"
     "\n"
     "--override-environment <arg>\n"
     "覆盖检测到的环境\n"
     "(可能的值是'dedicated', 'qx', 'vserver')\n"
     "\n"
     "交互式用户界面选项:\n"
     "--no-clear 在向导页面之间切换时不清屏\n"
     "\n"
     "常规选项:\n"
     "--target <dir> 必须存储下载文件的目录。\n"
     "\n"
     "--notify-email <email>\n"
     "使用此选项可让Vellomark产品安装程序\n"
     "通过电子邮件向您发送状态报告。\n"
     "成功完成报告包括已安装或已升级的\n"
     "程序包列表以及详细日志。\n"
     "\n"
     "--truncate-log 在Vellomark产品安装程序启动时清除日志文件\n"
     "\n"
     "--separate-log 每次启动Vellomark产品安装程序时\n"
     "使用新的日志文件\n"
     "\n"
     "--debug 打开日志文件的详细输出\n"
     "\n"
     "--version 显示Vellomark产品安装程序的版本\n"
     "\n"
     "--usage,\n"
     "--help 显示此帮助页面\n"
     "\n"},
    {"user_canceled", "被用户中断"},
    {"wait_package_manager_step", "正在取消：等待程序包管理器完成当前步骤。"},
    {"qxagent_new_packages", "将在Container中安装下列新程序包:"},
    {"qxagent_ready", "已成功连接到 QXAgent。"},
    {"qxagent_succeed", "QXAgent 已成功安装程序包。"},
    {"qxagent_using", "检测到 Vellomark Containers。正在尝试连接到 QXAgent..."},
    {"warn_apt_cdrom_in_source",
     "警告: 在 APT 源列表中检测到 CD/DVD 源。\n"
     "当 APT 尝试从 CD/DVD 安装内容时，这可能导致Vellomark产品安装程序挂起。"},
    {"webinterface_exit_by_timeout", " 由于长时间无活动，Vellomark产品安装程序已关闭。"},
    {"wizard_current_settings", "当前设置："},
    {"wizard_invalid_input",
     "若要选择或取消选择项目，请键入相应的编号。\n"
     "若要执行操作，请键入相应的字母。\n"
     "请键入编号或字母： "},
    {"wizard_listed_only", "请输入所列的其中一个字符。"},
    {"wizard_no_item_num", "列表中没有此编号的项目。"},
    {"wizard_no_such_file", "没有此文件或目录"},
    {"yesno_bottom",
     "Y) 是；  N) 否\n"
     "键入 Y 表示“是”，或 N 表示“否”："},
};

}  // namespace

// Hands out a read-only view of the whole table rather than a copy. The view stays valid for the
// whole program because the array has static storage. Its length is deduced from the array, so
// adding or removing a row needs no change here.
std::span<const MessageRow> chineseSimplifiedConsoleRows() { return kRows; }
