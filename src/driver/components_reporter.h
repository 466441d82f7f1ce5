// The report of the component tree of the selected releases
// (--show-components): every component with its state and, with
// --show-options, its settings with their current or default values (text
// form only); in XML, per selected release, its components with versions,
// build times and dependencies.
#pragma once

#include <ostream>

#include "common/checked_pointer.h"
#include "driver/reporter.h"
#include "settings/param_manager.h"

class BuildManager;
class ComponentManager;
class Repository;
class YbComponent;

class ComponentsReporter : public Reporter {
public:
    // Writes the settings of one component, each followed by the branches of
    // settings that its value (or, without one, every value) opens.
    class OptionsPrinter : public ParamManager::Visitor {
    public:
        OptionsPrinter(const YbComponent& component, std::ostream& out);
        ~OptionsPrinter() override;

        // Raises an internal error for a setting without an owning component,
        // and for a boolean whose value is neither "true" nor "false".
        void visit(const std::shared_ptr<Param>& setting) override;
        void enterBranch(const std::shared_ptr<Param>& setting, const std::string& key) override;
        void leaveBranch(const std::shared_ptr<Param>& setting, const std::string& key) override;

    private:
        // The option, its choices and its value (a secret masked).
        void print(const Param& setting);

        const YbComponent& component;
        std::ostream& out;
        int indent = 4;
        // Whether the setting visited last belongs to the component.
        bool printing = false;
    };

    // None of the inputs is owned; each is tested for null where it is used.
    ComponentsReporter(Repository* repository, BuildManager* catalogue,
                       ComponentManager* components, ParamManager* settings);
    ~ComponentsReporter() override;

    // Raises the component's internal error for an installed state that was
    // not computed, and `error` (internal) for --show-options in XML form.
    std::ostream& put(std::ostream& out) const override;

private:
    checked_pointer<Repository> repository;
    checked_pointer<BuildManager> catalogue;
    checked_pointer<ComponentManager> components;
    checked_pointer<ParamManager> settings;
};
