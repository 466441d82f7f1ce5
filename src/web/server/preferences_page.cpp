/*
 * Serves the preferences page. A visit asks the backend for its preferences, and a POST turns the
 * form into a SetPreferences request. preferencesFromForm reads the posted fields into a
 * PreferencesForm, setPreferencesRequest writes that as protocol XML, parsePreferencesAnswer reads
 * the backend's answer back into a form, and fillPreferencesParts turns a form into template
 * parts. Two file-level optionals carry state between these steps: postedForm holds a submission
 * during one visit so a refused form is shown as typed, and maskedPassword holds, across visits,
 * the proxy password that the mask on the last page stood for.
 */
#include "web/server/preferences_page.h"

#include <tinyxml.h>

#include <optional>
#include <vector>

#include "core/error.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "sys/host_utils.h"
#include "web/server/backend_requests.h"
#include "web/server/html_escape.h"
#include "web/server/login_page.h"
#include "web/server/page_flow.h"
#include "web/server/pages.h"

namespace {

// The password that the mask on the page last shown stands for: the one the
// backend holds, or one typed into a form that came back refused, which the
// backend does not hold yet. Without it a refused form saved again would
// silently take the old password in place of the typed one.
std::optional<std::string> maskedPassword;
// The form of the submission being answered, for the page to show again when
// the backend refuses it with an error: what was typed is never replaced by
// defaults.
std::optional<PreferencesForm> postedForm;

// The buffer starts zeroed, so if shttpd_get_var writes nothing the value comes back empty.
std::string formValue(const char* form, int length, const char* name) {
    std::vector<char> value(1024);
    shttpd_get_var(name, form, length, value.data(), static_cast<int>(value.size()));
    return value.data();
}

// Leaves `value` as it was when the attribute is absent, so parsing changes only what the answer
// carries.
void take(const TiXmlElement* element, const char* name, std::string& value) {
    if (const char* text = element->Attribute(name)) value = text;
}
// Only the exact text "true" sets the flag; any other value that is present clears it.
void takeFlag(const TiXmlElement* element, const char* name, bool& value) {
    if (const char* text = element->Attribute(name)) value = std::string(text) == "true";
}

// The proxy password the backend holds, for a form that posted the mask back.
std::string currentProxyPassword() {
    // Asks the backend afresh and follows preferences, proxy and auth one step at a time; a
    // missing step at any point yields an empty password.
    TiXmlDocument document;
    tinybind::parse(document,
                    sendBackendRequest(ProtocolDocument::request(WebCommand::GetPreferences)));
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* preferences = root ? root->FirstChildElement("preferences") : nullptr;
    const TiXmlElement* proxy = preferences ? preferences->FirstChildElement("proxy") : nullptr;
    const TiXmlElement* auth = proxy ? proxy->FirstChildElement("auth") : nullptr;
    const char* password = auth ? auth->Attribute("password") : nullptr;
    return password ? password : "";
}

// The CSS class of a field's label, with the error class when the backend flagged the field.
Html status(bool ok) { return ok ? Html("label") : Html("label form-error"); }

}  // namespace

// A field with an error child marks the whole form invalid and returns false, and the child's
// text, escaped, becomes the field's error box. An empty error element still marks the field bad
// but leaves errorText as it was.
bool readFieldError(const TiXmlElement* field, PreferencesForm& form, Html& errorText) {
    const TiXmlElement* error = field->FirstChildElement("error");
    if (error == nullptr) return true;
    form.allValid = false;
    if (const char* text = error->GetText())
        errorText = "<div class=\"form-error-description\">" + Html::text(text) + "</div>\n";
    return false;
}

