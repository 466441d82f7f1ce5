/*
 * Builds the component settings page from the backend's list of products and turns the posted form
 * back into a set_component_params request. renderProduct walks a product's own settings and each
 * component's settings, descending through groups. Each setting adds a labelled row to
 * "components_settings" and its id to the product's hidden "<product>_parameters" field. Check
 * boxes and lists with nested settings also add a script function to "checking_code" and a call to
 * it in "initial_recheck_code". settingsRequest reads back "product_list", each "_parameters" list
 * and each "<product>_<id>" field, so rendering and reading must use the same field names.
 */
#include "web/server/settings_page.h"

#include <tinyxml.h>

#include <vector>

#include "core/error.h"
#include "core/messages.h"
#include "sys/value_lists.h"
#include "web/server/backend_requests.h"
#include "web/server/component_tree.h"
#include "web/server/page_flow.h"
#include "web/server/pages.h"

namespace {

// shttpd_get_var keeps at most size - 1 bytes and terminates them, so 1024 yields at most 1023
// characters; a variable absent from the form gives an empty string, because the first byte is
// cleared beforehand.
std::string formValue(const char* form, int length, const std::string& name, int size) {
    std::vector<char> value(static_cast<std::size_t>(size));
    shttpd_get_var(name.c_str(), form, length, value.data(), size);
    return value.data();
}

// Only the first text child counts, so a name split by markup keeps just its first piece; a null
// or textless element gives "".
std::string firstText(const TiXmlElement* element) {
    if (element == nullptr) return "";
    for (const TiXmlNode* node = element->FirstChild(); node != nullptr; node = node->NextSibling())
        if (node->ToText() != nullptr) return node->ValueStr();
    return "";
}

// The attributes and texts of one setting element. hasError is set by an error element even when
// its text is empty, and the row is then still marked as faulty.
struct SettingTexts {
    std::string id;
    std::string value;
    std::string type;
    std::string name;
    std::string error;
    bool hasError = false;
};

SettingTexts readSettingTexts(const TiXmlElement* setting) {
    SettingTexts texts;
    texts.id = setting->Attribute("id") ? setting->Attribute("id") : "";
    texts.value = setting->Attribute("value") ? setting->Attribute("value") : "";
    texts.type = setting->Attribute("type") ? setting->Attribute("type") : "";
    texts.name = firstText(setting->FirstChildElement("name"));
    // A setting whose name element is missing or has no text is labelled by its id.
    if (texts.name.empty()) texts.name = texts.id;
    if (const TiXmlElement* error = setting->FirstChildElement("error")) {
        texts.hasError = true;
        texts.error = firstText(error);
    }
    return texts;
}

// withError is false only for static text, so its row never shows an error even if the backend
// sent one.
void appendRow(PageParts& parts, const SettingTexts& texts, const Html& control,
               bool withError = true) {
    const bool error = withError && texts.hasError;
    Html& html = parts["components_settings"];
    html += "        <div class=\"" + (error ? Html("label form-error") : Html("label")) + "\">\n" +
            "          <span class=\"field-name\">" + Html::text(texts.name) + "</span>\n" +
            "          <span class=\"field-value\">" + control + "</span>\n        </div>\n";
    if (error)
        html +=
            "        <div class=\"form-error-description\">" + Html::text(texts.error) + "</div>\n";
}

// type is inserted without escaping, and callers pass only the literals "text" and "password";
// field and value are escaped.
Html inputControl(const Html& type, const std::string& field, const std::string& value) {
    return "<input class=\"input-text\" type=\"" + type + "\" name=\"" + Html::text(field) +
           "\" id=\"" + Html::text(field) + "\" value=\"" + Html::text(value) + "\" />";
}

Html scriptName(const std::string& field) { return Html::text(jsName(field)); }

// With nested settings, handleClick_<field> sets dstatus from the box and disables or enables
// every nested field. The initial call runs it once on load, so an unchecked box starts with its
// fields disabled. The nested rows follow the box's row directly.
void renderCheckbox(const TiXmlElement* setting, const SettingTexts& texts, PageParts& parts,
                    const std::string& productId) {
    const std::string field = productId + "_" + texts.id;
    const TiXmlElement* sub = setting->FirstChildElement("settings");
    Html control = "<input class=\"chbox\" type=\"checkbox\" name=\"" + Html::text(field) +
                   "\" id=\"" + Html::text(field) + "\" value=\"true\"";
    // Only the exact text "true" checks the box. A browser sends no value for an unchecked box, so
    // settingsRequest then finds the field absent and sends an empty value.
    if (texts.value == "true") control += " checked=\"\"";
    if (sub != nullptr) {
        Html lines;
        appendDisableLines(sub, lines, productId);
        parts["checking_code"] +=
            "function handleClick_" + scriptName(field) +
            "(ctl)\n{\n\tif(ctl.checked) { dstatus = false; } else { dstatus = true }\n\n" + lines +
            "}\n";
        parts["initial_recheck_code"] += "\thandleClick_" + scriptName(field) +
                                         "(document.getElementById('" + Html::scriptString(field) +
                                         "'));\n";
        control += " onclick=\"handleClick_" + scriptName(field) + "(this)\"";
    }
    control += " />";
    appendRow(parts, texts, control);
    if (sub != nullptr) renderSettings(sub, parts, productId);
}

void renderEnum(const TiXmlElement* setting, const SettingTexts& texts, PageParts& parts,
                const std::string& productId) {
    const std::string field = productId + "_" + texts.id;
    Html options;
    std::vector<const TiXmlElement*> withSettings;
    for (const TiXmlElement* choice = setting->FirstChildElement("choice"); choice != nullptr;
         choice = choice->NextSiblingElement("choice")) {
        const char* id = choice->Attribute("id");
        // A choice without an id ends the whole setting: no row, no script and no nested blocks
        // are written, although the id is already in the product's parameter list.
        if (id == nullptr) return;
        std::string label;
        for (const TiXmlElement* name = choice->FirstChildElement("name"); name != nullptr;
             name = name->NextSiblingElement("name"))
            label += firstText(name);
        options += "<option value=\"" + Html::text(id) + "\"" +
                   (texts.value == id ? Html(" selected=\"true\"") : Html()) + ">" +
                   Html::text(label) + "</option>";
        // Each choice with its own settings later gets a hidden block named "<field>_<choice id>".
        if (choice->FirstChildElement("settings") != nullptr) withSettings.push_back(choice);
    }
    const Html fn = "handleClick_" + scriptName(field);
    // Called on load so that the block of the initially selected choice is shown.
    parts["initial_recheck_code"] += "\t" + fn + "();\n";
    Html function = "function " + fn + "()\n{\n";
    // Without nested blocks the function stays empty, but it is still defined because the load
    // call and the list's handlers call it.
    if (!withSettings.empty()) {
        function +=
            "\tvar ctlval = document.getElementById('" + Html::scriptString(field) + "').value;\n";
        for (const TiXmlElement* choice : withSettings)
            function += "\tdocument.getElementById('" +
                        Html::scriptString(field + "_" + choice->Attribute("id")) +
                        "').style.display='none';\n";
        // All blocks are hidden and then the block of the current value is shown. For example,
        // field "p1_db" with value "mysql" shows element "p1_db_mysql"; a choice without settings
        // has no block, so nothing is shown.
        function += "\tvar block = document.getElementById('" + Html::scriptString(field) +
                    "_' + ctlval);\n\tif (block) block.style.display='block';\n";
    }
    parts["checking_code"] += function + "}\n";
    // The block of the chosen entry follows the list on every change, also by keyboard.
    appendRow(parts, texts,
              "<select name=\"" + Html::text(field) + "\" id=\"" + Html::text(field) +
                  "\" onclick=\"" + fn + "()\" onchange=\"" + fn + "()\">" + options + "</select>");
    for (const TiXmlElement* choice : withSettings) {
        parts["components_settings"] += "        <div style=\"display: none\" id=\"" +
                                        Html::text(field + "_" + choice->Attribute("id")) + "\">\n";
        renderSettings(choice->FirstChildElement("settings"), parts, productId);
        parts["components_settings"] += "        </div>\n";
    }
}

// Looks at `element` itself and its following siblings, not at its children.
const TiXmlElement* firstNamed(const TiXmlElement* element, const char* name) {
    for (; element != nullptr; element = element->NextSiblingElement())
        if (element->ValueStr() == name) return element;
    return nullptr;
}

}  // namespace

