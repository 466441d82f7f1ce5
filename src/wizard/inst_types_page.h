// The installation-types page: one installation type per product, and whether
// the user wants to see the component list afterwards. The page only records
// the choices; the wizard applies them to the component selection.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/checked_pointer.h"
#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"

class ComponentManager;

class DlgInstTypes : public Dialog {
public:
    // One pair per product of the installation-types table, each with the
    // product's first type.
    explicit DlgInstTypes(ComponentManager* components);

    // The chosen type of a product, for reading and writing; a product not yet
    // listed is appended with an empty type.
    std::string& selectedType(const std::string& productId);

    checked_pointer<ComponentManager> componentManager;           // not owned
    std::vector<std::pair<std::string, std::string>> selections;  // (product id, type name)
    bool componentsRequested = false;  // left with "L": show the components
};

class TextDlgInstTypes : public DlgInstTypes, private TextDialog {
public:
    explicit TextDlgInstTypes(ComponentManager* components) : DlgInstTypes(components) {}
    int show() override;
    void draw();
    void selectItem(int number);

    std::string currentProduct;  // whose types are listed; the first at every showing
};