void parsePreferencesAnswer(const TiXmlElement* preferences, PreferencesForm& form) {
    // Defaults to 3, meaning no ports section, which hides the FreeBSD-specific block; only a
    // ports element changes it.
    form.portsType = 3;
    for (const TiXmlElement* child = preferences->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // Children are matched by tag name; any other tag is ignored.
        const std::string& kind = child->ValueStr();
        if (kind == "source") {
            const char* type = child->Attribute("type");
            // A source without a type is skipped along with its parts; an unknown type leaves
            // sourceType unchanged but still reads the parts.
            if (type == nullptr) continue;
            const std::string t = type;
            if (t == "tavik") form.sourceType = 0;
            if (t == "mirror") form.sourceType = 1;
            if (t == "local") form.sourceType = 2;
            // The mirror, source and target children each carry one value and may carry the
            // backend's error for it.
            for (const TiXmlElement* part = child->FirstChildElement(); part != nullptr;
                 part = part->NextSiblingElement()) {
                if (part->ValueStr() == "mirror") {
                    take(part, "src", form.mirrorUrl);
                    form.mirrorUrlOk = readFieldError(part, form, form.mirrorUrlError);
                } else if (part->ValueStr() == "source") {
                    take(part, "path", form.localPath);
                    form.localPathOk = readFieldError(part, form, form.localPathError);
                } else if (part->ValueStr() == "target") {
                    take(part, "path", form.storageDirectory);
                    form.storageDirectoryOk =
                        readFieldError(part, form, form.storageDirectoryError);
                }
            }
        } else if (kind == "proxy") {
            takeFlag(child, "use", form.useProxy);
            take(child, "host", form.proxyHost);
            take(child, "port", form.proxyPort);
            // The auth child is optional; without it the auth fields and authenticationOk keep
            // their defaults.
            if (const TiXmlElement* auth = child->FirstChildElement("auth")) {
                takeFlag(auth, "use", form.proxyAuthentication);
                take(auth, "user", form.proxyUser);
                take(auth, "password", form.proxyPassword);
                form.authenticationOk = readFieldError(auth, form, form.authenticationError);
            }
            // The proxy's own error is read after its auth child's, and each one marks the form
            // invalid on its own.
            form.proxyOk = readFieldError(child, form, form.proxyError);
        } else if (kind == "ports") {
            const std::string use = child->Attribute("use") ? child->Attribute("use") : "";
            // For example, use="custom" gives 2; a missing or unknown value gives 3, as if there
            // were no ports section.
            form.portsType = use == "system" ? 0 : use == "product" ? 1 : use == "custom" ? 2 : 3;
            for (const TiXmlElement* part = child->FirstChildElement(); part != nullptr;
                 part = part->NextSiblingElement()) {
                const std::string& name = part->ValueStr();
                if (name == "tarball") {
                    take(part, "src", form.tarballUrl);
                    form.tarballUrlOk = readFieldError(part, form, form.tarballUrlError);
                } else if (name == "target") {
                    take(part, "path", form.portsDirectory);
                    // The backend marks a directory that exists already.
                    const char* fixed = part->Attribute("read-only");
                    // Only the exact text "true" fixes the directory, which the page then shows
                    // disabled.
                    form.portsDirectoryFixed = fixed != nullptr && std::string(fixed) == "true";
                    form.portsDirectoryOk = readFieldError(part, form, form.portsDirectoryError);
                } else if (name == "cvsup") {
                    takeFlag(part, "use", form.useCvsup);
                    take(part, "from", form.cvsupUrl);
                    form.cvsupUrlOk = readFieldError(part, form, form.cvsupUrlError);
                } else if (name == "master_site_override") {
                    // The override is the element's text, not an attribute; an empty element gives
                    // an empty string.
                    form.masterSiteOverride = part->GetText() ? part->GetText() : "";
                    form.masterSiteOverrideOk =
                        readFieldError(part, form, form.masterSiteOverrideError);
                }
            }
        }
    }
}

// Reads every field from the raw urlencoded body; an unchecked box is not posted and so reads as
// false. The proxy port, user and password are kept untrimmed, unlike the paths and URLs.
PreferencesForm preferencesFromForm(const char* data, int length) {
    PreferencesForm form;
    const std::string source = formValue(data, length, "srctype");
    // Any srctype other than mirror or local, including a missing one, means the official server
    // (0).
    form.sourceType = source == "mirror" ? 1 : source == "local" ? 2 : 0;
    form.mirrorUrl = trim(formValue(data, length, "mirror_url"));
    form.localPath = trim(formValue(data, length, "source_path"));
    form.storageDirectory = trim(formValue(data, length, "target_path"));
    form.useProxy = formValue(data, length, "use_proxy") == "true";
    form.proxyHost = trim(formValue(data, length, "proxy_host"));
    form.proxyPort = formValue(data, length, "proxy_port");
    form.proxyAuthentication = formValue(data, length, "proxy_auth") == "true";
    form.proxyUser = formValue(data, length, "proxy_user");
    form.proxyPassword = formValue(data, length, "proxy_pwd");
    const std::string snapshot = formValue(data, length, "snapshot");
    // The snapshot radio maps to 0, 1 or 2; anything else, including no snapshot field at all,
    // gives 3.
    form.portsType = snapshot == "system_ports"    ? 0
                     : snapshot == "product_ports" ? 1
                     : snapshot == "custom_ports"  ? 2
                                                   : 3;
    form.tarballUrl = trim(formValue(data, length, "tarball_url"));
    form.portsDirectory = trim(formValue(data, length, "ports_dir"));
    form.useCvsup = formValue(data, length, "cvsup") == "true";
    form.cvsupUrl = trim(formValue(data, length, "cvsup_url"));
    form.masterSiteOverride = trim(formValue(data, length, "master_site_override"));
    return form;
}

