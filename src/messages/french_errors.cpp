// The French error and setting-validation texts.
#include "messages/translated_tables.h"

namespace {

// Holds the French catalogue as key/text pairs: the first string is the lookup key, and the second
// is the French text. The rows are grouped by subject rather than sorted by key; for example,
// err_undef_wmode comes after err_unkn_option. Any %s in a text is a printf-style slot, filled in
// the order the slots appear. For err_bool_val, the first argument is the rejected value and the
// second is the parameter name. Several keys share the same text, such as the err_qxag_* replies.
// Texts ending in a colon or newline read as a prefix for detail that follows.
constexpr MessageRow kRows[] = {
    {"err_bad_src_nargs", "Vous devez indiquer trois ou cinq paramètres."},
    {"err_bool_val",
     "La valeur '%s' que vous avez indiquée pour le paramètre '%s' est incorrecte.\n"
     "Avec ce paramètre, vous ne pouvez utiliser que les valeurs 'yes' ou 'no'."},
    {"err_cmd_override",
     "Vous avez indiqué une combinaison d'options incorrecte.\n"
     "Les options %s et %s ne peuvent pas être utilisées ensemble.\n"
     "Pour plus de détails, consultez la page d'aide du programme d'installation (exécutez le "
     "programme d'installation des Produits Vellomark avec l'option --help)."},
    {"err_comp_sel",
     "Les options que vous avez définies ne peuvent pas être utilisées ensemble : "
     "--install-everything et --install-component.\n"
     "Décidez si vous voulez tout installer ou seulement les composants sélectionnés, et utilisez "
     "l'option qui convient."},
    {"err_instpkg_list",
     "Vous avez indiqué un argument incorrect pour l'option --install-package."},
    {"err_kern_inst",
     "Pour l'installation de cette version du produit, vous devez activer le programme "
     "d'installation automatique pour qu'il installe le pack du noyau.\n"
     "Pour ce faire, vous devez redémarrer l'installation en lançant le programme d'installation "
     "avec l'option --allow-kernel-install."},
    {"err_malfrm_src", "Vous avez indiqué une source supplémentaire de façon incorrecte."},
    {"err_mirror_order",
     "Vous avez indiqué les options dans le mauvais ordre.\n"
     "Indiquez d'abord la version de révision avec l'option --select-release-id, puis les builds à "
     "télécharger avec l'option --mirror-os."},
    {"err_mirr_src", "Vous devez indiquer le serveur distant dont vous voulez créer un miroir."},
    {"err_no_command",
     "Vous n'avez indiqué aucune option de commande.\n"
     "Pour obtenir la liste des options de commande, exécutez le programme d'installation des "
     "Produits Vellomark avec l'option --help."},
    {"err_src_args", "Indication incorrecte d'une source supplémentaire : '%s'"},
    {"err_src_priority",
     "Vous n'avez pas bien utilisé l'option --add-source pour indiquer une source supplémentaire "
     ":\n"
     "vous devez indiquer la priorité en utilisant la plage 1 à 999."},
    {"err_src_xmlblist",
     "Vous ne pouvez pas utiliser en même temps les options --enable-xml-output et "
     "--show-os-list."},
    {"err_ssl_strong_recomended",
     "Avertissement : Nous vous recommandons de vous connecter à l'assistant d'installation Web\n"
     "par une connexion sécurisée afin d'empêcher que votre mot de passe\n"
     "d'administrateur soit intercepté par un tiers. Pour cela, exécutez\n"
     "la commande installer_file_name --web-interface --ssl-cert\n"
     "/root/my_server_cert.pem, où /root/my_server_cert.pem est le chemin d'accès\n"
     "au fichier du certificat SSL que vous utiliserez pour sécuriser les connexions\n"
     "au Panel. Il doit s'agir soit d'un certificat SSL valide\n"
     "acheté auprès d'une autorité de certification, soit d'un certificat SSL auto-signé.\n"
     "Si vous connaissez les risques de sécurité et ne voulez pas utiliser de connexion\n"
     "sécurisée, exécutez la commande installer_file_name --web-interface --without-ssl.\n"},
    {"err_unkn_arg",
     "Erreur d'analyse de la ligne de commande : Il doit ne plus y avoir d'arguments après les "
     "options.\n"
     "Les arguments suivants ont été trouvés après la dernière option :\n"},
    {"err_unkn_option", "Vous avez indiqué une option inconnue."},
    {"err_undef_wmode", "Erreur interne dans main, ligne 348 : mode de fonctionnement inconnu."},
    {"err_date_get", "La récupération de la date et de l'heure actuelles du système a échoué."},
    {"err_chk_exclusive",
     "Impossible de vérifier si le programme d'installation des Produits Vellomark est déjà en "
     "cours d'exécution."},
    {"err_user_lost", "Vous venez de terminer votre session en appuyant sur Ctrl+D."},
    {"err_rcfile_open",
     "Impossible de lire le fichier de configuration du programme d'installation %s."},
    {"err_rc_syntax",
     "Erreur de syntaxe dans le fichier de configuration du programme d'installation des Produits "
     "Vellomark :"},
    {"err_rc_eqsign",
     "'%s'.\n"
     "Il manque un signe égal (=).\n"
     "Toutes les lignes doivent être au format 'parameter_name=parameter_value'."},
    {"err_rc_line",
     "'%s'\n"
     "Toutes les lignes doivent être au format 'parameter_name=parameter_value'."},
    {"err_rc_value",
     "'%s' - la valeur du paramètre manque.\n"
     "Toutes les lignes doivent être au format 'parameter_name=parameter_value'."},
    {"err_rc_param", "le nom des paramètres doit commencer par une lettre."},
    {"err_holdpkgs_list",
     "Les valeurs définies pour le paramètre HOLD_PACKAGES dans le fichier de configuration du "
     "programme d'installation sont incorrectes."},
    {"err_noquote_closed", "Le guillemet fermant est introuvable."},
    {"err_csv_no_quote",
     "Erreur de syntaxe dans la liste d'entrées séparées par des virgules.\n"
     "Quand vous saisissez des valeurs qui contiennent des espaces,\n"
     "entourez chaque valeur de deux apostrophes."},
    {"err_spsepval",
     "La ligne '%s' contient une erreur de syntaxe :\n"
     "vous devez séparer les valeurs par des espaces."},
    {"err_lock_locked", "Le programme d'installation des Produits Vellomark est déjà en cours."},
    {"err_lock_get",
     "Le verrouillage du fichier &lt;file name&gt; a échoué suite à une erreur système."},
    {"err_lock_file", "Impossible de verrouiller le fichier %s à cause d'une erreur système : %s"},
    {"err_lock_failed", "Impossible de verrouiller le fichier %s : %s"},
    {"err_lock_test", "Impossible de vérifier si le fichier %s est verrouillé : %s"},
    {"err_unlock_failed", "Impossible de déverrouiller le fichier %s : %s"},
    {"err_lock_shutdown", "Impossible de déverrouiller le fichier %s"},
    {"err_bad_semnum",
     "Une erreur s'est produite lors d'une tentative de verrouillage d'un fichier. Erreur dans "
     "Lock.cpp, ligne .."},
    {"err_copy1", "Impossible de copier le fichier %s car ce fichier n'existe pas."},
    {"err_copy2",
     "Impossible de copier le fichier %s car il existe un répertoire %s, mais pas le fichier."},
    {"err_copy3",
     "Impossible de copier le fichier %s vers %s car un fichier portant ce nom existe déjà."},
    {"err_fileread1", "Impossible d'ouvrir le fichier %s : %s."},
    {"err_fileread2", "Impossible de lire le fichier %s : %s."},
    {"err_filewrite1", "Impossible d'ouvrir le fichier %s en écriture : %s."},
    {"err_filewrite2", "Impossible d'écrire dans le fichier %s : %s."},
    {"err_file_create", "Impossible de créer le fichier %s"},
    {"err_mkdir", "Impossible de créer le répertoire %s : %s"},
    {"err_download_mkdir", "Impossible de créer le répertoire %s."},
    {"err_opendir", "Impossible d'ouvrir le répertoire %s : %s."},
    {"err_open_missingdir", "Le répertoire %s est introuvable."},
    {"err_rmfile2", "Impossible de supprimer le fichier %s : %s"},
    {"err_misfile", "Le fichier %s est introuvable."},
    {"err_md5_pre", "Le calcul de la somme de contrôle MD5 du fichier %s a échoué."},
    {"err_mk5check",
     "La somme de contrôle MD5 du fichier %s ne correspond pas à la valeur indiquée dans le "
     "fichier de configuration."},
    {"err_no_space",
     "Le téléchargement des fichiers depuis le serveur requiert plus d'espace disque libre que le "
     "répertoire %s n'en dispose.\n"
     "Vous devez libérer de l'espace disque."},
    {"err_no_diskspace",
     "Il n'y a pas assez d'espace disque de libre dans le répertoire %s. Vous devez libérer %s "
     "mégaoctets."},
    {"err_no_space2",
     "Le fichier n'a pas pu être téléchargé, probablement par manque d'espace disque libre.\n"},
    {"err_exec_cmd_not_found",
     "Impossible d'exécuter la commande externe %s : commande introuvable"},
    {"err_exec_forkfail", "La commande externe n'a pas pu être exécutée : le fork a échoué."},
    {"err_exec_systemfail",
     "Impossible d'exécuter une commande externe : échec de l'opération system()."},
    {"err_exec_pipefail",
     "La création de canaux pour la communication interne entre les processus a échoué."},
    {"err_exec_pipenoblock",
     "Impossible de lire la sortie du processus exécuté : impossible de configurer le mode "
     "non-bloquant pour le canal de communication."},
    {"err_exec_pipenoread", "Impossible de lire la sortie du processus exécuté :"},
    {"err_exec_signal",
     "Le processus exécuté a été interrompu parce qu'un signal non-traité a été reçu du système."},
    {"err_empty_output", "Aucune donnée reçue de l'utilitaire %s."},
    {"err_inf3_parse",
     "Erreur de syntaxe dans le fichier %s :\n"
     "%s"},
    {"err_inf3_root", "Aucun élément racine XML n'a été trouvé dans le fichier %s"},
    {"err_inf3_nonprod",
     "Erreur de syntaxe dans le fichier %s :\n"
     "l'élément racine porte un nom incorrect."},
    {"err_inf3_noid", "L'attribut 'id' de l'élément racine est introuvable dans le fichier %s"},
    {"err_inf3_norel", "Le fichier %s ne contient aucune liste de versions de révision du produit"},
    {"err_prod_keypkg", "La liste des packages clés du produit est introuvable dans le fichier %s"},
    {"err_inf3_relid",
     "L'attribut de version de révision 'id' est introuvable dans le fichier %s, à %s"},
    {"err_inf3_relname",
     "L'attribut de version de révision 'name' est introuvable dans le fichier %s, à %s"},
    {"err_inf3_relver",
     "L'attribut de version de révision 'version' est introuvable dans le fichier %s, à %s"},
    {"err_inf3_upgalw",
     "L'attribut de version de révision 'upgrade_allowed_from' est introuvable dans le fichier %s, "
     "à %s"},
    {"err_inf3_osname", "L'attribut de build 'os_name' est introuvable dans le fichier %s, à %s"},
    {"err_inf3_vndr", "L'attribut de build 'os_vendor' est introuvable dans le fichier %s, à %s"},
    {"err_inf3_osver", "L'attribut de build 'os_version' est introuvable dans le fichier %s, à %s"},
    {"err_inf3_osarch", "L'attribut de build 'os_arch' est introuvable dans le fichier %s, à %s"},
    {"err_inf3_bcfg", "L'attribut de build 'config' est introuvable dans le fichier %s, à %s"},
    {"err_inf_fname", "L'attribut de build 'config' est vide."},
    {"err_config_parse",
     "Erreur de syntaxe dans le fichier %s :\n"
     "%s"},
    {"err_binf3_build", "L'élément racine du fichier %s porte un nom incorrect"},
    {"err_binf3_comps", "La liste des composants du produit est introuvable dans le fichier %s"},
    {"err_binf3_compkey", "La liste des packages clés du composant %s est vide."},
    {"err_binf3_nocomps2", "La liste des composants du produit est vide."},
    {"err_bad_keypackages",
     "La liste des packages clés du composant de produit '%s' n'a pas pu être établie."},
    {"err_missing_attr", "L'attribut %s est introuvable."},
    {"err_bad_prodverfile", "Erreur dans le fichier de description du produit %s."},
    {"err_build_incomp",
     "Le build que vous avez essayé d'installer ne convient pas à votre système d'exploitation."},
    {"err_build_notfound",
     "Vous avez indiqué un build du produit qui n'est pas disponible.\n"
     "Indiquez un autre build avec l'option --mirror-os."},
    {"err_rel_notfound",
     "La version de révision que vous avez indiquée n'est pas présente sur le serveur.\n"
     "Pour savoir quelles versions de révision sont disponibles, exécutez le programme "
     "d'installation des Produits Vellomark avec l'option --show-releases."},
    {"err_rel_notsupp",
     "La version de révision que vous avez sélectionnée n'est pas disponible pour votre système "
     "d'exploitation."},
    {"err_rel_nocurrent", "Le produit ayant l'ID %s n'est pas installé sur le serveur"},
    {"err_bad_component",
     "Vous n'avez pas indiqué le nom du composant dans la description d'un composant."},
    {"err_comp_instalr", "Le composant %s est déjà installé."},
    {"err_comp_notavail", "Le composant %s n'est pas disponible."},
    {"err_comp_required",
     "Impossible d'exclure le composant %s :\n"
     "un autre composant en a besoin."},
    {"err_empty_comp", "Le composant %s ne contient aucun package."},
    {"err_unkn_comp_status", "un code inconnu a été attribué au composant du produit."},
    {"err_no_cm",
     "Erreur interne dans SourceSysStd, ligne 36 : l'objet ComponentManager est absent."},
    {"err_cache_unexpend", "Le fichier est incomplet"},
    {"err_cache_semicolon",
     "Entrée incorrecte dans la description du package : le deuxième caractère n'est pas un "
     "deux-points."},
    {"err_cache_shortline",
     "Description de package incorrecte :\n"
     "l'une des lignes est trop courte pour être une description."},
    {"err_cache_descend", "Description de package incorrecte."},
    {"err_cache_multitag", "Entrées en double dans la description du package."},
    {"err_cache_pkgvers", "Le numéro de version est absent de la description du package."},
    {"err_syscache_open", "Impossible d'ouvrir le fichier %s."},
    {"err_syscache_read", "Impossible de lire une description des packages depuis le fichier %s."},
    {"err_basepkg_noread",
     "Erreur interne : la méthode readInfo() n'est pas prise en charge par la classe Package"},
    {"err_empty_version", "La version n'est pas précisée. Erreur dans Version, ligne 91."},
    {"err_no_debpartver",
     "Une erreur interne s'est produite dans DebVersion, ligne &lt;line number&gt;"},
    {"err_pkgread", "La lecture du fichier de package %s a échoué."},
    {"err_std_fn_not_match_re", "Nom de fichier de package %s incorrect."},
    {"err_misheaders",
     "Les listes de packs des fichiers de configuration du programme d'installation des Produits "
     "Vellomark %s et %s ne correspondent pas."},
    {"err_srcs_empty",
     "Impossible de récupérer les packages car vous n'avez pas indiqué d'où les télécharger."},
    {"err_curl_init", "L'initialisation de la bibliothèque 'curl' a échoué."},
    {"err_curl_setup",
     "La configuration de la bibliothèque 'curl' pour le téléchargement du package a échoué."},
    {"err_pkg_dwnld",
     "Le téléchargement du package %s a échoué :\n"
     "%s"},
    {"err_repodata_badcond",
     "Erreur dans le référentiel repodata '%s' : condition inconnue '%s' dans la description d'une "
     "dépendance."},
    {"err_repodata_depname",
     "Erreur dans le référentiel repodata '%s'.\n"
     "Le nom d'une dépendance est absent."},
    {"err_repodata_badnumber", "Format de nombre non valide dans le fichier %s, %s."},
    {"err_repodata_sync",
     "Les fichiers de configuration repodata %s et %s contiennent des listes de packages qui ne "
     "correspondent pas."},
    {"err_repodata_sync2",
     "Les fichiers de configuration repodata %s et %s contiennent des listes de packages qui ne "
     "correspondent pas."},
    {"err_ungzip_repodata_primary", "Impossible de décompresser le fichier %s :"},
    {"err_ungzip_repodata_filelist", "Impossible de décompresser le fichier %s :"},
    {"err_deb_info_apt_cache",
     "Impossible de récupérer depuis le référentiel apt les informations sur le package %s."},
    {"err_prodpkg_read", "La lecture des informations sur les packages du produit a échoué."},
    {"err_deb_info_brief",
     "Impossible de récupérer les informations sur les packages installés dans le système :\n"
     "la lecture de la sortie de l'utilitaire dpkg-query a échoué."},
    {"err_pkg_info_brief",
     "Impossible de récupérer les informations sur les packages installés dans le système :\n"
     "l'exécution de l'utilitaire pkg_info a échoué."},
    {"err_rpm_info_brief",
     "Impossible de récupérer les informations sur les packages installés dans le système :\n"
     "la lecture de la sortie de l'utilitaire rpm a échoué."},
    {"err_rpm_info_full",
     "Impossible d'obtenir des informations détaillées sur les packages installés dans le système "
     ":"},
    {"err_rpm_info_full_read",
     "Impossible de récupérer les informations détaillées sur les packages installés dans le "
     "système :\n"
     "l'ouverture de la sortie de l'utilitaire rpm a échoué."},
    {"err_rpm_info_full_read_done",
     "Impossible de récupérer les informations détaillées sur les packages installés dans le "
     "système :\n"
     "la lecture de la sortie de l'utilitaire rpm a échoué."},
    {"err_bad_deps",
     "Impossible d'installer les composants sélectionnés à cause de problèmes de dépendance des "
     "packages."},
    {"err_deps_nochance",
     "Impossible d'installer les composants sélectionnés à cause de problèmes de dépendance des "
     "packages."},
    {"err_prep_group",
     "Impossible d'installer les packages demandés car il y a des problèmes de dépendance des "
     "packages."},
    {"err_deps_badpkg",
     "Impossible de poursuivre l'installation tant que le package %s n'a pas été supprimé du "
     "système."},
    {"err_deps_resolve_build", "Impossible d'installer le package \"%s\"."},
    {"err_deps_install_build",
     "La dépendance de \"%s\" requis\n"
     " par le package \"%s\" n'a pas pu être résolue."},
    {"err_downgrade",
     "Une version plus récente du pack %s est installée sur votre système.\n"
     "Le processus d'installation va s'arrêter.\n"
     " \n"
     "Vous avez apparemment installé les derniers packs à partir du site du distributeur de votre "
     "système d'exploitation.\n"
     "Pour installer les packs du produit correctement, vous devez faire pointer \n"
     "le programme d'installation des Produits Vellomark sur le référentiel de packs du "
     "distributeur. Pour ce faire, créez un fichier\n"
     "texte portant le nom .yarrowbyrc dans le répertoire /root/ sur le serveur, puis insérez\n"
     "la ligne suivante dans le fichier :\n"
     " \n"
     "ADDITIONAL_SOURCE=\"<type>, <priority>, <url>, <username>, <password>\"\n"
     " \n"
     "où vous devez remplacer <type> par la valeur \"repomd\", <priority> par un nombre compris "
     "entre\n"
     "1 et 999 (999 correspond à la plus forte priorité), et <url> par l'URL de la source des\n"
     "mises à jour du distributeur. Les valeurs <username> et <password> ne sont obligatoires\n"
     "que s'il est nécessaire de s'identifier pour entrer sur le site de votre distributeur. "
     "Sauvegardez le fichier puis\n"
     "quittez l'éditeur de texte. Relancez ensuite le programme d'installation des Produits "
     "Vellomark."},
    {"err_hold_replace",
     "Impossible de remplacer le package %s car vous avez indiqué au système de ne pas le faire."},
    {"err_rmhold",
     "Impossible de supprimer le package %s car vous avez indiqué au système de ne pas le faire."},
    {"err_installation_stopped", "L'installation va s'arrêter"},
    {"err_inst_msh", "Impossible d'installer un package shell à cause d'un cycle de dépendances."},
    {"err_inst_shpkg", "Une erreur s'est produite lors de l'installation du package %s."},
    {"err_inst_rpms_cmd", "Une erreur s'est produite lors de l'installation des packages."},
    {"err_inst_rpms_cmd_exec", "L'exécution d'une commande d'installation de packages a échoué."},
    {"err_exec_shpkg", "L'exécution d'une commande d'installation de packages a échoué."},
    {"err_kernel_depsproblem", "Impossible d'installer le package du noyau."},
    {"err_unkn_pkgtype", "Erreur interne dans Installer, ligne 251 : type de package inconnu."},
    {"err_unkn_pkgsys", "Erreur interne dans main, ligne 144 : système de packages inconnu."},
    {"err_prep_actions_failed",
     "Une erreur s'est produite lors de l'exécution des actions PREP de l'installation (consultez "
     "le log pour plus de détails). L'installation a été annulée."},
    {"err_post_actions_failed",
     "Une erreur s'est produite lors de l'exécution des actions POST de l'installation (consultez "
     "le log pour plus de détails)."},
    {"err_rpm_read_config", "L'initialisation de la bibliothèque RPM a échoué."},
    {"err_rpmdb_open", "L'ouverture de la base de données RPM a échoué."},
    {"err_pkgopen",
     "Impossible d'installer le package %s car l'ouverture du fichier de package a échoué."},
    {"err_pkgread_rpmts",
     "Impossible d'installer le package %s car la lecture de l'en-tête du package a échoué."},
    {"err_pkg_instadd",
     "Impossible d'installer le package %s car l'ajout du package à la transaction RPM a échoué."},
    {"err_rpmtrans_check",
     "L'installation des packages a échoué :\n"
     "le programme d'installation des Produits Vellomark n'a pas pu résoudre les dépendances des "
     "packages."},
    {"err_rpmtrans_err", "Une erreur s'est produite lors de l'installation des packages."},
    {"err_rpmtrans_failed", "Une erreur s'est produite lors de l'installation des packages."},
    {"err_rpmtrans_pipe",
     "Impossible d'exécuter une transaction RPM.\n"
     "La création d'un canal de communication a échoué : %s"},
    {"err_rpmtrans_fork",
     "Impossible d'exécuter une transaction RPM.\n"
     "Le fork a échoué : %s"},
    {"err_rpmtrans_noblock",
     "Impossible d'exécuter une transaction RPM.\n"
     "Le passage d'un canal de communication en mode non-bloquant a échoué :\n"
     "%s"},
    {"err_rpmtrans_read",
     "Une erreur s'est produite lors de l'exécution d'une transaction RPM :\n"
     "la lecture depuis un canal de communication a échoué."},
    {"err_rpmtrans_sig",
     "Une erreur s'est produite lors de l'exécution d'une transaction RPM :\n"
     "un signal non-traité a été reçu du système."},
    {"err_yum_not_found", "L'utilitaire Yum n'est pas installé sur votre système."},
    {"err_yum_version_unsupported",
     "Une version de Yum non prise en charge a été détectée (la version 3.2.22 au minimum est "
     "requise).\n"
     "L'installation ne va pas continuer.\n"
     "Veuillez installer les dernières mises à jour sur votre système et réessayer."},
    {"err_pkginst_yum", "L'utilitaire Yum n'a pas pu installer les packages requis."},
    {"err_pkginst_yum_exec", "Echec de l'exécution de l'utilitaire yum."},
    {"err_zypper_not_found", "L'utilitaire Zypper n'est pas installé sur votre système."},
    {"err_zypper_version_unsupported",
     "Une version de Zypper non prise en charge a été détectée (la version 0.11.6 au minimum est "
     "requise).\n"
     "L'installation ne va pas continuer"},
    {"err_pkginst_zypper", "L'utilitaire Zypper n'a pas pu installer les packages requis."},
    {"err_pkginst_zypper_exec", "Echec de l'exécution de l'utilitaire Zypper."},
    {"err_pkginst_up2date", "L'utilitaire up2date n'a pas pu installer les packages requis."},
    {"err_pkginst_up2date_exec", "Echec de l'exécution de l'utilitaire up2date."},
    {"err_up2date_configure_failed", "La configuration de l'utilitaire up2date a échoué."},
    {"err_no_apt", "L'utilitaire 'apt' est introuvable sur le système."},
    {"err_aptget_update_exec", "Impossible d'actualiser le cache de apt."},
    {"err_srclist_backup", "Le fichier %s n'a pas pu être sauvegardé :"},
    {"err_debconf_exec",
     "Impossible d'exécuter debconf pour transmettre aux packages les options d'installation par "
     "défaut."},
    {"err_deb_options",
     "Impossible de transmettre aux packages les options d'installation par défaut."},
    {"err_debinstall",
     "Une erreur s'est produite lors d'une tentative d'installation de packages."},
    {"err_deb_inst_exec", "L'exécution d'une commande d'installation de packages a échoué."},
    {"err_deb_initobj", "Erreur interne : type de configurateur système incompatible."},
    {"err_sysconf_init", "Erreur interne : ordre d'appel des fonctions incorrect."},
    {"err_no_pkg_local_src",
     "L'installation depuis un support local n'est pas prise en charge sous FreeBSD."},
    {"err_timezone_not_configured",
     "Le fichier /etc/localtime n'existe pas sur le système.\n"
     "Exécutez tzsetup en tant que root pour configurer votre fuseau horaire"},
    {"err_bad_ports_url",
     "L'URL de l'archive des ports que vous avez indiquée est incorrecte ou incomplète.\n"
     "Cette URL doit ressembler à ceci \"ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz\"."},
    {"err_tmp_portsdir", "La création d'un répertoire temporaire a échoué."},
    {"err_no_portbal", "Le fichier %s est introuvable."},
    {"err_empty_portbal", "Le fichier %s est vide."},
    {"err_unpack_ports", "L'ouverture du fichier archive %s des ports a échoué :"},
    {"err_unpack_noports",
     "Le fichier d'archive des ports %s ne contient pas le répertoire 'ports'."},
    {"err_ports_makefile",
     "Le fichier %s/Makefile est introuvable dans l'archive des ports extraite."},
    {"err_ports_file", "La liste des archives des ports est introuvable dans le fichier %s"},
    {"err_sysports_install", "L'installation de la collection de ports système a échoué :"},
    {"err_prodports_install", "L'installation des ports du produit a échoué :"},
    {"err_cvsuping", "Impossible de mettre les ports du système à jour avec l'utilitaire cvsup :"},
    {"err_cvsup_create",
     "Le fichier de configuration cvsup %s n'a pas pu être créé à l'aide du template %s :"},
    {"err_ports_no_template", "Le template de fichier de configuration %s est introuvable."},
    {"err_make_idx", "Le fichier d'index des ports n'a pas pu être généré."},
    {"err_port_idx",
     "La description des ports du produit n'a pas pu être ajoutée à l'index des ports :"},
    {"err_mirror_distfiles", "Le téléchargement de l'index des distfiles a échoué."},
    {"err_pupgr_no_port", "Le port de l'utilitaire portupgrade est introuvable."},
    {"err_pupgr_port_old",
     "La collection de ports trouvée sur votre système est obsolète.\n"
     "Elle fournit l'utilitaire portupgrade en version %s; or la version %s ou une version "
     "ultérieure est requise pour installer le produit."},
    {"err_backup_mkconf", "Impossible de créer une copie de sauvegarde du fichier /etc/make.conf."},
    {"err_mkconf_tune", "Impossible de modifier le fichier /etc/make.conf."},
    {"err_mkconf_tmpl_inst", "Impossible d'installer le template make.conf dans %s"},
    {"err_pim_install",
     "Impossible de copier le fichier tavik.install.mk dans le répertoire cible %s."},
    {"err_pktools_tmpl",
     "La création du fichier de configuration pkgtools a échoué :\n"
     "impossible d'ouvrir le template %s."},
    {"err_pktools_nosubst",
     "La création du fichier de configuration pkgtools a échoué :\n"
     "le template %s ne contient aucune substitution."},
    {"err_pkg_tools_mlt",
     " La création du fichier de configuration pkgtools a échoué :\n"
     "Le template %s contient de multiples substitutions."},
    {"err_pkgtools_wrt",
     "La création du fichier de configuration pkgtools a échoué :\n"
     "impossible d'écrire dans le fichier %s."},
    {"err_sysarch", "La détection du type d'architecture du système a échoué."},
    {"err_sysrelease", "La détection du numéro de version du système a échoué."},
    {"err_sysrelease2", "La détection du numéro de version du système a échoué."},
    {"err_bad_pkgtag",
     "Il y a une erreur dans le fichier de configuration du programme d'installation des Produits "
     "Vellomark."},
    {"err_portopt_get", "La récupération des valeurs par défaut des options du port %s a échoué"},
    {"err_port_bad_option", "Valeur d'option inattendue : %s"},
    {"err_port_mk_options", "Impossible de créer le fichier d'options pour le port %s :"},
    {"err_port_mk_options_file", "Impossible de créer le fichier d'options %s"},
    {"err_options_write",
     "Une erreur s'est produite lors de l'écriture dans le fichier d'options %s"},
    {"err_open_port_makefile", "Impossible d'ouvrir %s"},
    {"err_port_makefile", "Le fichier Makefile est introuvable sur le port %s. "},
    {"err_get_port_version",
     "Impossible de récupérer la version du port depuis le répertoire %s.\n"
     "Le répertoire est introuvable."},
    {"err_pkg_readinfo",
     "Impossible de lire une description du port %s : fin inattendue de la sortie des données."},
    {"err_port_inst",
     "Des erreurs se sont produites lors de l'installation d'un package depuis le port %s."},
    {"err_port_inst_exec",
     "L'exécution de la commande d'installation d'un package depuis le port %s a échoué."},
    {"err_opsys_define",
     "Votre système d'exploitation n'est pas pris en charge par cette version du programme "
     "d'installation des Produits Vellomark."},
    {"err_define_os_unameversion",
     "La détection de la version de votre système d'exploitation a échoué."},
    {"err_define_osversion",
     "La récupération du numéro de version de votre système d'exploitation depuis le fichier %s a "
     "échoué"},
    {"err_define_osarch", "La reconnaissance du type d'architecture du système a échoué :"},
    {"err_qxag_sendrq", "L'envoi d'une requête à QXAgent a échoué : %s."},
    {"err_qxag_recvans", "La réception d'une réponse de QXAgent a échoué : %s."},
    {"err_qxag_error", "QXAgent n'a pas réussi à traiter la requête."},
    {"err_qxag_badans", "Réponse incorrecte de QXAgent."},
    {"err_qxag_emptydta", "Réponse incorrecte de QXAgent."},
    {"err_qxag_emptysys", "Réponse incorrecte de QXAgent."},
    {"err_qxag_parseans", "Réponse incorrecte de QXAgent."},
    {"err_qxag_unknans", "Réponse incorrecte de QXAgent."},
    {"err_self_upgrade_failed",
     "Impossible d'obtenir la dernière version de l'Outil d'installation des produits Vellomark "
     ": "},
    {"err_self_upgrade_no_md5sum",
     "Impossible de télécharger la somme MD5 pour le nouveau binaire d'Outil d'installation de "
     "Vellomark."},
    {"err_selfupg_avail_ver_too_low",
     "La version %s téléchargée ne convient pas à l'installation du produit que vous avez "
     "sélectionné."},
    {"err_unable_to_satisfy_version",
     "La version requise '%s' est introuvable sur le serveur.\n"
     "Cela peut être dû à une erreur de configuration du site de téléchargement."},
    {"err_bad_regexp", "Impossible de compiler l'expression régulière '%s': %s"},
    {"err_bad_match_arg",
     "Erreur interne du programme d'installation : l'argument NULL a été indiqué au lieu d'une "
     "chaîne de texte (Regexp.cpp:match(), ligne 31)."},
    {"err_bad_subexpr",
     "L'appel de la fonction getNumSubexpr a échoué : cette fonction n'accepte que des expressions "
     "régulières contenant des sous-expressions."},
    {"err_bad_subexpr2",
     "L'appel de la fonction matchSub a échoué : cette fonction n'accepte que des expressions "
     "régulières contenant des sous-expressions."},
    {"err_bad_submatch",
     "L'appel de la fonction getMatch a échoué : cette fonction n'accepte que des expressions "
     "régulières qui prennent en charge les submatches."},
    {"err_badmatch",
     "L'appel de la fonction getMatch a échoué : cette fonction ne prend pas en charge les "
     "sous-expressions. Les sous-expressions requièrent la fonction matchSub."},
    {"err_regexp_nomem",
     "Le système a manqué de mémoire pendant une recherche à l'aide d'une expression régulière."},
    {"err_regexp_nomem2",
     "Le système a manqué de mémoire lors de l'exécution d'une recherche à l'aide d'une expression "
     "régulière."},
    {"err_non_digit", "Format de nombre non valide."},
    {"err_not_float_number",
     "La valeur que vous avez indiquée n'est pas un nombre. Vous ne pouvez utiliser que des "
     "chiffres et un point décimal."},
    {"err_not_hostname",
     "Veuillez indiquer soit un nom de domaine (comme example.com) soit une adresse IP"},
    {"err_not_domain", "Veuillez indiquer un nom de domaine au format subdomain.example.com"},
    {"err_not_email", "Veuillez indiquer une adresse mail au format user@example.com"},
    {"err_not_url", "Veuillez indiquer une URL au format protocol://path"},
    {"err_passwds_missmatch", "Les mots de passe indiqués ne correspondent pas"},
    {"err_show_pkglist", "Impossible d'afficher la liste des packages."},
    {"param_password_too_short",
     "Le mot de passe indiqué est trop court. Le mot de passe doit contenir au moins %s "
     "caractères."},
    {"param_password_too_long",
     "Le mot de passe indiqué est trop long. Le mot de passe ne doit pas dépasser %s caractères."},
    {"param_password_contains_invalid_characters",
     "Le mot de passe indiqué contient des symboles non pris en charge."},
    {"param_password_validation_failed",
     "Le mot de passe indiqué n'a pas pu être validé pour une raison inconnue."},
    {"param_path_not_full",
     "Le chemin d'accès indiqué est incomplet. Veuillez indiquer un chemin d'accès complet."},
    {"param_path_contains_invalid_characters",
     "Le chemin d'accès indiqué contient des caractères non pris en charge. Seuls les caractères "
     "de l'alphabet latin sont pris en charge."},
    {"param_path_not_exists", "Le chemin d'accès indiqué n'existe pas."},
    {"param_path_not_directory", "Le chemin d'accès indiqué n'est pas un répertoire."},
    {"param_path_not_valid", "Le chemin d'accès indiqué n'est pas valide."},
};

}  // namespace

// Gives a read-only view of every row in kRows. The span's length is taken from the array itself,
// so adding or removing a row changes the count with no other edit. The array is constexpr and has
// static storage in this file's anonymous namespace, so the view stays valid for the whole run of
// the program. Callers can keep the view without copying the rows.
std::span<const MessageRow> frenchErrorRows() { return kRows; }
