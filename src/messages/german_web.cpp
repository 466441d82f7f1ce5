// The German web texts.
#include "messages/translated_tables.h"

namespace {

// Compile-time table of key and German text pairs, one MessageRow per entry, with internal linkage
// from the anonymous namespace so only the accessor below exposes it. Each entry is a brace list
// holding a key first and its text second. Adjacent string literals inside an entry are joined by
// the compiler into one string, so long texts can be split across source lines without adding
// spaces. Any space at a split must stay inside one of the literals. Because the array is
// constexpr and built from literals, it is fully formed before any code runs and needs no runtime
// initialisation.
constexpr MessageRow kRows[] = {
    {"web_caption", "Installationsprogramm für Vellomark-Produkte"},
    {"web_copyright", "2005-2026 Vellomark."},
    {"web_intro1", "Vellomark-Produkte installieren und aktualisieren mit"},
    {"web_intro2", "Installationsprogramm für Vellomark-Produkte"},
    {"web_language", "Sprache"},
    {"web_user_notice",
     "Sie müssen sich in dem Benutzerkonto auf dem Betriebssystem anmelden. Das Benutzerkonto muss "
     "die Berechtigung besitzen, um Software zu installieren."},
    {"web_login", "Login-Name"},
    {"web_password", "Passwort"},
    {"web_submit_user", "Login"},
    {"web_copyright_notice", ""},
    {"web_bad_login",
     "Sie konnten nicht angemeldet werden. Prüfen Sie, ob Sie den korrekten Login-Namen und das "
     "Passwort eingegeben haben und das dieses Benutzerkonto im System existiert."},
    {"web_wait_note",
     "Systemkonfiguration wird geladen... Dieser Prozess nimmt ein paar Minuten in Anspruch"},
    {"web_short_intro", "Vellomark-Produkte installieren und aktualisieren"},
    {"web_short_or_intro", "Vellomark-Produkte installieren und aktualisieren"},
    {"web_summary_page", "Zusammenfassung"},
    {"web_preferences_page", "Update-Quelle und Installationseinstellungen"},
    {"web_yarrowby_using",
     "Wenn Sie das Installationsprogramm für Vellomark-Produkte ausführen, stimmen Sie automatisch "
     "Folgendem zu"},
    {"web_terms_conditions", "Bedingungen und Konditionen"},
    {"web_ins_upg_product", "Produkt installieren oder aktualisieren"},
    {"web_ins_upg_product_rem",
     "Ein neues Produkt installieren oder ein existierendes aktualisieren"},
    {"web_update_components", "Komponenten aktualisieren"},
    {"web_update_components_rem", "Komponenten aktualisieren, für die Updates verfügbar sind"},
    {"web_add_components", "Komponenten hinzufügen"},
    {"web_add_components_rem", "Komponenten für ein installiertes Produkt hinzufügen"},
    {"web_products_summary", "Produktzusammenfassung:"},
    {"web_product_upgrade_avail", "Neuere Version verfügbar:"},
    {"web_product_update_avail", "Für Komponenten stehen Updates zur Verfügung"},
    {"web_product_not_installed", "Nicht installiert"},
    {"web_prodversion_details", "Details"},
    {"web_product_details", "Produktbeschreibung"},
    {"web_releases_no_avail",
     "Für Ihr Betriebssystem <br>( %s ) sind keine Produkte<br> von der ausgewählten Quelle "
     "verfügbar.<br><br>Sie können <a href=\"preferences.html\">versuchen, eine andere Quelle zu "
     "verwenden</a>.<br>"},
    {"web_warn_server",
     "Der Update-Server ist momentan nicht verfügbar. Es können daher keine Informationen über "
     "verfügbare und bereits installierte Produkte und Updates angezeigt werden. Es können keine "
     "Vorgänge ausgeführt werden."},
    {"web_try_reconnect", "Erneut versuchen, eine Verbindung herzustellen"},
    {"web_warn_server_or", "oder"},
    {"web_check_settings", "Einstellungen des Update-Servers überprüfen"},
    {"web_warn_server_end", "."},
    {"web_selfupgrade_prepare",
     "Eine neue Version des Installationsprogramms für Vellomark-Produkte wird heruntergeladen..."},
    {"web_selfupgrade_ready",
     "Das Installationsprogramm für Vellomark-Produkte wurde aktualisiert."},
    {"web_selfupgrade_autorefresh1",
     "Diese Seite wird in Kürze automatisch aktualisiert.<br>Falls bei Ihnen Probleme auftreten, "
     "besuchen Sie diesen "},
    {"web_selfupgrade_autorefresh2", "Link"},
    {"web_selfupgrade_autorefresh3", "."},
    {"web_product_source", "Vellomark-Produkte und Update-Quelle"},
    {"web_download_from", "Installationsdateien herunterladen von"},
    {"web_official_server", "Offizieller Vellomark-Updates-Server"},
    {"web_mirror_server", "Mirror-Server"},
    {"web_local_media", "Lokales Medium"},
    {"web_storage_directory", "Installationsdateien in Verzeichnis speichern"},
    {"web_mirror_url", "URL zu dem Verzeichnis mit der Datei .inf3 "},
    {"web_local_path", "Absoluter Pfad zur Datei .inf3 "},
    {"web_proxy_using", "Verbindung über einen Proxy herstellen"},
    {"web_proxy_address", "Proxy-Adresse und Port"},
    {"web_proxy_auth", "Authentifizierung erforderlich"},
    {"web_freebsd_ports", "FreeBSD-Ports"},
    {"web_ports_snapshot", "Port-Snapshots verwenden"},
    {"web_ports_tarball", "URL zu FreeBSD-Ports Tarball"},
    {"web_ports_unpack_dir", "Port-Sammlung nach Verzeichnis entpacken"},
    {"web_ports_cvsup", "Ports aktualisieren mithilfe des Dienstprogramms cvsup"},
    {"web_ports_cvsup_url", "von URL"},
    {"web_mastersite_override",
     "Standardmäßig festgelegter Speicherort für die Verteilung der Dateien mit folgendem "
     "Speicherort aufheben"},
    {"web_mastersite_hint", "Eine URL oder ein lokaler Pfad pro Zeile"},
    {"web_installer_settings", "Einstellungen des Installationsprogramms"},
    {"web_interface_language", "Sprache der Benutzeroberfläche"},
    {"web_save_preferences", "Speichern"},
    {"web_discard_changes", "Änderungen verwerfen"},
    {"web_required_preferences", " - erforderliche Felder"},
    {"web_bad_fields_values",
     "Einige Felder enthalten ungeeignete Werte. Bitte geben Sie geeignete Werte an."},
    {"web_select_products",
     "Bitte wählen Sie die Produkte aus, die Sie installieren oder aktualisieren möchten:"},
    {"web_preview_components", "Komponenten-Auswahl anzeigen"},
    {"web_installed_version", "Installierte Version:"},
    {"web_installation_type", "Installationstyp:"},
    {"web_upgrade_to", "Upgrade auf:"},
    {"web_continue", "Fortfahren"},
    {"web_cancel_installation", "Installation abbrechen"},
    {"web_products_allready_installed",
     "Sie haben bereits die aktuellsten Produktversionen installiert. Die Installation wird nicht "
     "fortgesetzt."},
    {"web_bestwith_intro",
     "Die von Ihnen ausgewählten Produktversionen arbeiten nicht gut zusammen. Wir empfehlen Ihnen "
     "die Produktversionen wie folgt auszuwählen:"},
    {"web_bestwith_outtro",
     "Wählen Sie andere Produktversionen oder klicken Sie auf Fortfahren, um mit den ausgewählten "
     "Produktversionen fortzufahren."},
    {"web_works_better", " arbeitet besser mit "},
    {"web_instead_of", "Ihre Auswahl: "},
    {"web_iup_cancel_confirm",
     "Die Produktinstallation ist noch nicht abgeschlossen.\\nDennoch abbrechen?"},
    {"web_install_cancel_confirm",
     "Die Produktinstallation ist noch nicht abgeschlossen.\\nDennoch abbrechen?"},
    {"web_components_intro",
     "Bitte wählen Sie die Komponenten aus, die Sie installieren oder aktualisieren möchten: "
     "Deaktivieren Sie die Kontrollkästchen, die nicht installiert oder aktualisiert werden "
     "sollen. Falls die neue Produktversion alternative Komponenten enthält, wird die aktuell "
     "verwendete Komponente mit einem Sternchen gekennzeichnet (*)."},
    {"web_components_add",
     "Bitte wählen Sie die Komponenten aus, die Sie hinzufügen möchten: Bereits installierte "
     "Komponenten werden automatisch ausgewählt. Falls alternative Komponenten existieren, dann "
     "werden die aktuell ausgewählten Komponenten mit einem Sternchen (*) gekennzeichnet."},
    {"web_components_update",
     "Unten finden Sie eine liste mit Komponenten, für die Updates zur Verfügung stehen. Bitte "
     "wählen Sie die Komponenten aus, die Sie aktualisiert werden sollen:"},
    {"web_components_all_select", "Alle auswählen"},
    {"web_components_all_deselect", "Keine"},
    {"web_compcount1", ""},
    {"web_compcount2", " von "},
    {"web_compcount3", " ausgewählt"},
    {"web_show_only_installed", "Nur nicht installierte Komponenten anzeigen"},
    {"web_add_components_intro", "Produktkomponenten hinzufügen"},
    {"web_update_components_intro", "Produktkomponenten aktualisieren"},
    {"web_components_deps_intro1",
     "Die Installation der ausgewählten Komponenten erfordern, dass die folgenden Komponenten auch "
     "installiert werden:"},
    {"web_components_deps_intro2", ""},
    {"web_components_deps_outtro",
     "Um die erforderlichen Komponenten zu installieren, klicken Sie auf Fortfahren. Um die "
     "Installation der Komponenten abzubrechen, deaktivieren Sie die entsprechenden "
     "Kontrollkästchen."},
    {"web_compdep_for", "Für "},
    {"web_cancel_modifying", "Bearbeiten abbrechen"},
    {"web_cancel_updating", "Aktualisierung abbrechen"},
    {"web_install_product_legend1", "Status der Komponenten: "},
    {"web_install_product_legend2", "auf dem neuesten Stand"},
    {"web_install_product_legend3", "verfügbare Updates"},
    {"web_install_product_legend4", "nicht installiert"},
    {"web_ac_cancel_confirm",
     "Es wurden noch nicht alle Komponenten hinzugefügt.\\nWollen Sie den Vorgang dennoch "
     "abbrechen?"},
    {"web_uc_cancel_confirm",
     "Es wurden noch nicht alle Komponenten aktualisiert.\\nWollen Sie den Vorgang dennoch "
     "abbrechen?"},
    {"web_components_params",
     "Die für die Installation oder Aktualisierung ausgewählten Komponenten machen es "
     "erforderlich, dass Sie bestimmte Parameter angeben. Alle Felder sind obligatorisch."},
    {"web_bad_param_values",
     "Manche Felde sind leer oder enthalten ungültige Werte. Bitte geben Sie die benötigten "
     "Informationen an."},
    {"web_params_note", "Alle Felder sind erforderlich"},
    {"web_progress_install", "Installieren"},
    {"web_progress_upgrade", "Upgrade nach"},
    {"web_progress_waiting", "Warten..."},
    {"web_progress_installed", "Installiert"},
    {"web_progress_upgraded", "Aktualisiert"},
    {"web_progress_failed", "Fehlgeschlagen"},
    {"web_inprogress", "In Bearbeitung..."},
    {"web_progress_caption", "Verarbeitete Produkte:"},
    {"web_operations_log", "Protokoll:"},
    {"web_progress_inactivity",
     "Hinweis: Nach 30 Minuten Inaktivität schließt das Installationsprogramm automatisch. In "
     "solch einem Fall müssen Sie das Installationsprogramm neu starten."},
    {"web_err_pl_responce_no_root", "Mangelhafte Antwort vom Backend: kein root-Element."},
    {"web_err_pl_responce_wrong_root", "Mangelhafte Antwort vom Backend: falsches root-Element."},
    {"web_err_pl_responce_no_status", "Mangelhafte Antwort vom Backend: Status-Attribut fehlt."},
    {"web_err_pl_responce_no_prodname", "Mangelhafte Antwort vom Backend: Produktname fehlt."},
};

}  // namespace

// Returns a read-only view of the whole table, with its length deduced from the array bound, so
// rows added to or removed from kRows are picked up without further changes here. The view refers
// to the static array itself, so it stays valid for the life of the program. Its elements are
// const and cannot be changed through it. Rows come back in the order they are written above.
std::span<const MessageRow> germanWebRows() { return kRows; }