// Writes every source and proxy field whatever type is chosen, so the backend receives all of
// them.
ProtocolDocument setPreferencesRequest(const PreferencesForm& form) {
    ProtocolDocument request = ProtocolDocument::request(WebCommand::SetPreferences);
    TiXmlElement* preferences = appendElement(request.root(), "preferences");
    TiXmlElement* source = appendElement(*preferences, "source");
    source->SetAttribute("type", form.sourceType == 1   ? "mirror"
                                 : form.sourceType == 2 ? "local"
                                                        : "tavik");
    appendElement(*source, "mirror")->SetAttribute("src", form.mirrorUrl);
    appendElement(*source, "source")->SetAttribute("path", form.localPath);
    appendElement(*source, "target")->SetAttribute("path", form.storageDirectory);
    TiXmlElement* proxy = appendElement(*preferences, "proxy");
    proxy->SetAttribute("use", form.useProxy ? "true" : "false");
    proxy->SetAttribute("host", form.proxyHost);
    proxy->SetAttribute("port", form.proxyPort);
    TiXmlElement* auth = appendElement(*proxy, "auth");
    auth->SetAttribute("use", form.proxyAuthentication ? "true" : "false");
    auth->SetAttribute("user", form.proxyUser);
    auth->SetAttribute("password", form.proxyPassword);
    // portsType 3 leaves the ports element out entirely, and the tarball URL is sent only for
    // custom ports (2). Type 1 is written as "product".
    if (form.portsType != 3) {
        TiXmlElement* ports = appendElement(*preferences, "ports");
        ports->SetAttribute("use", form.portsType == 0   ? "system"
                                   : form.portsType == 2 ? "custom"
                                                         : "product");
        if (form.portsType == 2)
            appendElement(*ports, "tarball")->SetAttribute("src", form.tarballUrl);
        appendElement(*ports, "target")->SetAttribute("path", form.portsDirectory);
        TiXmlElement* cvsup = appendElement(*ports, "cvsup");
        cvsup->SetAttribute("use", form.useCvsup ? "true" : "false");
        cvsup->SetAttribute("from", form.cvsupUrl);
        appendTextElement(*ports, "master_site_override", form.masterSiteOverride);
    }
    return request;
}

// The page's FormRequest: it builds the SetPreferences request from the POST, first switching the
// language when the form names a different offered one.
ProtocolDocument preferencesForm(shttpd_arg* arg) {
    PreferencesForm form = preferencesFromForm(arg->in.buf, arg->in.num_bytes);
    // Only a language the catalog offers: any other text is no language.
    const std::string locale =
        offeredLanguage(formValue(arg->in.buf, arg->in.num_bytes, "login_locale"));
    // An empty result, from a missing or unoffered value, changes nothing.
    if (!locale.empty() && locale != currentLanguage()) requestSetLocale(locale);
    // The page showed the mask in place of the proxy password: the mask posted
    // back means the password it stood for is kept.
    if (form.proxyPassword == passwordMask)
        form.proxyPassword = maskedPassword ? *maskedPassword : currentProxyPassword();
    // Kept for this visit's filler, which shows these values when the backend's answer carries no
    // preferences element.
    postedForm = form;
    return setPreferencesRequest(form);
}

// The options follow the srctype codes 0, 1 and 2 in order; the one equal to sourceType is
// selected, and none is when it is out of range.
Html sourceTypeOptions(int sourceType) {
    const Html values[] = {"official", "mirror", "local"};
    const char* keys[] = {"web_official_server", "web_mirror_server", "web_local_media"};
    Html options;
    for (int i = 0; i < 3; ++i)
        options += "              <option value=\"" + values[i] + "\"" +
                   (i == sourceType ? Html(" selected") : Html()) + ">" + Html::message(keys[i]) +
                   "</option>\n";
    return options;
}

