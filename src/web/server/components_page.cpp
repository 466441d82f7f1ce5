/*
 * Serves the three component pages (select, update, add) through answerBackendPage and turns the
 * posted choice back into a component_selection request. For select mode it asks the backend for
 * the components list, for the others for the components to update. fillComponentsParts fills the
 * template parts from the answer: texts that depend on the mode, a space-separated "product_list",
 * and each offered product's tree and scripts from renderProductComponents. When the form is
 * posted, componentSelectionRequest reads that same product list and the per-product fields back.
 * The script parts are reset before the products are rendered and closed after them, so each
 * product's script lands in between.
 */
#include "web/server/components_page.h"

#include <tinyxml.h>

#include <vector>

#include "core/error.h"
#include "core/messages.h"
#include "sys/value_lists.h"
#include "web/server/backend_requests.h"
#include "web/server/page_flow.h"
#include "web/server/pages.h"

namespace {

// The vector starts zeroed, so a field that shttpd_get_var leaves unwritten reads as "". The text
// is taken up to the first zero byte, so `size` caps how long a value can be.
std::string formValue(const char* form, int length, const std::string& name, int size) {
    std::vector<char> value(static_cast<std::size_t>(size));
    shttpd_get_var(name.c_str(), form, length, value.data(), size);
    return value.data();
}

// Walks `element` and its later siblings, not its children, so callers pass the first element of a
// level.
const TiXmlElement* firstNamed(const TiXmlElement* element, const char* name) {
    for (; element != nullptr; element = element->NextSiblingElement())
        if (element->ValueStr() == name) return element;
    return nullptr;
}

Html threeStatusLegend() {
    return "      <p>" + Html::message("web_install_product_legend1") +
           "<span class=\"installed\">" + Html::message("web_install_product_legend2") +
           "</span>, <span class=\"updates_available\">" +
           Html::message("web_install_product_legend3") +
           "</span>, <span class=\"not-installed\">" +
           Html::message("web_install_product_legend4") + "</span></p>\n";
}

Html twoStatusLegend() {
    return "              <p>" + Html::message("web_install_product_legend1") +
           "<span class=\"installed\">" + Html::message("web_install_product_legend2") +
           "</span>, <span class=\"not-installed\">" +
           Html::message("web_install_product_legend4") + "</span></p>\n";
}

}  // namespace

// Check boxes and radio groups are posted differently. "<id>_components" lists the box ids, and a
// box counts only when its field "<id>_<box>" is exactly "true". "<id>_altcomponents" lists the
// group names, and each group's field holds the chosen component id. For example, with
// product_list "p1", p1_components "a b", p1_a=true and p1_b missing, only a is sent as selected.
ProtocolDocument componentSelectionRequest(const char* form, int formLength) {
    ProtocolDocument request = ProtocolDocument::request(WebCommand::ComponentSelection);
    TiXmlElement* products = appendElement(request.root(), "products");
    for (const std::string& productId :
         splitSpaceSeparated(formValue(form, formLength, "product_list", 1024))) {
        TiXmlElement* product = appendElement(*products, "product");
        product->SetAttribute("id", productId);
        TiXmlElement* components = appendElement(*product, "components");
        auto add = [&](const std::string& id) {
            TiXmlElement* component = appendElement(*components, "component");
            component->SetAttribute("id", id);
            component->SetAttribute("selected", "true");
        };
        for (const std::string& id :
             splitSpaceSeparated(formValue(form, formLength, productId + "_components", 2046)))
            if (formValue(form, formLength, productId + "_" + id, 64) == "true") add(id);
        for (const std::string& group :
             splitSpaceSeparated(formValue(form, formLength, productId + "_altcomponents", 2046))) {
            const std::string chosen = formValue(form, formLength, productId + "_" + group, 64);
            // An empty value means no choice was posted for that group, so it adds nothing.
            if (!chosen.empty()) add(chosen);
        }
    }
    return request;
}

ProtocolDocument componentSelectionForm(shttpd_arg* arg) {
    return componentSelectionRequest(arg->in.buf, arg->in.num_bytes);
}

void renderDependenciesNotice(const TiXmlElement* dependencies, PageParts& parts) {
    Html notice = "              <div class=\"msg-warning\">\n                <p>\n" +
                  Html::message("web_components_deps_intro1") + "<br />" +
                  Html::message("web_components_deps_intro2") + "</p>\n              <ul>\n";
    for (const TiXmlElement* component = dependencies->FirstChildElement("component");
         component != nullptr; component = component->NextSiblingElement("component")) {
        const char* description = component->Attribute("description");
        // A component without a description is left out of the notice entirely, requirements
        // included.
        if (description == nullptr) continue;
        notice += "                  <li>" + Html::message("web_compdep_for") +
                  Html::text(description) + ": ";
        for (const TiXmlElement* requirement = component->FirstChildElement("requires");
             requirement != nullptr; requirement = requirement->NextSiblingElement("requires")) {
            const char* needed = requirement->Attribute("description");
            if (needed == nullptr) continue;
            if (requirement != component->FirstChildElement()) notice += ", ";
            notice += Html::text(needed);
        }
        notice += "</li>\n";
    }
    notice += "                </ul>\n                " +
              Html::message("web_components_deps_outtro") + "\n              </div>\n";
    // Appended, so any text already in the part is kept.
    parts["dependencies_notice"] += notice;
}

