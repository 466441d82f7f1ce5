// A product of the catalogue (the control panel, the site builder, ...): its
// identity, the key packages whose installed version tells which release of it
// is on this server, and the products it must not share a server with.
#pragma once

#include <string>
#include <vector>

class Repository;

class Product {
public:
    // Answers a package name with that package's installed version text, or ""
    // when the package is not installed.
    class GetSystemPackage {
    public:
        virtual std::string operator()(const std::string& packageName) = 0;
        virtual ~GetSystemPackage() = default;
    };
    // Asks the system's package tool (rpm or dpkg-query) through the repository's
    // reader of installed packages.
    class GetPkgVerDirectlyFromSystem : public GetSystemPackage {
    public:
        explicit GetPkgVerDirectlyFromSystem(Repository* repository) : repository(repository) {}
        std::string operator()(const std::string& packageName) override;

    private:
        Repository* repository;  // not owned
    };

    Product(std::string id, std::string name, std::vector<std::vector<std::string>> keypackages,
            std::vector<std::string> upgradeCodes, std::vector<std::string> productCodes,
            std::string active_icon, std::string disabled_icon, std::string product_site,
            std::vector<std::string> incompatibleProducts);

    // Key-package groups, one per keypackages element of the catalogue. A product
    // read from a catalogue has a non-empty first group; one made from a single
    // build description may have none.
    const std::vector<std::vector<std::string>>& keypackages() const { return _keypackages; }

    // The first non-empty answer of `query` for the key packages, group by group
    // in catalogue order; "" when none is installed.
    std::string detectInstalledVersion(GetSystemPackage& query) const;

    std::string id;
    std::string name;
    std::vector<std::vector<std::string>> _keypackages;
    std::vector<std::string> upgradeCodes;
    std::vector<std::string> productCodes;
    std::string active_icon;
    std::string disabled_icon;
    std::string product_site;
    std::vector<std::string> incompatibleProducts;
};
