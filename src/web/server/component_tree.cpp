/*
 * Builds the component-selection page of each product from the backend's XML tree. It appends HTML
 * rows and generated JavaScript to named buffers in PageParts. Status helpers classify each
 * component, alternative group and group by its action attribute and the page mode. The mode also
 * decides which entries are offered, checked or locked. renderProductComponents opens the
 * per-product functions and hidden inputs, and walks the tree through renderComponentGroup,
 * renderComponentItem and renderAlternativeGroup. It closes them afterwards, so those functions
 * must only be called in between. A stack of GroupScript records gathers, for each open group, the
 * counting and selection code that its descendants add. The group's renumberGroup_ and
 * selectGroup_ functions are written when it closes.
 */
#include "web/server/component_tree.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdio>

#include "core/messages.h"
#include "web/server/html.h"

namespace {

std::string attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}
// Only the exact text "true" counts; a missing attribute reads as "".
bool isTrue(const TiXmlElement* element, const char* name) {
    return attribute(element, name) == "true";
}

// The text of the component's description child; the last one found counts.
std::string descriptionText(const TiXmlElement* component, bool& found) {
    std::string text;
    found = false;
    for (const TiXmlElement* child = component->FirstChildElement("description"); child != nullptr;
         child = child->NextSiblingElement("description")) {
        // Cleared for each description element, so a later description without a text node leaves
        // "" even after an earlier one had text.
        text.clear();
        for (const TiXmlNode* node = child->FirstChild(); node != nullptr;
             node = node->NextSibling())
            if (node->ToText() != nullptr) {
                text = node->ValueStr();
                break;
            }
        found = true;
    }
    return text;
}

Html statusClass(ComponentDisplayStatus status) {
    switch (status) {
        case UpdatesAvailable:
            return "updates_available";
        case UpToDate:
            return "installed";
        case PartlyInstalled:
            return "partly-installed";
        // Covers NotInstalled and any other value.
        default:
            return "not-installed";
    }
}

// K inside a JavaScript string of a script element, and of an HTML attribute.
Html js(const std::string& key) { return Html::scriptString(key); }
Html jsAttr(const std::string& key) { return Html::attributeScriptString(key); }
Html html(const std::string& text) { return Html::text(text); }
// The name of a generated function (letters, digits, '_' and '$' only).
Html fnName(const std::string& key) { return Html::text(jsName(key)); }

// Script lines that add one to the selected count when the box is checked, and one to the total in
// any case.
Html countLines(const std::string& elementKey) {
    return "\tif (document.getElementById('" + js(elementKey) +
           "').checked)\n\t\tselectedVal++;\n\ttotalVal++;\n\n";
}

// Adds a line to the product's _toggleICV function. It hides the entry's marker while the
// product's toggle box is checked and shows it again when the box is unchecked.
void hideWhenInstalled(PageParts& parts, const std::string& key) {
    parts["icv_toggling"] +=
        "\tdocument.getElementById('" + js(key) + "_marker').style.display = vsb;\n";
}

}  // namespace

// Letters, digits and '_' are kept; every other byte becomes '$' and two hex digits. For example
// "a-b" gives "a$2db". Because '$' itself is always escaped, two different keys never give the
// same name.
std::string jsName(const std::string& key) {
    std::string name;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '_') {
            name += c;
        } else {
            char hex[4];
            // "$" plus two hex digits plus the terminator fits the 4 bytes exactly.
            std::snprintf(hex, sizeof hex, "$%02x", byte);
            name += hex;
        }
    }
    return name;
}

bool isComponentOffered(const TiXmlElement* component, ComponentPageMode mode) {
    // The select and add pages offer every component. The update page offers only those whose
    // action is "update" or "upgrade".
    if (mode != ComponentPageUpdate) return true;
    const std::string action = attribute(component, "action");
    return action == "update" || action == "upgrade";
}

bool alternativeGroupHasOffered(const TiXmlElement* group, ComponentPageMode mode) {
    for (const TiXmlElement* c = group->FirstChildElement("component"); c != nullptr;
         c = c->NextSiblingElement("component"))
        if (isComponentOffered(c, mode)) return true;
    return false;
}

