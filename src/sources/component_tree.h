// What the package sources read of the run's component tree. The tree itself
// (ComponentManager) is built above the sources; it offers this walk so that
// the source of installed standard products and the add-on switching can read
// each component's build, selection and packages without knowing the tree.
#pragma once

#include <memory>

class Build;
class Component;

class ComponentTree {
public:
    // One visit per component of the tree, members of radio groups and
    // children of sub-groups included, in the tree's own order.
    class Visitor {
    public:
        virtual ~Visitor() = default;
        // `build` is the build the component was loaded from (null when it has
        // none); `checked` whether the component is selected for installation.
        virtual void visitComponent(const Component& component, const std::shared_ptr<Build>& build,
                                    bool checked) = 0;
    };

    virtual ~ComponentTree() = default;
    // Runs the visitor over every component; an exception of the visitor ends
    // the walk and passes through.
    virtual void acceptComponents(Visitor& visitor) const = 0;
};
