// The settings manager: settings descriptions turned into a tree (also the
// one of the sample product repository), their errors, the texts chosen by
// language, the expansion of defaults, the walk recorded as a list of events,
// and the two counts. The manager saves the answers file under the home
// directory when it ends, so every test runs in a sandbox with a private home.
#include "settings/param_manager.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/expand_macros.h"
#include "components/component_manager.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "settings/param_types.h"
#include "settings_test_support.h"
#include "support/caught.h"
#include "support/sandbox.h"

namespace {

using yb::test::caught;
using yb::test::TestComponent;

// A settings description parsed from text or from a file.
class Description {
public:
    // Parse failures are recorded but do not stop the test, and root() then gives whatever the
    // failed document holds.
    explicit Description(const std::string& xml) {
        document.Parse(xml.c_str());
        EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    }
    // The file is loaded, printed back to text and parsed again into a new Description, so the
    // result does not depend on the temporary document.
    static Description fromFile(const std::string& path) {
        TiXmlDocument file(path.c_str());
        EXPECT_TRUE(file.LoadFile()) << path;
        TiXmlPrinter printer;
        file.Accept(&printer);
        return Description(printer.CStr());
    }
    TiXmlElement* root() { return document.RootElement(); }

private:
    TiXmlDocument document;
};

void inSandbox(const std::function<void()>& body) { YB_IN_SANDBOX(body, {.privateHome = true}); }

// Searches only the top-level settings. Nested ones are reached through getBranch, or through
// WalkTree::findAnywhere.
std::shared_ptr<Param> find(const ParamManager& manager, const std::string& id) {
    for (const auto& setting : manager.getSettings())
        if (setting->getId() == id) return setting;
    return nullptr;
}

// When the cast fails, a failure naming the setting (or "null") is recorded and an empty pointer
// is returned.
template <class Kind>
std::shared_ptr<Kind> as(const std::shared_ptr<Param>& setting) {
    auto kind = std::dynamic_pointer_cast<Kind>(setting);
    EXPECT_TRUE(kind) << (setting ? setting->getId() : "null");
    return kind;
}

std::vector<std::string> ids(const SubParams::Branch& branch) {
    std::vector<std::string> result;
    for (const auto& setting : branch) result.push_back(setting->getId());
    return result;
}

// Records every event of a walk as one line.
class Recorder : public ParamManager::Visitor {
public:
    void begin() override { events.push_back("begin"); }
    void visit(const std::shared_ptr<Param>& p) override {
        events.push_back("visit " + p->getId());
    }
    void enterSubParams(const std::shared_ptr<Param>& p) override {
        events.push_back("enter " + p->getId());
    }
    // The branch key is quoted so that a group's empty key still shows in the recorded line.
    void enterBranch(const std::shared_ptr<Param>& p, const std::string& key) override {
        events.push_back("branch " + p->getId() + " '" + key + "'");
    }
    void leaveBranch(const std::shared_ptr<Param>& p, const std::string& key) override {
        events.push_back("leave-branch " + p->getId() + " '" + key + "'");
    }
    void leaveSubParams(const std::shared_ptr<Param>& p) override {
        events.push_back("leave " + p->getId());
    }
    void end() override { events.push_back("end"); }

    std::vector<std::string> events;
};

TEST(ParamManagerDescription, EveryKindAndEveryNesting) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        Messages::setLocale("en_US");
        TestComponent owner;
        ParamManager manager;
        // Constructing a manager makes it the current one.
        EXPECT_EQ(ParamManager::current, &manager);
        Description description =
            Description::fromFile(std::string(YB_FIXTURES_DIR) + "/settings/every_kind.xml");
        manager.loadComponentSettings(&owner, description.root());

        std::vector<std::string> top;
        for (const auto& setting : manager.getSettings()) top.push_back(setting->getId());
        // Groups appear in the list under the id "__SUBGROUP", and the group here is at index 3.
        EXPECT_EQ(top, (std::vector<std::string>{"hostname", "ssl", "db", "__SUBGROUP", "admin_pw",
                                                 "ratio", "domain", "notice", "9_hidden-key"}));

