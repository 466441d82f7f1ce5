/*
 * Builds the product-selection page from the backend's answer and turns the posted form back into
 * a product_selection request. fillProductSelectionParts walks the answer: each product element
 * goes through renderIupProduct, which gathers its offerable releases with collectOfferedReleases
 * and appends a table row to the "products_list" part plus script snippets to several other parts.
 * A "bestwith_info" element becomes the "bestwith_notice" part. Parts are appended with +=, so
 * every product adds to the same strings of one PageParts. On submit, productSelectionRequest
 * reads the fields these rows are named with (rel_<id>, itypes_<id>, preview_<id>) plus
 * selected_products.
 */
#include "web/server/iup_page.h"

#include <tinyxml.h>

#include <cstring>

#include "core/error.h"
#include "core/messages.h"
#include "packages/version.h"
#include "sys/value_lists.h"
#include "web/server/backend_requests.h"
#include "web/server/html_escape.h"
#include "web/server/page_flow.h"
#include "web/server/pages.h"

namespace {

// The buffer starts all zeros and is read as a C string up to its first zero byte, so `size` caps
// how long a value can come back (1024 for the id list, 16 for the preview flag).
std::string formValue(const char* form, int length, const std::string& name, int size) {
    std::vector<char> value(static_cast<std::size_t>(size));
    shttpd_get_var(name.c_str(), form, length, value.data(), size);
    return value.data();
}

// Maps an absent attribute (null) to "", so a test such as text(...) == "true" is false rather
// than undefined when the attribute is missing.
std::string text(const char* value) { return value ? value : ""; }

// Searches `element` and its following siblings, not its children, for the first element with tag
// `name`; returns null when there is none or `element` is null.
const TiXmlElement* firstNamed(const TiXmlElement* element, const char* name) {
    for (; element != nullptr; element = element->NextSiblingElement())
        if (element->ValueStr() == name) return element;
    return nullptr;
}

}  // namespace

// A checked product whose rel_<id> field is empty is dropped entirely. installation_type is set
// only when non-empty. customize is "true" only for a preview value of exactly "true". For
// example, ids "a b" with rel_a "r1", rel_b "" and preview_a "true" give one product: id a,
// release_id r1, customize true.
ProtocolDocument productSelectionRequest(const char* form, int formLength) {
    const std::vector<std::string> ids =
        splitSpaceSeparated(formValue(form, formLength, "selected_products", 1024));
    ProtocolDocument request = ProtocolDocument::request(WebCommand::ProductSelection);
    TiXmlElement* products = appendElement(request.root(), "products");
    for (const std::string& id : ids) {
        const std::string release = formValue(form, formLength, "rel_" + id, 64);
        if (release.empty()) continue;
        const std::string type = formValue(form, formLength, "itypes_" + id, 64);
        const std::string preview = formValue(form, formLength, "preview_" + id, 16);
        TiXmlElement* product = appendElement(*products, "product");
        product->SetAttribute("id", id);
        product->SetAttribute("release_id", release);
        if (!type.empty()) product->SetAttribute("installation_type", type);
        product->SetAttribute("customize", preview == "true" ? "true" : "false");
    }
    return request;
}

ProtocolDocument productSelectionForm(shttpd_arg* arg) {
    return productSelectionRequest(arg->in.buf, arg->in.num_bytes);
}

// Skips releases without id or version. With `installed` "2.0", release "2.1" is kept while "2.0"
// and "1.9" are skipped, because only a strictly newer Version passes. Installation types are read
// only for a product that is not installed. Types without a name or description are skipped, so
// typeCount always equals the size of both vectors.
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

// Preselects index 0 when the first release is marked selected. Otherwise `chosen` moves to each
// later release that is newer than the current choice, and the walk stops once the choice is a
// selected one. For versions 1.0, 2.0 (selected), 3.0: i=1 picks 2.0 and stops, so 3.0 is not
// chosen. An empty list writes no options.
void renderReleaseOptions(const std::vector<OfferedRelease>& list, Html& row) {
    std::size_t chosen = 0;
    if (!list.empty() && !list.front().selected) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (Version(list[i].version) > Version(list[chosen].version)) chosen = i;
            if (list[chosen].selected) break;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        row += "                    <option value=\"" + Html::text(list[i].id) + "\"";
        if (i == chosen) row += " selected=\"\"";
        // The option's label is the release name, or its version when the name is empty; its value
        // is the release id that comes back as rel_<id>.
        row += " >" + Html::text(list[i].name.empty() ? list[i].version : list[i].name) +
               "</option>\n";
    }
}

