// The three component pages: choose the components to install, to update or
// to add, and send the choice as a component_selection request.
#pragma once

#include <string>

#include "web/server/component_tree.h"
#include "web/server/shttpd.h"

class TiXmlElement;

void componentsPage(shttpd_arg* arg, ComponentPageMode mode);
void parseComponentSelectionForm(shttpd_arg* arg, std::string& answer);
// The component_selection request for the posted form data.
std::string componentSelectionRequest(const char* form, int formLength);
void renderDependenciesNotice(const TiXmlElement* dependencies, PageParts& parts);
