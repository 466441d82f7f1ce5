/*
 * Runs the console components page: the constructors prepare the tree's checks through
 * ComponentManager visitors, then show() reads a choice, applies it and redraws. draw() and
 * selectItem() walk the same nodes in the same order and number them alike, so a typed number
 * reaches the line printed with it. With several products, the products take the first numbers and
 * the nodes continue after them. Marks and counts are recomputed from the tree on every drawing,
 * and the stack of open sub-groups decides what is listed and what the letters act on.
 */
#include "wizard/components_page.h"

#include <cstdio>
#include <iostream>
#include <set>
#include <string>

#include "catalog/build_manager.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "components/yb_component.h"
#include "components/yb_group.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/messages.h"
#include "dialogs/simple_dialogs.h"
#include "wizard/text_dlg_maker.h"

namespace {

const std::string& msg(const char* key) { return Messages::getMessage(key); }

// Right-aligns the number in two columns: 5 gives " 5", 12 gives "12"; wider numbers take their
// own width, and 16 bytes hold any int.
std::string itemNumber(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", number);
    return text;
}

// Puts ", " between names but none before the first: {a, b, c} gives "a, b, c", and no names give
// an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The page lists neither legacy components nor nodes of other products.
bool isListed(const YbCompNode& node, const std::string& productId) {
    if (node.getProductId() != productId) return false;
    const auto* component = dynamic_cast<const YbComponent*>(&node);
    return !component || !component->legacy;
}

// A node's mark as the page shows it: a sub-group's mark and count take only
// the children that opening it lists, so the line agrees with the list.
char listedMark(const YbCompNode& node, const std::string& productId) {
    const auto* group = dynamic_cast<const YbSubGroup*>(&node);
    if (!group) return node.getMark();
    // Gathers the distinct marks of the listed children, recursing into nested sub-groups. No
    // listed child gives ' ', children all marked alike give that mark, and any mix gives '.'.
    std::set<char> marks;
    for (const auto& child : group->children)
        if (isListed(*child, productId)) marks.insert(listedMark(*child, productId));
    if (marks.empty()) return ' ';
    return marks.size() == 1 ? *marks.begin() : '.';
}

std::string listedTitle(const YbCompNode& node, const std::string& productId) {
    const auto* group = dynamic_cast<const YbSubGroup*>(&node);
    if (!group) return node.getTitle();
    // Counts only listed children and takes any mark but ' ' as selected: three listed children
    // with two marked end the title in "// 2 of 3 components selected".
    int listed = 0;
    int selected = 0;
    for (const auto& child : group->children) {
        if (!isListed(*child, productId)) continue;
        ++listed;
        if (listedMark(*child, productId) != ' ') ++selected;
    }
    return "<+> " + group->title + " // " + std::to_string(selected) + " of " +
           std::to_string(listed) + " components selected";
}

[[noreturn]] void brokenInvariant(int line) {
    throw error(3, 1, 1, 3) << internalErrorText("TextDlgComponents", line) << ".";
}

}  // namespace

DlgComponents::DlgComponents(ComponentManager* components) : componentManager(components) {
    // The base component is selected before the needs are marked, so the marking sees the tree as
    // it is after that selection.
    if (componentManager->getBaseComponent("").getStatus() == YbComponent::Install)
        componentManager->selectBaseComponent();
    ComponentManager::MarkNeedForRequired needs(componentManager);
    componentManager->accept(needs);
}

void DlgComponents::toggle(YbComponent& component) {
    // An up-to-date component can only be picked inside its radio group, with no question about
    // others; outside one, the raise leaves everything unchanged.
    if (component.getStatus() == YbComponent::UpToDate) {
        if (!component.radioGroup.empty()) {
            component.setChecked(true);
            return;
        }
        throw error(2, 1, 1, 1) << formatMessage("err_comp_instalr", component.name);
    }
    const bool checking = !component.checked;
    const std::vector<std::string> others =
        checking ? componentManager->getComponentsForCheckWith(component)
                 : componentManager->getComponentsForUncheckWith(component);
    if (!others.empty()) {
        const std::string question =
            msg(checking ? "components_need_also" : "components_uncheck_also") + "\n\n" +
            joined(others) + "\n\n" +
            msg(checking ? "components_select_them" : "components_deselect_them");
        // Declining leaves this component and the others as they were; accepting marks the others
        // first, and only then is this component set.
        if (TextDlgMaker().makeYesNo(question)->show() != YES) return;
        ComponentManager::MarkSpecifiedNamesComponents mark(
            *componentManager, component.getProductId(), others, checking ? 0 : 1);
        componentManager->accept(mark);
    }
    component.setChecked(checking);
}

