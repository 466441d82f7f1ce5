// The Simplified Chinese error and setting-validation texts.
#include "messages/translated_tables.h"

namespace {

// Each row pairs a lookup key with a Simplified Chinese text. Adjacent string literals join into
// one text, and the embedded \n marks its line breaks. Each %s is filled by position, so the
// arguments must come in the order the sentence expects. For example, err_no_diskspace takes the
// directory first and then the amount, so "/var" and "120" give a message saying /var lacks space
// and 120 MB must be freed. Rows that end in a colon and have no %s hold no slot for the detail
// that follows them. The array is constexpr and in an anonymous namespace, so it is fixed at
// compile time and private to this file.
constexpr MessageRow kRows[] = {
    {"err_aptget_update_exec", "更新 apt 缓存失败。"},
    {"err_backup_mkconf", "无法创建文件 /etc/make.conf 的备份副本。"},
    {"err_badmatch",
     "调用 getMatch 函数失败：此函数不支持子表达式。子表达式需要使用 matchSub 函数。"},
    {"err_bad_component", "您未在组件描述中指定组件名称。"},
    {"err_bad_deps", "由于程序包依赖项问题，无法安装所选组件。"},
    {"err_bad_keypackages", "编译产品组件“%s”的关键程序包列表失败。"},
    {"err_bad_match_arg",
     "安装程序内部错误: 指定了 NULL 参数而不是文本字符串 (Regexp.cpp:match()，第 31 行)。"},
    {"err_bad_pkgtag", "Vellomark产品安装程序的配置文件中有错误。"},
    {"err_bad_ports_url",
     "您指定的端口存档 URL 不正确或不完整。\n"
     "URL 必须类似于 \"ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz\"。"},
    {"err_bad_prodverfile", "产品描述文件 %s 中有错误。"},
    {"err_bad_regexp", "无法编译正则表达式“%s”：%s"},
    {"err_bad_semnum", "尝试锁定文件时出错。错误位于 Lock.cpp，行 .."},
    {"err_bad_src_nargs", "您必须指定三个或五个参数。"},
    {"err_bad_subexpr", "调用函数 getNumSubexpr 失败：此函数仅接受包含子表达式的正则表达式。"},
    {"err_bad_subexpr2", "调用函数 matchSub 失败：此函数仅接受包含子表达式的正则表达式。"},
    {"err_bad_submatch", "调用 getMatch 函数失败：此函数仅接受支持子匹配的正则表达式。"},
    {"err_basepkg_noread", "内部错误：程序包类别不支持 readInfo() 方法"},
    {"err_binf3_build", "文件 %s 中的根元素命名不正确"},
    {"err_binf3_compkey", "组件 %s 的关键程序包列表为空。"},
    {"err_binf3_comps", "未在文件 %s 中找到产品组件列表"},
    {"err_binf3_nocomps2", "产品组件列表为空。"},
    // The value comes first and the parameter second, as the rc-file reader feeds them.
    {"err_bool_val",
     "您指定的值“%s”对参数“%s”无效。\n"
     "此参数只能使用“yes”或“no”值。"},
    {"err_build_incomp", "您尝试安装的内部版本不适合您的操作系统。"},
    {"err_build_notfound",
     "您指定的产品内部版本不可用。\n"
     "请使用 --mirror-os 选项指定其他内部版本。"},
    {"err_cache_descend", "程序包描述格式错误。"},
    {"err_cache_multitag", "程序包描述中有重复条目。"},
    {"err_cache_pkgvers", "程序包描述中缺少版本号。"},
    {"err_cache_semicolon", "程序包描述中的条目格式错误：第二个字符不是冒号。"},
    {"err_cache_shortline",
     "程序包描述格式错误：\n"
     "其中一行太短，不能作为描述。"},
    {"err_cache_unexpend", "文件不完整"},
    {"err_chk_exclusive", "检查Vellomark产品安装程序是否已运行失败。"},
    {"err_cmd_override",
     "您指定的选项组合错误。\n"
     "选项%s和%s不能同时使用。\n"
     "有关详细信息，请参阅安装程序的帮助页面 (使用 --help 选项运行Vellomark产品安装程序)。"},
    {"err_comp_instalr", "组件 %s 已安装。"},
    {"err_comp_notavail", "组件 %s 不可用。"},
    {"err_comp_required",
     "无法排除组件 %s：\n"
     "其他组件需要此组件。"},
    {"err_comp_sel",
     "您指定了不能同时使用的选项：--install-everything 和 --install-component。\n"
     "请决定要安装所有组件还是所选组件，并使用相应的选项。"},
    {"err_config_parse",
     "文件 %s 中有语法错误：\n"
     "%s"},
    {"err_copy1", "无法复制文件 %s，因为没有此文件。"},
    {"err_copy2", "无法复制文件 %s，因为 %s 是目录，而不是文件。"},
    {"err_copy3", "无法将文件 %s 复制到 %s，因为同名文件已存在。"},
    {"err_csv_no_quote",
     "逗号分隔列表格式错误。\n"
     "指定包含空格的值时，\n"
     "请用双引号将每个值括起来。"},
    {"err_curl_init", "初始化“curl”库失败。"},
    {"err_curl_setup", "设置用于下载程序包的“curl”库失败。"},
    {"err_cvsuping", "无法使用 cvsup 实用程序更新系统端口："},
    // The configuration file first, then the template it is made from.
    {"err_cvsup_create", "创建 cvsup 配置文件 %s 失败，该文件应由模板 %s 生成："},
    {"err_date_get", "检索当前系统日期和时间失败。"},
    {"err_debconf_exec", "无法执行 debconf 来向程序包传递默认安装选项。"},
    {"err_debinstall", "尝试安装程序包时出错。"},
    {"err_deb_info_apt_cache", "从库中检索%s程序包的信息失败。"},
    {"err_deb_info_brief",
     "无法检索系统中所安装程序包的详细信息：\n"
     "从 dpkg-query 实用程序读取输出失败。"},
    {"err_deb_initobj", "内部错误：系统配置器类型不兼容。"},
    {"err_deb_inst_exec", "执行程序包安装命令失败。"},
    {"err_deb_options", "无法向程序包传递默认安装选项。"},
    {"err_define_osarch", "检测系统体系结构类型失败："},
    {"err_define_osversion", "从文件 %s 检索操作系统版本失败"},
    {"err_define_os_unameversion", "检测操作系统版本失败。"},
    {"err_deps_badpkg", "从系统中删除程序包 %s 之前，无法继续安装。"},
    // The dependency first, then the package that requires it.
    {"err_deps_install_build",
     "无法解析依赖项“%s”，\n"
     "“%s”程序包需要该依赖项。"},
    {"err_deps_nochance", "由于程序包依赖项问题，无法安装所选组件。"},
    {"err_deps_resolve_build", "无法安装“%s”程序包。"},
    {"err_downgrade",
     "您的系统中已安装较新版本的%s程序包。\n"
     "安装将不会继续。\n"
     " \n"
     "您已从操作系统供应商的站点安装了最新的程序包。\n"
     "若要成功安装产品程序包，您需要将Vellomark产品安装程序指向\n"
     "供应商的程序包库。为此，请创建一个文本\n"
     "文件 .yarrowbyrc，将其放在服务器的 /root/ 目录中，并在文件中添加\n"
     "下列行：\n"
     " \n"
     "ADDITIONAL_SOURCE=\"<type>, <priority>, <url>, <username>, <password>\"\n"
     " \n"
     "其中，<type> 替换为 \"repomd\" 值，<priority> 替换为 1 到 999 的数字 (999 为最高优先级)，\n"
     "<url> 替换为供应商更新源的 URL。仅当供应商的站点要求\n"
     "验证时，才需要 <username> 和 <password> 值。保存文件并\n"
     "退出文本编辑器。\n"
     "然后再次运行Vellomark产品安装程序。"},
    {"err_download_mkdir", "无法创建目录 %s。"},
    {"err_empty_comp", "组件 %s 中没有程序包。"},
    {"err_empty_output", "未从 %s 实用程序接收到数据。"},
    {"err_empty_portbal", "文件 %s 为空。"},
    {"err_empty_version", "未指定版本。Version 中出错，第 91 行。"},
    {"err_exec_cmd_not_found", "执行外部命令失败 %s: 未找到命令"},
    {"err_exec_forkfail", "执行外部命令失败：分流操作失败。"},
    {"err_exec_pipefail", "无法创建用于进程间内部通信的管道。"},
    {"err_exec_pipenoblock", "从执行的进程读取输出失败：无法将管道设置为非阻塞模式。"},
    {"err_exec_pipenoread", "无法从执行的进程读取输出："},
    {"err_exec_shpkg", "执行程序包安装命令失败。"},
    {"err_exec_signal", "由于从系统收到未处理的信号，执行的进程已终止。"},
    {"err_exec_systemfail", "执行外部命令失败: system() 操作失败。"},
    {"err_fileread1", "打开文件 %s 失败：%s。"},
    {"err_fileread2", "读取文件 %s 失败：%s。"},
    {"err_filewrite1", "以写入方式打开文件 %s 失败：%s。"},
    {"err_filewrite2", "写入文件 %s 失败：%s。"},
    {"err_file_create", "无法创建%s文件"},
    {"err_get_port_version",
     "无法从目录 %s 检索端口版本。\n"
     "未找到该目录。"},
    {"err_holdpkgs_list", "安装程序配置文件中为 HOLD_PACKAGES 参数指定的值不正确。"},
    {"err_hold_replace", "无法替换程序包 %s，因为您已告知系统不要这样做。"},
    {"err_inf3_bcfg", "未在文件 %s（位于 %s）中找到“config”内部版本属性"},
    {"err_inf3_noid", "未在文件 %s 中找到根元素的“id”属性"},
    {"err_inf3_nonprod",
     "文件 %s 中有语法错误：\n"
     "根元素命名不正确。"},
    {"err_inf3_norel", "文件 %s 中没有产品发行版本列表"},
    {"err_inf3_osarch", "未在文件 %s（位于 %s）中找到“os_arch”内部版本属性"},
    {"err_inf3_osname", "未在文件 %s（位于 %s）中找到“os_name”内部版本属性"},
    {"err_inf3_osver", "未在文件 %s（位于 %s）中找到“os_version”内部版本属性"},
    {"err_inf3_parse",
     "文件 %s 中有语法错误：\n"
     "%s"},
    {"err_inf3_relid", "未在文件 %s（位于 %s）中找到“id”发行版本属性"},
    {"err_inf3_relname", "未在文件 %s（位于 %s）中找到“name”发行版本属性"},
    {"err_inf3_relver", "未在文件 %s（位于 %s）中找到“version”发行版本属性"},
    {"err_inf3_root", "未在文件 %s 中找到 XML 根元素"},
    {"err_inf3_upgalw", "未在文件 %s（位于 %s）中找到“upgrade_allowed_from”发行版本属性"},
    {"err_inf3_vndr", "未在文件 %s（位于 %s）中找到“os_vendor”内部版本属性"},
    {"err_inf_fname", "“config”内部版本属性为空。"},
    {"err_installation_stopped", "不会继续安装"},
    {"err_instpkg_list", "您为 --install-package 选项指定的参数不正确。"},
    {"err_inst_msh", "由于依赖项循环，无法安装基于 shell 的程序包。"},
    {"err_inst_rpms_cmd", "安装程序包时出错。"},
    {"err_inst_rpms_cmd_exec", "执行程序包安装命令失败。"},
    {"err_inst_shpkg", "安装%s程序包时出错。"},
    {"err_kernel_depsproblem", "无法安装内核程序包。"},
    {"err_kern_inst",
     "安装此产品版本需要您允许安装程序实用程序安装内核程序包。\n"
     "为此，您需要使用 --allow-kernel-install 选项运行安装程序实用程序，以重新开始安装。"},
    {"err_lock_failed", "无法锁定文件 %s：%s"},
    {"err_lock_file", "由于系统错误，锁定文件 %s 失败：%s"},
    {"err_lock_get", "因系统错误导致文件 &lt;file name&gt; 锁定失败。"},
    {"err_lock_locked", "Vellomark产品安装程序已运行。"},
    {"err_lock_shutdown", "无法解锁文件 %s"},
    {"err_lock_test", "无法检查文件 %s 是否已锁定：%s"},
    {"err_make_idx", "生成端口索引文件失败。"},
    {"err_malfrm_src", "您指定的附加源不正确。"},
    {"err_md5_pre", "计算文件 %s 的 MD5 校验和失败。"},
    {"err_mirror_distfiles", "下载 distfile 索引失败。"},
    {"err_mirror_order",
     "您指定选项的顺序错误。\n"
     "您应首先使用 --select-release-id 选项指定发行版本，然后使用 --mirror-os "
     "选项指定要下载的内部版本。"},
    {"err_mirr_src", "您需要指定要镜像的远程服务器。"},
    {"err_misfile", "未找到文件 %s。"},
    {"err_misheaders", "Vellomark产品安装程序的配置文件%s和%s包含不匹配的程序包列表。"},
    {"err_missing_attr", "未找到属性 %s。"},
    {"err_mk5check", "文件 %s 的 MD5 校验和与配置文件中指定的值不匹配。"},
    {"err_mkconf_tmpl_inst", "无法将模板 make.conf 安装到 %s"},
    {"err_mkconf_tune", "无法修改文件 /etc/make.conf。"},
    {"err_mkdir", "创建目录 %s 失败：%s"},
    {"err_non_digit", "数字格式无效。"},
    {"err_noquote_closed", "未找到右引号。"},
    {"err_not_domain", "请指定域名，格式subdomain.example.com"},
    {"err_not_email", "请指定电子邮件地址，格式user@example.com"},
    {"err_not_float_number", "您指定的值不是数字。只能使用数字和小数点。"},
    {"err_not_hostname", "请指定域名 (如 example.com) 或 IP 地址"},
    {"err_not_url", "请指定 URL，格式protocol://path"},
    {"err_no_apt", "系统中未找到“apt”实用程序。"},
    {"err_no_cm", "SourceSysStd 中的内部错误，第 36 行：缺少 ComponentManager 对象。"},
    {"err_no_command",
     "您未指定命令选项。\n"
     "若要获取命令选项列表，请使用 --help 选项运行Vellomark产品安装程序实用程序。"},
    {"err_no_debpartver", "DebVersion 中出现内部错误，行 &lt;line number&gt;"},
    {"err_no_diskspace", "%s 中没有足够的空闲磁盘空间，您需要释放 %s MB。"},
    {"err_no_pkg_local_src", "FreeBSD 下不支持从本地媒体安装。"},
    {"err_no_portbal", "查找文件 %s 失败。"},
    {"err_no_space",
     "从服务器下载文件所需的空闲磁盘空间超过了%s目录中的可用空间。\n"
     "您需要释放一些磁盘空间。"},
    {"err_no_space2", "无法下载文件，可能是由于空闲磁盘空间不足。\n"},
    {"err_opendir", "打开目录 %s 失败：%s。"},
    {"err_open_missingdir", "未找到目录 %s。"},
    {"err_open_port_makefile", "无法打开 %s"},
    {"err_opsys_define", "此版本的Vellomark产品安装程序不支持您的操作系统。"},
    {"err_options_write", "写入选项文件%s时出错"},
    {"err_passwds_missmatch", "指定的密码不匹配"},
    {"err_pim_install", "无法将文件 tavik.install.mk 复制到目标目录 %s。"},
    {"err_pkginst_up2date", "up2date 实用程序安装所需程序包失败。"},
    {"err_pkginst_up2date_exec", "运行 up2date 实用程序失败。"},
    {"err_pkginst_yum", "Yum实用程序安装所需程序包失败。"},
    {"err_pkginst_yum_exec", "运行Yum实用程序失败。"},
    {"err_pkginst_zypper", "Zypper实用程序安装所需程序包失败。"},
    {"err_pkginst_zypper_exec", "运行Zypper实用程序失败。"},
    {"err_pkgopen", "无法安装程序包 %s，因为打开程序包文件失败。"},
    {"err_pkgread", "读取%s程序包文件失败。"},
    {"err_pkgread_rpmts", "无法安装程序包 %s，因为读取程序包头失败。"},
    {"err_pkgtools_wrt",
     "创建 pkgtool 配置文件失败：\n"
     "无法写入文件 %s。"},
    {"err_pkg_dwnld",
     "下载程序包 %s 失败：\n"
     "%s"},
    {"err_pkg_info_brief",
     "无法检索系统中所安装程序包的详细信息：\n"
     "执行 pkg_info 实用程序失败。"},
    {"err_pkg_instadd", "无法安装程序包 %s，因为将程序包添加到 RPM 事务失败。"},
    {"err_pkg_readinfo", "无法读取端口 %s 的描述：数据输出意外结束。"},
    {"err_pkg_tools_mlt",
     "创建 pkgtool 配置文件失败：\n"
     "模板 %s 包含多个替换。"},
    {"err_pktools_nosubst",
     "创建 pkgtool 配置文件失败：\n"
     "模板 %s 不包含替换。"},
    {"err_pktools_tmpl",
     "创建 pkgtool 配置文件失败：\n"
     "无法打开模板 %s。"},
    {"err_portopt_get", "检索端口 %s 的默认端口选项值失败"},
    {"err_ports_file", "未在文件 %s 中找到端口存档列表"},
    {"err_ports_makefile", "无法在解压的端口存档中找到文件 %s/Makefile。"},
    {"err_ports_no_template", "无法找到配置文件模板 %s。"},
    {"err_port_bad_option", "意外的选项值：%s"},
    {"err_port_idx", "将产品端口描述追加到端口索引失败："},
    {"err_port_inst", "从端口 %s 安装程序包时出错。"},
    {"err_port_inst_exec", "执行从端口 %s 安装程序包的命令失败。"},
    {"err_port_makefile", "未在端口 %s 中找到 Makefile。"},
    {"err_port_mk_options", "无法写入端口 %s 的选项文件："},
    {"err_port_mk_options_file", "无法创建选项文件 %s"},
    {"err_post_actions_failed", "执行安装 POST 操作时出错 (有关详细信息，请参阅日志)。"},
    {"err_prep_actions_failed",
     "执行安装 PREP 操作时出错 (有关详细信息，请参阅日志)。安装已回滚。"},
    {"err_prep_group", "由于存在程序包依赖项问题，无法安装请求的程序包。"},
    {"err_prodpkg_read", "读取产品程序包信息失败。"},
    {"err_prodports_install", "安装产品端口失败："},
    {"err_prod_keypkg", "未在文件 %s 中找到产品的关键程序包列表"},
    {"err_pupgr_no_port", "查找 portupgrade 实用程序的端口失败。"},
    {"err_pupgr_port_old",
     "系统中的端口集过期。\n"
     "提供了端口升级实用程序版本%s；但安装此产品需要%s或更高版本。"},
    {"err_rcfile_open", "无法读取安装程序的配置文件%s。"},
    {"err_rc_eqsign",
     "'%s'.\n"
     "一个等号 (=) 丢失。\n"
     "所有行的格式应为“parameter_name=parameter_value”。"},
    {"err_rc_line",
     "'%s'\n"
     "所有行的格式应为“parameter_name=parameter_value”。"},
    // Raised alone for a line whose name does not begin with a letter; it also
    // begins the logged line about an unknown parameter.
    {"err_rc_param", "参数名必须以字母开始。"},
    {"err_rc_syntax", "Vellomark产品安装程序的配置文件中有语法错误:"},
    {"err_rc_value",
     "'%s' - 缺少参数值。\n"
     "所有行的格式应为“parameter_name=parameter_value”。"},
    {"err_regexp_nomem", "使用正则表达式搜索期间，系统内存不足。"},
    {"err_regexp_nomem2", "运行使用正则表达式的搜索时，系统内存不足。"},
    {"err_rel_nocurrent", "服务器上未安装 ID 为%s的产品"},
    {"err_rel_notfound",
     "服务器上不存在您指定的发行版本。\n"
     "若要了解有哪些可用的发行版本，请使用 --show-releases "
     "选项运行Vellomark产品安装程序实用程序。"},
    {"err_rel_notsupp", "您所选的发行版本不适用于您的操作系统。"},
    {"err_repodata_badcond", "repodata 库“%s”中有错误：依赖项描述中有未知条件“%s”。"},
    {"err_repodata_badnumber", "文件%s中的数字格式无效%s。"},
    {"err_repodata_depname",
     "repodata 库“%s”中有错误。\n"
     "缺少依赖项名称。"},
    {"err_repodata_sync", "repodata 配置文件 %s 和 %s 包含不匹配的程序包列表。"},
    {"err_repodata_sync2", "repodata 配置文件 %s 和 %s 包含不匹配的程序包列表。"},
    {"err_rmfile2", "无法删除文件 %s：%s"},
    {"err_rmhold", "无法删除程序包 %s，因为您已告知系统不要这样做。"},
    {"err_rpmdb_open", "打开 RPM 数据库失败。"},
    {"err_rpmtrans_check",
     "安装程序包失败：\n"
     "Vellomark产品安装程序无法解析程序包依赖项。"},
    {"err_rpmtrans_err", "安装程序包时出错。"},
    {"err_rpmtrans_failed", "安装程序包时出错。"},
    {"err_rpmtrans_fork",
     "无法执行 RPM 事务。\n"
     "执行分流操作失败：%s"},
    {"err_rpmtrans_noblock",
     "无法执行 RPM 事务。\n"
     "将管道切换到非阻塞模式失败：\n"
     "%s"},
    {"err_rpmtrans_pipe",
     "无法执行 RPM 事务。\n"
     "创建管道失败：%s"},
    {"err_rpmtrans_read",
     "执行 RPM 事务期间出错:\n"
     "从管道读取失败。"},
    {"err_rpmtrans_sig",
     "执行 RPM 事务期间出错:\n"
     "从系统收到未处理的信号。"},
    {"err_rpm_info_brief",
     "无法检索系统中所安装程序包的详细信息：\n"
     "从 rpm 实用程序读取输出失败。"},
    {"err_rpm_info_full", "无法检索系统中所安装程序包的详细信息："},
    {"err_rpm_info_full_read",
     "无法检索系统中所安装程序包的详细信息：\n"
     "打开 rpm 实用程序的输出失败。"},
    {"err_rpm_info_full_read_done",
     "无法检索系统中所安装程序包的详细信息：\n"
     "从 rpm 实用程序读取输出失败。"},
    {"err_rpm_read_config", "初始化 RPM 库失败。"},
    {"err_selfupg_avail_ver_too_low", "下载的版本%s不适合安装您所选的产品。"},
    {"err_self_upgrade_failed", "无法获取最新版Vellomark产品安装程序: "},
    {"err_self_upgrade_no_md5sum", "无法下载适用于新Vellomark安装程序二进制的MD5概要。"},
    {"err_show_pkglist", "无法显示程序包列表。"},
    {"err_spsepval",
     "行“%s”中有语法错误：\n"
     "您应使用空格分隔值。"},
    {"err_srclist_backup", "备份文件 %s 失败："},
    {"err_srcs_empty", "无法检索程序包，因为您未指定从何处下载程序包。"},
    {"err_src_args", "附加源指定不正确: '%s'"},
    {"err_src_priority",
     "您使用 --add-source 选项指定的附加源不正确：\n"
     "您需要指定 1 到 999 范围内的优先级。"},
    {"err_src_xmlblist", "不能同时使用选项 --enable-xml-output 和 --show-os-list。"},
    {"err_ssl_strong_recomended",
     "警告: 我们建议您通过安全连接访问基于 Web 的安装向导，以防止您的\n"
     "管理员密码被第三方截获。为此，请运行命令\n"
     "installer_file_name --web-interface --ssl-cert\n"
     "/root/my_server_cert.pem，其中 /root/my_server_cert.pem 是 SSL 证书文件的路径，\n"
     "该证书将用于保护与 Panel 的连接。 \n"
     "此证书应为从证书颁发机构购买的有效 SSL 证书，或者是自签名的 SSL 证书。\n"
     "如果您了解安全风险且不想使用安全连接，请运行命令\n"
     "installer_file_name --web-interface --without-ssl。\n"},
    {"err_std_fn_not_match_re", "程序包文件名 %s 不正确。"},
    {"err_sysarch", "检测系统体系结构类型失败。"},
    {"err_syscache_open", "打开文件 %s 失败。"},
    {"err_syscache_read", "从文件 %s 读取程序包描述失败。"},
    {"err_sysconf_init", "内部错误：调用函数的顺序不正确。"},
    {"err_sysports_install", "安装系统端口集失败："},
    {"err_sysrelease", "检测系统发行版本号失败。"},
    {"err_sysrelease2", "检测系统发行版本号失败。"},
    {"err_timezone_not_configured",
     "系统中没有 /etc/localtime 文件。\n"
     "请以 root 身份运行 tzsetup 来设置时区"},
    {"err_tmp_portsdir", "创建临时目录失败。"},
    {"err_unable_to_satisfy_version",
     "服务器上未找到所需的版本 '%s'。\n"
     "这可能是由于下载站点的配置错误造成的。"},
    {"err_undef_wmode", "main 中的内部错误，第 348 行：未知的操作模式。"},
    {"err_ungzip_repodata_filelist", "无法解压文件 %s："},
    {"err_ungzip_repodata_primary", "无法解压文件 %s："},
    {"err_unkn_arg",
     "命令行解析错误: 选项之后不得再有参数。\n"
     "在最后一个选项之后发现了下列参数:\n"},
    {"err_unkn_comp_status", "为产品组件分配了未知代码。"},
    {"err_unkn_option", "您指定了未知选项。"},
    {"err_unkn_pkgsys", "main 中的内部错误，第 144 行：未知的程序包系统。"},
    {"err_unkn_pkgtype", "Installer 中的内部错误，第 251 行: 未知的程序包类型。"},
    {"err_unlock_failed", "无法解锁文件 %s：%s"},
    {"err_unpack_noports", "端口存档文件 %s 不包含“ports”目录。"},
    {"err_unpack_ports", "解压端口存档文件 %s 失败："},
    {"err_up2date_configure_failed", "配置 up2date 实用程序失败。"},
    {"err_user_lost", "您刚刚按 Ctrl + D 结束了会话。"},
    {"err_qxag_badans", "来自 QXAgent 的响应不正确。"},
    {"err_qxag_emptydta", "来自 QXAgent 的响应不正确。"},
    {"err_qxag_emptysys", "来自 QXAgent 的响应不正确。"},
    {"err_qxag_error", "QXAgent 处理请求失败。"},
    {"err_qxag_parseans", "来自 QXAgent 的响应不正确。"},
    {"err_qxag_recvans", "从 QXAgent 接收响应失败：%s。"},
    {"err_qxag_sendrq", "向 QXAgent 提交请求失败：%s。"},
    {"err_qxag_unknans", "来自 QXAgent 的响应不正确。"},
    {"err_yum_not_found", "系统中未安装Yum实用程序。"},
    {"err_yum_version_unsupported",
     "侦测到不受支持的Yum版本(至少需3.2.22)。\n"
     "不会继续安装。\n"
     "请在系统中安装最新更新，并重试。"},
    {"err_zypper_not_found", "系统中未安装Zypper实用程序。"},
    {"err_zypper_version_unsupported",
     "侦测到不受支持的Zypper版本(至少需0.11.6)。\n"
     "不会继续安装"},
    {"param_password_contains_invalid_characters", "指定的密码包含不受支持的符号。"},
    {"param_password_too_long", "指定的密码太长。密码最多应有%s个字符。"},
    {"param_password_too_short", "指定的密码太短。密码最少应有%s个字符。"},
    {"param_password_validation_failed", "由于未知原因，无法验证指定的密码。"},
    {"param_path_contains_invalid_characters",
     "指定的路径包含不受支持的字符。仅支持拉丁字母字符。"},
    {"param_path_not_directory", "指定的路径不是目录。"},
    {"param_path_not_exists", "指定的路径不存在。"},
    {"param_path_not_full", "指定的路径不完整。请指定完整路径。"},
    {"param_path_not_valid", "指定的路径无效。"},
};

}  // namespace

// Returns a view of the whole table. The span takes its size from the array type at compile time,
// so adding or removing a row needs no other change here. It refers to the static array rather
// than copying it, so the view stays valid for the whole run of the program.
std::span<const MessageRow> chineseSimplifiedErrorRows() { return kRows; }
