// The component tree as the package sources walk it.
#include "components/component_manager.h"

namespace {

// Adapts the manager's one-argument component visit to the tree visitor, which also receives each
// component's build and checked flag; the target is only referenced, so it must outlive the walk.
class Forward : public ComponentManager::Visitor {
public:
    explicit Forward(ComponentTree::Visitor& target) : target(target) {}
    void visitComponent(YbComponent& component) override {
        target.visitComponent(component, component.build, component.checked);
    }

private:
    ComponentTree::Visitor& target;
};

}  // namespace

void ComponentManager::acceptComponents(ComponentTree::Visitor& visitor) const {
    Forward forward(visitor);
    accept(forward);
}
