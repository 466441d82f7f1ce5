// The Dutch console texts, with the usage help.
#include "messages/translated_tables.h"

namespace {

// Holds the Dutch console texts as key and text pairs: the first string of each row is the key and
// the second is the Dutch text shown for it. Texts split over several lines are adjacent string
// literals that the compiler joins into one string, so the long usage help is stored as three
// rows, usage10, usage20 and usage30. Each of those ends with a blank line. Texts with %s markers
// hold one place per marker, and some take several, such as err_pkg_downgrade with three. Texts
// ending in a space leave room for whatever is written after them. Being constexpr inside an
// unnamed namespace, the array has static storage and is visible only in this file.
constexpr MessageRow kRows[] = {
    // Program name and usage help
    {"Yarrowby", "Vellomark Products Installer"},
    {"usage10",
     "Gebruik: vellomark_installer [OPTIES]\n"
     "\n"
     " Bron van product- en OS-updates:\n"
     "  --source <URL of absoluut zoekpad naar .inf3-file>\n"
     "                         URL (http://mirror.voorbeeld.nl/vellomark/) of absoluut\n"
     "                         zoekpad naar een .inf3-bestand op uw vaste schijf.\n"
     "  Voorbeelden:\n"
     "    'http://autoinstall-test.vellomark.example/'\n"
     "    '/root/vellomark/ZDN_8.1.0/tavik-8.1.0-deb3.1-i386.inf3'\n"
     "\n"
     "  --disable-tavik-sys-updates\n"
     "                         Geen updates van het besturingssysteem gebruiken die\n"
     "                         met Tavik en andere producten worden meegeleverd\n"
     "\n"
     "  --add-source <type,prioriteit,url[,gebruikersnaam,omgevingsvariabele met\n"
     "                         wachtwoord]>\n"
     "                         Een extra bron van pakketten opgeven.\n"
     "                         U kunt een van de volgende typen bronnen opgeven:\n"
     "                         repodata, directory.\n"
     "  Voorbeelden:\n"
     "    'repomd,500,http://download.fedoraproject.org/pub/fedora/linux/core/updates/2/i386'\n"
     "    'directory,500,/mnt/updates'\n"
     "\n"
     "    --show-additional-source-types\n"
     "                         De mogelijke typen bronnen voor --add-source tonen\n"
     "\n"
     "    --show-additional-sources\n"
     "                         De extra bronnen tonen die u hebt ingesteld\n"
     "\n"
     " Opties voor proxyserver:\n"
     "    --proxy-host <host>  Als u een proxyserver of een firewall gebruikt, geeft u\n"
     "          met deze optie de domeinnaam of het IP-adres van de proxyserver op.\n"
     "\n"
     "    --proxy-port <port>  De standaardpoort voor verbinding met de proxyserver is\n"
     "                         3128. Als uw proxyserver een ander poortnummer gebruikt,\n"
     "                         geeft u dit met deze optie op.\n"
     "\n"
     "    --proxy-user <user>  Gebruikersnaam voor verificatie bij de proxyserver\n"
     "\n"
     "    --proxy-password <password>\n"
     "                         Wachtwoord voor verificatie bij de proxyserver\n"
     "\n"
     " Selecteer een productversie:\n"
     "    --select-product-id <product id>\n"
     "                         Het product selecteren door de ID ervan op te geven. Voor\n"
     "                         een lijst met alle ondersteunde product-ID's gebruikt u\n"
     "                         de optie --show-all-releases.\n"
     "\n"
     "    --select-release-id <release id>\n"
     "                         Met deze optie geeft u de productversie op die u wilt\n"
     "                         installeren of waarvan u de eigenschappen wilt bekijken.\n"
     "\n"
     "    --select-release-latest\n"
     "                         De laatste productversie selecteren die beschikbaar is\n"
     "                         voor uw besturingssysteem\n"
     "\n"
     "    --select-release-current\n"
     "                         Dezelfde productversie selecteren als die op uw server\n"
     "                         is geïnstalleerd\n"
     "\n"
     " Opties voor het selecteren van componenten:\n"
     "    --install-component <component id>\n"
     "                         Het productcomponent met de opgegeven identifier\n"
     "                         installeren\n"
     "\n"
     "    --install-everything\n"
     "                         Alle componenten van de geselecteerde productversie\n"
     "                         installeren\n"
     "\n"
     "    --upgrade-installed-components\n"
     "                         Alle geïnstalleerde componenten van de geselecteerde\n"
     "                         productversie upgraden\n"
     "\n"
     " De opties voor het selecteren van het product, de release en de componenten moeten in de\n"
     " juiste volgorde worden opgegeven:\n"
     "   [ --select-product-id <PROD_ID> ] \\ \n"
     "   --select-release-(id|latest|current) \\ \n"
     "   --install-component of --install-everything of --upgrade-installed-components\n"
     "\n"
     "    --disable-major-updates\n"
     "                         Installatie van grote updates in batchmodus blokkeren.\n"
     "                         Deze optie is standaard uitgeschakeld.\n"
     "\n"
     " Installer-opties:\n"
     "    --allow-kernel-install\n"
     "                         Upgrade van de kernel toestaan. Standaard voert\n"
     "                         Vellomark Products Installer geen kernel-upgrades uit.\n"
     "\n"
     "Opmerking: bij installatie van een nieuwe kernel laat Vellomark Products Installer de \n"
     "oude kernel staan, zodat u er op elk moment naar kunt terugkeren.\n"
     "\n"},
    {"usage20",
     "    --install-system-only\n"
     "                         Alleen de systeempakketten installeren die vereist zijn\n"
     "                         voor de installatie van het product. Geen\n"
     "                         productpakketten installeren.\n"
     "\n"},
    {"usage30",
     "    --use-existing-ports\n"
     "                         Optie specifiek voor FreeBSD\n"
     "                         (U kunt deze gebruiken om de machine voor te bereiden op\n"
     "       de installatie van het product.)\n"
     "\n"
     "    --no-space-check     Pakketten installeren, ook als er weinig schijfruimte is.\n"
     "\n"
     " Gebruik de volgende opties voor het selecteren en installeren van pakketten\n"
     " en voor het instellen van mirrors:\n"
     "    --show-releases      Met deze optie haalt u een lijst op met de beschikbare\n"
     "                         productversies voor het besturingssysteem waarop\n"
     "                         Vellomark Products Installer wordt uitgevoerd. U krijgt\n"
     "                         een lijst met identifiers en omschrijvingen van releases.\n"
     "                         U hebt de identifiers van de releases nodig.\n"
     "\n"
     "    --show-all-releases  Met deze optie worden alle productversies getoond die\n"
     "                         beschikbaar zijn op de officiële update-server. In de\n"
     "                         eerste kolom staan de product-ID's, in de tweede kolom\n"
     "                         de ID's van de productversies en in de derde kolom de\n"
     "                         productnamen.\n"
     "\n"
     "    --show-os-list       Met deze optie ziet u op welke besturingssystemen de\n"
     "                         geselecteerde productversie kan worden uitgevoerd.\n"
     "\n"
     "    --show-components    Met deze optie krijgt u informatie over de componenten\n"
     "                         die beschikbaar zijn voor de geselecteerde productversie.\n"
     "                         De omschrijvingen en namen van de componenten worden\n"
     "                         getoond. U hebt de namen van de componenten nodig om\n"
     "                         extra componenten voor installatie te selecteren.\n"
     "\n"
     "    --show-packages      De extra pakketten tonen die vereist zijn voor de\n"
     "                         installatie van de geselecteerde componenten.\n"
     "\n"
     "    --mirror-os <id>     Met deze optie schakelt u de mirrorfunctie van\n"
     "                         Vellomark Products Installer in. Als u een mirror wilt\n"
     "                         maken van productversies voor verschillende\n"
     "                         besturingssystemen, geeft u deze optie voor elk\n"
     "                         besturingssysteem op.\n"
     "\n"
     "    --install-package <name>\n"
     "                         Het pakket met de opgegeven naam installeren\n"
     "    --reinstall-patch    Patches voor alle geselecteerde producten opnieuw\n"
     "                         installeren.\n"
     "\n"
     " Opties voor interactie met andere software:\n"
     "    --enable-xml-output  Met deze optie geeft Vellomark Products Installer alle\n"
     "                         uitvoer in XML-notatie. Let op: met deze optie meldt\n"
     "                         Vellomark Products Installer fouten niet met de\n"
     "                         afsluitcode. De afsluitcode is altijd nul en alle fouten\n"
     "                         worden in de XML-uitvoer gemeld.\n"
     "\n"
     "    --query-status       Met deze optie ziet u of Vellomark Products Installer\n"
     "                         actief is. U krijgt een afsluitcode (0 - Vellomark\n"
     "                         Products Installer is niet actief, 1 - Vellomark\n"
     "                         Products Installer wordt uitgevoerd en is bezig),\n"
     "                         of uitvoer in XML-notatie.\n"
     "\n"
     "    --check-updates      Met deze optie controleert u op de update-server of er\n"
     "                         updates zijn voor uw productversie. U krijgt een lijst\n"
     "                         met releases waarnaar u kunt bijwerken of upgraden.\n"
     "  Bijvoorbeeld:\n"
     "    --select-product-id corvex --check-updates\n"
     " (u moet eerst een product selecteren en daarna \n"
     "  opgeven wat u ermee wilt doen.)\n"
     "\n"
     "    --no-daemon          Het installatieproces op de voorgrond uitvoeren\n"
     "\n"
     "    --web-interface      Opent de webgebaseerde installatiewizard in een\n"
     "                         webbrowser.\n"
     "\n"
     "    --ssl-cert <file.pem>\n"
     "                         Geeft het zoekpad op naar het SSL-certificaat dat moet\n"
     "                         worden gebruikt voor het beveiligen van verbindingen.\n"
     "\n"
     "    --without-ssl        Geeft aan dat verbindingen met de webgebaseerde\n"
     "                         installatiewizard niet worden beveiligd.\n"
     "\n"
     " Opties specifiek voor FreeBSD:\n"
     "    --cvsup-host <hostname>\n"
     "                         Hostnaam van de CVS-server voor het ophalen van updates\n"
     "                         voor FreeBSD-poorten\n"
     "\n"
     " Opties voor het negeren van de detectie van het besturingssysteem:\n"
     "    --override-os-name <arg>\n"
     "                         De gedetecteerde naam van het besturingssysteem negeren\n"
     "\n"
     "    --override-os-vendor <arg>\n"
     "                         De gedetecteerde leverancier van het besturingssysteem\n"
     "                         negeren\n"
     "\n"
     "    --override-os-version <arg>\n"
     "                         De gedetecteerde versie van het besturingssysteem negeren\n"
     "\n"
     "    --override-os-arch <arg>\n"
     "                         De gedetecteerde architectuur van het besturingssysteem\n"
     "                         negeren\n"
     "\n"
     "    --override-environment <arg>\n"
     "                         De gedetecteerde omgeving negeren\n"
     "                         (mogelijke waarden zijn 'dedicated', 'qx', 'vserver')\n"
     "\n"
     " Opties voor interactieve interface:\n"
     "    --no-clear           Het scherm niet wissen bij het wisselen tussen de\n"
     "          pagina's van de wizard\n"
     "\n"
     " Algemene opties:\n"
     "    --target <dir>       De map waarin de gedownloade bestanden moeten worden\n"
     "                         opgeslagen.\n"
     "\n"
     "    --notify-email <email>\n"
     "                         Met deze optie stuurt Vellomark Products Installer u\n"
     "                         statusrapporten per e-mail. Een rapport van een\n"
     "                         geslaagde installatie bevat een lijst met geïnstalleerde\n"
     "                         of bijgewerkte pakketten met een gedetailleerd logboek.\n"
     "\n"
     "    --truncate-log       Het logbestand wissen bij het starten van Vellomark\n"
     "                         Products Installer\n"
     "\n"
     "    --separate-log       Bij elke start van Vellomark Products Installer een\n"
     "                         nieuw logbestand gebruiken\n"
     "\n"
     "    --debug              Gedetailleerde uitvoer naar het logbestand inschakelen\n"
     "\n"
     "    --version            De versie van Vellomark Products Installer tonen\n"
     "\n"
     "    --usage,\n"
     "    --help               Deze hulppagina weergeven\n"
     "\n"},

    // Error report
    {"error_sys_stable", "Niet alle pakketten zijn geïnstalleerd."},
    {"error_sys_unsure",
     "Waarschuwing! Niet alle pakketten zijn geïnstalleerd.\n"
     "Controleer of de services van uw systeem werken."},
    {"error_sys_broken", "Let op! Uw software werkt mogelijk niet."},
    {"error_rep_again", "Probeer de pakketten later opnieuw te installeren."},
    {"error_supp_none", "Los dit probleem op en probeer de pakketten opnieuw te installeren."},
    {"error_supp_maybe",
     "Los dit probleem op en probeer de pakketten opnieuw te installeren.\n"
     "Als u het probleem niet zelf kunt oplossen, neem dan voor hulp contact op met de technische "
     "ondersteuning van het product."},
    {"error_supp_need", "Neem contact op met de technische ondersteuning van het product."},
    {"error_supp_contacts",
     "U kunt op de volgende manieren contact opnemen met onze technische ondersteuning:\n\n"},
    {"error_supp_contacts_form", "- Dien een verzoek in via een online formulier op\n    %s\n\n"},
    {"error_supp_contacts_email", "- Verstuur een e-mailbericht naar\n   %s\n\n"},
    {"error_supp_contacts_phone", "- Bel\n    %s\n\n"},
    {"user_canceled", "Onderbroken door gebruiker"},
    {"wait_package_manager_step",
     "Annuleren: wachten tot de pakketbeheerder de huidige stap heeft voltooid."},

    // Status, service and run modes
    {"status_not_locked", "Vellomark Products Installer wordt niet uitgevoerd."},
    {"status_locked_by_another", "De update is vergrendeld door een ander updateproces."},
    {"status_daemon_launched", "Daemon van Vellomark Products Installer is gestart."},
    {"status_busy", "Er is al een andere instantie van Vellomark Products Installer actief."},
    {"not_canceled_yet",
     "Kan het proces op de achtergrond niet stoppen. De taak wordt nog uitgevoerd."},
    {"goto_webinterface_url",
     "\nDe webinterface is nu opgestart.\n  Ga met uw browser naar %s.\n\n"},
    {"webinterface_exit_by_timeout",
     " De Vellomark Products Installer is afgesloten vanwege een lange periode zonder "
     "activiteit."},

    // Progress stages and downloads
    {"download_file", "Downloaden van het bestanden "},
    {"download_done", "gereed."},
    {"progress_stage_init", "Vellomark Products Installer is gestart"},
    {"progress_stage_prep", "Bezig het systeem voor te bereiden"},
    {"progress_stage_resolv", "Pakket ophalen"},
    {"progress_stage_download", "Pakketten downloaden"},

    // Progress of the installation
    {"process_update_yum", "Bezig met bijwerken van het hulpprogramma Yum..."},
    {"process_clean_space", "Tijdelijke bestanden verwijderen..."},
    {"process_install_patches", "Bezig met installatie van patches?"},
    {"process_done", "gereed"},
    {"process_collecting_error_details", "Bezig met verzamelen van foutdetails in logbestand..."},
    {"process_apt_get_update", "Bezig met synchroniseren van de APT-pakketindexen van Debian..."},
    {"check_system_packages", "Controle van geïnstalleerde pakketten... "},
    {"read_system_packages",
     "Bezig met ophalen van informatie over de geïnstalleerde pakketten... "},
    {"install_start", "Bezig met starten van de installatie van pakketten"},
    {"install_remove", "Bezig met verwijderen van pakket "},
    {"install_install_package", "Bezig met installatie van het pakket "},
    {"install_install_port", "Bezig met installatie van de poort "},
    {"install_upgrade_port", "Bezig met upgrade van de port "},
    {"install_ok", "De installatie van de pakketten is geslaagd."},
    {"install_error", "Er zijn fouten opgetreden tijdens de installatie."},
    {"checking_comps_status", "Bezig met vaststellen van geïnstalleerde productcomponenten."},
    {"checking_deps", "Bezig met controleren of de pakketafhankelijkheden zijn herleid."},
    {"installling_pkgs", "Bezig met installatie van pakketten"},
    {"searching_need_pkgs",
     "Bezig met vaststellen van de pakketten die moeten worden geïnstalleerd."},
    {"installing_pkglist", "Bezig met installatie van de volgende pakketten:"},
    {"read_dir_pkglist", "Bezig met lezen van een lijst met pakketten vanuit de map "},
    {"read_dir_pkginfo", "Bezig met lezen van de informatie over de pakketten in de map %s..."},

    // Batch and wizard notices
    {"hostname_check_failed",
     "Uw hostnaam moet verwijzen naar het juiste IP-adres van uw server, tenzij u gebruik maakt "
     "van network address translation (NAT).\n"
     "\n"
     "Sluit Vellomark Products Installer af en corrigeer het probleem met de omzetting van de "
     "hostnaam. Probeer de installatie daarna opnieuw uit te voeren.\n"
     "U kunt de controle van de hostnaam overslaan en de installatie voortzetten. In dat geval kan "
     "de installer echter geen correcte installatie garanderen.\n"
     "Wilt u toch doorgaan?"},
    {"releases_reporter_no_updates",
     "Er zijn geen updates. U beschikt over de laatste versies van de geïnstalleerde componenten"},
    {"releases_reporter_list_empty", "Er zijn geen geschikte productversies"},
    {"components_allready_installed",
     "U beschikt al over de laatste versie van het product (de producten) en alle geselecteerde "
     "componenten. De installatie zal niet worden vervolgd."},
    {"kernel_in_install_list", "De installatie van een nieuwe kernel is vereist.\n"},
    {"kernel_update_question",
     "Wilt u de nieuwe systeemkernel installeren?\n"
     "U moet uw systeem opnieuw opstarten na de installatie van de nieuwe kernel."},
    {"need_also_message",
     "De componenten die u hebt geselecteerd vereisen de installatie van pakketten met de volgende "
     "componenten: \n"},
    {"packages_no_reqpackages",
     "Voor de installatie van de geselecteerde componenten zijn geen extra pakketten vereist."},
    {"install_again",
     "Opmerking: terwijl Vellomark Products Installer de pakketten installeerde, is er een nieuwe "
     "productbuild uitgebracht.\n"
     "Wilt u deze installeren?"},
    {"err_read_prodsinfo", "Kan geen productinformatie lezen vanuit het bestand "},
    {"err_apt_reference",
     "Waarschuwing: het configuratiebestand van Vellomark Products Installer bevat een onjuiste "
     "verwijzing\n"
     "naar de APT-pakketopslag. Van deze opslag wordt daarom geen mirror gemaakt."},
    {"err_chk_md5", "Kan geen checksum berekenen voor het bestand "},
    {"new_build_avail", "Waarschuwing: er is een nieuwe productbuild beschikbaar op de server."},
    {"ignored_hostname_chk",
     "Waarschuwing: de controle van de hostnaam is mislukt.\n"
     "%s\n"
     "Uw hostnaam moet verwijzen naar het juiste IP-adres van uw server, behalve\n"
     "als u gebruik maakt van network address translation (NAT).\n"
     "De installer zet de installatie voort zonder de controle van de hostnaam,\n"
     "maar het is mogelijk dat het product niet correct wordt geïnstalleerd.\n"},
    {"added_comps_by_deps",
     "De volgende componenten worden geïnstalleerd, omdat ze vereist zijn voor de componenten die "
     "u hebt geselecteerd:"},
    {"major_updates_skipped",
     "Beschikbare updates zijn niet geïnstalleerd, omdat dit grote updates zijn waarvoor "
     "installatie in batchmodus niet is toegestaan volgens de huidige instellingen van de optie "
     "--disable-major-updates.\n"},

    // Console dialog elements
    {"question_continue", "Wilt u doorgaan?"},
    {"wizard_current_settings", "Huidige instelling:"},
    {"wizard_listed_only", "Geef een van de genoemde karakters op."},
    {"wizard_no_item_num", "Er staat geen onderdeel met dit nummer in de lijst."},
    {"wizard_no_such_file", "Dit bestand of deze map bestaat niet"},
    {"wizard_invalid_input",
     "Om een onderdeel te selecteren of om de selectie ongedaan te maken, geeft u het juiste getal "
     "op.\n"
     "Om een handeling uit te voeren, geeft u de juiste letter op.\n"
     "Geef een getal of letter op: "},
    {"yesno_bottom",
     "Y) Ja;  N) Nee\n"
     "Geef Y op voor Ja (Yes), of N voor Nee (No): "},
    {"strong_yesno_bottom", "Typ Yes (ja) of No (nee): \n"},
    {"message_press_enter", "(druk op Enter om verder gaan)"},
    {"err_no_pagers", "Waarschuwing: kan de hulpprogramma's 'less' en 'more' niet vinden."},
    {"retype_password", "Wachtwoord opnieuw invoeren: "},

    // Hello page
    {"hello_page_hdr", "Welkom bij de Vellomark installatie- en upgradewizard!"},
    {"hello_page_body1",
     "Deze wizard zal u door het proces van installatie of upgrade leiden. Zorg dat u een "
     "reservekopie van uw gegevens hebt gemaakt voordat u een Vellomark product installeert of "
     "bijwerkt."},
    {"hello_page_body2",
     "Om te beginnen met de installatie of upgrade, drukt u op N en vervolgens op Enter.\n"
     "Om de Installer te beëindigen, drukt u op Q en vervolgens op Enter."},
    {"hello_page_body3",
     "------ BELANGRIJK ------\n"
     "\n"
     "* Maak voordat u een product van Vellomark installeert of een upgrade uitvoert\n"
     "altijd eerst een reservekopie van uw gegevens.\n"
     "\n"
     "* Een nieuwe installatie van een of meer producten moet worden uitgevoerd \n"
     "op een schone server. Alleen het besturingssysteem met de netwerkoptie mag zijn "
     "geïnstalleerd."},
    {"hello_page_bottom",
     "N) Volgende pagina;  Q) Installatie annuleren\n"
     "Selecteer optie [N]: "},

    // Source page
    {"source_page_hdr", "Selecteer softwarebron van product"},
    {"source_page_body",
     "U kunt producten installeren vanaf een van de volgende bronnen:\n"
     "\n"
     " * Lokale media\n"
     " * Officiële server van Vellomark\n"
     " * Andere netwerksite\n"},
    {"source_product_source", " Producten installeren vanaf "},
    {"source_system_source", " Installeer de vereiste systeempakketten vanaf "},
    {"source_target_dir", "Gedownloade bestanden opslaan in: "},
    {"source_from_tavik", "Vellomark-server"},
    {"source_from_network", "Andere netwerksite"},
    {"source_from_local", "Lokale media"},
    {"source_page_bottom",
     "N) Volgende pagina; P) Terugkeren;  Q) Installatie annuleren\n"
     "S) Bron wijzigen; T) Doelmap wijzigen;\n"
     "Selecteer een optie en druk op ENTER [N]: "},
    {"source_select_source",
     "Geef de locatie op van de distributiepakketten van het product:\n"
     "(1) Lokaal medium, (2) Officiële update-server van Vellomark, (3) Andere server: "},
    {"source_enter_path", "Geef een absoluut zoekpad op naar het bestand .inf3"},
    {"source_enter_url", "Geef de URL op van de map waarin het .inf-bestand staat"},
    {"source_enter_target",
     "Geef het zoekpad op naar de map waarin de gedownloade productpakketten worden opgeslagen"},

    // Proxy page
    {"proxy_page_hdr", "Instellingen HTTP-proxy"},
    {"proxy_page_body",
     "Als u zich achter een firewall bevindt en u maakt gebruik van een HTTP-proxy, vermeld dan "
     "hieronder uw proxyserver.\n"
     "Als voor uw proxy verificatie vereist is, dan selecteert u \"Verificatie gebruiken\" en "
     "geeft u de gebruikersnaam en het wachtwoord op."},
    {"proxy_no_proxy", " Geen proxy gebruiken."},
    {"proxy_page_bottom",
     "N) Volgende pagina; P) Terugkeren;  Q) Installatie annuleren;\n"
     "S) Selecteer proxy-server; A) Verificatie gebruiken;\n"
     "Selecteer de juiste optie [N]: "},
    {"proxy_enter_host", "Hostnaam van proxy opgeven (een lege tekst betekent geen proxy)"},
    {"proxy_enter_port", "Poortnummer van proxy opgeven"},
    {"proxy_enter_username",
     "Gebruikersnaam opgeven (een lege tekst betekent dat geen verificatie vereist is)"},
    {"proxy_enter_password", "Voer uw wachtwoord in"},
    {"proxy_proxy_host", " Gebruik proxy op host:port "},
    {"proxy_no_auth", " Geen proxy-verificatie gebruiken."},
    {"proxy_auth", " Verificatie bij proxy als gebruiker "},

    // Releases page
    {"releases_page_hdr", "Selecteer de gewenste producten en hun versies"},
    {"releases_page_body", "De volgende productversies zijn beschikbaar:"},
    {"releases_page_bottom",
     "N) Ga naar de volgende pagina; P) Ga naar de vorige pagina; Q) Annuleer installatie\n"
     "Om een versie te selecteren, voert u het betreffende getal in;\n"
     "Selecteer optie [N]: "},
    {"releases_no_avail",
     "De installatie kan niet worden voortgezet omdat uw besturingssysteem\n"
     "\"%s\" niet wordt ondersteund.\n"
     "\n"
     "Zie http://www.vellomark.example/products/tavik/requirements/ voor\n"
     "de volledige lijst van ondersteunde besturingssystemen.\n"},
    {"releases_no_selected", "U hebt geen versie geselecteerd."},
    {"releases_upgrade_request1", "U beschikt over productversie "},
    {"releases_upgrade_request2", " is geïnstalleerd.\nWilt u deze bijwerken?"},

    // Installation types page
    {"insttypes_page_hdr", "Selecteer het installatietype"},
    {"insttypes_page_hdr1", "Selecteer het installatietype voor %s"},
    {"insttypes_page_body", "Installatietypen voor het product:"},
    {"insttypes_page_bottom",
     "N) Vervolg de installatie met het geselecteerde type; P) Ga naar de vorige pagina; Q) "
     "Annuleer de installatie;\n"
     "L) Overzicht, en mogelijkheid tot wijziging van voor installatie gemarkeerde componenten\n"
     "Om een installatietype te selecteren of een ander product te kiezen, geeft u het "
     "betreffende getal op;\n"
     "Selecteer optie [N]: "},

    // FreeBSD ports page
    {"ports_page_hdr", "Selecteer de bron voor systeemupdates"},
    {"ports_page_body1", "URL of lokaal zoekpad naar de tarball van de FreeBSD-poortcollectie:"},
    {"ports_page_body15", "De FreeBSD-poortcollectie uitpakken naar de volgende map:"},
    {"ports_page_body2",
     "Gebruik in plaats van de standaardlocatie voor distributiebestanden het volgende (URL of "
     "lokaal zoekpad)"},
    {"ports_page_body3", "Poortupdates:"},
    {"ports_donot_update", "Poorten niet bijwerken"},
    {"ports_update_by", "Poorten bijwerken met "},
    {"ports_default_sites", "Standaardsites gebruiken"},
    {"ports_do_csvup", "Wilt u uw poortcollectie bijwerken?"},
    {"ports_cvsup_file_exist", "Het bestaande bestand '/usr/local/etc/supfile' overschrijven?"},
    {"ports_enter_cvs_host",
     "Geef de hostnaam of het IP-adres van de server met de poortopslag op"},
    {"ports_enter_fileurl", "Geef de bestandsnaam of URL van het poortarchief op"},
    {"ports_enter_urls_sep_by_spaces", "Geef URL's op, gescheiden door spaties"},
    {"ports_dont_touch",
     "Het is aan te raden om het poortsnapshot te gebruiken dat met \n"
     "dit product is meegeleverd. Dat heeft de volgende voordelen: \n"
     "er zijn voorgecompileerde pakketten met systeembinaries beschikbaar voor \n"
     "dit snapshot, waardoor u het product sneller kunt installeren.\n"
     "Het product is getest op dit snapshot, maar wij kunnen niet garanderen dat \n"
     "het product functioneert zoals verwacht op andere poortsnapshots.\n"
     "\n"
     "Wilt u desondanks gebruik maken van uw geïnstalleerde poorten?"},
    {"ports_page_bottom1", "N) Volgende pagina; P) Terugkeren;  Q) Installatie annuleren\n"},
    {"ports_page_bottom2", "S) Wijzig bron van poortcollectie;\n"},
    {"ports_page_bottom3",
     "M) Mastersite instellen;\n"
     "U) Instellingen voor poortupdates;\n"
     "\n"
     "Selecteer optie [N]: "},

    // Components page
    {"components_page_hdr", "Hoofdlijst van componenten"},
    {"components_page_hdr1", "Lijst met hoofdcomponenten voor "},
    {"components_page_body1", "Componenten tonen voor het product:"},
    {"components_page_body2", "Selecteer de componenten van %s die u wilt installeren:"},
    {"components_page_body3", "Selecteer de componenten die u wilt installeren:"},
    {"components_page_num_selected", "%s van %s componenten geselecteerd"},
    {"components_page_bottom_head_main",
     "N) Volgende pagina; P) Terugkeren;  Q) Installatie annuleren;\n"
     "A) Alles selecteren; D) Selectie opheffen;\n"},
    {"components_page_bottom_head_group",
     "(A) Alles selecteren, (D) Selectie opheffen, \n"
     "(L) Terug naar de lijst met componenten,  (Q) Installatie annuleren\n"},
    {"components_page_bottom_toggle_components",
     "Om een component te selecteren of om de selectie ongedaan te maken, voert u het getal van "
     "het component in;\n"},
    {"components_page_bottom_toggle_groups",
     "Geef getal op om tussen componenten te schakelen of voor een groepsoverzicht;\n"},
    {"components_page_bottom_bottom_main",
     "Geef het getal of karakter van de gewenste actie op [N]: "},
    {"components_page_bottom_bottom_group",
     "Geef het getal of karakter van de gewenste actie op [L]: "},
    {"components_need_also",
     "Om dit component te installeren, moet u ook de volgende componenten selecteren"},
    {"components_uncheck_also",
     "Om de selectie van dit component op te heffen, moet u ook de selectie van de volgende "
     "afhankelijke componenten opheffen"},
    {"components_select_them", "Wilt u deze selecteren?"},
    {"components_deselect_them", "Wilt u de selectie hiervan opheffen?"},
    {"components_atleast_one", "Om door te gaan, moet u ten minste één component selecteren."},

    // Settings page
    {"options_page_hdr", "Specificatie van parametercomponenten"},
    {"options_page_body1",
     " componenten die zijn geselecteerd voor installatie vereisen dat u bepaalde parameters "
     "instelt.\n"},
    {"options_page_body2", "Parameters voor %s componenten vereisen specificatie.\n"},
    {"options_page_body3", "U moet nu elke parameter instellen waarnaar wordt gevraagd.\n"},
    {"options_page_body4", "De parameters voor alle componenten zijn al ingesteld.\n"},
    {"options_page_body5",
     "\n"
     "Component '%s': alle vereiste parameters zijn ingesteld.\n"
     "\n"
     "R) Zojuist ingevoerde waarden opnieuw instellen; N) Doorgaan\n"
     "Selecteer optie [N]: "},
    {"options_page_body7", "Geef het nummer op van het onderdeel van uw keuze [%s]: "},
    {"options_page_bottom",
     "N) Begin met specificatie van parameters voor alle componenten,\n"
     "L) Terug naar hoofdlijst van componenten, Q) Installatie annuleren\n"
     "Selecteer optie [N]: "},
    {"options_page_bottom2",
     "N) Begin met specificatie van parameters voor alle componenten;\n"
     "U) Alleen niet-gedefinieerde parameters instellen;\n"
     "L) Terug naar hoofdlijst van componenten; Q) Installatie annuleren\n"
     "Selecteer optie [N]: "},
    {"options_page_bottom3",
     "R) Parameters voor alle componenten opnieuw instellen;\n"
     "N) Instellen van parameters overslaan;\n"
     "L) Terug naar de hoofdlijst van componenten; Q) Installatie annuleren\n"
     "Selecteer optie [N]: "},

    // Packages page
    {"packages_page_hdr", "Bezig uw systeem voor te bereiden voor productinstallatie"},
    {"packages_page_body1", "Er zijn "},
    {"packages_page_body2",
     " pakketten die zijn vereist om het product goed te laten werken, maar die niet zijn "
     "gevonden in uw systeem.\n"},
    {"packages_page_body3", "Er zijn "},
    {"packages_page_body4",
     " pakketten die moeten worden bijgewerkt \nom het product te kunnen installeren.\n"},
    {"packages_page_body5", "Er zijn "},
    {"packages_page_body6",
     " pakketten die zijn geïnstalleerd, maar die zullen worden verwijderd.\n"},
    {"packages_install_kernel",
     "Waarschuwing: er moet een nieuwe systeemkernel worden geïnstalleerd."},
    {"packages_page_bottom",
     "N) Pakketten installeren;\n"
     "S) Toon een lijst met pakketten; L) Terug naar de hoofdlijst met componenten;\n"
     "Q) Installatie annuleren;\n"
     "Selecteer optie [N]: "},

    // Disk space page
    {"diskspace_page_hdr", "Bezig met vaststellen van de hoeveelheid vrije schijfruimte"},
    {"diskspace_page_body1",
     "Product- en besturingssysteempakketten zullen worden gedownload en opgeslagen in de map '"},
    {"diskspace_page_body2", "Vereiste schijfruimte: "},
    {"diskspace_page_body3", "Beschikbare schijfruimte: "},
    {"diskspace_page_bottom",
     "N) Volgende pagina; P) Terugkeren; Q) Installatie annuleren\n"
     "Selecteer optie [N]: "},
    {"err_get_free_space",
     "Waarschuwing! Kan de hoeveelheid vrije schijfruimte niet vaststellen: "},

    // FreeBSD ports back end
    {"freebsd_configurator_remove_packages",
     "Bezig met verwijderen van overbodige pakketten uit het systeem."},
    {"err_port_mtime", "Kan de tijd van aanmaken van de poort niet ophalen vanuit "},
    {"err_rm_tmpdir", "Waarschuwing! Verwijderen van de tijdelijke map is mislukt "},
    {"prep_ports", "Bezig met voorbereiden van de poorten voor de productinstallatie:"},
    {"install_portupgrade", "Bezig met installatie van het hulpprogramma portupgrade?"},
    {"deploying_sysports", "Bezig met installatie van het FreeBSD-poortarchief..."},
    {"deploying_prodports", "Installeren van productpoorten?"},
    {"install_cvsup", "Bezig met installatie van het hulpprogramma cvsup..."},
    {"updating_ports", "Bezig met bijwerken van de poorten met het hulpprogramma cvsup..."},
    {"downloading_ports_index", "Bezig met downloaden van de poortindex..."},
    {"err_downl_ports_index", "Waarschuwing: downloaden van de poortindex is mislukt."},
    {"no_ports_index", "Er is geen poortindex gevonden in het systeem."},
    {"gen_ports_index", "Bezig met aanmaken van een poortindexbestand. Dit kan tot een uur duren."},
    {"err_set_port_options", "Waarschuwing: instellen van de opties is mislukt voor de poort "},
    {"err_read_port_options",
     "Waarschuwing: lezen van de standaardopties is mislukt voor de poort "},
    {"indexing_prod_ports", "Omschrijvingen voor productpoorten toevoegen aan poortindex?"},
    {"updating_ports_binindex", "Bezig met bijwerken van de binaire poortindex."},
    {"err_update_ports_binindex", "Waarschuwing: kan de binaire index niet bijwerken."},
    {"updating_pkg_dbase",
     "Bezig met bijwerken van de pakketdatabase met het hulpprogramma pkgdb..."},
    {"err_update_pkg_dbase", "Waarschuwing: bijwerken van de pakketdatabase is mislukt."},
    {"err_update_binindex", "Waarschuwing: kan de binaire index niet bijwerken."},

    // Debian back end and other warnings
    {"err_send_mail", "Waarschuwing: verzenden van het installatierapport per e-mail is mislukt."},
    {"err_set_proxyvar", "Waarschuwing: kan de omgevingsvariabele http_proxy niet instellen."},
    {"err_no_packages", "U hebt niet opgegeven welke pakketten moeten worden geïnstalleerd."},
    {"warn_apt_cdrom_in_source",
     "Waarschuwing: er zijn cd/dvd-bronnen gevonden in de lijst met APT-bronnen.\n"
     "Hierdoor kan Vellomark Products Installer blijven hangen wanneer APT iets probeert te "
     "installeren vanaf de cd/dvd."},

    // Container agent
    {"qxagent_using",
     "Vellomark Containers is gedetecteerd. Probeert nu verbinding te maken met QXAgent..."},
    {"err_qxagent_connect_rsn", "Waarschuwing! Verbinding met QXAgent is mislukt: "},
    {"err_qxagent_connect", "Waarschuwing: verbinding met QXAgent is mislukt."},
    {"qxagent_ready", "De verbinding met QXAgent is gemaakt."},
    {"no_base_nimbo",
     "Waarschuwing: er is geen Nimbo-sjabloon voor het basiscomponent gevonden op de node."},
    {"std_tmpl_detected",
     "Waarschuwing: kan het product niet installeren met Nimbo-sjablonen, omdat er "
     "standaardsjablonen zijn gevonden in de Container."},
    {"installing_using_nimbo",
     "Bezig met installatie van de geselecteerde componenten met behulp van Nimbo-sjablonen."},
    {"qxagent_succeed", "QXAgent heeft de pakketten geïnstalleerd."},
    {"err_qxagent_resp", "Waarschuwing: er is een onjuist antwoord ontvangen van QXAgent."},
    {"reading_node_nimbolist",
     "Bezig met lezen van een lijst met Nimbo-sjablonen die beschikbaar zijn op de node..."},
    {"err_read_node_nimbolist", "Waarschuwing: kan geen lijst met sjablonen lezen vanaf de node."},
    {"reading_vps_nimbolist",
     "Bezig met lezen van een lijst met sjablonen die in de Container zijn geïnstalleerd."},
    {"nimbolist_to_upgrade", "De volgende sjablonen in de Container worden bijgewerkt:"},
    {"nimbolist_to_install", "De volgende sjablonen worden in de Container geïnstalleerd:"},
    {"qxagent_new_packages", "De volgende nieuwe pakketten worden in de Container geïnstalleerd:"},

    // Dependency report
    {"err_dep_from_pkg_unresolved",
     "%s: er zijn geen geschikte oplossingen gevonden\n"
     "voor de afhankelijkheid \"%s\".\n"},
    {"err_pkg_downgrade",
     "Kan het pakket '%s' niet terugzetten naar versie %s:\n"
     "  versie %s is op dit moment geïnstalleerd."},
    {"err_pkg_clash", "De pakketten \"%s\" en \"%s\" kunnen niet tegelijk worden geïnstalleerd"},
    {"err_pkg_fileconfl", "vanwege het conflict met het bestand \"%s\""},
    {"err_pkg_depconfl", "omdat \"%s\" conflicteert met \"%s\"."},
    {"pkg_select_reason", "Het pakket \"%s\" is gekozen vanwege de volgende afhankelijkheden:"},
    {"pkg_select_depend", "    \"%s\" van \"%s\""},
    {"deps_report_head", "Het volgende kan de oorzaak zijn van het mislukken van de installatie:"},
    {"deps_long_report",
     "Er zijn ook andere problemen vastgesteld. Zie voor details\n"
     "het logbestand: %s.\n"},
};

}  // namespace

// Returns a span over every row of kRows. The span takes its size from the array type, so adding
// or removing a row needs no count kept by hand. The span only points at the array and copies no
// rows. Because kRows has static storage, the span stays valid for the whole run of the program.
// Unlike the Traditional Chinese web table, which returns an empty span, this one always has rows
// for the caller to read.
std::span<const MessageRow> dutchConsoleRows() { return kRows; }
