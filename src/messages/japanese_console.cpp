// The Japanese console texts: wizard pages, progress and notices, and the usage help.
#include "messages/translated_tables.h"

namespace {

// Holds each console row as a key paired with its Japanese text, inside an unnamed namespace so
// the array has internal linkage and the same name kRows can be reused in the error table file.
// Adjacent string literals join into one text, so a multi-line row is a single message whose line
// breaks come only from its explicit \n escapes. Several rows are fragments meant to sit around an
// inserted value: packages_page_body1 ends before a count, and packages_page_body2 begins with "
// 個あります". Leading and trailing spaces in such fragments are part of the layout.
constexpr MessageRow kRows[] = {
    {"added_comps_by_deps",
     "選択したコンポーネントに必要なため、次のコンポーネントもインストールされます"},
    {"Yarrowby", "Vellomark 製品インストーラ"},
    {"checking_comps_status", "インストールされている製品コンポーネントを検出しています"},
    {"checking_deps", "パッケージの依存性が解決されているか確認しています"},
    {"check_system_packages", "インストールされているパッケージを確認しています... "},
    {"components_allready_installed",
     "製品と選択した全てのコンポーネントの最新バージョンが既にインストールされています。\n"
     "インストールを中止します。"},
    {"components_atleast_one",
     "続行するには、少なくとも 1 つのコンポーネントを選択する必要があります"},
    {"components_deselect_them", "これらの選択を解除しますか?"},
    {"components_need_also",
     "このコンポーネントをインストールするには、次のコンポーネントも選択する必要があります"},
    {"components_page_body1", "コンポーネントを表示する製品:"},
    {"components_page_body2", "インストールする %s のコンポーネントを選択して下さい:"},
    {"components_page_body3", "インストールするコンポーネントを選択して下さい:"},
    {"components_page_bottom_bottom_group",
     "実行するアクション [L] の数字または文字を入力して下さい: "},
    {"components_page_bottom_bottom_main",
     "実行するアクション [N] の数字または文字を入力して下さい: "},
    {"components_page_bottom_head_group",
     "A) 全て選択; D) 全て選択解除;\n"
     "(L) プライマリコンポーネント一覧に戻る, (Q) インストールのキャンセル\n"},
    {"components_page_bottom_head_main",
     "N) 次のページ; P) 戻る; Q) インストールのキャンセル;\n"
     "A) 全て選択; D) 全て選択解除;\n"},
    {"components_page_bottom_toggle_components",
     "コンポーネントを選択または選択解除するには、その番号を入力して下さい;\n"},
    {"components_page_bottom_toggle_groups",
     "コンポーネントを選択または選択解除するか、グループを表示するには、その番号を入力して下さい;"
     "\n"},
    {"components_page_hdr", "プライマリコンポーネント一覧"},
    {"components_page_hdr1", "メインコンポーネント一覧: "},
    {"components_page_num_selected", "%s 個のコンポーネントを %s 個の中から選択しました"},
    {"components_select_them", "これらを選択しますか?"},
    {"components_uncheck_also",
     "このコンポーネントの選択を解除するには、次の依存するコンポーネントの選択も解除する必要があり"
     "ます"},
    {"deploying_prodports", "製品のポートを展開しています..."},
    {"deploying_sysports", "FreeBSD ポートアーカイブを展開しています..."},
    {"deps_long_report",
     "他にも問題が発生しました。詳細については、\n"
     "ログファイルを参照して下さい: %s\n"},
    {"deps_report_head", "インストールが失敗した原因として、次のことが考えられます:"},
    {"diskspace_page_body1",
     "製品と OS のパッケージをダウンロードして、次のディレクトリに保存します:\n"
     "'"},
    {"diskspace_page_body2", "必要なディスク容量: "},
    {"diskspace_page_body3", "利用可能なディスク容量: "},
    {"diskspace_page_bottom",
     "N) 次のページ; P) 戻る; Q) インストールのキャンセル\n"
     "アクションを選択して下さい [N]: "},
    {"diskspace_page_hdr", "ディスク空き容量の確認"},
    {"downloading_ports_index", "ポートインデックスをダウンロードしています..."},
    {"download_done", "完了しました"},
    {"download_file", "ファイルのダウンロード "},
    {"error_rep_again", "後でもう一度パッケージのインストールを試して下さい"},
    {"error_supp_contacts",
     "次のいずれかの方法でテクニカルサポートに連絡できます:\n"
     "\n"},
    {"error_supp_contacts_email",
     "- 以下にメールメッセージを送信します\n"
     "%s\n"
     "\n"},
    {"error_supp_contacts_form",
     "- 以下のオンラインフォームからリクエストを送信します\n"
     "%s\n"
     "\n"},
    {"error_supp_contacts_phone",
     "- 以下の番号に電話します\n"
     "%s\n"
     "\n"},
    {"error_supp_maybe",
     "この問題を解決してから、もう一度パッケージのインストールを試して下さい。\n"
     "自分で問題を解決できない場合は、製品のテクニカルサポートにお問い合わせ下さい。"},
    {"error_supp_need", "製品のテクニカルサポートにお問い合わせ下さい"},
    {"error_supp_none", "この問題を解決してから、もう一度パッケージのインストールを試して下さい"},
    {"error_sys_broken", "注意！ ソフトウェアが操作不可の可能性があります"},
    {"error_sys_stable", "全てのパッケージはインストールされていません"},
    {"error_sys_unsure",
     "警告！ インストールされていないパッケージがあります。\n"
     "システムサービスが操作可能かどうか確認して下さい。"},
    {"err_apt_reference",
     "警告: Vellomark 製品インストーラのコンフィグレーションファイルに APT "
     "パッケージリポジトリへの\n"
     "間違った参照が含まれています。そのため、このリポジトリはミラーされません。"},
    {"err_chk_md5", "次のファイルの md5 checksum を計算できませんでした: "},
    {"err_dep_from_pkg_unresolved", "%s: 「%s」依存性に適したソリューションが見つかりません。\n"},
    {"err_downl_ports_index", "警告： ポートインデックスをダウンロードできませんでした"},
    {"err_get_free_space", "警告！ ディスクの空き容量を確認できません: "},
    {"err_no_packages", "インストールするパッケージが指定されていません"},
    {"err_no_pagers", "警告： less ユーティリティも more ユーティリティも見つかりません"},
    {"err_pkg_clash", "パッケージ「%s」と「%s」は同時にインストールできません"},
    {"err_pkg_depconfl", "「%s」は「%s」と競合しています"},
    {"err_pkg_downgrade",
     "「%s」パッケージをバージョン %s にダウングレードできません:\n"
     "バージョン %s は現在インストールされています"},
    {"err_pkg_fileconfl", "ファイル「%s」と競合しています"},
    {"err_port_mtime", "次のポートの作成時刻を取得できませんでした: "},
    {"err_read_node_nimbolist", "警告： ノードからテンプレートの一覧を読み取れません"},
    {"err_read_port_options", "警告： 次のポートのデフォルトオプションを読み取れませんでした: "},
    {"err_read_prodsinfo", "次のファイルから製品情報を読み取れませんでした: "},
    {"err_rm_tmpdir", "警告！ 次の一時ディレクトリを削除できませんでした: "},
    {"err_send_mail", "警告： インストールレポートをメールで送信できませんでした"},
    {"err_set_port_options", "警告： 次のポートのオプションを設定できませんでした: "},
    {"err_set_proxyvar", "警告： 環境変数 http_proxy を設定できませんでした"},
    {"err_update_binindex", "警告： バイナリインデックスを更新できません"},
    {"err_update_pkg_dbase", "警告： パッケージデータベースを更新できませんでした"},
    {"err_update_ports_binindex", "警告： バイナリインデックスを更新できません"},
    {"err_qxagent_connect", "警告： QXAgent に接続できませんでした"},
    {"err_qxagent_connect_rsn", "警告！ QXAgent に接続できませんでした: "},
    {"err_qxagent_resp", "警告： QXAgent から不正な応答を受信しました"},
    {"nimbolist_to_install", "コンテナに次のテンプレートがインストールされます:"},
    {"nimbolist_to_upgrade", "コンテナ内の次のテンプレートがアップグレードされます:"},
    {"freebsd_configurator_remove_packages", "システムから不要なパッケージを削除しています"},
    {"gen_ports_index",
     "ポートインデックスファイルを作成しています。この処理には最大 1 時間かかる場合があります。"},
    {"goto_webinterface_url",
     "\n"
     "ウェブインターフェースが開始しました。\n"
     "ブラウザで %s に進んで下さい。\n"
     "\n"},
    {"hello_page_body1",
     "このウィザードでは、インストールまたはアップグレードの手順を案内します。\n"
     "Vellomark "
     "製品をインストールまたはアップグレードする前に、必ずデータをバックアップして下さい。"},
    {"hello_page_body2",
     "インストールまたはアップグレードを開始するには、N を押してから Enter を押して下さい。\n"
     "インストーラを終了するには、Q を押してから Enter を押して下さい。"},
    {"hello_page_body3",
     "------ 重要 ------\n"
     "\n"
     "* Vellomark "
     "製品をインストールまたはアップグレードする前に、必ずデータをバックアップして下さい。\n"
     "\n"
     "* 製品の新規インストールは、クリーンなサーバでのみ行って下さい。\n"
     "新規インストールの場合、ネットワークオプションのみを選択した OS "
     "だけがインストールされている\n"
     "必要があります。製品のインストール対象である OS を新規にインストールした状態以外のサーバに\n"
     "製品をインストールしたことによって生じた損害について、Vellomark は一切の責任を負いません。\n"
     "\n"
     "このウィザードを使用することにより、http://www.vellomark.example/legal/terms/ に\n"
     "記載されている利用条件、および Vellomark Panel エンドユーザライセンス契約の条件に\n"
     "同意したものとみなされます。"},
    {"hello_page_bottom",
     "N) 次のページ; Q) インストールのキャンセル\n"
     "アクションを選択して下さい [N]: "},
    {"hello_page_hdr", "Vellomark インストール/アップグレードウィザードへようこそ"},
    {"hostname_check_failed",
     "NAT を使用している場合を除き、ホスト名はサーバの正しい IP "
     "アドレスに解決される必要があります。\n"
     "\n"
     "Vellomark "
     "製品インストーラを終了し、ホスト名の解決の問題を修正してから、もう一度インストールして下さい"
     "。\n"
     "ホスト名のチェックをスキップしてインストールを続行することもできますが、その場合、インストー"
     "ラはインストールが正常に完了することを保証できません。\n"
     "続行しますか?"},
    {"ignored_hostname_chk",
     "警告: ホスト名のチェックに失敗しました。\n"
     "%s\n"
     "NAT を使用している場合を除き、ホスト名はサーバの正しい IP アドレスに\n"
     "解決される必要があります。インストーラはホスト名のチェックをスキップしてインストールを続行し"
     "ますが、\n"
     "製品が正しくインストールされない可能性があります。\n"},
    {"indexing_prod_ports", "製品ポートの説明をポートインデックスに追加しています..."},
    {"installing_pkglist", "次のパッケージをインストールしています:"},
    {"installing_using_nimbo",
     "Nimbo テンプレートを使用して、選択したコンポーネントをインストールしています"},
    {"installling_pkgs", "パッケージをインストールしています"},
    {"install_again",
     "注記: Vellomark Products Installer "
     "がパッケージをインストールしている間に、新しい製品ビルドがリリースされました。\n"
     "インストールしますか?"},
    {"install_cvsup", "cvsup ユーティリティをインストールしています..."},
    {"install_error", "インストール中にエラーが発生しました"},
    {"install_install_package", "パッケージをインストールしています: "},
    {"install_install_port", "ポートをインストールしています: "},
    {"install_ok", "パッケージは正常にインストールされました"},
    {"install_portupgrade", "portupgrade ユーティリティをインストールしています..."},
    {"install_remove", "パッケージを削除しています: "},
    {"install_start", "パッケージのインストールを開始しています"},
    {"install_upgrade_port", "ポートをアップグレードしています: "},
    {"insttypes_page_body", "製品のインストールタイプ:"},
    {"insttypes_page_bottom",
     "N) 選択したタイプでインストールを続行; P) 前のページ; Q) インストールのキャンセル;\n"
     "L) インストール対象のコンポーネントの表示または変更;\n"
     "インストールタイプまたは別の製品を選択するには、該当する番号を入力して下さい;\n"
     "アクションを選択して下さい [N]: "},
    {"insttypes_page_hdr", "インストールタイプの選択"},
    {"insttypes_page_hdr1", "%s のインストールタイプの選択"},
    {"kernel_in_install_list", "次の新しいカーネルのインストールが必要です:\n"},
    {"kernel_update_question",
     "新しいカーネルをインストールした後、システムを再起動する必要があります。\n"
     "新しいシステムカーネルをインストールしますか?"},
    {"major_updates_skipped",
     "利用可能なアップデートはメジャーアップデートであり、現在の --disable-major-updates\n"
     "オプションの設定ではこのようなアップデートのバッチモードでのインストールが禁止されているため"
     "、\n"
     "インストールされませんでした。\n"},
    {"message_press_enter", "（ENTER キーを押して続行）"},
    {"need_also_message",
     "選択したコンポーネントには、次のコンポーネントのパッケージのインストールが必要です:\n"},
    {"new_build_avail", "警告： サーバで新しい製品ビルドが利用可能です"},
    {"not_canceled_yet", "バックグラウンドのプロセスを停止できません。タスクは実行中です。"},
    {"no_base_nimbo",
     "警告： ノードにベースコンポーネントの Nimbo テンプレートが見つかりませんでした"},
    {"no_ports_index", "システムにポートインデックスが見つかりませんでした"},
    {"options_page_body1",
     " 個のインストール対象のコンポーネントで、いくつかの設定を指定する必要があります。\n"},
    {"options_page_body2", "%s 個のコンポーネントのパラメータを指定する必要があります。\n"},
    {"options_page_body3", "これから質問される各パラメータを定義して下さい。\n"},
    {"options_page_body4", "全てのコンポーネントのパラメータは既に定義されています。\n"},
    {"options_page_body5",
     "\n"
     "コンポーネント %s の必須パラメータは全て定義されました。\n"
     "\n"
     "R) 入力したばかりの値の変更; N) 次に進む\n"
     "アクションを選択して下さい [N]: "},
    {"options_page_body7", "番号を入力してアイテム [%s] を選択します: "},
    {"options_page_bottom",
     "N) 全コンポーネントのパラメータ指定の開始,\n"
     "L) プライマリコンポーネント一覧に戻る, Q) インストールのキャンセル\n"
     "アクションを選択して下さい [N]: "},
    {"options_page_bottom2",
     "N) 全コンポーネントのパラメータ指定の開始;\n"
     "U) 未定義のパラメータのみ指定;\n"
     "L) プライマリコンポーネント一覧に戻る, Q) インストールのキャンセル\n"
     "アクションを選択して下さい [N]: "},
    {"options_page_bottom3",
     "R) 全コンポーネントのパラメータの再定義;\n"
     "N) パラメータ指定のスキップ;\n"
     "L) プライマリコンポーネント一覧に戻る; Q) インストールのキャンセル\n"
     "アクションを選択して下さい [N]: "},
    {"options_page_hdr", "コンポーネントのパラメータの指定"},
    {"packages_install_kernel", "警告： 新しいシステムカーネルをインストールする必要があります"},
    {"packages_no_reqpackages",
     "選択したコンポーネントのインストールに必要な追加パッケージはありません"},
    {"packages_page_body1", "製品の動作に必要で、システムに見つからなかったパッケージが "},
    {"packages_page_body2", " 個あります。\n"},
    {"packages_page_body3", "製品をインストールするためにアップグレードが必要なパッケージが "},
    {"packages_page_body4", " 個あります。\n"},
    {"packages_page_body5", "インストールされているが、削除されるパッケージが "},
    {"packages_page_body6", " 個あります。\n"},
    {"packages_page_bottom",
     "N) パッケージのインストール;\n"
     "S) パッケージ一覧の表示; L) プライマリコンポーネント一覧に戻る;\n"
     "Q) インストールのキャンセル\n"
     "アクションを選択して下さい [N]: "},
    {"packages_page_hdr", "製品インストールのためのシステムの準備"},
    {"pkg_select_depend", "    「%s」（「%s」から）"},
    {"pkg_select_reason", "パッケージ「%s」は次の依存性により選択されました:"},
    {"ports_cvsup_file_exist", "既存の「/usr/local/etc/supfile」を上書きしますか?"},
    {"ports_default_sites", "デフォルトのサイトを使用する"},
    {"ports_donot_update", "ポートを更新しない"},
    {"ports_dont_touch",
     "この製品バージョンに付属のポートスナップショットを\n"
     "使用することをお勧めします。理由は次のとおりです:\n"
     "このスナップショット用にコンパイル済みのシステム\n"
     "バイナリパッケージが用意されているため、製品の\n"
     "インストール時間が短縮されます。また、製品は\n"
     "このスナップショットでテストされており、他の\n"
     "ポートスナップショットで製品が正しく動作する\n"
     "ことは保証されません。\n"
     "\n"
     "インストール済みのポートを使用しますか?"},
    {"ports_do_csvup", "ポートコレクションを更新しますか?"},
    {"ports_enter_cvs_host", "ポートリポジトリサーバのホスト名または IP アドレスを入力して下さい"},
    {"ports_enter_fileurl", "ポートアーカイブのファイル名または URL を入力して下さい"},
    {"ports_enter_urls_sep_by_spaces", "URL を空白で区切って指定して下さい"},
    {"ports_page_body1", "FreeBSD ポートコレクションの TAR アーカイブへの URL またはローカルパス:"},
    {"ports_page_body15", "FreeBSD ポートコレクションを次のディレクトリに展開します:"},
    {"ports_page_body2",
     "ディストリビューションファイルのデフォルトの場所を次の URL "
     "またはローカルパスで上書きします:"},
    {"ports_page_body3", "ポートの更新:"},
    {"ports_page_bottom1", "N) 次のページ; P) 戻る; Q) インストールのキャンセル\n"},
    {"ports_page_bottom2", "S) ポートコレクションのソースの変更;\n"},
    {"ports_page_bottom3",
     "M) マスターサイトの設定;\n"
     "U) ポート更新の設定;\n"
     "\n"
     "アクションを選択して下さい [N]: "},
    {"ports_page_hdr", "システムアップデートソースの選択"},
    {"ports_update_by", "ポートの更新元: "},
    {"prep_ports", "製品のインストール用にポートを準備しています:"},
    {"process_apt_get_update", "Debian APT パッケージインデックスファイルを同期しています..."},
    {"process_clean_space", "一時ファイルを削除しています..."},
    {"process_collecting_error_details", "ログファイルにエラーの詳細を収集しています..."},
    {"process_done", "完了"},
    {"process_install_patches", "パッチをインストールしています..."},
    {"process_update_yum", "Yum ユーティリティのアップデートを試行しています..."},
    {"progress_stage_download", "パッケージをダウンロードしています"},
    {"progress_stage_init", "Vellomark 製品インストーラが開始されました"},
    {"progress_stage_prep", "システムを準備しています"},
    {"progress_stage_resolv", "パッケージを解決しています"},
    {"proxy_auth", " 次のユーザとしてプロキシで認証します: "},
    {"proxy_enter_host",
     "プロキシのホスト名を入力して下さい（空の文字列はプロキシなしを意味します）"},
    {"proxy_enter_password", "パスワードを入力して下さい"},
    {"proxy_enter_port", "プロキシのポート番号を入力して下さい"},
    {"proxy_enter_username",
     "ユーザ名を入力して下さい（空の文字列は認証が不要であることを意味します）"},
    {"proxy_no_auth", " プロキシ認証は使用しません"},
    {"proxy_no_proxy", " プロキシは使用しません"},
    {"proxy_page_body",
     "ファイアウォールの内側で HTTP "
     "プロキシを使用している場合は、以下でプロキシサーバを指定して下さい。\n"
     "プロキシで認証が必要な場合は、［認証の使用］を選択してユーザ名とパスワードを指定して下さい"
     "。"},
    {"proxy_page_bottom",
     "N) 次のページ; P) 戻る; Q) インストールのキャンセル; \n"
     "S) プロキシサーバの選択; A) 認証の使用; \n"
     "必要なアクションを選択して下さい [N]: "},
    {"proxy_page_hdr", "HTTP プロキシの設定"},
    {"proxy_proxy_host", " 次のプロキシを使用します: "},
    {"question_continue", "続行しますか?"},
    {"reading_node_nimbolist", "ノードで利用可能な Nimbo テンプレートの一覧を読み取っています..."},
    {"reading_vps_nimbolist",
     "コンテナにインストールされているテンプレートの一覧を読み取っています"},
    {"read_dir_pkginfo", "%s ディレクトリからパッケージの情報を読み取っています..."},
    {"read_dir_pkglist", "次のディレクトリからパッケージの一覧を読み取っています: "},
    {"read_system_packages", "インストールされているパッケージの情報を取得しています... "},
    {"releases_no_avail",
     "ご使用の OS「%s」はサポートされていないため、インストールを続行できません。\n"
     "\n"
     "サポートされている OS の全一覧は "
     "http://www.vellomark.example/ja/products/tavik/requirements/ を参照して下さい。\n"},
    {"releases_no_selected", "バージョンが選択されていません"},
    {"releases_page_body", "次の製品バージョンが利用可能です:"},
    {"releases_page_bottom",
     "N) 次のページ; P) 前のページ; Q) インストールのキャンセル\n"
     "バージョンを選択するには、該当する番号を入力して下さい;\n"
     "アクションを選択して下さい [N]: "},
    {"releases_page_hdr", "インストールする製品とそのバージョンの選択"},
    {"releases_reporter_list_empty", "適切な製品バージョンがありません"},
    {"releases_reporter_no_updates",
     "アップデートはありません。インストールされているコンポーネントは最新バージョンです。"},
    {"releases_upgrade_request1", "製品バージョン "},
    {"releases_upgrade_request2",
     " がインストールされました。\n"
     "アップグレードしますか?"},
    {"retype_password", "パスワードを再入力して下さい: "},
    {"searching_need_pkgs", "インストールが必要なパッケージを確認しています"},
    {"source_enter_path", ".inf3 ファイルへの絶対パスを指定して下さい"},
    {"source_enter_target",
     "ダウンロードした製品パッケージを格納するディレクトリのパスを指定して下さい"},
    {"source_enter_url", ".inf ファイルがあるディレクトリの URL を指定して下さい"},
    {"source_from_local", "ローカルメディア"},
    {"source_from_network", "その他のネットワークサイト"},
    {"source_from_tavik", "Vellomark サーバ"},
    {"source_page_body",
     "次のいずれかのソースを使用して製品をインストールできます:\n"
     "\n"
     " * ローカルメディア\n"
     " * オフィシャル Vellomark サーバ\n"
     " * その他のネットワークサイト\n"},
    {"source_page_bottom",
     "N) 次のページ; P) 戻る; Q) インストールのキャンセル\n"
     "S) ソースの変更; T) 宛先ディレクトリの変更;\n"
     "アクションを選択して ENTER キーを押して下さい [N]: "},
    {"source_page_hdr", "製品ソフトウェアのソースの選択"},
    {"source_product_source", " 製品のインストール元: "},
    {"source_select_source",
     "製品配布パッケージの場所を指定して下さい:\n"
     "(1) ローカルメディア、(2) オフィシャル Vellomark アップデートサーバ、(3) その他のサーバ: "},
    {"source_system_source", " 必要なシステムパッケージのインストール元: "},
    {"source_target_dir", "ダウンロードしたファイルを以下に格納します: "},
    {"status_busy", "Vellomark 製品インストーラの別のインスタンスが既に動作中です"},
    {"status_daemon_launched", "Vellomark 製品インストーラのデーモンが起動しました"},
    {"status_locked_by_another",
     "アップデート操作は別のアップデートプロセスによってロックされています"},
    {"status_not_locked", "Vellomark 製品インストーラは動作していません"},
    {"std_tmpl_detected",
     "警告： コンテナ内に標準テンプレートが見つかったため、Nimbo "
     "テンプレートを使用して製品をインストールできません"},
    {"strong_yesno_bottom", "Yes または No のいずれかを入力して下さい:\n"},
    {"updating_pkg_dbase",
     "pkgdb ユーティリティを使用してパッケージデータベースを更新しています..."},
    {"updating_ports", "cvsup ユーティリティを使用してポートを更新しています..."},
    {"updating_ports_binindex", "ポートのバイナリインデックスを更新しています"},
    {"usage10",
     "使用状況: vellomark_installer [OPTIONS]\n"
     "\n"
     "製品と OS のアップデートソース:\n"
     "--source <.inf ファイルへの URL または絶対パス>\n"
     "URL (http://mirror.example.com/vellomark/) またはハードディスク上の\n"
     ".inf3 ファイルへの絶対パスを指定します。\n"
     "例:\n"
     "'http://autoinstall-test.vellomark.example/'\n"
     "'/root/vellomark/ZDN_8.1.0/tavik-8.1.0-deb3.1-i386.inf3'\n"
     "\n"
     "--disable-tavik-sys-updates\n"
     "Vellomark Panel およびその他の製品に付属する OS のアップデートを使用しません\n"
     "\n"
     "--add-source <タイプ,優先度,URL[,ユーザ名,パスワード付きの環境変数]>\n"
     "パッケージの追加ソースを指定します。\n"
     "ソースタイプには次のいずれかを指定できます: repodata, directory.\n"
     "例:\n"
     "'repomd,500,http://download.fedoraproject.org/pub/fedora/linux/core/updates/2/i386'\n"
     "'directory,500,/mnt/updates'\n"
     "\n"
     "--show-additional-source-types\n"
     "オプション --add-source に指定できるソースタイプを表示します\n"
     "\n"
     "--show-additional-sources\n"
     "設定した追加ソースを表示します\n"
     "\n"
     "プロキシサーバのオプション:\n"
     "--proxy-host <host> プロキシサーバまたはファイアウォールを使用する場合は、\n"
     "このオプションでプロキシサーバのドメイン名または IP アドレスを指定します。\n"
     "\n"
     "--proxy-port <ポート> プロキシサーバへの接続のデフォルトポートは 3128 です。\n"
     "プロキシサーバが別のポート番号を使用する場合は、このオプションで指定して下さい。\n"
     "\n"
     "--proxy-user <ユーザ> プロキシサーバでの認証用のユーザ名を設定します\n"
     "\n"
     "--proxy-password <password>\n"
     "プロキシサーバでの認証用のパスワードを設定します\n"
     "\n"
     "製品バージョンの選択:\n"
     "--select-product-id <product id>\n"
     "ID を指定して製品を選択します。サポートされている全ての製品 ID の\n"
     "一覧を表示するには、--show-all-releases オプションを使用して下さい。\n"
     "\n"
     "--select-release-id <release id>\n"
     "インストールする製品バージョン、またはプロパティを表示する製品バージョンを\n"
     "指定します。\n"
     "\n"
     "--select-release-latest\n"
     "ご使用の OS で利用可能な最新の製品バージョンを選択します\n"
     "\n"
     "--select-release-current\n"
     "サーバにインストールされているものと同じ製品バージョンを選択します\n"
     "\n"
     "コンポーネントの選択オプション:\n"
     "--install-component <コンポーネント ID>\n"
     "指定した ID の製品コンポーネントをインストールします\n"
     "\n"
     "--install-everything\n"
     "選択した製品バージョンの全てのコンポーネントをインストールします\n"
     "\n"
     "--upgrade-installed-components\n"
     "Upgrade all installed components of the selected\n"
     "product version\n"
     "\n"
     "製品、リリース、コンポーネントを選択するオプションは順序に依存します。\n"
     "次の順序で使用する必要があります:\n"
     "[ --select-product-id <PROD_ID> ] \\ \n"
     "--select-release-(id|latest|current) \\ \n"
     "--install-component または --install-everything または --upgrade-installed-components\n"
     "\n"
     "--disable-major-updates\n"
     "バッチモードでのメジャーアップデートのインストールを禁止します。\n"
     "このオプションはデフォルトでは無効です。\n"
     "\n"
     "インストーラのオプション:\n"
     "--allow-kernel-install\n"
     "カーネルのアップグレードを許可します。デフォルトでは、Vellomark 製品インストーラは\n"
     "カーネルのアップグレードを一切行いません。\n"
     "\n"
     "Vellomark 製品インストーラは新しいカーネルをシステムにインストールする際に古いカーネルを\n"
     "残しておくため、いつでも古いカーネルに戻すことができます。\n"
     "\n"},
    {"usage20",
     " --install-system-only\n"
     "製品のインストールに必要なシステムパッケージのみをインストールします。\n"
     "製品パッケージはインストールしません。\n"
     "\n"},
    {"usage30",
     " --use-existing-ports\n"
     "FreeBSD 固有のオプションです。\n"
     "（製品をインストールするマシンの準備に使用できます。）\n"
     "\n"
     "--no-space-check ディスクの空き容量が不足している場合でもパッケージをインストールします。\n"
     "\n"
     "パッケージの選択とインストール、およびミラーの設定には、\n"
     "次のオプションを使用します:\n"
     "--show-releases Vellomark 製品インストーラを実行している OS で利用可能な製品バージョンの\n"
     "一覧を取得するには、このオプションを指定します。リリース ID とリリースの説明の一覧が\n"
     "表示されます。使用するのはリリース ID です。\n"
     "\n"
     "--show-all-releases オフィシャル製品アップデートサーバから入手可能な全ての製品バージョンを\n"
     "表示します。1 列目に製品 ID、2 列目に製品バージョン ID、3 列目に製品名が表示されます。\n"
     "\n"
     "--show-os-list 選択した製品バージョンを実行できる OS を確認するには、このオプションを\n"
     "使用します。\n"
     "\n"
     "--show-components 選択した製品バージョンで利用可能なコンポーネントの情報を取得するには、\n"
     "このオプションを使用します。コンポーネントの説明と名前が表示されます。\n"
     "追加のコンポーネントを選択してインストールする際に指定するのは、このコンポーネント名です。\n"
     "\n"
     "--show-packages 選択したコンポーネントのインストールに必要な追加パッケージを表示します。\n"
     "\n"
     "--mirror-os <ID> このオプションは Vellomark 製品インストーラのミラー機能を有効にします。\n"
     "異なる OS 用の製品バージョンをミラーする場合は、OS ごとにこのオプションを指定して下さい。\n"
     "\n"
     "--install-package <名前>\n"
     "指定した名前のパッケージをインストールします\n"
     "--reinstall-patch 選択した全ての製品のパッチを再インストールします。\n"
     "\n"
     "他のソフトウェアと連携するためのオプション:\n"
     "--enable-xml-output Vellomark 製品インストーラの全ての出力を XML 形式にするには、\n"
     "このオプションを指定します。このオプションを指定すると、Vellomark 製品インストーラは\n"
     "終了コードでエラーを報告しません。終了コードは常にゼロになり、全てのエラーは\n"
     "XML 出力の中で報告されます。\n"
     "\n"
     "--query-status Vellomark 製品インストーラが動作中かどうかを確認するには、このオプションを\n"
     "使用します。終了コード（0 - Vellomark 製品インストーラはアイドル状態、\n"
     "1 - Vellomark 製品インストーラは動作中でビジー状態）または XML 形式の出力が返されます。\n"
     "\n"
     "--check-updates ご使用の製品バージョンに適用可能なアップデートをアップデートサーバで\n"
     "確認するには、このオプションを指定します。アップデートまたはアップグレードが可能な\n"
     "リリースの一覧が表示されます。\n"
     "例:\n"
     "--select-product-id corvex --check-updates\n"
     "（最初に製品を選択し、\n"
     "次にその製品で行う操作を指定します。）\n"
     "\n"
     "--no-daemon インストール処理をフォアグラウンドで実行します\n"
     "\n"
     "--web-interface Web ブラウザで Web ベースのインストールウィザードを開きます。\n"
     "\n"
     "--ssl-cert <file.pem>\n"
     "接続の保護に使用する SSL 証明書ファイルのパスを指定します。\n"
     "\n"
     "--without-ssl Web ベースのインストールウィザードへの接続を保護しないことを指定します。\n"
     "\n"
     "FreeBSD 固有のオプション:\n"
     "--cvsup-host <ホスト名>\n"
     "FreeBSD ポートのアップデートを取得する CVS サーバのホスト名\n"
     "\n"
     "OS 検出結果の上書き:\n"
     "--override-os-name <引数>\n"
     "検出された OS 名を上書きします\n"
     "\n"
     "--override-os-vendor <引数>\n"
     "検出された OS ベンダーを上書きします\n"
     "\n"
     "--override-os-version <引数>\n"
     "検出された OS バージョンを上書きします\n"
     "\n"
     "--override-os-arch <引数>\n"
     "検出された OS アーキテクチャを上書きします\n"
     "\n"
     "--override-environment <引数>\n"
     "検出された環境を上書きします\n"
     "（「dedicated」「qx」「vserver」のいずれかになります）\n"
     "\n"
     "対話型ユーザインターフェースのオプション:\n"
     "--no-clear ウィザードのページ間を移動する際に画面をクリアしません\n"
     "\n"
     "一般オプション:\n"
     "--target <dir> ダウンロードしたファイルを格納するディレクトリです。\n"
     "\n"
     "--notify-email <メール>\n"
     "Vellomark 製品インストーラからステータスレポートをメールで受け取るには、\n"
     "このオプションを使用します。正常終了のレポートには、インストールまたは\n"
     "アップグレードされたパッケージの一覧と詳細なログが含まれます。\n"
     "\n"
     "--truncate-log Vellomark 製品インストーラの起動時にログファイルをクリアします\n"
     "\n"
     "--separate-log Vellomark 製品インストーラを起動するたびに新しいログファイルを使用します\n"
     "\n"
     "--debug ログファイルへの詳細な出力を有効にします\n"
     "\n"
     "--version Vellomark 製品インストーラのバージョンを表示します\n"
     "\n"
     "--usage,\n"
     "--help このヘルプページを表示します\n"
     "\n"},
    {"user_canceled", "ユーザによって中断されました"},
    {"wait_package_manager_step",
     "キャンセル中: パッケージマネージャが現在の処理を完了するのを待っています。"},
    {"qxagent_new_packages", "コンテナに次の新しいパッケージがインストールされます:"},
    {"qxagent_ready", "QXAgent に正常に接続しました"},
    {"qxagent_succeed", "QXAgent はパッケージを正常にインストールしました"},
    {"qxagent_using", "Vellomark Containers が検出されました。QXAgent への接続を試行しています..."},
    {"warn_apt_cdrom_in_source",
     "警告: APT ソースリストに CD/DVD ソースが検出されました。\n"
     "APT が CD/DVD から何かをインストールしようとすると、Vellomark "
     "製品インストーラがハングする可能性があります。"},
    {"webinterface_exit_by_timeout",
     " 長時間操作がなかったため、Vellomark 製品インストーラを終了しました"},
    {"wizard_current_settings", "現在の設定:"},
    {"wizard_invalid_input",
     "アイテムを選択または選択を外すには、その番号を入力します。\n"
     "アクションを実行するには、その文字を入力します。\n"
     "番号または文字を入力して下さい: "},
    {"wizard_listed_only", "一覧にある文字のいずれかを入力して下さい"},
    {"wizard_no_item_num", "一覧にこの番号のアイテムはありません"},
    {"wizard_no_such_file", "そのようなファイルまたはディレクトリはありません"},
    {"yesno_bottom",
     "Y) はい; N) いいえ\n"
     "「はい」なら Y、「いいえ」なら N を入力して下さい: "},
};

}  // namespace

// Exposes the console table as a read-only span over kRows. The array is constexpr at namespace
// scope, so it has static storage and the returned view stays valid for the whole run with no copy
// made. The span's length comes from the array itself, so adding or removing a row needs no
// separate count. Rows keep the order written above, which is not alphabetical:
// nimbolist_to_install sits among the err_ rows. Any caller that needs lookup by key has to search
// or index the span itself.
std::span<const MessageRow> japaneseConsoleRows() { return kRows; }
