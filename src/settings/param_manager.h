// The settings of one run: built from the settings descriptions of the loaded
// builds, walked by visitors in a fixed order, filled from the options, and,
// when the run ends, saved as answers for the next run while the export files
// written for the products are removed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "settings/param.h"

class ComponentManager;
class TiXmlElement;

class ParamManager {
public:
    using Settings = std::vector<std::shared_ptr<Param>>;
    // product id -> setting id -> value
    using OptionMap = std::map<std::string, std::map<std::string, std::string>>;

    // What a walk over the settings reports. A visitor keeps what it gathers
    // in its own members; `begin` and `end` come whatever else is delivered.
    class Visitor {
    public:
        virtual void begin() {}
        virtual void visit(const std::shared_ptr<Param>& setting) = 0;
        virtual void enterSubParams(const std::shared_ptr<Param>&) {}
        virtual void enterBranch(const std::shared_ptr<Param>&, const std::string&) {}
        virtual void leaveBranch(const std::shared_ptr<Param>&, const std::string&) {}
        virtual void leaveSubParams(const std::shared_ptr<Param>&) {}
        virtual void end() {}
        virtual ~Visitor() = default;
    };

    // The visitors that move values in and out (settings/param_files.h).
    class ParamLoader;
    class ParamFileSaver;
    class ParamFileExport;

    // The most recently made manager, or null; defaults expand through it.
    static ParamManager* current;

    ParamManager();
    // Saves the answers, removes the export files and gives up `current`.
    // Failures are logged, never raised.
    ~ParamManager();
    ParamManager(const ParamManager&) = delete;
    ParamManager& operator=(const ParamManager&) = delete;

    // The settings of one component from its "settings" element, appended to
    // the top-level list in document order. Raises `error` or tinybind::err
    // for a faulty description; what was read before the fault stays.
    void loadComponentSettings(checked_pointer<YbComponent> component, TiXmlElement* settings);
    // The setting or group of one element with its nested settings, appended
    // to the top-level list (no parent) or to the parent's branch `key`.
    void create(checked_pointer<YbComponent> component, TiXmlElement* element,
                const std::shared_ptr<Param>& parent, const std::string& key);
    // One "setting" element: the object of its type with its texts, behaviour
    // and default, without nested settings.
    std::shared_ptr<Param> createSetting(checked_pointer<YbComponent> component,
                                         TiXmlElement* element);
    // The text of the `child` elements of `element` for the current message
    // language: the last one whose "lang" matches, else the first one.
    static std::string get_localized_text_from_subnode(TiXmlElement* element,
                                                       const std::string& child);

    // The macros, then the references "[id]" to top-level settings, replaced
    // in place by their values (or defaults).
    void substituteMacros(std::string& text) const;
    // A copy of `text` expanded by the current manager; unchanged without one.
    static std::string expandDefault(const std::string& text);

    // Walks the settings depth-first from `start` (null: from the first),
    // passing over, when `onlyChecked`, the top-level settings of components
    // not selected in this run. Errors of the visitor leave at once.
    void accept(Visitor& visitor, const std::shared_ptr<Param>& start, bool onlyChecked) const;

    // Components owning at least one writable top-level setting.
    int countComponentsWithParams() const;
    // Components whose writable top-level settings are all defined.
    int countComponentsWithDefinedParams() const;

    // Reads the installed state of every checked component, so that settings
    // are never used before the states they depend on are computed: raises
    // the component's internal error when one was not.
    void investigateComponentsStatus(const ComponentManager* components) const;

    // Sets the settings from the options' values (all components).
    void loadParams();
    // Writes the values of the selected components to the products' export
    // files. Raises `error` when a file cannot be written; the files written
    // before are still removed at the end of the run.
    void exportParams();

    const Settings& getSettings() const { return settings; }
    const std::vector<std::string>& getExportedFiles() const { return exportedFiles; }

private:
    void walk(Visitor& visitor, const std::shared_ptr<Param>& setting,
              const std::shared_ptr<Param>& start, bool& visiting) const;
    void saveParams();

    Settings settings;
    std::vector<std::string> exportedFiles;
};

// A required attribute holding "true"/"yes" or "false"/"no"; raises
// tinybind::err when it is missing or holds another word.
bool boolAttribute(TiXmlElement* element, const std::string& name);
