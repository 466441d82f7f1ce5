// The connection front's reading of a request head, fed in pieces as a
// client's bytes arrive: it ends in one of its states whatever the bytes, it
// reads the same in pieces as at once, and what it writes for the server
// behind it reads back as the same request.
#include <cstdlib>
#include <string>

#include "web/server/request_head.h"

namespace {

using State = RequestHeadReader::State;

// The same request: line, framing and the fields that pass.
bool sameRequest(const RequestHead& a, const RequestHead& b) {
    return a.method == b.method && a.target == b.target && a.version == b.version &&
           a.contentLength.value_or(0) == b.contentLength.value_or(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses where the bytes are cut into two arrivals.
    const std::size_t cut = data[0] % size;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    RequestHeadReader whole;
    const State atOnce = whole.read(bytes);
    RequestHeadReader pieces;
    State inPieces = pieces.read(std::string_view(bytes).substr(0, cut));
    if (inPieces == State::Incomplete) inPieces = pieces.read(bytes);
    if (inPieces != atOnce) std::abort();
    if (atOnce == State::Refused && whole.refusal() == nullptr) std::abort();
    if (atOnce != State::Complete) return 0;
    if (whole.size() > bytes.size() || pieces.size() != whole.size()) std::abort();

    const std::string text = whole.head().text({{"X-Added", "value"}});
    RequestHeadReader again({32768, 16384, 64});
    if (again.read(text) != State::Complete || again.size() != text.size() ||
        !sameRequest(again.head(), whole.head()) ||
        again.head().text({{"X-Added", "value"}}) != text)
        std::abort();
    return 0;
}
