#include "web/server/request_head.h"

#include <strings.h>

#include <algorithm>

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The characters of a token (a method, a field name).
bool isTokenCharacter(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return isTokenCharacter(static_cast<unsigned char>(c));
    });
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Fields that frame the message or concern only the connection to the front:
// the front answers for them itself and writes its own framing.
bool isHopField(std::string_view name) {
    for (const char* hop : {"Content-Length", "Transfer-Encoding", "Expect", "Connection",
                            "Keep-Alive", "Proxy-Connection", "TE", "Trailer", "Upgrade"})
        if (sameName(name, hop)) return true;
    return false;
}

constexpr const char* badRequest = "400 Bad Request";
constexpr const char* tooLarge = "431 Request Header Fields Too Large";

}  // namespace

const std::string* RequestHead::field(std::string_view name) const {
    for (const Field& f : fields)
        if (sameName(f.first, name)) return &f.second;
    return nullptr;
}

std::string RequestHead::text(const std::vector<Field>& added) const {
    std::string out = method + " " + target + " " + version + "\r\n";
    for (const Field& field : fields) {
        const bool replaced = std::any_of(added.begin(), added.end(), [&](const Field& a) {
            return sameName(a.first, field.first);
        });
        if (!replaced && !isHopField(field.first))
            out += field.first + ": " + field.second + "\r\n";
    }
    out += "Content-Length: " + std::to_string(contentLength.value_or(0)) + "\r\n";
    for (const auto& [name, value] : added) out += name + ": " + value + "\r\n";
    return out + "\r\n";
}

RequestHeadReader::State RequestHeadReader::refuse(const char* status) {
    refused = status;
    return state = State::Refused;
}

RequestHeadReader::State RequestHeadReader::read(std::string_view received) {
    for (; state == State::Incomplete && scanned < received.size(); ++scanned) {
        if (scanned >= limits.headBytes) return refuse(tooLarge);
        const auto c = static_cast<unsigned char>(received[scanned]);
        // A carriage return ends a line only together with a line feed, and a
        // line feed only after one: a lone one is read as a line end by some
        // servers and as a character by others.
        if (scanned > lineStart && received[scanned - 1] == '\r' && c != '\n')
            return refuse(badRequest);
        if (c == '\n') {
            if (scanned == lineStart || received[scanned - 1] != '\r') return refuse(badRequest);
            const std::size_t length = scanned - 1 - lineStart;
            const std::string_view text = received.substr(lineStart, length);
            lineStart = scanned + 1;
            if (line(text) == State::Complete) end = scanned + 1;
            continue;
        }
        if (c == '\r') continue;
        if ((c < 0x20 && c != '\t') || c == 0x7f) return refuse(badRequest);
        if (scanned - lineStart + 1 > limits.lineBytes) return refuse(tooLarge);
    }
    return state;
}

RequestHeadReader::State RequestHeadReader::line(std::string_view text) {
    if (!requestLine) {
        // Empty lines before the request line are left over from a client's
        // earlier message; they are skipped, as HTTP/1.1 asks.
        if (text.empty()) return state;
        const std::size_t first = text.find(' ');
        const std::size_t second =
            first == std::string_view::npos ? first : text.find(' ', first + 1);
        if (second == std::string_view::npos) return refuse(badRequest);
        const std::string_view method = text.substr(0, first);
        const std::string_view target = text.substr(first + 1, second - first - 1);
        const std::string_view version = text.substr(second + 1);
        if (!isToken(method) || target.empty()) return refuse(badRequest);
        // Only the origin form: a path. An absolute URL, an authority
        // (CONNECT) or "*" would name something other than this server's pages.
        if (target.front() != '/' || method == "CONNECT") return refuse(badRequest);
        for (const char c : target)
            if (c <= ' ' || c > '~' || c == '#') return refuse(badRequest);
        if (version.size() != 8 || version.substr(0, 5) != "HTTP/" || version[6] != '.' ||
            version[5] < '0' || version[5] > '9' || version[7] < '0' || version[7] > '9')
            return refuse(badRequest);
        if (version != "HTTP/1.1" && version != "HTTP/1.0")
            return refuse("505 HTTP Version Not Supported");
        parsed.method = method;
        parsed.target = target;
        parsed.version = version;
        requestLine = true;
        return state;
    }
    if (text.empty()) return finish();

    // A line that starts with a blank continues the one before (obs-fold),
    // which HTTP/1.1 no longer allows.
    if (isBlank(text.front())) return refuse(badRequest);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return refuse(badRequest);
    // A blank before the colon is not a name some servers read without it.
    const std::string_view name = text.substr(0, colon);
    if (!isToken(name)) return refuse(badRequest);
    std::string_view value = text.substr(colon + 1);
    while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
    while (!value.empty() && isBlank(value.back())) value.remove_suffix(1);
    if (parsed.fields.size() >= limits.fields) return refuse(tooLarge);

    if (sameName(name, "Content-Length")) {
        // One length, given once, in digits: a list, a sign, a second line
        // (even with the same number) is read differently by someone.
        if (parsed.contentLength || value.empty() || value.size() > 18 ||
            value.find_first_not_of("0123456789") != std::string_view::npos)
            return refuse(badRequest);
        parsed.contentLength = std::stoull(std::string(value));
    } else if (sameName(name, "Transfer-Encoding")) {
        transferEncoding = true;
    } else if (sameName(name, "Host")) {
        if (host) return refuse(badRequest);
        host = true;
    } else if (sameName(name, "Expect")) {
        parsed.expectContinue = sameName(value, "100-continue");
    }
    parsed.fields.emplace_back(name, value);
    return state;
}

RequestHeadReader::State RequestHeadReader::finish() {
    // A body in chunks could trickle in without end, and the forms never
    // send one: it gets no further than its head. With a length beside it,
    // which of the two frames the body is a matter of reading.
    if (transferEncoding) return refuse(parsed.contentLength ? badRequest : "411 Length Required");
    return state = State::Complete;
}
