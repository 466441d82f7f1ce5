#include "web/server/settings_page.h"

#include <tinyxml.h>

#include <vector>

#include "core/error.h"
#include "core/messages.h"
#include "sys/value_lists.h"
#include "web/server/backend_requests.h"
#include "web/server/component_tree.h"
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

std::string firstText(const TiXmlElement* element) {
    if (element == nullptr) return "";
    for (const TiXmlNode* node = element->FirstChild(); node != nullptr; node = node->NextSibling())
        if (node->ToText() != nullptr) return node->ValueStr();
    return "";
}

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
    if (texts.name.empty()) texts.name = texts.id;
    if (const TiXmlElement* error = setting->FirstChildElement("error")) {
        texts.hasError = true;
        texts.error = firstText(error);
    }
    return texts;
}

void appendRow(PageParts& parts, const SettingTexts& texts, const std::string& control,
               bool withError = true) {
    const bool error = withError && texts.hasError;
    std::string& html = parts["components_settings"];
    html += std::string("        <div class=\"") + (error ? "label form-error" : "label") +
            "\">\n" + "          <span class=\"field-name\">" + htmlEscape(texts.name) +
            "</span>\n" + "          <span class=\"field-value\">" + control +
            "</span>\n        </div>\n";
    if (error)
        html +=
            "        <div class=\"form-error-description\">" + htmlEscape(texts.error) + "</div>\n";
}

std::string inputControl(const char* type, const std::string& field, const std::string& value) {
    return std::string("<input class=\"input-text\" type=\"") + type + "\" name=\"" +
           htmlEscape(field) + "\" id=\"" + htmlEscape(field) + "\" value=\"" + htmlEscape(value) +
           "\" />";
}

void renderCheckbox(const TiXmlElement* setting, const SettingTexts& texts, PageParts& parts,
                    const std::string& productId) {
    const std::string field = productId + "_" + texts.id;
    const TiXmlElement* sub = setting->FirstChildElement("settings");
    std::string control = "<input class=\"chbox\" type=\"checkbox\" name=\"" + htmlEscape(field) +
                          "\" id=\"" + htmlEscape(field) + "\" value=\"true\"";
    if (texts.value == "true") control += " checked=\"\"";
    if (sub != nullptr) {
        std::string lines;
        appendDisableLines(sub, lines, productId);
        parts["checking_code"] +=
            "function handleClick_" + jsName(field) +
            "(ctl)\n{\n\tif(ctl.checked) { dstatus = false; } else { dstatus = true }\n\n" + lines +
            "}\n";
        parts["initial_recheck_code"] += "\thandleClick_" + jsName(field) +
                                         "(document.getElementById('" + jsEscape(field) + "'));\n";
        control += " onclick=\"handleClick_" + jsName(field) + "(this)\"";
    }
    control += " />";
    appendRow(parts, texts, control);
    if (sub != nullptr) renderSettings(sub, parts, productId);
}

void renderEnum(const TiXmlElement* setting, const SettingTexts& texts, PageParts& parts,
                const std::string& productId) {
    const std::string field = productId + "_" + texts.id;
    std::string options;
    std::vector<const TiXmlElement*> withSettings;
    for (const TiXmlElement* choice = setting->FirstChildElement("choice"); choice != nullptr;
         choice = choice->NextSiblingElement("choice")) {
        const char* id = choice->Attribute("id");
        if (id == nullptr) return;
        std::string label;
        for (const TiXmlElement* name = choice->FirstChildElement("name"); name != nullptr;
             name = name->NextSiblingElement("name"))
            label += firstText(name);
        options += "<option value=\"" + htmlEscape(id) + "\"" +
                   (texts.value == id ? " selected=\"true\"" : "") + ">" + htmlEscape(label) +
                   "</option>";
        if (choice->FirstChildElement("settings") != nullptr) withSettings.push_back(choice);
    }
    const std::string fn = "handleClick_" + jsName(field);
    parts["initial_recheck_code"] += "\t" + fn + "();\n";
    std::string function = "function " + fn + "()\n{\n";
    if (!withSettings.empty()) {
        function += "\tvar ctlval = document.getElementById('" + jsEscape(field) + "').value;\n";
        for (const TiXmlElement* choice : withSettings)
            function += "\tdocument.getElementById('" +
                        jsEscape(field + "_" + choice->Attribute("id")) +
                        "').style.display='none';\n";
        function += "\tvar block = document.getElementById('" + jsEscape(field) +
                    "_' + ctlval);\n\tif (block) block.style.display='block';\n";
    }
    parts["checking_code"] += function + "}\n";
    // The block of the chosen entry follows the list on every change, also by keyboard.
    appendRow(parts, texts,
              "<select name=\"" + htmlEscape(field) + "\" id=\"" + htmlEscape(field) +
                  "\" onclick=\"" + fn + "()\" onchange=\"" + fn + "()\">" + options + "</select>");
    for (const TiXmlElement* choice : withSettings) {
        parts["components_settings"] += "        <div style=\"display: none\" id=\"" +
                                        htmlEscape(field + "_" + choice->Attribute("id")) + "\">\n";
        renderSettings(choice->FirstChildElement("settings"), parts, productId);
        parts["components_settings"] += "        </div>\n";
    }
}

const TiXmlElement* firstNamed(const TiXmlElement* element, const char* name) {
    for (; element != nullptr; element = element->NextSiblingElement())
        if (element->ValueStr() == name) return element;
    return nullptr;
}

}  // namespace

