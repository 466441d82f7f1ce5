// The Italian error and setting-validation texts.
#include "messages/translated_tables.h"

namespace {

// Holds the Italian rows as key and message pairs, kept in one constant array inside an anonymous
// namespace so only this file can reach it and the exported accessor below is the only way out.
// Rows are listed in declaration order, not sorted by key: for example "err_undef_wmode" follows
// "err_unkn_option". Several keys share the same text, such as the "err_qxag_*" answer errors and
// the two "err_repodata_sync" keys. Each "%s" is a printf-style slot, and whoever fills a row must
// supply arguments in the order the slots appear. Some texts end in a colon or a newline and read
// as prefixes for more text.
constexpr MessageRow kRows[] = {
    {"err_bad_src_nargs", "È necessario specificare tre o cinque parametri."},
    {"err_bool_val",
     "È stato specificato il valore errato '%s' per il parametro '%s'.\n"
     "È possibile usare solo i valori 'yes' o 'no' per questo parametro."},
    {"err_cmd_override",
     "La combinazione di opzioni specificata non è corretta.\n"
     "Le opzioni %s e %s non si possono usare insieme.\n"
     "Consultare la pagina di aiuto dell'installer per i dettagli (eseguire Installer di Prodotti "
     "Vellomark con l'opzione --help)"},
    {"err_comp_sel",
     "Sono state specificate opzioni che non si possono usare insieme: --install-everything e "
     "--install-component.\n"
     "Decidere se installare tutti i componenti o solo quelli selezionati, e usare l'opzione "
     "corrispondente."},
    {"err_instpkg_list",
     "È stato specificato un argomento non corretto per l'opzione --install-package."},
    {"err_kern_inst",
     "L'installazione di questa versione del prodotto richiede che l'installer sia abilitato a "
     "installare il pacchetto del kernel.\n"
     "Per farlo, riavviare l'installazione eseguendo l'installer con l'opzione "
     "--allow-kernel-install."},
    {"err_malfrm_src", "La sorgente aggiuntiva non è stata specificata correttamente."},
    {"err_mirror_order",
     "Le opzioni sono state specificate nell'ordine sbagliato.\n"
     "Specificare prima la versione di release con l'opzione --select-release-id, e poi le "
     "versioni da scaricare con l'opzione --mirror-os."},
    {"err_mirr_src",
     "È necessario specificare il server remoto di cui si desidera eseguire il mirroring."},
    {"err_no_command",
     "Non è stata specificata alcuna opzione di comando.\n"
     "Per una lista delle opzioni di comando, eseguire l'Installer di Prodotti Vellomark con "
     "l'opzione --help."},
    {"err_src_args", "Specifica non corretta di una sorgente aggiuntiva: '%s'"},
    {"err_src_priority",
     "La sorgente aggiuntiva non è stata specificata correttamente con l'opzione --add-source:\n"
     "è necessario specificare una priorità compresa tra 1 e 999."},
    {"err_src_xmlblist",
     "Non è possibile usare insieme le opzioni --enable-xml-output e --show-os-list."},
    {"err_ssl_strong_recomended",
     "Attenzione: Si consiglia di connettersi alla procedura guidata d'installazione\n"
     "via web tramite una connessione sicura, per evitare che la password\n"
     "di amministratore venga intercettata da terzi. Per farlo, eseguire\n"
     "il comando installer_file_name --web-interface --ssl-cert\n"
     "/root/my_server_cert.pem, dove /root/my_server_cert.pem è il percorso\n"
     "del file del certificato SSL che si userà per proteggere le connessioni\n"
     "al Panel. Può essere un certificato SSL valido acquistato\n"
     "da un'autorità di certificazione oppure un certificato SSL autofirmato.\n"
     "Se si è consapevoli dei rischi per la sicurezza e non si desidera usare una\n"
     "connessione sicura, eseguire il comando installer_file_name --web-interface "
     "--without-ssl.\n"},
    {"err_unkn_arg",
     "Errore di analisi della riga di comando: Non ci possono essere più argomenti dopo le "
     "opzioni.\n"
     "I seguenti argomenti sono stati trovati dopo l'ultima opzione:\n"},
    {"err_unkn_option", "È stata specificata un'opzione sconosciuta."},
    {"err_undef_wmode", "Errore interno in main, linea 348: modalità operativa sconosciuta."},
    {"err_date_get", "Non è stato possibile ripristinare la data e l'ora correnti del sistema."},
    {"err_chk_exclusive",
     "Non è stato possibile verificare se l'Installer di Prodotti Vellomark è già in esecuzione."},
    {"err_user_lost", "Hai appena concluso la sessione premendo Ctrl + D."},
    {"err_rcfile_open", "Impossibile leggere il file di configurazione dell'installer %s."},
    {"err_rc_syntax",
     "Errore di sintassi nel file di configurazione dell'Installer di Prodotti Vellomark:"},
    {"err_rc_eqsign",
     "'%s'.\n"
     "Il segno uguale (=) non è presente.\n"
     "Tutte le linee devono presentare il formato 'parameter_name=parameter_value'."},
    {"err_rc_line",
     "'%s'\n"
     "Tutte le linee dovrebbero presentare il formato 'parameter_name=parameter_value'."},
    {"err_rc_value",
     "'%s' - valore del parametro non presente.\n"
     "Tutte le linee devono presentare il formato 'parameter_name=parameter_value'."},
    {"err_rc_param", "Parametro sconosciuto nel file rc: "},
    {"err_holdpkgs_list",
     "Sono stati specificati valori non corretti per il parametro HOLD_PACKAGES nel file di "
     "configurazione dell'installer."},
    {"err_noquote_closed", "Non è stata trovata una virgoletta di chiusura."},
    {"err_csv_no_quote",
     "Lista separata da virgole non corretta.\n"
     "Quando si specificano valori che contengono spazi,\n"
     "racchiudere ogni valore tra virgolette doppie."},
    {"err_spsepval",
     "Errore di sintassi nella linea '%s':\n"
     "i valori devono essere separati da spazi."},
    {"err_lock_locked", "L'Installer di Prodotti Vellomark è già in esecuzione."},
    {"err_lock_get",
     "Non è stato possibile bloccare il file &lt;file name&gt; a causa di un errore di sistema."},
    {"err_lock_file",
     "Non è stato possibile bloccare il file %s a causa di un errore di sistema: %s"},
    {"err_lock_failed", "Impossibile bloccare il file %s: %s"},
    {"err_lock_test", "Impossibile verificare se il file %s è bloccato: %s"},
    {"err_unlock_failed", "Impossibile sbloccare il file %s: %s"},
    {"err_lock_shutdown", "Impossibile sbloccare il file %s"},
    {"err_bad_semnum",
     "Si è verificato un errore durante il tentativo di bloccare un file. Errore in Lock.cpp, "
     "linea .."},
    {"err_copy1", "Impossibile copiare il file %s perché il file non esiste."},
    {"err_copy2", "Impossibile copiare il file %s perché esiste una directory %s, ma non il file."},
    {"err_copy3", "Impossibile copiare il file %s a %s perché esiste già un file con questo nome."},
    {"err_fileread1", "Non è stato possibile aprire il file %s: %s."},
    {"err_fileread2", "Non è stato possibile leggere il file %s: %s."},
    {"err_filewrite1", "Non è stato possibile aprire il file %s in scrittura: %s."},
    {"err_filewrite2", "Non è stato possibile scrivere nel file %s: %s."},
    {"err_file_create", "Impossibile creare il file %s"},
    {"err_mkdir", "Non è stato possibile creare la directory %s: %s"},
    {"err_download_mkdir", "Impossibile creare la directory %s."},
    {"err_opendir", "Non è stato possibile aprire la directory %s: %s."},
    {"err_open_missingdir", "La directory %s non è stata trovata."},
    {"err_rmfile2", "Impossibile eliminare il file %s: %s"},
    {"err_misfile", "Il file %s non è stato trovato."},
    {"err_md5_pre", "Non è stato possibile calcolare la somma di controllo MD5 per il file %s."},
    {"err_mk5check",
     "La somma di controllo MD5 del file %s non corrisponde al valore specificato nel file di "
     "configurazione."},
    {"err_no_space",
     "Il download dei file dal server richiede più spazio libero su disco di quello disponibile "
     "nella directory %s.\n"
     "È necessario liberare spazio su disco."},
    {"err_no_diskspace",
     "Lo spazio libero su disco nella directory %s non è sufficiente. È necessario liberare %s "
     "megabyte."},
    {"err_no_space2",
     "Impossibile scaricare il file, probabilmente perché lo spazio libero su disco è "
     "insufficiente."},
    {"err_exec_cmd_not_found",
     "Non è stato possibile eseguire il comando esterno %s: comando non trovato"},
    {"err_exec_forkfail",
     "Non è stato possibile eseguire un comando esterno: operazione fork non riuscita."},
    {"err_exec_systemfail",
     "Non è stato possibile eseguire un comando esterno: operazione system() non riuscita."},
    {"err_exec_pipefail",
     "Impossibile creare le pipe per la comunicazione interna tra i processi."},
    {"err_exec_pipenoblock",
     "Non è stato possibile leggere l'output del processo eseguito: impossibile impostare la "
     "modalità non bloccante sulla pipe."},
    {"err_exec_pipenoread", "Impossibile leggere l'output dal processo eseguito:"},
    {"err_exec_signal",
     "Il processo eseguito è stato terminato a causa di un segnale non gestito ricevuto dal "
     "sistema."},
    {"err_empty_output", "Nessun dato ricevuto dall'utility %s."},
    {"err_inf3_parse",
     "Errore di sintassi nel file %s:\n"
     "%s"},
    {"err_inf3_root", "Non è stato trovato un elemento radice XML nel file %s"},
    {"err_inf3_nonprod",
     "Errore di sintassi nel file %s:\n"
     "l'elemento radice ha un nome non corretto."},
    {"err_inf3_noid", "Non è stato trovato l'attributo 'id' dell'elemento radice nel file %s"},
    {"err_inf3_norel", "Non c'è una lista di versioni di release del prodotto nel file %s"},
    {"err_prod_keypkg",
     "Non è stata trovata la lista dei pacchetti chiave del prodotto nel file %s"},
    {"err_inf3_relid",
     "Non è stato trovato l'attributo della versione di release 'id' nel file %s, in %s"},
    {"err_inf3_relname",
     "Non è stato trovato l'attributo della versione di release 'name' nel file %s, in %s"},
    {"err_inf3_relver",
     "Non è stato trovato l'attributo della versione di release 'version' nel file %s, in %s"},
    {"err_inf3_upgalw",
     "Non è stato trovato l'attributo della versione di release 'upgrade_allowed_from' nel file "
     "%s, in %s"},
    {"err_inf3_osname",
     "Non è stato trovato l'attributo della versione 'os_name' nel file %s, in %s"},
    {"err_inf3_vndr",
     "Non è stato trovato l'attributo della versione 'os_vendor' nel file %s, in %s"},
    {"err_inf3_osver",
     "Non è stato trovato l'attributo della versione 'os_version' nel file %s, in %s"},
    {"err_inf3_osarch",
     "Non è stato trovato l'attributo della versione 'os_arch' nel file %s, in %s"},
    {"err_inf3_bcfg", "Non è stato trovato l'attributo della versione 'config' nel file %s, in %s"},
    {"err_inf_fname", "L'attributo della versione 'config' è vuoto."},
    {"err_config_parse",
     "Errore di sintassi nel file %s:\n"
     "%s"},
    {"err_binf3_build", "L'elemento radice ha un nome non corretto nel file %s"},
    {"err_binf3_comps", "Non è stata trovata la lista dei componenti del prodotto nel file %s"},
    {"err_binf3_compkey", "La lista dei pacchetti chiave del componente %s è vuota."},
    {"err_binf3_nocomps2", "La lista dei componenti del prodotto è vuota."},
    {"err_bad_keypackages",
     "Non è stato possibile compilare una lista dei pacchetti chiave del componente del prodotto "
     "'%s'."},
    {"err_missing_attr", "L'attributo %s non è stato trovato."},
    {"err_bad_prodverfile", "Errore nel file di descrizione del prodotto %s."},
    {"err_build_incomp",
     "La versione che si è cercato di installare non è adatta al sistema operativo."},
    {"err_build_notfound",
     "È stata specificata una versione del prodotto non disponibile.\n"
     "Specificare un'altra versione con l'opzione --mirror-os."},
    {"err_rel_notfound",
     "La versione di release specificata non è presente sul server.\n"
     "Per sapere quali versioni di release sono disponibili, eseguire l'Installer di Prodotti "
     "Vellomark con l'opzione --show-releases."},
    {"err_rel_notsupp",
     "La versione di release selezionata non è disponibile per il sistema operativo in uso."},
    {"err_rel_nocurrent", "Il prodotto con ID %s non è installato sul server"},
    {"err_bad_component",
     "Non è stato specificato il nome del componente nella descrizione di un componente."},
    {"err_comp_instalr", "Il componente %s è già installato."},
    {"err_comp_notavail", "Il componente %s non è disponibile."},
    {"err_comp_required",
     "Impossibile escludere il componente %s:\n"
     "è un componente richiesto."},
    {"err_empty_comp", "Non ci sono pacchetti nel componente %s."},
    {"err_unkn_comp_status", "Al componente del prodotto è stato assegnato un codice sconosciuto."},
    {"err_no_cm", "Errore interno in SourceSysStd, linea 36: manca l'oggetto ComponentManager."},
    {"err_cache_unexpend", "Il file è incompleto"},
    {"err_cache_semicolon",
     "Voce non corretta nella descrizione del pacchetto: il secondo carattere non è un due punti."},
    {"err_cache_shortline",
     "Descrizione del pacchetto non corretta:\n"
     "una delle linee è troppo corta per essere una descrizione."},
    {"err_cache_descend", "Descrizione del pacchetto non corretta."},
    {"err_cache_multitag", "Voci duplicate nella descrizione del pacchetto."},
    {"err_cache_pkgvers", "Nella descrizione del pacchetto manca il numero di versione."},
    {"err_syscache_open", "Non è stato possibile aprire il file %s."},
    {"err_syscache_read",
     "Non è stato possibile leggere una descrizione dei pacchetti dal file %s."},
    {"err_basepkg_noread",
     "Errore interno: il metodo readInfo() non è supportato dalla classe Package"},
    {"err_empty_version", "La versione non è specificata. Errore in Version, linea 91."},
    {"err_no_debpartver",
     "Si è verificato un errore interno in DebVersion, linea &lt;line number&gt;"},
    {"err_pkgread", "Non è stato possibile leggere il file del pacchetto %s."},
    {"err_std_fn_not_match_re", "Nome del file del pacchetto %s non corretto."},
    {"err_misheaders",
     "I file di configurazione dell'Installer di Prodotti Vellomark %s e %s contengono liste di "
     "pacchetti che non corrispondono."},
    {"err_srcs_empty",
     "Impossibile ripristinare i pacchetti perché non è stato specificato da dove scaricarli."},
    {"err_curl_init", "Non è stato possibile inizializzare la libreria 'curl'."},
    {"err_curl_setup",
     "Non è stato possibile configurare la libreria 'curl' per il download del pacchetto."},
    {"err_pkg_dwnld",
     "Non è stato possibile scaricare il pacchetto %s:\n"
     "%s"},
    {"err_repodata_badcond",
     "Errore nell'archivio repodata '%s': condizione sconosciuta '%s' nella descrizione della "
     "dipendenza."},
    {"err_repodata_depname",
     "Errore nell'archivio repodata '%s'.\n"
     "Manca il nome di una dipendenza."},
    {"err_repodata_badnumber", "Formato numerico non valido nel file %s, %s."},
    {"err_repodata_sync",
     "I file di configurazione repodata %s e %s contengono liste di pacchetti che non "
     "corrispondono."},
    {"err_repodata_sync2",
     "I file di configurazione repodata %s e %s contengono liste di pacchetti che non "
     "corrispondono."},
    {"err_ungzip_repodata_primary", "Impossibile estrarre il file %s:"},
    {"err_ungzip_repodata_filelist", "Impossibile estrarre il file %s:"},
    {"err_deb_info_apt_cache",
     "Non è stato possibile ripristinare l'informazione sul pacchetto %s dall'archivio apt."},
    {"err_prodpkg_read",
     "Non è stato possibile leggere l'informazione sui pacchetti del prodotto."},
    {"err_deb_info_brief",
     "Impossibile ripristinare l'informazione sui pacchetti installati nel sistema:\n"
     "non è stato possibile leggere l'output dell'utility dpkg-query."},
    {"err_pkg_info_brief",
     "Impossibile ripristinare l'informazione sui pacchetti installati nel sistema:\n"
     "non è stato possibile eseguire l'utility pkg_info."},
    {"err_rpm_info_brief",
     "Impossibile ripristinare l'informazione sui pacchetti installati nel sistema:\n"
     "non è stato possibile leggere l'output dell'utility rpm."},
    {"err_rpm_info_full",
     "Impossibile ripristinare l'informazione dettagliata sui pacchetti installati nel sistema:"},
    {"err_rpm_info_full_read",
     "Impossibile ripristinare l'informazione dettagliata sui pacchetti installati nel sistema:\n"
     "non è stato possibile aprire l'output dell'utility rpm."},
    {"err_rpm_info_full_read_done",
     "Impossibile ripristinare l'informazione dettagliata sui pacchetti installati nel sistema:\n"
     "non è stato possibile leggere l'output dell'utility rpm."},
    {"err_bad_deps",
     "Impossibile installare i componenti selezionati a causa di problemi di dipendenza tra i "
     "pacchetti."},
    {"err_deps_nochance",
     "Impossibile installare i componenti selezionati a causa di problemi di dipendenza tra i "
     "pacchetti."},
    {"err_prep_group",
     "Impossibile installare i pacchetti richiesti perché ci sono problemi di dipendenza tra i "
     "pacchetti."},
    {"err_deps_badpkg",
     "Impossibile proseguire con l'installazione finché il pacchetto %s non viene rimosso dal "
     "sistema."},
    {"err_deps_resolve_build", "Impossibile installare il pacchetto \"%s\"."},
    {"err_deps_install_build",
     "Non è stato possibile risolvere la dipendenza per \"%s\" richiesta\n"
     " dal pacchetto \"%s\"."},
    {"err_downgrade",
     "Sul sistema è installata una versione più recente del pacchetto %s.\n"
     "L'installazione non continuerà.\n"
     " \n"
     "Sembra che siano stati installati i pacchetti più recenti dal sito del fornitore del\n"
     "sistema operativo. Per installare correttamente i pacchetti del prodotto, è necessario "
     "indicare\n"
     "all'Installer di Prodotti Vellomark l'archivio dei pacchetti del fornitore. Per farlo, "
     "creare un file\n"
     "di testo con il nome .yarrowbyrc nella directory /root/ del server e aggiungere\n"
     "al file la seguente linea:\n"
     " \n"
     "ADDITIONAL_SOURCE=\"<type>, <priority>, <url>, <username>, <password>\"\n"
     " \n"
     "dove si deve sostituire <type> con il valore \"repomd\", <priority> con un numero da\n"
     "1 a 999 (999 è la priorità più alta) e <url> con l'URL della sorgente degli\n"
     "aggiornamenti del fornitore. I valori <username> e <password> sono richiesti\n"
     "solo se il sito del fornitore richiede l'autenticazione. Salvare il file e\n"
     "uscire dall'editor di testo. Quindi eseguire di nuovo l'Installer di Prodotti Vellomark."},
    {"err_hold_replace",
     "Impossibile sostituire il pacchetto %s perché è stato indicato al sistema di non farlo."},
    {"err_rmhold",
     "Impossibile rimuovere il pacchetto %s perché è stato indicato al sistema di non farlo."},
    {"err_installation_stopped", "L'installazione non continuerà"},
    {"err_inst_msh",
     "Impossibile installare un pacchetto basato su shell a causa di un ciclo di dipendenze."},
    {"err_inst_shpkg", "Si è verificato un errore durante l'installazione del pacchetto %s."},
    {"err_inst_rpms_cmd", "Si è verificato un errore durante l'installazione dei pacchetti."},
    {"err_inst_rpms_cmd_exec",
     "Non è stato possibile eseguire un comando d'installazione dei pacchetti."},
    {"err_exec_shpkg", "Non è stato possibile eseguire un comando d'installazione dei pacchetti."},
    {"err_kernel_depsproblem", "Impossibile installare il pacchetto del kernel."},
    {"err_unkn_pkgtype", "Errore interno in Installer, linea 251: tipo di pacchetto sconosciuto."},
    {"err_unkn_pkgsys", "Errore interno in main, linea 144: sistema di pacchetti sconosciuto."},
    {"err_prep_actions_failed",
     "Si è verificato un errore durante l'esecuzione delle azioni PREP dell'installazione "
     "(consultare il registro per i dettagli). L'installazione è stata annullata."},
    {"err_post_actions_failed",
     "Si è verificato un errore durante l'esecuzione delle azioni POST dell'installazione "
     "(consultare il registro per i dettagli)."},
    {"err_rpm_read_config", "Non è stato possibile inizializzare la libreria RPM."},
    {"err_rpmdb_open", "Non è stato possibile aprire il database RPM."},
    {"err_pkgopen",
     "Impossibile installare il pacchetto %s perché non è stato possibile aprire il file del "
     "pacchetto."},
    {"err_pkgread_rpmts",
     "Impossibile installare il pacchetto %s perché non è stato possibile leggere l'intestazione "
     "del pacchetto."},
    {"err_pkg_instadd",
     "Impossibile installare il pacchetto %s perché non è stato possibile aggiungerlo alla "
     "transazione RPM."},
    {"err_rpmtrans_check",
     "Non è stato possibile installare i pacchetti:\n"
     "l'Installer di Prodotti Vellomark non è riuscito a risolvere le dipendenze dei pacchetti."},
    {"err_rpmtrans_err", "Si è verificato un errore durante l'installazione dei pacchetti."},
    {"err_rpmtrans_failed", "Si è verificato un errore durante l'installazione dei pacchetti."},
    {"err_rpmtrans_pipe",
     "Impossibile eseguire una transazione RPM.\n"
     "Non è stato possibile creare una pipe: %s"},
    {"err_rpmtrans_fork",
     "Impossibile eseguire una transazione RPM.\n"
     "Non è stato possibile eseguire un'operazione fork: %s"},
    {"err_rpmtrans_noblock",
     "Impossibile eseguire una transazione RPM.\n"
     "Non è stato possibile impostare una pipe in modalità non bloccante:\n"
     "%s"},
    {"err_rpmtrans_read",
     "Si è verificato un errore durante l'esecuzione di una transazione RPM:\n"
     "non è stato possibile leggere da una pipe."},
    {"err_rpmtrans_sig",
     "Si è verificato un errore durante l'esecuzione di una transazione RPM:\n"
     "è stato ricevuto dal sistema un segnale non gestito."},
    {"err_yum_not_found", "L'utility Yum non è installata nel sistema."},
    {"err_yum_version_unsupported",
     "È stata rilevata una versione di Yum non supportata (è richiesta almeno la 3.2.22).\n"
     "L'installazione non continuerà.\n"
     "Installare gli ultimi aggiornamenti sul sistema e riprovare."},
    {"err_pkginst_yum", "L'utility Yum non è riuscita a installare i pacchetti richiesti."},
    {"err_pkginst_yum_exec", "Non è stato possibile eseguire l'utility Yum."},
    {"err_zypper_not_found", "L'utility Zypper non è installata nel sistema."},
    {"err_zypper_version_unsupported",
     "È stata rilevata una versione di Zypper non supportata (è richiesta almeno la 0.11.6).\n"
     "L'installazione non continuerà"},
    {"err_pkginst_zypper", "L'utility Zypper non è riuscita a installare i pacchetti richiesti."},
    {"err_pkginst_zypper_exec", "Non è stato possibile eseguire l'utility Zypper."},
    {"err_pkginst_up2date", "L'utility up2date non è riuscita a installare i pacchetti richiesti."},
    {"err_pkginst_up2date_exec", "Non è stato possibile eseguire l'utility up2date."},
    {"err_up2date_configure_failed", "Non è stato possibile configurare l'utility up2date."},
    {"err_no_apt", "L'utility 'apt' non è stata trovata nel sistema."},
    {"err_aptget_update_exec", "Non è stato possibile aggiornare la cache di apt."},
    {"err_srclist_backup", "Non è stato possibile creare il backup del file %s:"},
    {"err_debconf_exec",
     "Impossibile eseguire debconf per passare ai pacchetti le opzioni d'installazione "
     "predefinite."},
    {"err_deb_options", "Impossibile passare ai pacchetti le opzioni d'installazione predefinite."},
    {"err_debinstall", "Si è verificato un errore durante il tentativo di installare i pacchetti."},
    {"err_deb_inst_exec",
     "Non è stato possibile eseguire un comando d'installazione dei pacchetti."},
    {"err_deb_initobj", "Errore interno: tipo di configuratore di sistema non compatibile."},
    {"err_sysconf_init", "Errore interno: sequenza non corretta delle funzioni chiamate."},
    {"err_no_pkg_local_src", "L'installazione da supporto locale non è supportata su FreeBSD."},
    {"err_timezone_not_configured",
     "Nel sistema non esiste il file /etc/localtime.\n"
     "Eseguire tzsetup come root per configurare il fuso orario"},
    {"err_bad_ports_url",
     "L'URL dell'archivio delle porte specificato non è corretto o è incompleto.\n"
     "L'URL deve essere simile a \"ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz\"."},
    {"err_tmp_portsdir", "Non è stato possibile creare una directory temporanea."},
    {"err_no_portbal", "Non è stato possibile trovare il file %s."},
    {"err_empty_portbal", "Il file %s è vuoto."},
    {"err_unpack_ports", "Non è stato possibile estrarre il file dell'archivio delle porte %s:"},
    {"err_unpack_noports",
     "Il file dell'archivio delle porte %s non contiene la directory 'ports'."},
    {"err_ports_makefile",
     "Impossibile trovare il file %s/Makefile nell'archivio delle porte estratto."},
    {"err_ports_file", "Non è stata trovata la lista degli archivi delle porte nel file %s"},
    {"err_sysports_install", "Non è stato possibile installare la collezione di porte di sistema:"},
    {"err_prodports_install", "Non è stato possibile installare le porte del prodotto:"},
    {"err_cvsuping", "Impossibile aggiornare le porte di sistema usando l'utility cvsup:"},
    {"err_cvsup_create",
     "Non è stato possibile creare il file di configurazione cvsup %s dal modello %s:"},
    {"err_ports_no_template", "Impossibile trovare il modello del file di configurazione %s."},
    {"err_make_idx", "Non è stato possibile generare il file dell'indice di porte."},
    {"err_port_idx",
     "Non è stato possibile aggiungere una descrizione delle porte del prodotto all'indice di "
     "porte:"},
    {"err_mirror_distfiles", "Non è stato possibile scaricare l'indice dei distfiles."},
    {"err_pupgr_no_port", "Non è stato possibile trovare la porta dell'utility portupgrade."},
    {"err_pupgr_port_old",
     "La collezione di porte trovata nel sistema è obsoleta.\n"
     "Fornisce l'utility portupgrade versione %s, ma per l'installazione del prodotto è richiesta "
     "la versione %s o successiva."},
    {"err_backup_mkconf", "Impossibile creare una copia di backup del file /etc/make.conf."},
    {"err_mkconf_tune", "Impossibile modificare il file /etc/make.conf."},
    {"err_mkconf_tmpl_inst", "Impossibile installare il modello make.conf in %s"},
    {"err_pim_install",
     "Impossibile copiare il file tavik.install.mk nella directory di destinazione %s."},
    {"err_pktools_tmpl",
     "Non è stato possibile creare il file di configurazione pkgtools:\n"
     "impossibile aprire il modello %s."},
    {"err_pktools_nosubst",
     "Non è stato possibile creare il file di configurazione pkgtools:\n"
     "il modello %s non contiene sostituzioni."},
    {"err_pkg_tools_mlt",
     "Non è stato possibile creare il file di configurazione pkgtools:\n"
     "il modello %s contiene più sostituzioni."},
    {"err_pkgtools_wrt",
     "Non è stato possibile creare il file di configurazione pkgtools:\n"
     "impossibile scrivere nel file %s."},
    {"err_sysarch", "Non è stato possibile rilevare la tipologia dell'architettura di sistema."},
    {"err_sysrelease", "Non è stato possibile rilevare il numero di release del sistema."},
    {"err_sysrelease2", "Non è stato possibile rilevare il numero di release del sistema."},
    {"err_bad_pkgtag",
     "Il file di configurazione dell'Installer di Prodotti Vellomark contiene un errore."},
    {"err_portopt_get",
     "Non è stato possibile ripristinare i valori predefiniti delle opzioni per la porta %s"},
    {"err_port_bad_option", "Valore dell'opzione inatteso: %s"},
    {"err_port_mk_options", "Impossibile scrivere il file di opzioni per la porta %s:"},
    {"err_port_mk_options_file", "Impossibile creare il file di opzioni %s"},
    {"err_options_write", "Si è verificato un errore durante la scrittura nel file di opzioni %s"},
    {"err_open_port_makefile", "Impossibile aprire %s"},
    {"err_port_makefile", "Il Makefile non è stato trovato nella porta %s"},
    {"err_get_port_version",
     "Impossibile ripristinare la versione della porta dalla directory %s.\n"
     "La directory non è stata trovata."},
    {"err_pkg_readinfo",
     "Impossibile leggere una descrizione per la porta %s: fine inattesa dell'output dei dati."},
    {"err_port_inst",
     "Si sono verificati errori durante l'installazione di un pacchetto dalla porta %s."},
    {"err_port_inst_exec",
     "Non è stato possibile eseguire il comando per installare un pacchetto dalla porta %s."},
    {"err_opsys_define",
     "Il sistema operativo non è supportato da questa versione dell'Installer di Prodotti "
     "Vellomark."},
    {"err_define_os_unameversion",
     "Non è stato possibile rilevare la versione del sistema operativo."},
    {"err_define_osversion",
     "Non è stato possibile ripristinare la versione del sistema operativo dal file %s"},
    {"err_define_osarch",
     "Non è stato possibile rilevare la tipologia dell'architettura di sistema:"},
    {"err_qxag_sendrq", "Non è stato possibile inviare una richiesta a QXAgent: %s."},
    {"err_qxag_recvans", "Non è stato possibile ricevere una risposta da QXAgent: %s."},
    {"err_qxag_error", "QXAgent non è riuscito a elaborare una richiesta."},
    {"err_qxag_badans", "Risposta non corretta da QXAgent."},
    {"err_qxag_emptydta", "Risposta non corretta da QXAgent."},
    {"err_qxag_emptysys", "Risposta non corretta da QXAgent."},
    {"err_qxag_parseans", "Risposta non corretta da QXAgent."},
    {"err_qxag_unknans", "Risposta non corretta da QXAgent."},
    {"err_self_upgrade_failed",
     "Impossibile ottenere l'ultima versione dell'Installer di Prodotti Vellomark: "},
    {"err_self_upgrade_no_md5sum",
     "Impossibile scaricare la somma MD5 per il nuovo file binario dell'Installer Vellomark."},
    {"err_selfupg_avail_ver_too_low",
     "La versione %s scaricata non è adatta all'installazione del prodotto selezionato."},
    {"err_unable_to_satisfy_version",
     "La versione richiesta '%s' non è stata trovata sul server.\n"
     "Ciò può essere dovuto a un errore di configurazione del sito di download."},
    {"err_bad_regexp", "Impossibile compilare l'espressione regolare '%s': %s"},
    {"err_bad_match_arg",
     "Errore interno dell'installer: è stato specificato l'argomento NULL invece di una stringa di "
     "testo (Regexp.cpp:match(), linea 31)."},
    {"err_bad_subexpr",
     "Non è stato possibile chiamare la funzione getNumSubexpr: questa funzione accetta solo "
     "espressioni regolari che contengono sottoespressioni."},
    {"err_bad_subexpr2",
     "Non è stato possibile chiamare la funzione matchSub: questa funzione accetta solo "
     "espressioni regolari che contengono sottoespressioni."},
    {"err_bad_submatch",
     "Non è stato possibile chiamare la funzione getMatch: questa funzione accetta solo "
     "espressioni regolari che supportano le corrispondenze parziali."},
    {"err_badmatch",
     "Non è stato possibile chiamare la funzione getMatch: questa funzione non supporta le "
     "sottoespressioni. Le sottoespressioni richiedono l'uso della funzione matchSub."},
    {"err_regexp_nomem",
     "Durante la ricerca con un'espressione regolare il sistema ha esaurito la memoria."},
    {"err_regexp_nomem2",
     "Durante l'esecuzione di una ricerca con un'espressione regolare il sistema ha esaurito la "
     "memoria."},
    {"err_non_digit", "Formato numerico non valido."},
    {"err_not_float_number",
     "Il valore specificato non è un numero. È possibile usare solo cifre e un punto decimale."},
    {"err_not_hostname", "Specificare un nome di dominio (come example.com) o un indirizzo IP"},
    {"err_not_domain", "Specificare un nome di dominio nel formato subdomain.example.com"},
    {"err_not_email", "Specificare un indirizzo e-mail nel formato user@example.com"},
    {"err_not_url", "Specificare un URL nel formato protocollo://percorso"},
    {"err_passwds_missmatch", "Le password specificate non corrispondono"},
    {"err_show_pkglist", "Impossibile mostrare una lista dei pacchetti."},
    {"param_password_too_short",
     "La password specificata è troppo corta. La password deve contenere almeno %s caratteri."},
    {"param_password_too_long",
     "La password specificata è troppo lunga. La password non deve superare i %s caratteri."},
    {"param_password_contains_invalid_characters",
     "La password specificata contiene simboli non supportati."},
    {"param_password_validation_failed",
     "Non è stato possibile convalidare la password specificata per un motivo sconosciuto."},
    {"param_path_not_full",
     "Il percorso specificato non è completo. Specificare un percorso completo."},
    {"param_path_contains_invalid_characters",
     "Il percorso specificato contiene caratteri non supportati. Sono supportati solo i caratteri "
     "dell'alfabeto latino."},
    {"param_path_not_exists", "Il percorso specificato non esiste."},
    {"param_path_not_directory", "Il percorso specificato non è una directory."},
    {"param_path_not_valid", "Il percorso specificato non è valido."},
};

}  // namespace

// Wraps the whole array in a read-only span, so callers see every row in declaration order along
// with the row count. The array has static storage duration, so the span stays valid for the rest
// of the program and can be kept or handed on. Because the span is built straight from the array,
// adding or removing a row changes its size automatically, and nothing else needs updating.
std::span<const MessageRow> italianErrorRows() { return kRows; }
