// The table of installation types per product.
#include "components/inst_types_data.h"

#include "catalog/build.h"
#include "catalog/build_inf_file.h"
#include "catalog/release.h"
#include "core/error.h"

namespace {

// Letters A-Z and a-z match each other whatever the locale; other bytes only themselves.
bool equalAsciiNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

void InstTypesData::addType(const Build& build, const type_t& type) {
    std::shared_ptr<Release> release = build.getParent();
    // The product id is the key for grouping, so a build with no release or product is refused
    // before any entry changes.
    if (!release || !release->product)
        throw error(3, 1, 1, 3) << internalErrorText("InstTypesData", 31) << ".";
    const Product& product = *release->product;
    // The search is linear, which keeps entries in order of first appearance; a later type for a
    // known id joins that entry instead of making a second one.
    for (product_t& entry : products) {
        if (entry.id == product.id) {
            entry.types.push_back(type);
            return;
        }
    }
    // A new product is stored with its display name taken from this first type's build.
    products.push_back(product_t{product.id, product.name, {type}});
}

InstTypesData::product_t* InstTypesData::lookupProduct(const std::string& productId) {
    for (product_t& entry : products) {
        if (entry.id == productId) return &entry;
    }
    return nullptr;
}

InstTypesData::product_t& InstTypesData::findProduct(const std::string& productId) {
    if (product_t* entry = lookupProduct(productId)) return *entry;
    throw error(3, 1, 1, 3) << "InstTypes data: can't get product by id='" << productId << "'";
}

InstTypesData::type_t& InstTypesData::findType(product_t& product, const std::string& name) {
    // The empty name is rejected before the search, so it is reported as a bad request rather than
    // as an unknown type.
    if (name.empty()) throw error(3, 1, 1, 3) << "InstTypes data: tname is empty in request";
    for (type_t& type : product.types) {
        // The first match wins. Because "Full" and "Custom" come after the declared types, a
        // declared type named "full" shadows the built-in one.
        if (equalAsciiNoCase(type.name, name)) return type;
    }
    throw error(3, 1, 1, 3) << "InstTypes data: can't get install type from product: " << product.id
                            << "/" << name;
}

std::vector<InstTypesData::type_t> InstTypesData::typesOf(const BuildInfFile& description) {
    std::vector<type_t> types;
    for (const auto& type : description.installation_types)
        types.push_back({type.name, type.description, 0, type.components});
    // Kinds 1 and 2 mark the built-ins; their component lists stay empty.
    types.push_back({"Full", "Install all components.", 1, {}});
    types.push_back(
        {"Custom", "Custom components selection. Recommended only for experienced users.", 2, {}});
    return types;
}
