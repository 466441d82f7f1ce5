#include "web/server/preferences_page.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "core/messages.h"

namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

PreferencesForm parse(const std::string& preferences) {
    TiXmlDocument document;
    document.Parse(preferences.c_str());
    PreferencesForm form;
    parsePreferencesAnswer(document.RootElement(), form);
    return form;
}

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
    EXPECT_EQ(form.mirrorUrlError, "<div class=\"form-error-description\">Bad &lt;url&gt;</div>\n");
    EXPECT_FALSE(form.allValid);
    EXPECT_TRUE(form.useProxy);
    EXPECT_FALSE(form.proxyAuthentication) << "an auth element without use leaves the box clear";
    EXPECT_EQ(form.proxyUser, "u");
    EXPECT_EQ(form.portsType, 2);
    EXPECT_TRUE(form.portsDirectoryFixed);
    EXPECT_FALSE(form.cvsupUrlOk);
    EXPECT_EQ(form.cvsupUrlError, "");

    EXPECT_EQ(parse("<preferences><source><target path=\"/x\" /></source><ports use=\"other\" "
                    "/></preferences>")
                  .storageDirectory,
              "");
    EXPECT_EQ(parse("<preferences />").portsType, 3);
}

TEST(PreferencesPage, TheProxyPasswordNeverReachesThePage) {
    Messages::setLocale("en_US");
    PreferencesForm form;
    form.proxyPassword = "secret";
    PageParts parts;
    fillPreferencesParts(form, parts);
    EXPECT_EQ(parts["proxy_pwd"], "********");
    form.portsType = 3;
    fillPreferencesParts(form, parts);
    EXPECT_EQ(parts["freebsd_specific_begin"], "<!--");
}

TEST(PreferencesPage, TheFormBecomesTheRequest) {
    const std::string posted =
        "srctype=official&mirror_url=+http%3A%2F%2Fm%2F+&target_path=%09%2Fvar%2Fcache%0A&use_"
        "proxy=TRUE"
        "&proxy_host=+p+&proxy_port=+3128+&proxy_auth=true&proxy_user=+u+&proxy_pwd=+pw+";
    const PreferencesForm form =
        preferencesFromForm(posted.data(), static_cast<int>(posted.size()));
    EXPECT_EQ(setPreferencesRequest(form),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request><command "
              "value=\"set_preferences\" /><preferences><source type=\"tavik\"><mirror "
              "src=\"http://m/\" /><source "
              "path=\"\" /><target path=\"/var/cache\" /></source><proxy use=\"false\" host=\"p\" "
              "port=\" 3128 \"><auth "
              "use=\"true\" user=\" u \" password=\" pw \" /></proxy></preferences></request>\n");

    const std::string ports =
        "srctype=local&snapshot=custom_ports&tarball_url=t&ports_dir=d&cvsup=true&cvsup_url=c"
        "&master_site_override=a%0Ab";
    const std::string request =
        setPreferencesRequest(preferencesFromForm(ports.data(), static_cast<int>(ports.size())));
    EXPECT_TRUE(
        has(request,
            "<ports use=\"custom\"><tarball src=\"t\" /><target path=\"d\" /><cvsup use=\"true\" "
            "from=\"c\" /><master_site_override>a&#x0A;b</master_site_override></ports>"))
        << request;
}

}  // namespace