bool groupHasOffered(const TiXmlElement* group, ComponentPageMode mode) {
    for (const TiXmlElement* child = group->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string& kind = child->ValueStr();
        if ((kind == "group" && groupHasOffered(child, mode)) ||
            (kind == "alternative_components" && alternativeGroupHasOffered(child, mode)) ||
            (kind == "component" && isComponentOffered(child, mode)))
            return true;
    }
    return false;
}

bool productHasOffered(const TiXmlElement* product, ComponentPageMode mode) {
    const TiXmlElement* components = product->FirstChildElement("components");
    return components != nullptr && groupHasOffered(components, mode);
}

ComponentDisplayStatus componentDisplayStatus(const TiXmlElement* component,
                                              ComponentPageMode mode) {
    const std::string action = attribute(component, "action");
    // On the add page an entry that can be updated is already installed, so it shows as up to
    // date. Only "up2date" and these two actions count as installed; anything else is
    // NotInstalled. PartlyInstalled never comes from here.
    if (action == "update" || action == "upgrade")
        return mode == ComponentPageAdd ? UpToDate : UpdatesAvailable;
    if (action == "up2date") return UpToDate;
    return NotInstalled;
}

ComponentDisplayStatus alternativeGroupStatus(const TiXmlElement* group, ComponentPageMode mode) {
    for (const TiXmlElement* c = group->FirstChildElement("component"); c != nullptr;
         c = c->NextSiblingElement("component")) {
        const ComponentDisplayStatus status = componentDisplayStatus(c, mode);
        // The first installed member decides the group's status.
        if (status != NotInstalled) return mode == ComponentPageAdd ? UpToDate : status;
    }
    return NotInstalled;
}

ComponentDisplayStatus groupDisplayStatus(const TiXmlElement* group, ComponentPageMode mode) {
    ComponentDisplayStatus result = NotInstalled;
    bool first = true;
    bool updates = false;
    for (const TiXmlElement* child = group->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string& kind = child->ValueStr();
        // Only components and nested groups count. Alternative groups and other elements do not
        // change the status.
        const bool counts = kind == "component" || kind == "group";
        if (counts) {
            const ComponentDisplayStatus status = kind == "component"
                                                      ? componentDisplayStatus(child, mode)
                                                      : groupDisplayStatus(child, mode);
            if (status == UpdatesAvailable) updates = true;
            // The first child element gives the starting status only if it counts; otherwise the
            // start stays NotInstalled. After that, any counted child that differs gives
            // PartlyInstalled. For example, one "up2date" component and one with no action give
            // PartlyInstalled.
            if (first)
                result = status;
            else if (status != result)
                result = PartlyInstalled;
        }
        first = false;
    }
    // UpdatesAvailable anywhere in the subtree wins over the combined status. An empty group is
    // NotInstalled.
    return updates ? UpdatesAvailable : result;
}

bool isGroupAllInstalled(const TiXmlElement* group) {
    for (const TiXmlElement* child = group->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string& kind = child->ValueStr();
        // A group that holds an alternative group is never treated as fully installed.
        if (kind == "alternative_components") return false;
        if (kind == "component" && componentDisplayStatus(child, ComponentPageAdd) == NotInstalled)
            return false;
        if (kind == "group" && !isGroupAllInstalled(child)) return false;
    }
    return true;
}

