/*
 * Holds a catalogue product's data and finds its installed version by asking a query object about
 * each key package in turn. The query may read the system's package tool directly through a
 * repository.
 */
#include "catalog/product.h"

#include <utility>

#include "packages/repository.h"

Product::Product(std::string id, std::string name,
                 std::vector<std::vector<std::string>> keypackages,
                 std::vector<std::string> upgradeCodes, std::vector<std::string> productCodes,
                 std::string active_icon, std::string disabled_icon, std::string product_site,
                 std::vector<std::string> incompatibleProducts)
    : id(std::move(id)),
      name(std::move(name)),
      _keypackages(std::move(keypackages)),
      upgradeCodes(std::move(upgradeCodes)),
      productCodes(std::move(productCodes)),
      active_icon(std::move(active_icon)),
      disabled_icon(std::move(disabled_icon)),
      product_site(std::move(product_site)),
      incompatibleProducts(std::move(incompatibleProducts)) {}

std::string Product::detectInstalledVersion(GetSystemPackage& query) const {
    // Groups, and the names inside them, are tried in catalogue order, and the first non-empty
    // answer wins, so a package of an earlier group hides any later one.
    for (const auto& group : _keypackages) {
        for (const auto& name : group) {
            std::string version = query(name);
            if (!version.empty()) return version;
        }
    }
    return {};
}

std::string Product::GetPkgVerDirectlyFromSystem::operator()(const std::string& packageName) {
    // The repository pointer is dereferenced, so it must be non-null.
    return repository->getPkgVersionFromSystemDirectly(packageName);
}