void appendDisableLines(const TiXmlElement* settings, std::string& script,
                        const std::string& productId) {
    for (const TiXmlElement* child = settings->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() == "group") {
            appendDisableLines(child, script, productId);
        } else if (child->ValueStr() == "setting" && child->Attribute("id") != nullptr) {
            script += "\tdocument.getElementById('" +
                      jsEscape(productId + "_" + child->Attribute("id")) +
                      "').disabled = dstatus;\n";
        }
    }
}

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
    if (setting->Attribute("id") == nullptr || setting->Attribute("type") == nullptr) return;
    const SettingTexts texts = readSettingTexts(setting);
    const std::string field = productId + "_" + texts.id;
    if (texts.type != "static-text") parts["parameter_lists"] += htmlEscape(texts.id) + " ";
    const std::string& type = texts.type;
    if (type == "string" || type == "integer" || type == "float" || type == "email" ||
        type == "domain-name" || type == "host-name" || type == "path" || type == "url")
        appendRow(parts, texts, inputControl("text", field, texts.value));
    else if (type == "password")
        appendRow(parts, texts, inputControl("password", field, texts.value));
    else if (type == "hidden")
        parts["components_settings"] += "        <input type=\"hidden\" name=\"" +
                                        htmlEscape(field) + "\" value=\"" +
                                        htmlEscape(texts.value) + "\" />\n";
    else if (type == "static-text")
        appendRow(parts, texts, "<span class=\"param\">" + htmlEscape(texts.value) + "</span>",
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
    std::string legend = getElementDescription(component);
    if (legend.empty()) legend = id;
    for (const TiXmlElement* settings = component->FirstChildElement("settings");
         settings != nullptr; settings = settings->NextSiblingElement("settings")) {
        parts["components_settings"] +=
            "      <fieldset>\n        <legend>" + htmlEscape(legend) + "</legend>\n";
        renderSettings(settings, parts, productId);
        parts["components_settings"] += "      </fieldset>\n";
    }
}

void renderProduct(const TiXmlElement* product, PageParts& parts) {
    const char* id = product->Attribute("id");
    const char* name = product->Attribute("name");
    if (id == nullptr || name == nullptr) return;
    parts["components_settings"] += "      <h3>" + htmlEscape(name) + "</h3>\n";
    parts["product_list"] += htmlEscape(id) + std::string(" ");
    parts["parameter_lists"] +=
        "<input type=\"hidden\" name=\"" + htmlEscape(id) + "_parameters\" value=\"";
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

std::string settingsRequest(const char* form, int formLength) {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    // Every element hangs in the document as soon as it is made, so a malformed
    // id list that throws half-way leaves nothing behind.
    auto* request = new TiXmlElement("request");
    document.LinkEndChild(request);
    auto* command = new TiXmlElement("command");
    command->SetAttribute("value", "set_component_params");
    request->LinkEndChild(command);
    auto* products = new TiXmlElement("products");
    request->LinkEndChild(products);
    for (const std::string& productId :
         splitSpaceSeparated(formValue(form, formLength, "product_list", 1024))) {
        auto* product = new TiXmlElement("product");
        product->SetAttribute("id", productId);
        products->LinkEndChild(product);
        auto* settings = new TiXmlElement("settings");
        product->LinkEndChild(settings);
        for (const std::string& id :
             splitSpaceSeparated(formValue(form, formLength, productId + "_parameters", 2046))) {
            auto* setting = new TiXmlElement("setting");
            setting->SetAttribute("id", id);
            setting->SetAttribute("value", formValue(form, formLength, productId + "_" + id, 2046));
            settings->LinkEndChild(setting);
        }
    }
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    return printer.Str() + "\n";
}

void submitSettings(shttpd_arg* arg, std::string& answer) {
    answer = sendBackendRequest(formHandle, settingsRequest(arg->in.buf, arg->in.num_bytes));
}

void componentSettingsPage(shttpd_arg* arg) {
    if (!requireSession(arg)) return;
    const std::string request =
        std::string(requestXmlDeclaration) +
        "<request>  <command value=\"get_components_settings\" /></request>";
    std::string status;
    std::string errorText;
    std::string notice;
    PageParts parts;
    TiXmlDocument document;
    TiXmlElement* answer = nullptr;
    bool read = true;
    try {
        answer = requestPageData(arg, document, request, status, notice, submitSettings);
    } catch (const error& failure) {
        errorText = failure.get_messages();
        read = false;
    }
    if (status == "redirect" || status == "bad_page") return;
    if (read) {
        if (status == "bad_values") notice = Messages::getMessage("web_bad_param_values");
        if (const TiXmlElement* products = firstNamed(answer, "products")) {
            for (const TiXmlElement* product = products->FirstChildElement("product");
                 product != nullptr; product = product->NextSiblingElement("product")) {
                if (product->Attribute("name") == nullptr) {
                    answerInternalError(arg,
                                        Messages::getMessage("web_err_pl_responce_no_prodname"));
                    return;
                }
                renderProduct(product, parts);
            }
        }
        parts["web_params_caption"] = Messages::getMessage("web_components_params");
        parts["web_params_note"] = Messages::getMessage("web_params_note");
    } else {
        parts["allow_submit"] = "disabled";
    }
    if (!errorText.empty())
        parts["error_message"] =
            "    <div class=\"msg-error\">" + htmlEscape(errorText) + "</div>\n";
    else if (!notice.empty())
        parts["error_message"] = "    <div class=\"msg-warning\">" + notice + "</div>\n";
    answerPage(arg, "cp.html", parts);
}
