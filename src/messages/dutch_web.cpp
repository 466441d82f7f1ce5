// The Dutch texts of the web interface pages.
#include "messages/translated_tables.h"

namespace {

// Holds each key of the web interface paired with its Dutch text, as a constexpr array built at
// compile time. The anonymous namespace gives it internal linkage, so other files can define their
// own kRows without a link clash. Some texts carry HTML markup such as <br> and a link to
// preferences.html, so keep those tags intact when editing. web_releases_no_avail has one %s,
// inside the parentheses after the operating system word. Write "\\n" in the two cancel-confirm
// texts to store a backslash and an n, not the newline that "\n" gives in
// web_products_allready_installed.
constexpr MessageRow kRows[] = {
    // Page frame and login page
    {"web_caption", "Vellomark Products Installer"},
    {"web_copyright", "2005-2026 Vellomark."},
    {"web_intro1", "Producten van Vellomark installeren en bijwerken met"},
    {"web_intro2", "Vellomark Products Installer"},
    {"web_language", "Taal"},
    {"web_user_notice",
     "U moet zich aanmelden met een gebruikersaccount van het besturingssysteem. Het account moet "
     "het recht hebben om software te installeren."},
    {"web_login", "Gebruikersnaam"},
    {"web_password", "Wachtwoord"},
    {"web_submit_user", "Aanmelden"},
    {"web_copyright_notice", "Alle rechten voorbehouden."},
    {"web_bad_login",
     "Kan u niet aanmelden. Controleer of u de juiste gebruikersnaam en het juiste wachtwoord hebt "
     "opgegeven en of het gebruikersaccount in het systeem bestaat."},
    {"web_wait_note", "Bezig met laden van uw systeemconfiguratie... Dit kan enkele minuten duren"},
    {"web_short_intro", "Producten van Vellomark installeren en bijwerken"},
    {"web_short_or_intro", "Producten van Vellomark installeren of bijwerken"},
    {"web_summary_page", "Samenvatting"},
    {"web_preferences_page", "Bijwerken van bron- en installatie-instellingen"},
    {"web_yarrowby_using",
     "Door het gebruik van Vellomark Product Installer geeft u aan akkoord te gaan met de"},
    {"web_terms_conditions", "Regels en voorwaarden"},

    // Summary page
    {"web_ins_upg_product", "Product installeren of upgraden"},
    {"web_ins_upg_product_rem", "Een nieuw product installeren of een bestaand product upgraden"},
    {"web_update_components", "Componenten bijwerken"},
    {"web_update_components_rem", "De componenten bijwerken waarvoor updates beschikbaar zijn"},
    {"web_add_components", "Componenten toevoegen"},
    {"web_add_components_rem", "Componenten toevoegen aan een geïnstalleerd product"},
    {"web_products_summary", "Samenvatting producten:"},
    {"web_product_upgrade_avail", "Laatste beschikbare versie:"},
    {"web_product_update_avail", "Er zijn updates voor componenten beschikbaar"},
    {"web_product_not_installed", "niet geïnstalleerd"},
    {"web_prodversion_details", "Details"},
    {"web_product_details", "Productomschrijving"},
    {"web_releases_no_avail",
     "Er zijn geen producten voor uw besturingssysteem<br>( %s ) beschikbaar<br> vanaf de "
     "geselecteerde bron.<br><br>U kunt proberen om een <a href=\"preferences.html\">andere "
     "bron</a> te gebruiken.<br>"},
    {"web_warn_server",
     "De update-server is op dit moment niet beschikbaar. Er kan daarom geen informatie worden "
     "weergegeven over beschikbare en reeds geïnstalleerde producten en er kunnen ook geen "
     "handelingen worden uitgevoerd."},
    {"web_try_reconnect", "Probeer opnieuw verbinding te maken"},
    {"web_warn_server_or", ", of"},
    {"web_check_settings", "controleer de instellingen van de update-server"},
    {"web_warn_server_end", "."},

    // Self-upgrade notices
    {"web_selfupgrade_prepare",
     "Bezig met downloaden van nieuwe versie Vellomark Products Installer..."},
    {"web_selfupgrade_ready", "Update Vellomark Products Installer is uitgevoerd."},
    {"web_selfupgrade_autorefresh1",
     "Deze pagina zal over enige tijd automatisch worden vernieuwd.<br>Als u tegen problemen "
     "aanloopt, volg dan deze "},
    {"web_selfupgrade_autorefresh2", "link"},
    {"web_selfupgrade_autorefresh3", "."},

    // Preferences page
    {"web_product_source", "Bron voor Vellomark-producten en updates"},
    {"web_download_from", "Installatiebestanden downloaden vanaf"},
    {"web_official_server", "Officiële update-server van Vellomark"},
    {"web_mirror_server", "Mirror-server"},
    {"web_local_media", "Lokale media"},
    {"web_storage_directory", "Installatiebestanden opslaan in de map"},
    {"web_mirror_url", "URL naar de map met .inf3-bestand "},
    {"web_local_path", "Absoluut zoekpad naar het bestand .inf3 "},
    {"web_proxy_using", "Verbinden via een proxyserver"},
    {"web_proxy_address", "Adres en poort van de proxyserver"},
    {"web_proxy_auth", "Verificatie vereist"},
    {"web_freebsd_ports", "FreeBSD-poorten"},
    {"web_ports_snapshot", "Poortsnapshot gebruiken"},
    {"web_ports_tarball", "URL naar de tarball van de FreeBSD-poortcollectie"},
    {"web_ports_unpack_dir", "Poortcollectie uitpakken naar de volgende map:"},
    {"web_ports_cvsup", "Poorten bijwerken met het hulpprogramma cvsup"},
    {"web_ports_cvsup_url", "vanaf URL"},
    {"web_mastersite_override",
     "Gebruik in plaats van de standaardlocatie voor distributiebestanden het volgende"},
    {"web_mastersite_hint", "Eén URL of lokaal zoekpad per regel"},
    {"web_installer_settings", "Instellingen van de installer"},
    {"web_interface_language", "Taal van de interface"},
    {"web_save_preferences", "Opslaan"},
    {"web_discard_changes", "Wijzigingen annuleren"},
    {"web_required_preferences", " - vereiste velden"},
    {"web_bad_fields_values",
     "Sommige velden bevatten onjuiste waarden. Geef de juiste waarden op."},

    // Product selection page
    {"web_select_products", "Selecteer de producten die u wilt installeren of upgraden:"},
    {"web_preview_components", "Selectie van componenten bekijken"},
    {"web_installed_version", "Geïnstalleerde versie:"},
    {"web_installation_type", "Type installatie:"},
    {"web_upgrade_to", "Upgrade naar:"},
    {"web_continue", "Verder"},
    {"web_cancel_installation", "Installatie annuleren"},
    {"web_products_allready_installed",
     "U beschikt al over de laatste productversie.\nDe installatie zal niet worden vervolgd."},
    {"web_bestwith_intro",
     "De door u geselecteerde productversies werken niet goed samen. U wordt aangeraden de "
     "productversies als volgt te selecteren:"},
    {"web_bestwith_outtro",
     "Selecteer andere productversies of klik Doorgaan om door te gaan met de geselecteerde "
     "productversies."},
    {"web_works_better", " werkt beter met "},
    {"web_instead_of", "U hebt geselecteerd: "},
    {"web_iup_cancel_confirm",
     "Installatie van product is niet afgerond.\\nWilt u toch annuleren?"},
    {"web_install_cancel_confirm",
     "Installatie van product is niet afgerond.\\nWilt u toch annuleren?"},

    // Components page
    {"web_components_intro",
     "Selecteer de componenten die u wilt installeren of bijwerken. Schakel de selectievakjes uit "
     "van de componenten die u niet wilt installeren of bijwerken. Als een nieuwe productversie "
     "alternatieve componenten bevat, dan is het component dat nu wordt gebruikt gemarkeerd met "
     "een "
     "sterretje (*)."},
    {"web_components_add",
     "Selecteer de componenten die u wilt toevoegen. Componenten die al zijn geïnstalleerd, zijn "
     "automatisch geselecteerd. Als er alternatieve componenten zijn, dan zijn de nu geselecteerde "
     "componenten gemarkeerd met een sterretje (*)."},
    {"web_components_update",
     "Hieronder staat een lijst met componenten waarvoor updates beschikbaar zijn. Selecteer de "
     "componenten die u wilt bijwerken."},
    {"web_components_all_select", "Alles selecteren"},
    {"web_components_all_deselect", "Geen"},
    {"web_compcount1", ""},
    {"web_compcount2", " van "},
    {"web_compcount3", " geselecteerd"},
    {"web_show_only_installed", "Alleen niet-geïnstalleerde componenten tonen"},
    {"web_add_components_intro", "Productcomponenten toevoegen"},
    {"web_update_components_intro", "Productcomponenten bijwerken"},
    {"web_components_deps_intro1",
     "Installatie van de geselecteerde componenten vereist dat ook de volgende componenten worden "
     "geïnstalleerd:"},
    {"web_components_deps_intro2", ""},
    {"web_components_deps_outtro",
     "Klik op Verder om alle vereiste componenten te installeren. Om de installatie van "
     "componenten "
     "ongedaan te maken, zorgt u dat er geen enkel selectievakje is geselecteerd."},
    {"web_compdep_for", "Voor "},
    {"web_cancel_modifying", "Aanpassen annuleren"},
    {"web_cancel_updating", "Bijwerken annuleren"},
    {"web_install_product_legend1", "Status van componenten: "},
    {"web_install_product_legend2", "up-to-date"},
    {"web_install_product_legend3", "beschikbare updates"},
    {"web_install_product_legend4", "niet geïnstalleerd"},
    {"web_ac_cancel_confirm",
     "Het toevoegen van componenten is niet voltooid. \\nWilt u toch annuleren?"},
    {"web_uc_cancel_confirm",
     "Het bijwerken van de componenten is niet voltooid.\\nWilt u toch annuleren?"},

    // Settings page
    {"web_components_params",
     "Voor sommige componenten die zijn geselecteerd voor installatie of upgrade moet u bepaalde "
     "parameters opgeven. Alle velden zijn vereist."},
    {"web_bad_param_values",
     "Sommige velden zijn leeg of bevatten onjuiste waarden. Geef de vereiste informatie op."},
    {"web_params_note", "Alle velden zijn vereist"},

    // Installation progress page
    {"web_progress_install", "Installeren"},
    {"web_progress_upgrade", "Upgraden naar"},
    {"web_progress_waiting", "Wachten?"},
    {"web_progress_installed", "Geïnstalleerd"},
    {"web_progress_upgraded", "Upgrade voltooid"},
    {"web_progress_failed", "Mislukt"},
    {"web_inprogress", "Bezig met uitvoering?"},
    {"web_progress_caption", "Verwerkte producten:"},
    {"web_operations_log", "Logboek:"},
    {"web_progress_inactivity",
     "Opmerking: de installer wordt automatisch afgesloten na 30 minuten zonder activiteit. In dat "
     "geval moet u de installer opnieuw starten om verder te werken."},

    // Backend answer errors
    {"web_err_pl_responce_no_root", "Onjuist antwoord van de backend: geen hoofdelement."},
    {"web_err_pl_responce_wrong_root", "Onjuist antwoord van de backend: verkeerd hoofdelement."},
    {"web_err_pl_responce_no_status",
     "Onjuist antwoord van de backend: het statuskenmerk ontbreekt."},
    {"web_err_pl_responce_no_prodname", "Onjuist antwoord van de backend: productnaam ontbreekt."},
};

}  // namespace

// Gives callers a read-only view of every Dutch web row, in the order they appear in kRows. The
// span's length comes from the array itself, so adding or removing a row needs no other change
// here. The span points at the static array instead of copying it, so it stays valid for the whole
// run of the program. Nothing here checks for repeated keys. Several keys hold pieces of one
// sentence, such as the web_warn_server group and web_selfupgrade_autorefresh1 to 3. The leading
// and trailing spaces in those pieces separate the joined parts, so keep them when changing the
// text.
std::span<const MessageRow> dutchWebRows() { return kRows; }
