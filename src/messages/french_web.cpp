// The French web texts.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

namespace {

// Key-to-text pairs for the French web interface, one MessageRow per entry. The anonymous
// namespace gives kRows internal linkage, so the German console file can define its own kRows
// without a link clash. Some texts hold HTML markup (<br>, an anchor to preferences.html), and
// web_releases_no_avail keeps one %s slot. The cancel-confirm rows use "\\'" and "\\n", so the
// stored text holds a backslash before the apostrophe and before the n, not a real
// apostrophe-escape or newline. Fragments such as " sur ", " sélectionné" or ", ou" carry leading
// spaces or punctuation that must be kept when editing.
constexpr MessageRow kRows[] = {
    {"web_caption", "Programme d'installation des Produits Vellomark"},
    {"web_short_intro", "Installer et mettre à niveau les produits Vellomark"},
    {"web_short_or_intro", "Installer ou mettre à niveau les produits Vellomark"},
    {"web_summary_page", "Résumé"},
    {"web_preferences_page", "Paramètres d'installation et source des mises à jour"},
    {"web_continue", "Continuer"},
    {"web_cancel_installation", "Annuler l'installation"},
    {"web_discard_changes", "Ignorer les modifications"},
    {"web_copyright", "2005-2026 Vellomark."},
    {"web_copyright_notice", "Tous droits réservés."},
    {"web_intro1", "Installer et mettre à niveau les produits Vellomark avec"},
    {"web_intro2", "Programme d'installation des Produits Vellomark"},
    {"web_bad_login",
     "Impossible de vous connecter. Vérifiez si vous avez entré le mot de passe et nom de login "
     "corrects et que le compte utilisateur existe dans le système."},
    {"web_language", "Langue"},
    {"web_user_notice",
     "Vous devez vous connecter avec un compte utilisateur du système d'exploitation. Ce compte "
     "doit disposer du droit d'installer des logiciels."},
    {"web_login", "Nom de login"},
    {"web_password", "Mot de passe"},
    {"web_submit_user", "Se connecter"},
    {"web_wait_note",
     "Chargement de votre configuration système... Cela peut prendre plusieurs minutes"},
    {"web_ins_upg_product", "Installer ou mettre à niveau un produit"},
    {"web_ins_upg_product_rem",
     "Installer un nouveau produit ou mettre à niveau un produit installé"},
    {"web_add_components", "Ajouter des composants"},
    {"web_add_components_rem", "Ajoutez des composants pour un produit installé :"},
    {"web_update_components", "Mettre à jour des composants"},
    {"web_update_components_rem",
     "Mettre à jour les composants pour lesquels des mises à jour sont disponibles"},
    {"web_products_summary", "Résumé des produits :"},
    {"web_product_not_installed", "Non installé"},
    {"web_product_upgrade_avail", "Une nouvelle version est disponible"},
    {"web_prodversion_details", "Détails"},
    {"web_product_update_avail", "Les mises à jour des composants sont disponibles"},
    {"web_product_details", "Description du produit"},
    {"web_warn_server",
     "Le serveur de mises à jour n'est pas accessible pour le moment. Par conséquent, aucune "
     "information sur les produits déjà installés et disponibles ne peut s'afficher et aucune "
     "opération ne peut s'exécuter."},
    {"web_try_reconnect", "Essayer de se reconnecter"},
    {"web_warn_server_or", ", ou"},
    {"web_check_settings", "vérifiez les paramètres DNS valables pour l'ensemble du serveur"},
    {"web_warn_server_end", "."},
    {"web_releases_no_avail",
     "Il n'y a aucun produit pour votre système d'exploitation<br>( %s ) disponible<br> à partir "
     "de la source sélectionnée.<br><br>Vous pouvez essayer <a href=\"preferences.html\">à l'aide "
     "d'une autre source</a>.<br>"},
    {"web_selfupgrade_prepare",
     "Téléchargement d'une nouvelle version de l'Outil d'installation des produits Vellomark..."},
    {"web_selfupgrade_ready", "L'Outil d'installation des produits Vellomark a été mis à jour."},
    {"web_selfupgrade_autorefresh1",
     "Cette page s'actualisera automatiquement au bout d'un certain temps.<br>Si vous rencontrez "
     "des difficultés, suivez ce "},
    {"web_selfupgrade_autorefresh2", "lien"},
    {"web_selfupgrade_autorefresh3", "."},
    {"web_yarrowby_using",
     "A l'aide du programme d'installation des Produits Vellomark, vous acceptez de"},
    {"web_terms_conditions", "Conditions de vente"},
    {"web_product_source", "Source de mises à jour et produits Vellomark"},
    {"web_download_from", "Télécharger les fichiers d'installation depuis"},
    {"web_official_server", "Serveur officiel de mises à jour de Vellomark"},
    {"web_mirror_server", "Serveur miroir"},
    {"web_local_media", "Support local"},
    {"web_mirror_url", "URL vers le répertoire avec le fichier .inf3 "},
    {"web_local_path", "Veuillez indiquer le chemin d'accès au fichier .inf3 "},
    {"web_storage_directory", "Répertoire de stockage des fichiers d'installation"},
    {"web_proxy_using", "Se connecter via un proxy"},
    {"web_proxy_address", "Adresse et port du proxy"},
    {"web_proxy_auth", "Le proxy requiert une authentification"},
    {"web_freebsd_ports", "Ports FreeBSD"},
    {"web_ports_snapshot", "Utiliser le snapshot des ports"},
    {"web_ports_tarball", "URL du tarball de la collection de ports FreeBSD"},
    {"web_ports_unpack_dir", "Décompresser la collection de ports dans le répertoire"},
    {"web_ports_cvsup", "Mettre à jour les ports à l'aide de l'utilitaire cvsup"},
    {"web_ports_cvsup_url", "depuis l'URL"},
    {"web_mastersite_override",
     "Remplacer l'emplacement par défaut des fichiers de distribution par les emplacements "
     "suivants"},
    {"web_mastersite_hint", "Une URL ou un chemin d'accès local par ligne"},
    {"web_installer_settings", "Paramètres du programme d'installation"},
    {"web_interface_language", "Langue de l'interface"},
    {"web_required_preferences", " - champs requis"},
    {"web_save_preferences", "Enregistrer"},
    {"web_bad_fields_values",
     "Certains champs contiennent des valeurs incorrectes. Veuillez indiquer des valeurs "
     "correctes."},
    {"web_select_products",
     "Sélectionnez les produits que vous voulez installer ou mettre à niveau."},
    {"web_products_allready_installed",
     "Les dernières versions du produit sont déjà\n"
     "installées. L'installation va s'arrêter."},
    {"web_installed_version", "Version installée :"},
    {"web_upgrade_to", "Mettre à niveau vers :"},
    {"web_installation_type", "Type d'installation :"},
    {"web_preview_components", "Afficher un aperçu de la sélection des composants"},
    {"web_bestwith_intro",
     "Les versions de produit sélectionnées ne fonctionnent pas bien ensemble. Nous vous "
     "recommandons de sélectionner les versions de produit suivantes :"},
    {"web_works_better", " fonctionne mieux avec "},
    {"web_instead_of", "Vous avez sélectionné : "},
    {"web_bestwith_outtro",
     "Sélectionnez d'autres versions de produit ou cliquez sur Continuer pour poursuivre avec les "
     "versions sélectionnées."},
    {"web_iup_cancel_confirm",
     "L\\'installation du produit n\\'a pas été terminée.\\nVous voulez annuler quand même ?"},
    {"web_components_intro",
     "Sélectionnez les composants que vous voulez installer ou mettre à jour. Décochez les cases "
     "des composants que vous ne voulez pas installer ou mettre à jour. Si une nouvelle version du "
     "produit contient des composants alternatifs, le composant utilisé actuellement est marqué "
     "d'un astérisque (*)."},
    {"web_components_update",
     "Voici la liste des composants pour lesquels des mises à jour sont disponibles. Sélectionnez "
     "les composants que vous voulez mettre à jour."},
    {"web_components_add",
     "Sélectionnez les composants que vous voulez ajouter. Les composants déjà installés sont "
     "sélectionnés automatiquement. S'il existe des composants alternatifs, les composants "
     "sélectionnés actuellement sont marqués d'astérisques (*)."},
    {"web_update_components_intro", "Mettre à jour les composants du produit"},
    {"web_add_components_intro", "Ajouter des composants au produit"},
    {"web_cancel_modifying", "Annuler la modification"},
    {"web_cancel_updating", "Annuler la mise à jour"},
    {"web_ac_cancel_confirm",
     "L\\'ajout des composants n\\'a pas été terminé.\\nVous voulez annuler quand même ?"},
    {"web_uc_cancel_confirm",
     "La mise à jour des composants n\\'a pas été terminé.\\nVous voulez annuler quand même ?"},
    {"web_install_product_legend1", "Statut des composants : "},
    {"web_install_product_legend2", "Mis à jour"},
    {"web_install_product_legend3", "mises à jour disponibles"},
    {"web_install_product_legend4", "non installé"},
    {"web_components_all_select", "Sélectionner tout"},
    {"web_components_all_deselect", "Aucun(e)"},
    {"web_show_only_installed", "Voir uniquement les composants non installés"},
    {"web_compcount1", ""},
    {"web_compcount2", " sur "},
    {"web_compcount3", " sélectionné"},
    {"web_components_deps_intro1",
     "L'installation des composants sélectionnés requière que les composants suivants soient "
     "également installés:"},
    {"web_components_deps_intro2", ""},
    {"web_compdep_for", "Pour "},
    {"web_components_deps_outtro",
     "Pour installer tous les composants requis, cliquez sur Continuer. Pour annuler leur "
     "installation, décochez les cases correspondantes."},
    {"web_components_params",
     "Certains composants sélectionnés pour l'installation ou la mise à niveau requièrent que vous "
     "indiquiez certaines paramètres. Toutes les champs sont requis."},
    {"web_params_note", "Tous les champs sont requis"},
    {"web_bad_param_values",
     "Certains champs sont vides ou contiennent des valeurs incorrectes. Veuillez indiquer les "
     "informations requises."},
    {"web_install_cancel_confirm",
     "L\\'installation du produit n\\'a pas été terminée.\\nVous voulez annuler quand même ?"},
    {"web_progress_caption", "Produits traités :"},
    {"web_progress_install", "Installer"},
    {"web_progress_upgrade", "Mettre à niveau vers"},
    {"web_progress_waiting", "En attente..."},
    {"web_inprogress", "En cours..."},
    {"web_progress_installed", "Installé(e)"},
    {"web_progress_upgraded", "Mis à niveau"},
    {"web_progress_failed", "Échec"},
    {"web_operations_log", "Log d'opérations :"},
    {"web_progress_inactivity",
     "Remarque : Le programme d'installation se termine automatiquement après 30 minutes "
     "d'inactivité. Dans ce cas, pour continuer à utiliser le programme d'installation, vous "
     "devrez le redémarrer."},
    {"web_err_pl_responce_no_root", "Réponse incorrecte du backend : aucun élément racine."},
    {"web_err_pl_responce_no_status",
     "Réponse incorrecte du backend : l'attribut de statut est absent."},
    {"web_err_pl_responce_wrong_root", "Réponse incorrecte du backend : élément racine incorrect."},
    {"web_err_pl_responce_no_prodname",
     "Réponse incorrecte du backend : le nom du produit est absent."},
};

}  // namespace

// Exposes the whole French web table as a read-only view. The span takes its length from the array
// type, so adding or removing rows above needs no count to be kept in step. Because kRows is a
// constexpr array with static storage, the returned view stays valid for the whole run of the
// program. Callers get keys and texts in the order written above. If a key appeared twice, both
// rows would be in the view, since nothing here checks for duplicates.
std::span<const MessageRow> frenchWebRows() { return kRows; }

// Fills the texts member from the same French web table that frenchWebRows exposes, by passing
// both to assignRows. The accessor and this method therefore always agree on content, because both
// read kRows. Unlike the German fill methods in german.cpp, which have empty bodies, this one
// loads real rows.
void Messages::messages_rep::fillFrenchWebMessages() { assignRows(texts, kRows); }
