#include "web/server/request_origin.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "web/protocol/web_server_notes.h"

namespace {

int serverPort = webServerPort;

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

std::string withoutFinalDot(std::string name) {
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

// The names of this machine: its host name and the full name the system
// gives it. Looked up once; a name that cannot be looked up is left out.
const std::set<std::string>& machineNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> found = {"localhost", "localhost.localdomain"};
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return found;
        found.insert(withoutFinalDot(lowerTrimmed(name)));
        addrinfo hints{};
        hints.ai_flags = AI_CANONNAME;
        addrinfo* result = nullptr;
        if (::getaddrinfo(name, nullptr, &hints, &result) == 0) {
            if (result->ai_canonname != nullptr)
                found.insert(withoutFinalDot(lowerTrimmed(result->ai_canonname)));
            ::freeaddrinfo(result);
        }
        return found;
    }();
    return names;
}

// Whether a Host header ("name", "name:port", "[address]:port"; lower case)
// names this installer. An address is always ours: a browser that was sent
// to it and reached us has reached this installer. A name is ours only when
// it is one of this machine's: any other could be a stranger's name that
// points here.
bool isOwnHost(const std::string& host, bool https) {
    std::string name = host;
    std::string port = https ? "443" : "80";
    const std::size_t bracket = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
    }
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }) ||
        std::stoi(port) != serverPort)
        return false;
    unsigned char address[16];
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        return ::inet_pton(AF_INET6, name.substr(1, name.size() - 2).c_str(), address) == 1;
    if (::inet_pton(AF_INET, name.c_str(), address) == 1) return true;
    return machineNames().count(withoutFinalDot(name)) != 0;
}

}  // namespace

void setServerPort(int port) {
    serverPort = port;
    machineNames();
}

bool isSameOriginRequest(shttpd_arg* arg) {
    const char* host = shttpd_get_header(arg, "Host");
    if (host == nullptr) return false;
    const std::string server = lowerTrimmed(host);
    if (server.empty() || server.find_first_of("/?#@ ") != std::string::npos) return false;
    const bool https = shttpd_get_env(arg, "HTTPS") != nullptr;
    if (!isOwnHost(server, https)) return false;
    const std::string expected = normalOrigin((https ? "https://" : "http://") + server);

    std::string claimed;
    if (const char* origin = shttpd_get_header(arg, "Origin"))
        claimed = lowerTrimmed(origin);
    else if (const char* referer = shttpd_get_header(arg, "Referer"))
        claimed = originOf(lowerTrimmed(referer));
    return !claimed.empty() && normalOrigin(claimed) == expected;
}

bool isForeignRequest(shttpd_arg* arg) {
    if (const char* site = shttpd_get_header(arg, "Sec-Fetch-Site")) {
        const std::string value = lowerTrimmed(site);
        return value != "same-origin" && value != "none";
    }
    if (shttpd_get_header(arg, "Origin") == nullptr && shttpd_get_header(arg, "Referer") == nullptr)
        return false;
    return !isSameOriginRequest(arg);
}

void answerForeignRequest(shttpd_arg* arg) {
    shttpd_printf(arg,
                  "HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\n\r\n"
                  "This request did not come from a page of the installer.\n");
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}
