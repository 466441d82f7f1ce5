/*
 * Checks the preferences page in both directions. parsePreferencesAnswer reads a backend answer
 * into a PreferencesForm, fillPreferencesParts turns a form into page parts, and
 * preferencesFromForm with setPreferencesRequest turns a posted form into the set_preferences
 * request. The served test starts the web server in a sandbox against a FakeBackend and posts the
 * form over HTTP. It checks what the page shows after a refusal and which proxy password each
 * later save sends, which depends on whether the mask was last shown for a typed password or for
 * one read from the backend.
 */
#include "web/server/preferences_page.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "browser_runner.h"
#include "core/messages.h"
#include "fake_backend.h"
#include "page_text.h"
#include "support/sandbox.h"
#include "web_client.h"

namespace {

using yb::test::has;

using yb::test::FakeBackend;
using yb::test::httpPost;

// Parses the answer text and returns the form parsePreferencesAnswer filled from its root element.
PreferencesForm parse(const std::string& preferences) {
    TiXmlDocument document;
    document.Parse(preferences.c_str());
    PreferencesForm form;
    parsePreferencesAnswer(document.RootElement(), form);
    return form;
}

// The mirror source type reads as 1 and custom ports as 2. An error element with text under mirror
// marks the URL bad, puts its text HTML-escaped into a div and clears allValid. An empty error
// under cvsup also marks that URL bad but leaves no message. A read-only ports target fixes the
// directory.
TEST(PreferencesPage, ReadsTheAnswer) {
    PreferencesForm form = parse(
        "<preferences><source type=\"mirror\"><mirror src=\"http://m/\"><error>Bad "
        "&lt;url&gt;</error></mirror>"
        "<source path=\"/media\" /><target path=\"/var/cache\" /></source>"
        "<proxy use=\"true\" host=\"proxy\" port=\"3128\"><auth user=\"u\" password=\"secret\" "
        "/></proxy>"
        "<ports use=\"custom\"><tarball src=\"http://t/ports.tgz\" /><target path=\"/usr/ports\" "
        "read-only=\"true\" />"
        "<cvsup use=\"true\" from=\"cvsup.example\"><error /></cvsup><master_site_override "
        "/></ports></preferences>");
    EXPECT_EQ(form.sourceType, 1);
    EXPECT_FALSE(form.mirrorUrlOk);
    EXPECT_EQ(form.mirrorUrlError.str(),
              "<div class=\"form-error-description\">Bad &lt;url&gt;</div>\n");
    EXPECT_FALSE(form.allValid);
    EXPECT_TRUE(form.useProxy);
    // proxyAuthentication follows only a use attribute on auth, while the user is read either way.
    EXPECT_FALSE(form.proxyAuthentication) << "an auth element without use leaves the box clear";
    EXPECT_EQ(form.proxyUser, "u");
    EXPECT_EQ(form.portsType, 2);
    EXPECT_TRUE(form.portsDirectoryFixed);
    EXPECT_FALSE(form.cvsupUrlOk);
    EXPECT_EQ(form.cvsupUrlError.str(), "");

    // A source without a type leaves storageDirectory empty even though its target has a path.
    EXPECT_EQ(parse("<preferences><source><target path=\"/x\" /></source><ports use=\"other\" "
                    "/></preferences>")
                  .storageDirectory,
              "");
    // Without a ports element, portsType is 3.
    EXPECT_EQ(parse("<preferences />").portsType, 3);
}

// The page never shows the stored password, only eight asterisks. With portsType 3, the
// FreeBSD-specific block is opened as an HTML comment so it is hidden.
TEST(PreferencesPage, TheProxyPasswordNeverReachesThePage) {
    Messages::setLocale("en_US");
    PreferencesForm form;
    form.proxyPassword = "secret";
    PageParts parts;
    fillPreferencesParts(form, parts);
    EXPECT_EQ(parts["proxy_pwd"].str(), "********");
    form.portsType = 3;
    fillPreferencesParts(form, parts);
    EXPECT_EQ(parts["freebsd_specific_begin"].str(), "<!--");
}

// After percent decoding, mirror_url, target_path and proxy_host are trimmed of blanks, tabs and
// line feeds, while the port, user and password keep theirs. srctype=official becomes type
// "tavik". use_proxy=TRUE counts as false. An absent source path is written as an empty attribute.
TEST(PreferencesPage, TheFormBecomesTheRequest) {
    const std::string posted =
        "srctype=official&mirror_url=+http%3A%2F%2Fm%2F+&target_path=%09%2Fvar%2Fcache%0A&use_"
        "proxy=TRUE"
        "&proxy_host=+p+&proxy_port=+3128+&proxy_auth=true&proxy_user=+u+&proxy_pwd=+pw+";
    const PreferencesForm form =
        preferencesFromForm(posted.data(), static_cast<int>(posted.size()));
    EXPECT_EQ(setPreferencesRequest(form).text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request><command "
              "value=\"set_preferences\" /><preferences><source type=\"tavik\"><mirror "
              "src=\"http://m/\" /><source "
              "path=\"\" /><target path=\"/var/cache\" /></source><proxy use=\"false\" host=\"p\" "
              "port=\" 3128 \"><auth "
              "use=\"true\" user=\" u \" password=\" pw \" /></proxy></preferences></request>\n");

    // The local source with custom_ports gives a ports element. The line feed in
    // master_site_override is written as &#x0A; inside the element text.
    const std::string ports =
        "srctype=local&snapshot=custom_ports&tarball_url=t&ports_dir=d&cvsup=true&cvsup_url=c"
        "&master_site_override=a%0Ab";
    const std::string request =
        setPreferencesRequest(preferencesFromForm(ports.data(), static_cast<int>(ports.size())))
            .text();
    EXPECT_TRUE(
        has(request,
            "<ports use=\"custom\"><tarball src=\"t\" /><target path=\"d\" /><cvsup use=\"true\" "
            "from=\"c\" /><master_site_override>a&#x0A;b</master_site_override></ports>"))
        << request;
}

// The last set_preferences request the backend received.
std::string lastSetPreferences(const FakeBackend& backend) {
    // Keeps overwriting so that the last matching request remains. It is empty when the backend
    // received none.
    std::string last;
    for (const std::string& request : backend.requests())
        if (FakeBackend::commandOf(request) == "set_preferences") last = request;
    return last;
}

// A form the backend refuses comes back as it was typed, never with the
// defaults of a page that could not read the preferences; the mask that then
// stands in the password field means the typed password, not the one the
// backend held before, or saving the mended form would change it silently.
TEST(PreferencesPageServed, ARefusedFormKeepsWhatWasTypedItsPasswordIncluded) {
    // Skips the test outside a sandbox; the lambda runs inside one, where the server child can be
    // started.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        const int port = 8447;
        const char* const secret = "abcdefghijklmnopqrst";
        FakeBackend backend(FakeBackend::Answers{
            {"get_current_page", "<yarrowby status=\"ok\"><page id=\"releases\" /></yarrowby>"},
            {"set_locale", "<yarrowby status=\"ok\" />"},
            {"get_preferences",
             "<yarrowby status=\"ok\"><preferences><source type=\"tavik\"><target "
             "path=\"/var/cache/yb\" /></source><proxy use=\"true\" host=\"old.example\" "
             "port=\"3128\"><auth user=\"u\" password=\"held-secret\" "
             "/></proxy></preferences></yarrowby>"},
            {"set_preferences",
             "<yarrowby status=\"error\" error_message=\"background installation task in "
             "progress\" />"},
        });
        // The server is given the port and the secret. The first GET carrying ?secret= yields the
        // session cookie that every later request sends.
        yb::test::WebServerChild server(YB_TEST_WEB_SERVER, {std::to_string(port)},
                                        {{"WEB_SECRET", secret}});
        const std::string cookie =
            yb::test::sessionCookieOf(yb::test::httpGet(port, std::string("/?secret=") + secret));
        // The form ends with "proxy_pwd=", so each post appends its own password value.
        const std::string typed =
            "srctype=mirror&mirror_url=http%3A%2F%2Fm.example%2F&target_path=%2Fsrv%2Fstore"
            "&use_proxy=true&proxy_host=proxy.example&proxy_port=8080&proxy_auth=true"
            "&proxy_user=bob&login_locale=en_US&proxy_pwd=";
        // The first save is refused. The page comes back with status 200, the backend's message
        // and every typed value, and the typed password is replaced by the mask.
        const yb::test::HttpAnswer refused =
            httpPost(port, "/preferences.html", typed + "typed-secret", cookie);
        EXPECT_EQ(refused.status, 200);
        const std::string& page = refused.body;
        EXPECT_TRUE(has(page,
                        "<div class=\"msg-error\">background installation task in "
                        "progress\n</div>"))
            << page;
        for (const char* shown :
             {"<option value=\"mirror\" selected>", "value=\"http://m.example/\"",
              "value=\"/srv/store\"", "id=\"use_proxy\" value=\"true\" checked",
              "value=\"proxy.example\"", "value=\"8080\"",
              R"x(value="true" checked onclick="doOnOff(this, 'proxy-auth')")x", "value=\"bob\"",
              "name=\"proxy_pwd\" value=\"********\"", "<button type=\"submit\" >"})
            EXPECT_TRUE(has(page, shown)) << shown << "\n" << page;
        EXPECT_FALSE(has(page, "typed-secret"));

        // Saved again as shown: the typed password, not the held one.
        backend.setAnswer("set_preferences", "<yarrowby status=\"ok\" />");
        // Posting the mask after that refusal saves the password typed before it, not held-secret.
        // A successful save answers 303.
        EXPECT_EQ(httpPost(port, "/preferences.html", typed + "********", cookie).status, 303);
        EXPECT_TRUE(has(lastSetPreferences(backend), "password=\"typed-secret\""))
            << lastSetPreferences(backend);

        // The same through a marked copy that the backend sends back.
        backend.setAnswer("set_preferences", yb::test::fixture("preferences_refused.xml"));
        // The refused answer here comes from a fixture file. The posted "proxy%20secret" decodes
        // to "proxy secret", which the later masked save must send.
        const yb::test::HttpAnswer marked =
            httpPost(port, "/preferences.html", typed + "proxy%20secret", cookie);
        EXPECT_TRUE(has(marked.body, "name=\"proxy_pwd\" value=\"********\"")) << marked.body;
        backend.setAnswer("set_preferences", "<yarrowby status=\"ok\" />");
        httpPost(port, "/preferences.html", typed + "********", cookie);
        EXPECT_TRUE(has(lastSetPreferences(backend), "password=\"proxy secret\""))
            << lastSetPreferences(backend);

        // A page read afresh: the mask stands for the password the backend holds.
        yb::test::httpGet(port, "/preferences.html", cookie);
        httpPost(port, "/preferences.html", typed + "********", cookie);
        EXPECT_TRUE(has(lastSetPreferences(backend), "password=\"held-secret\""))
            << lastSetPreferences(backend);
    });
}

}  // namespace
