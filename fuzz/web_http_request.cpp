// The web server's reading of what a browser sends past the connection front
// (whose reading of the request head has a target of its own): the Cookie
// header with its session id, and the URL-encoded query and form data as
// every page's form reader takes it apart into its request to the backend.
#include "core/error.h"
#include "fuzz_support.h"
#include "web/server/components_page.h"
#include "web/server/iup_page.h"
#include "web/server/preferences_page.h"
#include "web/server/sessions.h"
#include "web/server/settings_page.h"
#include "web/server/shttpd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int length = static_cast<int>(bytes.size());

    WebSession* session = nullptr;
    checkSession(bytes.c_str(), session);
    if (sessionTable.size() > maxSessions) std::abort();

    char value[20];
    shttpd_get_var("password", bytes.data(), length, value, sizeof value);
    // A malformed list of ids is refused with an error, which the page shows.
    const auto read = [](auto&& reader) {
        try {
            reader();
        } catch (const error&) {
        }
    };
    read([&] { productSelectionRequest(bytes.data(), length); });
    read([&] { componentSelectionRequest(bytes.data(), length); });
    read([&] { settingsRequest(bytes.data(), length); });
    read([&] { setPreferencesRequest(preferencesFromForm(bytes.data(), length)); });
    return 0;
}
