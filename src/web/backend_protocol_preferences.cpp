// The preferences: where products come from, where downloads go, the proxy
// and the FreeBSD ports settings, written for the page and read back from it.
#include <tinyxml.h>

#include "core/error.h"
#include "core/fileops.h"
#include "core/messages.h"
#include "installers/bsd_ports_configurator.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "sys/source_url.h"
#include "sys/value_lists.h"
#include "web/backend_protocol.h"

namespace {

// Example: {"a","b"} gives "a\nb". There is no trailing newline, and an empty list gives "".
std::string joinLines(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += "\n";
        text += word;
    }
    return text;
}

}  // namespace

void BackendProtocol::sendPreferences(const std::string& source, const std::string& target,
                                      const Downloader::Proxy& proxy, const PortsOverride* ports) {
    TiXmlElement* root = answerRoot().node;
    TiXmlElement preferences("preferences");

    TiXmlElement* sourceElement = appendElement(preferences, "source");
    // The default source gives "tavik", and any value starting with '/' gives "local". Everything
    // else, the empty string too, gives "mirror". Example: "/mnt/cd" is written as a `source`
    // child with path "/mnt/cd".
    std::string type = "mirror";
    if (source == Options::defaultSource)
        type = "tavik";
    else if (!source.empty() && source[0] == '/')
        type = "local";
    sourceElement->SetAttribute("type", type);
    if (type == "mirror") appendElement(*sourceElement, "mirror")->SetAttribute("src", source);
    if (type == "local") appendElement(*sourceElement, "source")->SetAttribute("path", source);
    // The target is written for every source type.
    appendElement(*sourceElement, "target")->SetAttribute("path", target);

    TiXmlElement* proxyElement = appendElement(preferences, "proxy");
    // An empty host means no proxy, and port and auth are left out. `auth` appears only when a
    // user is set, with the password as a plain attribute.
    if (proxy.host.empty()) {
        proxyElement->SetAttribute("use", "false");
    } else {
        proxyElement->SetAttribute("use", "true");
        proxyElement->SetAttribute("host", proxy.host);
        proxyElement->SetAttribute("port", std::to_string(proxy.port));
        if (!proxy.user.empty()) {
            TiXmlElement* auth = appendElement(*proxyElement, "auth");
            auth->SetAttribute("user", proxy.user);
            auth->SetAttribute("password", proxy.password);
        }
    }

    if (ports) {
        TiXmlElement* portsElement = appendElement(preferences, "ports");
        // A tarball gives "custom" and none gives "product". source_kind 2 overrides both with
        // "system", and then no `tarball` element is written even when one is set.
        std::string use = ports->ports_tarball.empty() ? "product" : "custom";
        if (ports->source_kind == 2) use = "system";
        portsElement->SetAttribute("use", use);
        if (use == "custom")
            appendElement(*portsElement, "tarball")->SetAttribute("src", ports->ports_tarball);
        TiXmlElement* dir = appendElement(*portsElement, "target");
        dir->SetAttribute("path", ports->portsdir);
        // Set only when the ports directory already exists on this host.
        if (fileops::exists(ports->portsdir)) dir->SetAttribute("read-only", "true");
        TiXmlElement* cvsup = appendElement(*portsElement, "cvsup");
        if (ports->cvsup_host.empty()) {
            cvsup->SetAttribute("use", "false");
        } else {
            cvsup->SetAttribute("use", "true");
            cvsup->SetAttribute("from", ports->cvsup_host);
        }
        // Example: distfiles "a b" becomes the text "a\nb", one site per line.
        if (!ports->distfiles.empty())
            appendTextElement(*portsElement, "master_site_override",
                              joinLines(splitSpaceSeparated(ports->distfiles)));
    }
    root->InsertEndChild(preferences);
}

// Each of `source`, `proxy` and `ports` is optional, and the fields of an absent section keep what
// `values` held. Refused values are counted and marked on the request's own elements. Values
// already read stay in `values` even when false is returned.
bool BackendProtocol::parsePreferences(Preferences& values, tinybind::element preferences) {
    int errors = 0;
    if (TiXmlElement* source = preferences->FirstChildElement("source")) {
        const tinybind::element element(source);
        const std::string type = tinybind::getAttribute(element, "type");
        if (type == "tavik") {
            values.src = Options::defaultSource;
        } else if (type == "mirror") {
            values.src = tinybind::getAttribute(tinybind::getChild(element, "mirror"), "src");
        } else if (type == "local") {
            values.src = tinybind::getAttribute(tinybind::getChild(element, "source"), "path");
        } else {
            // An unknown type leaves `values.src` untouched. The mark's destructor, at the end of
            // this block, appends the message to `source`.
            ++errors;
            ErrorMark mark(source);
            if (type.empty())
                mark << "Attribute 'type' is empty";
            else
                mark << "Invalid source type: " << type;
        }
        // The target is read even when the type was refused.
        values.target = tinybind::getAttribute(tinybind::getChild(element, "target"), "path");
    }
    if (TiXmlElement* proxy = preferences->FirstChildElement("proxy")) {
        const tinybind::element element(proxy);
        // Any `use` other than "true" leaves every proxy field as it was, the host included.
        if (tinybind::getAttribute(element, "use") == "true") {
            values.proxy.host = tinybind::getAttribute(element, "host");
            // A port that is not a number is a refused value like a bad
            // source type: the page shows the form again with what was typed
            // and the reason under the proxy's row.
            try {
                // The parsed long is narrowed to int. When parseInteger throws, the port keeps its
                // previous value.
                values.proxy.port =
                    static_cast<int>(parseInteger(tinybind::getAttribute(element, "port")));
            } catch (const error&) {
                ++errors;
                // The temporary mark is destroyed at the end of this statement, so its `error`
                // child is on `proxy` before `auth` is read.
                ErrorMark(proxy) << Messages::getMessage("err_non_digit");
            }
            if (TiXmlElement* auth = proxy->FirstChildElement("auth")) {
                const tinybind::element authElement(auth);
                if (tinybind::getAttribute(authElement, "use") == "true") {
                    values.proxy.user = tinybind::getAttribute(authElement, "user");
                    values.proxy.password = tinybind::getAttribute(authElement, "password");
                }
            }
        }
    }
    if (TiXmlElement* ports = preferences->FirstChildElement("ports")) {
        const tinybind::element element(ports);
        values.ports_use = tinybind::getAttribute(element, "use");
        // Only "custom" keeps a tarball; any other use clears it.
        values.ports_tarball =
            values.ports_use == "custom"
                ? tinybind::getAttribute(tinybind::getChild(element, "tarball"), "src")
                : std::string();
        const tinybind::element cvsup = tinybind::getChild(element, "cvsup");
        // cvsup_from changes only when `use` is "true"; otherwise the earlier value stays.
        if (tinybind::getAttribute(cvsup, "use") == "true")
            values.cvsup_from = tinybind::getAttribute(cvsup, "from");
        values.master_site_override =
            tinybind::getText(tinybind::getChild(element, "master_site_override"), true);
        values.ports_dir = tinybind::getAttribute(tinybind::getChild(element, "target"), "path");
    }
    // This needs a prepared answer, or answerRoot raises an internal error. The copied request
    // element carries the `error` children the marks added.
    if (errors != 0) {
        TiXmlElement* root = answerRoot().node;
        root->SetAttribute("status", "bad_values");
        root->InsertEndChild(*preferences.node);
    }
    return errors == 0;
}