void componentsPage(shttpd_arg* arg, ComponentPageMode mode) {
    const WebCommand command = mode == ComponentPageSelect ? WebCommand::GetComponentsList
                                                           : WebCommand::GetComponentsForUpdate;
    answerBackendPage(arg, "select_components.html", command, componentSelectionForm,
                      [mode](PageVisit& visit, PageParts& parts) {
                          fillComponentsParts(visit, parts, mode);
                          return true;
                      });
}

void fillComponentsParts(const PageVisit& visit, PageParts& parts, ComponentPageMode mode) {
    // The dependency notice is shown only when the backend answered with the status "warning".
    if (visit.status == "warning")
        if (const TiXmlElement* dependencies = firstNamed(visit.data, "dependencies_info"))
            renderDependenciesNotice(dependencies, parts);

    // Update mode sets no legend.
    switch (mode) {
        case ComponentPageSelect:
            parts["select_components_intro"] = Html::message("web_short_or_intro");
            parts["back_button_visibility"] = "inline";
            parts["header_class"] = "install_upgrade_product";
            parts["web_cancel_something"] = Html::message("web_cancel_installation");
            parts["cancel_confirm"] = Html::message("web_iup_cancel_confirm");
            parts["legend"] = threeStatusLegend();
            break;
        case ComponentPageUpdate:
            parts["select_components_intro"] = Html::message("web_update_components_intro");
            parts["back_button_visibility"] = "none";
            parts["header_class"] = "update_components";
            parts["web_cancel_something"] = Html::message("web_cancel_updating");
            parts["cancel_confirm"] = Html::message("web_uc_cancel_confirm");
            break;
        case ComponentPageAdd:
            parts["select_components_intro"] = Html::message("web_add_components_intro");
            parts["back_button_visibility"] = "none";
            parts["header_class"] = "add_remove_components";
            parts["web_cancel_something"] = Html::message("web_cancel_modifying");
            parts["cancel_confirm"] = Html::message("web_ac_cancel_confirm");
            parts["legend"] = twoStatusLegend();
            break;
    }

    if (const TiXmlElement* products = firstNamed(visit.data, "products")) {
        // The generated recheckContinue body starts by assuming Continue is disabled. Whatever the
        // product renderings add follows it, and the lines closed after the loop touch the button
        // only when that state changed.
        parts["recheck_continue"] = "\tcontDisabledState = true;\n\n";
        parts["mass_counting"] = "";
        for (const TiXmlElement* product = products->FirstChildElement("product");
             product != nullptr; product = product->NextSiblingElement("product")) {
            const char* id = product->Attribute("id");
            // A product without both a name and an id is neither listed nor rendered, so nothing
            // of it is posted back.
            if (product->Attribute("name") == nullptr || id == nullptr) continue;
            // The ids are space-separated to match splitSpaceSeparated in
            // componentSelectionRequest.
            if (product != products->FirstChildElement()) parts["product_list"] += " ";
            parts["product_list"] += Html::text(id);
            // A product with nothing offered in this mode is still listed, but it gets no tree, so
            // its request carries an empty components element.
            if (productHasOffered(product, mode)) renderProductComponents(product, parts, mode);
        }
        // After every product's counting code, Continue's state is checked once.
        parts["mass_counting"] += "\trecheckContinue();\n";
        parts["recheck_continue"] +=
            "\t\n\tif (contDisabledState == document.getElementById('continue_button').disabled)\n"
            "\t\treturn;\n\n\tdocument.getElementById('continue_button').disabled = "
            "contDisabledState;\n";
    }
    // A failed visit gets no caption, and its submit control is disabled.
    if (!visit.failed)
        parts["web_components_caption"] =
            Html::message(mode == ComponentPageSelect   ? "web_components_intro"
                          : mode == ComponentPageUpdate ? "web_components_update"
                                                        : "web_components_add");
    else
        parts["allow_submit"] = "disabled";
}

// One entry per page: each one only fixes the mode for componentsPage.
void selectComponentsPage(shttpd_arg* arg) { componentsPage(arg, ComponentPageSelect); }
void updateComponentsPage(shttpd_arg* arg) { componentsPage(arg, ComponentPageUpdate); }
void addComponentsPage(shttpd_arg* arg) { componentsPage(arg, ComponentPageAdd); }
