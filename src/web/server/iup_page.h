// The page on which the user picks the products to install or upgrade, the
// release of each, the installation type of a new product and whether to
// preview the component selection.
#pragma once

#include <string>
#include <vector>

#include "web/server/http_answers.h"
#include "web/server/shttpd.h"

class TiXmlElement;

struct OfferedRelease {
    std::string id;
    std::string version;
    std::string name;
    bool selected = false;
    int typeCount = 0;
    std::vector<std::string> typeNames;
    std::vector<std::string> typeDescriptions;
};

// The form handler: the posted choices as a product_selection request, sent to
// the backend; its answer in `answer`.
void parseProductSelectionForm(shttpd_arg* arg, std::string& answer);
// The product_selection request for the posted form data.
std::string productSelectionRequest(const char* form, int formLength);
// The releases of `releases` that can be offered: all for a product not
// installed (`installed` null), with their installation types; only newer
// ones for an installed product.
void collectOfferedReleases(const TiXmlElement* releases, const char* installed,
                            std::vector<OfferedRelease>& list);
void renderIupProduct(const TiXmlElement* product, PageParts& parts);
void renderReleaseOptions(const std::vector<OfferedRelease>& list, std::string& row);
void renderInstallTypeScripts(const std::string& productId, const std::vector<OfferedRelease>& list,
                              PageParts& parts);
void renderBestWithNotice(const TiXmlElement* bestWith, PageParts& parts);
