#include "web/server/iup_page.h"

#include <tinyxml.h>

#include <cstring>

#include "core/error.h"
#include "core/messages.h"
#include "packages/version.h"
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

std::string text(const char* value) { return value ? value : ""; }

// An id inside a JavaScript string inside an HTML attribute.
std::string jsAttribute(const std::string& value) { return htmlEscape(jsEscape(value)); }

const TiXmlElement* firstNamed(const TiXmlElement* element, const char* name) {
    for (; element != nullptr; element = element->NextSiblingElement())
        if (element->ValueStr() == name) return element;
    return nullptr;
}

}  // namespace

std::string productSelectionRequest(const char* form, int formLength) {
    const std::vector<std::string> ids =
        splitSpaceSeparated(formValue(form, formLength, "selected_products", 1024));
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    auto* request = new TiXmlElement("request");
    document.LinkEndChild(request);
    auto* command = new TiXmlElement("command");
    command->SetAttribute("value", "product_selection");
    request->LinkEndChild(command);
    auto* products = new TiXmlElement("products");
    request->LinkEndChild(products);
    for (const std::string& id : ids) {
        const std::string release = formValue(form, formLength, "rel_" + id, 64);
        if (release.empty()) continue;
        const std::string type = formValue(form, formLength, "itypes_" + id, 64);
        const std::string preview = formValue(form, formLength, "preview_" + id, 16);
        auto* product = new TiXmlElement("product");
        product->SetAttribute("id", id);
        product->SetAttribute("release_id", release);
        if (!type.empty()) product->SetAttribute("installation_type", type);
        product->SetAttribute("customize", preview == "true" ? "true" : "false");
        products->LinkEndChild(product);
    }
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    return printer.Str() + "\n";
}

void parseProductSelectionForm(shttpd_arg* arg, std::string& answer) {
    answer =
        sendBackendRequest(formHandle, productSelectionRequest(arg->in.buf, arg->in.num_bytes));
}

void collectOfferedReleases(const TiXmlElement* releases, const char* installed,
                            std::vector<OfferedRelease>& list) {
    for (const TiXmlElement* release = releases->FirstChildElement("release"); release != nullptr;
         release = release->NextSiblingElement("release")) {
        const char* id = release->Attribute("id");
        const char* version = release->Attribute("version");
        if (id == nullptr || version == nullptr) continue;
        if (installed != nullptr && !(Version(version) > Version(installed))) continue;
        OfferedRelease offered;
        offered.id = id;
        offered.version = version;
        offered.name = text(release->Attribute("name"));
        offered.selected = text(release->Attribute("selected")) == "true";
        if (installed == nullptr) {
            if (const TiXmlElement* types = release->FirstChildElement("installation_types")) {
                for (const TiXmlElement* type = types->FirstChildElement("type"); type != nullptr;
                     type = type->NextSiblingElement("type")) {
                    const char* name = type->Attribute("name");
                    const char* description = type->Attribute("description");
                    if (name == nullptr || description == nullptr) continue;
                    offered.typeNames.push_back(name);
                    offered.typeDescriptions.push_back(description);
                    ++offered.typeCount;
                }
            }
        }
        list.push_back(std::move(offered));
    }
}

void renderReleaseOptions(const std::vector<OfferedRelease>& list, std::string& row) {
    std::size_t chosen = 0;
    if (!list.empty() && !list.front().selected) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (Version(list[i].version) > Version(list[chosen].version)) chosen = i;
            if (list[chosen].selected) break;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        row += "                    <option value=\"" + htmlEscape(list[i].id) + "\"";
        if (i == chosen) row += " selected=\"\"";
        row += " >" + htmlEscape(list[i].name.empty() ? list[i].version : list[i].name) +
               "</option>\n";
    }
}

void renderInstallTypeScripts(const std::string& productId, const std::vector<OfferedRelease>& list,
                              PageParts& parts) {
    static_cast<void>(productId);
    for (const OfferedRelease& release : list) {
        if (release.typeCount == 0) continue;
        parts["install_type_choose"] += "\t\tcase '" + jsEscape(release.id) + "':\n";
        for (int i = 0; i < release.typeCount; ++i) {
            const std::string name = jsEscape(release.typeNames[i]);
            parts["install_type_choose"] +=
                "\t\t\tinstTypes.options[instTypes.options.length] = new Option('" + name + "', '" +
                name + "');\n";
            parts["install_type_desc_set"] +=
                "\t\tcase '" + jsEscape(release.id) + "_" + name + "':\n" +
                "\t\t\tdocument.getElementById(prodId + '_itypes_desc').innerHTML = '" +
                jsEscape(htmlEscape(release.typeDescriptions[i])) + "';\n\t\tbreak;\n";
        }
        parts["install_type_choose"] += "\t\tbreak;\n";
    }
}

