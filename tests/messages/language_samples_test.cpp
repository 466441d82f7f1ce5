// What users of each translated language read where texts are formatted or
// joined with values: one table of samples per language, looked up through the
// catalogue of the language's locale.
#include <gtest/gtest.h>

#include <boost/format.hpp>
#include <string>
#include <vector>

#include "core/messages.h"

namespace {

// One sample: the locale to switch to, the catalogue keys to join, the values to place, and the
// exact text a user of that language reads.
struct LanguageSample {
    // Passed to Messages::setLocale exactly as written, encoding suffix included.
    const char* locale;
    // The keys joined in order; a value in `values` follows each key whose
    // text has no "%s" of its own, and fills the "%s" of those that have.
    std::vector<std::string> keys;
    // Consumed in order across all keys through a single index; values left over after the last
    // key are ignored.
    std::vector<std::string> values;
    std::string expected;
};

// Builds the text for one sample the way callers do, either formatting a catalogue text with
// values or appending a value after it, and leaves the sample's locale set.
std::string compose(const LanguageSample& sample) {
    // The locale is set before the loop so every lookup for this sample reads the same catalogue.
    Messages::setLocale(sample.locale);
    std::string text;
    // Index of the next unused value; it is shared by all keys, so one key's leftover values go to
    // the next key.
    size_t value = 0;
    for (const std::string& key : sample.keys) {
        const std::string& piece = Messages::getMessage(key);
        // The presence of "%s" decides the case; with the German texts "", " von " and "
        // ausgewählt" and the values {"3", "10"}, the first two pieces each get a value appended
        // and the third is appended alone, giving "3 von 10 ausgewählt".
        if (piece.find("%s") != std::string::npos) {
            boost::format formatter(piece);
            // Binds values until they run out or the text has no free slot; err_pkg_downgrade with
            // three values uses all three in one text.
            while (value < sample.values.size() && formatter.remaining_args() > 0)
                formatter % sample.values[value++];
            // By default boost::format throws from str() while slots are still unbound, so a
            // sample must supply a value for every "%s" of its keys.
            text += formatter.str();
        } else {
            text += piece;
            // A text without "%s" takes at most one value, placed directly after it.
            if (value < sample.values.size()) text += sample.values[value++];
        }
    }
    return text;
}

// Expected strings are the exact bytes of the catalogue: "\\'" and "\\n" stand for a backslash
// followed by a character, the English texts under translated locales are what those catalogues
// return, and values such as " " in the reconnect samples are separators placed between pieces.
const LanguageSample kSamples[] = {
    // Italian
    {"it_IT", {"err_misfile"}, {"/tmp/a.inf3"}, "Il file /tmp/a.inf3 non è stato trovato."},
    {"it_IT",
     {"packages_page_body1", "packages_page_body2"},
     {"3"},
     "Ci sono 3 pacchetti richiesti per il corretto funzionamento del prodotto, i quali\n"
     "non sono stati trovati nel sistema.\n"},
    {"it_IT",
     {"releases_upgrade_request1", "releases_upgrade_request2"},
     {"9.5"},
     "Hai la versione del prodotto 9.5 installato.\nVuoi aggiornarlo?"},
    {"it_IT", {"strong_yesno_bottom"}, {}, "Digitare Yes o No:\n"},
    {"it_IT", {"wizard_listed_only"}, {}, "Inserire uno dei caratteri elencati."},
    {"it_IT",
     {"source_enter_url"},
     {},
     "Specificare l'URL della directory in cui risiede il file .inf"},
    {"it_IT",
     {"web_iup_cancel_confirm"},
     {},
     "L\\'installazione del prodotto non è completata.\\nAnnullare comunque?"},
    {"it_IT",
     {"web_compcount1", "web_compcount2", "web_compcount3"},
     {"3", "10"},
     "3 di 10 selezionati"},
    {"it_IT",
     {"err_bool_val"},
     {"si", "X"},
     "È stato specificato il valore errato 'si' per il parametro 'X'.\n"
     "È possibile usare solo i valori 'yes' o 'no' per questo parametro."},
    {"it_IT", {"process_failed"}, {}, "failed"},
    {"it_IT", {"err_addrepo_zypper"}, {}, "Unable to add repository to zypper"},
    {"it_IT",
     {"proxy_page_bottom"},
     {},
     "N) Pagina successiva; P) Indietro; Q) Annulla "
     "l'installazione;\nS) Seleziona il server proxy; A) Usa "
     "autenticazione;\nSeleziona l'azione richiesta [N]: "},
    {"it_IT", {"check_system_packages"}, {}, "Verifica dei pacchetti installati..."},
    {"it_IT",
     {"usage20"},
     {},
     " --install-system-only\nInstallare solo i pacchetti di sistema "
     "necessari per l'installazione \ndel prodotto. Non installare i "
     "pacchetti del prodotto.\n\n"},
    // French
    {"fr_FR",
     {"err_inf3_root"},
     {"/tmp/product.inf3"},
     "Aucun élément racine XML n'a été trouvé dans le fichier /tmp/product.inf3"},
    {"fr_FR", {"components_page_num_selected"}, {"3", "12"}, "3 sur 12 composants sélectionnés"},
    {"fr_FR",
     {"releases_upgrade_request1", "releases_upgrade_request2"},
     {"9.5"},
     "La version du produit est 9.5 déjà installée. Voulez-vous la mettre à jour ?"},
    {"fr_FR", {"strong_yesno_bottom"}, {}, "Tapez Yes ou No : \n"},
    {"fr_FR",
     {"wizard_listed_only"},
     {},
     "Veuillez saisir un des caractères figurant dans la liste."},
    {"fr_FR",
     {"web_compcount1", "web_compcount2", "web_compcount3"},
     {"3", "10"},
     "3 sur 10 sélectionné"},
    {"fr_FR",
     {"web_iup_cancel_confirm"},
     {},
     "L\\'installation du produit n\\'a pas été terminée.\\nVous voulez annuler quand même ?"},
    {"fr_FR",
     {"qxagent_using", "process_done"},
     {},
     "Vellomark Containers a été détecté. Tentative de connexion à QXAgent...fait"},
    {"fr_FR",
     {"qxagent_using", "process_failed"},
     {},
     "Vellomark Containers a été détecté. Tentative de connexion à QXAgent...failed"},
    {"fr_FR", {"err_rc_param"}, {}, "le nom des paramètres doit commencer par une lettre."},
    // Spanish
    {"es_ES",
     {"err_inf3_root"},
     {"versions.inf3"},
     "No se ha encontrado ningún elemento root XML en el archivo versions.inf3"},
    {"es_ES",
     {"packages_page_body1", "packages_page_body2"},
     {"2"},
     "Se requieren 2 paquetes para que el producto funcione correctamente, no\n"
     "encontrados en su sistema.\n"},
    {"es_ES",
     {"releases_upgrade_request1", "releases_upgrade_request2"},
     {"Tavik 9.5"},
     "Tiene la versión del producto Tavik 9.5 instalada. ¿Desea actualizarla?"},
    {"es_ES", {"strong_yesno_bottom"}, {}, "Indique Yes o No: \n"},
    {"es_ES", {"wizard_listed_only"}, {}, "Introduzca uno de los caracteres listados."},
    {"es_ES",
     {"options_page_body2", "options_page_bottom2"},
     {"2"},
     "Los parámetros para 2 componentes requieren especificación.N) Empiece indicando los "
     "parámetros para todos los componentes;\nU) Indique únicamente los parámetros no "
     "definidos;\nL) Volver a la lista de componentes principales; Q) Cancelar instalación\n"
     "Seleccione una acción [N]: "},
    {"es_ES", {"diskspace_page_body2"}, {"unknown."}, "Espacio en disco requerido: unknown."},
    {"es_ES", {"components_page_hdr"}, {" / Tavik"}, "Lista de componentes principales / Tavik"},
    {"es_ES",
     {"web_install_cancel_confirm"},
     {},
     "La instalación del producto aún no ha finalizado.\\n¿Desea cancelarla igualmente?"},
    {"es_ES",
     {"web_compcount1", "web_compcount2", "web_compcount3"},
     {"2", "7"},
     "2 de 7 seleccionado"},
    {"es_ES",
     {"web_try_reconnect", "web_warn_server_or", "web_check_settings", "web_warn_server_end"},
     {" ", " ", ""},
     "Intente conectar de nuevo o comprobar la configuración del servidor de Actualizaciones."},
    {"es_ES",
     {"err_incompatible_products"},
     {"A", "B"},
     "The products 'A' and 'B' cannot be installed on the same server."},
    {"es_ES", {"process_failed"}, {}, "failed"},

    // Dutch
    {"nl_NL", {"err_misfile"}, {"/tmp/x"}, "Het bestand /tmp/x is niet gevonden."},
    {"nl_NL", {"err_download_mkdir"}, {"/var/tmp/y"}, "Kan de map /var/tmp/y niet aanmaken."},
    {"nl_NL", {"process_failed"}, {}, "failed"},
    {"nl_NL", {"err_addrepo_zypper"}, {}, "Unable to add repository to zypper"},
    {"nl_NL",
     {"packages_page_body1", "packages_page_body2"},
     {"3"},
     "Er zijn 3 pakketten die zijn vereist om het product goed te laten werken, maar die niet "
     "zijn gevonden in uw systeem.\n"},
    {"nl_NL",
     {"web_compcount1", "web_compcount2", "web_compcount3"},
     {"3", "10"},
     "3 van 10 geselecteerd"},
    {"nl_NL",
     {"web_install_cancel_confirm"},
     {},
     "Installatie van product is niet afgerond.\\nWilt u toch annuleren?"},
    {"nl_NL", {"err_rc_param"}, {}, "Onbekende parameter in het rc-bestand: "},

    // Russian
    {"ru_RU", {"err_comp_instalr"}, {"foo"}, "Компонент foo уже установлен."},
    {"ru_RU",
     {"err_incompatible_products"},
     {"A", "B"},
     "The products 'A' and 'B' cannot be installed on the same server."},
    {"ru_RU", {"err_addrepo_zypper"}, {}, "Unable to add repository to zypper"},
    {"ru_RU",
     {"err_rc_eqsign"},
     {"HOLD_PACKAGES yes"},
     "'HOLD_PACKAGES yes'.\nОтсутствует знак равенства (=).\n"
     "Все строки должны иметь формат 'имя_параметра=значение_параметра'."},
    {"ru_RU",
     {"err_no_diskspace"},
     {"/var/cache/yb", "120"},
     "Недостаточно свободного пространства в каталоге  /var/cache/yb. Необходимо освободить "
     "120 Мб."},
    {"ru_RU",
     {"web_compcount1", "web_compcount2", "web_compcount3"},
     {"3", "10"},
     "выбрано: 3 из 10"},
    {"ru_RU",
     {"web_compcount1", "web_compcount2", "web_compcount3"},
     {"0", "10"},
     "выбрано: 0 из 10"},
    {"ru_RU",
     {"web_install_cancel_confirm"},
     {},
     "Установка продукта не завершена.\\nОтменить операцию?"},
    {"ru_RU",
     {"web_try_reconnect", "web_warn_server_or", "web_check_settings", "web_warn_server_end"},
     {" ", " ", ""},
     "Повторное подключение или проверить настройки сервера обновлений."},
    {"ru_RU", {"web_caption"}, {}, "Vellomark Products Installer"},
    {"ru_RU", {"Yarrowby"}, {}, "Vellomark Products Installer"},
    {"ru_RU", {"err_user_lost"}, {}, "Вы только что завершили сеанс, нажав Ctrl + D."},
    {"ru_RU",
     {"releases_upgrade_request1", "releases_upgrade_request2"},
     {"Tavik 9.5"},
     "У вас установлена версия продукта Tavik 9.5.\nОбновить эту версию?"},
    {"ru_RU", {"process_failed"}, {}, "failed"},

    // Japanese
    {"ja_JP",
     {"err_inf3_root"},
     {"/tmp/product.inf3"},
     "ファイル /tmp/product.inf3 に XML ルートエレメントが見つかりませんでした"},
    {"ja_JP",
     {"err_bool_val"},
     {"si", "HOLD"},
     "間違った値「si」をパラメータ「HOLD」に指定しています。\n"
     "このパラメータで使用できる値は「yes」または「no」だけです。"},
    {"ja_JP",
     {"err_deps_install_build"},
     {"libc.so.6", "tavik-core"},
     "従属性 \"libc.so.6\" を解決できませんでした。\nこの従属性は \"tavik-core\" パッケージに"
     "必要です。"},
    {"ja_JP",
     {"err_cvsup_create"},
     {"/etc/supfile", "/usr/share/supfile.in"},
     "cvsup 環境設定ファイル /etc/supfile の作成（テンプレート /usr/share/supfile.in から）に"
     "失敗しました"},
    {"ja_JP", {"err_lock_locked"}, {}, "Vellomark 製品インストーラは既に動作中です"},
    {"ja_JP",
     {"err_self_upgrade_failed"},
     {"timeout"},
     "最新バージョンの Vellomark 製品インストーラを取得できません: timeout"},
    {"ja_JP",
     {"err_yum_version_unsupported"},
     {},
     "サポートしていないバージョンの Yum が検出されました（3.2.22 以上が必要です）。\n"
     "インストールを中止します\n"
     "システムに最新のアップデートをインストールしてから、再度実行して下さい"},
    {"ja_JP",
     {"err_rc_param"},
     {"'FOO' = 'bar'"},
     "rc ファイルに不明なパラメータがあります: 'FOO' = 'bar'"},
    {"ja_JP",
     {"err_unkn_arg"},
     {"stray"},
     "コマンドラインの解析エラーです。オプションの後に引数を指定できません。\n"
     "最後のオプションの後ろに以下の引数がありました:\nstray"},
    {"ja_JP",
     {"err_lock_get"},
     {},
     "システムエラーのためファイル &lt;file name&gt; のロックに失敗しました"},
    {"ja_JP",
     {"components_page_num_selected"},
     {"3", "10"},
     "3 個のコンポーネントを 10 個の中から選択しました"},
    {"ja_JP",
     {"hello_page_bottom"},
     {},
     "N) 次のページ; Q) インストールのキャンセル\nアクションを選択して下さい [N]: "},
    {"ja_JP", {"strong_yesno_bottom"}, {}, "Yes または No のいずれかを入力して下さい:\n"},
    {"ja_JP",
     {"options_page_body5"},
     {"Tavik Mail"},
     "\nコンポーネント Tavik Mail の必須パラメータは全て定義されました。\n\n"
     "R) 入力したばかりの値の変更; N) 次に進む\nアクションを選択して下さい [N]: "},
    {"ja_JP",
     {"packages_page_body1", "packages_page_body2"},
     {"5"},
     "製品の動作に必要で、システムに見つからなかったパッケージが 5 個あります。\n"},
    {"ja_JP",
     {"releases_upgrade_request1", "releases_upgrade_request2"},
     {"Tavik 9.5"},
     "製品バージョン Tavik 9.5 がインストールされました。\nアップグレードしますか?"},
    {"ja_JP",
     {"err_pkg_downgrade"},
     {"tavik-core", "9.0", "9.5"},
     "「tavik-core」パッケージをバージョン 9.0 にダウングレードできません:\n"
     "バージョン 9.5 は現在インストールされています"},
    {"ja_JP", {"Yarrowby"}, {}, "Vellomark 製品インストーラ"},
    {"ja_JP",
     {"web_iup_cancel_confirm"},
     {},
     "製品インストールが終了しませんでした。\\nキャンセルしてよろしいですか?"},
    {"ja_JP",
     {"web_compcount1", "web_compcount2", "web_compcount3"},
     {"3", "10"},
     "3 / 10 個選択済み"},
    {"ja_JP",
     {"web_releases_no_avail"},
     {"Debian 12 x86_64"},
     "ご使用の OS 用の製品がありません<br>選択したソースから、<br>( Debian 12 x86_64 ) "
     "入手可能です。<br><br><a href=\"preferences.html\">他のソースの使用</a>を試すことができます。"
     "<br>"},
    {"ja_JP", {"web_copyright"}, {}, "2005-2026 Vellomark."},
    {"ja_JP", {"web_copyright_notice"}, {}, "All rights reserved."},
    {"ja_JP", {"process_failed"}, {}, "failed"},
    {"ja_JP", {"err_addrepo_zypper"}, {}, "Unable to add repository to zypper"},
    {"ja_JP",
     {"err_incompatible_products"},
     {"A", "B"},
     "The products 'A' and 'B' cannot be installed on the same server."},
    // The encoding must be written as the locale names it; otherwise no Russian table is read.
    {"ru_RU.utf8", {"err_misfile"}, {"/tmp/x"}, "The file /tmp/x was not found."},
};

// Runs ReadAsGiven once for each entry of kSamples; TearDown resets the locale because compose
// leaves the sample's locale set.
class LanguageSamples : public ::testing::TestWithParam<LanguageSample> {
protected:
    void TearDown() override { Messages::setLocale("en_US"); }
};

// Compares the joined text with the sample's expected text; PrintTo below names the sample when
// the check fails.
TEST_P(LanguageSamples, ReadAsGiven) { EXPECT_EQ(compose(GetParam()), GetParam().expected); }

// Only the start and the end of the Italian help are pinned, not the whole layout.
TEST(LanguageHelp, BeginsWithTheUsageLineOfTheLanguage) {
    Messages::setLocale("it_IT");
    EXPECT_TRUE(
        Messages::getMessage("usage10").starts_with("Utilizzo: vellomark_installer [OPTIONS]\n\n"));
    EXPECT_TRUE(Messages::getMessage("usage10").ends_with("\n\n"));
    // The Italian closing option has no leading indent and only one blank before its description,
    // unlike the English help.
    EXPECT_TRUE(
        Messages::getMessage("usage30").ends_with("--usage,\n--help Mostra questa pagina "
                                                  "di aiuto\n\n"));
    // Restored at the end of the test; an EXPECT failure above does not stop the test, so this
    // line still runs.
    Messages::setLocale("en_US");
}

// The Russian help is joined from the same three keys in the same order as the English help.
TEST(LanguageHelp, RussianHelpOmitsTheOptionsNoTranslatedHelpLists) {
    Messages::setLocale("ru_RU");
    const std::string help = Messages::getMessage("usage10") + Messages::getMessage("usage20") +
                             Messages::getMessage("usage30");
    EXPECT_TRUE(help.starts_with("Использование: vellomark_installer [ПАРАМЕТРЫ]\n\n"));
    // None of these option names may appear anywhere in the joined Russian text.
    for (const char* option :
         {"--installation-type", "--show-installation-types", "--show-options"})
        EXPECT_EQ(help.find(option), std::string::npos) << option;
    // Checks that the target option keeps its indent and its padding up to the description, which
    // starts at column 26.
    EXPECT_NE(help.find("    --target <каталог>       Каталог"), std::string::npos);
    Messages::setLocale("en_US");
}

// Checks only the starts of the three texts and one line in the middle, which show the Japanese
// help starting its lines at the first column or one blank in.
TEST(LanguageHelp, JapaneseHelpStartsEveryLineInTheFirstColumn) {
    Messages::setLocale("ja_JP");
    EXPECT_TRUE(
        Messages::getMessage("usage10").starts_with("使用状況: vellomark_installer [OPTIONS]\n\n"));
    EXPECT_TRUE(Messages::getMessage("usage20").starts_with(" --install-system-only\n"));
    EXPECT_TRUE(Messages::getMessage("usage30").starts_with(" --use-existing-ports\n"));
    // The newline at the start of the searched text ties the target option to the very start of
    // its line.
    EXPECT_NE(Messages::getMessage("usage30").find("\n--target <dir> ダウンロードしたファイル"),
              std::string::npos);
    Messages::setLocale("en_US");
}

// Dutch descriptions start at column 26, and exactly three continuation lines
// start further left, as the translation has them: the second lines of
// --proxy-host and --no-clear (10 blanks) and the last line of
// --use-existing-ports (7 blanks). A tidied column would change the help text.
TEST(LanguageHelp, DutchHelpKeepsItsDescriptionColumnAndItsThreeShorterIndents) {
    // The locale is read only long enough to join the texts, then restored before any check, so a
    // failing check cannot leave Dutch set.
    Messages::setLocale("nl_NL");
    const std::string help = Messages::getMessage("usage10") + Messages::getMessage("usage20") +
                             Messages::getMessage("usage30");
    Messages::setLocale("en_US");
    std::vector<std::string> offColumn;
    size_t start = 0;
    // Walks the help line by line without the newlines; text after the last newline is not
    // visited.
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = help.substr(start, end - start);
        // Counts the leading blanks; an empty or all-blank line gives npos and is skipped by the
        // test below.
        const size_t blanks = line.find_first_not_of(' ');
        // Headings, option lines, examples and the order block are indented by
        // at most four blanks; every deeper line is a description line.
        if (blanks != std::string::npos && blanks > 4 && blanks != 25) offColumn.push_back(line);
    }
    // The order of the expected lines follows their order in the help, since offColumn is filled
    // top to bottom.
    EXPECT_EQ(offColumn, (std::vector<std::string>{
                             "          met deze optie de domeinnaam of het IP-adres van de "
                             "proxyserver op.",
                             "       de installatie van het product.)",
                             "          pagina's van de wizard",
                         }));
}

// Lets googletest print a sample by its locale and first key instead of raw bytes; every entry of
// kSamples has at least one key, so front() has an element.
void PrintTo(const LanguageSample& sample, std::ostream* os) {
    *os << sample.locale << " " << sample.keys.front();
}

// Creates one test instance for each entry of kSamples, in table order.
INSTANTIATE_TEST_SUITE_P(Translations, LanguageSamples, ::testing::ValuesIn(kSamples));

}  // namespace
