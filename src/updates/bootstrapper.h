// Bootstrap actions: shell commands that a build description attaches to a
// component, run around the installation of packages. An action belongs to a
// sequence ("prep" before the packages, "post" after them), to a stage of it
// ("execute", then "commit" when every "execute" action succeeded or
// "rollback" when one failed) and carries an order number across the whole
// selection. The actions live in the components; the operations here gather
// those of the checked components, order them and run them.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ComponentManager;
class TiXmlElement;
class YbComponent;

namespace Bootstrapper {

// The names of sequences, operations and stages.
inline const std::string seq_validate = "validate";
inline const std::string seq_prep = "prep";
inline const std::string seq_post = "post";
inline const std::string op_install = "install";
inline const std::string op_remove = "remove";
inline const std::string stage_execute = "execute";
inline const std::string stage_rollback = "rollback";
inline const std::string stage_commit = "commit";

class Action {
public:
    virtual ~Action() = default;
    // Runs the action; true on success.
    virtual bool execute() const = 0;

    std::string sequence;
    std::string stage;
    int sequence_order = 0;
    std::string operation;
};

// The one kind of action: a command line for the shell.
class Action_ExecCmd : public Action {
public:
    // Runs exec_cmd with its output in the log at level 0; true when it exits
    // with 0. Errors of the command runner (no process, a signal, a cancel)
    // pass through.
    bool execute() const override;

    std::string exec_cmd;
};

using ActionList = std::vector<std::shared_ptr<Action>>;
using ConstActions = std::vector<const Action*>;

// The key of a search: an action matches when its sequence, stage and
// operation each equal the key's (exact, case-sensitive).
struct SequenceMatch {
    std::string sequence;
    std::string stage;
    std::string operation;

    bool accepts(const Action& action) const;
};

// Appends one command action per `action` child of `bootstrapper` (a
// component's `bootstrapper` element), in document order; other children are
// ignored. A missing `sequence` or `exec-cmd` attribute raises tinybind::err,
// a bad `sequence-order` "err_non_digit"; actions of earlier elements stay in
// `actions`. A null element raises tinybind::err 0.
void parseActions(ActionList& actions, const TiXmlElement* bootstrapper);

// Appends the actions of a checked component that `key` accepts, in their
// order, after setting the key's operation to "install" (only install actions
// are ever selected). An unchecked component, or one without actions, adds
// nothing and leaves the key as it is.
void getComponentActions(const YbComponent& component, SequenceMatch& key, ConstActions& out);

// Appends the accepted actions of every checked component of the tree (in the
// tree's visiting order), then sorts the whole list by sequence_order. The
// caller's key is not changed.
void getActionsSequence(const ComponentManager* manager, const SequenceMatch& key,
                        ConstActions& out);

// Runs the "execute" actions of `sequence` in order up to the first failure,
// then the "commit" actions (when none failed) or the "rollback" ones, again up
// to the first failure. True when every "execute" action succeeded; the result
// of the second stage is not used.
bool executeSequence(const ComponentManager* manager, const std::string& sequence);

// Makes executeSequence the runner through which the installers run their
// "prep" and "post" sequences; called once at start-up.
void useForInstallers();

// Runs the component's own "validate" actions in their order up to the first
// failure; true when none failed (also when it is not checked).
bool validate(const YbComponent& component);

}  // namespace Bootstrapper