        auto hostname = as<ParamHostname>(find(manager, "hostname"));
        EXPECT_EQ(hostname->getName(), "Host name");
        EXPECT_EQ(hostname->getDescription(), "The name the panel answers to.");
        EXPECT_EQ(hostname->getErrorMessage(), "Not a host name.");
        // The stored default keeps its macro unexpanded.
        EXPECT_EQ(hostname->getDefaultValue(), "[LOCALE].example.com");
        EXPECT_EQ(hostname->getComponents().front().ptr, &owner);

        auto ssl = as<ParamBool>(find(manager, "ssl"));
        EXPECT_EQ(ssl->getName(), "Use SSL");
        // A boolean has only the "true" branch key.
        EXPECT_EQ(ssl->getBranchKeys(), (std::vector<std::string>{"true"}));
        EXPECT_EQ(ids(ssl->getBranch("true")),
                  (std::vector<std::string>{"cert-file", "__SUBGROUP"}));
        auto certFile = as<ParamPath>(ssl->getBranch("true")[0]);
        EXPECT_FALSE(certFile->getMustExist());
        auto subject = as<ParamGroup>(ssl->getBranch("true")[1]);
        // A group carries placeholder name and error texts, and only its description holds real
        // text.
        EXPECT_EQ(subject->getName(), "__group_cant_have_name__");
        EXPECT_EQ(subject->getDescription(), "Certificate subject");
        EXPECT_EQ(subject->getErrorMessage(), "__group_cant_have_errmsg__");
        EXPECT_EQ(ids(subject->getBranch("")), (std::vector<std::string>{"cert_org"}));
        auto org = as<ParamString>(subject->getBranch("")[0]);
        EXPECT_EQ(org->getMinLength(), "1");
        EXPECT_EQ(org->getMaxLength(), "64");

        auto db = as<ParamEnum>(find(manager, "db"));
        EXPECT_EQ(db->getChoices(), (ParamEnum::Choices{{"sqlite", "SQLite"}, {"mysql", "MySQL"}}));
        // The setting outside every choice is passed over; a choice without
        // settings has no branch.
        EXPECT_EQ(db->getBranchKeys(), (std::vector<std::string>{"mysql"}));
        EXPECT_EQ(ids(db->getBranch("mysql")), (std::vector<std::string>{"db_host", "db_port"}));
        EXPECT_EQ(as<ParamInteger>(db->getBranch("mysql")[1])->getMax(), "65535");

        auto group = as<ParamGroup>(manager.getSettings()[3]);
        EXPECT_EQ(group->getName(), "__group_cant_have_name__");
        EXPECT_EQ(group->getDescription(), "Mail");
        EXPECT_EQ(ids(group->getBranch("")), (std::vector<std::string>{"mail", "relay"}));
        as<ParamEmail>(group->getBranch("")[0]);
        as<ParamUrl>(group->getBranch("")[1]);

        auto password = as<ParamPassword>(find(manager, "admin_pw"));
        EXPECT_EQ(password->getBehaviour(), Param::BEHAVIOUR_SECURE);
        EXPECT_EQ(password->getRegex(), "^[ -~]+$");
        EXPECT_EQ(password->getValidateWithLogin(), "admin");
        // The password declares no default, while the static text counts as having one even though
        // it is empty.
        EXPECT_FALSE(password->hasDefaultValue());
        EXPECT_EQ(as<ParamFloat>(find(manager, "ratio"))->getMin(), "0.5");
        EXPECT_EQ(as<ParamDomain>(find(manager, "domain"))->getBehaviour(),
                  Param::BEHAVIOUR_REGULAR);
        auto notice = as<ParamStatic>(find(manager, "notice"));
        EXPECT_TRUE(notice->hasDefaultValue());
        EXPECT_EQ(notice->getDefault(), "");
        EXPECT_EQ(as<ParamHidden>(find(manager, "9_hidden-key"))->getBehaviour(),
                  Param::BEHAVIOUR_DETECTABLE);
    });
}

