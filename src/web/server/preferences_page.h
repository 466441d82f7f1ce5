// The preferences page: the download source, the storage directory, the proxy,
// the FreeBSD ports settings and the interface language.
#pragma once

#include <string>

#include "web/server/http_answers.h"
#include "web/server/shttpd.h"

class TiXmlElement;

struct PreferencesForm {
    bool allValid = true;
    int sourceType = 0;  // 0 official server, 1 mirror, 2 local media
    std::string mirrorUrl;
    bool mirrorUrlOk = true;
    std::string mirrorUrlError;
    std::string localPath;
    bool localPathOk = true;
    std::string localPathError;
    std::string storageDirectory;
    bool storageDirectoryOk = true;
    std::string storageDirectoryError;
    bool useProxy = false;
    std::string proxyHost;
    std::string proxyPort;
    bool proxyOk = true;
    std::string proxyError;
    bool proxyAuthentication = false;
    std::string proxyUser;
    std::string proxyPassword;
    bool authenticationOk = true;
    std::string authenticationError;
    int portsType = 1;  // 0 system, 1 product, 2 custom, 3 none
    std::string tarballUrl;
    bool tarballUrlOk = true;
    std::string tarballUrlError;
    std::string portsDirectory;
    bool portsDirectoryFixed = true;
    bool portsDirectoryOk = true;
    std::string portsDirectoryError;
    bool useCvsup = false;
    std::string cvsupUrl;
    bool cvsupUrlOk = true;
    std::string cvsupUrlError;
    std::string masterSiteOverride;
    bool masterSiteOverrideOk = true;
    std::string masterSiteOverrideError;
};

// What the page shows in place of a password it was given.
inline constexpr const char* passwordMask = "********";

void readPreferencesForm(shttpd_arg* arg, std::string& answer);
// The form record of posted data (language not applied).
PreferencesForm preferencesFromForm(const char* form, int formLength);
std::string setPreferencesRequest(const PreferencesForm& form);
std::string sendSetPreferences(const PreferencesForm& form);
void parsePreferencesAnswer(const TiXmlElement* preferences, PreferencesForm& form);
bool readFieldError(const TiXmlElement* field, PreferencesForm& form, std::string& errorText);
std::string sourceTypeOptions(int sourceType);
// The dynamic parts of the page for a form record.
void fillPreferencesParts(const PreferencesForm& form, PageParts& parts);