void renderInstallTypeScripts(const std::string& productId, const std::vector<OfferedRelease>& list,
                              PageParts& parts) {
    static_cast<void>(productId);
    // Releases without installation types add nothing. Each other release adds to
    // "install_type_choose" a case on its id that appends one Option per type. For each type it
    // adds to "install_type_desc_set" a case "<releaseId>_<typeName>" that fills the prodId +
    // '_itypes_desc' cell.
    for (const OfferedRelease& release : list) {
        if (release.typeCount == 0) continue;
        parts["install_type_choose"] += "\t\tcase '" + Html::scriptString(release.id) + "':\n";
        for (int i = 0; i < release.typeCount; ++i) {
            const Html name = Html::scriptString(release.typeNames[i]);
            parts["install_type_choose"] +=
                "\t\t\tinstTypes.options[instTypes.options.length] = new Option('" + name + "', '" +
                name + "');\n";
            parts["install_type_desc_set"] +=
                "\t\tcase '" + Html::scriptString(release.id) + "_" + name + "':\n" +
                "\t\t\tdocument.getElementById(prodId + '_itypes_desc').innerHTML = '" +
                Html::scriptString(htmlEscape(release.typeDescriptions[i])) + "';\n\t\tbreak;\n";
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

    const Html htmlId = Html::text(id);
    const Html jsId = Html::attributeScriptString(id);
    // Every rendered product gets a prodSelect call, so the page can restore each row's state.
    parts["recheck_calls"] += "\tprodSelect('" + Html::scriptString(id) + "');\n";
    Html row = "        <tr id=\"row_" + htmlId + "\" >\n          <td class=\"select\">" +
               "<input class=\"chbox\" type=\"checkbox\"";
    if (text(product->Attribute("selected")) == "true") row += " checked=\"\"";
    row += " value=\"" + htmlId + "\" id=\"checker_" + htmlId + "\" onclick=\"prodSelect('" + jsId +
           "')\" /></td>\n";
    // Adds script code that, for a checked product, enables submit and appends its id to
    // selectedProducts with a single space between ids. This is the space-separated shape
    // productSelectionRequest splits out of selected_products.
    parts["recheck_submit_code"] += "\tif (document.getElementById('checker_" +
                                    Html::scriptString(id) + "').checked) {\n" +
                                    "\t\tsubmitDisabled = false;\n\t\tif (0 != "
                                    "selectedProducts.length)\n\t\t\tselectedProducts "
                                    "+= ' ';\n\t\tselectedProducts += '" +
                                    Html::scriptString(id) + "';\n\t}\n\n";
    // The icon URL depends on whether the product is installed; the id is URL-encoded because it
    // is a query value.
    row += "          <td class=\"product\" style=\"background-image: url('" +
           (current == nullptr ? Html("/get_disabled_product_icon?prod_id=")
                               : Html("/get_enabled_product_icon?prod_id=")) +
           Html::urlValue(id) + "');\">\n            <h3>" + Html::text(name) +
           "</h3>\n            <table cellspacing=\"0\">\n              <tr>";
    // A product that is not installed gets a release select whose change calls
    // setInstallationTypes, an installation-type select, a preview checkbox and a description
    // cell. An installed product gets its current version and an upgrade-to select without types.
    // Every control starts disabled. The names rel_, itypes_ and preview_ are the ones
    // productSelectionRequest reads.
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
        row += "                <th>" + Html::message("web_installation_type") + "</th>\n" +
               "                <td><select disabled=\"\" name=\"itypes_" + htmlId +
               "\" id=\"itypes_" + htmlId + "\" onclick=\"setITypeDesc('" + jsId +
               "')\" onchange=\"setITypeDesc('" + jsId + "')\"></select></td>" +
               "                <td class=\"preview\"><label>\n" +
               "                  <input class=\"chbox\" type=\"checkbox\" disabled=\"\" "
               "name=\"preview_" +
               htmlId + "\" value=\"true\" id=\"preview_" + htmlId + "\" />\n                " +
               Html::message("web_preview_components") + "\n                </label></td>\n" +
               "              </tr>\n              <tr class=\"type-description\">\n" +
               "                <th>&nbsp;</th>\n                <td colspan=\"2\" id=\"" + htmlId +
               "_itypes_desc\">Install the most used components</td>\n";
        // Rerunning setInstallationTypes lets the type select and its description follow the
        // preselected release.
        parts["recheck_calls"] += "\tsetInstallationTypes('" + Html::scriptString(id) + "');\n";
    } else {
        row += "                <th>" + Html::message("web_installed_version") + "</th>\n" +
               "                <td colspan=\"2\">" + Html::text(current) + "</td>\n" +
               "              </tr>\n              <tr>\n                <th>" +
               Html::message("web_upgrade_to") + "</th>\n" +
               "                <td><select disabled=\"\" name=\"rel_" + htmlId + "\" id=\"rels_" +
               htmlId + "\">\n";
        renderReleaseOptions(list, row);
        row += "                </select></td>\n                <td class=\"preview\"><label>\n" +
               Html("                  <input class=\"chbox\" type=\"checkbox\" value=\"true\"") +
               " name=\"preview_" + htmlId + "\" disabled=\"\" id=\"preview_" + htmlId + "\" />\n" +
               "                " + Html::message("web_preview_components") +
               "\n                </label></td>\n";
    }
    row += "              </tr>\n            </table>\n          </td>\n        </tr>\n";
    parts["products_list"] += row;
}

// Products missing description or version, a bestwith child, or any of that child's three
// attributes are skipped. The box with its intro and outro is still appended when no item passes,
// leaving an empty list.
void renderBestWithNotice(const TiXmlElement* bestWith, PageParts& parts) {
    Html notice = "              <div class=\"msg-warning\">\n                <p>\n" +
                  Html::message("web_bestwith_intro") + "</p>\n              <ul>\n";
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
        notice += "                  <li>" + Html::text(description) + " v." + Html::text(version) +
                  Html::message("web_works_better") + Html::text(betterDescription) + " v." +
                  Html::text(betterVersion) + ".<br />" + Html::message("web_instead_of") +
                  Html::text(betterDescription) + " v." + Html::text(insteadOf) + "</li>\n";
    }
    notice += "                </ul>\n                " + Html::message("web_bestwith_outtro") +
              "\n              </div>\n";
    parts["bestwith_notice"] += notice;
}