TextDlgComponents::TextDlgComponents(ComponentManager* components, BuildManager* catalogue)
    : DlgComponents(components), catalogue(catalogue) {
    for (const auto& release : catalogue->releases)
        if (release->selected) products.emplace_back(release->prod()->id, release->prod()->name);
    // With no selected release there is no product to start on, so the page stops with an internal
    // error.
    if (products.empty()) brokenInvariant(122);
    currentProduct = products.front().first;
    ComponentManager::MarkComponentsForUpgrade upgrade;
    componentManager->accept(upgrade);
}

// Keeps the order of `products`, the catalogue's order, rather than the set's order by id, and
// drops products not offered in this showing.
std::vector<std::pair<std::string, std::string>> TextDlgComponents::listedProducts() const {
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& product : products)
        if (productIds.count(product.first)) listed.push_back(product);
    return listed;
}

bool TextDlgComponents::hasSubGroup(const Nodes& nodes) {
    for (const auto& node : nodes)
        if (dynamic_cast<const YbSubGroup*>(node.get())) return true;
    return false;
}

// Each required component, ordinary component, sub-group and radio-group member takes one number;
// a radio group itself is a heading without one. Nodes of other products and legacy components are
// skipped without a number. Sub-groups fall through to the last line with their listed mark and
// count.
void TextDlgComponents::listNodes(const Nodes& nodes, int& number) {
    for (const auto& node : nodes) {
        if (node->getProductId() != currentProduct) continue;
        if (auto* component = dynamic_cast<YbComponent*>(node.get())) {
            if (component->legacy) continue;
            if (component->required) {
                std::cout << itemNumber(number++) << ".  *  " << component->getTitle() << "\n";
                continue;
            }
        } else if (auto* group = dynamic_cast<YbRadioGroup*>(node.get())) {
            std::cout << "\n  " << group->getTitle() << "\n";
            for (const auto& member : group->members)
                std::cout << itemNumber(number++) << ". (" << member->getMark() << ") "
                          << member->getTitle() << "\n";
            std::cout << "\n";
            continue;
        }
        std::cout << itemNumber(number++) << ". [" << listedMark(*node, currentProduct) << "] "
                  << listedTitle(*node, currentProduct) << "\n";
    }
}

void TextDlgComponents::draw() {
    int number = 1;
    // With a sub-group open, only its children are listed under a header naming the innermost
    // group; the product lines and counters of the top level are left out.
    if (!openGroups.empty()) {
        YbSubGroup* group = openGroups.back();
        printHeader(msg("components_page_hdr") + " / " + group->name);
        std::cout << msg("components_page_body3") << "\n\n";
        listNodes(group->children, number);
        std::cout << "\n"
                  << msg("components_page_bottom_head_group")
                  << msg(hasSubGroup(group->children) ? "components_page_bottom_toggle_groups"
                                                      : "components_page_bottom_toggle_components")
                  << msg("components_page_bottom_bottom_group") << std::flush;
        return;
    }
    std::string productName;
    const auto listed = listedProducts();
    // Fewer than two offered products need no product list, and one counter gives the product's
    // checked and total counts; an empty productIds ends in the internal error.
    if (productIds.size() < 2) {
        if (listed.empty()) brokenInvariant(187);
        productName = listed.front().second;
        printHeader(msg("components_page_hdr1") + productName);
        ComponentManager::SelectedCounter counter(listed.front().first);
        componentManager->accept(counter);
        std::cout << " "
                  << formatMessage("components_page_num_selected", counter.checkedCount,
                                   counter.total)
                  << "\n";
    } else {
        printHeader(msg("components_page_hdr"));
        std::cout << msg("components_page_body1") << "\n\n";
        // Products take the numbers 1 to n, the current one marked '*', and the nodes go on from
        // n+1: with two products the first node is 3.
        for (const auto& [id, name] : listed) {
            ComponentManager::SelectedCounter counter(id);
            componentManager->accept(counter);
            std::cout << number++ << ". (" << (id == currentProduct ? "*" : " ") << ") " << name
                      << "  ........ "
                      << formatMessage("components_page_num_selected", counter.checkedCount,
                                       counter.total)
                      << "\n";
            if (id == currentProduct) productName = name;
        }
    }
    std::cout << "\n" << formatMessage("components_page_body2", productName) << "\n\n";
    listNodes(componentManager->roots, number);
    std::cout << "\n"
              << msg("components_page_bottom_head_main")
              << msg(hasSubGroup(componentManager->roots)
                         ? "components_page_bottom_toggle_groups"
                         : "components_page_bottom_toggle_components")
              << msg("components_page_bottom_bottom_main") << std::flush;
}

