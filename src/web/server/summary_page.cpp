/*
 * Builds the summary page: one table row for each product in the backend's "products" answer, plus
 * three operation links, each enabled only when some product allows it. renderSummaryProductRow
 * reads a product's releases, keeps the highest upgrade offer and the highest update offer, and
 * sets bits in an actions mask shared across all rows. summaryPage turns that mask into template
 * parts, either links or " disabled" markers. Self-upgrade and no-connection statuses replace the
 * product list with a warning.
 */
#include "web/server/summary_page.h"

#include <tinyxml.h>

#include <optional>
#include <sstream>

#include "core/error.h"
#include "core/messages.h"
#include "packages/version.h"
#include "sys/opsys.h"
#include "web/server/backend_requests.h"
#include "web/server/html.h"
#include "web/server/html_escape.h"
#include "web/server/http_answers.h"
#include "web/server/page_flow.h"
#include "web/server/pages.h"
#include "web/server/sessions.h"

namespace {

// A release offer as shown in a row: its version and an optional details link, empty when the
// release has none.
struct Offer {
    std::string version;
    std::string detailsUrl;
};

const char* attributeOf(const TiXmlElement* element, const char* name) {
    return element->Attribute(name);
}

// Returns true as soon as the digits read so far are nonzero, so later characters are not checked
// and the value cannot overflow. Examples: "007" is true at its third digit and "12a" is true at
// "1", while null, "", "0", "000" and "0x5" are false.
bool positiveInteger(const char* text) {
    if (text == nullptr || *text == '\0') return false;
    long value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        if (value > 0) return true;
    }
    return false;
}

// Example result: " <span>v. 2.1 <a ...>details</a></span>"; the link is added only when a details
// URL exists.
Html offerText(const Offer& offer) {
    Html text = " <span>v. " + Html::text(offer.version);
    if (!offer.detailsUrl.empty())
        text += " <a href=\"" + Html::href(offer.detailsUrl) + "\" target=\"_blank\">" +
                Html::message("web_prodversion_details") + "</a>";
    return text + "</span>";
}

// The operating system text as its stream operator writes it, shown when no product row is
// rendered.
std::string systemDescription() {
    std::ostringstream text;
    text << *Opsys();
    return text.str();
}

}  // namespace

// Appends one row to rows and ORs action bits into actions, which the caller shares across all
// products.
void renderSummaryProductRow(const TiXmlElement* product, Html& rows, unsigned& actions) {
    const char* name = attributeOf(product, "name");
    // A product without a name adds no row and no action bit.
    if (name == nullptr) return;
    const char* idText = attributeOf(product, "id");
    const std::string id = idText ? idText : "";
    const char* current = attributeOf(product, "current_version");

    std::optional<std::string> site;
    std::optional<Offer> bestUpgrade;
    std::optional<Offer> bestUpdate;
    bool updateNote = false;
    for (const TiXmlElement* child = product->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() == "product_site") {
            // When there are several product_site elements, the last one with a src wins.
            if (const char* src = child->Attribute("src")) site = src;
            continue;
        }
        if (child->ValueStr() != "releases") continue;
        for (const TiXmlElement* release = child->FirstChildElement("release"); release != nullptr;
             release = release->NextSiblingElement("release")) {
            const char* releaseId = release->Attribute("id");
            const char* action = release->Attribute("action");
            const char* version = release->Attribute("version");
            // A release missing id, action or version abandons the whole row: nothing is appended,
            // but bits set by earlier releases stay in actions.
            if (releaseId == nullptr || action == nullptr || version == nullptr) return;
            const char* details = release->Attribute("details_url");
            const Offer offer{version, details ? details : ""};
            const std::string act = action;
            // A release counts as installed when it matches the current version, compared as
            // Version values rather than as strings.
            const bool installed = current != nullptr && Version(current) == Version(version);
            if (act == "upgrade") {
                actions |= actionInstallUpgrade;
                if (!bestUpgrade || Version(version) > Version(bestUpgrade->version))
                    bestUpgrade = offer;
            } else if (act == "update") {
                actions |= actionUpdateComponents;
                // An update for the installed version only adds a note, and other updates compete
                // for bestUpdate. Example: current 2.0 with updates 2.0 and 2.1 gives the note and
                // offers 2.1.
                if (installed)
                    updateNote = true;
                else if (!bestUpdate || Version(version) > Version(bestUpdate->version))
                    bestUpdate = offer;
            }
            // Adding components is offered only for an installed release that reports a positive
            // count of missing components.
            if ((act == "update" || act == "up2date") && installed &&
                positiveInteger(release->Attribute("num_of_not_installed_components")))
                actions |= actionAddComponents;
        }
    }

    const Html icon = Html::urlValue(id);
    rows += "<tr>\n          <th>";
    if (current != nullptr) {
        rows +=
            "<div class=\"product\" style=\"background-image: "
            "url('/get_enabled_product_icon?prod_id=" +
            icon + "');\">" + Html::text(name) + " <span>v. " + Html::text(current);
    } else {
        // A product with no current version always enables install/upgrade, even when it has no
        // releases.
        actions |= actionInstallUpgrade;
        rows +=
            "<div class=\"product disabled\" style=\"background-image: "
            "url('/get_disabled_product_icon?prod_id=" +
            icon + "');\">" + Html::text(name) + " <span class=\"status\">" +
            Html::message("web_product_not_installed");
    }
    rows += "</span></div></th>\n          <td>";
    if (bestUpgrade || bestUpdate)
        rows += "<span class=\"note\">" + Html::message("web_product_upgrade_avail") + "</span>";
    if (bestUpgrade) rows += offerText(*bestUpgrade);
    if (bestUpdate) {
        if (bestUpgrade) rows += "<br />";
        rows += offerText(*bestUpdate);
    }
    if (updateNote) {
        if (bestUpgrade || bestUpdate) rows += "<br />";
        rows += "<span class=\"note\">" + Html::message("web_product_update_avail") + "</span>";
    }
    // The product site link shows only for products that are not installed.
    if (current == nullptr && site)
        rows += "<a href=\"" + Html::href(*site) + "\" target=\"_blank\">" +
                Html::message("web_product_details") + "</a>";
    rows += "</td>\n        </tr>";
}

