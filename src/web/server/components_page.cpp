#include "web/server/components_page.h"

#include <tinyxml.h>

#include <vector>

#include "core/error.h"
#include "core/messages.h"
#include "sys/value_lists.h"
#include "web/server/backend_requests.h"
#include "web/server/html_escape.h"
#include "web/server/pages.h"
#include "web/server/sessions.h"

namespace {

WebUiTransport* formHandle = nullptr;

std::string formValue(const char* form, int length, const std::string& name, int size) {
    std::vector<char> value(static_cast<std::size_t>(size));
    shttpd_get_var(name.c_str(), form, length, value.data(), size);
    return value.data();
}

const TiXmlElement* firstNamed(const TiXmlElement* element, const char* name) {
    for (; element != nullptr; element = element->NextSiblingElement())
        if (element->ValueStr() == name) return element;
    return nullptr;
}

std::string threeStatusLegend() {
    return "      <p>" + Messages::getMessage("web_install_product_legend1") +
           "<span class=\"installed\">" + Messages::getMessage("web_install_product_legend2") +
           "</span>, <span class=\"updates_available\">" +
           Messages::getMessage("web_install_product_legend3") +
           "</span>, <span class=\"not-installed\">" +
           Messages::getMessage("web_install_product_legend4") + "</span></p>\n";
}

std::string twoStatusLegend() {
    return "              <p>" + Messages::getMessage("web_install_product_legend1") +
           "<span class=\"installed\">" + Messages::getMessage("web_install_product_legend2") +
           "</span>, <span class=\"not-installed\">" +
           Messages::getMessage("web_install_product_legend4") + "</span></p>\n";
}

}  // namespace

std::string componentSelectionRequest(const char* form, int formLength) {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    // Every element hangs in the document as soon as it is made, so a malformed
    // id list that throws half-way leaves nothing behind.
    auto* request = new TiXmlElement("request");
    document.LinkEndChild(request);
    auto* command = new TiXmlElement("command");
    command->SetAttribute("value", "component_selection");
    request->LinkEndChild(command);
    auto* products = new TiXmlElement("products");
    request->LinkEndChild(products);
    for (const std::string& productId :
         splitSpaceSeparated(formValue(form, formLength, "product_list", 1024))) {
        auto* product = new TiXmlElement("product");
        product->SetAttribute("id", productId);
        products->LinkEndChild(product);
        auto* components = new TiXmlElement("components");
        product->LinkEndChild(components);
        auto add = [&](const std::string& id) {
            auto* component = new TiXmlElement("component");
            component->SetAttribute("id", id);
            component->SetAttribute("selected", "true");
            components->LinkEndChild(component);
        };
        for (const std::string& id :
             splitSpaceSeparated(formValue(form, formLength, productId + "_components", 2046)))
            if (formValue(form, formLength, productId + "_" + id, 64) == "true") add(id);
        for (const std::string& group :
             splitSpaceSeparated(formValue(form, formLength, productId + "_altcomponents", 2046))) {
            const std::string chosen = formValue(form, formLength, productId + "_" + group, 64);
            if (!chosen.empty()) add(chosen);
        }
    }
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    return printer.Str() + "\n";
}

void parseComponentSelectionForm(shttpd_arg* arg, std::string& answer) {
    answer =
        sendBackendRequest(formHandle, componentSelectionRequest(arg->in.buf, arg->in.num_bytes));
}

void renderDependenciesNotice(const TiXmlElement* dependencies, PageParts& parts) {
    std::string notice = "              <div class=\"msg-warning\">\n                <p>\n" +
                         Messages::getMessage("web_components_deps_intro1") + "<br />" +
                         Messages::getMessage("web_components_deps_intro2") +
                         "</p>\n              <ul>\n";
    for (const TiXmlElement* component = dependencies->FirstChildElement("component");
         component != nullptr; component = component->NextSiblingElement("component")) {
        const char* description = component->Attribute("description");
        if (description == nullptr) continue;
        notice += "                  <li>" + Messages::getMessage("web_compdep_for") +
                  htmlEscape(description) + ": ";
        for (const TiXmlElement* requirement = component->FirstChildElement("requires");
             requirement != nullptr; requirement = requirement->NextSiblingElement("requires")) {
            const char* needed = requirement->Attribute("description");
            if (needed == nullptr) continue;
            if (requirement != component->FirstChildElement()) notice += ", ";
            notice += htmlEscape(needed);
        }
        notice += "</li>\n";
    }
    notice += "                </ul>\n                " +
              Messages::getMessage("web_components_deps_outtro") + "\n              </div>\n";
    parts["dependencies_notice"] += notice;
}

