// The questions a back end may put to the user in the middle of its own work
// (the FreeBSD ports configurator asks whether a ports tree of foreign origin
// stays). The front end that drives the installation hands its answerer to
// the installation run, which hands it to the back end it makes: the console
// wizard asks on the terminal; the batch command line and the web interface
// have nobody to ask there, and the back end decides by the settings it was
// given.
#pragma once

#include <optional>
#include <string>

class BackendQuestions {
public:
    virtual ~BackendQuestions() = default;
    // The answer to a yes/no question that only the whole word "Yes"
    // answers yes: true for yes, false for no, nothing when nobody can be
    // asked. Raises what asking raises (the end of input, a cancel).
    virtual std::optional<bool> strongYesNo(const std::string& question) = 0;
};

// The answerer of a front end with nobody to ask: it answers nothing.
class UnattendedQuestions : public BackendQuestions {
public:
    std::optional<bool> strongYesNo(const std::string&) override { return std::nullopt; }
};
