// The Japanese error and setting-validation texts.
#include "messages/translated_tables.h"

namespace {

// Holds the error and validation rows as key/text pairs, with internal linkage so this kRows does
// not clash with the console table's array of the same name. Many texts carry %s markers. For
// example, err_fileread1 has two (a file name, then a reason) and err_pkg_downgrade has three, so
// changing the count or order of markers in a translation changes what the row needs from whatever
// formats it. Rows such as err_rc_param and err_unkn_arg end in ": " or ":\n", leaving room for
// text appended after the message.
constexpr MessageRow kRows[] = {
    {"err_aptget_update_exec", "apt キャッシュの更新に失敗しました"},
    {"err_backup_mkconf", "ファイル /etc/make.conf のバックアップコピーを作成できません"},
    {"err_badmatch",
     "getMatch 関数の呼び出しに失敗しました: この関数はサブ式をサポートしていません。 "
     "サブ式を使用するには matchSub 関数が必要です。"},
    {"err_bad_component", "コンポーネントの説明にコンポーネント名が指定されていません"},
    {"err_bad_deps",
     "パッケージの従属性に問題があるため、選択したコンポーネントをインストールできません"},
    {"err_bad_keypackages", "製品コンポーネント「%s」のキーパッケージ一覧を作成できませんでした"},
    {"err_bad_match_arg",
     "インストーラの内部エラー: テキスト文字列の代わりに NULL 引数が指定されました "
     "(Regexp.cpp:match(), 31 行)"},
    {"err_bad_pkgtag",
     "Vellomark 製品インストーラのコンフィグレーションファイルにエラーがあります"},
    {"err_bad_ports_url",
     "指定したポートアーカイブの URL が正しくないか、不完全です。\n"
     "URL は「ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz」の形式で指定して下さい。"},
    {"err_bad_prodverfile", "製品説明ファイル %s にエラーがあります"},
    {"err_bad_regexp", "正規表現「%s」をコンパイルできません: %s"},
    {"err_bad_semnum",
     "ファイルのロック中にエラーが発生しました。 Lock.cpp の .. 行でエラーが発生しました。"},
    {"err_bad_src_nargs", "パラメータは 3 つまたは 5 つ指定する必要があります"},
    {"err_bad_subexpr",
     "getNumSubexpr 関数の呼び出しに失敗しました: "
     "この関数はサブ式を含む正規表現のみを受け付けます"},
    {"err_bad_subexpr2",
     "matchSub 関数の呼び出しに失敗しました: この関数はサブ式を含む正規表現のみを受け付けます"},
    {"err_bad_submatch",
     "getMatch 関数の呼び出しに失敗しました: この関数は submatch "
     "をサポートする正規表現のみを受け付けます"},
    {"err_basepkg_noread",
     "内部エラー: readInfo() メソッドは Package クラスでサポートされていません"},
    {"err_binf3_build", "ファイル %s のルートエレメント名が正しくありません"},
    {"err_binf3_compkey", "コンポーネント %s のキーパッケージ一覧が空です"},
    {"err_binf3_comps", "ファイル %s に製品コンポーネントの一覧が見つかりませんでした"},
    {"err_binf3_nocomps2", "製品コンポーネントの一覧が空です"},
    {"err_bool_val",
     "間違った値「%s」をパラメータ「%s」に指定しています。\n"
     "このパラメータで使用できる値は「yes」または「no」だけです。"},
    {"err_build_incomp", "インストールしようとしたビルドのバージョンはご使用の OS に適合しません"},
    {"err_build_notfound",
     "指定した製品ビルドは利用できません。\n"
     "--mirror-os オプションを使用して別のビルドを指定して下さい。"},
    {"err_cache_descend", "パッケージの説明が正しくありません"},
    {"err_cache_multitag", "パッケージの説明に重複したエントリがあります"},
    {"err_cache_pkgvers", "パッケージの説明にバージョン番号がありません"},
    {"err_cache_semicolon",
     "パッケージの説明のエントリが正しくありません: 2 番目の文字がコロンではありません"},
    {"err_cache_shortline",
     "パッケージの説明が正しくありません:\n"
     "説明とみなすには短すぎる行があります。"},
    {"err_cache_unexpend", "ファイルが不完全です"},
    {"err_chk_exclusive", "Vellomark 製品インストーラが既に動作中かどうかを確認できませんでした"},
    {"err_cmd_override",
     "オプションの組み合わせが間違っています。\n"
     "オプション %s と %s は同時に使用できません。\n"
     "詳細はインストーラのヘルプページを参照して下さい（--help オプションを付けて Vellomark "
     "製品インストーラを実行します）。"},
    {"err_comp_instalr", "コンポーネント %s は既にインストールされています"},
    {"err_comp_notavail", "コンポーネント %s は利用できません"},
    {"err_comp_required",
     "コンポーネント %s を除外できません:\n"
     "このコンポーネントは必須です。"},
    {"err_comp_sel",
     "同時に使用できないオプションを指定しました: --install-everything と --install-component。\n"
     "全てのコンポーネントをインストールするか、選択したコンポーネントだけをインストールするかを決"
     "めて、該当するオプションを使用して下さい。"},
    {"err_config_parse",
     "ファイル %s の構文エラー:\n"
     "%s"},
    {"err_copy1", "ファイル %s が存在しないため、コピーできません"},
    {"err_copy2", "ファイル %s をコピーできません。 %s はファイルではなくディレクトリです。"},
    {"err_copy3", "同じ名前のファイルが既に存在するため、ファイル %s を %s にコピーできません"},
    {"err_csv_no_quote",
     "カンマ区切りのリストが正しくありません。\n"
     "空白を含む値を指定する場合は、\n"
     "各値をダブルクォーテーションマークで囲んで下さい。"},
    {"err_curl_init", "「curl」ライブラリの初期化に失敗しました"},
    {"err_curl_setup", "パッケージをダウンロードするための「curl」ライブラリの設定に失敗しました"},
    {"err_cvsuping", "cvsup ユーティリティを使用してシステムのポートを更新できません"},
    {"err_cvsup_create", "cvsup 環境設定ファイル %s の作成（テンプレート %s から）に失敗しました"},
    {"err_date_get", "現在のシステム日時を取得できませんでした"},
    {"err_debconf_exec",
     "パッケージにデフォルトのインストールオプションを渡すための debconf を実行できません"},
    {"err_debinstall", "パッケージのインストール中にエラーが発生しました"},
    {"err_deb_info_apt_cache", "apt リポジトリから %s パッケージの情報を取得できませんでした"},
    {"err_deb_info_brief",
     "システムにインストールされているパッケージの情報を取得できません:\n"
     "dpkg-query ユーティリティからの出力を読み取れませんでした。"},
    {"err_deb_initobj", "内部エラー: システムコンフィギュレータのタイプに互換性がありません"},
    {"err_deb_inst_exec", "パッケージのインストールコマンドを実行できませんでした"},
    {"err_deb_options", "パッケージにデフォルトのインストールオプションを渡せません"},
    {"err_define_osarch", "システムのアーキテクチャタイプを検出できませんでした。"},
    {"err_define_osversion", "ファイル %s から OS のバージョンを取得できませんでした"},
    {"err_define_os_unameversion", "OS のバージョンを検出できませんでした"},
    {"err_deps_badpkg", "パッケージ %s をシステムから削除するまでインストールを続行できません"},
    {"err_deps_install_build",
     "従属性 \"%s\" を解決できませんでした。\n"
     "この従属性は \"%s\" パッケージに必要です。"},
    {"err_deps_nochance",
     "パッケージの従属性に問題があるため、選択したコンポーネントをインストールできません"},
    {"err_deps_resolve_build", "「%s」パッケージをインストールできません"},
    {"err_downgrade",
     "システムには %s パッケージの新しいバージョンがインストールされています。\n"
     "インストールを中止します。\n"
     " \n"
     "OS ベンダーのサイトから最新のパッケージをインストールしたと思われます。\n"
     "製品パッケージを正しくインストールするには、Vellomark 製品インストーラが\n"
     "ベンダーのパッケージリポジトリを参照するように設定する必要があります。\n"
     "そのためには、サーバの /root/ ディレクトリに .yarrowbyrc という名前の\n"
     "テキストファイルを作成し、次の行をファイルに追加して下さい:\n"
     " \n"
     "ADDITIONAL_SOURCE=\"<type>, <priority>, <url>, <username>, <password>\"\n"
     " \n"
     "ここで、<type> は \"repomd\" 値に、<priority> は 1 から 999 までの数字\n"
     "（999 が最高の優先度です）に、<url> はベンダーのアップデートソースの URL に\n"
     "置き換えて下さい。 <username> と <password> の値は、ベンダーのサイトで\n"
     "認証が必要な場合にのみ必要です。 ファイルを保存してテキストエディタを終了し、\n"
     "Vellomark 製品インストーラを再度実行して下さい。"},
    {"err_download_mkdir", "ディレクトリ %s を作成できません"},
    {"err_empty_comp", "%s コンポーネントにはパッケージがありません"},
    {"err_empty_output", "%s ユーティリティからデータを受信しませんでした"},
    {"err_empty_portbal", "ファイル %s は空です"},
    {"err_empty_version",
     "バージョンが指定されていません。 Version の 91 行でエラーが発生しました。"},
    {"err_exec_cmd_not_found", "外部コマンド %s を実行できませんでした: コマンドが見つかりません"},
    {"err_exec_forkfail", "外部コマンドを実行できませんでした: fork 操作に失敗しました"},
    {"err_exec_pipefail", "プロセス間の内部通信用のパイプを作成できませんでした"},
    {"err_exec_pipenoblock",
     "実行したプロセスからの出力を読み取れませんでした: "
     "パイプをノンブロッキングモードに設定できません"},
    {"err_exec_pipenoread", "実行したプロセスからの出力を読み取れませんでした:"},
    {"err_exec_shpkg", "パッケージのインストールコマンドを実行できませんでした"},
    {"err_exec_signal",
     "システムから処理されないシグナルを受信したため、実行したプロセスが終了しました"},
    {"err_exec_systemfail", "外部コマンドを実行できませんでした: system() 操作に失敗しました"},
    {"err_fileread1", "ファイル %s を開けませんでした: %s"},
    {"err_fileread2", "ファイル %s を読み取れませんでした: %s"},
    {"err_filewrite1", "書き込み用にファイル %s を開けませんでした: %s"},
    {"err_filewrite2", "ファイル %s に書き込めませんでした: %s"},
    {"err_file_create", "ファイル %s を作成できません"},
    {"err_get_port_version",
     "ディレクトリ %s からポートのバージョンを取得できません。\n"
     "ディレクトリが見つかりませんでした。"},
    {"err_holdpkgs_list",
     "インストーラのコンフィグレーションファイルで HOLD_PACKAGES "
     "パラメータに間違った値が指定されています"},
    {"err_hold_replace",
     "システムで置き換えないように指定されているため、パッケージ %s を置き換えられません"},
    {"err_inf3_bcfg", "「config」ビルド属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf3_noid", "ファイル %s にルートエレメントの「id」属性が見つかりませんでした"},
    {"err_inf3_nonprod",
     "ファイル %s の構文エラー:\n"
     "ルートエレメント名が正しくありません。"},
    {"err_inf3_norel", "ファイル %s に製品リリースバージョンの一覧がありません"},
    {"err_inf3_osarch", "「os_arch」ビルド属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf3_osname", "「os_name」ビルド属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf3_osver", "「os_version」ビルド属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf3_parse",
     "ファイル %s の構文エラー:\n"
     "%s"},
    {"err_inf3_relid", "「id」リリースバージョン属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf3_relname",
     "「name」リリースバージョン属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf3_relver",
     "「version」リリースバージョン属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf3_root", "ファイル %s に XML ルートエレメントが見つかりませんでした"},
    {"err_inf3_upgalw",
     "「upgrade_allowed_from」リリースバージョン属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf3_vndr", "「os_vendor」ビルド属性がファイル %s に見つかりませんでした（%s 中）"},
    {"err_inf_fname", "「config」ビルド属性が空です"},
    {"err_installation_stopped", "インストールを中止します"},
    {"err_instpkg_list", "--install-package オプションに間違った引数を指定しました"},
    {"err_inst_msh", "従属性が循環しているため、シェルベースのパッケージをインストールできません"},
    {"err_inst_rpms_cmd", "パッケージのインストール中にエラーが発生しました"},
    {"err_inst_rpms_cmd_exec", "パッケージのインストールコマンドを実行できませんでした"},
    {"err_inst_shpkg", "%s パッケージのインストール中にエラーが発生しました"},
    {"err_kernel_depsproblem", "カーネルパッケージをインストールできません"},
    {"err_kern_inst",
     "この製品バージョンをインストールするには、インストーラユーティリティによるカーネルパッケージ"
     "のインストールを有効にする必要があります。\n"
     "そのためには、--allow-kernel-install "
     "オプションを付けてインストーラユーティリティを実行し、インストールをやり直して下さい。"},
    {"err_lock_failed", "ファイル %s をロックできません: %s"},
    {"err_lock_file", "システムエラーのためファイル %s のロックに失敗しました: %s"},
    {"err_lock_get", "システムエラーのためファイル &lt;file name&gt; のロックに失敗しました"},
    {"err_lock_locked", "Vellomark 製品インストーラは既に動作中です"},
    {"err_lock_shutdown", "ファイル %s のロックを解除できません"},
    {"err_lock_test", "ファイル %s がロックされているかどうか確認できません: %s"},
    {"err_make_idx", "ポートのインデックスファイルを生成できませんでした"},
    {"err_malfrm_src", "追加ソースを正しく指定していません"},
    {"err_md5_pre", "ファイル %s の MD5 checksum を計算できませんでした"},
    {"err_mirror_distfiles", "distfile インデックスをダウンロードできませんでした"},
    {"err_mirror_order",
     "オプションの指定順序が間違っています。\n"
     "まず --select-release-id オプションでリリースバージョンを指定し、次に --mirror-os "
     "オプションでダウンロードするビルドを指定して下さい。"},
    {"err_mirr_src", "ミラーするリモートサーバを指定する必要があります"},
    {"err_misfile", "ファイル %s が見つかりませんでした"},
    {"err_misheaders",
     "Vellomark 製品インストーラの環境設定ファイル %s と %s のパッケージ一覧が一致しません"},
    {"err_missing_attr", "属性 %s が見つかりませんでした"},
    {"err_mk5check",
     "%s ファイルの MD5 checksum がコンフィグレーションファイルに指定された値と一致しません"},
    {"err_mkconf_tmpl_inst", "テンプレート make.conf を %s にインストールできません"},
    {"err_mkconf_tune", "ファイル /etc/make.conf を変更できません"},
    {"err_mkdir", "ディレクトリ %s を作成できませんでした: %s"},
    {"err_non_digit", "数値の形式が正しくありません"},
    {"err_noquote_closed", "閉じ引用符が見つかりませんでした"},
    {"err_not_domain", "ドメイン名を subdomain.example.com の形式で指定して下さい"},
    {"err_not_email", "メールアドレスを user@example.com の形式で指定して下さい"},
    {"err_not_float_number", "指定した値は数値ではありません。 数字と小数点のみ使用できます。"},
    {"err_not_hostname", "ドメイン名（example.com など）または IP アドレスを指定して下さい"},
    {"err_not_url", "URL を protocol://path の形式で指定して下さい"},
    {"err_no_apt", "「apt」ユーティリティがシステムに見つかりませんでした"},
    {"err_no_cm",
     "SourceSysStd の 36 行で内部エラーが発生しました: ComponentManager オブジェクトがありません"},
    {"err_no_command",
     "コマンドオプションが指定されていません。\n"
     "コマンドオプションの一覧を表示するには、--help オプションを付けて Vellomark "
     "製品インストーラユーティリティを実行して下さい。"},
    {"err_no_debpartver", "DebVersion の &lt;line number&gt; 行で内部エラーが発生しました"},
    {"err_no_diskspace",
     "%s ディレクトリのディスク空き容量が不足しています。 %s メガバイト空ける必要があります。"},
    {"err_no_pkg_local_src",
     "FreeBSD ではローカルメディアからのインストールはサポートされていません"},
    {"err_no_portbal", "ファイル %s が見つかりませんでした"},
    {"err_no_space",
     "%s ディレクトリの空き容量が不足しているため、サーバからファイルをダウンロードできません。\n"
     "ディスク容量を空けて下さい。"},
    {"err_no_space2",
     "ファイルをダウンロードできませんでした。ディスク空き容量が不足していると思われます。\n"},
    {"err_opendir", "ディレクトリ %s を開けませんでした: %s"},
    {"err_open_missingdir", "ディレクトリ %s が見つかりませんでした"},
    {"err_open_port_makefile", "%s を開けません"},
    {"err_opsys_define",
     "ご使用の OS はこのバージョンの Vellomark 製品インストーラではサポートされていません"},
    {"err_options_write", "オプションファイル %s への書き込み中にエラーが発生しました"},
    {"err_passwds_missmatch", "指定したパスワードが一致しません"},
    {"err_pim_install", "ファイル tavik.install.mk を宛先ディレクトリ %s にコピーできません"},
    {"err_pkginst_up2date",
     "up2date ユーティリティで必要なパッケージをインストールできませんでした"},
    {"err_pkginst_up2date_exec", "up2date ユーティリティを実行できませんでした"},
    {"err_pkginst_yum", "Yum ユーティリティで必要なパッケージをインストールできませんでした"},
    {"err_pkginst_yum_exec", "Yum ユーティリティを実行できませんでした"},
    {"err_pkginst_zypper", "Zypper ユーティリティで必要なパッケージをインストールできませんでした"},
    {"err_pkginst_zypper_exec", "Zypper ユーティリティを実行できませんでした"},
    {"err_pkgopen", "パッケージファイルを開けなかったため、パッケージ %s をインストールできません"},
    {"err_pkgread", "%s パッケージファイルを読み取れませんでした"},
    {"err_pkgread_rpmts",
     "パッケージヘッダを読み取れなかったため、パッケージ %s をインストールできません"},
    {"err_pkgtools_wrt",
     "pkgtools コンフィグレーションファイルを作成できませんでした:\n"
     "ファイル %s に書き込めません。"},
    {"err_pkg_dwnld",
     "パッケージ %s をダウンロードできませんでした:\n"
     "%s"},
    {"err_pkg_info_brief",
     "システムにインストールされているパッケージの情報を取得できません:\n"
     "pkg_info ユーティリティを実行できませんでした。"},
    {"err_pkg_instadd",
     "RPM トランザクションへのパッケージの追加に失敗したため、パッケージ %s "
     "をインストールできません"},
    {"err_pkg_readinfo", "ポート %s の説明を読み取れません: データの出力が予期せず終了しました"},
    {"err_pkg_tools_mlt",
     "pkgtools コンフィグレーションファイルを作成できませんでした:\n"
     "テンプレート %s に複数の置換箇所があります。"},
    {"err_pktools_nosubst",
     "pkgtools コンフィグレーションファイルを作成できませんでした:\n"
     "テンプレート %s に置換箇所がありません。"},
    {"err_pktools_tmpl",
     "pkgtools コンフィグレーションファイルを作成できませんでした:\n"
     "テンプレート %s を開けません。"},
    {"err_portopt_get", "ポート %s のデフォルトのオプション値を取得できませんでした"},
    {"err_ports_file", "ファイル %s にポートアーカイブの一覧が見つかりませんでした"},
    {"err_ports_makefile", "展開したポートアーカイブにファイル %s/Makefile が見つかりません"},
    {"err_ports_no_template", "コンフィグレーションファイルのテンプレート %s が見つかりません"},
    {"err_port_bad_option", "予期しないオプション値です: %s"},
    {"err_port_idx", "製品ポートの説明をポートインデックスに追加できませんでした:"},
    {"err_port_inst", "ポート %s からのパッケージのインストール中にエラーが発生しました"},
    {"err_port_inst_exec",
     "ポート %s からパッケージをインストールするコマンドを実行できませんでした"},
    {"err_port_makefile", "ポート %s に Makefile が見つかりませんでした"},
    {"err_port_mk_options", "ポート %s のオプションファイルを書き込めません:"},
    {"err_port_mk_options_file", "オプションファイル %s を作成できません"},
    {"err_post_actions_failed",
     "インストールの POST アクションの実行中にエラーが発生しました（詳細はログを確認して下さい）"},
    {"err_prep_actions_failed",
     "PREPアクションのインストール中にエラーが発生しました（詳細はログを確認して下さい）。インスト"
     "ールを中止します"},
    {"err_prep_group",
     "空き容量ディスクが不足しているかパッケージの従属性に問題があるため、\n"
     "必要なパッケージをインストールできません"},
    {"err_prodpkg_read", "製品パッケージの情報を読み取れませんでした"},
    {"err_prodports_install", "製品ポートをインストールできませんでした:"},
    {"err_prod_keypkg", "ファイル %s に製品のキーパッケージ一覧が見つかりませんでした"},
    {"err_pupgr_no_port", "ポートアップグレードユーティリティのポートが見つかりませんでした"},
    {"err_pupgr_port_old",
     "システムのポートコレクションが古くなっています。\n"
     "ポートアップグレードユーティリティのバージョンは %s ですが、製品のインストールにはバージョン "
     "%s 以降が必要です。"},
    {"err_rcfile_open", "インストーラのコンフィグレーションファイル %s を読み取れません"},
    {"err_rc_eqsign",
     "「%s」\n"
     "等号 (=) がありません。\n"
     "全ての行を「parameter_name=parameter_value」の形式で記述して下さい。"},
    {"err_rc_line",
     "「%s」\n"
     "全ての行を「parameter_name=parameter_value」の形式で記述して下さい。"},
    {"err_rc_param", "rc ファイルに不明なパラメータがあります: "},
    {"err_rc_syntax",
     "Vellomark 製品インストーラのコンフィグレーションファイルに構文エラーがあります:"},
    {"err_rc_value",
     "「%s」 - パラメータ値がありません。\n"
     "全ての行を「parameter_name=parameter_value」の形式で記述して下さい。"},
    {"err_regexp_nomem", "正規表現を使用した検索中に、システムのメモリが不足しました"},
    {"err_regexp_nomem2", "正規表現による検索の実行時に、システムのメモリが不足しました"},
    {"err_rel_nocurrent", "ID %s の製品はサーバにインストールされていません"},
    {"err_rel_notfound",
     "指定したリリースバージョンはサーバにありません。\n"
     "利用可能なリリースバージョンを確認するには、--show-releases オプションを付けて Vellomark "
     "製品インストーラユーティリティを実行して下さい。"},
    {"err_rel_notsupp", "選択したリリースバージョンはご使用の OS では利用できません"},
    {"err_repodata_badcond",
     "repodata リポジトリ「%s」のエラー: 従属性の説明に不明な条件「%s」があります"},
    {"err_repodata_badnumber", "ファイル %s の数値の形式が正しくありません（%s 中）"},
    {"err_repodata_depname",
     "repodata リポジトリ「%s」のエラーです。\n"
     "従属性の名前がありません。"},
    {"err_repodata_sync",
     "repodata コンフィグレーションファイル %s と %s のパッケージ一覧が一致しません"},
    {"err_repodata_sync2",
     "repodata コンフィグレーションファイル %s と %s のパッケージ一覧が一致しません"},
    {"err_rmfile2", "ファイル %s を削除できません: %s"},
    {"err_rmhold", "システムで削除しないように指定されているため、パッケージ %s を削除できません"},
    {"err_rpmdb_open", "RPM データベースを開けませんでした"},
    {"err_rpmtrans_check",
     "パッケージをインストールできませんでした:\n"
     "Vellomark 製品インストーラはパッケージの従属性を解決できませんでした。"},
    {"err_rpmtrans_err", "パッケージのインストール中にエラーが発生しました"},
    {"err_rpmtrans_failed", "パッケージのインストール中にエラーが発生しました"},
    {"err_rpmtrans_fork",
     "RPM トランザクションを実行できません。\n"
     "fork 操作に失敗しました: %s"},
    {"err_rpmtrans_noblock",
     "RPM トランザクションを実行できません。\n"
     "パイプをノンブロッキングモードに切り替えられませんでした:\n"
     "%s"},
    {"err_rpmtrans_pipe",
     "RPM トランザクションを実行できません。\n"
     "パイプを作成できませんでした: %s"},
    {"err_rpmtrans_read",
     "RPM トランザクションの実行中にエラーが発生しました:\n"
     "パイプから読み取れませんでした。"},
    {"err_rpmtrans_sig",
     "RPM トランザクションの実行中にエラーが発生しました:\n"
     "システムから処理されないシグナルを受信しました。"},
    {"err_rpm_info_brief",
     "システムにインストールされているパッケージの情報を取得できません:\n"
     "rpm ユーティリティからの出力を読み取れませんでした。"},
    {"err_rpm_info_full", "システムにインストールされているパッケージの詳細情報を取得できません:"},
    {"err_rpm_info_full_read",
     "システムにインストールされているパッケージの詳細情報を取得できません:\n"
     "rpm ユーティリティの出力を開けませんでした。"},
    {"err_rpm_info_full_read_done",
     "システムにインストールされているパッケージの詳細情報を取得できません:\n"
     "rpm ユーティリティからの出力を読み取れませんでした。"},
    {"err_rpm_read_config", "RPM ライブラリを初期化できませんでした"},
    {"err_selfupg_avail_ver_too_low",
     "ダウンロードしたバージョン %s は、選択した製品のインストールに適していません"},
    {"err_self_upgrade_failed", "最新バージョンの Vellomark 製品インストーラを取得できません: "},
    {"err_self_upgrade_no_md5sum",
     "新しい Vellomark インストーラのバイナリの MD5 checksum をダウンロードできません"},
    {"err_show_pkglist", "パッケージの一覧を表示できません"},
    {"err_spsepval",
     "行「%s」に構文エラーがあります:\n"
     "値は空白で区切って下さい。"},
    {"err_srclist_backup", "ファイル %s をバックアップできませんでした:"},
    {"err_srcs_empty",
     "パッケージのダウンロード元が指定されていないため、パッケージを取得できません"},
    {"err_src_args", "追加ソースの指定が間違っています: '%s'"},
    {"err_src_priority",
     "--add-source オプションによる追加ソースの指定が間違っています:\n"
     "優先度は 1 から 999 の範囲で指定する必要があります"},
    {"err_src_xmlblist",
     "--enable-xml-output オプションと --show-os-list オプションは同時に使用できません"},
    {"err_ssl_strong_recomended",
     "警告: 管理者パスワードが第三者に傍受されないように、Web ベースのインストール\n"
     "ウィザードにはセキュアな接続で接続することをお勧めします。 そのためには、\n"
     "次のコマンドを実行して下さい:\n"
     "installer_file_name --web-interface --ssl-cert /root/my_server_cert.pem\n"
     "/root/my_server_cert.pem は、Panel への接続を保護するために使用する SSL 証明書ファイルの\n"
     "パスです。 これは認証局から購入した有効な SSL 証明書か、自己署名 SSL 証明書のいずれかです。\n"
     "セキュリティ上のリスクを理解した上でセキュアな接続を使用しない場合は、\n"
     "次のコマンドを実行して下さい:\n"
     "installer_file_name --web-interface --without-ssl\n"},
    {"err_std_fn_not_match_re", "パッケージファイル名 %s が正しくありません"},
    {"err_sysarch", "システムのアーキテクチャタイプを検出できませんでした"},
    {"err_syscache_open", "ファイル %s を開けませんでした"},
    {"err_syscache_read", "ファイル %s からパッケージの説明を読み取れませんでした"},
    {"err_sysconf_init", "内部エラー: 関数の呼び出し順序が正しくありません"},
    {"err_sysports_install", "システムのポートコレクションをインストールできませんでした:"},
    {"err_sysrelease", "システムのリリース番号を検出できませんでした"},
    {"err_sysrelease2", "システムのリリース番号を検出できませんでした"},
    {"err_timezone_not_configured",
     "システムに /etc/localtime ファイルがありません。\n"
     "root として tzsetup を実行し、タイムゾーンを設定して下さい。"},
    {"err_tmp_portsdir", "一時ディレクトリを作成できませんでした"},
    {"err_unable_to_satisfy_version",
     "必要なバージョン「%s」がサーバに見つかりませんでした。\n"
     "ダウンロードサイトの設定エラーが原因の可能性があります。"},
    {"err_undef_wmode", "main の 348 行で内部エラーが発生しました: 不明な操作モードです"},
    {"err_ungzip_repodata_filelist", "ファイル %s を展開できません"},
    {"err_ungzip_repodata_primary", "ファイル %s を展開できません"},
    {"err_unkn_arg",
     "コマンドラインの解析エラーです。オプションの後に引数を指定できません。\n"
     "最後のオプションの後ろに以下の引数がありました:\n"},
    {"err_unkn_comp_status", "製品コンポーネントに不明なコードが割り当てられました"},
    {"err_unkn_option", "不明なオプションを指定しました"},
    {"err_unkn_pkgsys", "main の 144 行で内部エラーが発生しました: 不明なパッケージシステムです"},
    {"err_unkn_pkgtype",
     "Installer の 251 行で内部エラーが発生しました: 不明なパッケージタイプです"},
    {"err_unlock_failed", "ファイル %s のロックを解除できません: %s"},
    {"err_unpack_noports", "ポートアーカイブファイル %s に「ports」ディレクトリがありません"},
    {"err_unpack_ports", "ポートアーカイブファイル %s を展開できませんでした:"},
    {"err_up2date_configure_failed", "up2date ユーティリティを設定できませんでした"},
    {"err_user_lost", "Ctrl + D キーを押して、セッションを終了しました"},
    {"err_qxag_badans", "QXAgent からの応答が正しくありません"},
    {"err_qxag_emptydta", "QXAgent からの応答が正しくありません"},
    {"err_qxag_emptysys", "QXAgent からの応答が正しくありません"},
    {"err_qxag_error", "QXAgent のリクエスト処理が失敗しました"},
    {"err_qxag_parseans", "QXAgent からの応答が正しくありません"},
    {"err_qxag_recvans", "QXAgent からの応答を受信できませんでした: %s"},
    {"err_qxag_sendrq", "QXAgent へのリクエストを送信できませんでした: %s"},
    {"err_qxag_unknans", "QXAgent からの応答が正しくありません"},
    {"err_yum_not_found", "Yum ユーティリティがシステムにインストールされていません"},
    {"err_yum_version_unsupported",
     "サポートしていないバージョンの Yum が検出されました（3.2.22 以上が必要です）。\n"
     "インストールを中止します\n"
     "システムに最新のアップデートをインストールしてから、再度実行して下さい"},
    {"err_zypper_not_found", "Zypper ユーティリティがシステムにインストールされていません"},
    {"err_zypper_version_unsupported",
     "サポートしていないバージョンの Zypper が検出されました（0.11.6 以上が必要です）。\n"
     "インストールを中止します"},
    {"param_password_contains_invalid_characters",
     "指定したパスワードにサポートされていない記号が含まれています"},
    {"param_password_too_long",
     "入力したパスワードが長すぎます。パスワードは半角 %s 文字以下でなければいけません"},
    {"param_password_too_short",
     "入力したパスワードが短すぎます。 パスワードは %s 文字以上でなければいけません"},
    {"param_password_validation_failed",
     "不明な理由により、指定したパスワードを検証できませんでした"},
    {"param_path_contains_invalid_characters",
     "指定したパスにサポートされていない文字が含まれています。 "
     "ラテン文字のみサポートされています。"},
    {"param_path_not_directory", "指定したパスはディレクトリではありません"},
    {"param_path_not_exists", "指定したパスは存在しません"},
    {"param_path_not_full", "指定したパスがフルパスではありません。 フルパスを指定して下さい。"},
    {"param_path_not_valid", "指定したパスは有効ではありません"},
};

}  // namespace

// Returns the error table as a read-only span over the static kRows array. No copy is made, and
// the view is valid for the program's lifetime. Its size follows the number of rows listed, and
// the rows appear in the order written.
std::span<const MessageRow> japaneseErrorRows() { return kRows; }
