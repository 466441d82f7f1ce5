// The data of one installable component of a product build, as the build
// description gives it, and the tests of which package system the component
// belongs to (they choose the configurator and the installer). The component
// tree's YbComponent derives from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Package;
namespace Bootstrapper {
class Action;
}

class Component {
public:
    using Names = std::vector<std::string>;

    // Fills name, description, environment and key-package sets; every other
    // field stays empty until the build loader fills it.
    Component(const std::string& name, const std::string& description,
              const std::string& environment, const std::vector<Names>& keyPackageSets);
    ~Component();

    // Whether the first build package is of the kind named (a subclass
    // counts); a null first entry gives false. A component without packages
    // throws "err_empty_comp" with its name.
    bool isStdPackage() const;
    bool isPkgPackage() const;
    bool isDebPackage() const;
    bool isRPMPackage() const;

    bool component1 = false;  // declared as a "component_1" element
    bool legacy = false;
    std::vector<Package*> buildPackages;         // not owned
    std::vector<Package*> bootstrapperPackages;  // not owned
    // The bootstrap actions, in the order of the build description; each
    // belongs to this component alone (the bootstrapper of the micro-update
    // layer makes them, the component keeps them alive).
    std::vector<std::shared_ptr<Bootstrapper::Action>> bootstrapperActions;
    Names hardwiredWith;
    Names requirements;
    Names exPackages;
    Names rmPackages;
    std::string name;
    std::string description;
    std::string environment;  // empty for every host, else the kind of host
    std::vector<Names> keyPackageSets;
    Names nimboTemplates;  // the container product's package templates

private:
    const Package* firstPackage() const;
};
