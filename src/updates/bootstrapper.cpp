// Reading, gathering and running the bootstrap actions of the components.
#include "updates/bootstrapper.h"

#include <tinyxml.h>

#include <algorithm>

#include "common/checked_pointer.h"
#include "components/component_manager.h"
#include "core/log.h"
#include "core/tinybind.h"
#include "installers/bootstrap_sequences.h"
#include "sys/exec_cmd.h"
#include "sys/host_utils.h"

namespace Bootstrapper {

namespace {

// Collects the accepted actions of every component of a walk.
class SequenceGetter : public ComponentManager::Visitor {
public:
    SequenceGetter(const SequenceMatch& key, ConstActions& out) : key(key), out(out) {}
    void visitComponent(YbComponent& component) override {
        getComponentActions(component, key, out);
    }

private:
    SequenceMatch key;
    ConstActions& out;
};

// Runs the actions in order; false at the first one that fails.
bool runAll(const ConstActions& actions) {
    for (const Action* action : actions) {
        if (!action->execute()) return false;
    }
    return true;
}

}  // namespace

bool Action_ExecCmd::execute() const {
    Log(3) << " Execute action command: " << exec_cmd << std::endl;
    return executeCommand(exec_cmd.c_str(), true, false) == 0;
}

bool SequenceMatch::accepts(const Action& action) const {
    return action.sequence == sequence && action.stage == stage && action.operation == operation;
}

void parseActions(ActionList& actions, const TiXmlElement* bootstrapper) {
    // The reader takes a mutable handle but only reads through it.
    tinybind::element parent(const_cast<TiXmlElement*>(bootstrapper));
    if (parent.empty()) throw tinybind::err(0, "no element pointer");
    for (tinybind::children child = tinybind::findChild(parent, "action"); child; ++child) {
        const tinybind::element element(child.current);
        auto action = std::make_shared<Action_ExecCmd>();
        action->sequence = tinybind::getRequiredAttribute(element, "sequence");
        const char* stage = child->Attribute("stage");
        action->stage = stage ? stage : stage_execute;
        if (const char* order = child->Attribute("sequence-order"))
            action->sequence_order = static_cast<int>(parseInteger(order));
        const char* operation = child->Attribute("operation");
        action->operation = operation ? operation : op_install;
        action->exec_cmd = tinybind::getRequiredAttribute(element, "exec-cmd");
        Log(3) << " add action sequence: " << action->sequence
               << ", sequence_order:" << action->sequence_order
               << ", operation:" << action->operation << ", stage:" << action->stage
               << ", exec_cmd: " << action->exec_cmd << std::endl;
        actions.push_back(std::move(action));
    }
}

void getComponentActions(const YbComponent& component, SequenceMatch& key, ConstActions& out) {
    if (!component.checked || component.bootstrapperActions.empty()) return;
    key.operation = op_install;
    Log(3) << component.name << ": get component specific actions for " << key.sequence << "/"
           << key.stage << "/" << key.operation << std::endl;
    for (const auto& action : component.bootstrapperActions) {
        if (key.accepts(*action)) out.push_back(action.get());
    }
}

void getActionsSequence(const ComponentManager* manager, const SequenceMatch& key,
                        ConstActions& out) {
    checked_pointer<const ComponentManager> tree(manager);
    SequenceGetter getter(key, out);
    tree->accept(getter);
    // Actions of one order keep the order of the tree, so a run is repeatable.
    std::stable_sort(out.begin(), out.end(), [](const Action* a, const Action* b) {
        return a->sequence_order < b->sequence_order;
    });
}

bool executeSequence(const ComponentManager* manager, const std::string& sequence) {
    SequenceMatch key{sequence, stage_execute, ""};
    ConstActions actions;
    getActionsSequence(manager, key, actions);
    const bool outcome = runAll(actions);

    key.stage = outcome ? stage_commit : stage_rollback;
    actions.clear();
    getActionsSequence(manager, key, actions);
    runAll(actions);
    return outcome;
}

void useForInstallers() { BootstrapSequences::setRunner(&executeSequence); }

bool validate(const YbComponent& component) {
    SequenceMatch key{seq_validate, stage_execute, ""};
    ConstActions actions;
    getComponentActions(component, key, actions);
    return runAll(actions);
}

}  // namespace Bootstrapper
