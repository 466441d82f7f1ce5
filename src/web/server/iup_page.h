// The page on which the user picks the products to install or upgrade, the
// release of each, the installation type of a new product and whether to
// preview the component selection.
#pragma once

#include <string>
#include <vector>

#include "web/protocol/protocol_document.h"
#include "web/server/http_answers.h"
#include "web/server/shttpd.h"

class TiXmlElement;
struct PageVisit;

struct OfferedRelease {
    std::string id;
    std::string version;
    std::string name;
    bool selected = false;
    int typeCount = 0;
    std::vector<std::string> typeNames;
    std::vector<std::string> typeDescriptions;
};

// The product_selection request for the posted form data.
ProtocolDocument productSelectionRequest(const char* form, int formLength);
ProtocolDocument productSelectionForm(shttpd_arg* arg);
// The releases of `releases` that can be offered: all for a product not
// installed (`installed` null), with their installation types; only newer
// ones for an installed product.
void collectOfferedReleases(const TiXmlElement* releases, const char* installed,
                            std::vector<OfferedRelease>& list);
void renderIupProduct(const TiXmlElement* product, PageParts& parts);
void renderReleaseOptions(const std::vector<OfferedRelease>& list, Html& row);
void renderInstallTypeScripts(const std::string& productId, const std::vector<OfferedRelease>& list,
                              PageParts& parts);
void renderBestWithNotice(const TiXmlElement* bestWith, PageParts& parts);
// The parts of the page for the backend's answer; adds the answer's warning,
// or the note that nothing can be offered, to the visit's warning.
void fillProductSelectionParts(PageVisit& visit, PageParts& parts);
