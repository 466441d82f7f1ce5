// The answers of the progress pages, the log page and the product icons.
#include <tinyxml.h>

#include "catalog/release.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/products_progress.h"
#include "web/backend_protocol.h"

namespace {

// Maps the registry's state numbers to words. Any other number gives nullptr, which the caller
// logs instead of writing a status.
const char* stateWord(int state) {
    switch (state) {
        case 0:
            return "waiting";
        case 1:
            return "started";
        case 2:
            return "in_progress";
        case 3:
            return "completed";
        case -10000:
            return "failed";
        default:
            return nullptr;
    }
}

// Returned by value; callers fill it in and then insert a copy.
TiXmlElement productElement(const Release& release) {
    TiXmlElement product("product");
    product.SetAttribute("id", release.product->id);
    product.SetAttribute("name", release.product->name);
    product.SetAttribute("action", release.getUpdateModeName());
    product.SetAttribute("version", release.version.toString());
    return product;
}

}  // namespace

void BackendProtocol::sendProgress(
    const std::string& console, bool finished, bool success,
    checked_pointer<const std::vector<std::shared_ptr<Release>>> releases,
    checked_pointer<const ComponentManager> components) {
    TiXmlElement* root = answerRoot().node;
    TiXmlElement products("products");
    ProductsProgress* registry = ProductsProgress::instance();
    // Without a progress registry this is an internal error, raised after the root lookup.
    if (!registry) throw error(3, 1, 1, 3) << internalErrorText("BackendProtocol", 448) << ".";
    std::vector<ReleaseProgress> list;
    registry->get_progress(list);
    // Registry entries describe the running installation and bring `console`. Without entries, the
    // loop below lists each selected release from `releases`, with no console.
    if (!list.empty()) {
        for (const ReleaseProgress& entry : list) {
            TiXmlElement product = productElement(*entry.release);
            TiXmlElement* progress = appendElement(product, "progress");
            // A finished run overrides each entry's own state with the overall result.
            if (finished) {
                progress->SetAttribute("status", success ? "completed" : "failed");
            } else if (const char* word = stateWord(entry.status)) {
                progress->SetAttribute("status", word);
            } else {
                // An unknown state is only logged. That product gets no status but still a
                // percentage.
                Log(0) << "ERROR: Internal error: product progress state=" << entry.status << "\n";
            }
            progress->SetAttribute("percentage", std::to_string(entry.percent));
            products.InsertEndChild(product);
        }
        root->InsertEndChild(products);
        appendTextElement(*root, "console", console);
        return;
    }
    // Both checked pointers are dereferenced here. A release is listed only when it is selected
    // and has selected components. Example: finished=true, success=false gives status "failed"
    // with percentage 0.
    for (const std::shared_ptr<Release>& release : *releases) {
        if (!release->selected || !components->isSelectedFromRelease(*release)) continue;
        TiXmlElement product = productElement(*release);
        TiXmlElement* progress = appendElement(product, "progress");
        progress->SetAttribute("percentage", "0");
        progress->SetAttribute("status", !finished ? "waiting" : success ? "completed" : "failed");
        products.InsertEndChild(product);
    }
    root->InsertEndChild(products);
}

void BackendProtocol::sendLog(const std::string& text) {
    appendTextElement(*answerRoot().node, "log", text);
}

void BackendProtocol::sendProductIcon(const std::vector<char>& bytes) {
    TiXmlElement* root = answerRoot().node;
    // answerRoot runs first, so a missing answer is reported before empty bytes are.
    if (bytes.empty()) throw error(3, 1, 1, 3) << internalErrorText("BackendProtocol", 527) << ".";
    std::string text;
    // Bytes are read as unsigned so values above 0x7f do not sign-extend when packed into the
    // group.
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    encodeBase64(begin, begin + bytes.size(), text);
    TiXmlElement* data = appendTextElement(*root, "data", text);
    data->SetAttribute("encoding", "base64");
}

void encodeBase64(const unsigned char* begin, const unsigned char* end, std::string& out) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // `line` counts output characters since the last break. Empty input writes nothing.
    int line = 0;
    while (begin < end) {
        const std::size_t count = std::min<std::size_t>(3, static_cast<std::size_t>(end - begin));
        unsigned long group = 0;
        // Packs up to three bytes big-endian into 24 bits and zero-fills the missing ones.
        // Example: "Ma" gives count 2 and group 0x4D6100.
        for (std::size_t i = 0; i < 3; ++i) group = (group << 8) | (i < count ? begin[i] : 0);
        begin += count;
        // Writes count+1 sextets from the top. For "Ma" that is "TWE", and the padding below adds
        // one "=".
        for (std::size_t i = 0; i <= count; ++i) out += alphabet[(group >> (18 - 6 * i)) & 0x3f];
        line += static_cast<int>(count) + 1;
        if (count < 3) {
            out.append(3 - count, '=');
            return;
        }
        // Nineteen full groups make 76 characters, the first count above 75, so lines break after
        // 76. A final full group that ends a line also gets the CR LF, while a padded group
        // returns before it.
        if (line > 75) {
            out += "\r\n";
            line = 0;
        }
    }
}
