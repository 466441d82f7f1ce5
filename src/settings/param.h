// The settings that a component asks before it is installed. A setting offers
// a value to its own validation rule and keeps it only when the rule accepts
// it; it has an optional default, whose macros are expanded when it is read,
// and becomes read-only once a component that owns it is already installed.
// Settings with branches (groups, booleans, enums) hold further settings that
// apply only while their value selects that branch.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/checked_pointer.h"

class ParamKindVisitor;
class TiXmlElement;
class YbComponent;

class Param {
public:
    using Components = std::vector<checked_pointer<YbComponent>>;

    // Behaviour codes of the settings description: only regular settings are
    // saved as answers for the next run.
    enum Behaviour { BEHAVIOUR_REGULAR = 0, BEHAVIOUR_SECURE = 1, BEHAVIOUR_DETECTABLE = 2 };

    // A new setting is undefined, valid and without a default; `component`
    // declared it.
    Param(checked_pointer<YbComponent> component, const std::string& id);
    virtual ~Param();
    Param(const Param&) = delete;
    Param& operator=(const Param&) = delete;

    // The type word of the kind, as the settings description writes it.
    virtual const char* getType() const = 0;
    // Hands the setting to the member of `visitor` for its kind.
    virtual void accept(ParamKindVisitor& visitor) const = 0;
    // Whether the setting stands for a usable value; this version: whether a
    // value was ever accepted. Settings with branches also ask the settings
    // of the branch that their value selects.
    virtual bool isDefined() const;
    // Whether `candidate` is acceptable; may explain a refusal in the
    // validation message. Never raises for a value it refuses.
    virtual bool validate(const std::string& candidate) = 0;
    // Stores an accepted value.
    virtual void assign(const std::string& accepted);
    // Whether the value must be kept from the log, the answers file and
    // files that others may read.
    virtual bool holdsSecret() const;

    void setTexts(const std::string& name, const std::string& description,
                  const std::string& errorMessage);
    void setDefault(const std::string& text);
    // The detection element and lock flag of a detectable setting; nothing
    // uses them, so nothing is kept.
    void setLock(const TiXmlElement* detection, bool lock);
    void setBehaviour(int code) { behaviour = code; }

    // Offers a value: true when accepted and stored. A refused value leaves
    // the earlier one in place. Raises `error` on a read-only setting.
    bool setValue(const std::string& text);
    // The default with its macros and setting references expanded. Raises
    // `error` when there is no default, or when defaults refer to each other
    // in a circle.
    std::string getDefault() const;
    // The value when defined, else the default when there is one, else "".
    std::string getValueOrDefault() const;
    // Read-only once an owning component is to be upgraded or is up to date;
    // asks the components every time.
    bool is_readonly() const;
    const Components& getComponents() const;
    bool hasUncheckedComponent() const;

    const std::string& getValue() const { return value; }
    const std::string& getOfferedValue() const { return offeredValue; }
    const std::string& getValidationMessage() const { return validationMessage; }
    const std::string& getId() const { return id; }
    const std::string& getDefaultValue() const { return defaultValue; }
    bool hasDefaultValue() const { return hasDefault; }
    bool isValid() const { return valid; }
    const std::string& getName() const { return name; }
    const std::string& getDescription() const { return description; }
    const std::string& getErrorMessage() const { return errorMessage; }
    bool isUnset() const { return unset; }
    int getBehaviour() const { return behaviour; }
    // What a refusal shows, on the console, on the web page and in the log:
    // the description's error message and the reason of the last refusal,
    // joined by " - " when both are there.
    std::string getRefusalText() const;

protected:
    // For the validation rules: `accepted` as it is, with the catalog text of
    // `reasonKey` as the validation message when it is false (none when true).
    bool explainRefusal(bool accepted, const char* reasonKey);

    std::string value;
    std::string offeredValue;
    std::string validationMessage;
    std::string id;
    std::string defaultValue;
    bool hasDefault = false;
    bool valid = true;
    Components components;
    std::string name;
    std::string description;
    std::string errorMessage;
    bool unset = true;
    int behaviour = BEHAVIOUR_REGULAR;
};

// A setting with branches of child settings, keyed by the value that selects
// them.
class SubParams : public Param {
public:
    using Branch = std::vector<std::shared_ptr<Param>>;

    SubParams(checked_pointer<YbComponent> component, const std::string& id);

    // Defined when a value was accepted and every setting of the branch that
    // it selects is defined (a value without a branch needs nothing more).
    bool isDefined() const override;
    // Raises: only the kinds with values of their own validate.
    bool validate(const std::string& candidate) override;

    void addToBranch(const std::string& key, const std::shared_ptr<Param>& child);
    // In ascending byte order.
    std::vector<std::string> getBranchKeys() const;
    // A copy of the branch's list; an absent key is an internal error.
    Branch getBranch(const std::string& key) const;

protected:
    std::map<std::string, Branch> branches;
};

// Settings shown together; all in the branch of the empty key. A group never
// takes a value of its own.
class ParamGroup : public SubParams {
public:
    using SubParams::SubParams;
    const char* getType() const override { return "__group_no_type__doh1Oolo__"; }
    void accept(ParamKindVisitor& visitor) const override;
};

// A yes/no setting; its children apply when it is "true".
class ParamBool : public SubParams {
public:
    using SubParams::SubParams;
    const char* getType() const override { return "boolean"; }
    void accept(ParamKindVisitor& visitor) const override;
    // "true", "y", "yes", "false", "n" or "no" in any letter case.
    bool validate(const std::string& candidate) override;
    // Stores exactly "true" or "false".
    void assign(const std::string& accepted) override;
};

// A choice among fixed ids; a choice may have children of its own.
class ParamEnum : public SubParams {
public:
    // (choice id, localised choice name)
    using Choices = std::vector<std::pair<std::string, std::string>>;

    using SubParams::SubParams;
    const char* getType() const override { return "enum"; }
    void accept(ParamKindVisitor& visitor) const override;
    // One of the choice ids, exactly.
    bool validate(const std::string& candidate) override;
    void setChoices(const Choices& list) { choices = list; }
    const Choices& getChoices() const { return choices; }

private:
    Choices choices;
};

// A text to show; takes any value.
class ParamStatic : public Param {
public:
    using Param::Param;
    const char* getType() const override { return "static-text"; }
    void accept(ParamKindVisitor& visitor) const override;
    bool validate(const std::string&) override { return true; }
};

// A value the user is not asked for; takes any value.
class ParamHidden : public Param {
public:
    using Param::Param;
    const char* getType() const override { return "__type_hidden__tei9Rae9__"; }
    void accept(ParamKindVisitor& visitor) const override;
    bool validate(const std::string&) override { return true; }
};
