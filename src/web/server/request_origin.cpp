#include "web/server/request_origin.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string lowerTrimmed(const char* text) {
    std::string value = text;
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t") + 1);
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value;
}

// "scheme://host[:port]" without the scheme's own port, so that a browser that
// names it and one that leaves it out agree.
std::string normalOrigin(const std::string& origin) {
    struct DefaultPort {
        const char* scheme;
        const char* port;
    };
    for (const DefaultPort& known :
         {DefaultPort{"http://", ":80"}, DefaultPort{"https://", ":443"}}) {
        const std::string scheme = known.scheme;
        const std::string port = known.port;
        if (origin.compare(0, scheme.size(), scheme) == 0 && origin.size() > port.size() &&
            origin.compare(origin.size() - port.size(), port.size(), port) == 0)
            return origin.substr(0, origin.size() - port.size());
    }
    return origin;
}

// The origin part of an address: up to, not including, the path.
std::string originOf(const std::string& address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) return "";
    const std::size_t end = address.find_first_of("/?#", scheme + 3);
    return address.substr(0, end);
}

}  // namespace

bool isSameOriginRequest(shttpd_arg* arg) {
    const char* host = shttpd_get_header(arg, "Host");
    if (host == nullptr) return false;
    const std::string server = lowerTrimmed(host);
    if (server.empty() || server.find_first_of("/?#@ ") != std::string::npos) return false;
    const bool https = shttpd_get_env(arg, "HTTPS") != nullptr;
    const std::string expected = normalOrigin((https ? "https://" : "http://") + server);

    std::string claimed;
    if (const char* origin = shttpd_get_header(arg, "Origin"))
        claimed = lowerTrimmed(origin);
    else if (const char* referer = shttpd_get_header(arg, "Referer"))
        claimed = originOf(lowerTrimmed(referer));
    return !claimed.empty() && normalOrigin(claimed) == expected;
}

void answerForeignRequest(shttpd_arg* arg) {
    shttpd_printf(arg,
                  "HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\n\r\n"
                  "This request did not come from a page of the installer.\n");
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}
