#include "driver/installation_type_preset.h"

#include <vector>

#include "components/component_manager.h"
#include "sys/host_utils.h"

namespace {

// Walks the tree once with the names; the visitor's destruction reports the
// names that matched no component.
void markNames(ComponentManager& manager, const std::string& productId,
               const std::vector<std::string>& names) {
    ComponentManager::MarkSpecifiedNamesComponents mark(manager, productId, names, 0);
    manager.accept(mark);
}

}  // namespace

void applyInstallationType(ComponentManager& manager, std::string typeName,
                           const std::string& productId) {
    toLower(typeName);
    if (typeName == "full") {
        ComponentManager::setCheckedAll(manager.roots, true, "");
        return;
    }
    InstTypesData::product_t& product = manager.instTypesData.findProduct(productId);
    if (typeName == "custom") {
        std::vector<std::string> names;
        if (!product.types.empty()) names = product.types.front().components;
        if (names.empty()) {
            // No declared types: the first one is "Full", so the least
            // installation is the base component with what it needs.
            YbComponent& base = manager.getBaseComponent(productId);
            names = manager.getComponentsForCheckWith(base);
            names.push_back(base.name);
        }
        markNames(manager, productId, names);
        return;
    }
    markNames(manager, productId, InstTypesData::findType(product, typeName).components);
}
