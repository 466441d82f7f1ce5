/*
 * Writes the installation types of every product in the component manager's installation-types
 * table, either as one XML "products" element with a "product" child per product holding its typed
 * entries, or as plain text with a heading line per product and an indented "name - description"
 * line per type. The manager is only read.
 */
#include "driver/installation_types_reporter.h"

#include <tinyxml.h>

#include "components/component_manager.h"
#include "core/error.h"

InstallationTypesReporter::InstallationTypesReporter(ComponentManager* components)
    : Reporter(ok, "", ""), components(components) {}

InstallationTypesReporter::~InstallationTypesReporter() = default;

std::ostream& InstallationTypesReporter::put(std::ostream& out) const {
    const auto& products = components->instTypesData.products;
    // An empty table is a user error, raised before anything reaches `out`.
    if (products.empty())
        throw error(2, 1, 1, 1)
            << "Installation types may be showed only for no yet installed products.\n";
    if (xml_output) {
        TiXmlElement list("products");
        for (const auto& product : products) {
            TiXmlElement element("product");
            element.SetAttribute("id", product.id);
            element.SetAttribute("name", product.name);
            TiXmlElement types("installation_types");
            for (const auto& type : product.types) {
                TiXmlElement entry("type");
                entry.SetAttribute("name", type.name);
                entry.SetAttribute("description", type.description);
                types.InsertEndChild(entry);
            }
            element.InsertEndChild(types);
            list.InsertEndChild(element);
        }
        return putXml(out, &list);
    }
    // Text form: a product with no types still gets its heading line.
    for (const auto& product : products) {
        out << "Installation types for " << product.name << ":\n";
        for (const auto& type : product.types)
            out << "     " << type.name << " - " << type.description << "\n";
    }
    return out;
}