void productSelectionPage(shttpd_arg* arg) {
    // Like the summary, it names the session: a request without one would
    // make the backend forget the session that a restarted server takes over.
    answerBackendPage(arg, "iup.html", releasesListOfSession(), productSelectionForm,
                      [](PageVisit& visit, PageParts& parts) {
                          // The callback always reports success; any notice for an empty list is
                          // put into the visit's warning instead.
                          fillProductSelectionParts(visit, parts);
                          return true;
                      });
}

void fillProductSelectionParts(PageVisit& visit, PageParts& parts) {
    // The bestwith notice and the answer's warning text are read only when the backend's status is
    // "warning".
    if (visit.status == "warning") {
        if (const TiXmlElement* bestWith = firstNamed(visit.data, "bestwith_info"))
            renderBestWithNotice(bestWith, parts);
        if (const TiXmlElement* warning = firstNamed(visit.data, "warning"))
            visit.warning += Html::text(text(warning->GetText()));
    }
    bool productSeen = false;
    if (const TiXmlElement* products = firstNamed(visit.data, "products")) {
        for (const TiXmlElement* product = products->FirstChildElement("product");
             product != nullptr; product = product->NextSiblingElement("product")) {
            productSeen = true;
            renderIupProduct(product, parts);
        }
    }
    if (parts["products_list"].empty()) {
        // An unreachable backend keeps its error alone.
        if (visit.error.empty())
            visit.warning = Html::message(productSeen ? "web_products_allready_installed"
                                                      : "releases_reporter_list_empty");
    } else {
        parts["select_products_caption"] = Html::message("web_select_products");
    }
}
