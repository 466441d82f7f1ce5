// The Traditional Chinese error and setting-validation texts, in the words used in Taiwan.
#include "messages/translated_tables.h"

namespace {

// Each row pairs an ASCII key with its Traditional Chinese text, and the array's length comes from
// the initializer, so a new row needs no count changed anywhere. Rows are not in strict key order:
// the err_qxag_ keys follow err_user_lost. Some keys share identical text. Any %s markers stay in
// the text for whoever uses the row to fill, one string per marker in order; for example,
// err_bool_val takes two, the bad value and then the parameter name. Rows that end in a colon or
// newline, such as err_cvsuping or err_unkn_arg, expect more text to follow them. The unnamed
// namespace keeps the array reachable only through the accessor below.
constexpr MessageRow kRows[] = {
    {"err_aptget_update_exec", "更新 apt 快取失敗。"},
    {"err_backup_mkconf", "無法建立檔案 /etc/make.conf 的備份副本。"},
    {"err_badmatch",
     "呼叫 getMatch 函式失敗：此函式不支援子運算式。子運算式需要使用 matchSub 函式。"},
    {"err_bad_component", "您未在組件的描述中指定組件名稱。"},
    {"err_bad_deps", "由於程式包依賴項問題，無法安裝所選元件。"},
    {"err_bad_keypackages", "彙整產品元件“%s”的關鍵程式包清單失敗。"},
    {"err_bad_match_arg",
     "內部安裝程式錯誤: 指定了 NULL 參數而非文字字串 (Regexp.cpp:match(), 第 31 行)。"},
    {"err_bad_pkgtag", "Vellomark產品安裝程式的設定檔中有錯誤。"},
    {"err_bad_ports_url",
     "您指定的連接埠存檔 URL 不正確或不完整。\n"
     "URL 必須類似 \"ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz\"。"},
    {"err_bad_prodverfile", "產品描述檔案 %s 中有錯誤。"},
    {"err_bad_regexp", "無法編譯正則運算式“%s”：%s"},
    {"err_bad_semnum", "嘗試鎖定檔案時發生錯誤。錯誤位於 Lock.cpp，行 .."},
    {"err_bad_src_nargs", "您必須指定三個或五個參數。"},
    {"err_bad_subexpr", "呼叫函式 getNumSubexpr 失敗：此函式僅接受包含子運算式的正則運算式。"},
    {"err_bad_subexpr2", "呼叫函式 matchSub 失敗：此函式僅接受包含子運算式的正則運算式。"},
    {"err_bad_submatch", "呼叫 getMatch 函式失敗：此函式僅接受支援子相符項的正則運算式。"},
    {"err_basepkg_noread", "內部錯誤：程式包類別不支援 readInfo() 方法"},
    {"err_binf3_build", "檔案 %s 中的根元素命名不正確"},
    {"err_binf3_compkey", "元件 %s 的關鍵程式包清單為空。"},
    {"err_binf3_comps", "未在檔案 %s 中找到產品元件清單"},
    {"err_binf3_nocomps2", "產品元件清單為空。"},
    {"err_bool_val",
     "您指定了錯誤的值“%s”，此值不適用於參數“%s”。\n"
     "此參數只能使用“yes”或“no”值。"},
    {"err_build_incomp", "您嘗試安裝的內部版本不適合您的作業系統。"},
    {"err_build_notfound",
     "您指定的產品內部版本無法使用。\n"
     "請使用 --mirror-os 選項指定其他內部版本。"},
    {"err_cache_descend", "程式包描述格式錯誤。"},
    {"err_cache_multitag", "程式包描述中有重複的項目。"},
    {"err_cache_pkgvers", "程式包描述中缺少版本號碼。"},
    {"err_cache_semicolon", "程式包描述中的項目格式錯誤：第二個字元不是冒號。"},
    {"err_cache_shortline",
     "程式包描述格式錯誤：\n"
     "其中一行太短，不能作為描述。"},
    {"err_cache_unexpend", "檔案不完整"},
    {"err_chk_exclusive", "檢查Vellomark產品安裝程式是否已執行失敗。"},
    {"err_cmd_override",
     "您指定的選項組合錯誤。\n"
     "選項%s和%s不能同時使用。\n"
     "如需詳細資訊，請參閱安裝程式的說明頁面(使用 --help 選項執行Vellomark產品安裝程式)。"},
    {"err_comp_instalr", "元件 %s 已安裝。"},
    {"err_comp_notavail", "元件 %s 無法使用。"},
    {"err_comp_required",
     "無法排除元件 %s：\n"
     "其他元件需要此元件。"},
    {"err_comp_sel",
     "您指定了不能同時使用的選項：--install-everything 和 --install-component。\n"
     "請決定要安裝所有元件還是所選元件，並使用相應的選項。"},
    {"err_config_parse",
     "檔案 %s 中有語法錯誤：\n"
     "%s"},
    {"err_copy1", "無法拷貝檔案 %s，因為沒有此檔案。"},
    {"err_copy2", "無法拷貝檔案 %s，因為存在的是目錄 %s，而非檔案。"},
    {"err_copy3", "無法將檔案 %s 拷貝到 %s，因為已存在同名檔案。"},
    {"err_csv_no_quote",
     "逗號分隔清單格式錯誤。\n"
     "指定包含空白的值時，\n"
     "請將每個值括在雙引號中。"},
    {"err_curl_init", "初始化“curl”程式庫失敗。"},
    {"err_curl_setup", "設定“curl”程式庫以下載程式包失敗。"},
    {"err_cvsuping", "無法使用 cvsup 實用程式更新系統連接埠："},
    {"err_cvsup_create", "建立 cvsup 設定檔 %s 失敗，所用模板為 %s："},
    {"err_date_get", "擷取目前的系統日期和時間失敗。"},
    {"err_debconf_exec", "無法執行 debconf 以將預設安裝選項傳遞給程式包。"},
    {"err_debinstall", "嘗試安裝程式包時發生錯誤。"},
    {"err_deb_info_apt_cache", "從庫中擷取%s套裝程式的資訊失敗。"},
    {"err_deb_info_brief",
     "無法擷取系統中所安裝程式包的詳細資訊：\n"
     "從 dpkg-query 實用程式讀取輸出失敗。"},
    {"err_deb_initobj", "內部錯誤：系統設定程式類型不相容。"},
    {"err_deb_inst_exec", "執行程式包安裝指令失敗。"},
    {"err_deb_options", "無法將預設安裝選項傳遞給程式包。"},
    {"err_define_osarch", "偵測系統架構類型失敗："},
    {"err_define_osversion", "從檔案 %s 擷取作業系統版本失敗"},
    {"err_define_os_unameversion", "偵測作業系統版本失敗。"},
    {"err_deps_badpkg", "從系統中移除程式包 %s 之前，無法繼續安裝。"},
    {"err_deps_install_build",
     "無法解析依賴項“%s”，\n"
     "此依賴項為“%s”程式包所需。"},
    {"err_deps_nochance", "由於程式包依賴項問題，無法安裝所選元件。"},
    {"err_deps_resolve_build", "無法安裝“%s”程式包。"},
    {"err_downgrade",
     "您的系統中已安裝較新版的%s套裝程式。\n"
     "安裝將不會繼續。\n"
     " \n"
     "您已從作業系統廠商的網站安裝了最新的套裝程式。\n"
     "若要成功安裝產品套裝程式，您需要將Vellomark產品安裝程式\n"
     "指向廠商的套裝庫。為此，請建立一個文字檔案，\n"
     "檔名為 .yarrowbyrc，放在伺服器的 /root/ 目錄中，並在檔案中\n"
     "加入下列一行：\n"
     " \n"
     "ADDITIONAL_SOURCE=\"<type>, <priority>, <url>, <username>, <password>\"\n"
     " \n"
     "其中，將 <type> 取代為 \"repomd\" 值，<priority> 取代為 1 到 999 的數字(999 "
     "為最高優先順序)，\n"
     "<url> 取代為廠商更新來源的 URL。只有在廠商的站台\n"
     "要求驗證時，才需要提供 <username> 和 <password> 值。\n"
     "儲存檔案並結束文字編輯器。\n"
     "然後再次執行Vellomark產品安裝程式。"},
    {"err_download_mkdir", "無法建立目錄 %s。"},
    {"err_empty_comp", "元件 %s 中沒有程式包。"},
    {"err_empty_output", "未從 %s 實用程式收到資料。"},
    {"err_empty_portbal", "檔案 %s 為空。"},
    {"err_empty_version", "未指定版本。錯誤位於 Version，第 91 行。"},
    {"err_exec_cmd_not_found", "執行外部指令失敗 %s: 未找到指令"},
    {"err_exec_forkfail", "執行外部指令失敗：分流作業失敗。"},
    {"err_exec_pipefail", "無法建立進程間內部通訊所用的管道。"},
    {"err_exec_pipenoblock", "從已執行的進程讀取輸出失敗：無法將管道設定為非阻塞模式。"},
    {"err_exec_pipenoread", "無法從已執行的進程讀取輸出："},
    {"err_exec_shpkg", "執行程式包安裝指令失敗。"},
    {"err_exec_signal", "由於從系統收到未處理的訊號，已執行的進程被終止。"},
    {"err_exec_systemfail", "執行外部指令失敗: system() 作業失敗。"},
    {"err_fileread1", "開啟檔案 %s 失敗：%s。"},
    {"err_fileread2", "讀取檔案 %s 失敗：%s。"},
    {"err_filewrite1", "開啟檔案 %s 以進行寫入失敗：%s。"},
    {"err_filewrite2", "寫入檔案 %s 失敗：%s。"},
    {"err_file_create", "無法建立檔案%s"},
    {"err_get_port_version",
     "無法從目錄 %s 擷取連接埠版本。\n"
     "未找到該目錄。"},
    {"err_holdpkgs_list", "安裝程式的設定檔中為 HOLD_PACKAGES 參數指定的值不正確。"},
    {"err_hold_replace", "無法取代程式包 %s，因為您已告知系統不要這麼做。"},
    {"err_inf3_bcfg", "未在檔案 %s（位於 %s）中找到“config”內部版本內容"},
    {"err_inf3_noid", "未在檔案 %s 中找到根元素的“id”內容"},
    {"err_inf3_nonprod",
     "檔案 %s 中有語法錯誤：\n"
     "根元素命名不正確。"},
    {"err_inf3_norel", "檔案 %s 中沒有產品發行版本清單"},
    {"err_inf3_osarch", "未在檔案 %s（位於 %s）中找到“os_arch”內部版本內容"},
    {"err_inf3_osname", "未在檔案 %s（位於 %s）中找到“os_name”內部版本內容"},
    {"err_inf3_osver", "未在檔案 %s（位於 %s）中找到“os_version”內部版本內容"},
    {"err_inf3_parse",
     "檔案 %s 中有語法錯誤：\n"
     "%s"},
    {"err_inf3_relid", "未在檔案 %s（位於 %s）中找到“id”發行版本內容"},
    {"err_inf3_relname", "未在檔案 %s（位於 %s）中找到“name”發行版本內容"},
    {"err_inf3_relver", "未在檔案 %s（位於 %s）中找到“version”發行版本內容"},
    {"err_inf3_root", "未在檔案 %s 中找到 XML 根元素"},
    {"err_inf3_upgalw", "未在檔案 %s（位於 %s）中找到“upgrade_allowed_from”發行版本內容"},
    {"err_inf3_vndr", "未在檔案 %s（位於 %s）中找到“os_vendor”內部版本內容"},
    {"err_inf_fname", "“config”內部版本內容為空。"},
    {"err_installation_stopped", "安裝將不會繼續"},
    {"err_instpkg_list", "您為 --install-package 選項指定的參數不正確。"},
    {"err_inst_msh", "由於依賴項循環，無法安裝 shell 型程式包。"},
    {"err_inst_rpms_cmd", "安裝程式包時發生錯誤。"},
    {"err_inst_rpms_cmd_exec", "執行程式包安裝指令失敗。"},
    {"err_inst_shpkg", "安裝%s套裝程式時發生錯誤。"},
    {"err_kernel_depsproblem", "無法安裝內核程式包。"},
    {"err_kern_inst",
     "安裝此產品版本時，您需要允許安裝程式實用程式安裝內核套裝程式。\n"
     "為此，您需要使用 --allow-kernel-install 選項執行安裝程式實用程式，以重新開始安裝。"},
    {"err_lock_failed", "無法鎖定檔案 %s：%s"},
    {"err_lock_file", "因系統錯誤導致檔案 %s 鎖定失敗：%s"},
    {"err_lock_get", "因系統錯誤導致檔案 &lt;file name&gt; 鎖定失敗。"},
    {"err_lock_locked", "Vellomark產品安裝程式已執行。"},
    {"err_lock_shutdown", "無法解除鎖定檔案 %s"},
    {"err_lock_test", "無法檢查檔案 %s 是否已鎖定：%s"},
    {"err_make_idx", "產生連接埠索引檔案失敗。"},
    {"err_malfrm_src", "您指定的附加來源不正確。"},
    {"err_md5_pre", "計算檔案 %s 的 MD5 核對碼失敗。"},
    {"err_mirror_distfiles", "下載 distfile 索引失敗。"},
    {"err_mirror_order",
     "您指定選項的順序錯誤。\n"
     "您應先使用 --select-release-id 選項指定發行版本，然後使用 --mirror-os "
     "選項指定要下載的內部版本。"},
    {"err_mirr_src", "您需要指定要鏡像的遠端伺服器。"},
    {"err_misfile", "未找到檔案 %s。"},
    {"err_misheaders", "Vellomark產品安裝程式的設定檔%s和%s所含的套裝程式清單比對不符。"},
    {"err_missing_attr", "未找到內容 %s。"},
    {"err_mk5check", "%s 檔案的 MD5 核對碼與設定檔中指定的值不相符。"},
    {"err_mkconf_tmpl_inst", "無法將模板 make.conf 安裝到 %s"},
    {"err_mkconf_tune", "無法修改檔案 /etc/make.conf。"},
    {"err_mkdir", "建立目錄 %s 失敗：%s"},
    {"err_non_digit", "無效的數字格式。"},
    {"err_noquote_closed", "未找到右引號。"},
    {"err_not_domain", "請指定網域名稱，格式subdomain.example.com"},
    {"err_not_email", "請指定電子郵件位址，格式user@example.com"},
    {"err_not_float_number", "您指定的值不是數字。只能使用數字和小數點。"},
    {"err_not_hostname", "請指定網域名稱(如 example.com)或 IP 位址"},
    {"err_not_url", "請指定 URL，格式protocol://path"},
    {"err_no_apt", "系統中未找到“apt”實用程式。"},
    {"err_no_cm", "SourceSysStd 中發生內部錯誤，第 36 行：缺少 ComponentManager 對象。"},
    {"err_no_command",
     "您未指定指令選項。\n"
     "若要取得指令選項清單，請使用 --help 選項執行Vellomark產品安裝程式實用程式。"},
    {"err_no_debpartver", "DebVersion 中發生內部錯誤，行 &lt;line number&gt;"},
    {"err_no_diskspace", "%s 中沒有足夠的閒置磁碟空間，您需要釋放 %s MB。"},
    {"err_no_pkg_local_src", "FreeBSD 下不支援從本機媒體安裝。"},
    {"err_no_portbal", "尋找檔案 %s 失敗。"},
    {"err_no_space",
     "從伺服器下載檔案所需的閒置磁碟空間多於%s目錄中的可用空間。\n"
     "您需要釋放一些磁碟空間。"},
    {"err_no_space2", "無法下載檔案，可能是因為閒置磁碟空間不足。\n"},
    {"err_opendir", "開啟目錄 %s 失敗：%s。"},
    {"err_open_missingdir", "未找到目錄 %s。"},
    {"err_open_port_makefile", "無法開啟 %s"},
    {"err_opsys_define", "此版本的Vellomark產品安裝程式不支援您的作業系統。"},
    {"err_options_write", "寫入選項檔案%s時發生錯誤"},
    {"err_passwds_missmatch", "指定的密碼比對不符"},
    {"err_pim_install", "無法將檔案 tavik.install.mk 拷貝到目標目錄 %s。"},
    {"err_pkginst_up2date", "up2date 實用程式無法安裝所需的程式包。"},
    {"err_pkginst_up2date_exec", "運行 up2date 實用程式失敗。"},
    {"err_pkginst_yum", "Yum實用程式無法安裝所需的程式包。"},
    {"err_pkginst_yum_exec", "運行Yum實用程式失敗。"},
    {"err_pkginst_zypper", "Zypper實用程式無法安裝所需的程式包。"},
    {"err_pkginst_zypper_exec", "運行Zypper實用程式失敗。"},
    {"err_pkgopen", "無法安裝程式包 %s，因為開啟程式包檔案失敗。"},
    {"err_pkgread", "讀取%s套裝程式檔案失敗。"},
    {"err_pkgread_rpmts", "無法安裝程式包 %s，因為讀取程式包標頭失敗。"},
    {"err_pkgtools_wrt",
     "建立 pkgtool 設定檔失敗：\n"
     "無法寫入檔案 %s。"},
    {"err_pkg_dwnld",
     "下載程式包 %s 失敗：\n"
     "%s"},
    {"err_pkg_info_brief",
     "無法擷取系統中所安裝程式包的詳細資訊：\n"
     "執行 pkg_info 實用程式失敗。"},
    {"err_pkg_instadd", "無法安裝程式包 %s，因為將程式包新增到 RPM 事務失敗。"},
    {"err_pkg_readinfo", "無法讀取連接埠 %s 的描述：資料輸出意外結束。"},
    {"err_pkg_tools_mlt",
     "建立 pkgtool 設定檔失敗：\n"
     "模板 %s 包含多個取代項。"},
    {"err_pktools_nosubst",
     "建立 pkgtool 設定檔失敗：\n"
     "模板 %s 不含任何取代項。"},
    {"err_pktools_tmpl",
     "建立 pkgtool 設定檔失敗：\n"
     "無法開啟模板 %s。"},
    {"err_portopt_get", "擷取連接埠 %s 的預設連接埠選項值失敗"},
    {"err_ports_file", "未在檔案 %s 中找到連接埠存檔清單"},
    {"err_ports_makefile", "無法在解壓縮的連接埠存檔中找到檔案 %s/Makefile。"},
    {"err_ports_no_template", "無法找到設定檔模板 %s。"},
    {"err_port_bad_option", "非預期的選項值：%s"},
    {"err_port_idx", "將產品連接埠描述附加到連接埠索引失敗："},
    {"err_port_inst", "從連接埠 %s 安裝程式包時發生錯誤。"},
    {"err_port_inst_exec", "執行從連接埠 %s 安裝程式包的指令失敗。"},
    {"err_port_makefile", "未在連接埠 %s 中找到 Makefile。"},
    {"err_port_mk_options", "無法寫入連接埠 %s 的選項檔案："},
    {"err_port_mk_options_file", "無法建立選項檔案 %s"},
    {"err_post_actions_failed", "執行安裝 POST 動作時發生錯誤(請參閱日誌以取得詳細資訊)。"},
    {"err_prep_actions_failed",
     "執行安裝 PREP 動作時發生錯誤(請參閱日誌以取得詳細資訊)。安裝已復原。"},
    {"err_prep_group", "由於存在程式包依賴項問題，無法安裝所要求的程式包。"},
    {"err_prodpkg_read", "讀取產品程式包的資訊失敗。"},
    {"err_prodports_install", "安裝產品連接埠失敗："},
    {"err_prod_keypkg", "未在檔案 %s 中找到產品的關鍵程式包清單"},
    {"err_pupgr_no_port", "尋找 portupgrade 實用程式的連接埠失敗。"},
    {"err_pupgr_port_old",
     "系統中的連接埠集過期。\n"
     "提供了連接埠升級實用程式版本%s；但安裝此產品需要%s或更高版本。"},
    {"err_rcfile_open", "無法讀取安裝程式的設定檔%s。"},
    {"err_rc_eqsign",
     "'%s'.\n"
     "一個等號 (=) 丟失。\n"
     "所有行的格式應為“parameter_name=parameter_value”。"},
    {"err_rc_line",
     "'%s'\n"
     "所有行的格式應為“parameter_name=parameter_value”。"},
    {"err_rc_param", "參數名必須以字母開始。"},
    {"err_rc_syntax", "Vellomark產品安裝程式的設定檔中有語法錯誤:"},
    {"err_rc_value",
     "'%s' - 參數值遺失。\n"
     "所有行的格式應為“parameter_name=parameter_value”。"},
    {"err_regexp_nomem", "使用正則運算式搜尋期間，系統記憶體不足。"},
    {"err_regexp_nomem2", "使用正則運算式執行搜尋時，系統記憶體不足。"},
    {"err_rel_nocurrent", "ID 為%s的產品未安裝在伺服器上"},
    {"err_rel_notfound",
     "伺服器上沒有您指定的發行版本。\n"
     "若要了解有哪些可用的發行版本，請使用 --show-releases "
     "選項執行Vellomark產品安裝程式實用程式。"},
    {"err_rel_notsupp", "您選擇的發行版本不適用於您的作業系統。"},
    {"err_repodata_badcond", "repodata 庫“%s”中有錯誤：依賴項描述中有未知的條件“%s”。"},
    {"err_repodata_badnumber", "檔案%s中的數字格式無效%s。"},
    {"err_repodata_depname",
     "repodata 庫“%s”中有錯誤。\n"
     "缺少依賴項名稱。"},
    {"err_repodata_sync", "repodata 設定檔 %s 和 %s 所含的程式包清單不相符。"},
    {"err_repodata_sync2", "repodata 設定檔 %s 和 %s 所含的程式包清單不相符。"},
    {"err_rmfile2", "無法刪除檔案 %s：%s"},
    {"err_rmhold", "無法移除程式包 %s，因為您已告知系統不要這麼做。"},
    {"err_rpmdb_open", "開啟 RPM 資料庫失敗。"},
    {"err_rpmtrans_check",
     "安裝套裝程式失敗：\n"
     "Vellomark產品安裝程式無法解析套裝程式依賴項。"},
    {"err_rpmtrans_err", "安裝程式包時發生錯誤。"},
    {"err_rpmtrans_failed", "安裝程式包時發生錯誤。"},
    {"err_rpmtrans_fork",
     "無法執行 RPM 事務。\n"
     "執行分流作業失敗：%s"},
    {"err_rpmtrans_noblock",
     "無法執行 RPM 事務。\n"
     "將管道切換為非阻塞模式失敗：\n"
     "%s"},
    {"err_rpmtrans_pipe",
     "無法執行 RPM 事務。\n"
     "建立管道失敗：%s"},
    {"err_rpmtrans_read",
     "執行 RPM 事務時發生錯誤:\n"
     "從管道讀取失敗。"},
    {"err_rpmtrans_sig",
     "執行 RPM 事務時發生錯誤:\n"
     "從系統收到未處理的訊號。"},
    {"err_rpm_info_brief",
     "無法擷取系統中所安裝程式包的詳細資訊：\n"
     "從 rpm 實用程式讀取輸出失敗。"},
    {"err_rpm_info_full", "無法擷取系統中所安裝程式包的詳細資訊："},
    {"err_rpm_info_full_read",
     "無法擷取系統中所安裝程式包的詳細資訊：\n"
     "開啟 rpm 實用程式的輸出失敗。"},
    {"err_rpm_info_full_read_done",
     "無法擷取系統中所安裝程式包的詳細資訊：\n"
     "從 rpm 實用程式讀取輸出失敗。"},
    {"err_rpm_read_config", "初始化 RPM 程式庫失敗。"},
    {"err_selfupg_avail_ver_too_low", "下載的版本%s不適合安裝您所選的產品。"},
    {"err_self_upgrade_failed", "無法獲取最新版Vellomark產品安裝程式: "},
    {"err_self_upgrade_no_md5sum", "無法下載適用於新Vellomark安裝程式二進位的MD5概要。"},
    {"err_show_pkglist", "無法顯示程式包清單。"},
    {"err_spsepval",
     "行“%s”中有語法錯誤：\n"
     "您應使用空白分隔各個值。"},
    {"err_srclist_backup", "備份檔案 %s 失敗："},
    {"err_srcs_empty", "無法擷取程式包，因為您未指定從何處下載程式包。"},
    {"err_src_args", "附加來源的指定不正確: '%s'"},
    {"err_src_priority",
     "您使用 --add-source 選項指定的附加來源不正確：\n"
     "您需要指定 1 到 999 範圍內的優先順序。"},
    {"err_src_xmlblist", "您不能同時使用選項 --enable-xml-output 和 --show-os-list。"},
    {"err_ssl_strong_recomended",
     "警告: 建議您透過安全連線連接 Web 型安裝精靈，以防止\n"
     "您的管理密碼被協力廠商攔截。若要這樣做，請執行下列指令:\n"
     "installer_file_name --web-interface --ssl-cert\n"
     "/root/my_server_cert.pem，其中 /root/my_server_cert.pem 是您用來保護\n"
     "與 Panel 之間連線的 SSL 憑證檔案路徑。 \n"
     "此憑證應為向憑證授權單位購買的有效 SSL 憑證，或是自我簽署的 SSL 憑證。\n"
     "如果您了解安全風險且不想使用安全連線，請執行下列指令:\n"
     "installer_file_name --web-interface --without-ssl。\n"},
    {"err_std_fn_not_match_re", "程式包檔案名稱 %s 不正確。"},
    {"err_sysarch", "偵測系統架構類型失敗。"},
    {"err_syscache_open", "開啟檔案 %s 失敗。"},
    {"err_syscache_read", "從檔案 %s 讀取程式包描述失敗。"},
    {"err_sysconf_init", "內部錯誤：呼叫函式的順序不正確。"},
    {"err_sysports_install", "安裝系統連接埠集失敗："},
    {"err_sysrelease", "偵測系統發行編號失敗。"},
    {"err_sysrelease2", "偵測系統發行編號失敗。"},
    {"err_timezone_not_configured",
     "系統中沒有 /etc/localtime 檔案。\n"
     "請以 root 身分執行 tzsetup 來設定您的時區"},
    {"err_tmp_portsdir", "建立臨時目錄失敗。"},
    {"err_unable_to_satisfy_version",
     "伺服器上未找到所需的版本'%s'。\n"
     "這可能是下載站台的設定錯誤所致。"},
    {"err_undef_wmode", "main 中發生內部錯誤，第 348 行：未知的作業模式。"},
    {"err_ungzip_repodata_filelist", "無法解壓縮檔案 %s："},
    {"err_ungzip_repodata_primary", "無法解壓縮檔案 %s："},
    {"err_unkn_arg",
     "命令行解析錯誤: 選項之後不得再有參數。\n"
     "在最後一個選項之後發現下列參數:\n"},
    {"err_unkn_comp_status", "為產品組件指派了未知的代碼。"},
    {"err_unkn_option", "您指定了未知的選項。"},
    {"err_unkn_pkgsys", "main 中發生內部錯誤，第 144 行：未知的程式包系統。"},
    {"err_unkn_pkgtype", "Installer 中發生內部錯誤，第 251 行: 未知的套裝程式類型。"},
    {"err_unlock_failed", "無法解除鎖定檔案 %s：%s"},
    {"err_unpack_noports", "連接埠存檔檔案 %s 不包含“ports”目錄。"},
    {"err_unpack_ports", "解壓縮連接埠存檔檔案 %s 失敗："},
    {"err_up2date_configure_failed", "設定 up2date 實用程式失敗。"},
    {"err_user_lost", "您剛按下 Ctrl + D 結束了工作階段。"},
    {"err_qxag_badans", "來自 QXAgent 的回應不正確。"},
    {"err_qxag_emptydta", "來自 QXAgent 的回應不正確。"},
    {"err_qxag_emptysys", "來自 QXAgent 的回應不正確。"},
    {"err_qxag_error", "QXAgent 處理請求失敗。"},
    {"err_qxag_parseans", "來自 QXAgent 的回應不正確。"},
    {"err_qxag_recvans", "從 QXAgent 接收回應失敗：%s。"},
    {"err_qxag_sendrq", "向 QXAgent 提交請求失敗：%s。"},
    {"err_qxag_unknans", "來自 QXAgent 的回應不正確。"},
    {"err_yum_not_found", "您的系統中未安裝Yum實用程式。"},
    {"err_yum_version_unsupported",
     "偵測到不受支援的Yum版本(至少需3.2.22)。\n"
     "不會繼續安裝。\n"
     "請在系統中安裝最新更新，並重試。"},
    {"err_zypper_not_found", "您的系統中未安裝Zypper實用程式。"},
    {"err_zypper_version_unsupported",
     "偵測到不受支援的Zypper版本(至少需0.11.6)。\n"
     "不會繼續安裝"},
    {"param_password_contains_invalid_characters", "指定的密碼包含不受支援的符號。"},
    {"param_password_too_long", "指定的密碼太長。密碼長度不應超過%s個字元。"},
    {"param_password_too_short", "指定的密碼太短。密碼最少應有%s個字元。"},
    {"param_password_validation_failed", "由於未知原因，無法驗證指定的密碼。"},
    {"param_path_contains_invalid_characters",
     "指定的路徑包含不受支援的字元。僅支援拉丁字母字元。"},
    {"param_path_not_directory", "指定的路徑不是目錄。"},
    {"param_path_not_exists", "指定的路徑不存在。"},
    {"param_path_not_full", "指定的路徑不完整。請指定完整路徑。"},
    {"param_path_not_valid", "指定的路徑無效。"},
};

}  // namespace

// The array converts to the span without a copy, and the span's length is the row count taken from
// the initializer. Because kRows has static storage duration, the returned span stays valid for
// the whole run of the program, so callers may keep it. The rows are read-only through the const
// element type.
std::span<const MessageRow> chineseTraditionalErrorRows() { return kRows; }
