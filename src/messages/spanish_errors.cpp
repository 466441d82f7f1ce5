// The Spanish error and setting-validation texts.
#include "messages/translated_tables.h"

namespace {

// Holds the Spanish error and setting-validation texts as a compile-time table. Each row is built
// from two string literals: an identifier such as err_mkdir, then the Spanish text. Adjacent
// literals are joined by the compiler, so each text is one string, and its only line breaks are
// the explicit "\n" marks. Each %s is a printf-style slot filled in order, so err_mkdir needs two
// strings, while err_lock_locked needs none. Texts ending in a colon or "\n" lead into text added
// after them. The anonymous namespace keeps this table private to this file.
constexpr MessageRow kRows[] = {
    {"err_bad_src_nargs", "Debe indicar tres o cinco parámetros."},
    {"err_bool_val",
     "Ha indicado un valor '%s' incorrecto para el parámetro '%s'.\n"
     "Con este parámetro sólo puede usar los valores 'yes' o 'no'."},
    {"err_cmd_override",
     "Ha indicado una combinación de opciones incorrecta.\n"
     "Las opciones %s y %s no pueden usarse juntas.\n"
     "Si desea más detalles, consulte la página de ayuda del instalador (ejecute el Instalador de "
     "Productos Vellomark con la opción --help)."},
    {"err_comp_sel",
     "Ha indicado opciones que no pueden usarse juntas: --install-everything y "
     "--install-component.\n"
     "Decida si desea instalar todos los componentes o los componentes seleccionados y use la "
     "opción correspondiente."},
    {"err_instpkg_list", "Ha indicado un argumento incorrecto para la opción --install-package."},
    {"err_kern_inst",
     "La instalación de esta versión del producto requiere que permita al instalador instalar el "
     "paquete del kernel.\n"
     "Para ello, reinicie la instalación ejecutando el instalador con la opción "
     "--allow-kernel-install."},
    {"err_malfrm_src", "Ha indicado una fuente adicional de forma incorrecta."},
    {"err_mirror_order",
     "Ha indicado las opciones en un orden incorrecto.\n"
     "Primero debe indicar la versión con la opción --select-release-id y después las builds que "
     "deben descargarse con la opción --mirror-os."},
    {"err_mirr_src", "Debe indicar el servidor remoto que desea reflejar."},
    {"err_no_command",
     "No ha indicado ninguna opción de comando.\n"
     "Para obtener una lista de opciones de comando, ejecute el Instalador de Productos Vellomark "
     "con la opción --help."},
    {"err_src_args", "Especificación incorrecta de una fuente adicional: '%s'"},
    {"err_src_priority",
     "Ha indicado una fuente adicional usando la opción --add-source de forma incorrecta:\n"
     "debe indicar una prioridad entre 1 y 999."},
    {"err_src_xmlblist",
     "No puede usar a la vez las opciones --enable-xml-output y --show-os-list."},
    {"err_ssl_strong_recomended",
     "Advertencia: Le recomendamos conectarse al asistente de instalación web\n"
     "mediante una conexión segura para evitar que un tercero intercepte\n"
     "su contraseña de administrador. Para ello, ejecute\n"
     "el comando installer_file_name --web-interface --ssl-cert\n"
     "/root/my_server_cert.pem, donde /root/my_server_cert.pem es la ruta\n"
     "al archivo del certificado SSL que usará para proteger las conexiones\n"
     "al Panel. Debe ser un certificado SSL válido\n"
     "adquirido a una autoridad de certificación o un certificado SSL autofirmado.\n"
     "Si conoce los riesgos de seguridad y no desea usar una conexión\n"
     "segura, ejecute el comando installer_file_name --web-interface --without-ssl.\n"},
    {"err_unkn_arg",
     "Error de análisis de la línea de comandos: No deben haber más argumentos después de las "
     "opciones.\n"
     "Tras la última opción, se han encontrado los siguientes argumentos:\n"},
    {"err_unkn_option", "Ha indicado una opción desconocida."},
    {"err_undef_wmode", "Error interno en main, línea 348: modo de funcionamiento desconocido."},
    {"err_date_get", "No se han podido obtener la fecha y la hora actuales del sistema."},
    {"err_chk_exclusive",
     "Error al comprobar si el Instalador de Productos Vellomark ya está ejecutándose."},
    {"err_user_lost", "Ha cerrado su sesión presionando Ctrl + D."},
    {"err_rcfile_open", "No se puede leer el archivo de configuración del instalador %s."},
    {"err_rc_syntax",
     "Error de sintaxis en el archivo de configuración del Instalador de Productos Vellomark:"},
    {"err_rc_eqsign",
     "'%s'.\n"
     "Falta un signo de igual (=).\n"
     "Todas las líneas deben estar en formato 'parameter_name=parameter_value'."},
    {"err_rc_line",
     "'%s'\n"
     "Todas las líneas deben estar en formato 'parameter_name=parameter_value'."},
    {"err_rc_value",
     "'%s' - valor de parámetro no indicado.\n"
     "Todas las líneas deben estar en formato 'parameter_name=parameter_value'."},
    {"err_rc_param", "Parámetro desconocido en archivo rc: "},
    {"err_holdpkgs_list",
     "Se han indicado valores incorrectos para el parámetro HOLD_PACKAGES en el archivo de "
     "configuración del instalador."},
    {"err_noquote_closed", "No se han encontrado las comillas de cierre del valor."},
    {"err_csv_no_quote",
     "Lista separada por comas incorrecta.\n"
     "Si indica valores que contienen espacios en blanco,\n"
     "ponga cada valor entre comillas dobles."},
    {"err_spsepval",
     "Hay un error de sintaxis en la línea '%s':\n"
     "debe separar los valores con espacios en blanco."},
    {"err_lock_locked", "El Instalador de Productos Vellomark ya se está ejecutando."},
    {"err_lock_get",
     "Error al bloquear el archivo &lt;file name&gt; debido a un error de sistema."},
    {"err_lock_file", "No se ha podido bloquear el archivo %s debido a un error del sistema: %s"},
    {"err_lock_failed", "No se puede bloquear el archivo %s: %s"},
    {"err_lock_test", "No se puede comprobar si el archivo %s está bloqueado: %s"},
    {"err_unlock_failed", "No se puede desbloquear el archivo %s: %s"},
    {"err_lock_shutdown", "No se puede desbloquear el archivo %s"},
    {"err_bad_semnum",
     "Se ha producido un error al intentar bloquear un archivo. Error en Lock.cpp, línea .."},
    {"err_copy1", "No se puede copiar el archivo %s porque dicho archivo no existe."},
    {"err_copy2",
     "No se puede copiar el archivo %s porque existe un directorio %s, pero no el archivo."},
    {"err_copy3",
     "No se puede copiar el archivo %s en %s porque ya existe un archivo con este nombre."},
    {"err_fileread1", "Error al abrir el archivo %s: %s."},
    {"err_fileread2", "Error al leer el archivo %s: %s."},
    {"err_filewrite1", "Error al abrir el archivo %s para escritura: %s."},
    {"err_filewrite2", "Error al escribir en el archivo %s: %s."},
    {"err_file_create", "No se puede crear el archivo %s"},
    {"err_mkdir", "Error al crear el directorio %s: %s"},
    {"err_download_mkdir", "No se puede crear el directorio %s."},
    {"err_opendir", "Error al abrir el directorio %s: %s."},
    {"err_open_missingdir", "No se ha encontrado el directorio %s."},
    {"err_rmfile2", "No se puede eliminar el archivo %s: %s"},
    {"err_misfile", "No se ha encontrado el archivo %s."},
    {"err_md5_pre", "Error al calcular la suma de comprobación MD5 del archivo %s."},
    {"err_mk5check",
     "La suma de comprobación MD5 del archivo %s no coincide con el valor indicado en el archivo "
     "de configuración."},
    {"err_no_space",
     "La descarga de archivos del servidor requiere más espacio libre en disco del que hay en el "
     "directorio %s.\n"
     "Debe liberar espacio en disco."},
    {"err_no_diskspace",
     "No hay suficiente espacio libre en disco en el directorio %s. Debe liberar %s megabytes."},
    {"err_no_space2",
     "No se ha podido descargar el archivo, probablemente por falta de espacio libre en disco.\n"},
    {"err_exec_cmd_not_found", "Error al ejecutar el comando externo %s: comando no encontrado"},
    {"err_exec_forkfail",
     "Error al ejecutar un comando externo: la operación de bifurcación ha fallado."},
    {"err_exec_systemfail",
     "Error al ejecutar un comando externo: la operación system() ha fallado."},
    {"err_exec_pipefail",
     "No se han podido crear los conductos para la comunicación interna entre procesos."},
    {"err_exec_pipenoblock",
     "Error al leer la salida del proceso ejecutado: no se puede establecer el modo sin bloqueo en "
     "el conducto."},
    {"err_exec_pipenoread", "No se ha podido leer la salida del proceso ejecutado:"},
    {"err_exec_signal",
     "El proceso ejecutado ha finalizado debido a una señal no gestionada recibida del sistema."},
    {"err_empty_output", "No se han recibido datos de la utilidad %s."},
    {"err_inf3_parse",
     "Error de sintaxis en el archivo %s:\n"
     "%s"},
    {"err_inf3_root", "No se ha encontrado ningún elemento root XML en el archivo %s"},
    {"err_inf3_nonprod",
     "Error de sintaxis en el archivo %s:\n"
     "el nombre del elemento root es incorrecto."},
    {"err_inf3_noid", "No se ha encontrado el atributo 'id' del elemento root en el archivo %s"},
    {"err_inf3_norel", "No hay ninguna lista de versiones del producto en el archivo %s"},
    {"err_prod_keypkg",
     "No se ha encontrado la lista de paquetes clave del producto en el archivo %s"},
    {"err_inf3_relid", "No se ha encontrado el atributo de versión 'id' en el archivo %s, en %s"},
    {"err_inf3_relname",
     "No se ha encontrado el atributo de versión 'name' en el archivo %s, en %s"},
    {"err_inf3_relver",
     "No se ha encontrado el atributo de versión 'version' en el archivo %s, en %s"},
    {"err_inf3_upgalw",
     "No se ha encontrado el atributo de versión 'upgrade_allowed_from' en el archivo %s, en %s"},
    {"err_inf3_osname",
     "No se ha encontrado el atributo de build 'os_name' en el archivo %s, en %s"},
    {"err_inf3_vndr",
     "No se ha encontrado el atributo de build 'os_vendor' en el archivo %s, en %s"},
    {"err_inf3_osver",
     "No se ha encontrado el atributo de build 'os_version' en el archivo %s, en %s"},
    {"err_inf3_osarch",
     "No se ha encontrado el atributo de build 'os_arch' en el archivo %s, en %s"},
    {"err_inf3_bcfg", "No se ha encontrado el atributo de build 'config' en el archivo %s, en %s"},
    {"err_inf_fname", "El atributo de build 'config' está vacío."},
    {"err_config_parse",
     "Error de sintaxis en el archivo %s:\n"
     "%s"},
    {"err_binf3_build", "El nombre del elemento root del archivo %s es incorrecto"},
    {"err_binf3_comps",
     "No se ha encontrado la lista de componentes del producto en el archivo %s"},
    {"err_binf3_compkey", "La lista de paquetes clave del componente %s está vacía."},
    {"err_binf3_nocomps2", "La lista de componentes del producto está vacía."},
    {"err_bad_keypackages",
     "No se ha podido compilar una lista de paquetes clave del componente del producto '%s'."},
    {"err_missing_attr", "No se ha encontrado el atributo %s."},
    {"err_bad_prodverfile", "Error en el archivo de descripción del producto %s."},
    {"err_build_incomp",
     "La build que ha intentado instalar no es adecuada para su sistema operativo."},
    {"err_build_notfound",
     "Ha indicado una build del producto que no está disponible.\n"
     "Indique otra build con la opción --mirror-os."},
    {"err_rel_notfound",
     "La versión indicada no se encuentra en el servidor.\n"
     "Para saber qué versiones están disponibles, ejecute el Instalador de Productos Vellomark con "
     "la opción --show-releases."},
    {"err_rel_notsupp", "La versión seleccionada no está disponible para su sistema operativo."},
    {"err_rel_nocurrent", "El producto con el ID %s no está instalado en el servidor"},
    {"err_bad_component",
     "No ha indicado el nombre del componente en la descripción de un componente."},
    {"err_comp_instalr", "El componente %s ya está instalado."},
    {"err_comp_notavail", "El componente %s no está disponible."},
    {"err_comp_required",
     "No se puede excluir el componente %s:\n"
     "es imprescindible disponer de este componente."},
    {"err_empty_comp", "No hay paquetes en el componente %s."},
    {"err_unkn_comp_status", "se ha asignado un código desconocido al componente del producto."},
    {"err_no_cm", "Error interno en SourceSysStd, línea 36: falta el objeto ComponentManager."},
    {"err_cache_unexpend", "El archivo está incompleto"},
    {"err_cache_semicolon",
     "Entrada incorrecta en la descripción del paquete: el segundo carácter no es un signo de dos "
     "puntos."},
    {"err_cache_shortline",
     "Descripción de paquete incorrecta:\n"
     "una de las líneas es demasiado corta para ser una descripción."},
    {"err_cache_descend", "Descripción de paquete incorrecta."},
    {"err_cache_multitag", "Entradas duplicadas en la descripción del paquete."},
    {"err_cache_pkgvers", "Falta el número de versión en la descripción del paquete."},
    {"err_syscache_open", "Error al abrir el archivo %s."},
    {"err_syscache_read", "Error al leer una descripción de paquetes del archivo %s."},
    {"err_basepkg_noread", "Error interno: la clase Package no admite el método readInfo()"},
    {"err_empty_version", "No se ha indicado la versión. Error en Version, línea 91."},
    {"err_no_debpartver",
     "Se ha producido un error interno en DebVersion, línea &lt;line number&gt;"},
    {"err_pkgread", "Error al leer el archivo del paquete %s."},
    {"err_std_fn_not_match_re", "Nombre de archivo de paquete %s incorrecto."},
    {"err_misheaders",
     "Los archivos de configuración del Instalador de Productos Vellomark %s y %s contienen listas "
     "de paquetes que no coinciden."},
    {"err_srcs_empty",
     "No se pueden obtener los paquetes porque no ha indicado de dónde deben descargarse."},
    {"err_curl_init", "Error al inicializar la biblioteca 'curl'."},
    {"err_curl_setup", "Error al configurar la biblioteca 'curl' para descargar el paquete."},
    {"err_pkg_dwnld",
     "Error al descargar el paquete %s:\n"
     "%s"},
    {"err_repodata_badcond",
     "Error en el repositorio repodata '%s': condición '%s' desconocida en la descripción de la "
     "dependencia."},
    {"err_repodata_depname",
     "Error en el repositorio repodata '%s'.\n"
     "Falta el nombre de una dependencia."},
    {"err_repodata_badnumber", "Formato de número no válido en el archivo %s, %s."},
    {"err_repodata_sync",
     "Los archivos de configuración repodata %s y %s contienen listas de paquetes que no "
     "coinciden."},
    {"err_repodata_sync2",
     "Los archivos de configuración repodata %s y %s contienen listas de paquetes que no "
     "coinciden."},
    {"err_ungzip_repodata_primary", "No se puede extraer el archivo %s:"},
    {"err_ungzip_repodata_filelist", "No se puede extraer el archivo %s:"},
    {"err_deb_info_apt_cache",
     "Error al obtener la información del paquete %s del repositorio apt."},
    {"err_prodpkg_read", "Error al leer la información de los paquetes del producto."},
    {"err_deb_info_brief",
     "No se puede obtener la información de los paquetes instalados en el sistema:\n"
     "error al leer la salida de la utilidad dpkg-query."},
    {"err_pkg_info_brief",
     "No se puede obtener la información de los paquetes instalados en el sistema:\n"
     "error al ejecutar la utilidad pkg_info."},
    {"err_rpm_info_brief",
     "No se puede obtener la información de los paquetes instalados en el sistema:\n"
     "error al leer la salida de la utilidad rpm."},
    {"err_rpm_info_full",
     "No se puede recuperar la información detallada acerca de los paquetes instalados en el "
     "sistema:"},
    {"err_rpm_info_full_read",
     "No se puede obtener la información detallada de los paquetes instalados en el sistema:\n"
     "error al abrir la salida de la utilidad rpm."},
    {"err_rpm_info_full_read_done",
     "No se puede obtener la información detallada de los paquetes instalados en el sistema:\n"
     "error al leer la salida de la utilidad rpm."},
    {"err_bad_deps",
     "No se pueden instalar los componentes seleccionados debido a problemas de dependencia del "
     "paquete."},
    {"err_deps_nochance",
     "No se pueden instalar los componentes seleccionados debido a problemas de dependencia del "
     "paquete."},
    {"err_prep_group",
     "No se pueden instalar los paquetes solicitados porque hay problemas de dependencia del "
     "paquete."},
    {"err_deps_badpkg",
     "No se puede continuar con la instalación hasta que se elimine el paquete %s del sistema."},
    {"err_deps_resolve_build", "No se puede instalar el paquete \"%s\"."},
    {"err_deps_install_build",
     "No se ha podido resolver la dependencia de \"%s\" requerida\n"
     " por el paquete \"%s\"."},
    {"err_downgrade",
     "Tiene instalada en su sistema una versión más reciente del paquete %s.\n"
     "La instalación no continuará.\n"
     " \n"
     "Parece que ha instalado los paquetes más recientes del sitio del proveedor de su sistema\n"
     "operativo. Para instalar correctamente los paquetes del producto, debe indicar al\n"
     "Instalador de Productos Vellomark el repositorio de paquetes del proveedor. Para ello, cree "
     "un archivo\n"
     "de texto con el nombre .yarrowbyrc en el directorio /root/ del servidor y añada\n"
     "la siguiente línea al archivo:\n"
     " \n"
     "ADDITIONAL_SOURCE=\"<type>, <priority>, <url>, <username>, <password>\"\n"
     " \n"
     "donde debe sustituir <type> por el valor \"repomd\", <priority> por un número de\n"
     "1 a 999 (999 es la prioridad más alta) y <url> por una URL de la fuente de\n"
     "actualizaciones del proveedor. Los valores <username> y <password> sólo son necesarios\n"
     "si el sitio del proveedor requiere autenticación. Guarde el archivo y\n"
     "salga del editor de texto. A continuación, vuelva a ejecutar el Instalador de Productos "
     "Vellomark."},
    {"err_hold_replace",
     "No se puede reemplazar el paquete %s porque ha indicado al sistema que no lo haga."},
    {"err_rmhold",
     "No se puede eliminar el paquete %s porque ha indicado al sistema que no lo haga."},
    {"err_installation_stopped", "La instalación no continuará"},
    {"err_inst_msh",
     "No se puede instalar un paquete basado en shell debido a un ciclo de dependencias."},
    {"err_inst_shpkg", "Se ha producido un error durante la instalación del paquete %s."},
    {"err_inst_rpms_cmd", "Se ha producido un error durante la instalación de los paquetes."},
    {"err_inst_rpms_cmd_exec", "Error al ejecutar un comando de instalación de paquetes."},
    {"err_exec_shpkg", "Error al ejecutar un comando de instalación de paquetes."},
    {"err_kernel_depsproblem", "No se puede instalar el paquete del kernel."},
    {"err_unkn_pkgtype", "Error interno en Installer, línea 251: tipo de paquete desconocido."},
    {"err_unkn_pkgsys", "Error interno en main, línea 144: sistema de paquetes desconocido."},
    {"err_prep_actions_failed",
     "Se ha producido un error al ejecutar las acciones PREP de la instalación (consulte el "
     "registro para obtener más información). La instalación se ha revertido."},
    {"err_post_actions_failed",
     "Se ha producido un error al ejecutar las acciones POST de la instalación (consulte el "
     "registro para obtener más información)."},
    {"err_rpm_read_config", "Error al inicializar la biblioteca RPM."},
    {"err_rpmdb_open", "Error al abrir la base de datos RPM."},
    {"err_pkgopen",
     "No se puede instalar el paquete %s porque no se ha podido abrir el archivo del paquete."},
    {"err_pkgread_rpmts",
     "No se puede instalar el paquete %s porque no se ha podido leer la cabecera del paquete."},
    {"err_pkg_instadd",
     "No se puede instalar el paquete %s porque no se ha podido añadir el paquete a la transacción "
     "RPM."},
    {"err_rpmtrans_check",
     "Error al instalar los paquetes:\n"
     "el Instalador de Productos Vellomark no ha podido resolver las dependencias de los "
     "paquetes."},
    {"err_rpmtrans_err", "Se ha producido un error durante la instalación de los paquetes."},
    {"err_rpmtrans_failed", "Se ha producido un error durante la instalación de los paquetes."},
    {"err_rpmtrans_pipe",
     "No se puede ejecutar una transacción RPM.\n"
     "Error al crear un conducto: %s"},
    {"err_rpmtrans_fork",
     "No se puede ejecutar una transacción RPM.\n"
     "Error al realizar una bifurcación: %s"},
    {"err_rpmtrans_noblock",
     "No se puede ejecutar una transacción RPM.\n"
     "Error al cambiar un conducto al modo sin bloqueo:\n"
     "%s"},
    {"err_rpmtrans_read",
     "Se ha producido un error durante la ejecución de una transacción RPM:\n"
     "error al leer de un conducto."},
    {"err_rpmtrans_sig",
     "Se ha producido un error durante la ejecución de una transacción RPM:\n"
     "se ha recibido del sistema una señal no gestionada."},
    {"err_yum_not_found", "La utilidad Yum no está instalada en su sistema."},
    {"err_yum_version_unsupported",
     "Se ha detectado una versión de Yum no compatible (se requiere como mínimo la 3.2.22).\n"
     "La instalación no continuará.\n"
     "Instale las últimas actualizaciones en su sistema y vuelva a intentarlo."},
    {"err_pkginst_yum", "La utilidad Yum no ha podido instalar los paquetes requeridos."},
    {"err_pkginst_yum_exec", "Error al ejecutar la utilidad Yum."},
    {"err_zypper_not_found", "La utilidad Zypper no está instalada en su sistema."},
    {"err_zypper_version_unsupported",
     "Se ha detectado una versión de Zypper no compatible (se requiere como mínimo la 0.11.6).\n"
     "La instalación no continuará"},
    {"err_pkginst_zypper", "La utilidad Zypper no ha podido instalar los paquetes requeridos."},
    {"err_pkginst_zypper_exec", "Error al ejecutar la utilidad Zypper."},
    {"err_pkginst_up2date", "La utilidad up2date no ha podido instalar los paquetes requeridos."},
    {"err_pkginst_up2date_exec", "Error al ejecutar la utilidad up2date."},
    {"err_up2date_configure_failed", "Error al configurar la utilidad up2date."},
    {"err_no_apt", "No se ha encontrado la utilidad 'apt' en el sistema."},
    {"err_aptget_update_exec", "Error al actualizar la caché apt."},
    {"err_srclist_backup", "Error al realizar la copia de seguridad del archivo %s:"},
    {"err_debconf_exec",
     "No se puede ejecutar debconf para pasar a los paquetes las opciones de instalación "
     "predeterminadas."},
    {"err_deb_options",
     "No se pueden pasar a los paquetes las opciones de instalación predeterminadas."},
    {"err_debinstall", "Se ha producido un error al intentar instalar los paquetes."},
    {"err_deb_inst_exec", "Error al ejecutar un comando de instalación de paquetes."},
    {"err_deb_initobj", "Error interno: tipo de configurador del sistema incompatible."},
    {"err_sysconf_init", "Error interno: secuencia incorrecta de funciones llamadas."},
    {"err_no_pkg_local_src",
     "La instalación desde un dispositivo local no es compatible con FreeBSD."},
    {"err_timezone_not_configured",
     "No existe el archivo /etc/localtime en el sistema.\n"
     "Ejecute tzsetup como root para configurar su zona horaria"},
    {"err_bad_ports_url",
     "La URL del archivo de puertos que ha indicado es incorrecta o está incompleta.\n"
     "La URL debe tener el formato \"ftp://ftp.freebsd.org/pub/FreeBSD/ports/ports.tar.gz\"."},
    {"err_tmp_portsdir", "Error al crear un directorio temporal."},
    {"err_no_portbal", "No se ha encontrado el archivo %s."},
    {"err_empty_portbal", "El archivo %s está vacío."},
    {"err_unpack_ports", "Error al extraer el archivo de puertos %s:"},
    {"err_unpack_noports", "El archivo de puertos %s no contiene el directorio 'ports'."},
    {"err_ports_makefile",
     "No se puede encontrar el archivo %s/Makefile en el archivo de puertos extraído."},
    {"err_ports_file", "No se ha encontrado la lista de archivos de puertos en el archivo %s"},
    {"err_sysports_install", "Error al instalar la colección de puertos del sistema:"},
    {"err_prodports_install", "Error al instalar los puertos del producto:"},
    {"err_cvsuping", "No se pueden actualizar los puertos de sistema usando la utilidad cvsup:"},
    {"err_cvsup_create",
     "Error al crear el archivo de configuración cvsup %s desde la plantilla %s:"},
    {"err_ports_no_template",
     "No se puede encontrar la plantilla del archivo de configuración %s."},
    {"err_make_idx", "Error al generar el archivo de índice de puertos."},
    {"err_port_idx",
     "Error al añadir la descripción de los puertos del producto al índice de puertos:"},
    {"err_mirror_distfiles", "Error al descargar el índice de distfiles."},
    {"err_pupgr_no_port", "No se ha encontrado el puerto de la utilidad portupgrade."},
    {"err_pupgr_port_old",
     "La colección de puertos encontrada en su sistema está obsoleta.\n"
     "Proporciona la utilidad portupgrade con la versión %s, pero para instalar el producto se "
     "requiere la versión %s o posterior."},
    {"err_backup_mkconf", "No se puede crear una copia de seguridad del archivo /etc/make.conf."},
    {"err_mkconf_tune", "No se puede modificar el archivo /etc/make.conf."},
    {"err_mkconf_tmpl_inst", "No se puede instalar la plantilla make.conf en %s"},
    {"err_pim_install",
     "No se puede copiar el archivo tavik.install.mk al directorio de destino %s."},
    {"err_pktools_tmpl",
     "Error al crear el archivo de configuración de pkgtools:\n"
     "no se puede abrir la plantilla %s."},
    {"err_pktools_nosubst",
     "Error al crear el archivo de configuración de pkgtools:\n"
     "la plantilla %s no contiene sustituciones."},
    {"err_pkg_tools_mlt",
     "Error al crear el archivo de configuración de pkgtools:\n"
     "la plantilla %s contiene varias sustituciones."},
    {"err_pkgtools_wrt",
     "Error al crear el archivo de configuración de pkgtools:\n"
     "no se puede escribir en el archivo %s."},
    {"err_sysarch", "Error al detectar el tipo de arquitectura del sistema."},
    {"err_sysrelease", "Error al detectar el número de versión del sistema."},
    {"err_sysrelease2", "Error al detectar el número de versión del sistema."},
    {"err_bad_pkgtag",
     "Hay un error en el archivo de configuración del Instalador de Productos Vellomark."},
    {"err_portopt_get",
     "Error al obtener los valores predeterminados de las opciones del puerto %s"},
    {"err_port_bad_option", "Valor de opción inesperado: %s"},
    {"err_port_mk_options", "No se puede escribir el archivo de opciones para el puerto %s:"},
    {"err_port_mk_options_file", "No se puede crear el archivo de opciones %s"},
    {"err_options_write", "Se ha producido un error al escribir en el archivo de opciones %s"},
    {"err_open_port_makefile", "No se puede abrir %s"},
    {"err_port_makefile", "No se ha encontrado el Makefile en el puerto %s"},
    {"err_get_port_version",
     "No se puede obtener la versión del puerto del directorio %s.\n"
     "No se ha encontrado el directorio."},
    {"err_pkg_readinfo",
     "No se puede leer una descripción del puerto %s: fin inesperado de la salida de datos."},
    {"err_port_inst",
     "Se han producido errores durante la instalación de un paquete desde el puerto %s."},
    {"err_port_inst_exec",
     "Error al ejecutar el comando de instalación de un paquete desde el puerto %s."},
    {"err_opsys_define",
     "Esta versión del Instalador de Productos Vellomark no es compatible con su sistema "
     "operativo."},
    {"err_define_os_unameversion", "Error al detectar la versión de su sistema operativo."},
    {"err_define_osversion", "Error al obtener la versión de su sistema operativo del archivo %s"},
    {"err_define_osarch", "Error al detectar el tipo de arquitectura del sistema:"},
    {"err_qxag_sendrq", "Error al enviar una solicitud a QXAgent: %s."},
    {"err_qxag_recvans", "Error al recibir una respuesta de QXAgent: %s."},
    {"err_qxag_error", "QXAgent no ha podido procesar una petición."},
    {"err_qxag_badans", "Respuesta incorrecta de QXAgent."},
    {"err_qxag_emptydta", "Respuesta incorrecta de QXAgent."},
    {"err_qxag_emptysys", "Respuesta incorrecta de QXAgent."},
    {"err_qxag_parseans", "Respuesta incorrecta de QXAgent."},
    {"err_qxag_unknans", "Respuesta incorrecta de QXAgent."},
    {"err_self_upgrade_failed",
     "No se ha podido obtener la versión más reciente del Instalador de Productos Vellomark: "},
    {"err_self_upgrade_no_md5sum",
     "No se puede descargar MD5 Sum para el binario del Instalador de Vellomark nuevo."},
    {"err_selfupg_avail_ver_too_low",
     "La versión %s descargada no es adecuada para la instalación del producto seleccionado."},
    {"err_unable_to_satisfy_version",
     "No se ha encontrado la versión requerida '%s' en el servidor.\n"
     "Esto puede deberse a un error de configuración en el sitio de descarga."},
    {"err_bad_regexp", "No se puede compilar la expresión regular '%s': %s"},
    {"err_bad_match_arg",
     "Error interno del instalador: se ha indicado el argumento NULL en lugar de una cadena de "
     "texto (Regexp.cpp:match(), línea 31)."},
    {"err_bad_subexpr",
     "Error al llamar a la función getNumSubexpr: esta función sólo acepta expresiones regulares "
     "que contengan subexpresiones."},
    {"err_bad_subexpr2",
     "Error al llamar a la función matchSub: esta función sólo acepta expresiones regulares que "
     "contengan subexpresiones."},
    {"err_bad_submatch",
     "Error al llamar a la función getMatch: esta función sólo acepta expresiones regulares que "
     "admitan coincidencias parciales."},
    {"err_badmatch",
     "Error al llamar a la función getMatch: esta función no admite subexpresiones. Las "
     "subexpresiones requieren el uso de la función matchSub."},
    {"err_regexp_nomem",
     "Durante la búsqueda con una expresión regular, el sistema se ha quedado sin memoria."},
    {"err_regexp_nomem2",
     "Al ejecutar una búsqueda con una expresión regular, el sistema se ha quedado sin memoria."},
    {"err_non_digit", "Formato de número no válido."},
    {"err_not_float_number",
     "El valor indicado no es un número. Sólo puede usar dígitos y un punto decimal."},
    {"err_not_hostname", "Indique un nombre de dominio (como ejemplo.es) o una dirección IP"},
    {"err_not_domain", "Indique un nombre de dominio con el formato subdominio.ejemplo.es"},
    {"err_not_email", "Indique una dirección de email con el formato usuario@ejemplo.es"},
    {"err_not_url", "Indique una URL con el formato protocolo://ruta"},
    {"err_passwds_missmatch", "Las contraseñas indicadas no coinciden"},
    {"err_show_pkglist", "No se puede mostrar una lista de paquetes."},
    {"param_password_too_short",
     "La contraseña indicada es demasiado corta. La contraseña debe tener como mínimo %s "
     "caracteres."},
    {"param_password_too_long",
     "La contraseña indicada es demasiado larga. La contraseña no debe tener más de %s "
     "caracteres."},
    {"param_password_contains_invalid_characters",
     "La contraseña indicada contiene símbolos no admitidos."},
    {"param_password_validation_failed",
     "No se ha podido validar la contraseña indicada por un motivo desconocido."},
    {"param_path_not_full", "La ruta indicada no es completa. Indique una ruta completa."},
    {"param_path_contains_invalid_characters",
     "La ruta indicada contiene caracteres no admitidos. Sólo se admiten caracteres del alfabeto "
     "latino."},
    {"param_path_not_exists", "La ruta especificada no existe."},
    {"param_path_not_directory", "La ruta indicada no es un directorio."},
    {"param_path_not_valid", "La ruta indicada no es válida."},
};

}  // namespace

// Returns a read-only view of every row in kRows, without copying the table. The fixed-size array
// becomes a span whose size is the number of rows. The table has static storage, so the span stays
// valid for the whole program, even after this function returns.
std::span<const MessageRow> spanishErrorRows() { return kRows; }
