// The English texts of the web interface pages.
#include "messages/english_tables.h"

namespace {

// Each row pairs a lookup key with its English text, and the texts must match what callers do with
// them. Some texts are fragments that callers put together, so their leading and trailing spaces
// matter: web_compcount1 to 3 wrap two numbers, as in "3 of 7 selected", and web_warn_server
// through web_warn_server_end build one sentence. web_releases_no_avail takes exactly one %s and
// carries HTML links. The confirm texts hold a backslash followed by n, not a newline, while
// web_products_allready_installed holds a real newline. Keys are looked up as written, so they
// must not be renamed.
constexpr MessageRow kRows[] = {
    // Page frame and login page
    {"web_caption", "Vellomark Products Installer"},
    {"web_copyright", "2005-2026 Vellomark."},
    {"web_intro1", "Install and update Vellomark products with"},
    {"web_intro2", "Vellomark Products Installer"},
    {"web_language", "Language"},
    {"web_user_notice",
     "You must log in to the user account in the operating system. The account must be assigned "
     "the right to install software."},
    {"web_login", "Login name"},
    {"web_password", "Password"},
    {"web_submit_user", "Log In"},
    {"web_copyright_notice", ""},
    {"web_bad_login",
     "Unable to log you in. Check whether you entered the right login name and password, and that "
     "the user account exists in the system."},
    {"web_wait_note", "Loading your system configuration... It might take several minutes"},
    {"web_short_intro", "Install and Update Vellomark Products"},
    {"web_short_or_intro", "Install or Upgrade Vellomark Products"},
    {"web_summary_page", "Summary"},
    {"web_preferences_page", "Updates source and installation settings"},
    {"web_yarrowby_using", "By using Vellomark Products Installer, you agree to the"},
    {"web_terms_conditions", "Terms and Conditions"},

    // Summary page
    {"web_ins_upg_product", "Install or Upgrade Product"},
    {"web_ins_upg_product_rem", "Install a new product or upgrade an existing one"},
    {"web_update_components", "Update Components"},
    {"web_update_components_rem", "Update the components for which there are available updates"},
    {"web_add_components", "Add Components"},
    {"web_add_components_rem", "Add components for an installed product"},
    {"web_products_summary", "Products summary:"},
    {"web_product_upgrade_avail", "Latest version available:"},
    {"web_product_update_avail", "Component updates are available"},
    {"web_product_not_installed", "Not installed"},
    {"web_prodversion_details", "Details"},
    {"web_product_details", "Product description"},
    {"web_releases_no_avail",
     "There are no products for your operating system<br>( %s ) available<br> from the selected "
     "source.<br><br>You can try <a href=\"preferences.html\">using another source</a>.<br>"},
    {"web_warn_server",
     "The Updates server is not accessible at the moment. Therefore, no information about "
     "available and already installed products and updates can be shown, and no operations can be "
     "performed."},
    {"web_try_reconnect", "Try reconnecting"},
    {"web_warn_server_or", ", or"},
    {"web_check_settings", "check the Updates server settings"},
    {"web_warn_server_end", "."},

    // Self-upgrade notices
    {"web_selfupgrade_prepare", "Downloading new Vellomark Products Installer version..."},
    {"web_selfupgrade_ready", "Vellomark Products Installer was updated."},
    {"web_selfupgrade_autorefresh1",
     "This page will automatically refresh in a while.<br>If you experience any difficulties, "
     "follow this "},
    {"web_selfupgrade_autorefresh2", "link"},
    {"web_selfupgrade_autorefresh3", "."},

    // Preferences page
    {"web_product_source", "Vellomark products and updates source"},
    {"web_download_from", "Download installation files from"},
    {"web_official_server", "Official Vellomark Updates server"},
    {"web_mirror_server", "Mirror server"},
    {"web_local_media", "Local media"},
    {"web_storage_directory", "Store installation files in directory"},
    {"web_mirror_url", "URL to the directory with .inf3 file "},
    {"web_local_path", "Absolute path to the .inf3 file "},
    {"web_proxy_using", "Connect using a proxy"},
    {"web_proxy_address", "Proxy address and port"},
    {"web_proxy_auth", "Require authentication"},
    {"web_freebsd_ports", "FreeBSD ports"},
    {"web_ports_snapshot", "Use ports snapshot"},
    {"web_ports_tarball", "URL to FreeBSD ports collection tarball"},
    {"web_ports_unpack_dir", "Unpack ports collection to directory"},
    {"web_ports_cvsup", "Update ports using the cvsup utility"},
    {"web_ports_cvsup_url", "from URL"},
    {"web_mastersite_override",
     "Override the default location for distribution files with the following"},
    {"web_mastersite_hint", "One URL or local path per line"},
    {"web_installer_settings", "Installer settings"},
    {"web_interface_language", "Interface language"},
    {"web_save_preferences", "Save"},
    {"web_discard_changes", "Discard changes"},
    {"web_required_preferences", " - required fields"},
    {"web_bad_fields_values", "Some fields contain improper values. Please specify proper values."},

    // Product selection page
    {"web_select_products", "Select the products you want to install or upgrade:"},
    {"web_preview_components", "Preview components selection"},
    {"web_installed_version", "Installed version:"},
    {"web_installation_type", "Installation type:"},
    {"web_upgrade_to", "Upgrade to:"},
    {"web_continue", "Continue"},
    {"web_cancel_installation", "Cancel installation"},
    {"web_products_allready_installed",
     "You already have the latest product versions\n"
     " installed. Installation will not continue."},
    {"web_bestwith_intro",
     "The product versions you selected do not work well together. We recommend that you select "
     "the product versions as follows:"},
    {"web_bestwith_outtro",
     "Select other product versions, or click Continue to proceed with the selected product "
     "versions."},
    {"web_works_better", " works better with "},
    {"web_instead_of", "You have selected: "},
    {"web_iup_cancel_confirm", "Product installation was not finished.\\nCancel anyway?"},
    {"web_install_cancel_confirm", "Product installation was not finished.\\nCancel anyway?"},

    // Components page
    {"web_components_intro",
     "Select the components you want to install or update. Clear the check boxes corresponding to "
     "the components that you do not want to install or update. If a new product version contains "
     "alternative components, then the currently used component is marked with an asterisk (*)."},
    {"web_components_add",
     "Select the components that you want to add. Already installed components are selected "
     "automatically. If there are alternative components, then the currently selected components "
     "are marked with asterisks (*)."},
    {"web_components_update",
     "Below is a list of components for which updates are available. Select the components that "
     "you want to update."},
    {"web_components_all_select", "Select all"},
    {"web_components_all_deselect", "None"},
    {"web_compcount1", ""},
    {"web_compcount2", " of "},
    {"web_compcount3", " selected"},
    {"web_show_only_installed", "Show only not installed components"},
    {"web_add_components_intro", "Add Product Components"},
    {"web_update_components_intro", "Update Product Components"},
    {"web_components_deps_intro1",
     "Installation of the selected components requires that the following components be also "
     "installed:"},
    {"web_components_deps_intro2", ""},
    {"web_components_deps_outtro",
     "To install all the required components, click Continue. To cancel installation of "
     "components, clear the corresponding check boxes."},
    {"web_compdep_for", "For "},
    {"web_cancel_modifying", "Cancel modifying"},
    {"web_cancel_updating", "Cancel updating"},
    {"web_install_product_legend1", "Status of components: "},
    {"web_install_product_legend2", "up-to-date"},
    {"web_install_product_legend3", "updates available"},
    {"web_install_product_legend4", "not installed"},
    {"web_ac_cancel_confirm", "Addition of components was not finished.\\nCancel anyway?"},
    {"web_uc_cancel_confirm", "Updating of components was not finished.\\nCancel anyway?"},

    // Settings page
    {"web_components_params",
     "Some components selected for installation or upgrade require that you specify certain "
     "parameters. All fields are required."},
    {"web_bad_param_values",
     "Some fields are empty or contain improper values. Please specify the required information."},
    {"web_params_note", "All fields are required"},

    // Installation progress page
    {"web_progress_install", "Install"},
    {"web_progress_upgrade", "Upgrade to"},
    {"web_progress_waiting", "Waiting..."},
    {"web_progress_installed", "Installed"},
    {"web_progress_upgraded", "Upgraded"},
    {"web_progress_failed", "Failed"},
    {"web_inprogress", "In progress..."},
    {"web_progress_caption", "Processed products:"},
    {"web_operations_log", "Operations log:"},
    {"web_progress_inactivity",
     "Note: Installer closes automatically after 30 minutes of inactivity. In such a case, to "
     "continue working with Installer, you will need to start the Installer again."},

    // Backend answer errors
    {"web_err_pl_responce_no_root", "Bad response from backend: no root element."},
    {"web_err_pl_responce_wrong_root", "Bad response from backend: wrong root element."},
    {"web_err_pl_responce_no_status",
     "Bad response from backend: the status attribute is missing."},
    {"web_err_pl_responce_no_prodname", "Bad response from backend: product name is missing."},
};

}  // namespace

// The span covers the whole kRows array, and its length comes from the array itself, so rows can
// be added or removed without updating any count. kRows is a constexpr array at namespace scope,
// which gives it static storage. The returned span therefore stays valid for the whole run, and
// callers may keep it without copying. Every call returns a view of the same rows in the order
// they are written above.
std::span<const MessageRow> englishWebRows() { return kRows; }
