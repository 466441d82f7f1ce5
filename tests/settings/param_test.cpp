// The life of a setting's value: offered, validated, accepted or refused; the
// read-only rule; defaults; branches and when a branching setting counts as
// defined.
#include "settings/param.h"

#include <gtest/gtest.h>

#include <memory>

#include "settings/param_types.h"
#include "settings_test_support.h"
#include "support/caught.h"

namespace {

using yb::test::caught;
using yb::test::TestComponent;

// Checks the state straight after construction: nothing accepted, nothing offered, no default, the
// setting counts as valid, and the owner passed in is its one and only component.
TEST(Param, NewSettingIsUndefinedValidAndEmpty) {
    TestComponent owner;
    ParamString setting(&owner, "name", "", "", "");
    EXPECT_FALSE(setting.isDefined());
    EXPECT_TRUE(setting.isValid());
    EXPECT_TRUE(setting.isUnset());
    EXPECT_EQ(setting.getValue(), "");
    EXPECT_EQ(setting.getOfferedValue(), "");
    EXPECT_EQ(setting.getValueOrDefault(), "");
    EXPECT_FALSE(setting.hasDefaultValue());
    // ASSERT rather than EXPECT, so front() is never reached on an empty component list.
    ASSERT_EQ(setting.getComponents().size(), 1u);
    EXPECT_EQ(setting.getComponents().front().ptr, &owner);
}

TEST(Param, RefusedValueKeepsTheAcceptedOne) {
    TestComponent owner;
    // The pattern admits only lowercase letters. "a" is accepted; "A1" is refused but still
    // recorded as the offered value, while getValue keeps "a".
    ParamString setting(&owner, "name", "", "", "^[a-z]+$");
    ASSERT_TRUE(setting.setValue("a"));
    EXPECT_FALSE(setting.setValue("A1"));
    EXPECT_EQ(setting.getValue(), "a");
    EXPECT_TRUE(setting.isDefined());
    // isValid follows the last offer, not the accepted value, so it stays false until a later
    // offer such as "b" passes.
    EXPECT_FALSE(setting.isValid());
    EXPECT_EQ(setting.getOfferedValue(), "A1");
    EXPECT_TRUE(setting.setValue("b"));
    EXPECT_TRUE(setting.isValid());
    EXPECT_EQ(setting.getValue(), "b");
}

TEST(Param, RefusedFirstValueLeavesTheSettingUndefined) {
    TestComponent owner;
    ParamInteger setting(&owner, "port", "", "");
    // "ten" is not an integer. With no earlier accepted value, the setting stays undefined and its
    // value empty.
    EXPECT_FALSE(setting.setValue("ten"));
    EXPECT_FALSE(setting.isDefined());
    EXPECT_EQ(setting.getValue(), "");
}

TEST(Param, ReadOnlyWhileAnOwnerIsInstalled) {
    struct Case {
        int status;
        bool readonly;
    };
    // Statuses 2 and 3 make the setting read-only; 1 and 4 leave it writable.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, false}}) {
        // The log is captured per case, so holds() sees only this case's is_readonly line.
        yb::test::CapturedLog log;
        TestComponent owner("tavik", c.status);
        ParamString setting(&owner, "name", "", "", "");
        EXPECT_EQ(setting.is_readonly(), c.readonly) << "status " << c.status;
        EXPECT_TRUE(log.holds(std::string("Param::is_readonly: name return ") +
                              (c.readonly ? "true" : "false") + "\n"));
        if (c.readonly) {
            // A read-only refusal is thrown, not returned as false. caught runs the lambda and
            // hands back the thrown error.
            error e = caught([&] { setting.setValue("x"); });
            EXPECT_EQ(e.get_messages(), "Param::setValue: try to change read-only param\n");
            EXPECT_EQ(e.e_class, 3);
            EXPECT_EQ(e.e_support, 2);
            // Unlike a validation failure, a read-only refusal does not even record the offered
            // value.
            EXPECT_EQ(setting.getOfferedValue(), "");
            EXPECT_FALSE(setting.isDefined());
        }
    }
}

TEST(Param, ReadOnlyAsksAStatusThatWasNeverComputed) {
    // Status 0 is none of the four cases above, and is_readonly throws an internal error for it.
    // Only a substring is checked, so the rest of the message may vary.
    TestComponent owner("tavik", 0);
    ParamString setting(&owner, "name", "", "", "");
    error e = caught([&] { setting.is_readonly(); });
    EXPECT_NE(e.get_messages().find("An internal error occured in yarrowby"), std::string::npos);
}