// Each case sets the locale and then builds a new manager from the same description. The suffix
// ".UTF-8" does not stop the German texts from being chosen. fr_FR has a French name but no French
// error message or choice text, so those fall back to English one text at a time.
TEST(ParamManagerDescription, TextsChosenByTheMessageLanguage) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        TestComponent owner;
        Description description =
            Description::fromFile(std::string(YB_FIXTURES_DIR) + "/settings/every_kind.xml");
        struct Case {
            const char* locale;
            const char* name;
            const char* errorMessage;
            const char* choice;
        };
        for (const Case& c :
             {Case{"de_DE.UTF-8", "Rechnername", "Kein Rechnername.", "MySQL-Server"},
              Case{"en_US.UTF-8", "Host name", "Not a host name.", "MySQL"},
              Case{"fr_FR", "Nom d'hôte", "Not a host name.", "MySQL"}}) {
            Messages::setLocale(c.locale);
            ParamManager manager;
            manager.loadComponentSettings(&owner, description.root());
            auto hostname = find(manager, "hostname");
            EXPECT_EQ(hostname->getName(), c.name) << c.locale;
            EXPECT_EQ(hostname->getErrorMessage(), c.errorMessage) << c.locale;
            EXPECT_EQ(as<ParamEnum>(find(manager, "db"))->getChoices()[1].second, c.choice);
        }
    });
}

TEST(ParamManagerDescription, SettingsOfTheSampleRepository) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        Messages::setLocale("de_DE");
        TiXmlDocument build(
            (std::string(YB_FIXTURES_DIR) + "/repo/tavik/debian/10.0.0-debian-12-x86_64.inf3")
                .c_str());
        ASSERT_TRUE(build.LoadFile());
        TiXmlElement* settings = nullptr;
        // The outer loop stops at the first component that has a settings element. Within that
        // component the inner loop runs over every package, so the last package with settings
        // wins.
        for (TiXmlElement* component = build.RootElement()->FirstChildElement("component");
             component && !settings; component = component->NextSiblingElement("component"))
            for (TiXmlElement* package = component->FirstChildElement("package"); package;
                 package = package->NextSiblingElement("package"))
                if (TiXmlElement* found = package->FirstChildElement("settings")) settings = found;
        ASSERT_NE(settings, nullptr);

        TestComponent core;
        ParamManager manager;
        manager.loadComponentSettings(&core, settings);
        ASSERT_EQ(manager.getSettings().size(), 3u);
        auto email = as<ParamEmail>(manager.getSettings()[0]);
        EXPECT_EQ(email->getName(), "E-Mail-Adresse des Administrators");
        EXPECT_EQ(email->getDefault(), "admin@localhost");
        auto password = as<ParamPassword>(manager.getSettings()[1]);
        EXPECT_EQ(password->getBehaviour(), Param::BEHAVIOUR_SECURE);
        // setValue returns false on refusal, and the refusal text joins the description's message
        // with the library message for the minimum of 8.
        EXPECT_FALSE(password->setValue("short"));
        EXPECT_EQ(password->getRefusalText(), "The password must have at least 8 characters. - " +
                                                  formatMessage("param_password_too_short", "8"));
        auto port = as<ParamInteger>(manager.getSettings()[2]);
        EXPECT_EQ(port->getValueOrDefault(), "8880");
        EXPECT_EQ(port->getMin(), "1024");
        EXPECT_TRUE(port->setValue("80")) << "the bounds are not applied";
        EXPECT_TRUE(port->setValue("8443"));
    });
}

