// The German catalogue: texts that are easy to get wrong, the keys German leaves
// to English, and the help page.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/messages.h"

namespace {

// The fixture switches the catalogue to de_DE before every test and back to en_US afterwards, so
// tests that run later in the same binary do not inherit the German locale.
class GermanCatalogue : public ::testing::Test {
protected:
    void SetUp() override { Messages::setLocale("de_DE"); }
    // Runs even when an EXPECT in the test failed, so the locale is always put back for the next
    // test.
    void TearDown() override { Messages::setLocale("en_US"); }
};

// One expected catalogue entry: the key looked up under de_DE and the exact text it must return.
struct GermanTextCase {
    const char* key;
    const char* text;
};

TEST_F(GermanCatalogue, TextsReadAsGiven) {
    // Texts are compared byte for byte, so tabs, HTML entities and trailing blanks inside these
    // literals are part of what is checked; the last three keys show that a German lookup can
    // return the English text.
    const GermanTextCase cases[] = {
        {"err_lock_locked",
         "Das Installationsprogramm für Vellomark-Produkte wird bereits ausgeführt."},
        {"install_ok", "Die Pakete wurden erfolgreich installiert."},
        {"err_self_upgrade_failed",
         "Die neueste Version des \tInstallationsprogramms für Vellomark-Produkte konnte nicht "
         "abgerufen werden: "},
        // Ends with a full stop, unlike the English text; the caller appends the name.
        {"err_rc_param", "Parameternamen müssen mit Buchstaben beginnen."},
        // The closing entity lacks its semicolon.
        {"err_no_debpartver",
         "Ein interner Fehler ist in DebVersion, Zeile &lt;Zeile Nummer&gt, "
         "aufgetreten;"},
        {"err_lock_get",
         "Sperrung der Datei &lt;file name&gt; aufgrund eines Systemfehlers fehlgeschlagen."},
        {"download_file", "Datei wird heruntergeladen "},
        {"hello_page_hdr", "Willkommen beim Kelvor-Produktinstallations-Assistenten"},
        {"hello_page_bottom",
         "N) Nächste Seite;  Q) Installation abbrechen\nAktion auswählen [N]: "},
        {"strong_yesno_bottom", "Geben Sie entweder Yes (Ja) oder No (Nein) ein: \n"},
        {"proxy_page_body",
         "Wenn Sie eine Firewall und einen HTTP-Proxy verwenden, sollten Sie den Proxy-Server "
         "unten "
         "angeben.\nFalls für Ihren Proxy eine Authentifizierung erforderlich ist, wählen Sie "
         "\"Authentifizierung verwenden\"\nund geben Sie den Benutzernamen und das Passwort an"},
        {"pkg_select_depend", "    \"%s\" von \"%s\""},
        {"select_item_number", "Um ein Objekt auszuwählen, geben Sie die entsprechende Nummer ein"},
        {"web_compcount1", ""},
        {"web_compcount2", " von "},
        {"web_compcount3", " ausgewählt"},
        {"web_caption", "Installationsprogramm für Vellomark-Produkte"},
        // Left to English by German.
        {"err_incompatible_products",
         "The products '%s' and '%s' cannot be installed on the same server."},
        {"process_failed", "failed"},
        {"error_supp_contacts",
         "You can contact technical support in one of the following ways:\n\n"},
    };
    // EXPECT rather than ASSERT lets every case run after a mismatch, and the key is printed so a
    // failure names the entry.
    for (const GermanTextCase& c : cases) EXPECT_EQ(Messages::getMessage(c.key), c.text) << c.key;
}

// Each check passes values to formatMessage and checks that they land where German word order puts
// them, for example "3" and "7" giving "3 von 7 Komponenten ausgewählt".
TEST_F(GermanCatalogue, ValuesStandWhereTheSentenceNeedsThem) {
    // Only the part of the sentence around the value is checked; on failure the whole formatted
    // text is printed.
    EXPECT_NE(formatMessage("err_inf3_root", "F").find("in der Datei F nicht gefunden"),
              std::string::npos)
        << formatMessage("err_inf3_root", "F");
    EXPECT_EQ(formatMessage("components_page_num_selected", "3", "7"),
              "3 von 7 Komponenten ausgewählt");
    // Values fill the text in argument order, so the package name comes first, then the requested
    // version 4.0, then the installed 5.2.
    EXPECT_EQ(formatMessage("err_pkg_downgrade", "bash", "4.0", "5.2"),
              "Das Paket 'bash' kann nicht auf die Version 4.0 herabgestuft werden:\n"
              "  Die Version 5.2 ist momentan installiert.");
}

TEST_F(GermanCatalogue, HelpPageIsThePublishedLayout) {
    // Binary mode keeps the fixture's line endings as stored, so the comparison is exact.
    std::ifstream file(YB_FIXTURES_DIR "/messages/usage_de.txt", std::ios::binary);
    ASSERT_TRUE(file) << "missing fixture";
    std::ostringstream expected;
    // Streaming rdbuf copies the whole file into the string in one step.
    expected << file.rdbuf();
    const std::string help = Messages::getMessage("usage10") + Messages::getMessage("usage20") +
                             Messages::getMessage("usage30");
    EXPECT_EQ(help, expected.str());
    // Counts newline characters, so the trailing blank line counts toward the 121.
    int lines = 0;
    for (char c : help) lines += c == '\n';
    EXPECT_EQ(lines, 121);
    EXPECT_TRUE(help.ends_with("\n\n"));
    EXPECT_NE(Messages::getMessage("usage20").find("--install-system-only"), std::string::npos);
    // Unlike the English help, the German order line has its backslash directly before the
    // newline, with no blank after it.
    EXPECT_NE(help.find("[ --select-product-id <PROD_ID> ] \\\n"), std::string::npos);
}

}  // namespace