TEST(Param, DefaultsWithoutAManager) {
    TestComponent owner;
    ParamString setting(&owner, "site", "", "", "");
    // Without a default, getDefault throws, and the message names the option ("site").
    error e = caught([&] { setting.getDefault(); });
    EXPECT_EQ(e.get_messages(), "Param::getDefault - default value is not set for opton site\n");
    EXPECT_EQ(e.e_class, 3);
    EXPECT_EQ(e.e_support, 3);

    setting.setDefault("http://[LOCALE]/[site]");
    // The default comes back exactly as set; the bracketed parts are not substituted.
    EXPECT_EQ(setting.getDefault(), "http://[LOCALE]/[site]");
    EXPECT_EQ(setting.getValueOrDefault(), "http://[LOCALE]/[site]");
    setting.setValue("x");
    // Once a value is accepted, it wins over the default.
    EXPECT_EQ(setting.getValueOrDefault(), "x");

    ParamString empty(&owner, "empty", "", "", "");
    // An empty default still counts as set. hasDefaultValue therefore tells "no default" apart
    // from "empty default".
    empty.setDefault("");
    EXPECT_TRUE(empty.hasDefaultValue());
    EXPECT_EQ(empty.getDefault(), "");
}

TEST(Param, UncheckedComponent) {
    TestComponent owner;
    ParamHidden setting(&owner, "h");
    EXPECT_FALSE(setting.hasUncheckedComponent());
    // hasUncheckedComponent reads the owner's flag at call time, so clearing it after construction
    // changes the answer.
    owner.checked = false;
    EXPECT_TRUE(setting.hasUncheckedComponent());
}

TEST(Param, StaticAndHiddenAcceptAnything) {
    TestComponent owner;
    ParamStatic text(&owner, "t");
    ParamHidden hidden(&owner, "h");
    // Includes the empty string and bytes outside printable ASCII; both types accept all three.
    for (const char* value : {"", "anything at all", "\x01\xff"}) {
        EXPECT_TRUE(text.setValue(value));
        EXPECT_TRUE(hidden.setValue(value));
    }
    // getType returns C strings, so STREQ compares their contents rather than their pointers.
    EXPECT_STREQ(text.getType(), "static-text");
    EXPECT_STREQ(hidden.getType(), "__type_hidden__tei9Rae9__");
}

TEST(ParamBool, WordsInAnyCaseStoredAsTrueOrFalse) {
    struct Case {
        const char* offered;
        bool accepted;
        const char* stored;
    };
    // Only yes/y/true and no/n/false are accepted, in any case, and they are stored as "true" or
    // "false". Digits, "on", the empty string and a trailing space are refused, leaving the value
    // empty.
    const Case cases[] = {
        {"YES", true, "true"},    {"Y", true, "true"},   {"True", true, "true"},
        {"yes", true, "true"},    {"No", true, "false"}, {"n", true, "false"},
        {"FALSE", true, "false"}, {"1", false, ""},      {"on", false, ""},
        {"", false, ""},          {"yes ", false, ""},
    };
    for (const Case& c : cases) {
        // A fresh owner and setting per case keep an earlier accepted value from showing up in
        // getValue.
        TestComponent owner;
        ParamBool setting(&owner, "b");
        EXPECT_EQ(setting.setValue(c.offered), c.accepted) << c.offered;
        EXPECT_EQ(setting.getValue(), c.stored) << c.offered;
        // A refused word leaves no validation message behind.
        EXPECT_EQ(setting.getValidationMessage(), "");
    }
}

TEST(ParamEnum, OnlyTheExactChoiceIds) {
    TestComponent owner;
    ParamEnum setting(&owner, "e");
    EXPECT_FALSE(setting.setValue("a"));  // no choices yet
    setting.setChoices({{"a", "Choice A"}, {"b", "Choice B"}});
    // Ids match exactly and by case, and a choice's label is never accepted in place of its id.
    EXPECT_FALSE(setting.setValue("A"));
    EXPECT_FALSE(setting.setValue("Choice B"));
    EXPECT_TRUE(setting.setValue("b"));
    EXPECT_EQ(setting.getValue(), "b");
    ASSERT_EQ(setting.getChoices().size(), 2u);
    // Choices keep insertion order, and each pair holds the id first and the label second.
    EXPECT_EQ(setting.getChoices()[1].second, "Choice B");
}