// Descends only through groups. Settings nested inside a setting, such as another box's or a
// choice's own settings, get no line. Settings without an id are skipped, as renderSetting skips
// them.
void appendDisableLines(const TiXmlElement* settings, Html& script, const std::string& productId) {
    for (const TiXmlElement* child = settings->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() == "group") {
            appendDisableLines(child, script, productId);
        } else if (child->ValueStr() == "setting" && child->Attribute("id") != nullptr) {
            script += "\tdocument.getElementById('" +
                      Html::scriptString(productId + "_" + child->Attribute("id")) +
                      "').disabled = dstatus;\n";
        }
    }
}

// Children other than setting and group are ignored; rows keep the document's order.
void renderSettings(const TiXmlElement* settings, PageParts& parts, const std::string& productId) {
    for (const TiXmlElement* child = settings->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() == "setting")
            renderSetting(child, parts, productId);
        else if (child->ValueStr() == "group")
            renderSettings(child, parts, productId);
    }
}

void renderSetting(const TiXmlElement* setting, PageParts& parts, const std::string& productId) {
    // A setting lacking an id or a type produces nothing, not even an entry in the parameter list.
    if (setting->Attribute("id") == nullptr || setting->Attribute("type") == nullptr) return;
    const SettingTexts texts = readSettingTexts(setting);
    const std::string field = productId + "_" + texts.id;
    // The id goes inside the value of the hidden input that renderProduct has opened; ids are
    // followed by a space, such as "host port ". Hidden settings are listed too, so their value is
    // sent back.
    if (texts.type != "static-text") parts["parameter_lists"] += Html::text(texts.id) + " ";
    const std::string& type = texts.type;
    if (type == "string" || type == "integer" || type == "float" || type == "email" ||
        type == "domain-name" || type == "host-name" || type == "path" || type == "url")
        appendRow(parts, texts, inputControl("text", field, texts.value));
    else if (type == "password")
        appendRow(parts, texts, inputControl("password", field, texts.value));
    else if (type == "hidden")
        parts["components_settings"] += "        <input type=\"hidden\" name=\"" +
                                        Html::text(field) + "\" value=\"" +
                                        Html::text(texts.value) + "\" />\n";
    else if (type == "static-text")
        appendRow(parts, texts, "<span class=\"param\">" + Html::text(texts.value) + "</span>",
                  false);
    else if (type == "boolean")
        renderCheckbox(setting, texts, parts, productId);
    else if (type == "enum")
        renderEnum(setting, texts, parts, productId);
}

