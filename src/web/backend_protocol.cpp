// The answer document, the status answers and the request readers.
#include "web/backend_protocol.h"

#include <tinyxml.h>

#include "core/error.h"
#include "core/log.h"
#include "settings/param_manager.h"
#include "sys/host_utils.h"

namespace {

// Throws the `error` type with the internal-error text for this class and the given number. Being
// noreturn, it lets the guards below go on to dereference `document` without another branch.
[[noreturn]] void internalError(int line) {
    throw error(3, 1, 1, 3) << internalErrorText("BackendProtocol", line) << ".";
}

}  // namespace

// Runs when the mark goes out of scope, so the message built with `<<` becomes an `error` child
// only then. The empty catch keeps a failed append from leaving the destructor, which is
// implicitly noexcept and would otherwise call std::terminate.
BackendProtocol::ErrorMark::~ErrorMark() {
    try {
        appendTextElement(*element, "error", message.str());
    } catch (...) {
    }
}

BackendProtocol::BackendProtocol() = default;
BackendProtocol::~BackendProtocol() = default;

// Destroys the previous answer, so every TiXmlElement pointer taken from answerRoot before this
// call dangles afterwards.
void BackendProtocol::prepareAnswer() {
    document = std::make_unique<ProtocolDocument>(ProtocolDocument::answer());
}

TiXmlDocument& BackendProtocol::answerDocument() {
    if (!document) internalError(131);
    return document->document();
}

// The wrapped root stays owned by `document` and is valid only until the next prepareAnswer.
tinybind::element BackendProtocol::answerRoot() {
    if (!document) internalError(139);
    return tinybind::element(&document->root());
}

// Only root attributes change, so children already written stay. A later writer that sets
// `status`, such as sendWarning, replaces "error".
void BackendProtocol::sendError(const std::string& message, const std::string& errorClass) {
    Log(3) << "BackendProtocol::sendError: " << escapedForLog(message) << "\n";
    TiXmlElement* root = answerRoot().node;
    root->SetAttribute("status", "error");
    root->SetAttribute("error_message", message);
    root->SetAttribute("error_class", errorClass);
}

// Sets the status and adds a `page` child naming the refused id. sendPage below adds the same
// child but leaves the status as it was.
void BackendProtocol::sendBadPage(const std::string& pageId) {
    TiXmlElement* root = answerRoot().node;
    root->SetAttribute("status", "bad_page");
    appendElement(*root, "page")->SetAttribute("id", pageId);
}

void BackendProtocol::sendPage(const std::string& pageId) {
    appendElement(*answerRoot().node, "page")->SetAttribute("id", pageId);
}

// Each call appends one more `warning` element, so two calls give two warnings under a single
// status "warning".
void BackendProtocol::sendWarning(const std::string& text) {
    TiXmlElement* root = answerRoot().node;
    appendTextElement(*root, "warning", text);
    root->SetAttribute("status", "warning");
}

// Builds `bestwith_info` off the tree and inserts it at the end. An empty list still gives status
// "warning" and an empty element. Each product holds its `bestwith` items in the list's order.
void BackendProtocol::sendBestwithInfo(const std::vector<BestwithProduct>& list) {
    TiXmlElement* root = answerRoot().node;
    root->SetAttribute("status", "warning");
    TiXmlElement info("bestwith_info");
    for (const BestwithProduct& entry : list) {
        TiXmlElement* product = appendElement(info, "product");
        product->SetAttribute("id", entry.id);
        product->SetAttribute("description", entry.description);
        product->SetAttribute("version", entry.version);
        for (const BestwithEntry& item : entry.items) {
            TiXmlElement* bestwith = appendElement(*product, "bestwith");
            bestwith->SetAttribute("id", item.id);
            bestwith->SetAttribute("description", item.description);
            bestwith->SetAttribute("version", item.version);
            bestwith->SetAttribute("instead_of", item.instead_of);
        }
    }
    // InsertEndChild stores a copy, so the local `info` may be destroyed when the function
    // returns.
    root->InsertEndChild(info);
}

void BackendProtocol::sendPrepareSelfUpgrade() {
    answerRoot().node->SetAttribute("status", "prepare_self_upgrade");
}

void BackendProtocol::sendStartSelfUpgrade() {
    answerRoot().node->SetAttribute("status", "start_self_upgrade");
}

std::string BackendProtocol::parseSetLocale(tinybind::element root) {
    tinybind::element locale = root;
    // The element is narrowed in place to the `locale` child. When none is found it becomes false,
    // and its `error` text goes into the thrown message.
    tinybind::findChildWithAttribute(locale, "locale");
    if (!locale) throw error(3, 1, 1, 3) << "Invalid 'set_locale' request: " << locale.error;
    return tinybind::getAttribute(locale, "name");
}

BackendProtocol::ProductIconRequest BackendProtocol::parseProductIconRequest(
    tinybind::element root) {
    // Both values come from the `command` child. `enabled` is read through boolAttribute without
    // first checking that the attribute is present.
    const tinybind::element command = tinybind::getChild(root, "command");
    ProductIconRequest request;
    request.prod_id = tinybind::getAttribute(command, "prod_id");
    request.enabled = boolAttribute(command.node, "enabled");
    return request;
}

std::vector<BackendProtocol::ProductSelection> BackendProtocol::parseProductSelection(
    tinybind::element root) {
    const tinybind::element products = tinybind::getChild(root, "products");
    std::vector<ProductSelection> list;
    // Every `product` child yields one entry, in document order; duplicate ids are kept.
    for (tinybind::children product = tinybind::findChild(products, "product"); product;
         ++product) {
        const tinybind::element element(product.current);
        ProductSelection selection;
        selection.id = tinybind::getAttribute(element, "id");
        selection.release_id = tinybind::getAttribute(element, "release_id");
        selection.installation_type = tinybind::getAttribute(element, "installation_type");
        // The attribute is tested first, so a product without `customize` keeps the default false.
        if (product->Attribute("customize"))
            selection.customize = boolAttribute(product.current, "customize");
        list.push_back(selection);
    }
    return list;
}

std::vector<BackendProtocol::ComponentSelection> BackendProtocol::parseComponentSelection(
    tinybind::element root) {
    const tinybind::element products = tinybind::getChild(root, "products");
    std::vector<ComponentSelection> list;
    for (tinybind::children product = tinybind::findChild(products, "product"); product;
         ++product) {
        const tinybind::element element(product.current);
        ComponentSelection selection;
        selection.id = tinybind::getAttribute(element, "id");
        const tinybind::element components = tinybind::getChild(element, "components");
        // Component ids are gathered in document order for each product. A product with no
        // `component` children gets an empty list.
        for (tinybind::children component = tinybind::findChild(components, "component"); component;
             ++component)
            selection.components.push_back(
                tinybind::getAttribute(tinybind::element(component.current), "id"));
        list.push_back(selection);
    }
    return list;
}

long BackendProtocol::parseLogSize(tinybind::element root) {
    const std::string size = tinybind::getAttribute(tinybind::getChild(root, "command"), "size");
    // Example: size="4096" returns 4096. A missing or empty `size` is an internal error raised
    // before any parsing.
    if (size.empty()) internalError(361);
    return parseInteger(size);
}
