// The German console texts, with the usage help.
#include "messages/translated_tables.h"

namespace {

// Key-to-text pairs for the German console and interactive wizard, including the long usage help
// split over usage10, usage20 and usage30. Many texts contain %s slots, for example "%s von %s
// Komponenten ausgewählt" has two, and err_pkg_downgrade has three. The text cannot reorder these
// slots, so an edit must keep the same count and order of %s. Filling the first example with 3 and
// 12 in that order gives "3 von 12 Komponenten ausgewählt". In usage10, "\\\n" stores a backslash
// followed by a newline, so the help shows a shell-style line continuation. The spaces that align
// the columns in usage20 are part of its layout.
constexpr MessageRow kRows[] = {
    {"Yarrowby", "Installationsprogramm für Vellomark-Produkte"},
    {"usage10",
     "--select-release-id <release id>\n"
     "Verwenden Sie diese Option, um die Produktversion anzugeben, die Sie installieren möchten "
     "oder deren Eigenschaften angezeigt werden sollen.\n"
     "\n"
     "--select-release-latest\n"
     "Wählen Sie die neueste Produktversion aus, die für Ihr Betriebssystem verfügbar ist\n"
     "\n"
     "--select-release-current\n"
     "Wählen Sie dieselbe Produktversion aus, wie die, die auf Ihrem Server installiert ist\n"
     "\n"
     "Optionen zum Auswählen von Komponenten:\n"
     "--install-component <component id>\n"
     "Es werden die Produktkomponenten mit der angegebenen ID installiert\n"
     "\n"
     "--install-everything\n"
     "Es werden alle Komponenten der ausgewählten Produktversion installiert\n"
     "\n"
     "--upgrade-installed-components\n"
     "Es werden alle installierten Komponenten der ausgewählten Produktversion installiert\n"
     "\n"
     "Bei den Optionen für die Auswahl des Produkts, der Version und der Komponenten muss eine "
     "bestimmte Reihenfolge beachtet werden.\n"
     "Es gilt folgende Reihenfolge:\n"
     "[ --select-product-id <PROD_ID> ] \\\n"
     "--select-release-(id|latest|current) \\\n"
     "--install-component or --install-everything oder --upgrade-installed-components\n"
     "\n"
     "--disable-major-updates\n"
     "Die Installation von größeren Updates wird im Batch-Modus deaktiviert. \n"
     "Diese Option wird standardmäßig deaktiviert.\n"
     "\n"
     "Optionen für das Installationsprogramm:\n"
     "--allow-kernel-install\n"
     "Kernel-Upgrade zulassen. Standardmäßig führt das Vellomark-Produkte-Installationsprogramm "
     "keine Kernel-Upgrades durch.\n"
     "\n"
     "Bitte beachten Sie, dass das Vellomark-Produkte-Installationsprogramm neue Kernel auf dem "
     "System installiert und ältere Kernel ignoriert. So können Sie jederzeit auf diese "
     "zurückstellen\n"
     "\n"},
    {"usage20",
     "    --install-system-only        Nur die für die Produktinstallation benötigten Systempakete "
     "installieren. Produktpakete nicht installieren.\n"
     "                                 (Dies können Sie zur Vorbereitung des Rechners für die "
     "Produktinstallation benutzen.)\n"},
    {"usage30",
     " --use-existing-ports\n"
     "FreeBSD-spezifische Option\n"
     "(Unter Umständen sollten Sie diese Option anwenden, um die Maschine für die "
     "Produktinstallation vorzubereiten.) \n"
     "\n"
     "--no-space-check Installationspakete auch bei geringem Speicherplatz installieren.\n"
     "\n"
     "Benutzen Sie die folgenden Optionen für die Auswahl und Installation von Paketen und für die "
     "Einrichtung von Mirrors:\n"
     "--show-releases Geben Sie diese Option für den Abruf einer Liste mit verfügbaren "
     "Produktversionen für das Betriebssystem an, auf dem das Installationsprogramm ausgeführt "
     "wird. Sie erhalten eine Liste mit Version-IDs und Versionsbeschreibungen. Die "
     "Versions-IDs(auch: Release-Identifier) sind für Sie relevant.\n"
     "\n"
     "--show-all-releases Diese Option zeigt alle auf dem offiziellen Produkt-Update-Server "
     "verfügbaren Produktversionen an. Produkt-IDs werden in der ersten Spalte aufgelistet, "
     "Produktversion-IDs in der zweiten Spalte und Produktnamen in der dritten Spalte\n"
     "\n"
     "--show-os-list Benutzen Sie diese Option für die Ermittlung der Betriebssysteme, auf denen "
     "die von Ihnen ausgewählte Produktversion lauffähig ist.\n"
     "\n"
     "--show-components Benutzen Sie diese Option, um Informationen über die für die ausgewählte "
     "Produktversion verfügbaren Komponenten zu erhalten. Die Beschreibungen und Namen der "
     "Komponenten werden angezeigt. Sie müssen die Namen der Komponenten angeben, wenn Sie "
     "zusätzliche Komponenten zur Installation auswählen.\n"
     "\n"
     "--show-packages Liste der zu installierenden Pakete anzeigen, die für die Installation der "
     "ausgewählten Komponenten erforderlich sind.\n"
     "\n"
     "--mirror-os <id> Diese Option aktiviert das Mirroring-Feature im Installationsprogramm für "
     "Vellomark-Produkte. Wenn Sie Produktversionen für unterschiedliche Betriebssysteme spiegeln "
     "möchten, müssen Sie diese Option für jedes Betriebssystem angeben.\n"
     "\n"
     "--install-package <name>\n"
     "Paket mit angegebenem Namen installieren\n"
     "--reinstall-patch Patches für alle ausgewählten Produkte neu installieren.\n"
     "\n"
     "Optionen für die Interaktion mit anderer Software:\n"
     "--enable-xml-output Geben Sie diese Option für den Erhalt aller Ausgaben des "
     "Vellomark-Produkte-Installationsprogramms im XML-Format an. Beachten Sie, dass diese Option "
     "Fehlerberichte des Vellomark-Produkte-Installationsprogramms im Exit-Code nicht zulässt. Der "
     "Exit-Code ist immer Null, und alle Fehler werden innerhalb der XML-Ausgabe berichtet.\n"
     "\n"
     "--query-status Benutzen Sie diese Option, um herauszufinden, ob das "
     "Vellomark-Produkte-Installationsprogramm aktiv ist. Dies ergibt entweder einen Exit-Code (0 "
     "- Vellomark-Produkte-Installationsprogramm ist nicht aktiv, 1 - "
     "Vellomark-Produkte-Installationsprogramm läuft und ist in Betrieb) oder eine XML-formatierte "
     "Ausgabe. \n"
     "\n"
     "--check-updates Geben Sie diese Option für die Überprüfung des Update-Server auf Updates an, "
     "die auf Ihre Produktversion anwendbar sind.\n"
     "Eine Liste mit Releases wird angezeigt, auf die Sie ein Update oder Upgrade durchführen "
     "können.\n"
     "Beispiel:\n"
     "--select-product-id corvex --check-updates\n"
     "(Sie müssen erst ein Produkt auswählen und dann angeben, was damit gemacht werden soll.)\n"
     "\n"
     "--no-daemon Installationsprozess im Vordergrund durchführen\n"
     "\n"
     "--web-interface Öffnet den webbasierten Installationsassistenten in einem Webbrowser.\n"
     "\n"
     "--ssl-cert <file.pem>\n"
     "Gibt den Pfad zu zur SSL-Zertifikatdatei an, die für sichere Verbindungen verwendet werden "
     "sollte.\n"
     "\n"
     "--without-ssl Gibt an, dass Verbindungen zu dem webbasierten Installationsassistenten nicht "
     "gesichert werden.\n"
     "\n"
     "FreeBSD-spezifische Optionen\n"
     "--cvsup-host <hostname>\n"
     "Hostname des CVS-Servers zum Abrufen von Updates für FreeBSD-Ports \n"
     "\n"
     "Ergebnisse der Betriebssystemerkennung nicht berücksichtigen:\n"
     "--override-os-name <arg>\n"
     "Erkannten Betriebssystemnamen nicht berücksichtigen\n"
     "\n"
     "--override-os-vendor <arg>\n"
     "Erkannten Betriebssystemanbieter nicht berücksichtigen \n"
     "\n"
     "--override-os-version <arg>\n"
     "Erkannte Betriebssystemversion nicht berücksichtigen \n"
     "\n"
     "--override-os-arch <arg>\n"
     "Erkannte Betriebssystemarchitektur nicht berücksichtigen \n"
     "\n"
     "--override-environment <arg>\n"
     "Erkannte Umgebung nicht berücksichtigen \n"
     "(erkannte Werte sind 'dedicated', 'qx', 'vserver')\n"
     "\n"
     "Interaktive Benutzeroberflächenoptionen:\n"
     "--no-clear Bildschirm beim Bewegen zwischen Assistenten-Seiten nicht löschen\n"
     "\n"
     "Allgemeine Optionen:\n"
     "--target <dir> Das Verzeichnis, in dem die heruntergeladenen Dateien gespeichert werden.\n"
     "\n"
     "--notify-email <email>\n"
     "Benutzen Sie diese Option, damit Ihnen das Vellomark-Produkte-Installationsprogramm "
     "Statusreports per E-Mail sendet. Ein Bericht über eine erfolgreiche Fertigstellung enthält "
     "eine Liste der installierten Pakete oder Upgrades mit einem detaillierten Protokoll.\n"
     "\n"
     "--truncate-log Protokolldatei löschen, wenn das Vellomark-Produkte-Installationsprogramm "
     "startet \n"
     "\n"
     "--separate-log Neue Protokolldatei nach jedem Start des Installationsprogramms für "
     "Vellomark-Produkte\n"
     "\n"
     "--debug Detaillierte Angaben in Protokolldatei aktivieren \n"
     "\n"
     "--version Version des Vellomark-Produkte-Installationsprogramms anzeigen \n"
     "\n"
     "--usage,\n"
     "--help Diese Hilfe-Seite anzeigen\n"
     "\n"},
    {"error_sys_stable", "Es wurden nicht alle Pakete installiert."},
    {"error_sys_unsure",
     "Warnung! Es wurden nicht alle Pakete installiert.\n"
     "Bitte prüfen Sie, ob Ihre Systemdienste betriebsbereit sind."},
    {"error_sys_broken", "Achtung! Ihre Software ist vielleicht nicht betriebsbereit."},
    {"error_rep_again",
     "Bitte versuchen Sie zu einem späteren Zeitpunkt, die Pakete zu installieren."},
    {"error_supp_none",
     "Bitte beheben Sie dieses Problem und versuchen Sie erneut, die Pakete zu installieren."},
    {"error_supp_maybe",
     "Bitte beheben Sie dieses Problem und versuchen Sie, die Pakete erneut zu installieren.\n"
     "Wenn Sie das Problem nicht selbst beheben können, wenden Sie sich bitte an den technischen "
     "Support."},
    {"error_supp_need", "Bitte kontaktieren Sie den technischen Produktsupport."},
    {"user_canceled", "Vom Benutzer unterbrochen"},
    {"wait_package_manager_step",
     "Abbruch: Es wird gewartet, bis der Paketmanager seinen aktuellen Schritt beendet hat."},
    {"status_not_locked",
     "Das Installationsprogramm für Vellomark-Produkte wird nicht ausgeführt."},
    {"status_locked_by_another",
     "Die Update-Operation wurde durch einen anderen Update-Prozess gesperrt."},
    {"status_daemon_launched",
     "Der Daemon für das Vellomark-Produkte-Installationsprogramm wurde bereits gestartet."},
    {"status_busy",
     "Ein andere Instanz des Installationsprogramms für Vellomark-Produkte wird bereits "
     "ausgeführt."},
    {"not_canceled_yet",
     "Der im Hintergrund ausgeführte Prozess konnte nicht ausgeführt werden. Der Task wird "
     "ausgeführt."},
    {"goto_webinterface_url",
     "\n"
     "Weboberfläche wird jetzt gestartet.\n"
     "  Bitte öffnen Sie in Ihrem Browser %s.\n"
     "\n"},
    {"webinterface_exit_by_timeout",
     " Das Installationsprogramm für Vellomark-Produkte wurde wegen zu langer Inaktivität "
     "beendet."},
    {"download_file", "Datei wird heruntergeladen "},
    {"download_done", "fertig."},
    {"progress_stage_init", "Das Installationsprogramm für Vellomark-Produkte wurde gestartet"},
    {"progress_stage_prep", "Das System wird vorbereitet"},
    {"progress_stage_resolv", "Paket auflösen"},
    {"progress_stage_download", "Pakete werden heruntergeladen"},
    {"process_update_yum", "Es wird versucht, das Dienstprogramm Yum zu aktualisieren..."},
    {"process_clean_space", "Temporäre Dateien werden gelöscht..."},
    {"process_install_patches", "Patches werden installiert..."},
    {"process_done", "fertig"},
    {"process_collecting_error_details",
     "Fehlerdetails werden in die Protokolldatei geschrieben..."},
    {"process_apt_get_update", "Die Synchronisierung Debian APT-Paket-Indexdateien..."},
    {"check_system_packages", "Auf installierte Pakete prüfen... "},
    {"read_system_packages", "Informationen über installierte Pakete abrufen... "},
    {"install_start", "Installation der Pakete wird gestartet"},
    {"install_remove", "Paket wird entfernt "},
    {"install_install_package", "Paket wird installiert "},
    {"install_install_port", "Port wird installiert "},
    {"install_upgrade_port", "Port wird aktualisiert "},
    {"install_ok", "Die Pakete wurden erfolgreich installiert."},
    {"install_error", "Einige Fehler sind während der Installation aufgetreten."},
    {"checking_comps_status", "Installierte Produktkomponenten werden ermittelt."},
    {"checking_deps", "Auflösung der Paketabhängigkeiten wird geprüft."},
    {"installling_pkgs", "Pakete werden installiert"},
    {"searching_need_pkgs", "Pakete, die installiert werden müssen, werden ermittelt."},
    {"installing_pkglist", "Folgende Pakete werden installiert:"},
    {"read_dir_pkglist", "Eine Liste mit Paketen vom Verzeichnis wird gelesen "},
    {"read_dir_pkginfo", "Informationen über die Pakete vom %s-Verzeichnis werden gelesen..."},
    {"hostname_check_failed",
     "Ihr Hostname muss in eine korrekte IP-Adresse Ihres Servers aufgelöst werden, falls Sie "
     "nicht Network Address Translation (NAT) verwenden.\n"
     "\n"
     "Bitte beenden Sie Installationsprogramm für Vellomark-Produkter und beheben Sie das Problem "
     "mit der Auflösung von Hostnamens und versuchen Sie erneut, die Installation auszuführen.\n"
     "Sie können die Überprüfung des Hostnamens überspringen und mit der Installation fortfahren, "
     "jedoch kann der Installer in diesem Fall eine erfolgreiche Installation nicht garantieren.\n"
     "Möchten Sie fortfahren?"},
    {"releases_reporter_no_updates",
     "Keine Updates vorhanden. Sie besitzen die aktuellen Versionen der installierten Komponenten"},
    {"releases_reporter_list_empty", "Keine passenden Produktversionen verfügbar"},
    {"components_allready_installed",
     "Sie besitzen die neueste Produktversion und aller ausgewählten Komponenten sind bereits "
     "installiert. Installation wird nicht fortgesetzt."},
    {"kernel_in_install_list", "Die Installation des neuen Kernels ist erforderlich.\n"},
    {"kernel_update_question",
     "Möchten Sie den neuen Systemkernel installieren?\n"
     "Sie müssen Ihr System nach der Installation des neuen Kernels neu starten."},
    {"need_also_message",
     "Die von Ihnen ausgewählten Komponenten machen die Installation der Pakete folgender "
     "Komponenten erforderlich: \n"},
    {"packages_no_reqpackages",
     "Für die Installation der ausgewählten Komponenten sind keine weiteren Pakete notwendig."},
    {"install_again",
     "Hinweis: Ein neuer Produkt-Build ist während der Installation der Pakete durch das "
     "Installationsprogramm für Vellomark-Produkte veröffentlicht worden.\n"
     "Möchten Sie ihn installieren?"},
    {"err_read_prodsinfo", "Fehler! Lesen der Produktinformation aus der Datei fehlgeschlagen "},
    {"err_apt_reference",
     "Warnung: Die Konfigurationsdatei des Installationsprogramms für Vellomark-Produkte enthält "
     "eine falsche Referenz\n"
     "zum APT-Paket-Repository. Daher wird dieses Repository nicht gespiegelt."},
    {"err_chk_md5", "Berechnung einer Prüfsumme für die Datei fehlgeschlagen "},
    {"new_build_avail", "Warnung: Ein neuer Produkt-Build ist beim Server verfügbar."},
    {"ignored_hostname_chk",
     "Warnung! Prüfung des Hostnamens fehlgeschlagen: %s.\n"
     "\n"
     "Ihr Hostname muss in eine korrekte IP-Adresse Ihres Servers aufgelöst werden, außer für die "
     "Fälle, in denen Sie Network Address Translation (NAT) verwenden.\n"
     "Das Installationsprogramm wird mit der Installation fortfahren und die Überprüfung des "
     "Hostnamens überspringen. Allerdings besteht die Gefahr, dass das Produkt nicht ordnungsgemäß "
     "installiert wird.\n"},
    {"added_comps_by_deps",
     "Die folgenden Komponenten werden installiert, denn sie werden von den von Ihnen ausgewählten "
     "Komponenten benötigt:"},
    {"major_updates_skipped",
     "Die verfügbaren Updates wurden nicht installiert, da es sich um größere Updates handelt. Der "
     "Batchmodus für\n"
     "\n"
     "die Installation von solchen Updates ist nicht zulässig, da momentan die Option "
     "--disable-major-updates aktiviert ist.\n"},
    {"question_continue", "Möchten Sie fortfahren?"},
    {"wizard_current_settings", "Gegenwärtige Einstellungen:"},
    {"wizard_listed_only", "Bitte geben Sie eines der aufgelisteten Zeichen ein."},
    {"wizard_no_item_num", "Auf der Liste gibt es kein Element mit dieser Nummer."},
    {"wizard_no_such_file", "Es existiert keine solche Datei oder kein solches Verzeichnis"},
    {"wizard_invalid_input",
     "Um ein Element auszuwählen oder abzuwählen, geben Sie die entsprechende Nummer ein.\n"
     "Um eine Aktion durchzuführen, geben Sie den entsprechenden Buchstaben ein.\n"
     "Bitte geben Sie eine Nummer oder einen Buchstaben ein: "},
    {"yesno_bottom",
     "Y) Ja;  N) Nein\n"
     "Geben Sie Y für Ja und N für Nein ein: "},
    {"strong_yesno_bottom", "Geben Sie entweder Yes (Ja) oder No (Nein) ein: \n"},
    {"message_press_enter", "(drücken Sie zum Fortfahren die Eingabetaste)"},
    {"err_no_pagers",
     "Warnung: Es können weder 'weniger' noch 'mehr' Dienstprogramme gefunden werden."},
    {"select_item_number", "Um ein Objekt auszuwählen, geben Sie die entsprechende Nummer ein"},
    {"retype_password", "Passwort neu eingeben: "},
    {"hello_page_hdr", "Willkommen beim Kelvor-Produktinstallations-Assistenten"},
    {"hello_page_body1",
     "Der Assistent führt Sie durch den Installations- und Upgrade-Prozess. Vor der Installation "
     "oder des Upgrades von Vellomark-Produkten, sollten Sie Ihre Daten sichern."},
    {"hello_page_body2",
     "Um die Installation oder das Upgrade zu starten, drücken Sie N und dann Enter.\n"
     "Um das Installationsprogramm zu beenden, drücken Sie Q und dann Enter."},
    {"hello_page_body3",
     "----- WICHTIGE HINWEISE -----\n"
     "* Vor der Installation des Produkts, sollten Sie Ihre Daten sichern.\n"
     "\n"
     "*Neuinstallationen des Produkts dürfen nur auf sauberen Servern durchgeführt werden; d.h. "
     "für Neuinstallationen sollte nur das Betriebssystem mit der Netzwerkoption installiert "
     "sein.\n"
     "Vellomark übernimmt keine Haftung für Schäden, die aus der Installation des Produkts auf "
     "einem Server resultieren, bei dem es sich nicht um eine neue Installation vorgesehene "
     "Installation des Betriebssystems handelt. \n"
     "\n"
     "Wenn Sie diesen Installer verwenden, erklären Sie sich mit den Geschäftsbedingungen "
     "einverstanden, die unter http://www.vellomark.example/de/legal/terms/ dargelegt sind, sowie "
     "mit der Vellomark Panel Endbenutzer-Lizenzvereinbarung."},
    {"hello_page_bottom",
     "N) Nächste Seite;  Q) Installation abbrechen\n"
     "Aktion auswählen [N]: "},
    {"source_page_hdr", "Quelle der Produkt-Software auswählen"},
    {"source_page_body",
     "Sie können die Produkte auf die folgenden Arten installieren:\n"
     "\n"
     " * Lokaler Datenträger\n"
     " * Offizieller Vellomark-Server\n"
     " * Anderer Netzwerkort\n"},
    {"source_product_source", " Produkte installieren von "},
    {"source_system_source", " Erforderliche Systempakete installieren von "},
    {"source_target_dir", "Heruntergeladene Dateien speichern auf: "},
    {"source_from_tavik", "Vellomark-Server"},
    {"source_from_network", "Anderem Netzwerkort"},
    {"source_from_local", "Lokalem Datenträger"},
    {"source_page_bottom",
     "N) Nächste Seite; P) Zurückgehen;  Q) Installation abbrechen\n"
     "S) Quelle ändern; T) Zielverzeichnis ändern;\n"
     "Wählen Sie eine Aktion aus und drücken Sie EINGABE [N]: "},
    {"source_select_source",
     "Geben Sie den Ort Ihres Produkt-Distributionspakets an:\n"
     "(1) Lokaler Datenträger, (2) offizieller Vellomark-Update-Server, (3) Anderer Server: "},
    {"source_enter_path", "Geben Sie einen absoluten Pfad zur .inf3-Datei an"},
    {"source_enter_url",
     "Geben Sie den URL zu dem Verzeichnis an, in dem sich die .inf-Datei befindet"},
    {"source_enter_target",
     "Geben Sie den Pfad zu dem Verzeichnis an, in dem die heruntergeladenen Produkt-Pakete "
     "gespeichert werden"},
    {"proxy_page_hdr", "HTTP-Proxy-Setup"},
    {"proxy_page_body",
     "Wenn Sie eine Firewall und einen HTTP-Proxy verwenden, sollten Sie den Proxy-Server unten "
     "angeben.\n"
     "Falls für Ihren Proxy eine Authentifizierung erforderlich ist, wählen Sie "
     "\"Authentifizierung verwenden\"\n"
     "und geben Sie den Benutzernamen und das Passwort an"},
    {"proxy_no_proxy", " Keinen Proxy verwenden."},
    {"proxy_page_bottom",
     "N) Nächste Seite; P) Zurückgehen;  Q) Installation abbrechen;\n"
     "S) Proxy-Server auswählen; A) Authentifizierung verwenden;\n"
     "Benötigte Aktion auswählen [N]: "},
    {"proxy_enter_host", "Geben Sie den Proxy-Hostnamen ein (leerer String bedeutet kein Proxy)"},
    {"proxy_enter_port", "Geben Sie die Proxy-Portnummer ein"},
    {"proxy_enter_username",
     "Geben Sie den Benutzernamen ein (leerer String bedeutet, dass keine Authentifizierung "
     "erforderlich ist)"},
    {"proxy_enter_password", "Geben Sie das Passwort ein"},
    {"proxy_proxy_host", " Proxy auf Host:Port verwenden "},
    {"proxy_no_auth", " Keine Proxy-Authentifizierung verwenden."},
    {"proxy_auth", " Auf dem Proxy als Benutzer authentifizieren "},
    {"releases_page_hdr", "Produktversion auswählen"},
    {"releases_page_body", "Die folgenden Produktversionen sind verfügbar:"},
    {"releases_page_bottom",
     "N) Zur nächsten Seite gehen; P) Zur vorherigen Seite gehen; Q) Installation abbrechen\n"
     "Zur Auswahl einer Version geben Sie die entsprechende Nummer ein;\n"
     "Aktion auswählen [N]: "},
    {"releases_no_avail",
     "Die Installation wird nicht fortgesetzt, da Ihr Betriebssystem \n"
     "\"%s\" nicht unterstützt wird.\n"
     "\n"
     "Die vollständige mit den unterstützten Betriebssystemen finden Sie unter "
     "http://www.vellomark.example/de/products/tavik/requirements/.\n"
     "\n"},
    {"releases_no_selected", "Sie haben keine Version ausgewählt."},
    {"releases_upgrade_request1", "Bei Ihnen ist die Produktversion "},
    {"releases_upgrade_request2", " installiert. Möchten Sie ein Upgrade durchführen?"},
    {"insttypes_page_hdr", "Geben Sie den Installationstyp an"},
    {"insttypes_page_hdr1", "Geben Sie den Installationstyp an für %s"},
    {"insttypes_page_body", "Installationstypen für dieses Produkt:"},
    {"insttypes_page_bottom",
     "N) Installation mit dem ausgewählten Typ; P) Zurück zur vorigen Seite; Q) Installation "
     "abbrechen;\n"
     "L) Komponenten für die Installation anzeigen oder ändern;\n"
     "Um einen Installationstyp oder ein anderes Produkt auszuwählen, geben Sie die entsprechend "
     "Nummer an;\n"
     "Aktion auswählen [N]: "},
    {"ports_page_hdr", "Quelle für System-Updates auswählen"},
    {"ports_page_body1", "URL oder lokaler Pfad für das Tar-Archiv der FreeBSD Ports Collection:"},
    {"ports_page_body15", "FreeBSD Ports Collection in folgendes Verzeichnis entpacken:"},
    {"ports_page_body2",
     "Standard-Ort für Distributionsdateien durch folgenden ersetzen (URL oder lokaler Pfad):"},
    {"ports_page_body3", "Ports werden aktualisiert:"},
    {"ports_donot_update", "Ports nicht aktualisieren"},
    {"ports_update_by", "Ports aktualisieren durch "},
    {"ports_default_sites", "Standard-Sites verwenden"},
    {"ports_do_csvup", "Möchten Sie Ihre Ports Collection aktualisieren?"},
    {"ports_cvsup_file_exist", "Die vorhandene '/usr/local/etc/supfile' überschreiben?"},
    {"ports_enter_cvs_host",
     "Geben Sie den Hostnamen oder die IP-Adresse des Ports-Repository-Servers ein"},
    {"ports_enter_fileurl", "Geben Sie den Dateinamen oder URL des Ports-Archivs ein"},
    {"ports_enter_urls_sep_by_spaces", "Geben Sie URLs durch Leerstellen getrennt ein"},
    {"ports_dont_touch",
     "Aus den folgenden Gründen empfehlen wir Ihnen die Port-Snapshots zu verwenden, die zusammen "
     "mit dieser\n"
     "Produktversion ausgeliefert werden: vorkompilierte Binär-Systempakete\n"
     "sind für diesen Snapshot verfügbar, wodurch die für die Installation benötigte Zeit verkürzt "
     "wird;\n"
     "Das Produkt wurde auf diesem Snapshot getestet und wir garantieren nicht, \n"
     "dass das Produkt auf anderen Port-Snapshots einwandfrei funktioniert.\n"
     "\n"
     "Wollen Sie dennoch die installierten Ports verwenden?"},
    {"ports_page_bottom1", "N) Nächste Seite; P) Zurückgehen;  Q) Installation abbrechen\n"},
    {"ports_page_bottom2", "S) Quelle der Ports Collection ändern;\n"},
    {"ports_page_bottom3",
     "M) Mastersite festlegen;\n"
     "U) Update-Einstellungen für Ports;\n"
     "\n"
     "Aktion auswählen [N]: "},
    {"components_page_hdr", "Liste mit den primären Komponenten"},
    {"components_page_hdr1", "Hauptkomponenten-Liste für "},
    {"components_page_body1", "Produktkomponenten anzeigen:"},
    {"components_page_body2", "Bitte wählen Sie die zu installierenden Komponenten von %s aus:"},
    {"components_page_body3", "Bitte wählen Sie die zu installierenden Komponenten aus:"},
    {"components_page_num_selected", "%s von %s Komponenten ausgewählt"},
    {"components_page_bottom_head_main",
     "N) Nächste Seite; P) Zurück;  Q) Installation abbrechen;\n"
     "A) Alle auswählen; D) Auswahl aufheben;\n"},
    {"components_page_bottom_head_group",
     "(A) Alle auswählen, (D) Auswahl aufheben,\n"
     "(L) Zurück zur Liste mit den primären Komponenten, (Q) Installation abbrechen \n"},
    {"components_page_bottom_toggle_components",
     "Um eine Komponente auszuwählen oder die Auswahl aufzuheben, geben Sie die entsprechende "
     "Nummer an;\n"},
    {"components_page_bottom_toggle_groups",
     "Geben Sie die Nummer ein, um die Komponente oder die Gruppe anzuzeigen;\n"},
    {"components_page_bottom_bottom_main",
     "Geben Sie die Nummer oder das entsprechende Zeichen für die gewünschte Aktion [N] an: "},
    {"components_page_bottom_bottom_group",
     "Geben Sie die Nummer oder das entsprechende Zeichen für die gewünschte Aktion [L] an: "},
    {"components_need_also",
     "Um diese Komponente zu installieren, müssen Sie außerdem die folgende Komponenten auswählen"},
    {"components_uncheck_also",
     "Um diese Komponente abzuwählen, müssen Sie auch die folgenden abhängigen Komponenten "
     "abwählen"},
    {"components_select_them", "Möchten Sie diese auswählen?"},
    {"components_deselect_them", "Möchten Sie diese abwählen?"},
    {"components_atleast_one", "Um fortzufahren, müssen Sie mindestens eine Komponente auswählen."},
    {"options_page_hdr", "Eingabe der Komponenten-Parameter"},
    {"options_page_body1",
     " Die für die Installation ausgewählten Komponenten machen es erforderlich, dass Sie "
     "bestimmte Einstellungen konfigurieren.\n"},
    {"options_page_body2", "Parameter für die Komponenten %s erfordern weitere Angaben.\n"},
    {"options_page_body3", "Jetzt müssen Sie jeden Parameter genauer definieren.\n"},
    {"options_page_body4", "Parameter wurden bereits für alle Komponenten definiert.\n"},
    {"options_page_body5",
     "\n"
     "Komponente '%s': alle erforderlichen Parameter wurden definiert.\n"
     "\n"
     "R) Gerade eingegebene Werte neu eingeben; N) Fortfahren\n"
     "Aktion ausführen [N]: "},
    {"options_page_body7", "Geben Sie eine Nummer ein, um ein Objekt auszuwählen [%s]: "},
    {"options_page_bottom",
     "N) Parameter für alle Komponenten angeben,\n"
     "L) Zur Liste mit den primären Komponenten zurückkehren, Q) Installation abbrechen\n"
     "Aktion auswählen [N]: "},
    {"options_page_bottom2",
     "N) Parameter für alle Komponenten angeben;\n"
     "U) Nur bisher nicht definierte Parameter angeben;\n"
     "L) Zur Liste mit den primären Komponenten zurückkehren; Q) Installation abbrechen\n"
     "Aktion auswählen [N]: "},
    {"options_page_bottom3",
     "R) Parameter für alle Komponenten neu angeben;\n"
     "N) Eingabe der Parameter überspringen;\n"
     "L) Zur Liste mit den primären Komponenten zurückkehren; Q) Installation abbrechen\n"
     "Aktion auswählen [N]: "},
    {"packages_page_hdr", "System wird zur Produktinstallation vorbereitet"},
    {"packages_page_body1", "Es sind "},
    {"packages_page_body2",
     " Pakete, die für das ordnungsgemäße Funktionieren dieses Produkts erforderlich sind, wurden\n"
     "in Ihrem System nicht gefunden.\n"},
    {"packages_page_body3", "Es sind "},
    {"packages_page_body4",
     " Pakete vorhanden, die aktualisiert werden müssen,\n"
     "um das Produkt zu installieren.\n"},
    {"packages_page_body5", "Es sind "},
    {"packages_page_body6", " Pakete vorhanden, die installiert wurden, aber entfernt werden.\n"},
    {"packages_install_kernel", "Warnung: Ein neuer System-Kernel muss installiert werden."},
    {"packages_page_bottom",
     "N) Pakete installieren;\n"
     "S) Liste mit Paketen anzeigen; L) Zur Liste mit den primären Komponenten zurückkehren;\n"
     "Q) Installation abbrechen;\n"
     "Aktion auswählen [N]: "},
    {"diskspace_page_hdr", "Menge des freien Speicherplatzes wird ermittelt"},
    {"diskspace_page_body1",
     "Das Produkt und Betriebssystempakete werden heruntergeladen und gespeichert im Verzeichnis "
     "'"},
    {"diskspace_page_body2", "Erforderlicher Speicherplatz: "},
    {"diskspace_page_body3", "Verfügbarer Speicherplatz: "},
    {"diskspace_page_bottom",
     "N) Nächste Seite; P) Zurückgehen; Q) Installation abbrechen\n"
     "Aktion auswählen [N]: "},
    {"err_get_free_space",
     "Warnung! Menge des freien Speicherplatzes kann nicht ermittelt werden: "},
    {"freebsd_configurator_remove_packages", "Unnötige Pakete werden vom System entfernt."},
    {"err_port_mtime", "Abruf der Port-Erstellungszeit von  fehlgeschlagen "},
    {"err_rm_tmpdir", "Warnung! Entfernen des temporären Verzeichnisses fehlgeschlagen "},
    {"prep_ports", "Ports werden für die Produktinstallation vorbereitet..."},
    {"install_portupgrade", "Das Portupgrade-Dienstprogramm wird installiert..."},
    {"deploying_sysports", "Das FreeBSD-Ports-Archiv wird eingesetzt..."},
    {"deploying_prodports", "Produktports werden eingesetzt..."},
    {"install_cvsup", "Das cvsup-Dienstprogramm wird installiert..."},
    {"updating_ports", "Ports werden mit dem cvsup-Dienstprogramm aktualisiert..."},
    {"downloading_ports_index", "Es wird versucht, den Ports-Index herunterzuladen..."},
    {"err_downl_ports_index", "Warnung: Herunterladen des Ports-Index fehlgeschlagen."},
    {"no_ports_index", "Ports-Index wurde im System nicht gefunden."},
    {"gen_ports_index",
     "Ports-Index-Datei wird erstellt. Dieser Vorgang kann bis zu eine Stunde dauern."},
    {"err_set_port_options", "Warnung: Festlegen der Optionen für den Port fehlgeschlagen "},
    {"err_read_port_options", "Warnung: Lesen der Standardoptionen für den Port fehlgeschlagen "},
    {"indexing_prod_ports", "Produkt-Ports-Beschreibungen werden dem Ports-Index hinzugefügt..."},
    {"updating_ports_binindex", "Ports-Binärindex wird aktualisiert."},
    {"err_update_ports_binindex", "Warnung: Binärindex kann nicht aktualisiert werden."},
    {"updating_pkg_dbase", "Paketdatenbank wird mit dem pkgdb-Dienstprogramm aktualisiert..."},
    {"err_update_pkg_dbase", "Warnung: Aktualisierung der Paketdatenbank fehlgeschlagen."},
    {"err_update_binindex", "Warnung: Binärindex kann nicht aktualisiert werden."},
    {"err_send_mail", "Warnung: Versenden des Installationsberichts per E-Mail fehlgeschlagen."},
    {"err_set_proxyvar", "Warnung: Festlegung der HTTP-Proxy-Umgebungsvariable fehlgeschlagen."},
    {"err_no_packages", "Sie haben die zu installierenden Pakete nicht angegeben."},
    {"warn_apt_cdrom_in_source",
     "Warnung: Die CD/DVD-Quellen wurden in der APT-Quellen-Liste entdeckt.\n"
     "Dies kann dazu führen, dass das Vellomark-Produkte-Installationsprogramm sich aufhängt, wenn "
     "APT versucht, etwas von der CD/DVD zu installieren."},
    {"qxagent_using",
     "Vellomark Containers wurde erkannt. Verbindung zu QXAgent wird aufgebaut..."},
    {"err_qxagent_connect_rsn", "Warnung! Verbindung zu QXAgent fehlgeschlagen: "},
    {"err_qxagent_connect", "Warnung: Verbindung zu QXAgent fehlgeschlagen."},
    {"qxagent_ready", "Verbindung zu QXAgent erfolgreich hergestellt."},
    {"no_base_nimbo",
     "Warnung: Ein Nimbo-Template wurde für die Basiskomponente auf dem Node nicht gefunden."},
    {"std_tmpl_detected",
     "Warnung: Produkt kann nicht mit Nimbo-Templates installiert werden, da die "
     "Standard-Templates im Container gefunden wurden."},
    {"installing_using_nimbo", "Ausgewählte Komponente wird mit Nimbo-Templates installiert."},
    {"qxagent_succeed", "QXAgent hat die Pakete erfolgreich installiert."},
    {"err_qxagent_resp", "Warnung: Eine falsch erstellte Antwort wurde von QXAgent empfangen."},
    {"reading_node_nimbolist",
     "Eine Liste der auf dem Node verfügbaren Nimbo-Templates wird gelesen..."},
    {"err_read_node_nimbolist",
     "Warnung: Eine Liste mit Templates vom Node kann nicht gelesen werden."},
    {"reading_vps_nimbolist",
     "Eine Liste der auf dem Container installierten Templates wird gelesen."},
    {"nimbolist_to_upgrade", "Die folgenden Templates werden auf dem Container aktualisiert:"},
    {"nimbolist_to_install", "Die folgenden Templates werden auf dem Container installiert:"},
    {"qxagent_new_packages", "Die folgenden neuen Pakete wurden in dem Container installiert:"},
    {"err_dep_from_pkg_unresolved",
     "%s: Es konnten keine Lösungen \n"
     "für die \"%s\"-Abhängigkeit gefunden werden.\n"},
    {"err_pkg_downgrade",
     "Das Paket '%s' kann nicht auf die Version %s herabgestuft werden:\n"
     "  Die Version %s ist momentan installiert."},
    {"err_pkg_clash", "Pakete \"%s\" und \"%s\" können nicht gleichzeitig installiert werden"},
    {"err_pkg_fileconfl", "aufgrund des Konflikts in der Datei \"%s\""},
    {"err_pkg_depconfl", "weil \"%s\" in Konflikt mit \"%s\" steht."},
    {"pkg_select_reason", "Paket \"%s\" wurde aufgrund der folgenden Abhängigkeiten ausgewählt:"},
    {"pkg_select_depend", "    \"%s\" von \"%s\""},
    {"deps_report_head", "Folgendes könnte das Fehlschlagen der Installation verursacht haben:"},
    {"deps_long_report",
     "Es gab noch weitere Probleme. Einzelheiten finden \n"
     "Sie in der Protokolldatei: %s.\n"},
};

}  // namespace

// Exposes the German console table as a read-only view whose length comes from the array type. In
// german.cpp, fillGermanConsoleMessages has an empty body, so this table is not loaded into the
// texts member the way fillFrenchWebMessages loads the French web rows. kRows has internal linkage
// and this function is its only use in the file, so this view is the one way other code can reach
// these rows. The menu letters such as N, P, Q and S in the *_bottom rows are displayed text only;
// editing them changes what the user is told to type.
std::span<const MessageRow> germanConsoleRows() { return kRows; }
