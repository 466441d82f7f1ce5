/*
 * Registers a handler for each URI in a fixed list; the handler answers with the embedded file
 * stored under "static" plus that URI. The content type is chosen from the file name's extension.
 * The file pointer travels as the URI's user data, so one handler serves every resource and does
 * no lookup per request. Registration throws an error when a listed file is not embedded, and the
 * same list is handed out to callers that need the URIs.
 */
#include "web/server/static_resources.h"

#include <string>

#include "core/error.h"
#include "sys/host_utils.h"
#include "web/server/embedded_files.h"
#include "web/server/http_answers.h"

namespace {

// Each entry, prefixed with "static", must name an embedded file, or registerStaticResources
// throws. The order here is the registration order that staticResourceUris reports.
constexpr const char* resourceUris[] = {
    "/images/arr_collapse.gif",
    "/images/arr_expand.gif",
    "/images/att_small.gif",
    "/images/btn_bg.gif",
    "/images/collapse.gif",
    "/images/error.gif",
    "/images/expand.gif",
    "/images/header_add_remove_components_bg.gif",
    "/images/header_install_upgrade_product_bg.gif",
    "/images/header_main_bg.gif",
    "/images/header_repair_products_bg.gif",
    "/images/header_uninstall_patch_bg.gif",
    "/images/header_uninstall_product_bg.gif",
    "/images/header_update_components_bg.gif",
    "/images/icon_add_remove_components_bg.gif",
    "/images/icon_add_remove_components_disabled_bg.gif",
    "/images/icon_arrow.gif",
    "/images/icon_arrow_disabled_bg.gif",
    "/images/icon_default_bg.gif",
    "/images/icon_default_product.gif",
    "/images/icon_default_product_disabled.gif",
    "/images/icon_install_upgrade_product_bg.gif",
    "/images/icon_install_upgrade_product_disabled_bg.gif",
    "/images/icon_installed_bg.gif",
    "/images/icon_not_installed_bg.gif",
    "/images/icon_partly_installed_bg.gif",
    "/images/icon_vtcp.gif",
    "/images/icon_vtcp_disabled.gif",
    "/images/icon_vtwl.gif",
    "/images/icon_repair_product_bg.gif",
    "/images/icon_repair_product_disabled_bg.gif",
    "/images/icon_uninstall_patch_bg.gif",
    "/images/icon_uninstall_patch_disabled_bg.gif",
    "/images/icon_uninstall_product_bg.gif",
    "/images/icon_uninstall_product_disabled_bg.gif",
    "/images/icon_update_components_bg.gif",
    "/images/icon_update_components_disabled_bg.gif",
    "/images/icon_updates_available_bg.gif",
    "/images/indicator.gif",
    "/images/ok.gif",
    "/images/vellomark.gif",
    "/images/vellomark_logo.gif",
    "/images/top_bg.gif",
    "/images/top_login_bg.gif",
    "/images/gauge/begin-empty.gif",
    "/images/gauge/begin-filled.gif",
    "/images/gauge/empty.gif",
    "/images/gauge/end-empty.gif",
    "/images/gauge/end-filled.gif",
    "/images/gauge/fill.gif",
    "/images/header_login_bg.png",
    "/css/ie.css",
    "/css/style.css",
    "/js/common.js",
    "/js/gui.js",
    "/js/prototype.js",
};

// The extension check falls through to JavaScript, so any name not ending in .gif, .png or .css is
// served as a script.
void answerResource(shttpd_arg* arg) {
    const auto* file = static_cast<const EmbeddedFile*>(arg->user_data);
    const std::string name = file->name;
    const int size = static_cast<int>(file->size);
    if (endsWith(name, ".gif"))
        answerGif(arg, file->data, size);
    else if (endsWith(name, ".png"))
        answerPng(arg, file->data, size);
    else if (endsWith(name, ".css"))
        answerCss(arg, file->data, size);
    else
        answerJavascript(arg, file->data, size);
}

}  // namespace

std::span<const char* const> staticResourceUris() { return resourceUris; }

void registerStaticResources(shttpd_ctx* ctx) {
    for (const char* uri : resourceUris) {
        const EmbeddedFile* file = findEmbeddedFile(std::string("static") + uri);
        // A missing file stops registration with an error; URIs earlier in the list stay
        // registered.
        if (file == nullptr) throw error(3, 1, 1, 3) << internalErrorText("static_resources", 89);
        // user_data is void*, hence the const_cast; answerResource casts it back to const
        // EmbeddedFile* and only reads it.
        shttpd_register_uri(ctx, uri, answerResource, const_cast<EmbeddedFile*>(file));
    }
}
