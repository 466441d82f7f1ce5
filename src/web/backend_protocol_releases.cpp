// The releases list: the catalogue's products with the releases that fit this
// system, each with its installation types.
#include <tinyxml.h>

#include "catalog/build_inf_file.h"
#include "catalog/build_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "sys/file_fetcher.h"
#include "sys/opsys.h"
#include "web/backend_protocol.h"

namespace {

// The product element open while its consecutive releases are written.
struct OpenProduct {
    std::unique_ptr<TiXmlElement> product;
    std::unique_ptr<TiXmlElement> releases;

    // InsertEndChild adds copies, so both held elements are freed afterwards, and nothing is open
    // until the next product.
    void closeInto(TiXmlElement& products) {
        if (!product) return;
        product->InsertEndChild(*releases);
        products.InsertEndChild(*product);
        product.reset();
        releases.reset();
    }
};

}  // namespace

// Walks the catalogue's releases in order and opens a product element whenever the product id
// changes, closing the previous one into `products`. Releases of one product must therefore be
// adjacent, or that product gets a second element. The product opens before its release is
// checked, so a product with no build for this system still appears with an empty releases list.
void BackendProtocol::sendReleasesList(BuildManager& catalogue, FileFetcher& fetcher,
                                       KnownInstallationTypes* known) {
    TiXmlElement* root = answerRoot().node;
    TiXmlElement products("products");
    OpenProduct open;
    const Opsys os;
    for (const std::shared_ptr<Release>& release : catalogue.releases) {
        const Product& product = *release->product;
        if (!open.product || open.product->Attribute("id") != product.id) {
            open.closeInto(products);
            open.product = std::make_unique<TiXmlElement>("product");
            open.product->SetAttribute("name", product.name);
            open.product->SetAttribute("id", product.id);
            const std::string installed = catalogue.getInstalledVersion(product.id);
            if (!installed.empty()) open.product->SetAttribute("current_version", installed);
            if (catalogue.isProductSelected(product.id))
                open.product->SetAttribute("selected", "true");
            if (!product.product_site.empty())
                appendElement(*open.product, "product_site")
                    ->SetAttribute("src", product.product_site);
            open.releases = std::make_unique<TiXmlElement>("releases");
        }
        // Skipped after the product has opened, so the product stays listed without this release.
        if (!release->isBuildAvailable(os)) continue;
        TiXmlElement element("release");
        element.SetAttribute("id", release->id);
        element.SetAttribute("version", release->version.toString());
        element.SetAttribute("name", release->name);
        if (release->selected) element.SetAttribute("selected", "true");
        element.SetAttribute("action", release->getUpdateModeName());
        // Only the current release says how many of its packages are not installed.
        if (release->isCurrent())
            element.SetAttribute("num_of_not_installed_components",
                                 std::to_string(release->availablePackages.size()));
        const std::string details = release->getDetailsUrl();
        if (!details.empty()) element.SetAttribute("details_url", details);
        // A release whose installation types cannot be read is logged and left out; its product
        // and the other releases still go in.
        try {
            appendInstallationTypes(element, *release, fetcher, known);
        } catch (const error& e) {
            Log(0) << "Can't get installation types for " << release->id
                   << "\n: " << e.get_messages() << "\n";
            continue;
        }
        open.releases->InsertEndChild(element);
    }
    // Closes the last product. With no releases nothing is open, and the answer gets an empty
    // products element.
    open.closeInto(products);
    root->InsertEndChild(products);
}

void BackendProtocol::appendInstallationTypes(TiXmlElement& releaseElement, const Release& release,
                                              FileFetcher& fetcher, KnownInstallationTypes* known) {
    TiXmlElement types("installation_types");
    const std::shared_ptr<Build> build = release.SelectBestBuild(Opsys());
    // No build for this system raises the error that sendReleasesList catches, and that release is
    // dropped.
    if (!build) throw error(3, 1, 1, 3) << internalErrorText("BackendProtocol", 586) << ".";
    auto addType = [&types](const std::string& name, const std::string& text) {
        TiXmlElement* type = appendElement(types, "type");
        type->SetAttribute("name", name);
        type->SetAttribute("description", text);
    };
    // The cache key includes the release id, so the same config read for another release is
    // fetched and parsed again.
    const std::pair<std::string, std::string> key(build->config, release.id);
    const auto found = known ? known->find(key) : KnownInstallationTypes::iterator();
    if (known && found != known->end()) {
        for (const auto& [name, description] : found->second) addType(name, description);
    } else {
        // Without a sum the fetcher downloads the description every time.
        const BuildInfFile description(fetcher.getDocument(build->config), release.id);
        std::vector<std::pair<std::string, std::string>> read;
        for (const BuildInfFile::installation_type_t& type : description.installation_types) {
            addType(type.name, type.description);
            read.emplace_back(type.name, type.description);
        }
        // Only a complete read is cached. A throw while reading leaves both the cache and
        // releaseElement unchanged, and emplace keeps any existing entry.
        if (known) known->emplace(key, std::move(read));
    }
    // Full and Custom come after the build's own types on both paths and are never cached, so they
    // close every list.
    addType("Full", "Install all components.");
    addType("Custom", "Custom components selection. Recommended only for experienced users.");
    releaseElement.InsertEndChild(types);
}
