// The Spanish console texts, with the usage help.
#include "messages/translated_tables.h"

namespace {

// Console rows, kept in catalogue order. Each key has to match a console-table entry of the
// registry, and each text has to hold exactly as many "%s" as that entry's directive count,
// because callers pass that many values in order. Most texts hold none, and most that hold any
// hold one. components_page_num_selected, err_pkg_clash, err_pkg_depconfl,
// err_dep_from_pkg_unresolved and pkg_select_depend hold two. err_pkg_downgrade holds three, which
// by its wording are the package, the target version and the installed version. Many texts end in
// a space, a colon or a newline, such as install_install_package and packages_page_body1.
constexpr MessageRow kRows[] = {
    {"wizard_current_settings", "Configuración actual:"},
    {"wizard_invalid_input",
     "Si desea seleccionar o deseleccionar un elemento, indique el número de elemento.\n"
     "Si desea realizar una acción, indique la letra correspondiente.\n"
     "Introduzca un número o una letra: "},
    {"wizard_listed_only", "Introduzca uno de los caracteres listados."},
    {"wizard_no_item_num", "No existe ningún elemento con este número en la lista."},
    {"message_press_enter", "(presione Enter para continuar)"},
    {"yesno_bottom",
     "Y) Sí;  N) No\n"
     "Escriba Y para sí o N para No: "},
    {"strong_yesno_bottom", "Indique Yes o No: \n"},
    {"retype_password", "Vuelva a indicar la contraseña: "},
    {"hello_page_hdr", "¡Bienvenido al Asistente de Instalación y Actualización de Vellomark!"},
    {"hello_page_body1",
     "Este asistente le guiará en el proceso de instalación o actualización. Antes de\n"
     "instalar o actualizar los productos Vellomark, asegúrese de realizar una copia de seguridad "
     "de sus datos."},
    {"hello_page_body2",
     "Para iniciar la instalación o actualización, presione N y entonces presione Enter.\n"
     "Para salir del instalador, presione Q y entonces presione Enter."},
    {"hello_page_body3",
     "------ IMPORTANTE ------\n"
     "\n"
     "* Antes de instalar o actualizar los productos Vellomark, asegúrese de realizar una copia de "
     "seguridad de sus datos.\n"
     "\n"
     "* Las instalaciones nuevas de productos sólo deben realizarse en servidores limpios.\n"
     "  Para una instalación nueva sólo debe estar instalado el sistema operativo\n"
     "  con la opción de red.\n"
     "  Vellomark no se hace responsable de los daños derivados de la instalación\n"
     "  de productos en un servidor que no tenga una instalación nueva del\n"
     "  sistema operativo para el que se ha previsto la instalación del producto.\n"
     "\n"
     "Al usar este asistente, acepta los términos y condiciones descritos en\n"
     "http://www.vellomark.example/legal/terms/ y los del Acuerdo de Licencia de Usuario Final\n"
     "de Vellomark Panel."},
    {"hello_page_bottom",
     "N) Siguiente página;  Q) Cancelar instalación\n"
     "Seleccionar acción [N]: "},
    {"source_page_hdr", "Seleccionar fuente para el producto de software"},
    {"source_page_body",
     "Puede instalar los productos desde cualquiera de las siguientes fuentes:\n"
     "\n"
     " * Dispositivo local\n"
     " * Servidor oficial de Vellomark\n"
     " * Otro sitio de red\n"},
    {"source_product_source", " Instalar productos desde "},
    {"source_system_source", " Instalar los paquetes de sistema requeridos desde "},
    {"source_from_tavik", "Servidor Vellomark"},
    {"source_from_local", "Dispositivo local"},
    {"source_from_network", "Otro sitio de la red"},
    {"source_target_dir", "Guardar los archivos descargados en: "},
    {"source_page_bottom",
     "N) Siguiente página; P) Atrás;  Q) Cancelar instalación\n"
     "S) Cambiar fuente; T) Cambiar directorio de destino;\n"
     "Seleccione una acción y presione ENTER [N]: "},
    {"source_select_source",
     "Indique la ubicación de los paquetes de distribución del producto:\n"
     "(1) Dispositivo local, (2) Servidor oficial de actualizaciones de Vellomark, (3) Otro "
     "servidor: "},
    {"source_enter_path", "Indique una ruta absoluta al archivo .inf3"},
    {"source_enter_url", "Indique la URL del directorio donde reside el archivo .inf"},
    {"source_enter_target",
     "Indique la ruta al directorio donde se guardarán los paquetes descargados del producto"},
    {"wizard_no_such_file", "Este archivo o directorio no existe"},
    {"proxy_page_hdr", "Configuración del Proxy HTTP"},
    {"proxy_page_body",
     "Si se encuentra detrás de un firewall y usa un proxy HTTP, indique a continuación el "
     "servidor proxy.\n"
     "Si su proxy requiere autenticación, seleccione \"Usar autenticación\"\n"
     "e indique el nombre de usuario y la contraseña"},
    {"proxy_proxy_host", " Usar proxy en el host:puerto "},
    {"proxy_auth", " Autenticarse en el proxy como usuario "},
    {"proxy_no_auth", " No utilizar autenticación del proxy."},
    {"proxy_no_proxy", " No utilizar proxy."},
    {"proxy_page_bottom",
     "N) Página siguiente; P) Atrás;  Q) Cancelar instalación;\n"
     "S) Seleccionar servidor proxy; A) Usar autenticación;\n"
     "Seleccione la acción deseada [N]: "},
    {"proxy_enter_host",
     "Introduzca el nombre de host del proxy (si lo deja vacío significará que no hay ningún "
     "proxy)"},
    {"proxy_enter_port", "Introduzca el número de puerto del proxy"},
    {"proxy_enter_username",
     "Introduzca el nombre de usuario (una cadena en blanco significará que no se requiere ningún "
     "tipo de autenticación)"},
    {"proxy_enter_password", "Introduzca la contraseña"},
    {"releases_page_hdr", "Seleccione los productos deseados y sus versiones"},
    {"releases_page_body", "Hay disponibles las siguientes versiones del producto:"},
    {"releases_no_avail",
     "La instalación no continuará porque su sistema operativo\n"
     "\"%s\" no es compatible.\n"
     "\n"
     "Consulte http://www.vellomark.example/products/tavik/requirements/ para ver\n"
     "la lista completa de sistemas operativos compatibles.\n"},
    {"releases_page_bottom",
     "N) Ir a la página siguiente; P) Ir a la página anterior; Q) Cancelar la instalación\n"
     "Para seleccionar una versión, introduzca el número correspondiente;\n"
     "Seleccione la acción [N]: "},
    {"releases_no_selected", "No ha seleccionado ninguna versión."},
    {"releases_upgrade_request1", "Tiene la versión del producto "},
    {"releases_upgrade_request2", " instalada. ¿Desea actualizarla?"},
    {"question_continue", "¿Desea continuar?"},
    {"ports_page_hdr", "Seleccione la Fuente de Actualizaciones del Sistema"},
    {"ports_page_body1", "URL o ruta local al tarball de colección de puertos FreeBSD:"},
    {"ports_page_body15",
     "Descomprimir la colección de puertos FreeBSD en el siguiente directorio:"},
    {"ports_page_body2",
     "Reemplazar la ubicación predeterminada para los archivos de distribución por la siguiente "
     "(URL o ruta local):"},
    {"ports_default_sites", "Usar sitios predeterminados"},
    {"ports_page_body3", "Actualización de puertos:"},
    {"ports_donot_update", "No actualizar los puertos"},
    {"ports_update_by", "Actualizar puertos por "},
    {"ports_page_bottom1", "N) Página siguiente; P) Atrás;  Q) Cancelar instalación\n"},
    {"ports_page_bottom2", "S) Cambiar fuente de colección de puertos;\n"},
    {"ports_page_bottom3",
     "M) Configurar sitio primario;\n"
     "U) Opciones de actualización de  puertos;\n"
     "\n"
     "Seleccione una acción [N]: "},
    {"ports_enter_urls_sep_by_spaces", "Indique las URLs separadas por espacios"},
    {"ports_enter_fileurl", "Introduzca el nombre del archivo o la URL del archivo de puertos"},
    {"ports_do_csvup", "¿Desea actualizar su colección de puertos?"},
    {"ports_enter_cvs_host",
     "Introduzca el nombre de host o la dirección IP del servidor de repositorio de puertos"},
    {"ports_cvsup_file_exist", "¿Desea sobrescribir el '/usr/local/etc/supfile' existente?"},
    {"ports_dont_touch",
     "Le recomendamos usar la instantánea de puertos incluida con esta versión del\n"
     "producto por los siguientes motivos: hay paquetes binarios del sistema precompilados\n"
     "disponibles para esta instantánea, lo que reduce el tiempo de instalación del producto;\n"
     "el producto se ha probado con esta instantánea y no garantizamos que\n"
     "funcione correctamente con otras instantáneas de puertos.\n"
     "\n"
     "¿Desea usar de todos modos los puertos instalados?"},
    {"insttypes_page_hdr", "Seleccione el tipo de instalación"},
    {"insttypes_page_hdr1", "Seleccione el tipo de instalación para %s"},
    {"insttypes_page_body", "Tipos de instalación para el producto:"},
    {"insttypes_page_bottom",
     "N) Continuar la instalación con el tipo seleccionado; P) Ir a la página anterior; Q) "
     "Cancelar la instalación;\n"
     "L) Ver o modificar los componentes seleccionados para ser instalados;\n"
     "Para seleccionar un tipo de instalación o seleccionar otro producto, indique el número "
     "pertinente;\n"
     "Seleccione una acción [N]: "},
    {"components_page_hdr", "Lista de componentes principales"},
    {"components_page_hdr1", "Lista de componentes principales para "},
    {"components_page_body1", "Mostrar componentes para el producto:"},
    {"components_page_body2", "Seleccione los componentes de %s que desee instalar:"},
    {"components_page_body3", "Seleccione los componentes que desee instalar:"},
    {"components_page_num_selected", "%s de %s componentes seleccionados"},
    {"components_page_bottom_head_main",
     "N) Página siguiente; P) Atrás; Q) Cancelar instalación;\n"
     "A) Seleccionar todo; D) Deseleccionar todo;\n"},
    {"components_page_bottom_head_group",
     "(A) Seleccionar todo, (D) Deseleccionar todo,\n"
     "(L) Volver a la lista de componentes principales, (Q) Cancelar instalación\n"},
    {"components_page_bottom_toggle_components",
     "Para seleccionar o deseleccionar un componente, indique su número;\n"},
    {"components_page_bottom_toggle_groups",
     "Indique el número para ir al componente o para ver el grupo;\n"},
    {"components_page_bottom_bottom_main",
     "Indique el número o carácter de la acción deseada [N]: "},
    {"components_page_bottom_bottom_group",
     "Indique el número o carácter de la acción deseada [L]: "},
    {"components_atleast_one", "Para continuar, seleccione un componente como mínimo."},
    {"components_need_also",
     "Para instalar este componente, también debe seleccionar los siguientes componentes"},
    {"components_select_them", "¿Desea seleccionarlos?"},
    {"components_uncheck_also",
     "Para deseleccionar este componente, también debe deseleccionar los siguientes componentes "
     "dependientes"},
    {"components_deselect_them", "¿Desea deseleccionarlos?"},
    {"components_allready_installed",
     "Ya tiene la última versión de los productos y todos los componentes seleccionados\n"
     " instalados. La instalación no continuará."},
    {"options_page_hdr", "Especificación de Parámetros de los Componentes"},
    {"options_page_body1",
     " componentes seleccionados para la instalación requieren la especificación de determinadas "
     "opciones.\n"},
    {"options_page_body2", "Los parámetros para %s componentes requieren especificación."},
    {"options_page_body3", "Ahora debe definir cada parámetro.\n"},
    {"options_page_body4", "Se han definido los parámetros para todos los componentes.\n"},
    {"options_page_body5",
     "\n"
     "Componente '%s': todos los parámetros requiridos han sido definidos.\n"
     "\n"
     "R) Vuelva a definir únicamente los valores indicados; N) Continuar\n"
     "Seleccione una acción [N]: "},
    {"options_page_body7", "Indique un número para seleccionar un elemento [%s]: "},
    {"options_page_bottom",
     "N) Empiece indicando los parámetros para todos los componentes,\n"
     "L) Volver a la lista de componentes principales, Q) Cancelar instalación\n"
     "Seleccione una acción [N]: "},
    {"options_page_bottom2",
     "N) Empiece indicando los parámetros para todos los componentes;\n"
     "U) Indique únicamente los parámetros no definidos;\n"
     "L) Volver a la lista de componentes principales; Q) Cancelar instalación\n"
     "Seleccione una acción [N]: "},
    {"options_page_bottom3",
     "R) Volver a definir los parámetros de todos los componentes;\n"
     "N) Omitir la especificación de parámetros;\n"
     "L) Volver a la lista de componentes principales; Q) Cancelar la instalación\n"
     "Seleccione una acción [N]: "},
    {"packages_page_hdr", "Preparando Su Sistema Para la Instalación del Producto"},
    {"packages_page_body1", "Se requieren "},
    {"packages_page_body2",
     " paquetes para que el producto funcione correctamente, no\n"
     "encontrados en su sistema.\n"},
    {"packages_page_body3", "Existen "},
    {"packages_page_body4",
     " paquetes que deben ser actualizados\n"
     "para poder instalar el producto.\n"},
    {"packages_page_body5", "Hay "},
    {"packages_page_body6", " paquetes instalados, pero estos serán eliminados.\n"},
    {"packages_install_kernel", "Advertencia: debe instalarse un nuevo kernel del sistema."},
    {"packages_page_bottom",
     "N) Instalar paquetes; \n"
     "S) Mostrar una lista de paquetes; L) Volver a la lista de componentes principales;\n"
     "Q) Cancelar instalación; \n"
     "Seleccione una acción [N]: "},
    {"err_no_pagers",
     "Advertencia: No se ha encontrado ninguna de las utilidades 'less' y 'more'."},
    {"kernel_in_install_list", "Se requiere la instalación de un nuevo kernel.\n"},
    {"kernel_update_question",
     "¿Desea instalar el kernel de sistema nuevo?\n"
     "Después de la instalación del kernel, deberá reiniciar su sistema."},
    {"diskspace_page_hdr", "Determinando la cantidad de espacio en disco libre"},
    {"diskspace_page_body1",
     "Los paquetes del sistema operativo y del producto se descargarán y se \n"
     "guardarán en el directorio '"},
    {"diskspace_page_body2", "Espacio en disco requerido: "},
    {"diskspace_page_body3", "Espacio en disco disponible: "},
    {"diskspace_page_bottom",
     "N) Página siguiente; P) Atrás; Q) Cancelar instalación\n"
     "Seleccione una acción [N]: "},
    {"hostname_check_failed",
     "Su nombre de host debe resolverse en la dirección IP correcta de su servidor, a menos que "
     "use la traducción de direcciones de red (NAT).\n"
     "\n"
     "Salga del Instalador de Productos Vellomark, solucione el problema de resolución del nombre "
     "de host\n"
     "y vuelva a intentar la instalación.\n"
     "Puede omitir la comprobación del nombre de host y continuar con la instalación, pero,\n"
     "en tal caso, el instalador no puede garantizar que la instalación se realice correctamente.\n"
     "¿Desea continuar?"},
    {"install_again",
     "Nota: Se ha publicado una build nueva para el producto mientras el Instalador de Productos "
     "Vellomark instalaba los paquetes.\n"
     "¿Desea instalarla?"},
    {"need_also_message",
     "Los componentes seleccionados requieren la instalación de los paquetes de los siguientes "
     "componentes: \n"},
    {"error_sys_stable", "No se han instalado todos los paquetes."},
    {"error_sys_unsure",
     "¡Importante! No se han instalado todos los paquetes.\n"
     "Compruebe que los servicios de su sistema están operativos."},
    {"error_sys_broken", "¡Importante! Puede que su software no esté operativo."},
    {"error_rep_again", "Intente volver a instalar los paquetes transcurridos unos minutos."},
    {"error_supp_none", "Resuelva este problema e intente instalar los paquetes de nuevo."},
    {"error_supp_maybe",
     "Resuelva este problema e intente instalar los paquetes de nuevo.\n"
     "Si no puede resolver el problema, contacte con el equipo de soporte técnico del producto "
     "para solicitar asistencia."},
    {"error_supp_need", "Contacte con el equipo de soporte técnico del producto."},
    {"error_supp_contacts",
     "Puede contactar con el equipo de soporte técnico de las siguientes formas:\n"
     "\n"},
    {"error_supp_contacts_form",
     "- Envíe una petición a través del formulario online que encontrará en\n"
     "    %s\n"
     "\n"},
    {"error_supp_contacts_email",
     "- Envíe un email a\n"
     "    %s\n"
     "\n"},
    {"error_supp_contacts_phone",
     "- Llame al\n"
     "%s\n"
     "\n"},
    {"progress_stage_init", "Instalador de Productos Vellomark iniciado"},
    {"progress_stage_prep", "Preparando el sistema"},
    {"progress_stage_resolv", "Resolviendo paquete"},
    {"progress_stage_download", "Descargando paquetes"},
    {"install_start", "Iniciando la instalación de los paquetes"},
    {"check_system_packages", "Comprobando los paquetes instalados... "},
    {"read_system_packages", "Recuperando la información acerca de los paquetes instalados... "},
    {"checking_comps_status", "Detectando los componentes del producto instalados."},
    {"checking_deps", "Comprobando si se han resuelto las dependencias de los paquetes."},
    {"searching_need_pkgs", "Determinando los paquetes que deben instalarse."},
    {"installling_pkgs", "Instalando paquetes"},
    {"installing_pkglist", "Instalando los siguientes paquetes:"},
    {"install_install_package", "Instalando el paquete "},
    {"install_remove", "Eliminando el paquete "},
    {"install_error", "Se han producido algunos errores durante la instalación."},
    {"install_ok", "Los paquetes se han instalado correctamente."},
    {"download_file", "Descargando el archivo "},
    {"download_done", "finalizado."},
    {"read_dir_pkglist", "Leyendo una lista de paquetes desde el directorio "},
    {"read_dir_pkginfo", "Leyendo la información de los paquetes del directorio %s..."},
    {"process_done", "hecho"},
    {"process_clean_space", "Eliminando los archivos temporales..."},
    {"process_apt_get_update", "Sincronizando los archivos de índice de paquetes APT de Debian..."},
    {"process_collecting_error_details",
     "Recopilando los detalles del error en el archivo de registro..."},
    {"process_install_patches", "Instalando revisiones..."},
    {"process_update_yum", "Intentando actualizar la utilidad Yum..."},
    {"new_build_avail", "Advertencia: Hay una build nueva del producto disponible en el servidor."},
    {"err_chk_md5", "Error al calcular una suma de comprobación para el archivo "},
    {"err_get_free_space",
     "¡Advertencia! No se puede determinar la cantidad de espacio en disco libre: "},
    {"err_no_packages", "No ha indicado qué paquetes deben instalarse."},
    {"err_apt_reference",
     "Advertencia: El archivo de configuración del Instalador de Productos Vellomark contiene una "
     "referencia incorrecta\n"
     "al repositorio de paquetes APT. Por lo tanto, este repositorio no se reflejará."},
    {"warn_apt_cdrom_in_source",
     "Advertencia: Se han detectado fuentes de CD/DVD en la lista de fuentes de APT.\n"
     "Esto puede hacer que el Instalador de Productos Vellomark se bloquee cuando APT intente "
     "instalar algo desde el CD/DVD."},
    {"err_set_proxyvar", "Advertencia: Error al establecer la variable de entorno http_proxy."},
    {"err_send_mail", "Advertencia: error al enviar el informe de instalación por email."},
    {"err_read_prodsinfo", "No se ha podido leer la información del producto desde el archivo "},
    {"prep_ports", "Preparando los puertos para la instalación del producto..."},
    {"deploying_prodports", "Implementando los puertos del producto..."},
    {"deploying_sysports", "Implementando el archivo de puertos de FreeBSD..."},
    {"indexing_prod_ports",
     "Añadiendo las descripciones de los puertos del producto al índice de puertos..."},
    {"updating_ports", "Actualizando los puertos con la utilidad cvsup..."},
    {"updating_ports_binindex", "Actualizando el índice binario de puertos."},
    {"updating_pkg_dbase", "Actualizando la base de datos de paquetes con la utilidad pkgdb..."},
    {"install_cvsup", "Instalando la utilidad cvsup..."},
    {"install_portupgrade", "Instalando la utilidad portupgrade..."},
    {"downloading_ports_index", "Intentando descargar el índice de puertos..."},
    {"gen_ports_index",
     "Creando un archivo de índice de puertos. Esta operación puede tardar hasta una hora."},
    {"no_ports_index", "No se ha encontrado el índice de puertos en el sistema."},
    {"freebsd_configurator_remove_packages", "Eliminando los paquetes innecesarios del sistema."},
    {"install_install_port", "Instalando el puerto "},
    {"install_upgrade_port", "Actualizando el puerto "},
    {"err_downl_ports_index", "Advertencia: error al descargar el índice de puertos."},
    {"err_update_binindex", "Advertencia: no se puede actualizar el índice binario."},
    {"err_update_ports_binindex", "Advertencia: no se puede actualizar el índice binario."},
    {"err_update_pkg_dbase", "Advertencia: Error al actualizar la base de datos de paquetes."},
    {"err_read_port_options",
     "Advertencia: no se han podido leer las opciones predeterminadas para el puerto "},
    {"err_set_port_options", "Advertencia: no se han podido definir las opciones para el puerto "},
    {"err_rm_tmpdir", "¡Advertencia! No se ha podido eliminar el directorio temporal "},
    {"err_port_mtime", "Error al recuperar la hora de creación del puerto desde "},
    {"qxagent_using",
     "Se ha detectado Vellomark Quaxelora Containers. Intentando conectar con QXAgent..."},
    {"qxagent_ready", "Se ha conectado correctamente con QXAgent."},
    {"qxagent_succeed", "QXAgent ha instalado los paquetes correctamente."},
    {"qxagent_new_packages", "En el Contenedor se instalarán los siguientes paquetes nuevos:"},
    {"nimbolist_to_install", "En el Contenedor se instalarán las siguientes plantillas:"},
    {"nimbolist_to_upgrade", "En el Contenedor se actualizarán las siguientes plantillas:"},
    {"reading_node_nimbolist", "Leyendo una lista de plantillas Nimbo disponibles en el nodo..."},
    {"reading_vps_nimbolist", "Leyendo una lista de plantillas instaladas en el Contenedor."},
    {"installing_using_nimbo", "Instalando el componente seleccionado usando plantillas Nimbo."},
    {"std_tmpl_detected",
     "Advertencia: no se puede instalar el producto con plantillas Nimbo porque se han encontrado "
     "las plantillas estándar dentro del Contenedor."},
    {"no_base_nimbo",
     "Advertencia: no se ha encontrado en el nodo ninguna plantilla Nimbo para el componente "
     "base."},
    {"err_qxagent_connect", "Advertencia: Error al conectar con QXAgent."},
    {"err_qxagent_connect_rsn", "Importante: No se ha podido conectar a QXAgent: "},
    {"err_qxagent_resp", "Advertencia: se ha recibido a una respuesta mal formada de QXAgente."},
    {"err_read_node_nimbolist", "Advertencia: no se puede leer una lista de plantillas del nodo."},
    {"added_comps_by_deps",
     "Los componentes seleccionados requieren la instalación de los siguientes componentes:"},
    {"major_updates_skipped",
     "Las actualizaciones disponibles no se han instalado porque son actualizaciones principales, "
     "y\n"
     "la instalación de dichas actualizaciones en modo batch está prohibida por el valor actual\n"
     "de la opción --disable-major-updates.\n"},
    {"ignored_hostname_chk",
     "Advertencia: Error en la comprobación del nombre de host.\n"
     "%s\n"
     "Su nombre de host debe resolverse en la dirección IP correcta de su servidor, excepto\n"
     "en los casos en que use la traducción de direcciones de red (NAT).\n"
     "El instalador continuará con la instalación omitiendo la comprobación del nombre de host,\n"
     "pero es posible que el producto no se instale correctamente.\n"},
    {"user_canceled", "Interrumpido por el usuario"},
    {"wait_package_manager_step",
     "Cancelando: esperando a que el gestor de paquetes termine el paso actual."},
    {"deps_report_head", "Lo siguiente podría ocasionar errores en la instalación:"},
    {"deps_long_report",
     "Se experimentaron otros problemas. Para más información,\n"
     "consulte el archivo de registro: %s.\n"},
    {"err_dep_from_pkg_unresolved",
     "%s: No se ha encontrado ninguna solución adecuada\n"
     "para la dependencia \"%s\".\n"},
    {"err_pkg_clash", "Los paquetes \"%s\" y \"%s\" no pueden instalarse a la vez"},
    {"err_pkg_depconfl", "debido a los conflictos \"%s\" con \"%s\"."},
    {"err_pkg_downgrade",
     "No se ha podido degradar el paquete '%s' a la versión %s:\n"
     "  tiene instalada la versión %s."},
    {"err_pkg_fileconfl", "debido al conflicto con el archivo \"%s\""},
    {"pkg_select_reason",
     "Se ha seleccionado el paquete \"%s\" debido a las siguientes dependencias:"},
    {"pkg_select_depend", " \"%s\" de \"%s\""},
    {"packages_no_reqpackages",
     "No se requieren paquetes adicionales para la instalación de los componentes seleccionados."},
    {"releases_reporter_list_empty", "No hay versiones del producto adecuadas"},
    {"releases_reporter_no_updates",
     "No hay actualizaciones. Tiene las versiones más recientes de los componentes instalados"},
    {"status_busy", "Ya se está ejecutando otra instancia del Instalador de Productos Vellomark."},
    {"status_locked_by_another",
     "Otro proceso de actualización ha bloqueado la operación de actualización."},
    {"status_not_locked", "El Instalador de Productos Vellomark no se está ejecutando."},
    {"status_daemon_launched", "Daemon del Instalador de Productos Vellomark iniciado."},
    {"webinterface_exit_by_timeout",
     " El Instalador de Productos Vellomark se ha cerrado debido a un largo período de "
     "inactividad."},
    {"goto_webinterface_url",
     "\n"
     "El interfaz web interface ha sido iniciado.\n"
     "Visite %s en su navegador.\n"
     "\n"},
    {"not_canceled_yet",
     "No se puede detener el proceso en segundo plano. La tarea está en curso."},
    {"Yarrowby", "Instalador de Productos Vellomark"},
    {"usage10",
     "Uso: vellomark_installer [OPCIONES]\n"
     "\n"
     "Fuente de actualizaciones de sistema operativo y de producto:\n"
     "--source <URL o ruta absoluta al archivo .inf3>\n"
     "URL (http://espejo.ejemplo.es/vellomark/) o ruta absoluta a un archivo .inf3 de su disco "
     "duro. \n"
     "Ejemplos:\n"
     "'http://actualizaciones.ejemplo.es/vellomark/'\n"
     "'/root/vellomark/ZDN_8.1.0/tavik-8.1.0-deb3.1-i386.inf3'\n"
     "\n"
     "--disable-tavik-sys-updates\n"
     "No usar las actualizaciones del sistema operativo incluidas con Vellomark Panel y otros "
     "productos\n"
     "\n"
     "--add-source <tipo,prioridad,url[,nombre de usuario,variable de entorno con la contraseña]>\n"
     "Indica una fuente adicional de paquetes. Puede indicar uno de los siguientes tipos de "
     "fuente: repodata, directory. \n"
     "Ejemplos:\n"
     "'repomd,500,http://espejo.ejemplo.es/fedora/linux/core/updates/2/i386'\n"
     "'directory,500,/mnt/updates'\n"
     "\n"
     "--show-additional-source-types\n"
     "Muestra los tipos de fuente posibles para --add-source\n"
     "\n"
     "--show-additional-sources\n"
     "Muestra las fuentes adicionales que ha configurado\n"
     "\n"
     "Opciones de servidor proxy:\n"
     "--proxy-host <host> Si usa un servidor proxy o un firewall, use esta opción para indicar el "
     "nombre de dominio o la dirección IP del servidor proxy. \n"
     "\n"
     "--proxy-port <puerto> El puerto predeterminado para conectar con el servidor proxy es el "
     "3128. Si su servidor proxy usa otro número de puerto, indíquelo con esta opción. \n"
     "\n"
     "--proxy-user <usuario> Establece el nombre de usuario para la autorización en el servidor "
     "proxy\n"
     "\n"
     "--proxy-password <contraseña>\n"
     "Establece la contraseña para la autorización en el servidor proxy\n"
     "\n"
     "Seleccionar una versión del producto:\n"
     "--select-product-id <ID del producto>\n"
     "Selecciona el producto indicando su ID. Para ver la lista de todos los ID de producto "
     "compatibles, use la opción --show-all-releases. \n"
     "\n"
     "--select-release-id <ID de la versión>\n"
     "Use esta opción para indicar la versión del producto que desea instalar o cuyas propiedades "
     "desea ver.\n"
     "\n"
     "--select-release-latest\n"
     "Selecciona la última versión del producto disponible para su sistema operativo\n"
     "\n"
     "--select-release-current\n"
     "Selecciona la misma versión del producto que la instalada en su servidor\n"
     "\n"
     "Opciones para la selección de componentes:\n"
     "--install-component <ID del componente>\n"
     "Instala el componente del producto con el identificador indicado\n"
     "\n"
     "--install-everything\n"
     "Instala todos los componentes de la versión del producto seleccionada\n"
     "\n"
     "--upgrade-installed-components\n"
     "Actualiza todos los componentes instalados de la versión del producto seleccionada\n"
     "\n"
     "Las opciones para seleccionar el producto, la versión y los componentes dependen del orden. "
     "\n"
     "Deben utilizarse en el siguiente orden:\n"
     "[ --select-product-id <PROD_ID> ] \\ \n"
     "--select-release-(id|latest|current) \\ \n"
     "--install-component o --install-everything o --upgrade-installed-components\n"
     "\n"
     "--disable-major-updates\n"
     "Bloquea la instalación de actualizaciones principales en el modo batch. Esta opción está "
     "desactivada de forma predeterminada.\n"
     "\n"
     "Opciones del instalador:\n"
     "--allow-kernel-install\n"
     "Permite actualizar el kernel. De forma predeterminada, el Instalador de Productos Vellomark "
     "no realiza ninguna actualización del kernel.\n"
     "\n"
     "Tenga en cuenta que el Instalador de Productos Vellomark instala los kernels nuevos en el "
     "sistema \n"
     "y conserva el kernel anterior, de modo que puede volver a él en cualquier momento.\n"
     "\n"},
    {"usage20",
     " --install-system-only\n"
     "Instala sólo los paquetes del sistema necesarios para la instalación del producto. No "
     "instala los paquetes del producto.\n"},
    {"usage30",
     " --use-existing-ports\n"
     "Opción específica de FreeBSD (puede usarla para preparar el equipo para la instalación del "
     "producto).\n"
     "\n"
     "--no-space-check Instala los paquetes aunque quede poco espacio en disco.\n"
     "\n"
     "Use las siguientes opciones para seleccionar e instalar paquetes y para configurar mirrors:\n"
     "--show-releases Indique esta opción para obtener una lista de las versiones del producto "
     "disponibles para el sistema operativo en el que se ejecuta el Instalador de Productos "
     "Vellomark. Se mostrará una lista de identificadores y descripciones de las versiones; los "
     "identificadores son los que necesitará usar. \n"
     "\n"
     "--show-all-releases Esta opción muestra todas las versiones de productos disponibles en el "
     "servidor oficial de actualizaciones. Los ID de producto aparecen en la primera columna, los "
     "ID de versión en la segunda y los nombres de los productos en la tercera. \n"
     "\n"
     "--show-os-list Use esta opción para saber en qué sistemas operativos puede ejecutarse la "
     "versión del producto seleccionada.\n"
     "\n"
     "--show-components Use esta opción para obtener información sobre los componentes disponibles "
     "para la versión del producto seleccionada. Se mostrarán las descripciones y los nombres de "
     "los componentes; los nombres son los que debe indicar al seleccionar componentes adicionales "
     "para instalar. \n"
     "\n"
     "--show-packages Muestra los paquetes adicionales necesarios para la instalación de los "
     "componentes seleccionados.\n"
     "\n"
     "--mirror-os <id> Esta opción activa la función de reflejo del Instalador de Productos "
     "Vellomark. Si desea reflejar versiones del producto para varios sistemas operativos, indique "
     "esta opción para cada sistema operativo. \n"
     "\n"
     "--install-package <nombre>\n"
     "Instala el paquete con el nombre indicado\n"
     "--reinstall-patch Vuelve a instalar los parches de todos los productos seleccionados.\n"
     "\n"
     "Opciones para la interacción con otro software:\n"
     "--enable-xml-output Indique esta opción para obtener toda la salida del Instalador de "
     "Productos Vellomark en formato XML. Esta opción impide que el Instalador de Productos "
     "Vellomark informe de los errores mediante el código de salida: el código de salida siempre "
     "es cero y todos los errores se notifican en la salida XML. \n"
     "\n"
     "--query-status Use esta opción para saber si el Instalador de Productos de Vellomark está "
     "activo. Devuelve un código de salida (0 – el Instalador está inactivo, 1 – el Instalador se "
     "está ejecutando y está ocupado) o una salida en formato XML. \n"
     "\n"
     "--check-updates Indique esta opción para buscar en el servidor de actualizaciones las "
     "actualizaciones aplicables a su versión del producto. Se mostrará una lista de las versiones "
     "a las que puede actualizar. \n"
     "Ejemplo:\n"
     "--select-product-id corvex --check-updates\n"
     "(primero debe seleccionar un producto y después indicar qué desea hacer con él.)\n"
     "\n"
     "--no-daemon Realiza el proceso de instalación en primer plano\n"
     "\n"
     "--web-interface Abre el asistente de instalación web en un navegador web.\n"
     "\n"
     "--ssl-cert <archivo.pem>\n"
     "Indica la ruta al archivo del certificado SSL que debe usarse para proteger las conexiones.\n"
     "\n"
     "--without-ssl Indica que las conexiones con el asistente de instalación web no estarán "
     "protegidas.\n"
     "\n"
     "Opciones específicas para FreeBSD:\n"
     "--cvsup-host <nombre de host>\n"
     "Nombre de host del servidor CVS del que obtener las actualizaciones de los puertos de "
     "FreeBSD\n"
     "\n"
     "Ignorar resultados de detección de sistema operativo:\n"
     "--override-os-name <arg>\n"
     "Ignora el nombre del sistema operativo detectado\n"
     "\n"
     "--override-os-vendor <arg>\n"
     "Ignora el proveedor del sistema operativo detectado\n"
     "\n"
     "--override-os-version <arg>\n"
     "Ignora la versión del sistema operativo detectada\n"
     "\n"
     "--override-os-arch <arg>\n"
     "Ignora la arquitectura del sistema operativo detectada\n"
     "\n"
     "--override-environment <arg>\n"
     "Ignora el entorno detectado (los valores posibles son 'dedicated', 'qx', 'vserver')\n"
     "\n"
     "Opciones de interfaz de usuario interactivo:\n"
     "--no-clear No borra la pantalla al pasar de una página del asistente a otra\n"
     "\n"
     "Opciones generales:\n"
     "--target <directorio> Directorio en el que deben guardarse los archivos descargados.\n"
     "\n"
     "--notify-email <email>\n"
     "Use esta opción para que el Instalador de Productos Vellomark le envíe informes de estado "
     "por email. Un informe de finalización correcta incluye una lista de los paquetes instalados "
     "o actualizados con un registro detallado. \n"
     "\n"
     "--truncate-log Vacía el archivo de registro al iniciar el Instalador de Productos Vellomark\n"
     "\n"
     "--separate-log Usa un archivo de registro nuevo cada vez que se inicia el Instalador de "
     "Productos Vellomark\n"
     "\n"
     "--debug Activa una salida detallada en el archivo de registro\n"
     "\n"
     "--version Muestra la versión del Instalador de Productos Vellomark\n"
     "\n"
     "--usage,\n"
     "--help Muestra esta página de ayuda\n"
     "\n"},
};

}  // namespace

std::span<const MessageRow> spanishConsoleRows() { return kRows; }
