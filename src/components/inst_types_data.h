// The installation types of the loaded products: named presets of components
// for a product installed for the first time, as the build descriptions
// declare them, followed by the built-in "Full" and "Custom".
#pragma once

#include <string>
#include <vector>

class Build;
class BuildInfFile;

class InstTypesData {
public:
    struct type_t {
        std::string name;  // matched without regard to case
        std::string description;
        int kind = 0;  // 0 declared by the build description, 1 "Full", 2 "Custom"
        std::vector<std::string> components;  // empty for "Full" and "Custom"
    };
    struct product_t {
        std::string id;
        std::string name;  // the product's display name
        std::vector<type_t> types;
    };

    // Appends the type to the entry of the product of the build's release,
    // making the entry when it is new. A build without a release or product is
    // an internal error.
    void addType(const Build& build, const type_t& type);
    // The entry of the product; an internal error when there is none.
    product_t& findProduct(const std::string& productId);
    // The entry of the product; null when there is none.
    product_t* lookupProduct(const std::string& productId);
    // The product's first type of that name, ASCII letters compared without
    // case; an internal error for an empty name or when there is none.
    static type_t& findType(product_t& product, const std::string& name);
    // The types that a build description offers: the ones it declares, in
    // document order, then the built-in "Full" and "Custom".
    static std::vector<type_t> typesOf(const BuildInfFile& description);

    // One entry per product, in the order of their first type.
    std::vector<product_t> products;
};