void renderProductComponents(const TiXmlElement* product, PageParts& parts,
                             ComponentPageMode mode) {
    const char* idText = product->Attribute("id");
    const char* name = product->Attribute("name");
    // A product without id or name adds nothing at all.
    if (idText == nullptr || name == nullptr) return;
    const std::string id = idText;
    // Status colours are shown neither on the update page nor for a product being installed fresh.
    const bool showStatus =
        attribute(product, "action") != "install" && mode != ComponentPageUpdate;
    const Html fn = fnName(id);

    Html head =
        "      <div class=\"sh-box show\">\n        <div class=\"heading clear\">\n"
        "          <h3 onclick=\"switchBox(this)\">" +
        html(name) + "</h3>\n";
    if (mode == ComponentPageAdd)
        head += "          <label><input class=\"chbox\" type=\"checkbox\" onclick=\"" + fn +
                "_toggleICV(this)\" />" + Html::message("web_show_only_installed") + "</label>\n";
    else
        head += "          <span><a href=\"#\" onclick=\"massCheck_" + fn +
                "(true); recheckContinue();\">" + Html::message("web_components_all_select") +
                "</a> | <a href=\"#\" onclick=\"massCheck_" + fn +
                "(false); recheckContinue();\">" + Html::message("web_components_all_deselect") +
                "</a></span>\n";
    head += "        </div>\n";

    // Returning here, before anything is appended, leaves no part of a product that has no
    // components element.
    const TiXmlElement* components = product->FirstChildElement("components");
    if (components == nullptr) return;
    // Opens the product's _toggleICV and massCheck_ functions. The rendering below adds their body
    // lines, and the end of this function closes them.
    parts["icv_toggling"] +=
        "function " + fn +
        "_toggleICV(ctl)\n{\n\tvar vsb;\n\tif (ctl.checked) {\n\t\tvsb='none';\n\t} "
        "else {\n\t\tvsb='block';\n\t}\n\n";
    parts["mass_checking"] += "function massCheck_" + fn + "(action)\n{\n";
    parts["products_section"] += head;
    // Opens the value of the hidden inputs. Entries add their ids to them, each followed by a
    // space.
    parts["components_lists"] +=
        "        <input type=\"hidden\" name=\"" + html(id) + "_components\" value=\"";
    parts["alternative_components"] +=
        "        <input type=\"hidden\" name=\"" + html(id) + "_altcomponents\" value=\"";
    // A fresh stack for each product, so group counting never reaches across products.
    std::vector<GroupScript> stack;
    renderComponentGroup(components, id, parts, stack, showStatus, mode);
    parts["components_lists"] += "\" />\n";
    parts["alternative_components"] += "\" />\n";
    parts["products_section"] += "      </div> <!-- product -->\n";
    parts["mass_checking"] += "\trenumberGroups(false)\n}\n\n";
    parts["icv_toggling"] += "}\n";
}

void renderComponentGroup(const TiXmlElement* group, const std::string& productId, PageParts& parts,
                          std::vector<GroupScript>& stack, bool showStatus,
                          ComponentPageMode mode) {
    // Also called on the product's "components" element, which gets only a plain list with no
    // checkbox or script.
    const bool isGroup = group->ValueStr() == "group";
    std::string key;
    Html row;
    if (isGroup) {
        const char* name = group->Attribute("name");
        const char* description = group->Attribute("description");
        // A group without name or description is dropped together with its whole subtree.
        if (name == nullptr || description == nullptr) return;
        const ComponentDisplayStatus status = groupDisplayStatus(group, mode);
        key = productId + "_" + name;
        // Pushed before the children are rendered, so that every descendant adds its counting and
        // selection code to this record and to those of all enclosing groups.
        stack.push_back(GroupScript{key, Html(), Html()});
        const Html fn = fnName(key);
        row = "      <li class=\"collapsed\" id=\"" + html(key) +
              "_marker\"><span class=\"plus-minus\" onclick=\"collapseGroup('" + jsAttr(key) +
              "_marker', '" + jsAttr(key) +
              "_block')\">&nbsp;</span><label><input class=\"chbox\" type=\"checkbox\" name=\"" +
              html(key) + "\" id=\"" + html(key) + "\" value=\"true\" onclick=\"selectGroup_" + fn +
              "(this)\"";
        // On the add page a group whose members are all installed is hidden by the product's
        // toggle. An up-to-date group is checked and locked there; on the select page it is only
        // locked.
        if (mode == ComponentPageAdd) {
            if (isGroupAllInstalled(group)) hideWhenInstalled(parts, key);
            if (status == UpToDate) row += " disabled=\"\" checked=\"\"";
        } else if (mode == ComponentPageSelect && status == UpToDate) {
            row += " disabled=\"\"";
        }
        row += " /><span";
        if (showStatus) row += " class=\"" + statusClass(status) + "\"";
        row += ">" + html(description) + " <span id=\"numbering_" + html(key) +
               "\"></span></span></label>\n        <ul id=\"" + html(key) +
               "_block\" style=\"display: none\">\n";
    } else {
        row = "        <ul>\n";
    }
    parts["products_section"] += row;

    for (const TiXmlElement* child = group->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string& kind = child->ValueStr();
        // A child with nothing offered in this mode is skipped with its whole subtree.
        if (kind == "group" && groupHasOffered(child, mode))
            renderComponentGroup(child, productId, parts, stack, showStatus, mode);
        else if (kind == "alternative_components" && alternativeGroupHasOffered(child, mode))
            renderAlternativeGroup(child, productId, parts, stack, showStatus, mode);
        else if (kind == "component" && isComponentOffered(child, mode))
            renderComponentItem(child, productId, parts, stack, showStatus, mode);
    }

    Html closing = "        </ul>\n";
    if (isGroup) {
        closing += "        </li>\n";
        // Copied before the pop; the back entry holds exactly the code of this group's
        // descendants.
        const GroupScript record = stack.back();
        stack.pop_back();
        const Html fn = fnName(key);
        // renumberGroup_ writes "(selected of total)" into the group's numbering span. It sets the
        // group box to checked only when every possible box below is checked, except when the box
        // is excCtl itself. With no possible boxes the box is left alone. selectGroup_ sets every
        // possible box below to the group box's state.
        parts["components_counting"] +=
            "function renumberGroup_" + fn +
            "(excCtl)\n{\n\tvar selectedVal = 0;\n\tvar totalVal = 0;\n\tvar possibleVal = "
            "0;\n\tvar message;\n\n" +
            record.countingCode + "\tmessage = '(" +
            Html::scriptString(Messages::getMessage("web_compcount1")) + "' + selectedVal + '" +
            Html::scriptString(Messages::getMessage("web_compcount2")) + "' + totalVal + '" +
            Html::scriptString(Messages::getMessage("web_compcount3")) + ")';\n" +
            "\tdocument.getElementById('numbering_" + js(key) + "').innerHTML = message;\n" +
            "\tvar box = document.getElementById('" + js(key) + "');\n" +
            "\tif (box != excCtl && 0 != possibleVal)\n\t\tbox.checked = (selectedVal == "
            "possibleVal);\n}\n\n" +
            "function selectGroup_" + fn + "(ctl)\n{\n\tvar newState = ctl.checked;\n" +
            record.selectionCode + "\trenumberGroups(ctl);\n}\n\n";
        // Adds a call to this group's counter to the shared mass_counting code.
        parts["mass_counting"] += "\trenumberGroup_" + fn + "(excCtl);\n";
    }
    parts["products_section"] += closing;
}

