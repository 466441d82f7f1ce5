// The settings whose values have a form to check: paths, web addresses, host
// and domain names, e-mail addresses, numbers, strings and passwords. Bounds
// and patterns are kept as the settings description writes them and read at
// each validation; a bound or pattern that cannot be read refuses the value.
// A refusal is explained in the validation message with the catalog's reason
// for the type (a path or password says which rule failed); a string, and a
// number beyond its bounds, leave it to the setting's own error message.
#pragma once

#include <string>

#include "settings/param.h"

class ParamPath : public Param {
public:
    ParamPath(checked_pointer<YbComponent> component, const std::string& id, bool mustExist);
    const char* getType() const override { return "path"; }
    void accept(ParamKindVisitor& visitor) const override;
    // A full path of letters, digits, '_', blanks, parentheses, backslashes,
    // slashes and hyphens, naming a directory when it exists at all; it must
    // exist when the description says so.
    bool validate(const std::string& candidate) override;
    // Stores the path without its trailing slashes ("/" stays "/").
    void assign(const std::string& accepted) override;

    bool getMustExist() const { return mustExist; }

private:
    bool mustExist;
};

class ParamUrl : public Param {
public:
    using Param::Param;
    const char* getType() const override { return "url"; }
    void accept(ParamKindVisitor& visitor) const override;
    // scheme "://" host, then a "/" somewhere after it.
    bool validate(const std::string& candidate) override;
};

class ParamHostname : public Param {
public:
    using Param::Param;
    const char* getType() const override { return "host-name"; }
    void accept(ParamKindVisitor& visitor) const override;
    // Two or more dot-separated labels, or any text that holds four
    // dot-separated groups of digits.
    bool validate(const std::string& candidate) override;
};

class ParamDomain : public Param {
public:
    using Param::Param;
    const char* getType() const override { return "domain-name"; }
    void accept(ParamKindVisitor& visitor) const override;
    // Two or more dot-separated labels.
    bool validate(const std::string& candidate) override;
};

class ParamEmail : public Param {
public:
    using Param::Param;
    const char* getType() const override { return "email"; }
    void accept(ParamKindVisitor& visitor) const override;
    // Exactly one "@" with text before and after it.
    bool validate(const std::string& candidate) override;
};

class ParamInteger : public Param {
public:
    ParamInteger(checked_pointer<YbComponent> component, const std::string& id,
                 const std::string& min, const std::string& max);
    const char* getType() const override { return "integer"; }
    void accept(ParamKindVisitor& visitor) const override;
    // What parseInteger reads (so also "" and "12-3"); `min` and `max` are
    // stored for the front ends and not applied.
    bool validate(const std::string& candidate) override;

    const std::string& getMin() const { return min; }
    const std::string& getMax() const { return max; }

private:
    std::string min;
    std::string max;
};

class ParamFloat : public Param {
public:
    ParamFloat(checked_pointer<YbComponent> component, const std::string& id,
               const std::string& min, const std::string& max);
    const char* getType() const override { return "float"; }
    void accept(ParamKindVisitor& visitor) const override;
    // A text that begins with a decimal number within the bounds given.
    bool validate(const std::string& candidate) override;

    const std::string& getMin() const { return min; }
    const std::string& getMax() const { return max; }

private:
    std::string min;
    std::string max;
};

class ParamString : public Param {
public:
    ParamString(checked_pointer<YbComponent> component, const std::string& id,
                const std::string& minLength, const std::string& maxLength,
                const std::string& regex);
    const char* getType() const override { return "string"; }
    void accept(ParamKindVisitor& visitor) const override;
    // Length in bytes within the bounds, and a match of the pattern.
    bool validate(const std::string& candidate) override;

    const std::string& getMinLength() const { return minLength; }
    const std::string& getMaxLength() const { return maxLength; }
    const std::string& getRegex() const { return regex; }

private:
    std::string minLength;
    std::string maxLength;
    std::string regex;
};

class ParamPassword : public Param {
public:
    ParamPassword(checked_pointer<YbComponent> component, const std::string& id,
                  const std::string& minLength, const std::string& maxLength,
                  const std::string& regex, const std::string& validateWithLogin);
    const char* getType() const override { return "password"; }
    void accept(ParamKindVisitor& visitor) const override;
    // As a string setting, each refusal explained.
    bool validate(const std::string& candidate) override;
    bool holdsSecret() const override { return true; }

    const std::string& getMinLength() const { return minLength; }
    const std::string& getMaxLength() const { return maxLength; }
    const std::string& getRegex() const { return regex; }
    const std::string& getValidateWithLogin() const { return validateWithLogin; }

private:
    std::string minLength;
    std::string maxLength;
    std::string regex;
    std::string validateWithLogin;
};
