// The head of an HTTP/1.x request as the connection front reads it: by the
// message grammar of HTTP/1.1 and nothing looser, so that a head is either
// read one way or refused. A head that passes is written out again from what
// was read, in one plain form, for the server behind the front: that server
// never sees a byte that the front read otherwise.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct RequestHead {
    using Field = std::pair<std::string, std::string>;  // name as sent, value without blanks around

    std::string method;
    std::string target;   // origin form: a path from "/", with its query
    std::string version;  // "HTTP/1.0" or "HTTP/1.1"
    std::vector<Field> fields;
    std::optional<std::size_t> contentLength;
    bool expectContinue = false;  // "Expect: 100-continue"

    // The value of the first field `name` (compared without case), or null.
    const std::string* field(std::string_view name) const;

    // The head as the server behind the front reads it: the request line, the
    // fields but those that frame the message or concern only this hop
    // (Content-Length, Transfer-Encoding, Expect, Connection and its kind) and
    // those named in `added`, a Content-Length (0 when none was sent), the
    // fields of `added`, the empty line.
    std::string text(const std::vector<Field>& added = {}) const;
};

// Reads a head as its bytes arrive: each call is handed everything received
// so far on the connection (the same bytes again, and more) and goes on where
// the last one stopped, so a head sent a byte at a time costs no more than one
// sent at once. A fault is refused as soon as its bytes are in, before the
// head is whole.
class RequestHeadReader {
public:
    struct Limits {
        std::size_t headBytes = 16384;  // the whole head, its empty line included
        std::size_t lineBytes = 8192;   // one line, request line or field
        std::size_t fields = 60;
    };
    enum class State { Incomplete, Complete, Refused };

    RequestHeadReader() : RequestHeadReader(Limits{}) {}
    explicit RequestHeadReader(const Limits& limits) : limits(limits) {}

    State read(std::string_view received);

    // Once Complete: the head, and the bytes it took (the body follows them).
    const RequestHead& head() const { return parsed; }
    std::size_t size() const { return end; }
    // Once Refused: the status line's code and text, e.g. "400 Bad Request".
    const char* refusal() const { return refused; }

private:
    State refuse(const char* status);
    State line(std::string_view text);
    State finish();

    Limits limits;
    RequestHead parsed;
    State state = State::Incomplete;
    const char* refused = nullptr;
    std::size_t scanned = 0;    // bytes looked at so far
    std::size_t lineStart = 0;  // where the line being read begins
    std::size_t end = 0;
    bool requestLine = false;  // read
    bool transferEncoding = false;
    bool host = false;
};