void renderComponentItem(const TiXmlElement* component, const std::string& productId,
                         PageParts& parts, std::vector<GroupScript>& stack, bool showStatus,
                         ComponentPageMode mode) {
    const char* idText = component->Attribute("id");
    bool hasDescription = false;
    const std::string description = descriptionText(component, hasDescription);
    // A component without id, or without description text, is left out completely.
    if (idText == nullptr || description.empty()) return;
    const std::string id = idText;
    const ComponentDisplayStatus status = componentDisplayStatus(component, mode);
    const bool required = isTrue(component, "required");
    const char* selected = component->Attribute("selected");
    const std::string key = productId + "_" + id;

    Html row = "          <li id=\"" + html(key) +
               "_marker\"><label><input class=\"chbox\" "
               "type=\"checkbox\" name=\"" +
               html(key) + "\" value=\"true\" id=\"" + html(key) + "\"";
    // Adds script lines that decide whether the continue control stays disabled. Up-to-date
    // entries are ignored, and a required one always enables it; any other entry enables it when
    // checked.
    if (status == UpToDate)
        parts["recheck_continue"] +=
            "\t// ignore " + fnName(key) +
            (mode == ComponentPageAdd ? Html(" since it is installed\n\n")
                                      : Html(" since it has up-to-date status\n\n"));
    else if (required)
        parts["recheck_continue"] +=
            "\t// " + fnName(key) + " will be always checked\n\tcontDisabledState = false;\n\n";
    else
        parts["recheck_continue"] += "\tif (document.getElementById('" + js(key) +
                                     "').checked == true)\n\t\tcontDisabledState = false;\n\n";

    // Precedence: required, then the "selected" attribute, then the page mode's default. For
    // example, on the select page with status shown, an entry with action "update" starts checked.
    // On the update page with no attribute the box starts unchecked.
    bool checked = false;
    if (required)
        checked = true;
    else if (selected != nullptr)
        checked = std::string(selected) == "true";
    else if (mode == ComponentPageSelect)
        checked = showStatus ? status == UpdatesAvailable : status == UpToDate;
    else if (mode == ComponentPageAdd)
        checked = status != NotInstalled;
    if (checked) row += " checked=\"\"";

    // A locked box is disabled and hidden by the product's toggle. Its id is not added to the
    // hidden list and it does not follow the select-all links.
    const bool locked =
        required || status == UpToDate || (mode == ComponentPageAdd && status != NotInstalled);
    if (locked) {
        row += " disabled=\"\"";
        hideWhenInstalled(parts, key);
    } else {
        parts["mass_checking"] +=
            "\tdocument.getElementById('" + js(key) + "').checked = action;\n";
        parts["components_lists"] += html(id) + " ";
    }

    row += " onclick=\"";
    // Which entries count in every enclosing group's "(selected of total)": those the user can
    // still choose in this mode.
    const bool counts = (mode == ComponentPageSelect && status != UpToDate) ||
                        (mode == ComponentPageUpdate && status == UpdatesAvailable) ||
                        (mode == ComponentPageAdd && status == NotInstalled);
    // Each click renumbers every open group, from the outermost inward.
    for (GroupScript& record : stack) {
        row += "renumberGroup_" + fnName(record.id) + "(true); ";
        if (!counts) continue;
        record.countingCode += countLines(key);
        // Required and up-to-date boxes are counted but cannot be changed, so they are neither
        // possible nor set by selectGroup_.
        if (!required && status != UpToDate) {
            record.selectionCode +=
                "\tdocument.getElementById('" + js(key) + "').checked = newState;\n";
            record.countingCode += "\tpossibleVal++;\n\n";
        }
    }
    row += " recheckContinue();\" /><span";
    if (showStatus)
        row += status == NotInstalled       ? Html(" class=\"not-installed\"")
               : status == UpdatesAvailable ? Html(" class=\"updates_available\"")
                                            : Html(" class=\"installed\"");
    row += ">" + html(description) + "</span></label></li>\n";
    parts["products_section"] += row;
}