TEST(SubParams, BooleanDefinedByTheBranchItSelects) {
    TestComponent owner;
    auto flag = std::make_shared<ParamBool>(&owner, "ssl");
    auto child = std::make_shared<ParamString>(&owner, "cert", "", "", "");
    // For a branching setting, isDefined also needs every child in the branch its value selects.
    // "no" is stored as "false", whose branch is empty, so it is defined; "yes" selects "true",
    // whose child is still unset.
    flag->addToBranch("true", child);
    EXPECT_FALSE(flag->isDefined());
    flag->setValue("no");
    EXPECT_TRUE(flag->isDefined());
    flag->setValue("yes");
    EXPECT_FALSE(flag->isDefined());
    child->setValue("/etc/cert.pem");
    EXPECT_TRUE(flag->isDefined());
    // Its own value alone, without the children.
    flag->setValue("true");
    // The qualified call skips the branch check.
    EXPECT_TRUE(flag->Param::isDefined());
}

TEST(SubParams, EnumChoiceWithoutChildrenIsDefinedAtOnce) {
    TestComponent owner;
    auto choice = std::make_shared<ParamEnum>(&owner, "db");
    choice->setChoices({{"mysql", "MySQL"}, {"sqlite", "SQLite"}});
    // "sqlite" has no branch, so selecting it defines the setting at once; "mysql" waits on its
    // unset hostname child.
    choice->addToBranch("mysql", std::make_shared<ParamHostname>(&owner, "db_host"));
    choice->setValue("sqlite");
    EXPECT_TRUE(choice->isDefined());
    choice->setValue("mysql");
    EXPECT_FALSE(choice->isDefined());
}

TEST(SubParams, BranchesInByteOrderAndAbsentKeyIsInternal) {
    yb::test::CapturedLog log;
    TestComponent owner;
    ParamEnum choice(&owner, "e");
    auto one = std::make_shared<ParamStatic>(&owner, "one");
    auto two = std::make_shared<ParamStatic>(&owner, "two");
    choice.addToBranch("b", one);
    choice.addToBranch("a", two);
    // Adding to an existing key appends to it, so "b" holds one then two. The same child may sit
    // in several branches.
    choice.addToBranch("b", two);
    // Keys come back sorted byte-wise, not in the order they were added.
    EXPECT_EQ(choice.getBranchKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(choice.getBranch("b"), (SubParams::Branch{one, two}));

    // An unknown key is an internal error, and the branch and param ID are logged at debug level
    // first.
    error e = caught([&] { choice.getBranch("c"); });
    EXPECT_EQ(e.e_class, 3);
    EXPECT_NE(e.get_messages().find("An internal error occured in yarrowby, rev."),
              std::string::npos);
    EXPECT_TRUE(log.holds("DEBUG: SubParams::getBranch: br=c, param ID e\n"));
}

TEST(ParamGroup, TakesNoValueAndIsNeverDefined) {
    TestComponent owner;
    ParamGroup group(&owner, "__SUBGROUP");
    EXPECT_STREQ(group.getType(), "__group_no_type__doh1Oolo__");
    // A group takes no value: setValue reaches SubParams::validate, which throws.
    error e = caught([&] { group.setValue("x"); });
    EXPECT_EQ(e.get_messages(), "SubParams::validate: need to override this in subclasses\n");
    EXPECT_EQ(e.e_class, 3);
    EXPECT_FALSE(group.Param::isDefined());

    auto member = std::make_shared<ParamString>(&owner, "member", "", "", "");
    group.addToBranch("", member);
    member->setValue("v");
    // A group's isDefined stays false whatever its members hold.
    EXPECT_FALSE(group.isDefined()) << "not even with every member defined";

    // So a boolean whose branch "true" holds a group is defined only as false.
    auto flag = std::make_shared<ParamBool>(&owner, "flag");
    auto inner = std::make_shared<ParamGroup>(&owner, "__SUBGROUP");
    auto innerMember = std::make_shared<ParamString>(&owner, "inner", "", "", "");
    inner->addToBranch("", innerMember);
    flag->addToBranch("true", inner);
    // The inner member is defined before "yes" is set, to show that this does not make the group
    // count as defined.
    innerMember->setValue("v");
    flag->setValue("yes");
    EXPECT_FALSE(flag->isDefined());
    flag->setValue("no");
    EXPECT_TRUE(flag->isDefined());
}

}  // namespace
