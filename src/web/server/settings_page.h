// The component settings page: one form with the settings of the chosen
// components, a field for each setting type, and the scripts that make fields
// follow their check box or selection list.
#pragma once

#include <string>

#include "web/protocol/protocol_document.h"
#include "web/server/http_answers.h"
#include "web/server/shttpd.h"

class TiXmlElement;

// The set_component_params request for the posted form data.
ProtocolDocument settingsRequest(const char* form, int formLength);
ProtocolDocument settingsForm(shttpd_arg* arg);
void renderProduct(const TiXmlElement* product, PageParts& parts);
void renderComponent(const TiXmlElement* component, PageParts& parts, const std::string& productId);
void renderSettings(const TiXmlElement* settings, PageParts& parts, const std::string& productId);
void renderSetting(const TiXmlElement* setting, PageParts& parts, const std::string& productId);
void appendDisableLines(const TiXmlElement* settings, Html& script, const std::string& productId);
