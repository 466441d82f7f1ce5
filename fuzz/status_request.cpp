// A request to the status server, as any client on the network may send it.
#include "driver/status_server.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    if (size > status_server::maxRequestSize) return 0;
    const status_server::StatusRequest read =
        status_server::readStatusRequest(yb::fuzz::text(data, size));
    if (!read.wellFormed && read.hasCookie) __builtin_trap();
    return 0;
}
