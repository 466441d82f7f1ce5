// The German error and setting-validation texts.
#include "messages/translated_tables.h"

namespace {

// Each row pairs a lookup key with its German text, in declaration order. The table is constexpr
// and sits in an anonymous namespace, so it has internal linkage and needs no runtime
// initialization. Code in other files reaches it only through germanErrorRows below. Many texts
// hold printf-style %s placeholders that are filled in order. For example, err_cmd_override has
// two, so a caller must pass exactly two string arguments, and err_no_diskspace likewise takes a
// directory and then a size. Several texts end in a colon or a newline, such as err_unkn_arg, so
// they read as a lead-in to detail printed after them.
constexpr MessageRow kRows[] = {
    {"err_lock_get",
     "Sperrung der Datei &lt;file name&gt; aufgrund eines Systemfehlers fehlgeschlagen."},
    {"err_lock_locked",
     "Das Installationsprogramm für Vellomark-Produkte wird bereits ausgeführt."},
    {"err_lock_file", "Sperrung der Datei %s aufgrund eines Systemfehlers fehlgeschlagen: %s"},
    {"err_lock_shutdown", "Datei %s kann nicht entsperrt werden"},
    {"err_bad_semnum",
     "Ein Fehler trat bei der versuchten Sperrung einer Datei auf. Fehler in Lock.cpp, Zeile .."},
    {"err_lock_failed", "Datei %s: %s kann nicht gesperrt werden"},
    {"err_unlock_failed", "Datei %s: %s kann nicht entsperrt werden"},
    {"err_lock_test", "Sperrung der Datei %s kann nicht überprüft werden: %s"},
    {"err_chk_exclusive",
     "Überprüfung, ob das Installationsprogramm für Vellomark-Produkte bereits ausgeführt wird, "
     "ist fehlgeschlagen."},
    {"err_misfile", "Die Datei %s wurde nicht gefunden."},
    {"err_mkdir", "Erstellung des Verzeichnisses %s: %s fehlgeschlagen"},
    {"err_rmfile2", "Die Datei %s: %s kann nicht gelöscht werden"},
    {"err_copy1", "Die Datei %s kann nicht kopiert werden, weil diese Datei nicht existiert."},
    {"err_copy2",
     "Die Datei %s kann nicht kopiert werden, da ein Verzeichnis %s existiert, aber nicht die "
     "Datei."},
    {"err_copy3",
     "Die Datei %s kann nicht zu %s kopiert werden, weil eine Datei mit diesem Namen bereits "
     "existiert."},
    {"err_opendir", "Öffnen des Verzeichnisses %s: %s fehlgeschlagen."},
    {"err_fileread1", "Öffnen der Datei %s: %s fehlgeschlagen."},
    {"err_filewrite1", "Öffnen der Datei %s für das Schreiben: %s fehlgeschlagen."},
    {"err_fileread2", "Lesen der Datei %s: %s fehlgeschlagen."},
    {"err_filewrite2", "Schreiben in Datei %s: %s fehlgeschlagen."},
    {"err_open_missingdir", "Das Verzeichnis %s wurde nicht gefunden."},
    {"err_download_mkdir", "Das Verzeichnis %s kann nicht erstellt werden."},
    {"err_file_create", "Datei %s konnte nicht erstellt werden"},
    {"err_exec_pipefail",
     "Pipes für interne Kommunikation zwischen Prozessen konnten nicht erstellt werden."},
    {"err_exec_forkfail",
     "Ausführung eines externen Befehls fehlgeschlagen: Fork-Operation fehlgeschlagen."},
    {"err_exec_systemfail",
     "Ein externer Befehl konnte nicht ausgeführt werden: System()-Operation fehlgeschlagen."},
    {"err_exec_pipenoblock",
     "Einlesen der Ausgabe des ausgeführten Prozesses fehlgeschlagen: Non-Blocking-Modus konnte "
     "für Pipe nicht eingestellt werden."},
    {"err_exec_pipenoread", "Ausgabe des ausgeführten Prozesses konnte nicht eingelesen werden:"},
    {"err_exec_signal",
     "Der ausgeführte Prozess wurde aufgrund eines vom System erhaltenen, nicht verarbeiteten "
     "Signals beendet."},
    {"err_exec_cmd_not_found",
     "Der externe Befehl %s konnte nicht ausgeführt werden: Befehl nicht gefunden"},
    {"err_empty_output", "Keine Daten erhalten vom Dienstprogramm %s."},
    {"err_csv_no_quote",
     "Falsch erstellte kommaseparierte Liste. Wenn Sie Werte angeben, die Leerstellen enthalten, "
     "schließen Sie jeden Wert in doppelte Anführungszeichen ein."},
    {"err_non_digit", "Ungültiges Zahlenformat."},
    {"err_bad_regexp", "Regulärer Ausdruck '%s': %s konnte nicht kompiliert werden"},
    {"err_bad_match_arg",
     "Interner Fehler im Installer: Das NULL-Argument wurde statt eines Text-Strings angegeben "
     "(Regexp.cpp:match(), Zeile 31)."},
    {"err_regexp_nomem",
     "Während der Suche mit einem regulären Ausdruck stand dem System nicht mehr genügend Speicher "
     "zur Verfügung."},
    {"err_bad_subexpr",
     "Aufruf der Funktion getNumSubexpr fehlgeschlagen: Diese Funktion akzeptiert nur reguläre "
     "Ausdrücke mit Teilausdrücken."},
    {"err_bad_subexpr2",
     "Aufruf der Funktion matchSub fehlgeschlagen: Diese Funktion akzeptiert nur reguläre "
     "Ausdrücke mit Teilausdrücken."},
    {"err_regexp_nomem2",
     "Während der Suche mit einem regulären Ausdruck stand dem System nicht mehr genügend Speicher "
     "zur Verfügung."},
    {"err_bad_submatch",
     "Aufruf der Funktion getMatch fehlgeschlagen: Diese Funktion akzeptiert nur reguläre "
     "Ausdrücke, die Teilübereinstimmungen unterstützen."},
    {"err_badmatch",
     "Aufruf der Funktion getMatch fehlgeschlagen: Diese Funktion unterstützt keine Teilausdrücke. "
     "Teilausdrücke machen den Gebrauch der Funktion matchSub erforderlich."},
    {"err_spsepval",
     "Ein Syntax-Fehler befindet sich in Zeile '%s':\n"
     "Sie müssen die Werte durch Leerstellen trennen."},
    {"err_noquote_closed", "Ein abschließendes Anführungszeichen wurde nicht gefunden."},
    {"err_opsys_define",
     "Ihr Betriebssystem wird von dieser Version des Vellomark-Produkte-Installationsprogramms "
     "nicht unterstützt."},
    {"err_define_osversion", "Abruf Ihrer Betriebssystemversion aus Datei %s fehlgeschlagen"},
    {"err_define_os_unameversion", "Ermittlung der Version Ihres Betriebssystems fehlgeschlagen."},
    {"err_define_osarch", "Ermittlung des Systemarchitekturtyps fehlgeschlagen:"},
    {"err_malfrm_src", "Sie haben eine zusätzliche Quelle unkorrekt angegeben."},
    {"err_no_command",
     "Sie haben keine Befehlsoption anzugeben.\n"
     "Für eine Liste von Befehlsoptionen führen Sie das Dienstprogramm für das "
     "Vellomark-Produkte-Installationsprogramm mit der Option --help aus."},
    {"err_rcfile_open",
     "Die Konfigurationsdatei des Installationsprogramms %s kann nicht gelesen werden."},
    {"err_mirror_order",
     "Sie haben Optionen in der falschen Reihenfolge angegeben.\n"
     "Zuerst müssen Sie die Release-Version mit der Option --select-release-id angeben, und dann "
     "müssen Sie mit der Option --mirror-os die Builds angeben, die heruntergeladen werden "
     "sollen."},
    {"err_unkn_option", "Sie haben eine unbekannte Option angegeben."},
    {"err_unkn_arg",
     "Fehler beim Analysieren der Kommandozeile: Nach den Optionen dürfen keine Argumente stehen.\n"
     "Die folgenden Argumente wurden nach der letzten Option gefunden:\n"},
    {"err_cmd_override",
     "Sie haben eine falsche Kombination von Optionen angegeben.\n"
     "Die Optionen %s und %s können nicht zusammen verwendet werden.\n"
     "Lesen Sie für Einzelheiten die Hilfeseite für das Installationsprogramme (führen Sie das "
     "Installationsprogramm für Vellomark-Produkte mit der Option --help aus)."},
    {"err_comp_sel",
     "Sie haben die Optionen angegeben, die nicht zusammen verwendet werden können: "
     "--install-everything und --install-component.\n"
     "Entscheiden Sie, ob Sie alles oder ausgewählte Komponenten installieren möchten, und "
     "verwenden Sie die entsprechende Option."},
    {"err_bool_val",
     "Sie haben den falschen Wert '%s' für den Parameter '%s' angegeben.\n"
     "Sie können mit diesem Parameter nur 'yes'- oder 'no'-Werte verwenden."},
    {"err_rc_syntax",
     "Syntaxfehler in der Konfigurationsdatei des Vellomark-Produkte-Installationsprogramms:"},
    {"err_rc_param", "Parameternamen müssen mit Buchstaben beginnen."},
    {"err_rc_line",
     "'%s'\n"
     "Alle Zeilen müssen folgendes Format aufweisen: 'parameter_name=parameter_value'."},
    {"err_rc_eqsign",
     "'%s'.\n"
     "Ein Gleich-Zeichen (=) fehlt.\n"
     "Alle Zeilen müssen folgendes Format aufweisen: 'parameter_name=parameter_value'."},
    {"err_rc_value",
     "'%s' - Parameterwert fehlt.\n"
     "Alle Zeilen müssen folgendes Format aufweisen: 'parameter_name=parameter_value'."},
    {"err_bad_src_nargs", "Sie müssen entweder drei oder fünf Parameter angeben."},
    {"err_src_args", "Falsche Angabe einer zusätzlichen Quelle'%s'"},
    {"err_src_priority",
     "Sie haben eine zusätzliche Quelle angegeben, indem Sie die Option --add-source unkorrekt "
     "verwendet haben:\n"
     "Sie müssen eine Priorität auf einer Skala von 1 bis 999 angeben."},
    {"err_src_xmlblist",
     "Sie können die Optionen --enable-xml-output und --show-os-list nicht auf einmal verwenden."},
    {"err_holdpkgs_list",
     "Unkorrekte Werte wurden für den HOLD_PACKAGES-Parameter in der Konfigurationsdatei des "
     "Installationsprogramm angegeben."},
    {"err_instpkg_list",
     "Sie haben ein unkorrektes Argument für die Option --install-package angegeben."},
    {"err_ssl_strong_recomended",
     "Warnung: Wir empfehlen, dass Sie eine Verbindung zu dem webbasierten "
     "Installationsassistenten \n"
     "über eine sichere Verbindung herstellen. So verhindern Sie, dass Ihr Administrator-Passwort "
     "\n"
     "von einer dritten Person verwendet wird. Führen Sie hier zu den folgenden \n"
     "Befehl aus installer_file_name --web-interface --ssl-cert\n"
     "/root/my_server_cert.pem für den Pfad /root/my_server_cert.pem \n"
     "für die SSL-Zertifikatdatei, die Sie für eine sichere Verbindung zum Panel benötigen. Dies "
     "sollte entweder ein gültiges SSL-Zertifikat sein \n"
     "oder ein selbst-signiertes SSL-Zertifikat.\n"
     "Wenn Sie sich den Sicherheitsrisiken bewusst sind und keine sichere Verbindung \n"
     "verwenden möchten, führen Sie den folgenden Befehl aus: installer_file_name --web-interface "
     "--without-ssl.\n"},
    {"err_curl_init", "Initialisierung der 'curl'-Bibliothek fehlgeschlagen."},
    {"err_srcs_empty",
     "Pakete konnten nicht abgerufen werden, denn Sie haben nicht angegeben, von wo die Pakete "
     "heruntergeladen werden sollen."},
    {"err_curl_setup",
     "Einrichtung der 'curl'-Bibliothek für das Herunterladen des Pakets fehlgeschlagen."},
    {"err_pkg_dwnld",
     "Herunterladen des Pakets %s fehlgeschlagen:\n"
     "%s"},
    {"err_mk5check",
     "Die MD5-Prüfsumme der Datei %s stimmt nicht mit dem in der Konfigurationsdatei angegebenen "
     "Wert überein."},
    {"err_no_space2",
     "Datei konnte nicht heruntergeladen werden. Wahrscheinlich steht nicht genügend Speicherplatz "
     "zur Verfügung.\n"},
    {"err_md5_pre", "Berechnung der MD5-Prüfsumme für die Datei %s fehlgeschlagen."},
    {"err_bad_component",
     "Sie haben den Namen der Komponente in einer Komponentenbeschreibung nicht angegeben."},
    {"err_no_debpartver",
     "Ein interner Fehler ist in DebVersion, Zeile &lt;Zeile Nummer&gt, aufgetreten;"},
    {"err_bad_pkgtag",
     "In der Konfigurationsdatei des Installationsprogramms für Vellomark-Produktebefindet sich "
     "ein Fehler."},
    {"err_basepkg_noread",
     "Interner Fehler: Die readInfo()-Methode wird von der Paketklasse nicht unterstützt"},
    {"err_cache_pkgvers", "Versionsnummer fehlt in der Paketbeschreibung."},
    {"err_cache_semicolon",
     "Falsch erstellte Eingabe in Paketbeschreibung: Zweites Zeichen ist kein Doppelpunkt."},
    {"err_cache_shortline",
     "Falsch erstellte Paketbeschreibung:\n"
     "Eine Zeile ist zu kurz, um eine Beschreibung zu sein."},
    {"err_cache_multitag", "Doppelte Eingaben in Paketbeschreibung."},
    {"err_cache_descend", "Falsch erstellte Paketbeschreibung."},
    {"err_cache_unexpend", "Die Datei ist unvollständig"},
    {"err_get_port_version",
     "Portversion kann nicht abgerufen werden aus dem Verzeichnis %s.\n"
     "Das Verzeichnis wurde nicht gefunden."},
    {"err_port_makefile", "Makefile wurde nicht gefunden im Port %s. "},
    {"err_pkg_readinfo",
     "Eine Beschreibung für den Port %s konnte nicht gelesen werden: Unerwartetes Ende der "
     "Datenausgabe."},
    {"err_open_port_makefile", "%s konnte nicht geöffnet werden"},
    {"err_port_mk_options", "Optionsdatei für den Port %s konnte nicht geschrieben werden:"},
    {"err_port_mk_options_file", "Optionsdatei %s konnte nicht erstellt werden"},
    {"err_port_bad_option", "Unerwarteter Optionswert: %s"},
    {"err_options_write", "Ein Fehler ist beim Schreiben in die Optionsdatei %s aufgetreten"},
    {"err_rpm_read_config", "Initialisieren der RPM-Bibliothek fehlgeschlagen."},
    {"err_deb_info_brief",
     "Information über die im System installierten Pakete kann nicht abgerufen werden:\n"
     "Lesen der Ausgabe des Dienstprogramms dpkg-query fehlgeschlagen."},
    {"err_deb_info_apt_cache",
     "Die Informationen über das Paket %s konnten nicht aus dem apt-Repository abgefragt werden."},
    {"err_pkg_info_brief",
     "Information über die im System installierten Pakete kann nicht abgerufen werden:\n"
     "Ausführung des Dienstprogramms pkg_info fehlgeschlagen."},
    {"err_rpm_info_brief",
     "Information über die im System installierten Pakete kann nicht abgerufen werden:\n"
     "Lesen der Ausgabe des rpm-Dienstprogramms fehlgeschlagen."},
    {"err_rpm_info_full",
     "Detaillierte Information über die im System installierten Pakete kann nicht abgerufen "
     "werden:"},
    {"err_rpm_info_full_read",
     "Detaillierte Information über die im System installierten Pakete kann nicht abgerufen "
     "werden:\n"
     "Öffnen der Ausgabe des rpm-Dienstprogramms fehlgeschlagen."},
    {"err_rpm_info_full_read_done",
     "Detaillierte Information über die im System installierten Pakete kann nicht abgerufen "
     "werden:\n"
     "Lesen der Ausgabe des rpm-Dienstprogramms fehlgeschlagen."},
    {"err_empty_version", "Version ist nicht angegeben. Fehler in Version, Zeile 91."},
    {"err_pkgread", "Die Paketdatei %s konnte nicht gelesen werden."},
    {"err_empty_comp", "Es sind keine Pakete in der %s-Komponente vorhanden."},
    {"err_std_fn_not_match_re", "Unkorrekter Paketdateiname %s."},
    {"err_deps_nochance",
     "Ausgewählte Komponenten können aufgrund von Paketabhängigkeits-Problemen nicht installiert "
     "werden."},
    {"err_bad_deps",
     "Ausgewählte Komponenten können aufgrund von Paketabhängigkeits-Problemen nicht installiert "
     "werden."},
    {"err_deps_badpkg",
     "Mit der Installation kann erst fortgefahren werden, wenn das Paket %s vom System entfernt "
     "wird."},
    {"err_deps_resolve_build", "Das Paket \"%s\" kann nicht installiert werden."},
    {"err_deps_install_build",
     "Abhängigkeit für \"%s\" wird benötigt\n"
     " des Pakets \"%s\" konnte nicht aufgelöst werden."},
    {"err_inf3_parse",
     "Syntaxfehler in Datei %s:\n"
     "%s"},
    {"err_inf3_root", "Ein XML-Stammelement wurde in der Datei %s nicht gefunden"},
    {"err_inf3_nonprod",
     "Syntaxfehler in Datei %s:\n"
     "Benennung des Stammelements ist unkorrekt."},
    {"err_inf3_noid", "Das 'id'-Attribut des Stammelements wurde in der Datei %s nicht gefunden"},
    {"err_prod_keypkg", "Die Liste der Produkt-Hauptpakete wurde in der Datei %s nicht gefunden"},
    {"err_inf3_norel", "In der Datei %s befindet sich keine Liste der Produktrelease-Versionen"},
    {"err_inf3_relid",
     "Das 'id'-Releaseversions-Attribut wurde in der Datei %s, bei %s nicht gefunden"},
    {"err_inf3_relname",
     "Das 'name'-Releaseversions-Attribut wurde in der Datei %s, bei %s nicht gefunden"},
    {"err_inf3_relver",
     "Das 'version'-Releaseversions-Attribut wurde in der Datei %s, bei %s nicht gefunden"},
    {"err_inf3_upgalw",
     "Das 'upgrade_allowed_from'-Releaseversions-Attribut wurde in der Datei %s, bei %s nicht "
     "gefunden"},
    {"err_inf3_vndr",
     "Das 'os_vendor'-Build-Attribut wurde in der Datei %s, bei %s nicht gefunden"},
    {"err_inf3_osname",
     "Das 'os_name'-Build-Attribut wurde in der Datei %s, bei %s nicht gefunden"},
    {"err_inf3_osver",
     "Das 'os_version'-Build-Attribut wurde in der Datei %s, bei %s nicht gefunden"},
    {"err_inf3_osarch", "Das 'os_arch'-Build-Attribut wurde in der Datei %s bei %s nicht gefunden"},
    {"err_inf3_bcfg", "Das 'config'-Build-Attribut wurde in der Datei %s, bei %s nicht gefunden"},
    {"err_missing_attr", "Das Attribut %s wurde nicht gefunden."},
    {"err_inf_fname", "Das 'config'-Build-Attribut ist leer."},
    {"err_config_parse",
     "Syntaxfehler in Datei %s:\n"
     "%s"},
    {"err_binf3_build", "Das Stammelement ist in der Datei %s unkorrekt benannt"},
    {"err_ports_file", "Die Liste der Portarchive wurde in der Datei %snicht gefunden"},
    {"err_binf3_comps", "Die Liste der Produktkomponenten wurde in der Datei %s nicht gefunden"},
    {"err_binf3_compkey", "Die Liste der Hauptpakete der Komponente %s ist leer."},
    {"err_bad_keypackages",
     "Kompilieren einer Liste von Hauptpaketen der Produktkomponente '%s' fehlgeschlagen."},
    {"err_unkn_comp_status", "Unbekannter Code wurde der Produktkomponente zugewiesen."},
    {"err_binf3_nocomps2", "Die Liste der Produktkomponenten ist leer."},
    {"err_comp_instalr", "Die Komponente %s ist bereits installiert."},
    {"err_comp_notavail", "Die Komponente %s ist nicht verfügbar."},
    {"err_comp_required",
     "Die Komponente %s kann nicht ausgeschlossen werden:\n"
     "Diese Komponente wird von einer anderen Komponente benötigt."},
    {"err_no_diskspace",
     "Es ist nicht genügend freier Speicherplatz im Verzeichnis %s vorhanden. Sie müssen %s "
     "Megabyte freigeben."},
    {"err_misheaders",
     "Die Konfigurationsdateien %s  und %s des Installationsprogramms für Vellomark-Produkte "
     "enthalten Listen mit Paketen, die nicht übereinstimmen."},
    {"err_build_incomp",
     "Die Build-Version, die Sie zu installieren versucht haben, passt nicht zu Ihrem "
     "Betriebssystem."},
    {"err_rel_notsupp",
     "Die von Ihnen ausgewählte Release-Version ist für Ihr Betriebssystem nicht verfügbar."},
    {"err_rel_nocurrent", "Das Produkt mit der ID %s ist nicht auf dem Server installiert"},
    {"err_rel_notfound",
     "Die von Ihnen angegebene Release-Version ist auf dem Server nicht vorhanden.\n"
     "Um herauszufinden, welche Release-Versionen verfügbar sind, führen Sie das Dienstprogramm "
     "des Vellomark-Produkte-Installationsprogramms mit der Option --show-releases aus."},
    {"err_mirr_src", "Sie müssen einen Remote-Server angeben, den Sie spiegeln möchten."},
    {"err_build_notfound",
     "Sie haben einen Produkt-Build angegeben, der nicht verfügbar ist.\n"
     "Geben Sie einen anderen Build mit der Option --mirror-os an."},
    {"err_mirror_distfiles", "Herunterladen des distfiles-Index fehlgeschlagen."},
    {"err_ungzip_repodata_primary", "Datei %s kann nicht extrahiert werden:"},
    {"err_repodata_badnumber", "Ungültiges Zahlenformat bei Datei %s,  %s."},
    {"err_ungzip_repodata_filelist", "Datei %s kann nicht extrahiert werden:"},
    {"err_repodata_sync",
     "Die Repodata-Konfigurationsdateien %s und %s enthalten Paketlisten, die nicht "
     "übereinstimmen."},
    {"err_repodata_sync2",
     "Die Repodata-Konfigurationsdateien %s und %s enthalten Paketlisten, die nicht "
     "übereinstimmen."},
    {"err_repodata_depname",
     "Fehler im Repodata-Repository '%s'.\n"
     "Ein Abhängigkeitsname fehlt."},
    {"err_repodata_badcond",
     "Fehler im Repodata-Repository '%s': Unbekannte Bedingung '%s' in der "
     "Abhängigkeitsbeschreibung."},
    {"err_syscache_open", "Öffnen der Datei %s fehlgeschlagen."},
    {"err_syscache_read", "Lesen einer Beschreibung von Paketen in der Datei %s fehlgeschlagen."},
    {"err_no_cm", "Interner Fehler in SourceSysStd, Zeile 36: ComponentManager-Objekt fehlt."},
    {"err_bad_prodverfile", "Fehler in der Produktbeschreibungsdatei %s."},
    {"err_prodpkg_read", "Lesen der Informationen über die Produktpakete fehlgeschlagen."},
    {"err_rmhold",
     "Das Paket %s kann nicht entfernt werden, da Sie dem System mitgeteilt haben, dass dies nicht "
     "möglich sein soll."},
    {"err_downgrade",
     "Sie haben eine neuere Version des Pakets %s auf Ihrem System installiert. Die Installation "
     "wird nicht fortgesetzt.\n"
     " \n"
     "Sie haben scheinbar die neuesten Pakete von der Website Ihres Betriebssystemanbieters "
     "installiert. Um die Produktpakete erfolgreich zu installieren, müssen Sie das "
     "Installationsprogramm für Vellomark-Produkte auf das Paketarchiv des Anbieters verweisen. "
     "Dafür erstellen Sie eine Textdatei mit dem Namen .yarrowbyrc im /root/-Verzeichnis auf dem "
     "Server, und fügen\n"
     "der Datei die folgende Zeile hinzu:\n"
     " \n"
     "ADDITIONAL_SOURCE=\"<type>, <priority>, <url>, <username>, <password>\"\n"
     " \n"
     "Hier müssen Sie <type> mit einem \"repomd\"-Wert, <priority> mit einer Zahl von 1 bis 999 "
     "(999 steht für die höchste Priorität) und <url> mit einer URL der Update-Quelle des "
     "Anbieters ersetzen. Die Werte <username> und <password> werden nur dann benötigt, wenn für "
     "die Website Ihres Anbieters eine Authentifizierung erforderlich ist. Speichern Sie die Datei "
     "und verlassen Sie den Text-Editor. Führen Sie dann das Installationsprogramm für "
     "Vellomark-Produkte wieder aus."},
    {"err_hold_replace",
     "Das Paket %s kann nicht ersetzt werden, da Sie dem System mitgeteilt haben, dass dies nicht "
     "möglich sein soll."},
    {"err_kernel_depsproblem", "Das Kernel-Paket kann nicht installiert werden."},
    {"err_inst_rpms_cmd", "Ein Fehler ist während der Installation von Paketen aufgetreten."},
    {"err_inst_rpms_cmd_exec", "Ausführung eines Paketinstallationsbefehls fehlgeschlagen."},
    {"err_inst_msh",
     "Ein Shell-basiertes Paket kann aufgrund des Abhängigkeitszyklus nicht installiert werden."},
    {"err_inst_shpkg", "Ein Fehler ist während der Installation des %s-Pakets aufgetreten."},
    {"err_exec_shpkg", "Ausführung eines Paketinstallationsbefehls fehlgeschlagen."},
    {"err_unkn_pkgtype", "Interner Fehler in Installer, Zeile 251: unbekannter Pakettyp."},
    {"err_rpmtrans_pipe",
     "Ausführung einer RPM-Transaktion ist nicht möglich.\n"
     "Erstellung einer Pipe fehlgeschlagen: %s"},
    {"err_rpmtrans_fork",
     "Ausführung einer RPM-Transaktion ist nicht möglich.\n"
     "Durchführung einer Fork-Operation fehlgeschlagen: %s"},
    {"err_rpmtrans_noblock",
     "Ausführung einer RPM-Transaktion ist nicht möglich.\n"
     "Umschaltung einer Pipe auf den Non-Blocking-Modus fehlgeschlagen:\n"
     "%s"},
    {"err_rpmtrans_read",
     "Ein Fehler ist während der Ausführung einer RPM-Transaktion aufgetreten:\n"
     "Lesen aus einer Pipe fehlgeschlagen."},
    {"err_rpmtrans_sig",
     "Ein Fehler ist während der Ausführung einer RPM-Transaktion aufgetreten:\n"
     "Ein nicht verarbeitetes Signal wurde vom System empfangen."},
    {"err_rpmtrans_failed", "Ein Fehler ist während der Installation von Paketen aufgetreten."},
    {"err_prep_group",
     "Die angeforderten Pakete können aufgrund von Paketabhängigkeitsproblemen nicht installiert "
     "werden."},
    {"err_rpmdb_open", "Öffnen der RPM-Datenbank fehlgeschlagen."},
    {"err_pkgopen",
     "Das Paket %s kann nicht installiert werden, da das Öffnen der Paketdatei fehlgeschlagen "
     "ist."},
    {"err_pkgread_rpmts",
     "Das Paket %s kann nicht installiert werden, da das Lesen des Paket-Dateikopfes "
     "fehlgeschlagen ist."},
    {"err_pkg_instadd",
     "Das Paket %s kann nicht installiert werden, da das Hinzufügen des Paketes zur "
     "RPM-Transaktion fehlgeschlagen ist."},
    {"err_rpmtrans_check",
     "Installation von Paketen fehlgeschlagen:\n"
     "Vellomark-Produkte-Installationsprogramm konnte Paketabhängigkeiten nicht auflösen."},
    {"err_rpmtrans_err", "Ein Fehler ist während der Installation von Paketen aufgetreten."},
    {"err_pkginst_up2date",
     "Das up2date-Dienstprogramm konnte die benötigten Pakete nicht installieren."},
    {"err_pkginst_up2date_exec", "Ausführen des up2date-Dienstprogramms fehlgeschlagen."},
    {"err_up2date_configure_failed",
     "Das Dienstprogramm up2date konnte nicht konfiguriert werden."},
    {"err_yum_not_found", "Das Dienstprogramm Yum wurde nicht in Ihrem System installiert."},
    {"err_yum_version_unsupported",
     "Es wurde eine nicht unterstützte Version von Yum entdeckt (mindestens 3.2.22 ist "
     "erforderlich).\n"
     "Die Installation wird nicht fortgesetzt.\n"
     "Bitte installieren Sie die neuesten Updates auf Ihrem System und versuchen Sie es erneut."},
    {"err_pkginst_yum",
     "Das Dienstprogramm Yum konnte nicht die erforderlichen Pakete installieren."},
    {"err_pkginst_yum_exec", "Das Dienstprogramm Yum konnte nicht ausgeführt werden."},
    {"err_zypper_not_found", "Das Dienstprogramm Zypper wurde nicht in Ihrem System installiert."},
    {"err_zypper_version_unsupported",
     "Es wurde eine nicht unterstützte Version von Zypper entdeckt (mindestens 0.11.6 ist "
     "erforderlich).\n"
     "Die Installation wird nicht fortgesetzt."},
    {"err_pkginst_zypper",
     "Das Dienstprogramm Zypper konnte nicht die erforderlichen Pakete installieren."},
    {"err_pkginst_zypper_exec", "Das Dienstprogramm Zypper konnte nicht ausgeführt werden."},
    {"err_installation_stopped", "Installation wird nicht fortgesetzt"},
    {"err_sysconf_init", "Interner Fehler: unzulässige Sequenz von aufgerufenen Funktionen."},
    {"err_prep_actions_failed",
     "Während der PREP-Installation ist ein Fehler aufgetreten (siehe Protokoll für "
     "Einzelheiten).Die Installation wurde zurückgesetzt."},
    {"err_post_actions_failed",
     "Während der POST-Installation ist ein Fehler aufgetreten (siehe Protokoll für "
     "Einzelheiten)."},
    {"err_srclist_backup", "Backup der Datei %s fehlgeschlagen:"},
    {"err_aptget_update_exec", "Aktualisierung des apt-Cache fehlgeschlagen."},
    {"err_no_apt", "Das Dienstprogramm 'apt' wurde im System nicht gefunden."},
    {"err_debinstall", "Ein Fehler ist aufgetreten bei dem Versuch, Pakete zu installieren."},
    {"err_deb_inst_exec", "Ausführung eines Paketinstallationsbefehls fehlgeschlagen."},
    {"err_deb_options",
     "Die Standard-Installationsoptionen können nicht an die Pakete übergeben werden."},
    {"err_debconf_exec",
     "Die Ausführung von debconf für die Übergabe der Standard-Installationsoptionen an die Pakete "
     "ist nicht möglich."},
    {"err_deb_initobj", "Interner Fehler: Inkompatibler Systemkonfiguratortyp."},
    {"err_pupgr_no_port", "Port des Portupgrade-Dienstprogramms konnte nicht gefunden werden."},
    {"err_no_portbal", "Datei %s konnte nicht gefunden werden."},
    {"err_empty_portbal", "Datei %s ist leer."},
    {"err_bad_ports_url",
     "Die angegebene URL des Portarchivs ist falsch oder unvollständig.\n"
     "Die URL muss so aussehen \"ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz\"."},
    {"err_tmp_portsdir", "Erstellen eines temporären Verzeichnisses fehlgeschlagen."},
    {"err_unpack_ports", "Extrahieren der Portarchivdatei %s fehlgeschlagen:"},
    {"err_unpack_noports", "Die Portarchivdatei %s enthält nicht das 'ports'-Verzeichnis."},
    {"err_ports_makefile",
     "Die Datei %s/Makefile kann im extrahierten Portarchiv nicht gefunden werden."},
    {"err_cvsup_create",
     "Erstellung der cvsup-Konfigurationsdatei %s aus dem Template %s fehlgeschlagen:"},
    {"err_backup_mkconf", "Backup-Kopie der Datei /etc/make.conf kann nicht erstellt werden."},
    {"err_mkconf_tune", "Datei /etc/make.conf kann nicht verändert werden."},
    {"err_mkconf_tmpl_inst", "Template make.conf kann nicht in %s installiert werden"},
    {"err_sysrelease", "Ermittlung der System-Release-Nr. fehlgeschlagen."},
    {"err_sysrelease2", "Ermittlung der System-Release-Nr. fehlgeschlagen."},
    {"err_sysarch", "Ermittlung des Systemarchitekturtyps fehlgeschlagen."},
    {"err_pktools_tmpl",
     "Erstellung der Konfigurationsdatei pkgtools fehlgeschlagen:\n"
     "Template %s kann nicht geöffnet werden."},
    {"err_pkgtools_wrt",
     "Erstellung der Konfigurationsdatei pkgtools fehlgeschlagen:\n"
     "In Datei %s kann nicht geschrieben werden."},
    {"err_pkg_tools_mlt",
     "Erstellung der Konfigurationsdatei pkgtools fehlgeschlagen:\n"
     "Die Vorlage %s enthält mehrere Substitutionen."},
    {"err_pktools_nosubst",
     "Erstellung der Konfigurationsdatei pkgtools fehlgeschlagen:\n"
     "Die Vorlage %s enthält keine Substitutionen."},
    {"err_pim_install", "Datei tavik.install.mk kann nicht ins Zielverzeichnis %s kopiert werden."},
    {"err_cvsuping",
     "Systemports können mithilfe des Dienstprogramms cvsup nicht aktualisiert werden:"},
    {"err_make_idx", "Erzeugung der Portindex-Datei fehlgeschlagen."},
    {"err_portopt_get", "Abrufen der Standard-Portoptionswerte für den Port %s fehlgeschlagen"},
    {"err_port_idx", "Anhängen der Produktportbeschreibung an den Portindex fehlgeschlagen:"},
    {"err_port_inst", "Fehler sind während der Installation eines Pakets vom Port %s aufgetreten."},
    {"err_port_inst_exec",
     "Ausführung des Befehls für die Installation eines Paketes vom Port %s fehlgeschlagen."},
    {"err_pupgr_port_old",
     "Die Ports-Auflistung, die in Ihrem System gefunden wurde, ist veraltet.\n"
     "Das Portupgrade-Dienstprogramm mit der Version %s wird aufgelistet, allerdings ist die "
     "Version %s oder später für die Installation des Produkts erforderlich."},
    {"err_sysports_install", "Installation der Systemport-Sammlung fehlgeschlagen:"},
    {"err_prodports_install", "Installation der Produktports fehlgeschlagen:"},
    {"err_ports_no_template", "Das Konfigurationsdatei-Template %s kann nicht gefunden werden."},
    {"err_no_pkg_local_src",
     "Installation von lokalem Datenträger wird unter FreeBSD nicht unterstützt."},
    {"err_timezone_not_configured",
     "In dem System existiert keine Datei /etc/localtime.\n"
     "Führen Sie tzsetup als root aus, um Ihre Zeitzone zu konfigurieren"},
    {"err_qxag_emptydta", "Unkorrekte Antwort von QXAgent."},
    {"err_qxag_error", "QXAgent konnte eine Anfrage nicht verarbeiten."},
    {"err_qxag_emptysys", "Unkorrekte Antwort von QXAgent."},
    {"err_qxag_sendrq", "Absenden einer Anfrage an QXAgent fehlgeschlagen: %s."},
    {"err_qxag_recvans", "Erhalt einer Antwort von QXAgent fehlgeschlagen: %s."},
    {"err_qxag_parseans", "Unkorrekte Antwort von QXAgent."},
    {"err_qxag_badans", "Unkorrekte Antwort von QXAgent."},
    {"err_qxag_unknans", "Unkorrekte Antwort von QXAgent."},
    {"err_self_upgrade_no_md5sum",
     "Die MD5-Prüfsumme konnte nicht für das neue binäre Vellomark-Installationsprogramm "
     "heruntergeladen werden."},
    {"err_selfupg_avail_ver_too_low",
     "Die heruntergeladene Version %s eignet sich nicht zur Installation des ausgewählten "
     "Produkts"},
    {"err_unable_to_satisfy_version",
     "Die erforderliche Version '%s' konnte nicht auf dem Server gefunden werden.\n"
     "Das liegt eventuell an einem Konfigurationsfehler auf der Download-Seite."},
    {"err_self_upgrade_failed",
     "Die neueste Version des \tInstallationsprogramms für Vellomark-Produkte konnte nicht "
     "abgerufen werden: "},
    {"err_unkn_pkgsys", "Interner Fehler in main, Zeile 144: unbekanntes Paketsystem."},
    {"err_date_get", "Abruf des aktuellen Systemdatums und der Systemzeit fehlgeschlagen."},
    {"err_undef_wmode", "Interner Fehler in main, Zeile 348: unbekannter Betriebsmodus."},
    {"err_kern_inst",
     "Für die Installation dieser Produktversion müssen Sie das Installationsprogramm zur "
     "Installation des Kernel-Pakets aktivieren.\n"
     "Dazu müssen Sie die Installation neu starten und das Installationsprogramm mit der Option "
     "--allow-kernel-install ausführen."},
    {"err_no_space",
     "Das Herunterladen der Dateien vom Server macht mehr Speicherplatz erforderlich als in Ihrem "
     "%s-Verzeichnis vorhanden ist.\n"
     "Sie müssen Speicherplatz freigeben."},
    {"err_user_lost", "Ende der Benutzereingabe durch das Drücken der Tasten Strg + D."},
    {"err_show_pkglist", "Paketliste kann nicht angezeigt werden."},
    {"err_not_float_number",
     "Der angegebene Wert ist keine Zahl. Bitte geben Sie nur Zahlen und einen Dezimalpunkt an."},
    {"err_not_email", "Bitte geben Sie eine E-Mail-Adresse in dem Format user@example.com an"},
    {"err_not_domain",
     "Bitte geben Sie einen Domainnamen in der Subdomain im Format .example.com an"},
    {"err_not_hostname",
     "Bitte geben Sie entweder einen Domainnamen (z.B. example.com) oder eine IP-Adresse"},
    {"err_not_url", "Bitte geben Sie eine URL in dem Format protocol://path an"},
    {"err_passwds_missmatch", "Die angegebenen Passwörter stimmen nicht überein"},
    {"param_path_not_valid", "Der angegebene Pfad ist ungültig."},
    {"param_path_not_full",
     "Der angegebene Pfad ist unvollständig. Bitte geben Sie den vollständigen Pfad an."},
    {"param_path_not_directory", "Der angegebene Pfad ist kein Verzeichnis."},
    {"param_path_contains_invalid_characters",
     "Der angegebene Pfad enthält nicht unterstützte Symbole. Nur Zeichen des lateinischen "
     "Alphabet werden unterstützt."},
    {"param_path_not_exists", "Der angegebene Pfad existiert nicht."},
    {"param_password_too_short",
     "Das eingegebene Passwort ist zu kurz. Das Passwort muss aus mindestens %s Zeichen bestehen."},
    {"param_password_too_long",
     "Das eingegebene Passwort ist zu lang. Das Passwort darf nicht länger als %s Zeichen sein."},
    {"param_password_contains_invalid_characters",
     "Das eingegebene Passwort beinhaltet nicht unterstützte Zeichen."},
    {"param_password_validation_failed",
     "Das angegebene Passwort konnte aus unbekannten Gründen nicht überprüft werden."},
};

}  // namespace

// The span is built straight from the array, so its length is deduced from kRows. Adding or
// removing a row changes the count without any other edit. The span views the static table rather
// than copying it, so it stays valid for the whole run of the program. Rows come out in the order
// they are written above.
std::span<const MessageRow> germanErrorRows() { return kRows; }
