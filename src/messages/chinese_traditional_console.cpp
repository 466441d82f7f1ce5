// The Traditional Chinese console texts, in the words used in Taiwan: wizard pages, progress and
// notices, and the usage help.
#include "messages/translated_tables.h"

namespace {

// Each row pairs a lookup key with a Traditional Chinese console text. Leading and trailing spaces
// and newlines in a value are part of the text and shape the screen layout. For example,
// options_page_body1 begins with a space so that it can follow a number, and each page bottom ends
// with a prompt that shows its default letter in brackets, such as [N]. Some rows are sentence
// fragments: packages_page_body1 holds only "有" and packages_page_body2 continues the sentence, so
// a count belongs between them. This kRows sits in its own anonymous namespace, so its name does
// not clash with the table of the same name in the other file.
constexpr MessageRow kRows[] = {
    {"added_comps_by_deps", "由於您所選的元件需要下列元件，因此將安裝這些元件:"},
    {"Yarrowby", "Vellomark產品安裝程式"},
    {"checking_comps_status", "正在偵測已安裝的產品元件。"},
    {"checking_deps", "正在檢查程式包依賴項是否已解析。"},
    {"check_system_packages", "正在檢查已安裝的程式包... "},
    {"components_allready_installed",
     "您已安裝 Tavik 和所選元件的最新版。\n"
     "安裝將不會繼續。"},
    {"components_atleast_one", "若要繼續，您必須至少選擇一個元件。"},
    {"components_deselect_them", "您要取消選擇這些組件嗎？"},
    {"components_need_also", "若要安裝此元件，您還需要選擇下列元件"},
    {"components_page_body1", "顯示下列產品的組件:"},
    {"components_page_body2", "請選擇您要安裝的%s組件:"},
    {"components_page_body3", "選擇您要安裝的組件:"},
    {"components_page_bottom_bottom_group", "鍵入所需操作的編號或字元[L]: "},
    {"components_page_bottom_bottom_main", "鍵入所需操作的編號或字元[N]: "},
    {"components_page_bottom_head_group",
     "A) 全選； D) 取消全選；\n"
     "(L) 返回主組件清單， (Q) 取消安裝；\n"},
    {"components_page_bottom_head_main",
     "N) 下一頁； P) 返回； Q) 取消安裝；\n"
     "A) 全選； D) 取消全選；\n"},
    {"components_page_bottom_toggle_components", "若要選擇或取消選擇組件，輸入編號；\n"},
    {"components_page_bottom_toggle_groups", "輸入編號可選擇或取消選擇組件，或檢視群組；\n"},
    {"components_page_hdr", "主組件清單"},
    {"components_page_hdr1", "主組件清單"},
    {"components_page_num_selected", "%s/%s組件已選"},
    {"components_select_them", "您要選擇這些組件嗎？"},
    {"components_uncheck_also", "若要取消選擇此元件，您還需要取消選擇下列相依元件"},
    {"deploying_prodports", "正在部署產品連接埠..."},
    {"deploying_sysports", "正在部署 FreeBSD 連接埠存檔..."},
    {"deps_long_report",
     "此外還遇到其他問題。如需詳細資訊，\n"
     "請參考日誌檔案: %s.\n"},
    {"deps_report_head", "下列情況可能導致安裝失敗:"},
    {"diskspace_page_body1", "即將下載產品和作業系統套裝程式，並儲存至目錄'"},
    {"diskspace_page_body2", "所需磁碟空間："},
    {"diskspace_page_body3", "可用磁碟空間："},
    {"diskspace_page_bottom",
     "N) 下一頁； P) 返回； Q) 取消安裝\n"
     "選擇操作 [N]: "},
    {"diskspace_page_hdr", "正在確定可用磁碟空間大小"},
    {"downloading_ports_index", "正在嘗試下載連結埠索引..."},
    {"download_done", "已完成。"},
    {"download_file", "正在下載檔案"},
    {"error_rep_again", "請稍後再嘗試安裝套裝程式。"},
    {"error_supp_contacts",
     "您可以透過下列其中一種方式聯絡技術支援：\n"
     "\n"},
    {"error_supp_contacts_email",
     "- 傳送電子郵件至\n"
     "    %s\n"
     "\n"},
    {"error_supp_contacts_form",
     "- 使用位於\n"
     "    %s\n"
     "的線上表單提交請求\n"},
    {"error_supp_contacts_phone",
     "- 致電 \n"
     "%s\n"
     "\n"},
    {"error_supp_maybe",
     "請解決以上問題，再嘗試安裝套裝程式。\n"
     "如果無法自行解決問題，請聯絡產品技術支援以尋求協助。"},
    {"error_supp_need", "請聯絡產品技術支援。"},
    {"error_supp_none", "請解決以上問題，再嘗試安裝套裝程式。"},
    {"error_sys_broken", "注意！您的軟體可能無法運作。"},
    {"error_sys_stable", "未安裝所有的套裝程式。"},
    {"error_sys_unsure",
     "警告！未安裝所有的套裝程式。\n"
     "請檢查您的系統服務是否可運作。"},
    {"err_apt_reference",
     "警告：yarrowby 的設定檔中對 APT 程式包庫的參照錯誤。\n"
     "因此，將不會鏡像此程式包庫。"},
    {"err_chk_md5", "計算檔案核對碼失敗："},
    {"err_dep_from_pkg_unresolved",
     "%s: 未找到適合\n"
     "\"%s\"依賴項的解決方案。\n"},
    {"err_downl_ports_index", "警告: 下載連結埠索引失敗。"},
    {"err_get_free_space", "警告！無法確定可用磁碟空間大小："},
    {"err_no_packages", "您未指定必須安裝的程式包。"},
    {"err_no_pagers", "警告：找不到 less 或 more 實用程式。"},
    {"err_pkg_clash", "無法同時安裝程式包“%s”和“%s”"},
    {"err_pkg_depconfl", "原因是“%s”與“%s”衝突。"},
    {"err_pkg_downgrade",
     "無法將程式包'%s'降級到版本%s：\n"
     "目前已安裝版本%s。"},
    {"err_pkg_fileconfl", "原因是與檔案\"%s\"衝突。"},
    {"err_port_mtime", "擷取連接埠建立時間失敗，來源："},
    {"err_read_node_nimbolist", "警告：無法從節點讀取模板清單。"},
    {"err_read_port_options", "警告：讀取下列連接埠的預設選項失敗："},
    {"err_read_prodsinfo", "錯誤！從下列檔案讀取產品資訊失敗"},
    {"err_rm_tmpdir", "警告！移除臨時目錄失敗："},
    {"err_send_mail", "警告：透過電子郵件傳送安裝報告失敗。"},
    {"err_set_port_options", "警告：設定下列連接埠的選項失敗："},
    {"err_set_proxyvar", "警告：設定 http_proxy 環境變數失敗。"},
    {"err_update_binindex", "警告：無法更新二進位索引。"},
    {"err_update_pkg_dbase", "警告：更新程式包資料庫失敗。"},
    {"err_update_ports_binindex", "警告：無法更新二進位索引。"},
    {"err_qxagent_connect", "警告：連線到 QXAgent 失敗。"},
    {"err_qxagent_connect_rsn", "警告！連線到 QXAgent 失敗："},
    {"err_qxagent_resp", "警告：從 QXAgent 收到格式錯誤的回應。"},
    {"nimbolist_to_install", "將在Container中安裝下列模板:"},
    {"nimbolist_to_upgrade", "將升級Container中的下列模板:"},
    {"freebsd_configurator_remove_packages", "正在從系統中移除不必要的程式包。"},
    {"gen_ports_index", "正在建立連接埠索引檔案。此作業最多可能需要一小時。"},
    {"goto_webinterface_url",
     "\n"
     "Web 介面已啟動。\n"
     "請從瀏覽器存取%s。\n"
     "\n"},
    {"hello_page_body1",
     "Tavik(tm) 軟體簡化了基於 UNIX 和 Linux  的 web 伺服器\n"
     "設定和管理。體驗 Tavik(tm) 的功能。"},
    {"hello_page_body2",
     "Kelvor 已開發出此安裝程式，協助您將 Tavik(tm) 軟體安裝或升級\n"
     "到您的伺服器上。"},
    {"hello_page_body3",
     "------ 重要事項 ------\n"
     "\n"
     "* 安裝或升級Vellomark產品之前，請務必備份資料。\n"
     "\n"
     "* 新的產品安裝只能在乾淨的伺服器上進行。\n"
     "新安裝時，伺服器上只應安裝含網路選項的\n"
     "作業系統。\n"
     "Vellomark對於在並非全新安裝目標作業系統的\n"
     "伺服器上安裝產品所造成的損害，\n"
     "概不負責。\n"
     "\n"
     "使用本安裝程式即表示您同意下列網址所述的條款和條件：\n"
     "http://www.vellomark.example/legal/terms/\n"
     "以及 Vellomark Panel 最終使用者授權合約的條款和\n"
     "條件。"},
    {"hello_page_bottom",
     "N) 下一頁；Q) 取消安裝\n"
     "選擇操作[N]: "},
    {"hello_page_hdr", "歡迎使用 Kelvor 產品安裝嚮導"},
    {"hostname_check_failed",
     "您的主機名稱必須解析為伺服器的正確 IP 位址，除非您使用網路位址轉譯(NAT)。\n"
     "\n"
     "請結束Vellomark產品安裝程式，修正主機名稱解析問題，\n"
     "然後再次嘗試安裝。\n"
     "您可以略過主機名稱檢查並繼續安裝，但是，\n"
     "在此情況下，安裝程式無法保證安裝成功。\n"
     "您要繼續嗎？"},
    {"ignored_hostname_chk",
     "警告！主機名稱檢查失敗。\n"
     "%s\n"
     "您的主機名稱必須解析為伺服器的正確 IP 位址，除非\n"
     "您使用網路位址轉譯(NAT)。\n"
     "安裝程式將略過主機名稱檢查並繼續安裝，\n"
     "但產品可能無法正確安裝。\n"},
    {"indexing_prod_ports", "正在將產品連接埠描述新增到連接埠索引..."},
    {"installing_pkglist", "正在安裝下列程式包:"},
    {"installing_using_nimbo", "正在使用 Nimbo 模板安裝所選元件。"},
    {"installling_pkgs", "正在安裝程式包"},
    {"install_again",
     "注意：在 yarrowby 安裝程式包時，新版產品已發布。\n"
     "您想要安裝嗎？"},
    {"install_cvsup", "正在安裝 cvsup 實用程式..."},
    {"install_error", "安裝期間發生一些錯誤。"},
    {"install_install_package", "正在安裝程式包"},
    {"install_install_port", "正在安裝連接埠"},
    {"install_ok", "已成功安裝程式包。"},
    {"install_portupgrade", "正在安裝 portupgrade 實用程式..."},
    {"install_remove", "正在移除程式包"},
    {"install_start", "開始安裝程式包"},
    {"install_upgrade_port", "正在升級連接埠"},
    {"insttypes_page_body", "產品的安裝類型:"},
    {"insttypes_page_bottom",
     "N) 以所選類型繼續安裝； P) 返回上一頁； Q) 取消安裝；\n"
     "L) 檢視或變更標記為要安裝的組件；\n"
     "若要選擇安裝類型或選擇其他產品，請鍵入相應的編號；\n"
     "選擇操作[N]: "},
    {"insttypes_page_hdr", "選擇安裝類型"},
    {"insttypes_page_hdr1", "選擇%s安裝類型"},
    {"kernel_in_install_list", "需要安裝新內核。\n"},
    {"kernel_update_question",
     "您要安裝新的系統內核嗎？\n"
     "安裝新內核後，您需要重新啟動系統。"},
    {"major_updates_skipped",
     "未安裝可用的更新，因為這些是主要更新，而目前的\n"
     "--disable-major-updates 選項設定禁止以批次模式\n"
     "安裝此類更新。\n"},
    {"message_press_enter", "（按下 Enter 繼續）"},
    {"need_also_message", "您所選的組件需要安裝下列組件中的程式包:\n"},
    {"new_build_avail", "警告：伺服器上有新版產品可用。"},
    {"not_canceled_yet", "無法停止背景中的處理序。工作正在進行中。"},
    {"no_base_nimbo", "警告：在節點上未找到基礎元件的 Nimbo 模板。"},
    {"no_ports_index", "系統中未找到連接埠索引。"},
    {"options_page_body1", " 個選擇安裝的組件需要您指定特定設定。\n"},
    {"options_page_body2", "%s個組件的參數需要指定。\n"},
    {"options_page_body3", "現在您需要定義系統將詢問的每個參數。\n"},
    {"options_page_body4", "所有組件的參數均已定義。\n"},
    {"options_page_body5",
     "\n"
     "組件'%s': 所需參數已定義。\n"
     "R) 重新定義剛輸入的值； N) 繼續\n"
     "選擇操作[N]: "},
    {"options_page_body7", "輸入數字來選擇項目[%s]: "},
    {"options_page_bottom",
     "N) 開始指定所有組件的參數，\n"
     "L) 返回主組件清單， Q) 取消安裝\n"
     "選擇操作[N]: "},
    {"options_page_bottom2",
     "N) 開始指定所有組件的參數；\n"
     "U) 僅指定未定義的參數；\n"
     "L) 返回主組件清單； Q) 取消安裝\n"
     "選擇操作[N]: "},
    {"options_page_bottom3",
     "R) 重新定義所有組件的參數；\n"
     "N) 略過參數指定；\n"
     "L) 返回主組件清單； Q) 取消安裝\n"
     "選擇操作[N]: "},
    {"options_page_hdr", "組件參數指定"},
    {"packages_install_kernel", "警告：需要安裝新的系統內核。"},
    {"packages_no_reqpackages", "安裝所選組件不需要其他套裝程式。"},
    {"packages_page_body1", "有"},
    {"packages_page_body2",
     "個產品正常運作所需的套裝程式\n"
     "未在您的系統中找到。\n"},
    {"packages_page_body3", "包括"},
    {"packages_page_body4",
     "個為安裝產品而需要升級\n"
     "的套裝程式。\n"},
    {"packages_page_body5", "包括"},
    {"packages_page_body6", "要安裝但將被刪除的程式包。\n"},
    {"packages_page_bottom",
     "N) 安裝套裝程式； \n"
     "S) 顯示套裝程式清單； L) 返回主組件清單；\n"
     "Q) 取消安裝； \n"
     "選擇操作[N]: "},
    {"packages_page_hdr", "準備系統以安裝產品"},
    {"pkg_select_depend", "    “%s”來自“%s”"},
    {"pkg_select_reason", "因下列依賴項而選擇程式包\"%s\":"},
    {"ports_cvsup_file_exist", "要覆寫現有的“/usr/local/etc/supfile”嗎？"},
    {"ports_default_sites", "使用預設站台"},
    {"ports_donot_update", "不更新連接埠"},
    {"ports_dont_touch",
     "建議您使用此產品版本隨附的連接埠快照，原因如下：\n"
     "此快照提供預先編譯的系統二進位套裝程式，可縮短產品安裝時間；\n"
     "產品已在此快照上經過測試，我們不保證產品在其他\n"
     "連接埠快照上能正常運作。\n"
     "\n"
     "您仍要使用已安裝的連接埠嗎？"},
    {"ports_do_csvup", "您要更新連接埠集嗎？"},
    {"ports_enter_cvs_host", "輸入連接埠庫伺服器的主機名稱或 IP 位址"},
    {"ports_enter_fileurl", "輸入連接埠存檔的檔案名稱或 URL"},
    {"ports_enter_urls_sep_by_spaces", "指定以空白分隔的 URL"},
    {"ports_page_body1", "FreeBSD 連接埠集 tarball 的 URL 或本機路徑:"},
    {"ports_page_body15", "將 FreeBSD 連接埠集解壓縮到下列目錄:"},
    {"ports_page_body2", "以下列位置取代發行檔案的預設位置（URL 或本機路徑）:"},
    {"ports_page_body3", "連接埠更新:"},
    {"ports_page_bottom1", "N) 下一頁； P) 返回； Q) 取消安裝\n"},
    {"ports_page_bottom2", "S) 變更連接埠集來源；\n"},
    {"ports_page_bottom3",
     "M) 設定主站台；\n"
     "U) 連接埠更新設定；\n"
     "\n"
     "選擇操作 [N]: "},
    {"ports_page_hdr", "選擇系統更新來源"},
    {"ports_update_by", "透過此主機更新連接埠："},
    {"prep_ports", "正在準備用於產品安裝的連接埠:"},
    {"process_apt_get_update", "正在同步 Debian APT 程式包索引檔案..."},
    {"process_clean_space", "正在移除暫存檔..."},
    {"process_collecting_error_details", "正在將錯誤詳細資訊收集到日誌檔案..."},
    {"process_done", "完成"},
    {"process_install_patches", "正在安裝補綴..."},
    {"process_update_yum", "嘗試更新實用程式..."},
    {"progress_stage_download", "下載封包"},
    {"progress_stage_init", "Vellomark產品安裝程式已啟動"},
    {"progress_stage_prep", "系統前期準備"},
    {"progress_stage_resolv", "解析封包"},
    {"proxy_auth", " 進行代理驗證的使用者 "},
    {"proxy_enter_host", "輸入主機名（空字串表示無代理）"},
    {"proxy_enter_password", "輸入密碼"},
    {"proxy_enter_port", "輸入代理連接埠號碼"},
    {"proxy_enter_username", "輸入使用者名稱(空字串表示不需要驗證)"},
    {"proxy_no_auth", " 不使用代理驗證。"},
    {"proxy_no_proxy", " 不使用代理。"},
    {"proxy_page_body",
     "如果您位於防火牆之後並使用 HTTP 代理，應在下方指定Proxy伺服器。\n"
     "如果代理需要驗證，請選擇\"使用驗證\"\n"
     "並指定使用者名稱和密碼"},
    {"proxy_page_bottom",
     "N) 下一頁； P) 返回； Q) 取消安裝；\n"
     "S) 選擇代理伺服器； A) 使用驗證；\n"
     "選擇所需操作 [N]："},
    {"proxy_page_hdr", "HTTP 代理設定"},
    {"proxy_proxy_host", " 在主機:連接埠處使用代理"},
    {"question_continue", "您要繼續嗎？"},
    {"reading_node_nimbolist", "正在讀取節點上可用的 Nimbo 模板清單..."},
    {"reading_vps_nimbolist", "正在讀取Container中已安裝的模板清單。"},
    {"read_dir_pkginfo", "正在從 %s 目錄讀取程式包資訊..."},
    {"read_dir_pkglist", "正在從目錄讀取程式包清單："},
    {"read_system_packages", "正在擷取已安裝程式包的資訊... "},
    {"releases_no_avail",
     "\"%s\" 作業系統不受支援，安裝將不會繼續。\n"
     "\n"
     "存取http://www.vellomark.example/products/tavik/requirements/\n"
     "以取得受支援作業系統的完整清單。\n"},
    {"releases_no_selected", "您未選擇任何版本。"},
    {"releases_page_body", "下列產品版本可用:"},
    {"releases_page_bottom",
     "N) 前往下一頁； P) 前往上一頁； Q) 取消安裝\n"
     "若要選擇版本，請鍵入相應的編號；\n"
     "選擇操作 [N]: "},
    {"releases_page_hdr", "選擇產品版本"},
    {"releases_reporter_list_empty", "沒有合適的產品版本"},
    {"releases_reporter_no_updates", "沒有更新。您已安裝元件的最新版本"},
    {"releases_upgrade_request1", "您已安裝此版"},
    {"releases_upgrade_request2", "產品。您想要升級此產品嗎？"},
    {"retype_password", "再次輸入密碼: "},
    {"searching_need_pkgs", "正在判斷需要安裝的程式包。"},
    {"source_enter_path", "指定 .inf3 檔案的絕對路徑"},
    {"source_enter_target", "指定儲存已下載產品套裝程式的目錄路徑"},
    {"source_enter_url", "指定 .inf 檔案所在目錄的 URL"},
    {"source_from_local", "本機媒體"},
    {"source_from_network", "其他網路站台"},
    {"source_from_tavik", "Tavik 伺服器"},
    {"source_page_body",
     "您可以透過下列方式之一安裝產品:\n"
     "\n"
     "* 本機光碟\n"
     "* Vellomark官方伺服器\n"
     "* 其他網路站台\n"},
    {"source_page_bottom",
     "N) 下一頁； P) 返回； Q) 取消安裝\n"
     "S) 變更來源； T) 變更目標目錄；\n"
     "選擇操作並按下 ENTER [N]："},
    {"source_page_hdr", "選擇產品軟體來源"},
    {"source_product_source", "產品安裝來源"},
    {"source_select_source",
     "指定產品分法包位置:\n"
     "(1) 本機光碟，(2) Vellomark官方更新伺服器、(3) 其他伺服器: "},
    {"source_system_source", "所需系統程式包安裝來源"},
    {"source_target_dir", "下載的檔案儲存於: "},
    {"status_busy", "另一個Vellomark產品安裝程式執行個體已在執行。"},
    {"status_daemon_launched", "Vellomark產品安裝程式背景程式已啟動。"},
    {"status_locked_by_another", "更新作業已被另一個更新進程鎖定。"},
    {"status_not_locked", "yarrowby 未在執行。"},
    {"std_tmpl_detected", "警告: 無法使用 Nimbo 模板安裝產品，因為在 Nimbo 模板中找到了標準模板。"},
    {"strong_yesno_bottom", "請鍵入 Yes 或 No：\n"},
    {"updating_pkg_dbase", "正在使用 pkgdb 實用程式更新程式包資料庫..."},
    {"updating_ports", "正在使用 cvsup 實用程式更新連接埠..."},
    {"updating_ports_binindex", "正在更新連接埠二進位索引。"},
    {"usage10",
     "使用: vellomark_installer [OPTIONS]\n"
     "\n"
     "產品和作業系統更新來源:\n"
     "--source <.inf3檔案的URL或絕對路徑>\n"
     "URL (http://mirror.example.com/vellomark/) 或硬碟上\n"
     ".inf3 檔案的絕對路徑。\n"
     "如:\n"
     "'http://autoinstall-test.vellomark.example/'\n"
     "'/root/vellomark/ZDN_8.1.0/tavik-8.1.0-deb3.1-i386.inf3'\n"
     "\n"
     "--disable-tavik-sys-updates\n"
     "不使用 Vellomark Panel 和其他產品\n"
     "隨附的作業系統更新\n"
     "\n"
     "--add-source <type,priority,url[,username,environment variable with password]>\n"
     "指定其他套裝程式來源。\n"
     "您可以指定下列任一來源類型:\n"
     "repodata, directory.\n"
     "如:\n"
     "'repomd,500,http://download.fedoraproject.org/pub/fedora/linux/core/updates/2/i386'\n"
     "'directory,500,/mnt/updates'\n"
     "\n"
     "--show-additional-source-types\n"
     "顯示 --add-source 可用的來源類型\n"
     "\n"
     "--show-additional-sources\n"
     "顯示您設定的其他來源\n"
     "\n"
     "Proxy伺服器選項:\n"
     "--proxy-host <host> 使用Proxy伺服器或防火牆時，\n"
     "請使用此選項指定Proxy伺服器的網域名稱\n"
     "或 IP 位址。\n"
     "\n"
     "--proxy-port <port> 連線到Proxy伺服器的預設連接埠為 3128。\n"
     "如果您的Proxy伺服器使用其他連接埠號碼，\n"
     "請使用此選項指定。\n"
     "\n"
     "--proxy-user <user> 設定在Proxy伺服器上進行驗證的使用者名稱\n"
     "\n"
     "--proxy-password <password>\n"
     "設定在Proxy伺服器上進行驗證的密碼\n"
     "\n"
     "選擇產品版本:\n"
     "--select-product-id <product id>\n"
     "透過指定產品 ID 來選擇產品。若要檢視\n"
     "所有受支援產品 ID 的清單，請使用 --show-all-releases\n"
     "選項。\n"
     "\n"
     "--select-release-id <release id>\n"
     "使用此選項指定您要安裝\n"
     "或要檢視其內容的產品版本。\n"
     "\n"
     "--select-release-latest\n"
     "Select the latest product version available for\n"
     "your operating system\n"
     "\n"
     "--select-release-current\n"
     "選擇與伺服器上已安裝版本\n"
     "相同的產品版本\n"
     "\n"
     "用於選擇組件的選項:\n"
     "--install-component <component id>\n"
     "安裝具有指定識別碼的\n"
     "產品組件\n"
     "\n"
     "--install-everything\n"
     "安裝所選產品版本的所有組件\n"
     "\n"
     "--upgrade-installed-components\n"
     "升級所選產品版本的\n"
     "所有已安裝組件\n"
     "\n"
     "用來選擇產品、版本和組件的選項區分順序。\n"
     "需按下列順序使用:\n"
     "[ --select-product-id <PROD_ID> ] \\ \n"
     "--select-release-(id|latest|current) \\ \n"
     "--install-component or --install-everything 或 --upgrade-installed-components\n"
     " \n"
     "--disable-major-updates\n"
     "在批次模式下禁止安裝主要更新。\n"
     "此選項預設為關閉。\n"
     "\n"
     "安裝程式選項:\n"
     "--allow-kernel-install\n"
     "允許升級內核。依預設，Vellomark\n"
     "產品安裝程式不會升級任何內核。\n"
     "\n"
     "請注意，Vellomark產品安裝程式會在系統中安裝新內核，\n"
     "並保留舊內核，以便您隨時還原到舊內核。\n"
     "\n"},
    {"usage20",
     "    --install-system-only        僅安裝產品安裝所需的系統套裝程式。不安裝產品套裝程式。\n"
     "                                 （您可能需要此選項來準備安裝產品的機器。）\n"},
    {"usage30",
     " --use-existing-ports\n"
     "FreeBSD-specific 選項\n"
     "(使用下列選項來準備\n"
     "安裝產品。)\n"
     "\n"
     "--no-space-check 即使磁碟空間不足也安裝套裝程式。\n"
     "\n"
     "使用下列選項來選擇和安裝套裝程式，\n"
     "以及設定鏡像:\n"
     "--show-releases 指定此選項可擷取在執行Vellomark產品安裝程式的\n"
     "作業系統上可用的產品版本清單。\n"
     "您需要使用的是版本識別碼。\n"
     "\n"
     "--show-all-releases 此選項顯示官方產品更新伺服器上\n"
     "所有可用的產品版本。第一欄列出產品 ID，\n"
     "第二欄列出產品版本 ID，\n"
     "第三欄列出產品名稱。\n"
     "\n"
     "--show-os-list 使用此選項可了解您所選的產品版本\n"
     "可在哪些作業系統上執行。\n"
     "\n"
     "--show-components 使用此選項可取得所選產品版本\n"
     "可用組件的資訊。將顯示組件的描述和名稱。\n"
     "選擇要安裝的其他組件時，\n"
     "您需要指定的是組件名稱。\n"
     "\n"
     "--show-packages 顯示要安裝的套裝程式清單，而無需真正\n"
     "安裝它們。\n"
     "\n"
     "--mirror-os <id> 此選項會啟用Vellomark產品安裝程式的\n"
     "鏡像功能。如果您要為不同的作業系統鏡像\n"
     "產品版本，應為每個作業系統指定此選項。\n"
     "\n"
     "--install-package <name>\n"
     "安裝具有指定名稱的套裝程式\n"
     "--reinstall-patch 為所有所選產品重新安裝補綴。\n"
     "\n"
     "與其他軟體進行互動操作的選項:\n"
     "--enable-xml-output 指定此選項可讓Vellomark產品安裝程式的\n"
     "所有輸出採用 XML 格式。請注意，此選項不允許\n"
     "Vellomark產品安裝程式透過結束代碼報告錯誤。\n"
     "結束代碼一律為零，所有錯誤都會在 XML 輸出中報告。\n"
     "\n"
     "--query-status 使用此選項可了解Vellomark產品安裝程式\n"
     "是否正在使用中。這會傳回結束代碼\n"
     "(0 - Vellomark產品安裝程式閒置，\n"
     "1 - Vellomark產品安裝程式正在執行且忙碌中)，\n"
     "或 XML 格式的輸出。\n"
     "\n"
     "--check-updates 指定此選項可在更新伺服器上檢查\n"
     "適用於您產品版本的更新。將顯示您可以\n"
     "更新或升級到的版本清單。\n"
     "如:\n"
     "--select-product-id corvex --check-updates\n"
     "(先選擇產品，\n"
     "然後指定相關操作。)\n"
     "\n"
     "--no-daemon 在前景執行安裝\n"
     "\n"
     "--web-interface 在 Web 瀏覽器中開啟 Web 型\n"
     "安裝精靈。\n"
     "\n"
     "--ssl-cert <file.pem>\n"
     "指定用於保護連線的\n"
     "SSL 憑證檔案路徑。\n"
     "\n"
     "--without-ssl 指定不保護與 Web 型\n"
     "安裝精靈之間的連線。\n"
     "\n"
     "FreeBSD 特定選項:\n"
     "--cvsup-host <hostname>\n"
     "用於擷取 FreeBSD 連接埠更新的\n"
     "CVS 伺服器主機名稱\n"
     "\n"
     "覆寫作業系統偵測結果:\n"
     "--override-os-name <arg>\n"
     "覆寫偵測到的作業系統名稱\n"
     "\n"
     "--override-os-vendor <arg>\n"
     "覆寫偵測到的作業系統廠商\n"
     "\n"
     "--override-os-version <arg>\n"
     "覆寫偵測到的作業系統版本\n"
     "\n"
     "--override-os-arch <arg>\n"
     "覆寫偵測到的作業系統架構\n"
     "\n"
     "--override-environment <arg>\n"
     "覆寫偵測到的環境\n"
     "(可能的值是'dedicated', 'qx', 'vserver')\n"
     "\n"
     "互動式使用者介面選項:\n"
     "--no-clear 在精靈頁面之間移動時不清除畫面\n"
     "\n"
     "常規選項:\n"
     "--target <dir> 必須儲存下載檔案的目錄。\n"
     "\n"
     "--notify-email <email>\n"
     "使用此選項可讓Vellomark產品安裝程式\n"
     "透過電子郵件傳送狀態報告給您。\n"
     "成功完成報告包含已安裝或升級的\n"
     "套裝程式清單及詳細日誌。\n"
     "\n"
     "--truncate-log 在Vellomark產品安裝程式啟動時清除日誌檔案\n"
     "\n"
     "--separate-log 每次啟動Vellomark產品安裝程式時使用新的日誌檔案\n"
     "\n"
     "--debug 開啟詳細輸出到日誌檔案\n"
     "\n"
     "--version 顯示Vellomark產品安裝程式的版本\n"
     "\n"
     "--usage,\n"
     "--help 顯示此說明頁面\n"
     "\n"},
    {"user_canceled", "已被使用者中斷"},
    {"wait_package_manager_step", "正在取消：等待程式包管理程式完成目前步驟。"},
    {"qxagent_new_packages", "將在Container中安裝下列新程式包:"},
    {"qxagent_ready", "已成功連線到 QXAgent。"},
    {"qxagent_succeed", "QXAgent 已成功安裝程式包。"},
    {"qxagent_using", "偵測到Vellomark Containers。正在嘗試連線到 QXAgent..."},
    {"warn_apt_cdrom_in_source",
     "警告: 在 APT 來源清單中偵測到 CD/DVD 來源。\n"
     "當 APT 嘗試從 CD/DVD 安裝內容時，可能會導致Vellomark產品安裝程式停止回應。"},
    {"webinterface_exit_by_timeout", " 由於長時間沒有活動，Vellomark產品安裝程式已關閉。"},
    {"wizard_current_settings", "目前設定:"},
    {"wizard_invalid_input",
     "若要選擇或取消選擇項目，請鍵入相應的編號。\n"
     "若要執行操作，請鍵入相應的字母。\n"
     "請鍵入編號或字母： "},
    {"wizard_listed_only", "請輸入所列的其中一個字元。"},
    {"wizard_no_item_num", "清單中沒有此編號的項目。"},
    {"wizard_no_such_file", "沒有此檔案或目錄"},
    {"yesno_bottom",
     "Y) 是；  N) 否\n"
     "輸入 Y 表示“是”，或 N 表示“否”："},
};

}  // namespace

// Returns a view of every console row. The length comes from the array type, and the span refers
// to the static storage without copying it. It therefore stays valid for the whole run and always
// matches the table above.
std::span<const MessageRow> chineseTraditionalConsoleRows() { return kRows; }
