// The registered runner of the bootstrap sequences.
#include "installers/bootstrap_sequences.h"

#include <mutex>

#include "common/checked_pointer.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"

namespace {

// Guards the registered runner. execute copies the runner under this lock and calls the copy after
// releasing it, so a setRunner from another thread never swaps a runner during a call.
std::mutex runnerMutex;
// A function-local static exists from its first use, so setRunner works even when it is called
// during static initialisation.
BootstrapSequences::Runner& registered() {
    static BootstrapSequences::Runner runner;
    return runner;
}

// Whether a checked component of the tree carries a bootstrap action.
class ActionsFinder : public ComponentManager::Visitor {
public:
    void visitComponent(YbComponent& component) override {
        if (component.checked && !component.bootstrapperActions.empty()) found = true;
    }
    bool found = false;
};

}  // namespace

namespace BootstrapSequences {

void setRunner(Runner runner) {
    std::lock_guard<std::mutex> guard(runnerMutex);
    registered() = std::move(runner);
}

bool execute(const ComponentManager* manager, const std::string& sequence) {
    checked_pointer<const ComponentManager> tree(manager);
    Runner runner;
    {
        std::lock_guard<std::mutex> guard(runnerMutex);
        runner = registered();
    }
    // A registered runner decides alone. The tree is scanned only when no runner is set.
    if (runner) return runner(tree.operator->(), sequence);
    ActionsFinder finder;
    tree->accept(finder);
    // Only checked components count; actions of unchecked components never make this an error.
    if (finder.found)
        throw error(3, 1, 1, 3) << internalErrorText("bootstrap_sequences.cpp", 46)
                                << ". No runner of bootstrap actions for the sequence '" << sequence
                                << "'.";
    Log(3) << "No bootstrap actions in the selected components for the sequence " << sequence
           << std::endl;
    return true;
}

}  // namespace BootstrapSequences