void componentsPage(shttpd_arg* arg, ComponentPageMode mode) {
    if (!requireSession(arg)) return;
    const std::string request =
        std::string(requestXmlDeclaration) + "<request>" +
        (mode == ComponentPageSelect ? "  <command value=\"get_components_list\" />"
                                     : "  <command value=\"get_components_for_update\" />") +
        "</request>";
    std::string status;
    std::string errorText;
    std::string warningText;
    PageParts parts;
    TiXmlDocument document;
    TiXmlElement* answer = nullptr;
    bool usable = true;
    try {
        answer = requestPageData(arg, document, request, status, warningText,
                                 parseComponentSelectionForm);
    } catch (const error& failure) {
        errorText = htmlEscape(failure.get_messages());
        usable = false;
    }
    if (status == "redirect" || status == "bad_page") return;
    if (status == "warning")
        if (const TiXmlElement* dependencies = firstNamed(answer, "dependencies_info"))
            renderDependenciesNotice(dependencies, parts);

    switch (mode) {
        case ComponentPageSelect:
            parts["select_components_intro"] = Messages::getMessage("web_short_or_intro");
            parts["back_button_visibility"] = "inline";
            parts["header_class"] = "install_upgrade_product";
            parts["web_cancel_something"] = Messages::getMessage("web_cancel_installation");
            parts["cancel_confirm"] = Messages::getMessage("web_iup_cancel_confirm");
            parts["legend"] = threeStatusLegend();
            break;
        case ComponentPageUpdate:
            parts["select_components_intro"] = Messages::getMessage("web_update_components_intro");
            parts["back_button_visibility"] = "none";
            parts["header_class"] = "update_components";
            parts["web_cancel_something"] = Messages::getMessage("web_cancel_updating");
            parts["cancel_confirm"] = Messages::getMessage("web_uc_cancel_confirm");
            break;
        case ComponentPageAdd:
            parts["select_components_intro"] = Messages::getMessage("web_add_components_intro");
            parts["back_button_visibility"] = "none";
            parts["header_class"] = "add_remove_components";
            parts["web_cancel_something"] = Messages::getMessage("web_cancel_modifying");
            parts["cancel_confirm"] = Messages::getMessage("web_ac_cancel_confirm");
            parts["legend"] = twoStatusLegend();
            break;
    }

    if (const TiXmlElement* products = firstNamed(answer, "products")) {
        parts["recheck_continue"] = "\tcontDisabledState = true;\n\n";
        parts["mass_counting"] = "";
        for (const TiXmlElement* product = products->FirstChildElement("product");
             product != nullptr; product = product->NextSiblingElement("product")) {
            const char* id = product->Attribute("id");
            if (product->Attribute("name") == nullptr || id == nullptr) continue;
            if (product != products->FirstChildElement()) parts["product_list"] += " ";
            parts["product_list"] += htmlEscape(id);
            if (productHasOffered(product, mode)) renderProductComponents(product, parts, mode);
        }
        parts["mass_counting"] += "\trecheckContinue();\n";
        parts["recheck_continue"] +=
            "\t\n\tif (contDisabledState == document.getElementById('continue_button').disabled)\n"
            "\t\treturn;\n\n\tdocument.getElementById('continue_button').disabled = "
            "contDisabledState;\n";
    }
    if (usable)
        parts["web_components_caption"] =
            Messages::getMessage(mode == ComponentPageSelect   ? "web_components_intro"
                                 : mode == ComponentPageUpdate ? "web_components_update"
                                                               : "web_components_add");
    else
        parts["allow_submit"] = "disabled";
    if (!errorText.empty())
        parts["error_message"] = "    <div class=\"msg-error\">" + errorText + "</div>\n";
    else if (!warningText.empty())
        parts["error_message"] = "    <div class=\"msg-warning\">" + warningText + "</div>\n";
    answerPage(arg, "select_components.html", parts);
}

void selectComponentsPage(shttpd_arg* arg) { componentsPage(arg, ComponentPageSelect); }
void updateComponentsPage(shttpd_arg* arg) { componentsPage(arg, ComponentPageUpdate); }
void addComponentsPage(shttpd_arg* arg) { componentsPage(arg, ComponentPageAdd); }
