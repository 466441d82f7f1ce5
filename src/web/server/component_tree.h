// The tree of one product on the component pages: groups that fold open,
// alternative groups as radio lists, status colours, counters, and the
// generated scripts that keep check boxes, counters and the Continue button
// consistent while the user works.
#pragma once

#include <string>
#include <vector>

#include "web/server/html.h"
#include "web/server/http_answers.h"

class TiXmlElement;

enum ComponentPageMode { ComponentPageSelect = 0, ComponentPageUpdate = 1, ComponentPageAdd = 2 };

enum ComponentDisplayStatus {
    NotInstalled = 0,
    UpdatesAvailable = 1,
    UpToDate = 2,
    PartlyInstalled = 3
};

// One open group of the product being rendered.
struct GroupScript {
    std::string id;
    Html countingCode;
    Html selectionCode;
};

bool isComponentOffered(const TiXmlElement* component, ComponentPageMode mode);
bool alternativeGroupHasOffered(const TiXmlElement* group, ComponentPageMode mode);
bool groupHasOffered(const TiXmlElement* group, ComponentPageMode mode);
bool productHasOffered(const TiXmlElement* product, ComponentPageMode mode);
ComponentDisplayStatus componentDisplayStatus(const TiXmlElement* component,
                                              ComponentPageMode mode);
ComponentDisplayStatus alternativeGroupStatus(const TiXmlElement* group, ComponentPageMode mode);
ComponentDisplayStatus groupDisplayStatus(const TiXmlElement* group, ComponentPageMode mode);
bool isGroupAllInstalled(const TiXmlElement* group);

void renderProductComponents(const TiXmlElement* product, PageParts& parts, ComponentPageMode mode);
void renderComponentGroup(const TiXmlElement* group, const std::string& productId, PageParts& parts,
                          std::vector<GroupScript>& stack, bool showStatus, ComponentPageMode mode);
void renderComponentItem(const TiXmlElement* component, const std::string& productId,
                         PageParts& parts, std::vector<GroupScript>& stack, bool showStatus,
                         ComponentPageMode mode);
void renderAlternativeGroup(const TiXmlElement* group, const std::string& productId,
                            PageParts& parts, std::vector<GroupScript>& stack, bool showStatus,
                            ComponentPageMode mode);

// A text usable inside a JavaScript function name: letters, digits and '_'
// stay, every other byte becomes "$" and two hexadecimal digits.
std::string jsName(const std::string& key);