TEST(ParamManagerDescription, FaultsAndTheirTexts) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        struct Case {
            const char* xml;
            const char* text;
            int eClass;  // 0: a tinybind::err
        };
        // Cases with eClass 0 expect a tinybind::err with code 1. All others expect an error whose
        // message ends in a newline, with support class 3. The row and column come from the
        // parser: "\n  <setting" puts the element at row 2, column 3. "<setting id='a'
        // type='string'>" takes 30 columns, so <name/> starts at column 31.
        const Case cases[] = {
            {"<settings><option id='a' type='string'/></settings>",
             "Unsupported tag <option> in config.", 1},
            {"<settings><setting id='a.b' type='string'/></settings>",
             "ERROR: invalid '<setting id=' in config: 'a.b'", 1},
            {"<settings><setting type='string'/></settings>",
             "ERROR: invalid '<setting id=' in config: ''", 1},
            {"<settings><setting id='a&#10;b' type='string'/></settings>",
             "ERROR: invalid '<setting id=' in config: 'a\nb'", 1},
            {"<settings><setting id='a'/></settings>", "Unsupported 'setting type' in config: ", 1},
            {"<settings><setting id='a' type='text'/></settings>",
             "Unsupported 'setting type' in config: text", 1},
            {"<settings><setting id='a' type='string' behaviour='Secure'/></settings>",
             "Unsupported attribute 'behaviour' value Secure", 1},
            // A bad type is reported before a bad behaviour.
            {"<settings><setting id='a' type='text' behaviour='x'/></settings>",
             "Unsupported 'setting type' in config: text", 1},
            {"<settings><setting id='a' type='string' behaviour='detectable'/></settings>",
             "There is no child element 'read-setting-value' in tag 'setting'", 0},
            {"<settings>\n<setting id='a' type='path'/></settings>",
             "There is no attribute 'exists' in element setting (row:2 col:1)", 0},
            {"<settings>\n  <setting id='a' type='path' exists='Yes'/></settings>",
             "There is incorrect boolean attribute 'exists' in element setting (row:2 col:3). "
             "Must be 'true' or 'false'.",
             0},
            {"<settings>\n<setting id='a' type='string'><name/></setting></settings>",
             "Text node not found in element 'name' (row:2 col:31)", 0},
        };
        TestComponent owner;
        // Each case gets a new manager, so no setting from an earlier case is present.
        for (const Case& c : cases) {
            ParamManager manager;
            Description description(c.xml);
            if (c.eClass == 0) {
                try {
                    manager.loadComponentSettings(&owner, description.root());
                    ADD_FAILURE() << "no error for " << c.xml;
                } catch (const tinybind::err& e) {
                    EXPECT_EQ(e.message, c.text) << c.xml;
                    EXPECT_EQ(e.code, 1);
                }
            } else {
                error e =
                    caught([&] { manager.loadComponentSettings(&owner, description.root()); });
                EXPECT_EQ(e.get_messages(), std::string(c.text) + "\n") << c.xml;
                EXPECT_EQ(e.e_class, c.eClass);
                EXPECT_EQ(e.e_support, 3);
            }
        }
    });
}

TEST(ParamManagerDescription, WhatWasReadBeforeAFaultStays) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        TestComponent owner;
        ParamManager manager;
        Description description(
            "<settings><setting id='a' type='string'/><setting id='flag' type='boolean'>"
            "<setting id='b' type='string'/><setting id='c' type='nope'/></setting></settings>");
        // The error from the unknown type 'nope' is caught and ignored here. a and flag stay
        // loaded, and flag's branch keeps b, which came before the fault.
        caught([&] { manager.loadComponentSettings(&owner, description.root()); });
        ASSERT_EQ(manager.getSettings().size(), 2u);
        EXPECT_EQ(ids(as<ParamBool>(manager.getSettings()[1])->getBranch("true")),
                  (std::vector<std::string>{"b"}));
    });
}