void renderComponent(const TiXmlElement* component, PageParts& parts,
                     const std::string& productId) {
    const char* id = component->Attribute("id");
    if (id == nullptr) return;
    // The legend falls back to the component id. Each of the component's settings elements gets
    // its own fieldset repeating that legend.
    std::string legend = getElementDescription(component);
    if (legend.empty()) legend = id;
    for (const TiXmlElement* settings = component->FirstChildElement("settings");
         settings != nullptr; settings = settings->NextSiblingElement("settings")) {
        parts["components_settings"] +=
            "      <fieldset>\n        <legend>" + Html::text(legend) + "</legend>\n";
        renderSettings(settings, parts, productId);
        parts["components_settings"] += "      </fieldset>\n";
    }
}

void renderProduct(const TiXmlElement* product, PageParts& parts) {
    const char* id = product->Attribute("id");
    const char* name = product->Attribute("name");
    if (id == nullptr || name == nullptr) return;
    parts["components_settings"] += "      <h3>" + Html::text(name) + "</h3>\n";
    parts["product_list"] += Html::text(id) + " ";
    // The value attribute stays open until the closing text at the end. Everything the settings
    // add to "parameter_lists" in between must be ids and spaces. For example, product p1 with
    // host and port gives name "p1_parameters" and value "host port ".
    parts["parameter_lists"] +=
        "<input type=\"hidden\" name=\"" + Html::text(id) + "_parameters\" value=\"";
    if (const TiXmlElement* settings = product->FirstChildElement("settings")) {
        parts["components_settings"] += "      <fieldset class=\"no-legend\">\n";
        renderSettings(settings, parts, id);
        parts["components_settings"] += "      </fieldset>\n";
    }
    if (const TiXmlElement* components = product->FirstChildElement("components"))
        for (const TiXmlElement* component = components->FirstChildElement("component");
             component != nullptr; component = component->NextSiblingElement("component"))
            renderComponent(component, parts, id);
    parts["parameter_lists"] += "\" />\n";
}

