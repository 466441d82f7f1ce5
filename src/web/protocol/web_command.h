// The commands of the web protocol: what the pages may ask of the backend,
// each by the name that travels in the request's `command` element.
#pragma once

#include <optional>
#include <string>

enum class WebCommand {
    GetCurrentPage,
    SetLocale,
    GetReleasesList,
    GetPreferences,
    SetPreferences,
    ProductSelection,
    GetComponentsList,
    GetComponentsForUpdate,
    ComponentSelection,
    GetComponentsSettings,
    SetComponentParams,
    GetProgress,
    GetProgressDelta,
    GetLog,
    GetProductIcon,
    Cancel,
    Clear,
    Exit,
    AnotherCommand,
};

// The command's name in a request ("get_current_page", ...).
const char* commandName(WebCommand command);
// The command of a name; none for a name that is no command.
std::optional<WebCommand> commandNamed(const std::string& name);
