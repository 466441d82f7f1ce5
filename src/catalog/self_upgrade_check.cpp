/*
 * Checks a description's root element for a required installer version, records the requirement in
 * the two namespace variables below, and raises NeedSelfUpgrade when own_version is older.
 */
#include "catalog/self_upgrade_check.h"

#include <tinyxml.h>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/version.h"

namespace SelfUpgrade {

std::string required_version;
std::string binary_directory;

void check_required_YB_version(const TiXmlElement* root) {
    Log(3) << "DEBUG: SelfUpgrade::check_required_YB_version entry\n";
    try {
        const TiXmlElement* required =
            root ? root->FirstChildElement("required_yarrowby") : nullptr;
        if (!required) return;
        const char* version = required->Attribute("version");
        // A missing attribute counts as empty; the early return then leaves binary_directory
        // holding whatever an earlier check stored.
        required_version = version ? version : "";
        if (required_version.empty()) return;
        const char* directory = required->Attribute("binary_directory");
        // An absent or empty attribute falls back to the default directory name.
        binary_directory = directory && *directory ? directory : "Vellomark_Installer";
        if (Version(own_version) < Version(required_version)) throw NeedSelfUpgrade();
        Log(3) << "DEBUG: SelfUpgrade::check_required_YB_version out\n";
    } catch (error& e) {
        e.push_message(0, 0, 0, 0) << Messages::getMessage("err_self_upgrade_failed");
        throw;
    }
}

}  // namespace SelfUpgrade
