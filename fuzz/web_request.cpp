// The web backend's reading of a request: the framing as the socket delivers
// it, the document and its `command`, and every reader of command data over
// the same document (the preferences reader with an answer to mark).
#include <tinyxml.h>

#include "core/error.h"
#include "core/tinybind.h"
#include "fuzz_support.h"
#include "web/backend_protocol.h"
#include "web/protocol/web_ui_transport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    webframe::isComplete(bytes);
    const std::string payload = webframe::payload(bytes);

    TiXmlDocument request;
    tinybind::parse(request, payload, TIXML_ENCODING_UTF8);
    TiXmlElement* root = request.Error() ? nullptr : request.RootElement();
    if (!root || root->ValueStr() != "request") return 0;
    const tinybind::element position(root);
    const auto read = [](auto&& reader) {
        try {
            reader();
        } catch (const tinybind::err&) {
        } catch (const error&) {
        }
    };
    read([&] { tinybind::getAttribute(tinybind::getChild(position, "command"), "value"); });
    read([&] { BackendProtocol::parseSetLocale(position); });
    read([&] { BackendProtocol::parseProductIconRequest(position); });
    read([&] { BackendProtocol::parseProductSelection(position); });
    read([&] { BackendProtocol::parseComponentSelection(position); });
    read([&] { BackendProtocol::parseLogSize(position); });
    read([&] { BackendProtocol::parseComponentParams(position); });
    read([&] {
        BackendProtocol protocol;
        protocol.prepareAnswer();
        BackendProtocol::Preferences values;
        protocol.parsePreferences(values, tinybind::getChild(position, "preferences"));
    });
    return 0;
}