void fillPreferencesParts(const PreferencesForm& form, PageParts& parts) {
    // The warning is shown only when some field carried a backend error.
    if (!form.allValid)
        parts["warning_msg"] =
            "<div class=\"msg-warning\">" + Html::message("web_bad_fields_values") + "</div>\n";
    parts["source_types"] = sourceTypeOptions(form.sourceType);
    parts["mirror_url"] = Html::text(form.mirrorUrl);
    parts["source_path"] = Html::text(form.localPath);
    parts["target_path"] = Html::text(form.storageDirectory);
    parts["mirror_url_status"] = status(form.mirrorUrlOk);
    parts["source_path_status"] = status(form.localPathOk);
    parts["target_path_status"] = status(form.storageDirectoryOk);
    // Each error part is set only for a field flagged bad; otherwise that part stays unset.
    if (!form.mirrorUrlOk) parts["mirror_url_errmsg"] = form.mirrorUrlError;
    if (!form.localPathOk) parts["source_path_errmsg"] = form.localPathError;
    if (!form.storageDirectoryOk) parts["target_path_errmsg"] = form.storageDirectoryError;
    parts["use_proxy"] = form.useProxy ? Html("checked") : Html();
    parts["proxy_host"] = Html::text(form.proxyHost);
    parts["proxy_port"] = Html::text(form.proxyPort);
    parts["proxy_status"] = status(form.proxyOk);
    if (!form.proxyOk) parts["proxy_errmsg"] = form.proxyError;
    parts["proxy_auth"] = form.proxyAuthentication ? Html("checked") : Html();
    parts["proxy_user"] = Html::text(form.proxyUser);
    // A password never reaches the page.
    parts["proxy_pwd"] = form.proxyPassword.empty() ? Html() : Html(passwordMask);
    parts["proxy_auth_status"] = status(form.authenticationOk);
    if (!form.authenticationOk) parts["proxy_auth_errmsg"] = form.authenticationError;
    const Html checked = "checked";
    parts["use_system_ports"] = form.portsType == 0 ? checked : Html();
    parts["use_product_ports"] = form.portsType == 1 ? checked : Html();
    parts["use_custom_ports"] = form.portsType == 2 ? checked : Html();
    // With no ports section, the FreeBSD-specific block of the template is wrapped in an HTML
    // comment, which the browser does not show.
    if (form.portsType == 3) {
        parts["freebsd_specific_begin"] = "<!--";
        parts["freebsd_specific_end"] = "-->";
    }
    parts["tarball_url"] = Html::text(form.tarballUrl);
    parts["tarball_url_status"] = status(form.tarballUrlOk);
    if (!form.tarballUrlOk) parts["tarball_url_errmsg"] = form.tarballUrlError;
    parts["ports_dir"] = Html::text(form.portsDirectory);
    parts["ports_dir_status"] = status(form.portsDirectoryOk);
    if (!form.portsDirectoryOk) parts["ports_dir_errmsg"] = form.portsDirectoryError;
    parts["readonly_ports_dir"] = form.portsDirectoryFixed ? Html("disabled") : Html();
    parts["do_cvsup"] = form.useCvsup ? checked : Html();
    parts["cvsup_url"] = Html::text(form.cvsupUrl);
    parts["cvsup_status"] = status(form.cvsupUrlOk);
    if (!form.cvsupUrlOk) parts["cvsup_errmsg"] = form.cvsupUrlError;
    parts["master_site_override"] = Html::text(form.masterSiteOverride);
    parts["mso_status"] = status(form.masterSiteOverrideOk);
    if (!form.masterSiteOverrideOk) parts["mso_errmsg"] = form.masterSiteOverrideError;
}

// postedForm is cleared before and after the visit so a submission never carries into a later
// visit. During visitBackend, preferencesForm sets it only on a POST, and the filler moves it out
// with swap, leaving postedForm empty again.
void preferencesPage(shttpd_arg* arg) {
    postedForm.reset();
    answerBackendPage(arg, "preferences.html", WebCommand::GetPreferences, preferencesForm,
                      [](PageVisit& visit, PageParts& parts) {
                          std::optional<PreferencesForm> posted;
                          posted.swap(postedForm);
                          fillPreferencesPage(visit, posted, parts);
                          return true;
                      });
    // Also reached when the visit ends early without the filler running, as on the redirect after
    // a saved form.
    postedForm.reset();
}

// Three cases, in order: the backend's preferences element when the answer has one; else the
// refused submission as typed; else an empty form with the submit button disabled, since there is
// nothing to save over.
void fillPreferencesPage(const PageVisit& visit, const std::optional<PreferencesForm>& posted,
                         PageParts& parts) {
    PreferencesForm form;
    const TiXmlElement* preferences = visit.data;
    // visit.data is only the first element under the answer's root, so its later siblings are
    // searched for the preferences element.
    while (preferences != nullptr && preferences->ValueStr() != "preferences")
        preferences = preferences->NextSiblingElement();
    if (preferences != nullptr) {
        parsePreferencesAnswer(preferences, form);
    } else if (posted) {
        // A refused submission: the values as typed, to be mended and saved.
        form = *posted;
    } else {
        form.portsType = 3;
        parts["submit_disabled"] = "disabled";
    }
    // Records what the mask on this page will stand for, so a later POST of the mask keeps this
    // password, even a typed one the backend has not taken yet.
    if (form.proxyPassword.empty())
        maskedPassword.reset();
    else
        maskedPassword = form.proxyPassword;
    parts["language_selector"] = languageSelector(false);
    fillPreferencesParts(form, parts);
}
