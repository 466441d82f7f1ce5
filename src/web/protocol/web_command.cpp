/*
 * Maps each protocol command to its request name through one table whose row index equals the
 * enumerator's value. commandName indexes the table directly, and commandNamed searches it by
 * name. A compile-time check keeps the table's order and length matched to the enumeration.
 */
#include "web/protocol/web_command.h"

#include <iterator>

namespace {

struct CommandEntry {
    WebCommand command;
    const char* name;
};

// In the order of the enumeration, so that a command's row is its number.
constexpr CommandEntry commandTable[] = {
    {WebCommand::GetCurrentPage, "get_current_page"},
    {WebCommand::SetLocale, "set_locale"},
    {WebCommand::GetReleasesList, "get_releases_list"},
    {WebCommand::GetPreferences, "get_preferences"},
    {WebCommand::SetPreferences, "set_preferences"},
    {WebCommand::ProductSelection, "product_selection"},
    {WebCommand::GetComponentsList, "get_components_list"},
    {WebCommand::GetComponentsForUpdate, "get_components_for_update"},
    {WebCommand::ComponentSelection, "component_selection"},
    {WebCommand::GetComponentsSettings, "get_components_settings"},
    {WebCommand::SetComponentParams, "set_component_params"},
    {WebCommand::GetProgress, "get_progress"},
    {WebCommand::GetProgressDelta, "get_progress_delta"},
    {WebCommand::GetLog, "get_log"},
    {WebCommand::GetProductIcon, "get_product_icon"},
    {WebCommand::Cancel, "cancel"},
    {WebCommand::Clear, "clear"},
    {WebCommand::Exit, "exit"},
    {WebCommand::AnotherCommand, "another_command"},
};

constexpr bool tableInOrder() {
    for (std::size_t i = 0; i < std::size(commandTable); ++i)
        if (static_cast<std::size_t>(commandTable[i].command) != i) return false;
    return true;
}
// Adding a command means adding its row at the same position, with AnotherCommand kept as the last
// row, or compilation fails.
static_assert(tableInOrder() &&
              std::size(commandTable) == static_cast<std::size_t>(WebCommand::AnotherCommand) + 1);

}  // namespace

const char* commandName(WebCommand command) {
    return commandTable[static_cast<std::size_t>(command)].name;
}

// A linear, exact, case-sensitive match; an unknown name gives nullopt.
std::optional<WebCommand> commandNamed(const std::string& name) {
    for (const CommandEntry& entry : commandTable)
        if (name == entry.name) return entry.command;
    return std::nullopt;
}
