// The three component pages: choose the components to install, to update or
// to add, and send the choice as a component_selection request.
#pragma once

#include <string>

#include "web/protocol/protocol_document.h"
#include "web/server/component_tree.h"
#include "web/server/shttpd.h"

class TiXmlElement;
struct PageVisit;

void componentsPage(shttpd_arg* arg, ComponentPageMode mode);
// The component_selection request for the posted form data.
ProtocolDocument componentSelectionRequest(const char* form, int formLength);
ProtocolDocument componentSelectionForm(shttpd_arg* arg);
void renderDependenciesNotice(const TiXmlElement* dependencies, PageParts& parts);
// The parts of a component page for the backend's answer.
void fillComponentsParts(const PageVisit& visit, PageParts& parts, ComponentPageMode mode);
