#include "driver/installation_type_preset.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "catalog/build.h"
#include "catalog/build_inf_file.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "core/log.h"
#include "sys/host_utils.h"

namespace {

// Walks the tree once with the names; the visitor's destruction reports the
// names that matched no component.
void markNames(ComponentManager& manager, const std::string& productId,
               const std::vector<std::string>& names) {
    ComponentManager::MarkSpecifiedNamesComponents mark(manager, productId, names, 0);
    manager.accept(mark);
}

// The build description of the product's own release build among the loaded
// components (an add-on's build, attached to the same release, does not
// count); null when the tree holds none.
const BuildInfFile* releaseDescription(ComponentManager& manager, const std::string& productId) {
    class Finder : public ComponentManager::Visitor {
    public:
        explicit Finder(const std::string& productId) : productId(productId) {}
        void visitComponent(YbComponent& component) override {
            if (found) return;
            const std::shared_ptr<Build>& build = component.getBuild();
            const std::shared_ptr<Release> release = build->getParent();
            if (!release || !release->prod() || release->prod()->id != productId ||
                !build->buildInfFile)
                return;
            const BuildList& own = release->builds;
            if (std::find(own.begin(), own.end(), build) != own.end())
                found = build->buildInfFile.get();
        }
        const std::string& productId;
        const BuildInfFile* found = nullptr;
    } finder(productId);
    manager.accept(finder);
    return finder.found;
}

}  // namespace

void applyInstallationType(ComponentManager& manager, std::string typeName,
                           const std::string& productId) {
    toLower(typeName);
    if (typeName == "full") {
        ComponentManager::setCheckedAll(manager.roots, true, "");
        return;
    }
    InstTypesData::product_t* product = manager.instTypesData.lookupProduct(productId);
    // The table holds the products installed for the first time. A product
    // whose release is installed already, whole or in part (a run repeated
    // after a success, a failure or an interruption), offers the same types
    // from its build description: the components of the type that are not up
    // to date are checked, so the run installs what is missing, or finds that
    // everything is installed.
    std::optional<InstTypesData::product_t> installed;
    if (!product) {
        const BuildInfFile* description = releaseDescription(manager, productId);
        if (!description) manager.instTypesData.findProduct(productId);  // raises
        Log(2) << "Installation type '" << typeName << "' of product " << productId
               << ", whose release is installed: its components that are not up to date are "
                  "selected\n";
        installed =
            InstTypesData::product_t{productId, productId, InstTypesData::typesOf(*description)};
        product = &*installed;
    }
    if (typeName == "custom") {
        std::vector<std::string> names;
        if (!product->types.empty()) names = product->types.front().components;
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
    markNames(manager, productId, InstTypesData::findType(*product, typeName).components);
}

bool applyConsoleInstallationType(ComponentManager& manager, const std::string& typeName,
                                  const std::string& productId) {
    ComponentManager::setCheckedAll(manager.roots, false, productId);
    if (typeName == "Full") {
        ComponentManager::setCheckedAll(manager.roots, true, productId);
        return false;
    }
    InstTypesData::product_t& product = manager.instTypesData.findProduct(productId);
    if (typeName == "Custom") {
        const std::vector<std::string> names = product.types.at(0).components;
        if (names.empty())
            ComponentManager::setCheckedAll(manager.roots, true, productId);
        else
            markNames(manager, productId, names);
        return true;
    }
    markNames(manager, productId, InstTypesData::findType(product, typeName).components);
    return false;
}