// A bracketed id is replaced by the current value of that top-level setting. An unset value
// expands to empty, an unknown name such as [x] is kept as written, and [LOCALE] gives the locale
// with a hyphen (en-US). A setting nested in a branch is not looked up, so [nested] stays as it
// is.
TEST(ParamManagerMacros, LocaleMacroAndSettingReferences) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        Messages::setLocale("en_US");
        TestComponent owner;
        ParamManager manager;
        Description description(
            "<settings>"
            "<setting id='port' type='integer'/>"
            "<setting id='url' type='string' default-value='http://h:[port]/app'/>"
            "<setting id='both' type='string' default-value='[LOCALE][LOCALE]/[x]/[url]'/>"
            "<setting id='flag' type='boolean'><setting id='nested' type='string' "
            "default-value='n'/></setting>"
            "<setting id='ref_nested' type='string' default-value='[nested]'/>"
            "<setting id='empty' type='string'/>"
            "<setting id='starts_empty' type='string' default-value='[empty][port]/[LOCALE]'/>"
            "<setting id='self' type='string' default-value='a[self]'/>"
            "<setting id='ping' type='string' default-value='[pong]'/>"
            "<setting id='pong' type='string' default-value='[ping]'/>"
            "<setting id='brackets' type='string' default-value='[[port]]'/>"
            "</settings>");
        manager.loadComponentSettings(&owner, description.root());

        EXPECT_EQ(find(manager, "url")->getDefault(), "http://h:/app");
        find(manager, "port")->setValue("8080");
        EXPECT_EQ(find(manager, "url")->getDefault(), "http://h:8080/app");
        // getDefaultValue keeps the declared text, while getDefault expands it each time it is
        // asked, here after port became 8080.
        EXPECT_EQ(find(manager, "url")->getDefaultValue(), "http://h:[port]/app");
        // [url] is expanded in turn through url's own default, so one reference can pull in
        // another setting's port.
        EXPECT_EQ(find(manager, "both")->getDefault(), "en-USen-US/[x]/http://h:8080/app");
        EXPECT_EQ(find(manager, "ref_nested")->getDefault(), "[nested]");
        // An empty value at the very start ends the expansion of the text.
        EXPECT_EQ(find(manager, "starts_empty")->getDefault(), "[port]/en-US");
        // The first "]" closes the name.
        EXPECT_EQ(find(manager, "brackets")->getDefault(), "[[port]]");

        // Each of the three expansions must raise error class 1. The direct self-reference fails,
        // and so does the two-step cycle between ping and pong.
        for (const char* id : {"self", "ping", "pong"}) {
            error e = caught([&] { find(manager, id)->getDefault(); });
            EXPECT_EQ(e.e_class, 1) << id;
            EXPECT_NE(e.get_messages().find("refers back to itself"), std::string::npos) << id;
        }
        // A cycle fails only its own defaults.
        EXPECT_EQ(find(manager, "url")->getValueOrDefault(), "http://h:8080/app");

        // expandMacros on its own replaces only [LOCALE] and leaves setting references. The static
        // expandDefault also sees the port set on this manager and follows the new locale.
        std::string text = "[LOCALE]-[LOCALE] [port]";
        expandMacros(text);
        EXPECT_EQ(text, "en-US-en-US [port]");
        Messages::setLocale("de_DE");
        EXPECT_EQ(ParamManager::expandDefault("[LOCALE]:[port]"), "de-DE:8080");
    });
}

// Two components of one product: the first owns a boolean with a nested
// string, an enum whose choices come as b then a, and a string; the second
// owns one string.
class WalkTree {
public:
    // The enum lists its choices in the order b, a, c. The walk still enters branch a before
    // branch b, and c has no settings and so no branch.
    WalkTree() {
        Description first(
            "<settings>"
            "<setting id='ssl' type='boolean'><setting id='cert' type='string'/></setting>"
            "<setting id='db' type='enum'>"
            "<choice id='b'><setting id='b_opt' type='string'/></choice>"
            "<choice id='a'><setting id='a_opt' type='string'/></choice>"
            "<choice id='c'/></setting>"
            "<setting id='last' type='string'/>"
            "</settings>");
        Description second("<settings><setting id='other' type='string'/></settings>");
        manager.loadComponentSettings(&firstOwner, first.root());
        manager.loadComponentSettings(&secondOwner, second.root());
    }

