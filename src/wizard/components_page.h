// The components page: the component tree of one product at a time as a
// numbered list, with sub-groups to open, products to switch between, all or
// nothing to check, and single components to toggle. Toggling keeps the
// selection consistent with the components' requirements by offering the
// components that go with it. The checked state lives in the tree.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"

class BuildManager;
class ComponentManager;
class YbCompNode;
class YbComponent;
class YbSubGroup;

class DlgComponents : public Dialog {
public:
    // Checks a base component that is not installed yet (and makes it
    // required) and what the required components need.
    explicit DlgComponents(ComponentManager* components);

    // Checks or unchecks one component; before it goes on (off), offers the
    // unchecked components it needs (the checked ones that need it). Raises
    // "err_comp_instalr" for an up-to-date component outside radio groups and
    // the errors of YbComponent::setChecked.
    void toggle(YbComponent& component);

    ComponentManager* componentManager;  // not owned
    std::set<std::string> productIds;    // the products offered; set before every showing
};

class TextDlgComponents : public DlgComponents, private TextDialog {
public:
    using Nodes = std::vector<std::shared_ptr<YbCompNode>>;

    // Lists the products of the selected releases and checks the components
    // to be upgraded (legacy ones apart).
    TextDlgComponents(ComponentManager* components, BuildManager* catalogue);
    int show() override;
    void draw();
    // Writes the nodes of the current product, numbering on from `number`.
    void listNodes(const Nodes& nodes, int& number);
    void selectItem(int number);
    bool canContinue();
    static bool hasSubGroup(const Nodes& nodes);

    BuildManager* catalogue;                                    // not owned
    std::vector<std::pair<std::string, std::string>> products;  // (id, display name)
    std::string currentProduct;
    std::vector<YbSubGroup*> openGroups;  // innermost last

private:
    // The products listed at the top level when there are several.
    std::vector<std::pair<std::string, std::string>> listedProducts() const;
};
