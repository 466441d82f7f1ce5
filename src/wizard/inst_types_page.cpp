/*
 * Keeps one chosen installation type per product and lets the user change it by item number. With
 * several products, numbers 1..n choose whose types are listed and the numbers after them choose
 * one of that product's types. With a single product, the numbering starts at its types. Each call
 * to show clears componentsRequested and starts again at the first product; L leaves like N but
 * also asks for the component list.
 */
#include "wizard/inst_types_page.h"

#include <cstdio>
#include <iostream>

#include "components/component_manager.h"
#include "components/inst_types_data.h"
#include "core/messages.h"

namespace {

const std::string& msg(const char* key) { return Messages::getMessage(key); }

// An item number right-aligned in two characters.
std::string itemNumber(int number) {
    // Sixteen bytes hold any int formatted with "%2d".
    char text[16];
    std::snprintf(text, sizeof text, "%2d", number);
    return text;
}

}  // namespace

DlgInstTypes::DlgInstTypes(ComponentManager* components) : componentManager(components) {
    // The selections follow the table's product order; a product without types starts with an
    // empty type name.
    for (const auto& product : componentManager->instTypesData.products)
        selections.emplace_back(product.id, product.types.empty() ? "" : product.types[0].name);
}

std::string& DlgInstTypes::selectedType(const std::string& productId) {
    // This is a linear search that appends only on a miss; that append can invalidate a reference
    // returned by an earlier call.
    for (auto& [id, type] : selections)
        if (id == productId) return type;
    selections.emplace_back(productId, "");
    return selections.back().second;
}

void TextDlgInstTypes::draw() {
    InstTypesData& table = componentManager->instTypesData;
    InstTypesData::product_t& current = table.findProduct(currentProduct);
    int number = 1;
    // The product list is shown only when there are several products. The numbering runs on into
    // the types, so with 3 products the first type is number 4.
    if (selections.size() > 1) {
        printHeader(msg("insttypes_page_hdr"));
        std::cout << msg("insttypes_page_body") << "\n\n";
        for (InstTypesData::product_t& product : table.products) {
            const InstTypesData::type_t& chosen =
                InstTypesData::findType(product, selectedType(product.id));
            std::cout << itemNumber(number++) << ". (" << (product.id == currentProduct ? "*" : " ")
                      << ") " << product.name << " (" << chosen.name << " installation"
                      << ")\n";
        }
        // The types list that follows always belongs to currentProduct, which is marked "*" above.
        std::cout << "\n" << formatMessage("insttypes_page_hdr1", current.name) << ":\n\n";
    } else {
        printHeader(formatMessage("insttypes_page_hdr1", current.name));
        std::cout << msg("insttypes_page_body") << "\n\n";
    }
    const std::string& chosen = selectedType(currentProduct);
    for (const InstTypesData::type_t& type : current.types)
        std::cout << itemNumber(number++) << ". (" << (type.name == chosen ? "*" : " ") << ") "
                  << type.name << "\n       " << type.description << "\n\n";
    std::cout << "\n" << msg("insttypes_page_bottom") << std::flush;
}

void TextDlgInstTypes::selectItem(int number) {
    const int products = static_cast<int>(selections.size());
    InstTypesData& table = componentManager->instTypesData;
    int position = number - 1;
    if (products > 1) {
        if (number >= 1 && number <= products) {
            currentProduct = table.products.at(number - 1).id;
            return;
        }
        // With products = 3, number 5 gives position 1, which is the second type.
        position = number - (products + 1);
    }
    const auto& types = table.findProduct(currentProduct).types;
    // A number outside both ranges is ignored silently, with no message, and the page is simply
    // redrawn.
    if (position >= 0 && position < static_cast<int>(types.size()))
        selectedType(currentProduct) = types[position].name;
}

int TextDlgInstTypes::show() {
    componentsRequested = false;
    // With no products, the page is skipped and the wizard goes on.
    if (selections.empty()) return NEXT;
    currentProduct = selections.front().first;
    draw();
    for (;;) {
        const Choice choice = readChoice('N');
        if (choice.isNumber) {
            selectItem(choice.number);
        } else if (choice.letter == 'N') {
            return NEXT;
        } else if (choice.letter == 'L') {
            componentsRequested = true;
            return NEXT;
        } else if (choice.letter == 'P') {
            return BACK;
        } else if (choice.letter == 'Q') {
            return QUIT;
        } else {
            showMessage(msg("wizard_listed_only"));
        }
        draw();
    }
}