void renderAlternativeGroup(const TiXmlElement* group, const std::string& productId,
                            PageParts& parts, std::vector<GroupScript>& stack, bool showStatus,
                            ComponentPageMode mode) {
    const char* name = group->Attribute("name");
    const char* description = group->Attribute("description");
    if (name == nullptr || description == nullptr) return;
    const ComponentDisplayStatus status = alternativeGroupStatus(group, mode);
    std::string key;
    std::string label;
    // On the update page the alternative group shrinks to one checkbox: the first member with an
    // update available. The box carries that member's own key and id.
    if (mode == ComponentPageUpdate) {
        const TiXmlElement* offered = nullptr;
        for (const TiXmlElement* c = group->FirstChildElement("component"); c != nullptr;
             c = c->NextSiblingElement("component"))
            if (componentDisplayStatus(c, mode) == UpdatesAvailable) {
                offered = c;
                break;
            }
        // With no member to update, or no id on it, the group shows nothing.
        if (offered == nullptr || offered->Attribute("id") == nullptr) return;
        const std::string memberId = offered->Attribute("id");
        key = productId + "_" + memberId;
        bool found = false;
        label = descriptionText(offered, found);
        if (label.empty()) label = memberId;
        // The member's id joins the normal component list, since on this page it is updated like a
        // plain component.
        parts["components_lists"] += html(memberId) + " ";
    } else {
        // Elsewhere the group's name goes into the list of alternative groups, and the radio
        // buttons below carry the chosen member.
        key = productId + "_" + name;
        parts["alternative_components"] += html(name) + " ";
    }
    const Html fn = fnName(key);

    Html row =
        "          <li><label><input class=\"chbox\" type=\"checkbox\" value=\"true\" id=\"" +
        html(key) + "_checker\"";
    // Only on the update page is the checker named, and so sent with the form.
    if (mode == ComponentPageUpdate) row += " name=\"" + html(key) + "\"";
    bool boxChecked = false;
    bool lockedInstalled = false;
    // On the add page any installed member locks the box as checked.
    if (mode == ComponentPageAdd) {
        for (const TiXmlElement* c = group->FirstChildElement("component"); c != nullptr;
             c = c->NextSiblingElement("component"))
            if (componentDisplayStatus(c, ComponentPageAdd) != NotInstalled) lockedInstalled = true;
        if (lockedInstalled) {
            row += " checked=\"\" disabled=\"\"";
            boxChecked = true;
        }
    } else {
        boxChecked = isTrue(group, "selected") || isTrue(group, "required") ||
                     (mode == ComponentPageSelect && status == UpdatesAvailable);
        if (boxChecked) row += " checked=\"\"";
    }
    // Unlike a plain component, an unlocked checker always counts as possible in every enclosing
    // group, whatever its status.
    if (!lockedInstalled) {
        parts["mass_checking"] +=
            "\tdocument.getElementById('" + js(key) + "_checker').checked = action;\n";
        // Off the update page, each time the box changes, the members' radio buttons are enabled
        // or disabled to match it.
        if (mode != ComponentPageUpdate)
            parts["mass_checking"] +=
                "\tcheckAltGroup_" + fn + "(document.getElementById('" + js(key) + "_checker'));\n";
        row += " onclick=\"";
        row += mode == ComponentPageUpdate ? Html("recheckContinue();")
                                           : "checkAltGroup_" + fn + "(this); recheckContinue();";
        for (GroupScript& record : stack) {
            row += " renumberGroup_" + fnName(record.id) + "();";
            record.countingCode += countLines(key + "_checker") + "\tpossibleVal++;\n\n";
            record.selectionCode +=
                "\tdocument.getElementById('" + js(key) + "_checker').checked = newState;\n";
            if (mode != ComponentPageUpdate)
                record.selectionCode += "\tcheckAltGroup_" + fn + "(document.getElementById('" +
                                        js(key) + "_checker'));\n";
        }
        row += "\"";
    }
    row += " /><span";
    if (showStatus) row += " class=\"" + statusClass(status) + "\"";
    row += ">" + html(description);

    if (mode == ComponentPageUpdate) {
        row += ": " + html(label) + "</span></label></li>\n";
        parts["recheck_continue"] +=
            "\tif (document.getElementById('" + js(key) +
            "_checker').checked == true)\n\t\tcontDisabledState = false;\n\n";
    } else {
        row += "</span></label>\n            <ul class=\"altcomp\">\n";
        // checkAltGroup_ disables every member radio while the group box is unchecked and enables
        // them when it is checked.
        Html function = "function checkAltGroup_" + fn +
                        "(ctl)\n{\n\tvar newState;\n\tif (ctl.checked) \n\t\tnewState = "
                        "false;\n\telse\n\t\tnewState = true;\n\n";
        bool radioChecked = false;
        for (const TiXmlElement* member = group->FirstChildElement("component"); member != nullptr;
             member = member->NextSiblingElement("component")) {
            const char* memberIdText = member->Attribute("id");
            bool found = false;
            const std::string memberDescription = descriptionText(member, found);
            // Members without id or description text get neither a radio button nor a line in
            // checkAltGroup_.
            if (memberIdText == nullptr || memberDescription.empty()) continue;
            const std::string memberId = memberIdText;
            const ComponentDisplayStatus memberStatus = componentDisplayStatus(member, mode);
            const std::string memberKey = productId + "_" + memberId;
            function += "\tdocument.getElementById('" + js(memberKey) + "').disabled = newState;\n";
            row += "          <li><label><input class=\"radio\" type=\"radio\" name=\"" +
                   html(key) + "\" value=\"" + html(memberId) + "\" id=\"" + html(memberKey) + "\"";
            // Only the first member that is selected or installed is checked, so at most one radio
            // starts checked.
            if (!radioChecked && (isTrue(member, "selected") || memberStatus != NotInstalled)) {
                row += " checked=\"\"";
                radioChecked = true;
            }
            if (memberStatus == UpToDate)
                parts["recheck_continue"] +=
                    "\t// ignore " + fnName(memberKey) + " since it has up-to-date status\n\n";
            else
                parts["recheck_continue"] +=
                    "\n\tif (document.getElementById('" + js(memberKey) +
                    "').checked == true) {\n\t\tif (document.getElementById('" + js(memberKey) +
                    "').disabled == false)\n\t\t\tcontDisabledState = false;\n\t}\n\n";
            // While the group box starts unchecked, its radios start disabled, matching what
            // checkAltGroup_ would set.
            if (!boxChecked) row += " disabled=\"\"";
            row += " onclick=\"recheckContinue();\" /><span>" + html(memberDescription) +
                   (memberStatus != NotInstalled ? Html(" *") : Html()) + "</span></label></li>\n";
        }
        function += "}\n\n";
        row += "            </ul>\n          </li>\n";
        parts["alternative_components_checking"] += function;
    }
    parts["products_section"] += row;
}