// A product_list is capped at 1023 bytes, and each parameter list and value at 2045. Setting
// elements follow the order of the posted list, and an id listed twice is sent twice.
ProtocolDocument settingsRequest(const char* form, int formLength) {
    ProtocolDocument request = ProtocolDocument::request(WebCommand::SetComponentParams);
    TiXmlElement* products = appendElement(request.root(), "products");
    for (const std::string& productId :
         splitSpaceSeparated(formValue(form, formLength, "product_list", 1024))) {
        TiXmlElement* product = appendElement(*products, "product");
        product->SetAttribute("id", productId);
        TiXmlElement* settings = appendElement(*product, "settings");
        for (const std::string& id :
             splitSpaceSeparated(formValue(form, formLength, productId + "_parameters", 2046))) {
            TiXmlElement* setting = appendElement(*settings, "setting");
            setting->SetAttribute("id", id);
            setting->SetAttribute("value", formValue(form, formLength, productId + "_" + id, 2046));
        }
    }
    return request;
}

ProtocolDocument settingsForm(shttpd_arg* arg) {
    // The form is the raw request body, so only posted data is read; the query string is not.
    return settingsRequest(arg->in.buf, arg->in.num_bytes);
}

void componentSettingsPage(shttpd_arg* arg) {
    answerBackendPage(
        arg, "cp.html", WebCommand::GetComponentsSettings, settingsForm,
        [arg](PageVisit& visit, PageParts& parts) {
            // When the backend could not be asked, the page is still shown, but with its submit
            // button disabled.
            if (visit.failed) {
                parts["allow_submit"] = "disabled";
                return true;
            }
            // Rejected values only add a warning; the settings, with their error texts, are
            // rendered as usual.
            if (visit.status == "bad_values") visit.warning = Html::message("web_bad_param_values");
            if (const TiXmlElement* products = firstNamed(visit.data, "products")) {
                for (const TiXmlElement* product = products->FirstChildElement("product");
                     product != nullptr; product = product->NextSiblingElement("product")) {
                    // One product without a name ends the visit: the request is answered with an
                    // internal error and false is returned, even if earlier products were already
                    // rendered.
                    if (product->Attribute("name") == nullptr) {
                        answerInternalError(
                            arg, Messages::getMessage("web_err_pl_responce_no_prodname"));
                        return false;
                    }
                    renderProduct(product, parts);
                }
            }
            parts["web_params_caption"] = Html::message("web_components_params");
            parts["web_params_note"] = Html::message("web_params_note");
            return true;
        });
}