    // An empty startId walks from the first setting. Otherwise the start is searched for through
    // the whole tree, branches included.
    std::vector<std::string> walk(const std::string& startId = "", bool onlyChecked = false) {
        std::shared_ptr<Param> start;
        if (!startId.empty()) start = findAnywhere(startId);
        Recorder recorder;
        manager.accept(recorder, start, onlyChecked);
        return recorder.events;
    }

    // Depth-first over every branch key of every branching setting. The search goes through a
    // std::function so that the lambda can call itself.
    std::shared_ptr<Param> findAnywhere(const std::string& id) {
        std::function<std::shared_ptr<Param>(const SubParams::Branch&)> search =
            [&](const SubParams::Branch& list) -> std::shared_ptr<Param> {
            for (const auto& setting : list) {
                if (setting->getId() == id) return setting;
                if (auto branching = std::dynamic_pointer_cast<SubParams>(setting))
                    for (const auto& key : branching->getBranchKeys())
                        if (auto found = search(branching->getBranch(key))) return found;
            }
            return nullptr;
        };
        return search(manager.getSettings());
    }

    TestComponent firstOwner{"tavik"};
    TestComponent secondOwner{"tavik"};
    ParamManager manager;
};

TEST(ParamManagerWalk, EventsInTheFixedOrder) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        {
            ParamManager empty;
            Recorder recorder;
            empty.accept(recorder, nullptr, true);
            EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "end"}));
        }
        WalkTree tree;
        // While unset, the boolean's "true" branch is walked, and the enum walks every branch that
        // has settings, in key order.
        const std::vector<std::string> unset = {"begin",
                                                "visit ssl",
                                                "enter ssl",
                                                "branch ssl 'true'",
                                                "visit cert",
                                                "leave-branch ssl 'true'",
                                                "leave ssl",
                                                "visit db",
                                                "enter db",
                                                "branch db 'a'",
                                                "visit a_opt",
                                                "leave-branch db 'a'",
                                                "branch db 'b'",
                                                "visit b_opt",
                                                "leave-branch db 'b'",
                                                "leave db",
                                                "visit last",
                                                "visit other",
                                                "end"};
        EXPECT_EQ(tree.walk(), unset);

        // Start at a nested setting: the leave events of its parent come,
        // its enter events do not.
        EXPECT_EQ(tree.walk("cert"),
                  (std::vector<std::string>{"begin", "visit cert", "leave-branch ssl 'true'",
                                            "leave ssl", "visit db", "enter db", "branch db 'a'",
                                            "visit a_opt", "leave-branch db 'a'", "branch db 'b'",
                                            "visit b_opt", "leave-branch db 'b'", "leave db",
                                            "visit last", "visit other", "end"}));
        EXPECT_EQ(tree.walk("last"),
                  (std::vector<std::string>{"begin", "visit last", "visit other", "end"}));

        tree.findAnywhere("ssl")->setValue("false");
        tree.findAnywhere("db")->setValue("b");
        // With ssl false, its enter and leave events remain but no branch is walked. With db set
        // to b, only branch b is walked.
        EXPECT_EQ(tree.walk(),
                  (std::vector<std::string>{"begin", "visit ssl", "enter ssl", "leave ssl",
                                            "visit db", "enter db", "branch db 'b'", "visit b_opt",
                                            "leave-branch db 'b'", "leave db", "visit last",
                                            "visit other", "end"}));
        // A choice without settings walks no branch; "true" walks as unset.
        tree.findAnywhere("ssl")->setValue("yes");
        tree.findAnywhere("db")->setValue("c");
        EXPECT_EQ(tree.walk(), (std::vector<std::string>{
                                   "begin", "visit ssl", "enter ssl", "branch ssl 'true'",
                                   "visit cert", "leave-branch ssl 'true'", "leave ssl", "visit db",
                                   "enter db", "leave db", "visit last", "visit other", "end"}));
        // A start that the walk never meets: only begin and end.
        EXPECT_EQ(tree.walk("b_opt"), (std::vector<std::string>{"begin", "end"}));
    });
}

