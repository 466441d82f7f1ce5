// The French console texts, with the usage help.
#include "messages/translated_tables.h"

namespace {

// Each row pairs a lookup key with its French console text. Adjacent string literals join at
// compile time, so a multi-line entry is one value and its embedded \n and spaces are part of the
// text. Some rows are fragments meant to sit beside other output: "releases_upgrade_request1" ends
// with a space and "releases_upgrade_request2" begins with one. Removing such spaces runs words
// together. Rows holding %s markers, such as "components_page_num_selected" with two, must keep
// the same number and order of markers, because those markers define the slots that are filled
// when the text is formatted.
constexpr MessageRow kRows[] = {
    {"wizard_current_settings", "Paramètres actuels :"},
    {"wizard_invalid_input",
     "Pour sélectionner ou désélectionner un élément, tapez son numéro respectif.\n"
     "Pour exécuter une action, tapez sa lettre respective.\n"
     "Veuillez saisir un numéro ou une lettre : "},
    {"wizard_listed_only", "Veuillez saisir un des caractères figurant dans la liste."},
    {"wizard_no_item_num", "Aucun élément ne porte ce numéro dans la liste."},
    {"message_press_enter", "(appuyez sur la touche Entrée pour continuer)"},
    {"yesno_bottom",
     "Y) Yes;  N) No\n"
     "Tapez Y pour oui ou N pour Non : "},
    {"strong_yesno_bottom", "Tapez Yes ou No : \n"},
    {"retype_password", "Retaper le mot de passe : "},
    {"hello_page_hdr", "Bienvenue dans l'assistant à l'installation de produits Kelvor"},
    {"hello_page_body1",
     "Le logiciel Tavik(tm) simplifie la configuration et la gestion de serveurs web sous UNIX et\n"
     "sous Linux.  Laissez-vous convaincre par la puissance de Tavik(tm)."},
    {"hello_page_body2",
     "Kelvor a développé ce programme d'installation pour vous aider à installer ou à mettre à "
     "jour\n"
     "le logiciel Tavik(tm) sur votre serveur."},
    {"hello_page_body3",
     "------ IMPORTANT ------\n"
     "\n"
     "* Avant d'installer ou de mettre à niveau les produits Vellomark, veillez à sauvegarder vos "
     "données.\n"
     "\n"
     "* Les nouvelles installations de produits doivent être effectuées uniquement sur des "
     "serveurs propres.\n"
     "  Pour une nouvelle installation, seul le système d'exploitation avec son option réseau doit "
     "être installé.\n"
     "  Vellomark ne pourra être tenu responsable des dommages résultant de l'installation de "
     "produits\n"
     "  sur un serveur autre qu'une installation neuve du système d'exploitation prévu pour le "
     "produit.\n"
     "\n"
     "En utilisant cet assistant, vous acceptez les conditions générales décrites à l'adresse\n"
     "http://www.vellomark.example/legal/terms/ ainsi que celles du contrat de licence utilisateur "
     "final\n"
     "de Vellomark Panel."},
    {"hello_page_bottom",
     "N) Page suivante ;  Q) Annuler l'installation\n"
     "Faites votre choix [N]: "},
    {"source_page_hdr", "Sélectionnez la source du logiciel"},
    {"source_page_body",
     "Vous pouvez installer les produits à partir de l'une des sources suivantes :\n"
     "\n"
     " * Support local\n"
     " * Serveur officiel de Vellomark\n"
     " * Autre site réseau\n"},
    {"source_product_source", " Installer les produits depuis "},
    {"source_system_source", " Installer les packages système requis depuis "},
    {"source_from_tavik", "Le serveur Tavik"},
    {"source_from_local", "Un support local"},
    {"source_from_network", "Un autre site du réseau"},
    {"source_target_dir", "Stocker les fichiers téléchargés sur : "},
    {"source_page_bottom",
     "N) Page suivante; P) Précédent;  Q) Annuler l'installation\n"
     "S) Changer de source; T) Changer de répertoire cible;\n"
     "Choisissez une action puis appuyez sur la touche ENTREE [N] : "},
    {"source_select_source",
     "Indiquez où se trouve le pack de distribution de votre produit :\n"
     "(1) Support local, (2) Serveur de mises à jour officiel de Vellomark, (3) Autre  serveur : "},
    {"source_enter_path", "Indiquez le chemin d'accès absolu au fichier .inf3"},
    {"source_enter_url", "Indiquez l'URL du répertoire dans lequel se trouve le fichier .inf"},
    {"source_enter_target",
     "Indiquez le chemin d'accès au répertoire dans lequel les packs du produit téléchargés seront "
     "stockés"},
    {"wizard_no_such_file", "Ce fichier ou répertoire n'existe pas"},
    {"proxy_page_hdr", "Configuration du proxy HTTP"},
    {"proxy_page_body",
     "Si vous êtes derrière un pare-feu et utilisez un proxy HTTP, vous devez indiquer le serveur "
     "proxy ci-dessous.\n"
     "Si votre proxy requiert une authentification, sélectionnez \"Utiliser l'authentification\"\n"
     "et indiquez le nom d'utilisateur et le mot de passe"},
    {"proxy_proxy_host", " Utiliser le proxy sur host:port "},
    {"proxy_auth", " S'authentifier sur le proxy en tant qu'utilisateur "},
    {"proxy_no_auth", " Pas d'authentification nécessaire sur le proxy."},
    {"proxy_no_proxy", " Ne pas utiliser de proxy."},
    {"proxy_page_bottom",
     "N) Page suivante; P) Précédent;  Q) Annuler l'installation;\n"
     "S) Choisir le serveur proxy ; A) Authentification nécessaire ;\n"
     "Choisissez l'action [N] qui convient : "},
    {"proxy_enter_host",
     "Saisissez le nom de l'hôte du proxy (une chaîne vide signifie qu'il n'y a pas de proxy)"},
    {"proxy_enter_port", "Saisissez le numéro du port du proxy"},
    {"proxy_enter_username",
     "Saisissez le nom d'utilisateur (une chaîne vide signifie qu'il n'est pas nécessaire de "
     "s'authentifier)"},
    {"proxy_enter_password", "Saisissez le mot de passe"},
    {"releases_page_hdr", "Sélection des versions du produit"},
    {"releases_page_body", "Les versions de produit suivantes sont disponibles :"},
    {"releases_no_avail",
     "L'installation ne continuera pas car votre système d'exploitation\n"
     "\"%s\" n'est pas pris en charge.\n"
     "\n"
     "Reportez-vous à http://www.vellomark.example/products/tavik/requirements/ pour\n"
     "obtenir une liste complète des OS pris en charge.\n"},
    {"releases_page_bottom",
     "N) Aller à la page suivante; P) Revenir à la page précédente; Q) Annuler l'installation\n"
     "Pour choisir une version, tapez son numéro;\n"
     "Choisissez une action [N]: "},
    {"releases_no_selected", "Vous n'avez sélectionné aucune version."},
    {"releases_upgrade_request1", "La version du produit est "},
    {"releases_upgrade_request2", " déjà installée. Voulez-vous la mettre à jour ?"},
    {"question_continue", "Voulez-vous vraiment continuer ?"},
    {"ports_page_hdr", "Choix de la source des mises à jour système"},
    {"ports_page_body1",
     "URL ou chemin d'accès local du tarball de la collection de ports FreeBSD :"},
    {"ports_page_body15",
     "Décompresser la collection de ports FreeBSD dans le répertoire suivant :"},
    {"ports_page_body2",
     "Remplacer l'emplacement par défaut des fichiers de la distribution par l'emplacement suivant "
     "(URL ou chemin d'accès local) :"},
    {"ports_default_sites", "Utiliser les sites par défaut"},
    {"ports_page_body3", "Mise à jour des ports :"},
    {"ports_donot_update", "Ne pas mettre les ports à jour "},
    {"ports_update_by", "Mettre les ports à jour avec "},
    {"ports_page_bottom1", "N) Page suivante; P) Précédent;  Q) Annuler l'installation\n"},
    {"ports_page_bottom2", "S) Modifier la source de la collection de ports;\n"},
    {"ports_page_bottom3",
     "M) Définir le site maître;\n"
     "U) Paramètres pour la mise à jour des ports;\n"
     "\n"
     "Choisissez une action [N]: "},
    {"ports_enter_urls_sep_by_spaces", "Indiquez les URL en les séparant par des espaces"},
    {"ports_enter_fileurl",
     "Saisissez le nom du fichier ou l'URL de l'archive contenant les ports"},
    {"ports_do_csvup", "Voulez-vous mettre votre collection de ports à jour ?"},
    {"ports_enter_cvs_host",
     "Saisissez le nom d'hôte ou l'adresse IP des ports du serveur du référentiel"},
    {"ports_cvsup_file_exist", "Ecraser le fichier '/usr/local/etc/supfile' existant ?"},
    {"ports_dont_touch",
     "Nous vous recommandons d'utiliser le snapshot des ports fourni avec cette version\n"
     "du produit pour les raisons suivantes : des packages système binaires précompilés\n"
     "sont disponibles pour ce snapshot, ce qui réduit la durée d'installation du produit;\n"
     "le produit a été testé sur ce snapshot et nous ne garantissons pas qu'il\n"
     "fonctionne correctement sur d'autres snapshots des ports.\n"
     "\n"
     "Voulez-vous tout de même utiliser les ports installés ?"},
    {"insttypes_page_hdr", "Sélectionner le type d'installation"},
    {"insttypes_page_hdr1", "Sélectionner le type d'installation pour %s"},
    {"insttypes_page_body", "Types d'installation du produit :"},
    {"insttypes_page_bottom",
     "N) Continuer l'installation avec le type sélectionné,  P) Aller à la page précédente; Q) "
     "Annuler l'installation;\n"
     "L) Voir ou changer les composants marqués pour l'installation;\n"
     "Pour sélectionner un type d'installation ou choisissez un autre produit, tapez le numéro "
     "respectif;\n"
     "Sélectionner une action [N]: "},
    {"components_page_hdr", "Type d'installation"},
    {"components_page_hdr1", "Liste des composants principaux pour "},
    {"components_page_body1", "Affichez les composants du produit :"},
    {"components_page_body2",
     "Veuillez sélectionner les composants %s que vous voulez installer :"},
    {"components_page_body3", "Sélectionnez les composants que vous voulez installer :"},
    {"components_page_num_selected", "%s sur %s composants sélectionnés"},
    {"components_page_bottom_head_main",
     "N) Page suivante; P) Revenir Q) Annuler l'installation;\n"
     "A) Sélectionner tout; D) Désélectionner tout;\n"},
    {"components_page_bottom_head_group",
     "(A) Sélectionner tout, (D) Désélectionner tout,\n"
     "(L) Retour à la liste des composants primaires, (Q) Annuler l'installation\n"},
    {"components_page_bottom_toggle_components",
     "Pour sélectionner ou déselectionner un composant, entrez son numéro;\n"},
    {"components_page_bottom_toggle_groups",
     "Entrez un numéro pour switcher de composant ou pour voir le groupe, \n"},
    {"components_page_bottom_bottom_main",
     "Tapez un nombre ou un caractère de l'action désirée [N]: "},
    {"components_page_bottom_bottom_group",
     "Tapez un nombre ou un caractère de l'action désirée [L]: "},
    {"components_atleast_one", "Pour continuer, vous devez sélectionner au moins un composant."},
    {"components_need_also",
     "Pour pouvoir installer ce composant, vous devez également sélectionner les composants "
     "suivants"},
    {"components_select_them", "Voulez-vous les sélectionner ?"},
    {"components_uncheck_also",
     "Pour pouvoir désélectionner ce composant, vous devez également désélectionner les composants "
     "dépendants suivants"},
    {"components_deselect_them", "Voulez-vous les désélectionner ?"},
    {"components_allready_installed",
     "Vous disposez déjà de la dernière version de Tavik et tous les composants sélectionnés\n"
     " sont déjà installés. L'installation va s'arrêter."},
    {"options_page_hdr", "Spécifications des paramètres des composants"},
    {"options_page_body1",
     " les composants sélectionnés pour l'installation requièrent que vous indiquiez certaines "
     "paramètres.\n"},
    {"options_page_body2",
     "Les paramètres pour les composants %s requièrent des spécifications.\n"},
    {"options_page_body3",
     "Maintenant, vous devez définir chaque paramètre qui vous seront demandés.\n"},
    {"options_page_body4", "Les paramètres de tous les composants ont déjà été définis.\n"},
    {"options_page_body5",
     "\n"
     "Composant '%s' : tous les paramètres ont été définis.\n"
     "\n"
     "R) Redéfinir les valeurs que je viens d'entrer; N) Poursuivre\n"
     "Sélectionner une action [N]: "},
    {"options_page_body7", "Entrez un nombre pour sélectionner un élément [%s] : "},
    {"options_page_bottom",
     "N) Commencer à indiquer les paramètres pour tous les composants,\n"
     "L) Retour à la liste des composants primaires, Q) Annuler l'installation\n"
     "Sélectionner une action [N]: "},
    {"options_page_bottom2",
     "N) Commencer à indiquer les paramètres pour tous les composants;\n"
     "U) Indiquer uniquement les paramètres indéfinis;\n"
     "L) Retour à la liste des composants primaires; Q) Annuler l'installation\n"
     "Sélectionner une action [N]: "},
    {"options_page_bottom3",
     "R) Redéfinir les paramètres pour tous les composants;\n"
     "N) Ignorer les spécifications des paramètres;\n"
     "L) Retour à la liste des composants primaires; Q) Annuler l'installation\n"
     "Sélectionner une action [N]: "},
    {"packages_page_hdr", "Préparation de votre système pour l'installation du produit"},
    {"packages_page_body1", "Il y a "},
    {"packages_page_body2",
     " packs nécessaires au bon fonctionnement du produit qui\n"
     "sont introuvables dans votre système.\n"},
    {"packages_page_body3", "Certains packages "},
    {"packages_page_body4",
     " doivent être mis à jour pour\n"
     "que le produit puisse être installé.\n"},
    {"packages_page_body5", "Certains packages "},
    {"packages_page_body6", " ont été installés mais seront supprimés.\n"},
    {"packages_install_kernel", "Attention ! Un nouveau noyau système doit être installé."},
    {"packages_page_bottom",
     "N) Installer les packages; \n"
     "S) Afficher une liste de packs; L) Revenir à la liste des composants principaux\n"
     "Q) Annuler l'installation; \n"
     "Choisissez une action [N]: "},
    {"err_no_pagers", "Attention ! On ne trouve ni 'less' ni 'more' d'utilitaires."},
    {"kernel_in_install_list", "L'installation du nouveau noyau est requise.\n"},
    {"kernel_update_question",
     "Voulez-vous installer le nouveau noyau système ?\n"
     "Un redémarrage est nécessaire après l'installation du nouveau noyau."},
    {"diskspace_page_hdr", "Estimation de l'espace disque disponible"},
    {"diskspace_page_body1",
     "Le produit et les packs des systèmes d'exploitation seront téléchargés et sauvegardés dans "
     "le \n"
     "répertoire '"},
    {"diskspace_page_body2", "Espace disque requis : "},
    {"diskspace_page_body3", "Espace disque disponible : "},
    {"diskspace_page_bottom",
     "N) Page suivante; P) Précédent; Q) Annuler l'installation\n"
     "Choisissez une action [N] : "},
    {"hostname_check_failed",
     "Votre nom d'hôte doit correspondre à l'adresse IP correcte de votre serveur, sauf si vous "
     "utilisez la traduction d'adresses réseau (NAT).\n"
     "\n"
     "Veuillez quitter le programme d'installation des Produits Vellomark, corriger le problème de "
     "résolution du nom d'hôte,\n"
     "puis réessayer l'installation.\n"
     "Vous pouvez ignorer la vérification du nom d'hôte et continuer l'installation; toutefois,\n"
     "dans ce cas, le programme d'installation ne peut pas garantir la réussite de "
     "l'installation.\n"
     "Voulez-vous continuer ?"},
    {"install_again",
     "Remarque : Un nouveau build du produit a été publié au moment où le programme d'installation "
     "installait les packages.\n"
     "Voulez-vous l'installer ?"},
    {"need_also_message",
     "Pour les composants que vous avez sélectionnés, les packs des composants suivants doivent "
     "avoir été préalablement installés : \n"},
    {"error_sys_stable", "Les packages n'ont pas tous été installés."},
    {"error_sys_unsure",
     "Attention ! Les packages n'ont pas tous été installés.\n"
     "Merci de contrôler si vos services système sont utilisables."},
    {"error_sys_broken", "Attention ! Votre programme n'est peut-être pas utilisable."},
    {"error_rep_again", "Réessayez d'installer les packages ultérieurement."},
    {"error_supp_none",
     "Veuillez résoudre le problème signalé précédemment puis réessayez d'installer les packs."},
    {"error_supp_maybe",
     "Veuillez résoudre le problème signalé précédemment puis essayez de nouveau d'installer les "
     "packs.\n"
     "Si vous ne pouvez pas résoudre le problème par vous-même, contactez l'assistance technique "
     "du produit et demandez de l'aide."},
    {"error_supp_need", "Veuillez contacter l'assistance technique du produit."},
    {"error_supp_contacts",
     "Pour contacter l'assistance technique, vous avez le choix entre :\n"
     "\n"},
    {"error_supp_contacts_form",
     "- Envoyer une requête en utilisant un formulaire en ligne à\n"
     "    %s\n"
     "\n"},
    {"error_supp_contacts_email",
     "- Envoyer un e-mail à\n"
     "    %s\n"
     "\n"},
    {"error_supp_contacts_phone",
     "- Appeler au\n"
     "    %s\n"
     "\n"},
    {"progress_stage_init", "Le programme d'installation des Produits Vellomark a démarré"},
    {"progress_stage_prep", "Préparation du système"},
    {"progress_stage_resolv", "Résoudre le pack"},
    {"progress_stage_download", "Téléchargement des packs"},
    {"install_start", "Démarrage de l'installation des packages"},
    {"check_system_packages", "Recherche des packages installés ... "},
    {"read_system_packages", "Récupération des informations sur les packages installés ... "},
    {"checking_comps_status", "Détection des composants installés du produit."},
    {"checking_deps", "Vérification de la résolution des dépendances des packages."},
    {"searching_need_pkgs", "Détermination des packages à installer."},
    {"installling_pkgs", "Packages en cours d'installation"},
    {"installing_pkglist", "Les packages suivants sont en cours d'installation :"},
    {"install_install_package", "Installation du package "},
    {"install_remove", "Suppression du pack "},
    {"install_error", "Des erreurs se sont produites lors de l'installation."},
    {"install_ok", "Les packages ont été installés correctement."},
    {"download_file", "Fichier en cours de téléchargement "},
    {"download_done", "a été terminé."},
    {"read_dir_pkglist", "Liste de packages en cours de lecture dans le répertoire "},
    {"read_dir_pkginfo",
     "Lecture d'informations sur les packages en cours dans le répertoire %s  ..."},
    {"process_done", "fait"},
    {"process_clean_space", "Suppression des fichiers temporaires..."},
    {"process_apt_get_update",
     "Synchronisation des fichiers d'index des packages APT de Debian ..."},
    {"process_collecting_error_details",
     "Enregistrement des détails de l'erreur dans le fichier de log..."},
    {"process_install_patches", "Installation des pats..."},
    {"process_update_yum", "Tentative de mise à jour de l'utilitaire Yum ..."},
    {"new_build_avail", "Attention ! Un nouveau build du produit est disponible sur le serveur."},
    {"err_chk_md5", "Le calcul de la somme de contrôle du fichier a échoué "},
    {"err_get_free_space", "Attention ! Impossible de déterminer l'espace disque disponible : "},
    {"err_no_packages", "Vous n'avez pas indiqué les packages à installer."},
    {"err_apt_reference",
     "Attention ! Le fichier de configuration du programme d'installation automatique contient une "
     "référence erronée\n"
     "au référentiel de packages APT. Ce référentiel ne sera donc pas repris dans un miroir."},
    {"warn_apt_cdrom_in_source",
     "Avertissement : Les sources CD/DVD ont été détectées dans la liste des sources APT.\n"
     "Cela peut entraîner la suspension du programme d'installation des Produits Vellomark "
     "lorsqu'APT essaye d'installer quelque chose à partir du CD/DVD."},
    {"err_set_proxyvar",
     "Attention ! La définition de la variable d'environnement http_proxy a échoué."},
    {"err_send_mail", "Attention ! L'envoi du rapport d'installation par e-mail a échoué."},
    {"err_read_prodsinfo",
     "Erreur ! La lecture des informations sur le produit dans le fichier a échoué "},
    {"prep_ports", "Préparation des ports pour l'installation du produit ..."},
    {"deploying_prodports", "Ports du produit en cours de déploiement ..."},
    {"deploying_sysports", "Archive des ports FreeBSD en cours de déploiement ..."},
    {"indexing_prod_ports", "Ajout des descriptions des ports du produit à l'index des ports ..."},
    {"updating_ports", "Mise à jour des ports à l'aide de l'utilitaire cvsup ..."},
    {"updating_ports_binindex", "Mise à jour de l'index binaire des ports."},
    {"updating_pkg_dbase",
     "Mise à jour de la base de données des packages à l'aide de l'utilitaire pkgdb ..."},
    {"install_cvsup", "Installation de l'utilitaire cvsup ..."},
    {"install_portupgrade", "Installation de l'utilitaire portupgrade ..."},
    {"downloading_ports_index", "Tentative de téléchargement de l'index des ports ..."},
    {"gen_ports_index",
     "Création d'un fichier d'index des ports. Cette opération peut prendre jusqu'à une heure."},
    {"no_ports_index", "L'index des ports est introuvable sur le système."},
    {"freebsd_configurator_remove_packages", "Suppression des packages inutiles du système."},
    {"install_install_port", "Installation du port "},
    {"install_upgrade_port", "Mise à jour du port "},
    {"err_downl_ports_index", "Attention ! Le téléchargement de l'index des ports a échoué."},
    {"err_update_binindex", "Attention ! Impossible de mettre à jour l'index binaire."},
    {"err_update_ports_binindex", "Attention ! Impossible de mettre à jour l'index binaire."},
    {"err_update_pkg_dbase",
     "Attention ! La mise à jour de la base de données des packages a échoué."},
    {"err_read_port_options", "Attention ! La lecture des options par défaut du port a échoué "},
    {"err_set_port_options", "Attention ! La définition des options du port a échoué "},
    {"err_rm_tmpdir", "Attention ! La suppression du répertoire temporaire a échoué "},
    {"err_port_mtime", "Impossible de récupérer l'heure de création du port depuis "},
    {"qxagent_using", "Vellomark Containers a été détecté. Tentative de connexion à QXAgent..."},
    {"qxagent_ready", "Connexion à QXAgent établie."},
    {"qxagent_succeed", "QXAgent a installé les packages correctement."},
    {"qxagent_new_packages", "Les nouveaux packs suivants seront installés dans le conteneur :"},
    {"nimbolist_to_install", "Les templates suivants seront installés sur le conteneur :"},
    {"nimbolist_to_upgrade", "Les templates suivants seront mis à jour sur le conteneur :"},
    {"reading_node_nimbolist",
     "Lecture de la liste des templates Nimbo disponibles sur le node..."},
    {"reading_vps_nimbolist", "Lecture de la liste des templates installés dans le conteneur."},
    {"installing_using_nimbo",
     "Le composant sélectionné est en cours d'installation à l'aide de templates Nimbo."},
    {"std_tmpl_detected",
     "Attention ! Impossible d'installer le produit à l'aide des templates Nimbo car des templates "
     "standard ont été trouvés dans le conteneur."},
    {"no_base_nimbo",
     "Attention ! Aucun template Nimbo n'a été trouvé sur le node pour le composant de base."},
    {"err_qxagent_connect", "Attention ! La connexion à QXAgent a échoué."},
    {"err_qxagent_connect_rsn", "Attention ! La connexion à QXAgent a échoué : "},
    {"err_qxagent_resp", "Attention ! Une réponse incorrecte a été reçue de QXAgent."},
    {"err_read_node_nimbolist", "Attention ! Impossible de lire la liste des templates du node."},
    {"added_comps_by_deps",
     "Les composants suivants seront installés parce que les composants que vous avez sélectionnés "
     "en ont besoin :"},
    {"major_updates_skipped",
     "Les mises à jour disponibles n'ont pas été installées car ce sont des mises à jour majeures, "
     "et\n"
     "l'installation de telles mises à jour en mode batch est interdite par la valeur actuelle\n"
     "de l'option --disable-major-updates.\n"},
    {"ignored_hostname_chk",
     "Attention ! La recherche du nom d'hôte a échoué :\n"
     "%s\n"
     "Votre nom d'hôte doit se résoudre en l'adresse IP correcte de votre serveur, sauf si vous "
     "utilisez la traduction des adresses réseau (NAT).\n"
     "Le programme d'installation poursuivra l'nstallation, ignorant la vérification du nom "
     "d'hôte,\n"
     "cependant, il se peut que le produit ne soit pas installé correctement.\n"},
    {"user_canceled", "Interrompu par l'utilisateur"},
    {"wait_package_manager_step",
     "Annulation : attente de la fin de l'étape en cours du gestionnaire de paquets."},
    {"deps_report_head", "L'élément ci-après pourrait entraîner l'échec de l'installation :"},
    {"deps_long_report",
     "D'autres problèmes ont également été rencontrés. Pour en savoir plus,\n"
     "reportez-vous au fichier de log : %s.\n"},
    {"err_dep_from_pkg_unresolved",
     "%s : Aucune solution appropriée n'a pas été trouvée \n"
     "pour la dépendance \"%s\".\n"},
    {"err_pkg_clash", "Les packages \"%s\" et \"%s\" ne peuvent pas être installés en même temps"},
    {"err_pkg_depconfl", "parce que \"%s\" est en conflit avec \"%s\"."},
    {"err_pkg_downgrade",
     "Impossible de rétrograder le pack '%s' vers la version %s :\n"
     "  la version %s est actuellement installée."},
    {"err_pkg_fileconfl", "à cause du conflit avec le fichier \"%s\""},
    {"pkg_select_reason", "Le pack \"%s\" a été choisi à cause des dépendances suivantes :"},
    {"pkg_select_depend", "    \"%s\" de \"%s\""},
    {"packages_no_reqpackages",
     "Aucun package supplémentaire n'est requis pour l'installation des composants sélectionnés."},
    {"releases_reporter_list_empty", "Il n'y a aucune version de produit adaptée"},
    {"releases_reporter_no_updates",
     "Il n'y a aucune mise à jour. Vous disposez des dernières versions des composants installés"},
    {"status_busy",
     "Une autre instance du programme d'installation des Produits Vellomark est déjà en cours."},
    {"status_locked_by_another",
     "L'opération de mise à jour a été verrouillée par un autre processus de mise à jour."},
    {"status_not_locked", "Le programme d'installation n'est pas en cours d'exécution."},
    {"status_daemon_launched",
     "Le daemon du programme d'installation des Produits Vellomark est lancé."},
    {"webinterface_exit_by_timeout",
     " Le programme d'installation des Produits Vellomark a été fermé en raison d'une longue "
     "période d'inactivité."},
    {"goto_webinterface_url",
     "\n"
     "L'interface Web est maintenant lancée.\n"
     "  Veuillez consulter %s dans votre navigateur.\n"
     "\n"},
    {"not_canceled_yet",
     "Impossible d'arrêter le processus en arrière-plan. La tâche est en cours."},
    {"Yarrowby", "Programme d'installation des Produits Vellomark"},
    {"usage10",
     "Source des mises à jour des produits et des systèmes d'exploitation :\n"
     "    --source <URL or absolute path to .inf3 file>\n"
     "                                 URL (http://mirror.example.com/vellomark/) ou chemin "
     "d'accès absolu\n"
     "                                 d'un fichier .inf3 sur votre disque "
     "(/root/vellomark/tavik-8.1.0-deb3.1-i386.inf3).\n"
     "    --disable-tavik-sys-updates  Ne pas utiliser les mises à jour du système d'exploitation "
     "fournies avec Vellomark Panel et les autres produits\n"
     "    --add-source <type,priority,url[,username,environment variable with password]>\n"
     "                                 Indiquer une source supplémentaire de packages.\n"
     "                                 Types de source possibles : repodata, directory.\n"
     "     exemple : --add-source "
     "repomd,500,http://download.fedoraproject.org/pub/fedora/linux/core/updates/2/i386\n"
     "     exemple : --add-source directory,500,/mnt/updates \n"
     "\n"
     "    --show-additional-source-types Afficher les types de source possibles pour --add-source\n"
     "\n"
     "    --show-additional-sources    Afficher les sources supplémentaires que vous avez "
     "configurées\n"
     "\n"
     " Options pour le serveur proxy :\n"
     "    --proxy-host <host>          Nom de domaine ou adresse IP du serveur proxy, si vous "
     "utilisez un serveur proxy ou un pare-feu\n"
     "    --proxy-port <port>          Port du serveur proxy (par défaut 3128); indiquez-le si "
     "votre serveur proxy utilise un autre port\n"
     "    --proxy-user <user>          Nom d'utilisateur pour l'autorisation sur le serveur proxy\n"
     "    --proxy-password <password>  Mot de passe pour l'autorisation sur le serveur proxy\n"
     " Sélectionnez une version du produit :\n"
     "    --select-product-id <product id> Sélectionner le produit par son ID. Pour voir la liste "
     "de tous les ID de produits pris en charge, utilisez\n"
     "--show-all-releases option.   \n"
     "     --select-release-id <release id> Indiquer la version du produit que vous voulez "
     "installer ou dont vous voulez afficher les propriétés\n"
     "    --select-release-latest      Sélectionner la dernière version du produit disponible pour "
     "votre système d'exploitation\n"
     "    --select-release-current     Sélectionner la même version du produit que celle installée "
     "sur votre serveur\n"
     " Options pour la sélection des composants :\n"
     "    --install-component <component id> Installer le composant du produit portant "
     "l'identifiant indiqué\n"
     "    --install-everything         Installer tous les composants de la version du produit "
     "sélectionnée\n"
     "--upgrade-installed-components\n"
     "Mettre à niveau tous les composants installés de la version du produit sélectionnée\n"
     "\n"
     "Les options de sélection du produit, de la version et des composants doivent respecter un "
     "ordre.\n"
     "Elles doivent être utilisées dans l'ordre suivant :\n"
     "[ --select-product-id <PROD_ID> ] \\ \n"
     "--select-release-(id|latest|current) \\ \n"
     "--install-component ou --install-everything or --upgrade-installed-components\n"
     "\n"
     "--disable-major-updates\n"
     "Bloquer l'installation des mises à jour majeures en mode batch.\n"
     "Cette option est désactivée par défaut.\n"
     "\n"
     " Options du programme d'installation :\n"
     "    --allow-kernel-install       Autoriser la mise à niveau du noyau. Par défaut, le "
     "programme d'installation des Produits Vellomark ne met pas le noyau à niveau.\n"
     "\n"
     "Le programme d'installation des Produits Vellomark installe les nouveaux noyaux sur le "
     "système en conservant\n"
     "l'ancien noyau, afin que vous puissiez revenir à celui-ci à tout moment.\n"
     "\n"},
    {"usage20",
     "    --install-system-only        Installer uniquement les packages système requis pour "
     "l'installation du produit. Ne pas installer les packs du produit.\n"
     "                                 (Vous pouvez l'utiliser pour préparer la machine à "
     "l'installation du produit.)\n"},
    {"usage30",
     " --use-existing-ports\n"
     "FreeBSD-specific option\n"
     "(Utiliser la collection de ports déjà installée sur le système au lieu du snapshot fourni "
     "avec le produit.)\n"
     "\n"
     " --no-space-check             Installer les packages même si l'espace disque est "
     "insuffisant.\n"
     " Servez-vous des options ci-après pour sélectionner et installer les packs et pour mettre "
     "des miroirs en place :\n"
     "    --show-releases              Afficher la liste des versions du produit disponibles pour "
     "le système d'exploitation sur lequel le programme d'installation est exécuté, avec les "
     "identifiants et les descriptions des versions\n"
     "    --show-all-releases          Afficher toutes les versions de produits disponibles sur le "
     "serveur officiel de mises à jour : ID des produits, ID des versions et noms des produits\n"
     "    --show-os-list               Afficher les systèmes d'exploitation sur lesquels la "
     "version du produit sélectionnée peut être exécutée\n"
     "    --show-components            Afficher les composants disponibles pour la version du "
     "produit sélectionnée, avec leurs descriptions et leurs noms\n"
     "Les noms des composants sont ceux à indiquer pour sélectionner des composants "
     "supplémentaires à installer.\n"
     "\n"
     "    --show-packages              Afficher les packages supplémentaires requis pour "
     "l'installation des composants sélectionnés\n"
     "    --mirror-os <id>             Activer la création de miroirs; indiquez cette option pour "
     "chaque système d'exploitation dont vous voulez créer un miroir des versions du produit\n"
     "    --install-package <name>     Installer le package portant le nom indiqué\n"
     " Options pour l'interaction avec d'autres logiciels :\n"
     "    --enable-xml-output          Obtenir toute la sortie du programme d'installation au "
     "format XML; le code de sortie est alors toujours zéro et les erreurs sont indiquées dans la "
     "sortie XML\n"
     "\n"
     "    --query-status               Savoir si le programme d'installation est actif : code de "
     "sortie (0 - inactif, 1 - en cours d'exécution et occupé) ou sortie au format XML\n"
     "    --check-updates              Rechercher sur le serveur de mises à jour les mises à jour "
     "applicables à votre version du produit\n"
     "La liste des versions vers lesquelles vous pouvez mettre à jour ou à niveau s'affiche.\n"
     "Exemple :\n"
     "    --select-product-id corvex --check-updates\n"
     "(vous devez d'abord sélectionner un produit, puis indiquer ce que vous voulez en faire.)\n"
     "\n"
     "    --no-daemon                  Exécuter l'installation au premier plan\n"
     "\n"
     "--web-interface Ouvrir l'assistant d'installation Web dans un navigateur Web.\n"
     "\n"
     "--ssl-cert <file.pem>\n"
     "Chemin d'accès au fichier du certificat SSL à utiliser pour sécuriser les connexions.\n"
     "\n"
     "--without-ssl Les connexions à l'assistant d'installation Web ne seront pas sécurisées.\n"
     "\n"
     "\n"
     " Options spéciales FreeBSD :\n"
     "--cvsup-host <hostname>\n"
     "Nom d'hôte du serveur CVS à partir duquel récupérer les mises à jour des ports FreeBSD\n"
     " Ecraser les résultats de la détection du système d'exploitation :\n"
     "    --override-os-name <arg>     Ecraser le nom du système d'exploitation détecté\n"
     "    --override-os-vendor <arg>   Ecraser l'éditeur du système d'exploitation détecté\n"
     "    --override-os-version <arg>  Ecraser la version du système d'exploitation détectée\n"
     "    --override-os-arch <arg>     Ecraser l'architecture du système d'exploitation détectée\n"
     "    --override-environment <arg> Ecraser l'environnement détecté\n"
     "                                 (valeurs possibles : dedicated, qx, vserver)\n"
     " Options pour l'interface utilisateur interactive :\n"
     "    --no-clear                   Ne pas effacer l'écran lors du passage d'une page de "
     "l'assistant à une autre\n"
     "\n"
     " Options générales :\n"
     "    --target <dir>               Répertoire dans lequel les fichiers téléchargés doivent "
     "être stockés\n"
     "    --notify-email <email>       Recevoir par e-mail les rapports d'état du programme "
     "d'installation, avec la liste des packages installés ou mis à niveau et un log détaillé\n"
     "    --truncate-log               Vider le fichier de log au démarrage du programme "
     "d'installation\n"
     "    --separate-logs              Utiliser un nouveau fichier de log à chaque démarrage du "
     "programme d'installation\n"
     "    --debug                      Activer une sortie détaillée dans le fichier de log\n"
     "    --version                    Afficher la version du programme d'installation des "
     "Produits Vellomark\n"
     "    --usage\n"
     "    --help                       Afficher cette page d'aide\n"
     "\n"},
};

}  // namespace

// Returns a read-only view of the whole table without copying it. The span takes its length from
// the array type, so adding or removing rows needs no count to be updated. Because kRows is a
// constexpr array with static storage in an unnamed namespace, the view stays valid for the life
// of the program. The array itself can't be reached by name from other files, so this function is
// the only way into the table. Rows come back in the order they are written above.
std::span<const MessageRow> frenchConsoleRows() { return kRows; }