void renderIupProduct(const TiXmlElement* product, PageParts& parts) {
    const char* name = product->Attribute("name");
    const char* idText = product->Attribute("id");
    if (name == nullptr || idText == nullptr) return;
    const std::string id = idText;
    const char* current = product->Attribute("current_version");

    std::vector<OfferedRelease> list;
    for (const TiXmlElement* releases = product->FirstChildElement("releases"); releases != nullptr;
         releases = releases->NextSiblingElement("releases"))
        collectOfferedReleases(releases, current, list);
    if (list.empty()) return;

    const std::string htmlId = htmlEscape(id);
    const std::string jsId = jsAttribute(id);
    parts["recheck_calls"] += "\tprodSelect('" + jsEscape(id) + "');\n";
    std::string row = "        <tr id=\"row_" + htmlId + "\" >\n          <td class=\"select\">" +
                      "<input class=\"chbox\" type=\"checkbox\"";
    if (text(product->Attribute("selected")) == "true") row += " checked=\"\"";
    row += " value=\"" + htmlId + "\" id=\"checker_" + htmlId + "\" onclick=\"prodSelect('" + jsId +
           "')\" /></td>\n";
    parts["recheck_submit_code"] += "\tif (document.getElementById('checker_" + jsEscape(id) +
                                    "').checked) {\n" +
                                    "\t\tsubmitDisabled = false;\n\t\tif (0 != "
                                    "selectedProducts.length)\n\t\t\tselectedProducts "
                                    "+= ' ';\n\t\tselectedProducts += '" +
                                    jsEscape(id) + "';\n\t}\n\n";
    row += std::string("          <td class=\"product\" style=\"background-image: url('") +
           (current == nullptr ? "/get_disabled_product_icon?prod_id="
                               : "/get_enabled_product_icon?prod_id=") +
           urlEncode(id) + "');\">\n            <h3>" + htmlEscape(name) +
           "</h3>\n            <table cellspacing=\"0\">\n              <tr>";
    if (current == nullptr) {
        row +=
            "                <th>Install version:</th>\n                <td colspan=\"2\">\n"
            "                  <select disabled=\"\" name=\"rel_" +
            htmlId + "\" id=\"rels_" + htmlId + "\" onclick=\"setInstallationTypes('" + jsId +
            "')\" onchange=\"setInstallationTypes('" + jsId + "')\">\n";
        renderReleaseOptions(list, row);
        row +=
            "                  </select>\n                </td>\n              </tr>\n             "
            " <tr>\n";
        renderInstallTypeScripts(id, list, parts);
        row += "                <th>" + Messages::getMessage("web_installation_type") + "</th>\n" +
               "                <td><select disabled=\"\" name=\"itypes_" + htmlId +
               "\" id=\"itypes_" + htmlId + "\" onclick=\"setITypeDesc('" + jsId +
               "')\" onchange=\"setITypeDesc('" + jsId + "')\"></select></td>" +
               "                <td class=\"preview\"><label>\n" +
               "                  <input class=\"chbox\" type=\"checkbox\" disabled=\"\" "
               "name=\"preview_" +
               htmlId + "\" value=\"true\" id=\"preview_" + htmlId + "\" />\n                " +
               Messages::getMessage("web_preview_components") +
               "\n                </label></td>\n" +
               "              </tr>\n              <tr class=\"type-description\">\n" +
               "                <th>&nbsp;</th>\n                <td colspan=\"2\" id=\"" + htmlId +
               "_itypes_desc\">Install the most used components</td>\n";
        parts["recheck_calls"] += "\tsetInstallationTypes('" + jsEscape(id) + "');\n";
    } else {
        row += "                <th>" + Messages::getMessage("web_installed_version") + "</th>\n" +
               "                <td colspan=\"2\">" + htmlEscape(current) + "</td>\n" +
               "              </tr>\n              <tr>\n                <th>" +
               Messages::getMessage("web_upgrade_to") + "</th>\n" +
               "                <td><select disabled=\"\" name=\"rel_" + htmlId + "\" id=\"rels_" +
               htmlId + "\">\n";
        renderReleaseOptions(list, row);
        row += "                </select></td>\n                <td class=\"preview\"><label>\n" +
               std::string(
                   "                  <input class=\"chbox\" type=\"checkbox\" value=\"true\"") +
               " name=\"preview_" + htmlId + "\" disabled=\"\" id=\"preview_" + htmlId + "\" />\n" +
               "                " + Messages::getMessage("web_preview_components") +
               "\n                </label></td>\n";
    }
    row += "              </tr>\n            </table>\n          </td>\n        </tr>\n";
    parts["products_list"] += row;
}

