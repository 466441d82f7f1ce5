// The preferences page: the download source, the storage directory, the proxy,
// the FreeBSD ports settings and the interface language.
#pragma once

#include <optional>
#include <string>

#include "web/protocol/protocol_document.h"
#include "web/server/html.h"
#include "web/server/http_answers.h"
#include "web/server/shttpd.h"

class TiXmlElement;
struct PageVisit;

struct PreferencesForm {
    bool allValid = true;
    int sourceType = 0;  // 0 official server, 1 mirror, 2 local media
    std::string mirrorUrl;
    bool mirrorUrlOk = true;
    Html mirrorUrlError;
    std::string localPath;
    bool localPathOk = true;
    Html localPathError;
    std::string storageDirectory;
    bool storageDirectoryOk = true;
    Html storageDirectoryError;
    bool useProxy = false;
    std::string proxyHost;
    std::string proxyPort;
    bool proxyOk = true;
    Html proxyError;
    bool proxyAuthentication = false;
    std::string proxyUser;
    std::string proxyPassword;
    bool authenticationOk = true;
    Html authenticationError;
    int portsType = 1;  // 0 system, 1 product, 2 custom, 3 none
    std::string tarballUrl;
    bool tarballUrlOk = true;
    Html tarballUrlError;
    std::string portsDirectory;
    bool portsDirectoryFixed = true;
    bool portsDirectoryOk = true;
    Html portsDirectoryError;
    bool useCvsup = false;
    std::string cvsupUrl;
    bool cvsupUrlOk = true;
    Html cvsupUrlError;
    std::string masterSiteOverride;
    bool masterSiteOverrideOk = true;
    Html masterSiteOverrideError;
};

// What the page shows in place of a password it was given.
inline constexpr char passwordMask[] = "********";

// The request of the posted form; a language chosen on it is switched first.
ProtocolDocument preferencesForm(shttpd_arg* arg);
// The form record of posted data (language not applied).
PreferencesForm preferencesFromForm(const char* form, int formLength);
ProtocolDocument setPreferencesRequest(const PreferencesForm& form);
void parsePreferencesAnswer(const TiXmlElement* preferences, PreferencesForm& form);
bool readFieldError(const TiXmlElement* field, PreferencesForm& form, Html& errorText);
Html sourceTypeOptions(int sourceType);
// The dynamic parts of the page for a form record.
void fillPreferencesParts(const PreferencesForm& form, PageParts& parts);
// The parts of the page for the backend's answer; without preferences in it,
// the refused form `posted` as typed, or else an empty form that cannot be
// sent.
void fillPreferencesPage(const PageVisit& visit, const std::optional<PreferencesForm>& posted,
                         PageParts& parts);
