#include "sys/private_variables.h"

#include <map>
#include <mutex>

#include "sys/host_utils.h"

namespace {

std::mutex keptMutex;

std::map<std::string, std::string>& kept() {
    static auto* variables = new std::map<std::string, std::string>;  // read until exit
    return *variables;
}

}  // namespace

void takePrivateVariable(const char* name) {
    const std::string value = getEnv(name);
    unsetEnv(name);
    if (!value.empty()) setPrivateVariable(name, value);
}

std::string privateVariable(const char* name) {
    const std::lock_guard<std::mutex> guard(keptMutex);
    const auto found = kept().find(name);
    return found == kept().end() ? std::string() : found->second;
}

void setPrivateVariable(const char* name, const std::string& value) {
    const std::lock_guard<std::mutex> guard(keptMutex);
    if (value.empty())
        kept().erase(name);
    else
        kept()[name] = value;
}

std::vector<std::string> privateVariables() {
    const std::lock_guard<std::mutex> guard(keptMutex);
    std::vector<std::string> entries;
    for (const auto& [name, value] : kept()) entries.push_back(name + "=" + value);
    return entries;
}