void renderBestWithNotice(const TiXmlElement* bestWith, PageParts& parts) {
    std::string notice = "              <div class=\"msg-warning\">\n                <p>\n" +
                         Messages::getMessage("web_bestwith_intro") + "</p>\n              <ul>\n";
    for (const TiXmlElement* product = bestWith->FirstChildElement("product"); product != nullptr;
         product = product->NextSiblingElement("product")) {
        const char* description = product->Attribute("description");
        const char* version = product->Attribute("version");
        if (description == nullptr || version == nullptr) continue;
        const TiXmlElement* better = product->FirstChildElement("bestwith");
        if (better == nullptr) continue;
        const char* betterDescription = better->Attribute("description");
        const char* betterVersion = better->Attribute("version");
        const char* insteadOf = better->Attribute("instead_of");
        if (betterDescription == nullptr || betterVersion == nullptr || insteadOf == nullptr)
            continue;
        notice += "                  <li>" + htmlEscape(description) + " v." + htmlEscape(version) +
                  Messages::getMessage("web_works_better") + htmlEscape(betterDescription) + " v." +
                  htmlEscape(betterVersion) + ".<br />" + Messages::getMessage("web_instead_of") +
                  htmlEscape(betterDescription) + " v." + htmlEscape(insteadOf) + "</li>\n";
    }
    notice += "                </ul>\n                " +
              Messages::getMessage("web_bestwith_outtro") + "\n              </div>\n";
    parts["bestwith_notice"] += notice;
}

void productSelectionPage(shttpd_arg* arg) {
    if (!requireSession(arg)) return;
    // Like the summary, it names the session: a request without one would
    // make the backend forget the session that a restarted server takes over.
    const std::string request = releasesListRequest(currentSession->cookies["sessionID"]);
    std::string status;
    std::string errorText;
    std::string warningText;
    PageParts parts;
    TiXmlDocument document;
    TiXmlElement* answer = nullptr;
    try {
        answer =
            requestPageData(arg, document, request, status, warningText, parseProductSelectionForm);
    } catch (const error& failure) {
        errorText = htmlEscape(failure.get_messages());
    }
    if (status == "redirect" || status == "bad_page") return;

    if (status == "warning") {
        if (const TiXmlElement* bestWith = firstNamed(answer, "bestwith_info"))
            renderBestWithNotice(bestWith, parts);
        if (const TiXmlElement* warning = firstNamed(answer, "warning"))
            warningText += htmlEscape(text(warning->GetText()));
    }
    bool productSeen = false;
    if (const TiXmlElement* products = firstNamed(answer, "products")) {
        for (const TiXmlElement* product = products->FirstChildElement("product");
             product != nullptr; product = product->NextSiblingElement("product")) {
            productSeen = true;
            renderIupProduct(product, parts);
        }
    }
    if (parts["products_list"].empty()) {
        // An unreachable backend keeps its error alone.
        if (errorText.empty())
            warningText = Messages::getMessage(productSeen ? "web_products_allready_installed"
                                                           : "releases_reporter_list_empty");
    } else {
        parts["select_products_caption"] = Messages::getMessage("web_select_products");
    }
    if (!errorText.empty())
        parts["error_message"] = "    <div class=\"msg-error\">" + errorText + "</div>\n";
    else if (!warningText.empty())
        parts["error_message"] = "    <div class=\"msg-warning\">" + warningText + "</div>\n";
    answerPage(arg, "iup.html", parts);
}