// Counts numbers exactly as draw() does and acts on the one equal to `wanted`: a product number
// switches the current product, a component or radio member is toggled, and a sub-group is opened.
void TextDlgComponents::selectItem(int wanted) {
    int number = 1;
    const Nodes* nodes = &componentManager->roots;
    if (!openGroups.empty()) {
        nodes = &openGroups.back()->children;
    } else if (productIds.size() >= 2) {
        for (const auto& product : listedProducts()) {
            if (number++ == wanted) {
                currentProduct = product.first;
                return;
            }
        }
    }
    for (const auto& node : *nodes) {
        if (node->getProductId() != currentProduct) continue;
        if (auto* component = dynamic_cast<YbComponent*>(node.get())) {
            if (component->legacy) continue;
            if (number++ == wanted) {
                toggle(*component);
                return;
            }
        } else if (auto* group = dynamic_cast<YbRadioGroup*>(node.get())) {
            for (const auto& member : group->members) {
                if (number++ == wanted) {
                    toggle(*member);
                    return;
                }
            }
        } else if (number++ == wanted) {
            auto* subGroup = dynamic_cast<YbSubGroup*>(node.get());
            if (!subGroup) brokenInvariant(262);
            openGroups.push_back(subGroup);
            return;
        }
    }
    // Reached when `wanted` is below 1 or past the last item, e.g. 0 or 9 on a page of eight
    // items.
    showMessage(msg("wizard_no_item_num"));
}

bool TextDlgComponents::canContinue() {
    if (componentManager->isAnySelected()) return true;
    showMessage(msg("components_atleast_one"));
    return false;
}

// Each showing starts at the top level with the first offered id, the smallest since productIds is
// a set, as the current product, or none when no id is offered.
int TextDlgComponents::show() {
    openGroups.clear();
    currentProduct = productIds.empty() ? "" : *productIds.begin();
    // With everything installed there is nothing to choose, so the page quits before drawing.
    if (componentManager->isAllInstalled()) {
        std::cout << "\n" << msg("components_allready_installed") << "\n" << std::flush;
        return QUIT;
    }
    draw();
    for (;;) {
        const Choice choice = readChoice('N');
        if (choice.isNumber) {
            try {
                selectItem(choice.number);
            } catch (const error& e) {
                // A Ctrl+C at a question is reported here and the page goes
                // on, so the next one must cancel again.
                clearRaisedInterrupt();
                showMessage(e.get_messages());
            }
        } else if (openGroups.empty()) {
            switch (choice.letter) {
                case 'A':
                    ComponentManager::setCheckedAll(componentManager->roots, true, currentProduct);
                    break;
                case 'D': {
                    // Unchecking all can also uncheck what required components need, so the needs
                    // are marked again right after.
                    ComponentManager::setCheckedAll(componentManager->roots, false, currentProduct);
                    ComponentManager::MarkNeedForRequired needs(componentManager);
                    componentManager->accept(needs);
                    break;
                }
                case 'N':
                    if (canContinue()) return NEXT;
                    break;
                case 'P':
                    return BACK;
                case 'Q':
                    return QUIT;
                default:
                    showMessage(msg("wizard_listed_only"));
            }
        } else {
            // Inside a sub-group 'A' and 'D' act on its children only, without marking needs
            // afterwards, and 'L' and 'N' both close just the innermost group.
            switch (choice.letter) {
                case 'A':
                case 'D':
                    ComponentManager::setCheckedAll(openGroups.back()->children,
                                                    choice.letter == 'A', currentProduct);
                    break;
                case 'L':
                case 'N':
                    openGroups.pop_back();
                    break;
                case 'Q':
                    return QUIT;
                default:
                    showMessage(msg("wizard_listed_only"));
            }
        }
        // Every choice, handled or refused, redraws the page from the tree.
        draw();
    }
}
