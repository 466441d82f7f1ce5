// The Italian console texts, with the usage help.
#include "messages/translated_tables.h"

namespace {

// Italian console table: each row pairs a lookup key with its Italian text, keeping any leading or
// trailing spaces and embedded newlines exactly as they must appear. Several texts hold %s
// markers: releases_no_avail has one, and components_page_num_selected and err_pkg_clash have two
// each, so any edit must keep their number and order. Some keys share the same wording, for
// example packages_page_body1, body3 and body5 are all "Ci sono ". The array is constexpr inside
// an anonymous namespace, so it is built at compile time, lives for the whole program, and can be
// reached from other files only through italianConsoleRows.
constexpr MessageRow kRows[] = {
    {"wizard_current_settings", "Impostazioni attuali:"},
    {"wizard_invalid_input",
     "Per selezionare o deselezionare una voce, digitare il rispettivo numero.\n"
     "Per realizzare un'azione, digitare la relativa lettera.\n"
     "Digitare un numero o una lettera: "},
    {"wizard_listed_only", "Inserire uno dei caratteri elencati."},
    {"wizard_no_item_num", "Nella lista non c'è nessuna voce con questo numero."},
    {"message_press_enter", "(premi Invio per continuare)"},
    {"yesno_bottom",
     "Y) Sì; N) No\n"
     "Digitare Y per sì o N per No: "},
    {"strong_yesno_bottom", "Digitare Yes o No:\n"},
    {"retype_password", "Ridigitare la password: "},
    {"hello_page_hdr",
     "Benvenuti alla Procedura Guidata per l'Installazione e l'Aggiornamento di Vellomark!"},
    {"hello_page_body1",
     "Questa procedura guidata ti accompagnerà nel processo d'installazione o di aggiornamento. "
     "Prima\n"
     "di installare o aggiornare i prodotti Vellomark, assicurati di eseguire il backup dei tuoi "
     "dati."},
    {"hello_page_body2",
     "Per iniziare l'installazione o l'aggiornamento, premi N e quindi Invio.\n"
     "Per uscire dall'installer, premi Q e quindi Invio."},
    {"hello_page_body3",
     "------ IMPORTANTE ------\n"
     "\n"
     "* Prima di installare o aggiornare i prodotti Vellomark, assicurati di eseguire il backup "
     "dei tuoi dati.\n"
     "\n"
     "* Le nuove installazioni dei prodotti devono essere eseguite solo su server puliti.\n"
     "  Per le nuove installazioni deve essere installato solo il sistema operativo\n"
     "  con l'opzione di rete.\n"
     "  Vellomark non sarà responsabile per danni derivanti dall'installazione\n"
     "  dei prodotti su un server che non abbia un'installazione nuova del\n"
     "  sistema operativo per cui l'installazione del prodotto era prevista.\n"
     "\n"
     "Usando questa procedura guidata accetti i termini e le condizioni descritti su\n"
     "http://www.vellomark.example/legal/terms/ e quelli del Contratto di Licenza con\n"
     "l'Utente Finale di Vellomark Panel."},
    {"hello_page_bottom",
     "N) Pagina successiva; Q) Annulla l'installazione\n"
     "Seleziona un'azione [N]: "},
    {"source_page_hdr", "Selezionare la sorgente del software del prodotto"},
    {"source_page_body",
     "È possibile installare i prodotti usando una delle seguenti sorgenti:\n"
     "\n"
     " * Supporto locale\n"
     " * Server ufficiale Vellomark\n"
     " * Un altro sito di rete\n"},
    {"source_product_source", " Installare i prodotti da "},
    {"source_system_source", " Installare i pacchetti di sistema richiesti da "},
    {"source_from_tavik", "Server Vellomark"},
    {"source_from_local", "Supporto locale"},
    {"source_from_network", "Un altro sito di rete"},
    {"source_target_dir", "Archiviare i file scaricati in: "},
    {"source_page_bottom",
     "N) Pagina successiva; P) Indietro; Q) Annulla l'installazione\n"
     "S) Cambia la sorgente; T) Cambia la directory di destinazione;\n"
     "Seleziona un'azione e premi INVIO [N]: "},
    {"source_select_source",
     "Specificare il percorso dei pacchetti di distribuzione del prodotto:\n"
     "(1) Supporto locale, (2) Server Ufficiale di aggiornamenti Vellomark, (3) Un altro server: "},
    {"source_enter_path", "Specificare un percorso assoluto al file .inf3"},
    {"source_enter_url", "Specificare l'URL della directory in cui risiede il file .inf"},
    {"source_enter_target",
     "Specificare il percorso della directory in cui i pacchetti scaricati del prodotto verranno "
     "archiviati"},
    {"wizard_no_such_file", "Il file o la directory non esiste"},
    {"proxy_page_hdr", "Configurazione del Proxy HTTP"},
    {"proxy_page_body",
     "Se si è protetti da un firewall e si usa un proxy HTTP, specificare il server proxy qui "
     "sotto.\n"
     "Se il proxy richiede l'autenticazione, selezionare \"Usa autenticazione\"\n"
     "e specificare il nome utente e la password"},
    {"proxy_proxy_host", " Usare proxy su host:port "},
    {"proxy_auth", " Autenticazione sul proxy come utente "},
    {"proxy_no_auth", " Non usare l'autenticazione del proxy."},
    {"proxy_no_proxy", " Non usare proxy."},
    {"proxy_page_bottom",
     "N) Pagina successiva; P) Indietro; Q) Annulla l'installazione;\n"
     "S) Seleziona il server proxy; A) Usa autenticazione;\n"
     "Seleziona l'azione richiesta [N]: "},
    {"proxy_enter_host",
     "Inserire il nome host del proxy (una stringa vuota vuol dire senza proxy)"},
    {"proxy_enter_port", "Inserire il numero di porte del proxy"},
    {"proxy_enter_username",
     "Inserire il nome utente (una stringa vuota significa che l'autenticazione non è richiesta)"},
    {"proxy_enter_password", "Inserire la password"},
    {"releases_page_hdr", "Selezionare i prodotti desiderati e le loro versioni"},
    {"releases_page_body", "Sono disponibili le seguenti versioni del prodotto:"},
    {"releases_no_avail",
     "L'installazione non continuerà perché il sistema operativo\n"
     "\"%s\" non è supportato.\n"
     "\n"
     "Consultare http://www.vellomark.example/products/tavik/requirements/ per\n"
     "la lista completa dei sistemi operativi supportati.\n"},
    {"releases_page_bottom",
     "N) Vai alla pagina successiva; P) Vai alla pagina precedente; Q) Annulla l'installazione\n"
     "Per selezionare una versione, digitare il relativo numero;\n"
     "Selezionare un'azione [N]: "},
    {"releases_no_selected", "Non hai selezionato nessuna versione."},
    {"releases_upgrade_request1", "Hai la versione del prodotto "},
    {"releases_upgrade_request2",
     " installato.\n"
     "Vuoi aggiornarlo?"},
    {"question_continue", "Continuare?"},
    {"ports_page_hdr", "Selezionare la sorgente degli aggiornamenti di sistema"},
    {"ports_page_body1", "URL o percorso locale del tarball della collezione di porte FreeBSD:"},
    {"ports_page_body15", "Decomprimere la collezione di porte FreeBSD nella seguente directory:"},
    {"ports_page_body2",
     "Sovrascrivere il percorso predefinito per la distribuzione di file con il seguente (URL o "
     "percorso locale):"},
    {"ports_default_sites", "Usare siti predefiniti"},
    {"ports_page_body3", "Aggiornamento delle porte:"},
    {"ports_donot_update", "Non aggiornare le porte"},
    {"ports_update_by", "Aggiornare le porte da "},
    {"ports_page_bottom1", "N) Pagina successiva; P) Indietro; Q) Annulla l'installazione\n"},
    {"ports_page_bottom2", "S) Cambiare la sorgente della collezione di porte;\n"},
    {"ports_page_bottom3",
     "M) Impostare il sito principale;\n"
     "U) Impostazioni dell'aggiornamento delle porte;\n"
     "\n"
     "Seleziona un'azione [N]: "},
    {"ports_enter_urls_sep_by_spaces", "Specificare gli URL separati con spazi"},
    {"ports_enter_fileurl", "Inserire il nome del file o URL dell'archivio delle porte"},
    {"ports_do_csvup", "Vuoi aggiornare la collezione di porte?"},
    {"ports_enter_cvs_host",
     "Inserire il nome host o l'indirizzo IP del server dell'archivio delle porte"},
    {"ports_cvsup_file_exist", "Sovrascrivere il file '/usr/local/etc/supfile' esistente?"},
    {"ports_dont_touch",
     "Si consiglia di usare l'istantanea delle porte fornita con questa versione\n"
     "del prodotto per i seguenti motivi: per questa istantanea sono disponibili\n"
     "pacchetti binari di sistema precompilati, che riducono il tempo d'installazione;\n"
     "il prodotto è stato testato su questa istantanea e non si garantisce che\n"
     "funzioni correttamente su altre istantanee delle porte.\n"
     "\n"
     "Vuoi comunque usare le porte installate?"},
    {"insttypes_page_hdr", "Seleziona la tipologia d'installazione"},
    {"insttypes_page_hdr1", "Seleziona la tipologia d'installazione per %s"},
    {"insttypes_page_body", "Tipologie d'installazione del prodotto:"},
    {"insttypes_page_bottom",
     "N) Continua l'installazione con la tipologia selezionata; P) Accedi alla pagina precedente; "
     "Q) Annulla l'installazione;\n"
     "L) Visualizza o cambia i componenti segnati per l'installazione;\n"
     "Per selezionare una tipologia d'installazione o per scegliere un altro prodotto, digitare il "
     "numero corrispondente;\n"
     "Seleziona un'azione [N]: "},
    {"components_page_hdr", "Lista di componenti primari"},
    {"components_page_hdr1", "Lista di principali componenti per "},
    {"components_page_body1", "Mostra i componenti del prodotto:"},
    {"components_page_body2", "Seleziona i componenti di %s che desideri installare:"},
    {"components_page_body3", "Seleziona i componenti che desideri installare:"},
    {"components_page_num_selected", "%s di %s componenti selezionati"},
    {"components_page_bottom_head_main",
     "N) Pagina avanti; P) Indietro; Q) Annulla l'installazione;\n"
     "A) Seleziona tutto; D) Deseleziona tutto;\n"},
    {"components_page_bottom_head_group",
     "(A) Seleziona tutto, (D) Deseleziona tutto,\n"
     "(L) Torna alla lista di componenti primari, (Q) Annulla l'installazione\n"},
    {"components_page_bottom_toggle_components",
     "Per selezionare o deselezionare un componente, inserire il suo numero;\n"},
    {"components_page_bottom_toggle_groups",
     "Inserire un numero per attivare il componente o per visualizzare il gruppo;"},
    {"components_page_bottom_bottom_main",
     "Digita un numero o un carattere per l'azione desiderata [N]: "},
    {"components_page_bottom_bottom_group",
     "Digita un numero o un carattere per l'azione desiderata [L]: "},
    {"components_atleast_one", "Per continuare, è necessario selezionare almeno un componente."},
    {"components_need_also",
     "Per installare questo componente è anche necessario selezionare i seguenti componenti"},
    {"components_select_them", "Vuoi selezionarli?"},
    {"components_uncheck_also",
     "Per deselezionare questo componente, è anche necessario deselezionare i seguenti componenti "
     "dipendenti"},
    {"components_deselect_them", "Vuoi deselezionarli?"},
    {"components_allready_installed",
     "Hai già l'ultima versione del prodotto e tutti i componenti selezionati\n"
     " sono installati. L'installazione non continuerà."},
    {"options_page_hdr", "Descrizione dei Parametri dei Componenti"},
    {"options_page_body1",
     " i componenti selezionati per l'installazione richiedono la definizione di alcune "
     "impostazioni.\n"},
    {"options_page_body2", "I parametri dei componenti %s richiedono una specificazione.\n"},
    {"options_page_body3", "Ora è necessario definire ogni parametro che verrà richiesto.\n"},
    {"options_page_body4", "I parametri di tutti i componenti sono già stati definiti.\n"},
    {"options_page_body5",
     "\n"
     "Componente '%s': tutti i parametri richiesti sono stati definiti.\n"
     "\n"
     "R) Ridefinire i valori che ho appena immesso; N) Prosegui avanti\n"
     "Seleziona un'azione [N]: "},
    {"options_page_body7", "Inserire un numero per selezionare una voce [%s]: "},
    {"options_page_bottom",
     "N) Inizia specificando i parametri per tutti i componenti,\n"
     "L) Ritorna alla lista di componenti primari, Q) Annulla l'installazione\n"
     "Seleziona un'azione [N]: "},
    {"options_page_bottom2",
     "N) Inizia specificando i parametri per tutti i componenti;\n"
     "U) Specifica solo i parametri non definiti;\n"
     "L) Ritorna alla lista di componenti primari; Q) Annulla l'installazione\n"
     "Seleziona un'azione [N]: "},
    {"options_page_bottom3",
     "R) Ridefinire i parametri per tutti i componenti;\n"
     "N) Ometti la definizione dei parametri;\n"
     "L) Ritorna alla lista di componenti primari; Q) Annulla l'installazione\n"
     "Seleziona un'azione [N]: "},
    {"packages_page_hdr", "Preparazione del Sistema per l'Installazione di Prodotti"},
    {"packages_page_body1", "Ci sono "},
    {"packages_page_body2",
     " pacchetti richiesti per il corretto funzionamento del prodotto, i quali\n"
     "non sono stati trovati nel sistema.\n"},
    {"packages_page_body3", "Ci sono "},
    {"packages_page_body4",
     " pacchetti che devono essere aggiornati\n"
     "per l'installazione del prodotto.\n"},
    {"packages_page_body5", "Ci sono "},
    {"packages_page_body6", " pacchetti che sono installati, ma saranno rimossi.\n"},
    {"packages_install_kernel", "Attenzione: è necessario installare un nuovo kernel di sistema."},
    {"packages_page_bottom",
     "N) Installa pacchetti;\n"
     "S) Mostra una lista dei pacchetti; L) Ritorna alla lista di componenti primari;\n"
     "Q) Annulla l'installazione;\n"
     "Seleziona un'azione [N]: "},
    {"err_no_pagers", "Attenzione: Impossibile trovare le utility 'less' e 'more'."},
    {"kernel_in_install_list", "È necessaria l'installazione del nuovo kernel.\n"},
    {"kernel_update_question",
     "Installare il nuovo kernel di sistema?\n"
     "Sarà necessario riavviare il sistema dopo l'installazione del nuovo kernel."},
    {"diskspace_page_hdr", "Determinazione della quantità di spazio libero su disco"},
    {"diskspace_page_body1",
     "I pacchetti del sistema operativo e del prodotto verranno scaricati e salvati nella "
     "directory '"},
    {"diskspace_page_body2", "Spazio su disco richiesto: "},
    {"diskspace_page_body3", "Spazio su disco disponibile: "},
    {"diskspace_page_bottom",
     "N) Pagina avanti; P) Indietro; Q) Annulla l'installazione\n"
     "Seleziona un'azione [N]: "},
    {"hostname_check_failed",
     "Il nome host deve essere risolto nell'indirizzo IP corretto del server, a meno che non si "
     "usi la traduzione degli indirizzi di rete (NAT).\n"
     "\n"
     "Esci dall'Installer di Prodotti Vellomark, risolvi il problema di risoluzione del nome host\n"
     "e poi prova di nuovo a eseguire l'installazione.\n"
     "È possibile saltare la verifica del nome host e continuare l'installazione, ma\n"
     "in questo caso l'installer non può garantire che l'installazione riesca.\n"
     "Vuoi continuare?"},
    {"install_again",
     "Nota: È stata pubblicata una nuova versione del prodotto mentre l'Installer di Prodotti "
     "Vellomark installava i pacchetti.\n"
     "Vuoi installarla?"},
    {"need_also_message",
     "I componenti selezionati richiederanno l'installazione di pacchetti dai successivi "
     "componenti:\n"},
    {"error_sys_stable", "Non tutti i pacchetti sono stati installati."},
    {"error_sys_unsure",
     "Attenzione! Non tutti i pacchetti sono stati installati.\n"
     "Verificare se i servizi di sistema funzionano correttamente."},
    {"error_sys_broken", "Attenzione! Il tuo software potrebbe non funzionare."},
    {"error_rep_again", "Provare a installare i pacchetti di nuovo e riprovare."},
    {"error_supp_none", "Risolvi questo problema e prova a installare i pacchetti di nuovo."},
    {"error_supp_maybe",
     "Risolvi questo problema e prova a installare i pacchetti di nuovo.\n"
     "Se non riesci a risolvere il problema da solo, contatta il supporto tecnico del prodotto per "
     "richiedere assistenza."},
    {"error_supp_need", "Contattare il supporto tecnico del prodotto."},
    {"error_supp_contacts",
     "Scegli una di queste modalità per contattare il supporto tecnico:\n"
     "\n"},
    {"error_supp_contacts_form",
     "- Invia una richiesta tramite un formulario online su\n"
     "%s\n"
     "\n"},
    {"error_supp_contacts_email",
     "- Invia un e-mail a\n"
     "%s\n"
     "\n"},
    {"error_supp_contacts_phone",
     "- Chiama\n"
     "%s\n"
     "\n"},
    {"progress_stage_init", "L'Installer di Prodotti Vellomark è stato avviato"},
    {"progress_stage_prep", "Preparazione del sistema"},
    {"progress_stage_resolv", "Risoluzione dei pacchetti"},
    {"progress_stage_download", "Download dei pacchetti"},
    {"install_start", "Avvio dell'installazione dei pacchetti"},
    {"check_system_packages", "Verifica dei pacchetti installati..."},
    {"read_system_packages", "Ripristino dell'informazione sui pacchetti installati..."},
    {"checking_comps_status", "Rilevamento dei componenti del prodotto installati in corso..."},
    {"checking_deps", "Verifica della risoluzione delle dipendenze dei pacchetti in corso..."},
    {"searching_need_pkgs", "Determinazione dei pacchetti da installare in corso..."},
    {"installling_pkgs", "Installazione dei pacchetti in corso..."},
    {"installing_pkglist", "Installazione dei seguenti pacchetti:"},
    {"install_install_package", "Installazione del pacchetto "},
    {"install_remove", "Rimozione del pacchetto "},
    {"install_error", "Si sono verificati alcuni errori durante l'installazione."},
    {"install_ok", "I pacchetti sono stati installati con successo."},
    {"download_file", "Download del file in corso "},
    {"download_done", "completato."},
    {"read_dir_pkglist", "Lettura di una lista di pacchetti dalla directory "},
    {"read_dir_pkginfo", "Lettura dell'informazione sui pacchetti dalla directory %s in corso..."},
    {"process_done", "fine"},
    {"process_clean_space", "Rimozione dei file temporanei in corso..."},
    {"process_apt_get_update",
     "Sincronizzazione dei file di indice dei pacchetti APT di Debian in corso..."},
    {"process_collecting_error_details",
     "Raccolta dei dettagli dell'errore nel file di registro in corso..."},
    {"process_install_patches", "Installazione delle patch in corso..."},
    {"process_update_yum", "Tentativo di aggiornamento dell'utility Yum in corso..."},
    {"new_build_avail", "Attenzione: Sul server è disponibile una nuova versione del prodotto."},
    {"err_chk_md5", "Non è stato possibile calcolare la somma di controllo per il file "},
    {"err_get_free_space",
     "Attenzione! Impossibile determinare la quantità di spazio libero su disco: "},
    {"err_no_packages", "Non hai specificato quali pacchetti devono essere installati."},
    {"err_apt_reference",
     "Attenzione: Il file di configurazione dell'Installer di Prodotti Vellomark contiene un "
     "riferimento errato\n"
     "all'archivio dei pacchetti APT. Pertanto non verrà eseguito il mirroring di questo "
     "archivio."},
    {"warn_apt_cdrom_in_source",
     "Attenzione: Nella lista delle sorgenti APT sono state rilevate sorgenti CD/DVD.\n"
     "Ciò può bloccare l'Installer di Prodotti Vellomark quando APT cerca di installare qualcosa "
     "dal CD/DVD."},
    {"err_set_proxyvar",
     "Attenzione: Non è stato possibile impostare la variabile d'ambiente http_proxy."},
    {"err_send_mail",
     "Attenzione: non è stato possibile inviare il report d'installazione via e-mail."},
    {"err_read_prodsinfo", "Non è stato possibile leggere l'informazione del prodotto dal file "},
    {"prep_ports", "Preparazione delle porte per l'installazione del prodotto:"},
    {"deploying_prodports", "Distribuzione delle porte del prodotto in corso..."},
    {"deploying_sysports", "Distribuzione dell'archivio delle porte FreeBSD in corso..."},
    {"indexing_prod_ports",
     "Aggiunta delle descrizioni delle porte del prodotto all'indice di porte in corso..."},
    {"updating_ports", "Aggiornamento delle porte con l'utility cvsup in corso..."},
    {"updating_ports_binindex", "Aggiornamento dell'indice binario delle porte in corso..."},
    {"updating_pkg_dbase",
     "Aggiornamento del database dei pacchetti con l'utility pkgdb in corso..."},
    {"install_cvsup", "Installazione dell'utility cvsup in corso..."},
    {"install_portupgrade", "Installazione dell'utility portupgrade in corso..."},
    {"downloading_ports_index", "Tentativo di download dell'indice di porte in corso..."},
    {"gen_ports_index",
     "Creazione di un file di indice di porte in corso... Questa operazione può richiedere fino a "
     "un'ora."},
    {"no_ports_index", "L'indice di porte non è stato trovato nel sistema."},
    {"freebsd_configurator_remove_packages",
     "Rimozione dei pacchetti non necessari dal sistema in corso..."},
    {"install_install_port", "Installazione della porta "},
    {"install_upgrade_port", "Aggiornamento della porta "},
    {"err_downl_ports_index", "Attenzione: non è stato possibile scaricare l'indice di porte."},
    {"err_update_binindex", "Attenzione: impossibile aggiornare l'indice binario."},
    {"err_update_ports_binindex", "Attenzione: impossibile aggiornare l'indice binario."},
    {"err_update_pkg_dbase",
     "Attenzione: Non è stato possibile aggiornare il database dei pacchetti."},
    {"err_read_port_options",
     "Attenzione: Non è stato possibile leggere le opzioni predefinite per la porta "},
    {"err_set_port_options",
     "Attenzione: non è stato possibile impostare le opzioni per la porta "},
    {"err_rm_tmpdir", "Attenzione! Non è stato possibile rimuovere la directory temporanea "},
    {"err_port_mtime", "Non è stato possibile ripristinare l'ora di creazione della porta da "},
    {"qxagent_using",
     "Vellomark Containers è stato rilevato. Tentativo di connessione a QXAgent in corso..."},
    {"qxagent_ready", "Connessione a QXAgent riuscita."},
    {"qxagent_succeed", "QXAgent ha installato i pacchetti con successo."},
    {"qxagent_new_packages", "I seguenti nuovi pacchetti verranno installati nel Container:"},
    {"nimbolist_to_install", "I seguenti modelli saranno installati nel Container:"},
    {"nimbolist_to_upgrade", "I seguenti modelli verranno aggiornati nel Container:"},
    {"reading_node_nimbolist",
     "Lettura di una lista di modelli Nimbo disponibili sul nodo in corso..."},
    {"reading_vps_nimbolist",
     "Lettura di una lista di modelli installati nel Container in corso..."},
    {"installing_using_nimbo",
     "Installazione del componente selezionato con i modelli Nimbo in corso..."},
    {"std_tmpl_detected",
     "Attenzione: impossibile installare il prodotto con i modelli Nimbo perché nel Container sono "
     "stati trovati i modelli standard."},
    {"no_base_nimbo",
     "Attenzione: sul nodo non è stato trovato un modello Nimbo per il componente di base."},
    {"err_qxagent_connect", "Attenzione: Non è stato possibile connettere a QXAgent."},
    {"err_qxagent_connect_rsn", "Attenzione! Non è stato possibile connettere a QXAgent: "},
    {"err_qxagent_resp", "Attenzione: è stata ricevuta una risposta non corretta da QXAgent."},
    {"err_read_node_nimbolist", "Attenzione: impossibile leggere una lista di modelli dal nodo."},
    {"added_comps_by_deps",
     "I seguenti componenti verranno installati perché sono necessari per i componenti che hai "
     "selezionato:"},
    {"major_updates_skipped",
     "Gli aggiornamenti disponibili non sono stati installati perché sono aggiornamenti "
     "principali, e\n"
     "l'installazione di tali aggiornamenti in modalità batch è vietata dall'impostazione attuale\n"
     "dell'opzione --disable-major-updates.\n"},
    {"ignored_hostname_chk",
     "Attenzione: La verifica del nome host non è riuscita.\n"
     "%s\n"
     "Il nome host deve essere risolto nell'indirizzo IP corretto del server, tranne\n"
     "nei casi in cui si usa la traduzione degli indirizzi di rete (NAT).\n"
     "L'installer continuerà l'installazione saltando la verifica del nome host,\n"
     "ma è possibile che il prodotto non venga installato correttamente.\n"},
    {"user_canceled", "Interrotto dall'utente"},
    {"wait_package_manager_step",
     "Annullamento: in attesa che il gestore dei pacchetti completi il passaggio corrente."},
    {"deps_report_head",
     "La seguente azione potrebbe causare un errore anomalo nell'installazione:"},
    {"deps_long_report",
     "Si sono verificati anche altri problemi. Per i dettagli,\n"
     "consultare il file di registro: %s.\n"},
    {"err_dep_from_pkg_unresolved",
     "%s: Non è stata trovata nessuna soluzione adatta\n"
     "per la dipendenza \"%s\".\n"},
    {"err_pkg_clash",
     "I pacchetti \"%s\" e \"%s\" non possono essere installati contemporaneamente"},
    {"err_pkg_depconfl", "perché \"%s\" è in conflitto con \"%s\"."},
    {"err_pkg_downgrade",
     "Impossibile eseguire il downgrade del pacchetto '%s' alla versione %s:\n"
     "  è attualmente installata la versione %s."},
    {"err_pkg_fileconfl", "a causa del conflitto con il file \"%s\""},
    {"pkg_select_reason",
     "Il pacchetto \"%s\" è stato scelto a causa delle successive dipendenze:"},
    {"pkg_select_depend", " \"%s\" da \"%s\""},
    {"packages_no_reqpackages",
     "Per l'installazione dei componenti selezionati non sono richiesti pacchetti aggiuntivi."},
    {"releases_reporter_list_empty", "Non ci sono versioni del prodotto adatte"},
    {"releases_reporter_no_updates",
     "Non ci sono aggiornamenti. Hai le versioni più recenti dei componenti installati"},
    {"status_busy", "È già in esecuzione un'altra istanza dell'Installer di Prodotti Vellomark."},
    {"status_locked_by_another",
     "L'operazione di aggiornamento è stata bloccata da un altro processo di aggiornamento."},
    {"status_not_locked", "L'Installer di Prodotti Vellomark non è in esecuzione."},
    {"status_daemon_launched", "Il daemon dell'Installer di Prodotti Vellomark è stato avviato."},
    {"webinterface_exit_by_timeout",
     " L'Installer di Prodotti Vellomark è stato chiuso a causa di un lungo periodo di "
     "inattività."},
    {"goto_webinterface_url",
     "\n"
     "L'interfaccia web è ora avviata.\n"
     "  Visita %s nel tuo browser.\n"
     "\n"},
    {"not_canceled_yet", "Impossibile arrestare il processo in background. Il task è in corso."},
    {"Yarrowby", "Installer dei Prodotti Vellomark"},
    {"usage10",
     "Utilizzo: vellomark_installer [OPTIONS]\n"
     "\n"
     "Sorgente di aggiornamenti del prodotto e del sistema operativo:\n"
     "--source <URL o percorso assoluto del file .inf3>\n"
     "URL (http://mirror.example.com/vellomark/) o percorso assoluto di un file .inf3\n"
     "sul disco rigido.\n"
     "Esempi:\n"
     "'http://autoinstall-test.vellomark.example/'\n"
     "'/root/vellomark/ZDN_8.1.0/tavik-8.1.0-deb3.1-i386.inf3'\n"
     "\n"
     "--disable-tavik-sys-updates\n"
     "Non usare gli aggiornamenti del sistema operativo forniti con Vellomark Panel\n"
     "e con gli altri prodotti\n"
     "\n"
     "--add-source <tipo, priorità, url[,nome utente, ambiante variabile con password]>\n"
     "Specificare una sorgente aggiuntiva di pacchetti. È possibile specificare uno\n"
     "dei seguenti tipi di sorgente: repodata, directory.\n"
     "Esempi:\n"
     "'repomd,500,http://download.fedoraproject.org/pub/fedora/linux/core/updates/2/i386'\n"
     "'directory,500,/mnt/updates'\n"
     "\n"
     "--show-additional-source-types\n"
     "Mostra i tipi di sorgente possibili per --add-source\n"
     "\n"
     "--show-additional-sources\n"
     "Mostra le sorgenti aggiuntive configurate\n"
     "\n"
     "Opzioni del server proxy:\n"
     "--proxy-host <host> Quando si usa un server proxy o un firewall, usare questa \n"
     "opzione per specificare il nome di dominio o l'indirizzo IP del server proxy.\n"
     "\n"
     "--proxy-port <port> La porta predefinita per la connessione al server proxy è 3128.\n"
     "Se il server proxy usa un numero di porta diverso, specificarlo con questa\n"
     "opzione.\n"
     "\n"
     "--proxy-user <user> Imposta il nome utente per l'autorizzazione sul server proxy\n"
     "\n"
     "--proxy-password <password>\n"
     "Imposta la password per l'autorizzazione sul server proxy\n"
     "\n"
     "Seleziona la versione del prodotto:\n"
     "--select-product-id <product id>\n"
     "Seleziona il prodotto specificandone l'ID. Per vedere la lista di tutti gli ID\n"
     "dei prodotti supportati, usare l'opzione --show-all-releases.\n"
     "\n"
     "--select-release-id <release id>\n"
     "Usare questa opzione per specificare la versione del prodotto che si desidera\n"
     "installare o di cui si desidera visualizzare le proprietà.\n"
     "\n"
     "--select-release-latest\n"
     "Seleziona l'ultima versione del prodotto disponibile per il sistema operativo\n"
     "\n"
     "--select-release-current\n"
     "Seleziona la stessa versione del prodotto installata sul server\n"
     "\n"
     "Opzioni per selezionare i componenti:\n"
     "--install-component <component id>\n"
     "Installa il componente del prodotto con l'identificativo specificato\n"
     "\n"
     "--install-everything\n"
     "Installa tutti i componenti della versione del prodotto selezionata\n"
     "\n"
     "--upgrade-installed-components\n"
     "Aggiorna tutti i componenti installati della versione del prodotto selezionata\n"
     "\n"
     "Le opzioni per selezionare il prodotto, la release e i componenti rispettano un ordine.\n"
     "Devono essere usati nel seguente ordine:\n"
     "[ --select-product-id <PROD_ID> ] \\\n"
     "--select-release-(id|latest|current) \\\n"
     "--install-component o --install-everything o --upgrade-installed-components\n"
     "\n"
     "--disable-major-updates\n"
     "Blocca l'installazione degli aggiornamenti principali in modalità batch.\n"
     "Questa opzione è disattivata per impostazione predefinita.\n"
     "\n"
     "Opzioni dell'installer:\n"
     "--allow-kernel-install\n"
     "Consente l'aggiornamento del kernel. Per impostazione predefinita, l'Installer\n"
     "di Prodotti Vellomark non esegue alcun aggiornamento del kernel.\n"
     "\n"
     "Tieni presente che l'Installer di Prodotti Vellomark installa i nuovi kernel sul sistema,\n"
     "lasciando il vecchio kernel accanto, in modo da riuscire a ripristinarlo in qualsiasi "
     "momento.\n"
     "\n"},
    {"usage20",
     " --install-system-only\n"
     "Installare solo i pacchetti di sistema necessari per l'installazione \n"
     "del prodotto. Non installare i pacchetti del prodotto.\n"
     "\n"},
    {"usage30",
     " --use-existing-ports\n"
     "Opzione specifica di FreeBSD\n"
     "(Può essere usata per preparare la macchina all'installazione del prodotto.)\n"
     "\n"
     "--no-space-check Installa i pacchetti anche se lo spazio su disco è scarso.\n"
     "\n"
     "Usare le seguenti opzioni per selezionare e installare i pacchetti \n"
     "e configurare i mirror:\n"
     "--show-releases Specificare questa opzione per ottenere una lista delle versioni\n"
     "del prodotto disponibili per il sistema operativo su cui viene eseguito\n"
     "l'Installer di Prodotti Vellomark. Verrà mostrata una lista di identificativi\n"
     "e descrizioni delle release. Gli identificativi delle release sono quelli\n"
     "da usare con le altre opzioni.\n"
     "\n"
     "--show-all-releases Questa opzione mostra tutte le versioni dei prodotti\n"
     "disponibili sul server ufficiale di aggiornamenti dei prodotti. Gli ID dei\n"
     "prodotti sono elencati nella prima colonna, gli ID delle versioni dei prodotti\n"
     "nella seconda colonna e i nomi dei prodotti nella terza colonna.\n"
     "\n"
     "--show-os-list Usare questa opzione per sapere su quali sistemi operativi\n"
     "può essere eseguita la versione del prodotto selezionata.\n"
     "\n"
     "--show-components Usare questa opzione per ottenere l'informazione sui\n"
     "componenti disponibili per la versione del prodotto selezionata. Verranno\n"
     "mostrati le descrizioni e i nomi dei componenti. I nomi dei componenti sono\n"
     "quelli da specificare quando si selezionano componenti aggiuntivi da installare.\n"
     "\n"
     "--show-packages Mostra i pacchetti aggiuntivi richiesti per l'installazione\n"
     "dei componenti selezionati.\n"
     "\n"
     "--mirror-os <id> Questa opzione attiva la funzione di mirroring dell'Installer\n"
     "di Prodotti Vellomark. Per eseguire il mirroring delle versioni del prodotto per\n"
     "diversi sistemi operativi, specificare questa opzione per ogni sistema operativo.\n"
     "\n"
     "--install-package <name>\n"
     "Installa il pacchetto con il nome specificato\n"
     "--reinstall-patch Reinstalla le patch per tutti i prodotti selezionati.\n"
     "\n"
     "Opzioni per l'interazione con altro software:\n"
     "--enable-xml-output Specificare questa opzione per ottenere tutto l'output\n"
     "dell'Installer di Prodotti Vellomark in formato XML. Questa opzione impedisce\n"
     "all'Installer di Prodotti Vellomark di segnalare gli errori con il codice di\n"
     "uscita: il codice di uscita è sempre zero e tutti gli errori sono riportati\n"
     "nell'output XML.\n"
     "\n"
     "--query-status Usare questa opzione per sapere se l'Installer di Prodotti\n"
     "Vellomark è attivo. Restituisce un codice di uscita (0 - l'Installer di\n"
     "Prodotti Vellomark è inattivo, 1 - l'Installer di Prodotti Vellomark è in\n"
     "esecuzione e occupato) oppure un output in formato XML.\n"
     "\n"
     "--check-updates Specificare questa opzione per cercare sul server di\n"
     "aggiornamenti gli aggiornamenti applicabili alla versione del prodotto.\n"
     "Verrà mostrata una lista delle release a cui è possibile aggiornare.\n"
     "Esempio:\n"
     "--select-product-id corvex --check-updates\n"
     "(prima è necessario selezionare un prodotto,\n"
     "e poi specificare cosa fare con esso.)\n"
     "\n"
     "--no-daemon Esegue il processo d'installazione in primo piano\n"
     "\n"
     "--web-interface Apre la procedura guidata d'installazione via web in\n"
     "un browser web.\n"
     "\n"
     "--ssl-cert <file.pem>\n"
     "Specifica il percorso del file del certificato SSL da usare per proteggere\n"
     "le connessioni.\n"
     "\n"
     "--without-ssl Specifica che le connessioni alla procedura guidata\n"
     "d'installazione via web non saranno protette.\n"
     "\n"
     "Opzioni specifiche di FreeBSD:\n"
     "--cvsup-host <hostname>\n"
     "Nome host del server CVS da cui ottenere gli aggiornamenti delle porte FreeBSD\n"
     "\n"
     "Sovrascrivere i risultati del rilevamento del sistema operativo:\n"
     "--override-os-name <arg>\n"
     "Sovrascrive il nome del sistema operativo rilevato\n"
     "\n"
     "--override-os-vendor <arg>\n"
     "Sovrascrive il produttore del sistema operativo rilevato\n"
     "\n"
     "--override-os-version <arg>\n"
     "Sovrascrive la versione del sistema operativo rilevata\n"
     "\n"
     "--override-os-arch <arg>\n"
     "Sovrascrive l'architettura del sistema operativo rilevata\n"
     "\n"
     "--override-environment <arg>\n"
     "Sovrascrive l'ambiente rilevato (possibili valori sono 'dedicated', 'qx', 'vserver')\n"
     "\n"
     "Opzioni d'interfaccia utente interattiva:\n"
     "--no-clear Non cancellare lo schermo quando si passa da una pagina all'altra\n"
     "della procedura guidata\n"
     "\n"
     "Opzioni generali:\n"
     "--target <dir> La directory in cui devono essere archiviati i file scaricati.\n"
     "\n"
     "--notify-email <email>\n"
     "Usare questa opzione per ricevere via e-mail i report di stato dell'Installer\n"
     "di Prodotti Vellomark. Un report di completamento riuscito include una lista\n"
     "dei pacchetti installati o aggiornati con un registro dettagliato.\n"
     "\n"
     "--truncate-log Svuota il file di registro all'avvio dell'Installer di Prodotti\n"
     "Vellomark\n"
     "\n"
     "--separate-log Usa un nuovo file di registro a ogni avvio dell'Installer di\n"
     "Prodotti Vellomark\n"
     "\n"
     "--debug Attiva un output dettagliato nel file di registro\n"
     "\n"
     "--version Mostra la versione dell'Installer di Prodotti Vellomark\n"
     "\n"
     "--usage,\n"
     "--help Mostra questa pagina di aiuto\n"
     "\n"},
};

}  // namespace

// Returns a view of the whole table without copying it. The array converts to std::span<const
// MessageRow>, which takes its length from the array's deduced extent, so adding or removing a row
// changes the size with no other edit. Because kRows has static storage, the returned span never
// dangles and callers may keep it. The table cannot be emptied to zero rows, since an array with a
// deduced size and an empty initializer does not compile. Callers get read-only rows in the order
// they are written above, not sorted by key.
std::span<const MessageRow> italianConsoleRows() { return kRows; }