void renderSummaryProducts(const TiXmlElement* products, Html& rows, unsigned& actions) {
    for (const TiXmlElement* product = products->FirstChildElement("product"); product != nullptr;
         product = product->NextSiblingElement("product"))
        renderSummaryProductRow(product, rows, actions);
}

void summaryPage(shttpd_arg* arg) {
    answerBackendPage(
        arg, "summary.html", releasesListOfSession(), nullptr,
        [](PageVisit& visit, PageParts& parts) {
            Html rows;
            unsigned actions = 0;
            // A failed visit shows no products, so all three operations end up disabled, and no
            // warning is added here.
            bool showProducts = !visit.failed;
            // The self-upgrade statuses append a centred message and reload the page every 5
            // seconds, with the products hidden.
            if (visit.status == "prepare_self_upgrade" || visit.status == "start_self_upgrade") {
                visit.warning +=
                    "<h2 style=\"margin-top: 10%; margin-bottom: 10%; text-align: center;\">" +
                    Html::message(visit.status == "prepare_self_upgrade"
                                      ? "web_selfupgrade_prepare"
                                      : "web_selfupgrade_ready") +
                    "</h2>" + selfUpgradeRefresh();
                parts["meta_refresh"] = "<meta http-equiv=\"refresh\" content=\"5\">\n";
                showProducts = false;
            }
            // no_connect replaces any earlier warning with the server warning and its links.
            if (visit.status == "no_connect") {
                visit.warning = "<div class=\"msg-warning\">" + Html::message("web_warn_server") +
                                "<br /><a href=\"#\">" + Html::message("web_try_reconnect") +
                                "</a> " + Html::message("web_warn_server_or") +
                                " <a href=\"preferences.html\">" +
                                Html::message("web_check_settings") + "</a>" +
                                Html::message("web_warn_server_end") + "</div>\n";
            } else if (showProducts) {
                // Only the first "products" element is rendered.
                for (const TiXmlElement* element = visit.data; element != nullptr;
                     element = element->NextSiblingElement()) {
                    if (element->ValueStr() != "products") continue;
                    renderSummaryProducts(element, rows, actions);
                    break;
                }
                // When no row was rendered, the no-releases message is shown with the system
                // description.
                if (rows.empty())
                    visit.warning =
                        Html::message("web_releases_no_avail", Html::text(systemDescription()));
                else
                    parts["web_products_summary"] = Html::message("web_products_summary");
            }

            // Each operation gets its link pair when its bit is set, and otherwise a " disabled"
            // status part.
            if ((actions & actionInstallUpgrade) != 0) {
                parts["iu_product_link"] = "<a href=\"iup.html\">";
                parts["iu_operation_link_end"] = "</a>";
            } else {
                parts["iu_operation_status"] = " disabled";
            }
            if ((actions & actionAddComponents) != 0) {
                parts["a_component_link"] = "<a href=\"add_components.html\">";
                parts["ac_operation_link_end"] = "</a>";
            } else {
                parts["ac_operation_status"] = " disabled";
            }
            if ((actions & actionUpdateComponents) != 0) {
                parts["u_component_link"] = "<a href=\"update_components.html\">";
                parts["uc_operation_link_end"] = "</a>";
            } else {
                parts["uc_operation_status"] = " disabled";
            }
            parts["products_summary"] = rows;
            return true;
        });
}
