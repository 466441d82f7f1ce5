// The Russian texts of the web interface pages.
#include "messages/translated_tables.h"

namespace {

// Rows of the web table, grouped by page under the section comments. Each key has to be one the
// registry lists for the web table, and each text has to hold as many "%s" as that entry's
// directive count; here only web_releases_no_avail holds one, and it also carries HTML tags and a
// link to preferences.html. Several texts are pieces with leading or trailing spaces, such as
// web_compcount1 and web_compcount2. The cancel-confirm texts hold a backslash followed by n
// rather than a newline, while web_products_allready_installed holds a real newline.
constexpr MessageRow kRows[] = {
    // Page frame and login page
    {"web_caption", "Vellomark Products Installer"},
    {"web_copyright", "© 2005-2026 Vellomark."},
    {"web_intro1", "Установить и обновить продукты Vellomark с"},
    {"web_intro2", "Vellomark Products Installer"},
    {"web_language", "Язык"},
    {"web_user_notice",
     "Вы должны выполнить вход в операционную систему. Для учетной записи пользователя должно "
     "быть предоставлено разрешение на установку программного обеспечения."},
    {"web_login", "Логин"},
    {"web_password", "Пароль"},
    {"web_submit_user", "Вход"},
    {"web_copyright_notice", "Все права защищены."},
    {"web_bad_login",
     "Вход не может быть выполнен. Убедитесь, что вы ввели правильный логин и пароль, и что "
     "учетная запись пользователя существует в системе."},
    {"web_wait_note", "Загрузка конфигурации вашей системы... Это может занять несколько минут"},
    {"web_short_intro", "Установить и обновить продукты Vellomark"},
    {"web_short_or_intro", "Установить или обновить продукты Vellomark"},
    {"web_summary_page", "Обзор"},
    {"web_preferences_page", "Источник обновлений и параметры установки"},
    {"web_yarrowby_using", "Используя Vellomark Products Installer, вы принимаете"},
    {"web_terms_conditions", "Условия и положения"},

    // Summary page
    {"web_ins_upg_product", "Установить или обновить продукт"},
    {"web_ins_upg_product_rem", "Установить новый или обновить существующий продукт"},
    {"web_update_components", "Обновить компоненты"},
    {"web_update_components_rem", "Обновить компоненты, для которых доступны обновления"},
    {"web_add_components", "Добавить компоненты"},
    {"web_add_components_rem", "Добавить компоненты для установленного продукта"},
    {"web_products_summary", "Обзор продуктов:"},
    {"web_product_upgrade_avail", "Последняя доступная версия:"},
    {"web_product_update_avail", "Доступны обновления компонентов"},
    {"web_product_not_installed", "Не установлен"},
    {"web_prodversion_details", "Подробности"},
    {"web_product_details", "Описание продукта"},
    {"web_releases_no_avail",
     "Выбранный источник не содержит продуктов<br> для вашей операционной системы (%s).<br><br>Вы "
     "можете проверить <a href=\"preferences.html\">другой источник</a>.<br>"},
    {"web_warn_server",
     "В настоящий момент сервер обновлений недоступен. В связи с этим отображение информации о "
     "доступных и уже установленных продуктах и обновлениях и выполнение операций невозможно."},
    {"web_try_reconnect", "Повторное подключение"},
    {"web_warn_server_or", "или"},
    {"web_check_settings", "проверить настройки сервера обновлений"},
    {"web_warn_server_end", "."},

    // Self-upgrade notices
    {"web_selfupgrade_prepare", "Скачивание новой версии Vellomark Products Installer..."},
    {"web_selfupgrade_ready", "Vellomark Products Installer обновлен."},
    {"web_selfupgrade_autorefresh1",
     "Эта страница автоматически обновится через некоторое время. <br>Если у вас возникли "
     "какие-либо сложности, воспользуйтесь этой "},
    {"web_selfupgrade_autorefresh2", "ссылкой"},
    {"web_selfupgrade_autorefresh3", "."},

    // Preferences page
    {"web_product_source", "Продукты Vellomark и источник обновлений"},
    {"web_download_from", "Загрузить установочные файлы с"},
    {"web_official_server", "Официальный сервер обновлений Vellomark"},
    {"web_mirror_server", "Зеркальный сервер"},
    {"web_local_media", "Локальный носитель"},
    {"web_storage_directory", "Хранить установочные файлы в каталоге"},
    {"web_mirror_url", "URL каталога с файлом .inf3 "},
    {"web_local_path", "Абсолютный путь к файлу .inf3 "},
    {"web_proxy_using", "Подключаться через прокси-сервер"},
    {"web_proxy_address", "Адрес и порт прокси-сервера"},
    {"web_proxy_auth", "Требовать проверку подлинности"},
    {"web_freebsd_ports", "Порты FreeBSD"},
    {"web_ports_snapshot", "Использовать снимок портов"},
    {"web_ports_tarball", "URL архива набора портов FreeBSD"},
    {"web_ports_unpack_dir", "Распаковать набор портов в каталог"},
    {"web_ports_cvsup", "Обновить порты с помощью утилиты cvsup"},
    {"web_ports_cvsup_url", "по URL"},
    {"web_mastersite_override",
     "Заменить расположение файлов дистрибутива по умолчанию следующими"},
    {"web_mastersite_hint", "Один URL или локальный путь в строке"},
    {"web_installer_settings", "Настройки установщика"},
    {"web_interface_language", "Язык интерфейса"},
    {"web_save_preferences", "Сохранить"},
    {"web_discard_changes", "Отменить изменения"},
    {"web_required_preferences", " - обязательные поля"},
    {"web_bad_fields_values",
     "Некоторые поля содержат недопустимые значения. Укажите правильные значения."},

    // Product selection page
    {"web_select_products", "Выберите продукты, которые требуется установить или обновить:"},
    {"web_preview_components", "Просмотреть выбор компонентов"},
    {"web_installed_version", "Установленная версия:"},
    {"web_installation_type", "Тип установки:"},
    {"web_upgrade_to", "Обновить до:"},
    {"web_continue", "Продолжить"},
    {"web_cancel_installation", "Отменить установку"},
    {"web_products_allready_installed",
     "У вас уже установлены последние версии\n"
     " продуктов. Установка не может быть продолжена."},
    {"web_bestwith_intro",
     "Выбранные версии продуктов некорректно работают вместе. Рекомендуется выбрать следующие "
     "версии продуктов:"},
    {"web_bestwith_outtro",
     "Выберите другие версии продуктов или нажмите кнопку \"Продолжить\" для продолжения операции "
     "с выбранными версиями продуктов."},
    {"web_works_better", " лучше работает с "},
    {"web_instead_of", "Вы выбрали: "},
    {"web_iup_cancel_confirm", "Установка продукта не завершена.\\nОтменить операцию?"},
    {"web_install_cancel_confirm", "Установка продукта не завершена.\\nОтменить операцию?"},

    // Components page
    {"web_components_intro",
     "Выберите компоненты, которые требуется установить или обновить. Снимите флажки "
     "компонентов, которые не требуется устанавливать или обновлять. Если новая версия продукта "
     "содержит альтернативные компоненты, используемый в данный момент компонент отмечен "
     "звездочкой (*)."},
    {"web_components_add",
     "Выберите компоненты, которые требуется добавить. Уже установленные компоненты выбраны "
     "автоматически. Если имеются альтернативные компоненты, выбранные в данный момент компоненты "
     "отмечены звездочками (*)."},
    {"web_components_update",
     "Ниже приведен список компонентов, для которых доступны обновления. Выберите компоненты, "
     "которые требуется обновить."},
    {"web_components_all_select", "Выбрать все"},
    {"web_components_all_deselect", "Ничего"},
    {"web_compcount1", "выбрано: "},
    {"web_compcount2", " из "},
    {"web_compcount3", ""},
    {"web_show_only_installed", "Показать только не установленные компоненты"},
    {"web_add_components_intro", "Добавить компоненты продукта"},
    {"web_update_components_intro", "Обновить компоненты продукта"},
    {"web_components_deps_intro1",
     "Для установки выбранных компонентов требуется установка следующих компонентов:"},
    {"web_components_deps_intro2", ""},
    {"web_components_deps_outtro",
     "Нажмите \"Продолжить\", чтобы установить все требуемые компоненты. Для отмены установки "
     "компонентов снимите соответствующие флажки."},
    {"web_compdep_for", "Для "},
    {"web_cancel_modifying", "Отменить изменение"},
    {"web_cancel_updating", "Отменить обновление"},
    {"web_install_product_legend1", "Статус компонентов: "},
    {"web_install_product_legend2", "актуальные"},
    {"web_install_product_legend3", "доступны обновления"},
    {"web_install_product_legend4", "не установлены"},
    {"web_ac_cancel_confirm", "Добавление компонентов еще не завершено.\\nОтменить операцию?"},
    {"web_uc_cancel_confirm", "Обновление компонентов еще не завершено.\\nОтменить операцию?"},

    // Settings page
    {"web_components_params",
     "Для некоторых компонентов, выбранных для установки или обновления, необходимо указать "
     "определенные параметры. Все поля обязательны для заполнения."},
    {"web_bad_param_values",
     "Некоторые поля пусты или содержат недопустимые значения. Укажите необходимые сведения."},
    {"web_params_note", "Все поля обязательны для заполнения"},

    // Installation progress page
    {"web_progress_install", "Установить"},
    {"web_progress_upgrade", "Обновить до"},
    {"web_progress_waiting", "Ожидание..."},
    {"web_progress_installed", "Установлено"},
    {"web_progress_upgraded", "Обновлено"},
    {"web_progress_failed", "Ошибка"},
    {"web_inprogress", "Выполняется..."},
    {"web_progress_caption", "Обработанные продукты:"},
    {"web_operations_log", "Журнал операций:"},
    {"web_progress_inactivity",
     "Примечание. Установщик автоматически будет закрыт через 30 минут бездействия. В таком "
     "случае для продолжения необходимо повторно запустить установщик."},

    // Backend answer errors
    {"web_err_pl_responce_no_root", "Неверный ответ от серверной части: нет корневого элемента."},
    {"web_err_pl_responce_wrong_root",
     "Неверный ответ от серверной части: неверный корневой элемент."},
    {"web_err_pl_responce_no_status",
     "Неверный ответ от серверной части: отсутствует атрибут status."},
    {"web_err_pl_responce_no_prodname",
     "Неверный ответ от серверной части: отсутствует название продукта."},
};

}  // namespace

// Hands out the table as a span over kRows, in the same row order. The array is constexpr at
// namespace scope and so has static storage, which keeps the span valid after the call returns and
// for the whole run. Its size is the row count and is fixed at compile time. Unlike
// russianConsoleRows, which returns an empty span, this span is never empty.
std::span<const MessageRow> russianWebRows() { return kRows; }
