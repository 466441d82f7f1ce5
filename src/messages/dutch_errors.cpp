// The Dutch error and setting-validation texts.
#include "messages/translated_tables.h"

namespace {

// Constant table of key and Dutch-text pairs, fixed at compile time and kept in an unnamed
// namespace so it is visible only in this file. A key names one error or validation message, and
// the text is what gets shown for it. Each %s is a printf-style slot filled in order, so adding or
// removing one in a text changes how many arguments that message expects. Literal \n sequences
// break a message over several lines. Different keys may carry the same text. The text alone does
// not decide which key a message is looked up under.
constexpr MessageRow kRows[] = {
    // Locks and single instance
    {"err_lock_get",
     "Kan het bestand &lt;file name&gt; niet vergrendelen vanwege een systeemfout."},
    {"err_lock_locked", "Vellomark Products Installer wordt al uitgevoerd."},
    {"err_lock_file", "Kan het bestand %s niet vergrendelen vanwege een systeemfout: %s"},
    {"err_lock_shutdown", "Kan de vergrendeling van het bestand %s niet opheffen"},
    {"err_bad_semnum",
     "Er is een fout opgetreden bij een poging een bestand te vergrendelen. Fout in Lock.cpp, "
     "regel .."},
    {"err_lock_failed", "Kan het bestand %s niet vergrendelen: %s"},
    {"err_unlock_failed", "Kan de vergrendeling van het bestand %s niet opheffen: %s"},
    {"err_lock_test", "Kan niet controleren of het bestand %s is vergrendeld: %s"},
    {"err_chk_exclusive",
     "Kan niet controleren of Vellomark Products Installer al wordt uitgevoerd."},

    // Files and directories
    {"err_misfile", "Het bestand %s is niet gevonden."},
    {"err_mkdir", "Kan de map %s niet aanmaken: %s"},
    {"err_rmfile2", "Kan het bestand %s niet verwijderen: %s"},
    {"err_copy1", "Kan het bestand %s niet kopiëren, omdat dit bestand niet bestaat."},
    {"err_copy2", "Kan het bestand %s niet kopiëren, omdat %s een map is en geen bestand."},
    {"err_copy3",
     "Kan het bestand %s niet kopiëren naar %s, omdat er al een bestand met die naam bestaat."},
    {"err_opendir", "Kan de map %s niet openen: %s."},
    {"err_fileread1", "Kan het bestand %s niet openen: %s."},
    {"err_filewrite1", "Kan het bestand %s niet openen om te schrijven: %s."},
    {"err_fileread2", "Kan het bestand %s niet lezen: %s."},
    {"err_filewrite2", "Kan niet naar het bestand %s schrijven: %s."},
    {"err_open_missingdir", "De map %s is niet gevonden."},
    {"err_download_mkdir", "Kan de map %s niet aanmaken."},
    {"err_file_create", "Kan het bestand %s niet aanmaken"},

    // External commands
    {"err_exec_pipefail", "Kan geen pipes aanmaken voor de interne communicatie tussen processen."},
    {"err_exec_forkfail",
     "Uitvoering van een externe opdracht is mislukt: de fork-bewerking is mislukt."},
    {"err_exec_systemfail",
     "Uitvoering van een externe opdracht is mislukt: de bewerking system() is mislukt."},
    {"err_exec_pipenoblock",
     "Kan uitvoer van het uitgevoerde proces niet lezen: kan de pipe niet in de "
     "non-blocking-modus zetten."},
    {"err_exec_pipenoread", "Kan uitvoer van het uitgevoerde proces niet lezen:"},
    {"err_exec_signal",
     "Het uitgevoerde proces is beëindigd vanwege een onverwerkt signaal van het systeem."},
    {"err_exec_cmd_not_found",
     "Uitvoering van de externe opdracht %s is mislukt: opdracht niet gevonden"},
    {"err_empty_output", "Er zijn geen gegevens ontvangen van het hulpprogramma %s."},

    // Value parsing and regular expressions
    {"err_csv_no_quote",
     "De met komma's gescheiden lijst is niet geldig.\n"
     "Wanneer u waarden gebruikt die spaties bevatten,\n"
     "plaats deze waarden dan tussen dubbele \n"
     "aanhalingstekens."},
    {"err_non_digit", "Ongeldige getalnotatie."},
    {"err_bad_regexp", "Kan de regular expression '%s' niet compileren: %s"},
    {"err_bad_match_arg",
     "Interne fout van de installer: het argument NULL is opgegeven in plaats van een tekenreeks "
     "(Regexp.cpp:match(), regel 31)."},
    {"err_regexp_nomem",
     "Tijdens het zoeken met een regular expression had het systeem onvoldoende geheugen."},
    {"err_bad_subexpr",
     "Aanroep van de functie getNumSubexpr is mislukt: deze functie accepteert alleen regular "
     "expressions met subexpressies."},
    {"err_bad_subexpr2",
     "Aanroep van de functie matchSub is mislukt: deze functie accepteert alleen regular "
     "expressions met subexpressies."},
    {"err_regexp_nomem2",
     "Bij het uitvoeren van een zoekopdracht met een regular expression had het systeem "
     "onvoldoende geheugen."},
    {"err_bad_submatch",
     "Aanroep van de functie getMatch is mislukt: deze functie accepteert alleen regular "
     "expressions die deelovereenkomsten ondersteunen."},
    {"err_badmatch",
     "Aanroep van de functie getMatch is mislukt: deze functie ondersteunt geen subexpressies. "
     "Voor subexpressies moet u de functie matchSub gebruiken."},
    {"err_spsepval",
     "Er is een syntaxfout in de regel '%s':\n"
     "u moet de waarden scheiden met spaties."},
    {"err_noquote_closed", "Er is geen afsluitend aanhalingsteken gevonden."},

    // Operating-system detection
    {"err_opsys_define",
     "Uw besturingssysteem wordt niet ondersteund door deze versie van Vellomark Products "
     "Installer."},
    {"err_define_osversion",
     "Kan de versie van uw besturingssysteem niet ophalen uit het bestand %s"},
    {"err_define_os_unameversion", "Kan de versie van uw besturingssysteem niet vaststellen."},
    {"err_define_osarch", "Kan het type systeemarchitectuur niet vaststellen."},

    // Command line, options and rc file
    {"err_malfrm_src", "U hebt een extra bron op een onjuiste manier opgegeven."},
    {"err_no_command",
     "U hebt geen opdrachtoptie opgegeven.\n"
     "Voor een lijst met opdrachtopties voert u het hulpprogramma Vellomark Products Installer uit "
     "met de optie --help."},
    {"err_rcfile_open", "Kan het configuratiebestand %s van de installer niet lezen."},
    {"err_mirror_order",
     "U hebt de opties in de verkeerde volgorde opgegeven.\n"
     "Geef eerst de releaseversie op met de optie --select-release-id en geef daarna met de optie "
     "--mirror-os op welke builds moeten worden gedownload."},
    {"err_unkn_option", "U hebt een onbekende optie opgegeven."},
    {"err_unkn_arg",
     "Fout bij parsen van opdrachtregel: er kunnen na de opties geen argumenten meer worden "
     "opgegeven.\n"
     "Het volgende argument is gevonden na de laatste optie:\n"},
    {"err_cmd_override",
     "U hebt een onjuiste combinatie van opties opgegeven.\n"
     "De opties %s en %s kunnen niet samen worden gebruikt.\n"
     "Raadpleeg de hulppagina van de installer voor details (voer Vellomark Products Installer uit "
     "met de optie --help)."},
    {"err_comp_sel",
     "U hebt opties opgegeven die niet samen kunnen worden gebruikt: --install-everything en "
     "--install-component.\n"
     "Bepaal of u alle of alleen geselecteerde componenten wilt installeren en gebruik de "
     "betreffende optie."},
    {"err_bool_val",
     "U hebt een onjuiste waarde '%s' opgegeven voor parameter '%s'.\n"
     "U kunt alleen 'yes' of 'no'-waarden gebruiken voor deze parameter."},
    {"err_rc_syntax", "Syntaxfout in configuratiebestand van Vellomark Products Installer:"},
    {"err_rc_param", "Onbekende parameter in het rc-bestand: "},
    {"err_rc_line",
     "'%s'\n"
     "Alle regels moeten zijn opgesteld in de notatie 'naam_van_parameter=waarde_van_parameter'."},
    {"err_rc_eqsign",
     "'%s' .\n"
     "Het is-gelijk-aan-symbool (=) ontbreekt.\n"
     "Alle regels moeten zijn opgesteld in de notatie 'naam_van_parameter=waarde_van_parameter'."},
    {"err_rc_value",
     "'%s' - waarde van parameter ontbreekt.\n"
     "Alle regels moeten zijn opgesteld in de notatie 'naam_van_parameter=waarde_van_parameter'."},
    {"err_bad_src_nargs", "U moet drie of vijf parameters opgeven."},
    {"err_src_args", "Onjuiste specificatie van een extra bron: '%s'"},
    {"err_src_priority",
     "U hebt een extra bron opgegeven, maar daarbij op een onjuiste manier gebruik gemaakt van de "
     "optie --add-source:\n"
     "u moet de prioriteit opgegeven met een waarde tussen de 1 en 999."},
    {"err_src_xmlblist",
     "U kunt de opties --enable-xml-output en --show-os-list niet tegelijk gebruiken."},
    {"err_holdpkgs_list",
     "Er zijn onjuiste waarden opgegeven in het configuratiebestand van Vellomark Products "
     "Installer voor de parameter HOLD_PACKAGES."},
    {"err_instpkg_list", "U hebt een onjuist argument opgegeven voor de optie --install-package."},
    {"err_ssl_strong_recomended",
     "Waarschuwing: Het is aan te raden om de verbinding met de webgebaseerde \n"
     "installatiewizard te laten verlopen over een beveiligde verbinding. Zo voorkomt \n"
     "u dat uw beheerderwachtwoord wordt onderschept. Om dit te doen, geeft u de \n"
     "volgende opdracht: bestandsnaam_van_installer --web-interface --ssl-cert\n"
     "/root/mijn_server_cert.pem, waarbij /root/mijn_server_cert.pem staat voor het zoekpad naar "
     "het SSL-certificaat dat u wilt gebruiken voor het beveiligen van verbindingen met Vellomark "
     "Panel. Dit kan ofwel een geldig SSL-certificaat zijn dat u bij een certificaatautoriteit \n"
     "hebt aangeschaft, of het kan een zelfgetekend SSL-certificaat zijn.\n"
     "Als u de veiligheidsrisico's begrijpt, maar u wilt uw verbinding niet beveiligen, \n"
     "geef dan de volgende opdracht: bestandsnaam_van_installer --web-interface --without-ssl.\n"},

    // Downloads and checksums
    {"err_curl_init", "Kan de bibliotheek 'curl' niet initialiseren."},
    {"err_srcs_empty",
     "Kan geen pakketten ophalen, omdat u niet hebt opgegeven waarvandaan de pakketten moeten "
     "worden gedownload."},
    {"err_curl_setup",
     "Kan de bibliotheek 'curl' niet instellen voor het downloaden van het pakket."},
    {"err_pkg_dwnld",
     "Kan het pakket %s niet downloaden:\n"
     "%s"},
    {"err_mk5check",
     "De MD5-checksum van het bestand %s komt niet overeen met de waarde in het "
     "configuratiebestand."},
    {"err_no_space2",
     "Bestand kan niet worden gedownload, waarschijnlijk vanwege onvoldoende schijfruimte.\n"},
    {"err_md5_pre", "Kan de MD5-checksum voor het bestand %s niet berekenen."},

    // Package model, package lists and installed packages
    {"err_bad_component",
     "U hebt geen componentnaam opgegeven in de omschrijving van een component."},
    {"err_no_debpartver",
     "Er is een interne fout opgetreden in DebVersion, regel &lt;line number&gt;"},
    {"err_bad_pkgtag",
     "Er staat een fout in het configuratiebestand van Vellomark Products Installer."},
    {"err_basepkg_noread",
     "Interne fout: de methode readInfo() wordt niet ondersteund door de klasse Package"},
    {"err_cache_pkgvers", "Het versienummer ontbreekt in de pakketomschrijving."},
    {"err_cache_semicolon",
     "Onjuiste regel in de pakketomschrijving: het tweede teken is geen dubbele punt."},
    {"err_cache_shortline",
     "Onjuiste pakketomschrijving:\n"
     "een van de regels is te kort om een omschrijving te zijn."},
    {"err_cache_multitag", "Dubbele regels in de pakketomschrijving."},
    {"err_cache_descend", "Onjuiste pakketomschrijving."},
    {"err_cache_unexpend", "Het bestand is onvolledig"},
    {"err_get_port_version",
     "Kan de versie van de poort niet ophalen uit de map %s.\n"
     "De map is niet gevonden."},
    {"err_port_makefile", "Makefile is niet gevonden in de poort %s"},
    {"err_pkg_readinfo",
     "Kan de omschrijving van de poort %s niet lezen: onverwacht einde van de uitvoer."},
    {"err_open_port_makefile", "Kan %s niet openen"},
    {"err_port_mk_options", "Kan geen optiebestand schrijven voor de poort %s:"},
    {"err_port_mk_options_file", "Kan het optiebestand %s niet aanmaken"},
    {"err_port_bad_option", "Onverwachte waarde van optie: %s"},
    {"err_options_write", "Er is een fout opgetreden bij het schrijven naar het optiebestand %s"},
    {"err_rpm_read_config", "Kan de RPM-bibliotheek niet initialiseren."},
    {"err_deb_info_brief",
     "Kan geen informatie ophalen over de in het systeem geïnstalleerde pakketten:\n"
     "Kan uitvoer van het hulpprogramma dpkg-query niet lezen."},
    {"err_deb_info_apt_cache", "Kan geen informatie over het pakket %s ophalen uit de apt-opslag."},
    {"err_pkg_info_brief",
     "Kan geen informatie ophalen over de in het systeem geïnstalleerde pakketten:\n"
     "Uitvoering van het hulpprogramma pkg_info is mislukt."},
    {"err_rpm_info_brief",
     "Kan geen informatie ophalen over de in het systeem geïnstalleerde pakketten:\n"
     "Kan uitvoer van het hulpprogramma rpm niet lezen."},
    {"err_rpm_info_full",
     "Kan geen gedetailleerde informatie ophalen over de in het systeem geïnstalleerde "
     "pakketten:"},
    {"err_rpm_info_full_read",
     "Kan geen gedetailleerde informatie ophalen over de in het systeem geïnstalleerde "
     "pakketten:\n"
     "Kan uitvoer van het hulpprogramma rpm niet openen."},
    {"err_rpm_info_full_read_done",
     "Kan geen gedetailleerde informatie ophalen over de in het systeem geïnstalleerde "
     "pakketten:\n"
     "Kan uitvoer van het hulpprogramma rpm niet lezen."},
    {"err_empty_version", "Versie is niet opgegeven. Fout in Version, regel 91."},
    {"err_pkgread", "Kan het pakketbestand %s niet lezen."},
    {"err_empty_comp", "Er zijn geen pakketten in het component %s."},
    {"err_std_fn_not_match_re", "Onjuiste naam van pakketbestand %s."},

    // Dependency resolution
    {"err_deps_nochance",
     "Kan de geselecteerde componenten niet installeren vanwege problemen met "
     "pakketafhankelijkheden."},
    {"err_bad_deps",
     "Kan de geselecteerde componenten niet installeren vanwege problemen met "
     "pakketafhankelijkheden."},
    {"err_deps_badpkg",
     "De installatie kan niet worden voortgezet totdat het pakket %s uit het systeem is "
     "verwijderd."},
    {"err_deps_resolve_build", "Kan het pakket \"%s\" niet installeren."},
    {"err_deps_install_build",
     "De afhankelijkheidsrelatie voor \"%s\" die is vereist\n"
     "door het pakket \"%s\" kan niet worden herleid."},

    // Product catalogue and build descriptions
    {"err_inf3_parse",
     "Syntaxfout in bestand %s:\n"
     "%s"},
    {"err_inf3_root", "Er is geen XML-hoofdelement gevonden in het bestand %s"},
    {"err_inf3_nonprod",
     "Syntaxfout in bestand %s:\n"
     "het hoofdelement heeft een onjuiste naam."},
    {"err_inf3_noid", "Het kenmerk 'id' van het hoofdelement is niet gevonden in het bestand %s"},
    {"err_prod_keypkg",
     "De lijst met sleutelpakketten van het product is niet gevonden in het bestand %s"},
    {"err_inf3_norel", "Er staat geen lijst met releaseversies van het product in het bestand %s"},
    {"err_inf3_relid",
     "Het kenmerk 'id' van de releaseversie is niet gevonden in het bestand %s, bij %s"},
    {"err_inf3_relname",
     "Het kenmerk 'name' van de releaseversie is niet gevonden in het bestand %s, bij %s"},
    {"err_inf3_relver",
     "Het kenmerk 'version' van de releaseversie is niet gevonden in het bestand %s, bij %s"},
    {"err_inf3_upgalw",
     "Het kenmerk 'upgrade_allowed_from' van de releaseversie is niet gevonden in het bestand %s, "
     "bij %s"},
    {"err_inf3_vndr",
     "Het kenmerk 'os_vendor' van de build is niet gevonden in het bestand %s, bij %s"},
    {"err_inf3_osname",
     "Het kenmerk 'os_name' van de build is niet gevonden in het bestand %s, bij %s"},
    {"err_inf3_osver",
     "Het kenmerk 'os_version' van de build is niet gevonden in het bestand %s, bij %s"},
    {"err_inf3_osarch",
     "Het kenmerk 'os_arch' van de build is niet gevonden in het bestand %s bij %s"},
    {"err_inf3_bcfg",
     "Het kenmerk 'config' van de build is niet gevonden in het bestand %s, bij %s"},
    {"err_missing_attr", "Het kenmerk %s is niet gevonden."},
    {"err_inf_fname", "Het kenmerk 'config' van de build is leeg."},
    {"err_config_parse",
     "Syntaxfout in bestand %s:\n"
     "%s"},
    {"err_binf3_build", "Het hoofdelement heeft een onjuiste naam in het bestand %s"},
    {"err_ports_file", "De lijst met poortarchieven is niet gevonden in het bestand %s"},
    {"err_binf3_comps", "De lijst met productcomponenten is niet gevonden in het bestand %s"},
    {"err_binf3_compkey", "De lijst met sleutelpakketten van het component %s is leeg."},
    {"err_bad_keypackages",
     "Kan geen lijst samenstellen met de sleutelpakketten van het productcomponent '%s'."},

    // Releases, components and selection
    {"err_unkn_comp_status", "er is een onbekende code toegwezen aan het productcomponent"},
    {"err_binf3_nocomps2", "De lijst met productcomponenten is leeg."},
    {"err_comp_instalr", "Het component %s is al geïnstalleerd."},
    {"err_comp_notavail", "Het component %s is niet beschikbaar."},
    {"err_comp_required",
     "Kan het component %s niet uitsluiten:\n"
     "het is een vereist component."},
    {"err_no_diskspace",
     "Er is niet voldoende vrije schrijfruimte in de map %s. U moet %s megabyte vrij maken."},
    {"err_misheaders",
     "De configuratiebestanden %s en %s van Vellomark Products Installer bevatten lijsten met "
     "pakketten die niet overeenkomen."},
    {"err_build_incomp",
     "De build-versie die u probeerde te installeren is niet geschikt voor uw besturingssysteem."},
    {"err_rel_notsupp",
     "De releaseversie die u hebt geselecteerd is niet beschikbaar voor uw besturingssysteem."},
    {"err_rel_nocurrent", "Het product met de ID %s is niet geïnstalleerd op de server"},

    // Package sources, repository metadata and mirror
    {"err_rel_notfound",
     "De releaseversie die u hebt opgegeven is niet aanwezig op de server.\n"
     "Om te zien welke releaseversies beschikbaar zijn, voert u het hulpprogramma Vellomark "
     "Products Installer uit met de optie --show-releases."},
    {"err_mirr_src", "U moet een externe server opgeven waarvan u een mirror wilt maken."},
    {"err_build_notfound",
     "U hebt een productbuild opgegeven die niet beschikbaar is.\n"
     "Geef een andere build op met de optie --mirror-os."},
    {"err_mirror_distfiles", "Kan de index van distributiebestanden niet downloaden."},
    {"err_ungzip_repodata_primary", "Kan het bestand %s niet uitpakken:"},
    {"err_repodata_badnumber", "Ongeldige getalnotatie in het bestand %s,  %s."},
    {"err_ungzip_repodata_filelist", "Kan het bestand %s niet uitpakken:"},
    {"err_repodata_sync",
     "De repodata-configuratiebestanden %s en %s bevatten lijsten met pakketten die niet "
     "overeenkomen."},
    {"err_repodata_sync2",
     "De repodata-configuratiebestanden %s en %s bevatten lijsten met pakketten die niet "
     "overeenkomen."},
    {"err_repodata_depname",
     "Fout in de repodata-opslag '%s'.\n"
     "De naam van een afhankelijkheid ontbreekt."},
    {"err_repodata_badcond",
     "Fout in de repodata-opslag '%s': onbekende voorwaarde '%s' in de omschrijving van een "
     "afhankelijkheid."},
    {"err_syscache_open", "Kan het bestand %s niet openen."},
    {"err_syscache_read", "Kan geen omschrijving van pakketten lezen uit het bestand %s."},
    {"err_no_cm", "Interne fout in SourceSysStd, regel 36: object ComponentManager ontbreekt."},
    {"err_bad_prodverfile", "Fout in het productomschrijvingsbestand %s."},
    {"err_prodpkg_read", "Kan de informatie over de productpakketten niet lezen."},

    // Installation and RPM back ends
    {"err_rmhold",
     "Kan het pakket %s niet verwijderen, omdat u het systeem hebt opgedragen dat niet te doen."},
    {"err_downgrade",
     "Er is een nieuwere versie van het pakket %s op uw systeem geïnstalleerd.\n"
     "De installatie zal niet worden voortgezet.\n"
     " \n"
     "Het lijkt erop, dat u de laatste pakketten hebt geïnstalleerd vanaf de site van de\n"
     "leverancier van uw besturingssysteem. Om de productpakketten te installeren\n"
     "moet u Vellomark Products Installer verwijzen naar de opslag van pakketten van de "
     "leverancier. Om dit te doen, maakt u een tekstbestand aan met de naam  .yarrowbyrc in de "
     "map /root/ op de server. Voeg de volgende regel aan het bestand toe:\n"
     " \n"
     "ADDITIONAL_SOURCE=\"<type>, <prioriteit>, <url>, <gebruikersnaam>, <wachtwoord>\"\n"
     " \n"
     " waarbij u <type> vervangt door de \"repomd\"-waarde, <prioriteit> door een getal \n"
     "tussen de 1 en 999 (999 is de hoogste prioriteit) en <url> door de URL van de bron van\n"
     "updates van de leverancier. De waarden <gebruikersnaam> en <wachtwoord> zijn \n"
     "alleen vereist als de site van uw leverancier verificatie vereist. Sla het bestand op en\n"
     "sluit de teksteditor af. Start Vellomark Products Installer vervolgens opnieuw op."},
    {"err_hold_replace",
     "Kan het pakket %s niet vervangen, omdat u het systeem hebt opgedragen dat niet te doen."},
    {"err_kernel_depsproblem", "Kan het kernel-pakket niet installeren."},
    {"err_inst_rpms_cmd", "Er is een fout opgetreden tijdens de installatie van pakketten."},
    {"err_inst_rpms_cmd_exec", "Uitvoering van een opdracht voor pakketinstallatie is mislukt."},
    {"err_inst_msh",
     "Kan een op shell gebaseerd pakket niet installeren vanwege een kringafhankelijkheid."},
    {"err_inst_shpkg", "Er is een fout opgetreden tijdens de installatie van het pakket %s."},
    {"err_exec_shpkg", "Uitvoering van een opdracht voor pakketinstallatie is mislukt."},
    {"err_unkn_pkgtype", "Interne fout in Installer, regel 251: onbekend pakkettype."},
    {"err_rpmtrans_pipe",
     "Kan geen RPM-transactie uitvoeren.\n"
     "Aanmaken van een pipe is mislukt: %s"},
    {"err_rpmtrans_fork",
     "Kan geen RPM-transactie uitvoeren.\n"
     "De fork-bewerking is mislukt: %s"},
    {"err_rpmtrans_noblock",
     "Kan geen RPM-transactie uitvoeren.\n"
     "Het omschakelen van een pipe naar non-blocking-modus is mislukt: \n"
     "%s"},
    {"err_rpmtrans_read",
     "Er is een fout opgetreden tijdens de uitvoering van een RPM-transactie:\n"
     "lezen van een pipe is mislukt."},
    {"err_rpmtrans_sig",
     "Er is een fout opgetreden tijdens de uitvoering van een RPM-transactie:\n"
     "er is een onverwerkt signaal van het systeem ontvangen."},
    {"err_rpmtrans_failed", "Er is een fout opgetreden tijdens de installatie van pakketten."},
    {"err_prep_group",
     "Kan de aangevraagde pakketten niet installeren vanwege onvoldoende vrije schrijfruimte,\n"
     "of vanwege problemen met pakketafhankelijkheden."},
    {"err_rpmdb_open", "Kan de RPM-database niet openen."},
    {"err_pkgopen",
     "Kan het pakket %s niet installeren, omdat het openen van het pakketbestand is mislukt."},
    {"err_pkgread_rpmts",
     "Kan het pakket %s niet installeren, omdat het lezen van de header van het pakket is "
     "mislukt."},
    {"err_pkg_instadd",
     "Kan het pakket %s niet installeren, omdat het toevoegen van het pakket aan de "
     "RPM-transactie is mislukt."},
    {"err_rpmtrans_check",
     "Installatie van de pakketten is mislukt:\n"
     "Vellomark Products Installer kan de pakketafhankelijkheden niet herleiden."},
    {"err_rpmtrans_err", "Er is een fout opgetreden tijdens de installatie van pakketten."},
    {"err_pkginst_up2date",
     "Het hulpprogramma up2date kan de vereiste pakketten niet installeren."},
    {"err_pkginst_up2date_exec", "Uitvoering van het hulpprogramma up2date is mislukt."},
    {"err_up2date_configure_failed", "Kan het hulpprogramma up2date niet configureren."},
    {"err_yum_not_found", "Het hulpprogramma Yum is niet op uw systeem geïnstalleerd."},
    {"err_yum_version_unsupported",
     "Er is een niet-ondersteunde versie van Yum gedetecteerd (de minimaal vereiste versie is "
     "3.2.22).\n"
     "De installatie zal niet verder gaan.\n"
     "Installeer de laatste updates op uw systeem en probeer het opnieuw."},
    {"err_pkginst_yum", "Het hulpprogramma Yum kan de vereiste pakketten niet installeren."},
    {"err_pkginst_yum_exec", "Uitvoering van het hulpprogramma Yum is mislukt."},
    {"err_zypper_not_found", "Het hulpprogramma Zypper is niet op uw systeem geïnstalleerd."},
    {"err_zypper_version_unsupported",
     "Er is een niet-ondersteunde versie van Zypper gedetecteerd (de minimaal vereiste versie is "
     "0.11.6).\n"
     "De installatie zal niet verder gaan."},
    {"err_pkginst_zypper", "Het hulpprogramma Zypper kan de vereiste pakketten niet installeren."},
    {"err_pkginst_zypper_exec", "Uitvoering van het hulpprogramma Zypper is mislukt."},
    {"err_installation_stopped", "De installatie zal niet verder gaan"},
    {"err_sysconf_init", "Interne fout: onjuiste volgorde van aangeroepen functies."},
    {"err_prep_actions_failed",
     "Er is een fout opgetreden bij het uitvoeren van de PREP-handelingen van de installatie (zie "
     "het logbestand voor details). De installatie is teruggedraaid."},
    {"err_post_actions_failed",
     "Er is een fout opgetreden bij het uitvoeren van de POST-handelingen van de installatie (zie "
     "het logbestand voor details)."},

    // Debian back end
    {"err_srclist_backup", "Kan geen reservekopie maken van het bestand %s:"},
    {"err_aptget_update_exec", "Kan de apt-cache niet bijwerken."},
    {"err_no_apt", "Het hulpprogramma 'apt' is niet gevonden in het systeem."},
    {"err_debinstall", "Er is een fout opgetreden bij een poging pakketten te installeren."},
    {"err_deb_inst_exec", "Uitvoering van een opdracht voor pakketinstallatie is mislukt."},
    {"err_deb_options",
     "Kan de standaardopties voor de installatie niet doorgeven aan de pakketten."},
    {"err_debconf_exec",
     "Kan debconf niet uitvoeren om de standaardopties voor de installatie door te geven aan de "
     "pakketten."},
    {"err_deb_initobj", "Interne fout: onverenigbaar type systeemconfigurator."},

    // FreeBSD back end
    {"err_pupgr_no_port", "Kan de poort van het hulpprogramma portupgrade niet vinden."},
    {"err_no_portbal", "Kan het bestand %s niet vinden."},
    {"err_empty_portbal", "Het bestand %s is leeg."},
    {"err_bad_ports_url",
     "De URL van het poortarchief die u hebt opgegeven is incorrect of onvolledig.\n"
     "De URL moet de volgende vorm hebben: "
     "\"ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz\"."},
    {"err_tmp_portsdir", "Kan geen tijdelijke map aanmaken."},
    {"err_unpack_ports", "Kan het poortarchiefbestand niet uitpakken %s:"},
    {"err_unpack_noports", "Het poortarchiefbestand %s bevat de map 'ports' niet."},
    {"err_ports_makefile",
     "Kan het bestand %s/Makefile niet vinden in het uitgepakte poortarchief."},
    {"err_cvsup_create",
     "Kan het configuratiebestand %s voor cvsup niet aanmaken vanaf het sjabloon %s:"},
    {"err_backup_mkconf", "Kan geen reservekopie maken van het bestand /etc/make.conf."},
    {"err_mkconf_tune", "Kan het bestand /etc/make.conf niet wijzigen."},
    {"err_mkconf_tmpl_inst", "Kan het sjabloon make.conf niet installeren in %s"},
    {"err_sysrelease", "Kan het releasenummer van het systeem niet vaststellen."},
    {"err_sysrelease2", "Kan het releasenummer van het systeem niet vaststellen."},
    {"err_sysarch", "Kan het type systeemarchitectuur niet vaststellen."},
    {"err_pktools_tmpl",
     "Kan het configuratiebestand van pkgtools niet aanmaken:\n"
     "Kan het sjabloon %s niet openen."},
    {"err_pkgtools_wrt",
     "Kan het configuratiebestand van pkgtools niet aanmaken:\n"
     "Kan niet naar het bestand %s schrijven."},
    {"err_pkg_tools_mlt",
     "Kan het configuratiebestand van pkgtools niet aanmaken:\n"
     "Het sjabloon %s bevat meerdere vervangingen."},
    {"err_pktools_nosubst",
     "Kan het configuratiebestand van pkgtools niet aanmaken:\n"
     "Het sjabloon %s bevat geen vervangingen."},
    {"err_pim_install",
     "Kan het bestand tavik.install.mk niet kopiëren naar de map van bestemming %s."},
    {"err_cvsuping", "Kan de systeempoorten niet bijwerken met het hulpprogramma cvsup:"},
    {"err_make_idx", "Kan het poortindexbestand niet genereren."},
    {"err_portopt_get", "Kan de standaardwaarden van de opties van de poort %s niet ophalen"},
    {"err_port_idx", "Toevoegen van de poortomschrijving aan de poortindex is mislukt:"},
    {"err_port_inst",
     "Er zijn fouten opgetreden tijdens de installatie van een pakket vanuit de poort %s."},
    {"err_port_inst_exec",
     "Uitvoering van de opdracht voor de installatie van een pakket vanuit de poort %s is "
     "mislukt."},
    {"err_pupgr_port_old",
     "De poortcollectie op uw systeem is verouderd.\n"
     "Deze bevat het hulpprogramma portupgrade versie %s; voor de installatie van het product is "
     "echter versie %s of later vereist."},
    {"err_sysports_install", "Kan de collectie van de systeempoorten niet installeren:"},
    {"err_prodports_install", "Kan productpoorten niet installeren."},
    {"err_ports_no_template", "Kan het sjabloon %s van het configuratiebestand niet vinden."},
    {"err_no_pkg_local_src",
     "Installatie vanaf lokale media wordt onder FreeBSD niet ondersteund."},
    {"err_timezone_not_configured",
     "Er is geen bestand /etc/localtime op het systeem.\n"
     "Voer tzsetup uit als root om uw tijdzone in te stellen"},

    // Container agent
    {"err_qxag_emptydta", "Onjuist antwoord van QXAgent."},
    {"err_qxag_error", "QXAgent kon een aanvraag niet verwerken."},
    {"err_qxag_emptysys", "Onjuist antwoord van QXAgent."},
    {"err_qxag_sendrq", "Kan geen aanvraag naar QXAgent verzenden: %s."},
    {"err_qxag_recvans", "Kan geen antwoord van QXAgent ontvangen: %s."},
    {"err_qxag_parseans", "Onjuist antwoord van QXAgent."},
    {"err_qxag_badans", "Onjuist antwoord van QXAgent."},
    {"err_qxag_unknans", "Onjuist antwoord van QXAgent."},

    // Self-upgrade
    {"err_self_upgrade_no_md5sum",
     "Kan de MD5-som voor het nieuwe binaire bestand van Vellomark Installer niet downloaden."},
    {"err_selfupg_avail_ver_too_low",
     "De gedownloade versie %s is niet geschikt voor de installatie van het product dat u hebt "
     "geselecteerd."},
    {"err_unable_to_satisfy_version",
     "De vereiste versie '%s' is niet gevonden op de server.\n"
     "Dit kan het gevolg zijn van een configuratiefout op de downloadsite."},
    {"err_self_upgrade_failed",
     "Kan de laatste versie van Vellomark Products Installer niet verkrijgen: "},

    // Program driver
    {"err_unkn_pkgsys", "Interne fout in main, regel 144: onbekend pakketsysteem."},
    {"err_date_get", "Kan de huidige systeemdatum en -tijd niet ophalen."},
    {"err_undef_wmode", "Interne fout in main, regel 348: onbekende bedrijfsmodus."},
    {"err_kern_inst",
     "Installatie van deze versie van het product vereist dat u Vellomark Products Installer de "
     "mogelijkheid geeft het kernel-pakket te installeren.\n"
     "Om dit te doen, moet u de installatie opnieuw starten en daarbij de optie "
     "--allow-kernel-install gebruiken."},
    {"err_no_space",
     "Voor het downloaden van bestanden van de server is meer vrije schijfruimte nodig dan er in "
     "de "
     "map %s beschikbaar is.\n"
     "U moet schijfruimte vrijmaken."},

    // Console input
    {"err_user_lost", "U hebt uw sessie zojuist afgesloten door op Ctrl + D te drukken."},
    {"err_show_pkglist", "Kan geen lijst met pakketten weergeven."},
    {"err_not_float_number",
     "De waarde die u hebt opgegeven is geen getal. U kunt alleen cijfers en een decimaalteken "
     "gebruiken."},
    {"err_not_email", "Geef een e-mailadres op in de notatie gebruiker@voorbeeld.nl"},
    {"err_not_domain", "Geef een domeinnaam op in de notatie subdomein.voorbeeld.nl"},
    {"err_not_hostname", "Geef ofwel een domeinnaam op (zoals voorbeeld.nl), of een IP-adres"},
    {"err_not_url", "Geef een URL op in de notatie protocol://zoekpad"},
    {"err_passwds_missmatch", "De opgegeven wachtwoorden komen niet overeen"},

    // Setting validation
    {"param_path_not_valid", "Het opgegeven zoekpad is niet geldig."},
    {"param_path_not_full",
     "Het opgegeven zoekpad is niet volledig. Geef een volledig zoekpad op."},
    {"param_path_not_directory", "Het opgegeven zoekpad is geen map."},
    {"param_path_contains_invalid_characters",
     "Het opgegeven zoekpad bevat niet-ondersteunde tekens. Alleen tekens uit het Latijnse "
     "alfabet worden ondersteund."},
    {"param_path_not_exists", "Het opgegeven zoekpad bestaat niet."},
    {"param_password_too_short",
     "Het opgegeven wachtwoord is te kort. Het wachtwoord moet ten minste %s karakters lang zijn."},
    {"param_password_too_long",
     "Het opgegeven wachtwoord is te lang. Het wachtwoord mag niet langer zijn dan %s karakters."},
    {"param_password_contains_invalid_characters",
     "Het opgegeven wachtwoord bevat niet-ondersteunde tekens."},
    {"param_password_validation_failed",
     "Het opgegeven wachtwoord kan om een onbekende reden niet worden gevalideerd."},
};

}  // namespace

// Exposes the table as a read-only std::span. The span takes its length from the array type, so
// adding or removing rows above needs no change here. It is a view that owns nothing, but kRows
// has static storage, so the span stays valid for the whole program and callers need not copy it.
// It keeps the rows in the order they are written.
std::span<const MessageRow> dutchErrorRows() { return kRows; }