// With the first owner not checked, onlyChecked drops all of its settings, nested ones included. A
// start inside them is never met. Without onlyChecked, the walk gives the 19 events of the unset
// list.
TEST(ParamManagerWalk, OnlyCheckedPassesOverUnselectedComponents) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        WalkTree tree;
        tree.firstOwner.checked = false;
        EXPECT_EQ(tree.walk("", true), (std::vector<std::string>{"begin", "visit other", "end"}));
        EXPECT_EQ(tree.walk("cert", true), (std::vector<std::string>{"begin", "end"}));
        EXPECT_EQ(tree.walk("", false).size(), 19u);
    });
}

// A component counts as answered when its score (+1 per defined writable
// setting, -100 per undefined one) is above 0; a writable group never counts.
TEST(ParamManagerCounts, ComponentsAnsweredByTheirScore) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        // The settings land at these indices: big at 0 to 101, pair at 102 and 103, group's group
        // at 104, and upToDate and upgrade at 105 to 108. The second constructor argument sets
        // each component's status.
        TestComponent big, pair, group, upToDate("tavik", 3), upgrade("tavik", 2);
        ParamManager manager;
        std::string many = "<settings>";
        for (int i = 0; i < 102; ++i)
            many += "<setting id='s" + std::to_string(i) + "' type='string'/>";
        many += "</settings>";
        Description manySettings(many);
        Description two(
            "<settings><setting id='a' type='string'/>"
            "<setting id='b' type='string'/></settings>");
        Description grouped("<settings><group><setting id='g' type='string'/></group></settings>");
        manager.loadComponentSettings(&big, manySettings.root());
        manager.loadComponentSettings(&pair, two.root());
        manager.loadComponentSettings(&group, grouped.root());
        manager.loadComponentSettings(&upToDate, two.root());
        manager.loadComponentSettings(&upgrade, two.root());

        EXPECT_EQ(manager.countComponentsWithParams(), 3);
        EXPECT_EQ(manager.countComponentsWithDefinedParams(), 0);

        // 101 defined and 1 undefined score 1 and count; 1 and 1 score -99.
        for (int i = 0; i < 100; ++i) manager.getSettings()[i]->setValue("v");
        manager.getSettings()[102]->setValue("v");
        EXPECT_EQ(manager.countComponentsWithDefinedParams(), 0);
        manager.getSettings()[100]->setValue("v");
        EXPECT_EQ(manager.countComponentsWithDefinedParams(), 1);
        manager.getSettings()[103]->setValue("v");
        EXPECT_EQ(manager.countComponentsWithDefinedParams(), 2);
        // A group never has a value, so its component never counts.
        as<ParamGroup>(manager.getSettings()[104])->getBranch("")[0]->setValue("v");
        EXPECT_EQ(manager.countComponentsWithDefinedParams(), 2);
        EXPECT_EQ(manager.countComponentsWithParams(), 3);
    });
}

// A checked component whose status is still NotChecked makes the check raise an internal error.
// The unchecked one is allowed to stay NotChecked, as the second call shows. A null component
// manager raises error class 3.
TEST(ParamManagerStates, CheckedComponentsMustHaveTheirStateComputed) {
    YB_REQUIRE_SANDBOX();
    inSandbox([] {
        auto ready = std::make_shared<TestComponent>("tavik", YbComponent::UpToDate);
        auto pending = std::make_shared<TestComponent>("tavik", YbComponent::NotChecked);
        auto unchecked = std::make_shared<TestComponent>("tavik", YbComponent::NotChecked, false);
        ComponentManager components;
        components.roots = {ready, pending, unchecked};
        ParamManager manager;
        error e = caught([&] { manager.investigateComponentsStatus(&components); });
        EXPECT_NE(e.get_messages().find("An internal error occured in yarrowby"),
                  std::string::npos);
        pending->status = YbComponent::Install;
        manager.investigateComponentsStatus(&components);
        EXPECT_EQ(caught([&] { manager.investigateComponentsStatus(nullptr); }).e_class, 3);
    });
}

}  // namespace
