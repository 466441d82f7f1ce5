// The web backend's side of the protocol that the web pages speak: it holds
// the answer document being written (root `yarrowby` with its `status`),
// writes every kind of answer, and reads the data that a request carries.
// One request gets exactly one answer document; a new one is prepared before
// each request is read.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/checked_pointer.h"
#include "core/tinybind.h"
#include "sys/downloader.h"
#include "web/protocol/protocol_document.h"

class BuildManager;
class ComponentManager;
class FileFetcher;
class ParamManager;
class Release;
class TiXmlDocument;
class TiXmlElement;
class YbComponent;
struct PortsOverride;

class BackendProtocol {
public:
    // One `product` of a "product_selection" request.
    struct ProductSelection {
        std::string id;
        std::string release_id;
        std::string installation_type;
        bool customize = false;
    };
    // One `product` of a "component_selection" request.
    struct ComponentSelection {
        std::string id;
        std::vector<std::string> components;
        bool operator==(const ComponentSelection&) const = default;
    };
    struct ProductIconRequest {
        std::string prod_id;
        bool enabled = false;
    };
    // Use `version` of product `id` instead of `instead_of`.
    struct BestwithEntry {
        std::string id;
        std::string description;
        std::string version;
        std::string instead_of;
    };
    // The recommendations of the selected release of one product.
    struct BestwithProduct {
        std::string id;
        std::string description;
        std::string version;
        std::vector<BestwithEntry> items;
    };
    // The preferences page's values.
    struct Preferences {
        std::string src;
        std::string target;
        Downloader::Proxy proxy;
        std::string ports_use;
        std::string ports_tarball;
        std::string cvsup_from;
        std::string master_site_override;
        std::string ports_dir;
    };
    // product id -> setting id -> value
    using ComponentParams = std::map<std::string, std::map<std::string, std::string>>;

    // Collects a message for one element of the request and, when it ends,
    // appends it to that element as an `error` child.
    class ErrorMark {
    public:
        explicit ErrorMark(TiXmlElement* element) : element(element) {}
        ~ErrorMark();
        ErrorMark(const ErrorMark&) = delete;
        ErrorMark& operator=(const ErrorMark&) = delete;
        template <class T>
        ErrorMark& operator<<(const T& value) {
            message << value;
            return *this;
        }

    private:
        TiXmlElement* element;
        std::ostringstream message;
    };

    BackendProtocol();
    ~BackendProtocol();
    BackendProtocol(const BackendProtocol&) = delete;
    BackendProtocol& operator=(const BackendProtocol&) = delete;

    // Replaces the answer by a new one: the declaration and `yarrowby` with
    // status "ok".
    void prepareAnswer();
    // The answer to send; an internal error when none is prepared.
    TiXmlDocument& answerDocument();
    // The answer's root, for the writers; an internal error without one.
    tinybind::element answerRoot();
    bool hasAnswer() const { return document != nullptr; }

    // The answers not tied to one command.
    void sendOk() {}
    void sendError(const std::string& message, const std::string& errorClass);
    void sendBadPage(const std::string& pageId);
    void sendPage(const std::string& pageId);
    void sendWarning(const std::string& text);
    void sendBestwithInfo(const std::vector<BestwithProduct>& list);
    void sendPrepareSelfUpgrade();
    void sendStartSelfUpgrade();

    // Request readers; each takes the request's root element.
    // The locale name; `error` (internal) without a `locale` element.
    static std::string parseSetLocale(tinybind::element root);
    static ProductIconRequest parseProductIconRequest(tinybind::element root);
    static std::vector<ProductSelection> parseProductSelection(tinybind::element root);
    static std::vector<ComponentSelection> parseComponentSelection(tinybind::element root);
    // The `size` of `command`; an internal error when it is empty,
    // "err_non_digit" when it is not a number.
    static long parseLogSize(tinybind::element root);

    // The installation types (name, description) read from build
    // descriptions, by the description's relative name and the release id.
    // A session keeps them as long as its catalogue, so that the releases list
    // is not fetched anew on every view of the pages.
    using KnownInstallationTypes = std::map<std::pair<std::string, std::string>,
                                            std::vector<std::pair<std::string, std::string>>>;

    // The products of the catalogue with their releases that fit this system
    // and each release's installation types. With `known`, a description read
    // before is not fetched again and each one read is added.
    void sendReleasesList(BuildManager& catalogue, FileFetcher& fetcher,
                          KnownInstallationTypes* known = nullptr);
    // Appends `installation_types` to `releaseElement`: the types of the
    // release's best build's description (taken from `known` when it holds
    // them, else fetched and added to it), then "Full" and "Custom". Raises
    // `error` when the description cannot be had; nothing is kept then.
    void appendInstallationTypes(TiXmlElement& releaseElement, const Release& release,
                                 FileFetcher& fetcher, KnownInstallationTypes* known = nullptr);

    // The preferences element; `ports` only when `ports` is given.
    void sendPreferences(const std::string& source, const std::string& target,
                         const Downloader::Proxy& proxy, const PortsOverride* ports);
    // Reads the request's `preferences` into `values`. False when a source
    // type was refused: the answer then has status "bad_values" and a copy of
    // the element with its marks.
    bool parsePreferences(Preferences& values, tinybind::element preferences);

    // The progress of every product release of the running installation;
    // `console` is appended only when the installer has registered packages.
    void sendProgress(const std::string& console, bool finished, bool success,
                      checked_pointer<const std::vector<std::shared_ptr<Release>>> releases,
                      checked_pointer<const ComponentManager> components);
    void sendLog(const std::string& text);
    // The icon's bytes in base64; an internal error for none.
    void sendProductIcon(const std::vector<char>& bytes);

    // The component tree of the selection, leaving out the components (not
    // the groups) of the products in `hiddenProducts`. An internal error
    // without a tree.
    void sendComponents(const ComponentManager* components,
                        const std::vector<std::string>& hiddenProducts);
    // Status "warning" and, per checked component, the unchecked ones it needs.
    void sendDependenciesInfo(const std::vector<std::pair<YbComponent*, YbComponent*>>& pairs);

    // The settings of the checked components; status "bad_values" when one
    // holds a refused value. An internal error without settings.
    void sendComponentParams(const ParamManager* settings);
    // The values of a "set_component_params" request.
    static ComponentParams parseComponentParams(tinybind::element root);

private:
    std::unique_ptr<ProtocolDocument> document;
};

// Appends the base64 text (RFC 2045 alphabet, lines of 76 characters ended
// by CR LF) of the bytes to `out`.
void encodeBase64(const unsigned char* begin, const unsigned char* end, std::string& out);
