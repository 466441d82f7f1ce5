// Bootstrap actions: read from a component's bootstrapper element, gathered
// from the checked components and run by sequence, stage and order. The
// actions are real shell commands that append their name to a file.
#include "updates/bootstrapper.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <tinyxml.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "components/component_manager.h"
#include "core/interrupt.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "support/caught.h"
#include "support/handshake.h"
#include "updates_test_support.h"

namespace {

using yb::test::caught;

class BootstrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::init();
        char pattern[] = "/tmp/yb-bootstrap.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        trace = dir + "/trace";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A checked component of Tavik 10 whose actions come from `xml`, the
    // inside of a bootstrapper element; NAME in a command stands for the trace
    // file.
    std::shared_ptr<YbComponent> component(const std::string& name, const std::string& xml,
                                           bool checked = true) {
        auto c = std::make_shared<YbComponent>(tavik.build, name, name, "",
                                               std::vector<Component::Names>{});
        c->checked = checked;
        TiXmlDocument document;
        document.Parse(("<bootstrapper>" + xml + "</bootstrapper>").c_str());
        EXPECT_FALSE(document.Error()) << document.ErrorDesc();
        Bootstrapper::parseActions(c->bootstrapperActions, document.RootElement());
        manager.roots.push_back(c);
        return c;
    }

    // An action that appends `word` to the trace and exits with `status`.
    std::string action(const std::string& sequence, const std::string& word,
                       const std::string& extra = "", int status = 0) {
        return "<action sequence=\"" + sequence + "\" " + extra + " exec-cmd=\"echo " + word +
               " &gt;&gt; '" + trace + "'; exit " + std::to_string(status) + "\"/>";
    }

    // The words the actions wrote, blank-separated.
    std::string ran() const {
        std::ifstream in(trace);
        std::string word, all;
        while (in >> word) all += (all.empty() ? "" : " ") + word;
        return all;
    }

    yb::test::SampleBuild tavik{"tavik", "10.0.0"};
    ComponentManager manager;
    std::string dir;
    std::string trace;
};

TEST_F(BootstrapperTest, ParsesAttributesWithTheirDefaults) {
    auto c = component("base",
                       R"(<package name="tavik-bootstrap"/>
                          <action sequence="prep" exec-cmd="/bin/true" unknown="x">text<sub/></action>
                          <action sequence="post" stage="commit" sequence-order="-12"
                                  operation="remove" exec-cmd="echo 'a b'"/>)");
    ASSERT_EQ(c->bootstrapperActions.size(), 2u);
    const auto& first =
        dynamic_cast<const Bootstrapper::Action_ExecCmd&>(*c->bootstrapperActions[0]);
    EXPECT_EQ(first.sequence, "prep");
    EXPECT_EQ(first.stage, "execute");
    EXPECT_EQ(first.sequence_order, 0);
    EXPECT_EQ(first.operation, "install");
    EXPECT_EQ(first.exec_cmd, "/bin/true");
    const auto& second =
        dynamic_cast<const Bootstrapper::Action_ExecCmd&>(*c->bootstrapperActions[1]);
    EXPECT_EQ(second.sequence, "post");
    EXPECT_EQ(second.stage, "commit");
    EXPECT_EQ(second.sequence_order, -12);
    EXPECT_EQ(second.operation, "remove");
    EXPECT_EQ(second.exec_cmd, "echo 'a b'");
}

TEST_F(BootstrapperTest, BadActionsRaiseAndKeepTheEarlierOnes) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {R"(<action sequence="prep" exec-cmd="a"/>
<action exec-cmd="b"/>)",
         "There is no attribute 'sequence' in element action (row:2 col:1)"},
        {R"(<action sequence="prep" exec-cmd="a"/><action sequence="post"/>)",
         "There is no attribute 'exec-cmd' in element action (row:1 col:53)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        TiXmlDocument document;
        document.Parse((std::string("<bootstrapper>") + c.xml + "</bootstrapper>").c_str());
        Bootstrapper::ActionList actions;
        auto e = caught<tinybind::err>(
            [&] { Bootstrapper::parseActions(actions, document.RootElement()); });
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.message, c.message);
        EXPECT_EQ(actions.size(), 1u);
    }

    TiXmlDocument document;
    document.Parse(
        R"(<bootstrapper><action sequence="prep" sequence-order="1x" exec-cmd="a"/></bootstrapper>)");
    Bootstrapper::ActionList actions;
    auto e = caught([&] { Bootstrapper::parseActions(actions, document.RootElement()); });
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_non_digit") + "\n");
    EXPECT_TRUE(actions.empty());

    EXPECT_EQ(caught<tinybind::err>([&] { Bootstrapper::parseActions(actions, nullptr); }).code, 0);
}

TEST_F(BootstrapperTest, RunsBySequenceOrderAcrossCheckedComponentsOnly) {
    component("first",
              action("prep", "first0", R"(sequence-order="0")") +
                  action("prep", "first7", R"(sequence-order="7")") + action("post", "firstpost") +
                  action("prep", "remove", R"(operation="remove")") +
                  action("prep", "upper", R"(stage="Execute")") + action("validate", "validate"));
    component("idle",
              action("prep", "idle", R"(sequence-order="-100")") +
                  action("prep", "idlecommit", R"(stage="commit")"),
              false);
    component("last", action("prep", "last-5", R"(sequence-order="-5")") +
                          action("prep", "lastcommit", R"(stage="commit")") +
                          action("prep", "lastrollback", R"(stage="rollback")"));

    EXPECT_TRUE(Bootstrapper::executeSequence(&manager, "prep"));
    EXPECT_EQ(ran(), "last-5 first0 first7 lastcommit");

    std::filesystem::remove(trace);
    EXPECT_TRUE(Bootstrapper::executeSequence(&manager, "post"));
    EXPECT_EQ(ran(), "firstpost");
}

TEST_F(BootstrapperTest, ActionsOfOneOrderRunInTheOrderOfTheTree) {
    // Enough actions that a sort which does not keep ties would mix them.
    std::string actions, zeros, ones;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "a" + std::to_string(i);
        actions += action("prep", name, i % 2 ? R"(sequence-order="1")" : R"(sequence-order="0")");
        (i % 2 ? ones : zeros) += name + " ";
    }
    component("first", actions);
    component("second", action("prep", "b0", R"(sequence-order="0")"));

    EXPECT_TRUE(Bootstrapper::executeSequence(&manager, "prep"));
    EXPECT_EQ(ran() + " ", zeros + "b0 " + ones);
}

TEST_F(BootstrapperTest, FailedExecuteStopsTheStageAndRollsBack) {
    component("a", action("prep", "one", R"(sequence-order="1")") +
                       action("prep", "two", R"(sequence-order="2")", 3) +
                       action("prep", "three", R"(sequence-order="3")") +
                       action("prep", "commit", R"(stage="commit")"));
    component("b", action("prep", "rollback1", R"(stage="rollback" sequence-order="1")") +
                       action("prep", "rollback2", R"(stage="rollback" sequence-order="2")"));
    EXPECT_FALSE(Bootstrapper::executeSequence(&manager, "prep"));
    EXPECT_EQ(ran(), "one two rollback1 rollback2");
}

TEST_F(BootstrapperTest, FailedCommitStopsTheCommitsButNotTheResult) {
    component("a", action("post", "c1", R"(stage="commit" sequence-order="1")", 1) +
                       action("post", "c2", R"(stage="commit" sequence-order="2")"));
    EXPECT_TRUE(Bootstrapper::executeSequence(&manager, "post"));
    EXPECT_EQ(ran(), "c1");
}

// A cancel while an action runs is the runner's error, not a failed action:
// nothing after it runs, no rollback either.
TEST_F(BootstrapperTest, RunnerErrorsPassThrough) {
    component(
        "a", action("prep", "one", R"(sequence-order="1")") +
                 "<action sequence=\"prep\" sequence-order=\"2\" exec-cmd=\"echo two &gt;&gt; '" +
                 trace + "'; exec sleep 30\"/>" + action("prep", "three", R"(sequence-order="3")") +
                 action("prep", "rollback", R"(stage="rollback")"));
    resetInterrupt();
    std::thread canceller([this] {
        if (yb::test::eventually([this] { return ran() == "one two"; }, 60))
            requestInterrupt(SIGINT);
    });
    const error e = caught([&] { Bootstrapper::executeSequence(&manager, "prep"); });
    canceller.join();
    resetInterrupt();
    EXPECT_EQ(e.get_messages(), Messages::getMessage("user_canceled") + "\n");
    EXPECT_EQ(ran(), "one two");
}

TEST_F(BootstrapperTest, NothingToRunIsSuccess) {
    component("empty", "");
    component("other", "<package name=\"x\"/>");
    EXPECT_TRUE(Bootstrapper::executeSequence(&manager, "prep"));
    EXPECT_TRUE(Bootstrapper::executeSequence(&manager, "post"));
    EXPECT_EQ(ran(), "");
    EXPECT_EQ(caught([] { Bootstrapper::executeSequence(nullptr, "prep"); }).e_class, 3);
}

TEST_F(BootstrapperTest, ValidateRunsOneComponentInDocumentOrder) {
    auto c = component("a", action("validate", "v2", R"(sequence-order="2")") +
                                action("validate", "v1", R"(sequence-order="1")", 1) +
                                action("validate", "v0", R"(sequence-order="0")") +
                                action("prep", "prep"));
    component("b", action("validate", "other"));
    auto idle = component("idle", action("validate", "idle"), false);
    EXPECT_FALSE(Bootstrapper::validate(*c));
    EXPECT_EQ(ran(), "v2 v1");
    EXPECT_TRUE(Bootstrapper::validate(*idle));
    EXPECT_EQ(ran(), "v2 v1");
}

TEST_F(BootstrapperTest, KeyOperationBecomesInstallOnlyForCheckedComponentsWithActions) {
    auto c = component("a", action("prep", "x"));
    auto idle = component("idle", action("prep", "y"), false);
    Bootstrapper::SequenceMatch key{"prep", "execute", "remove"};
    Bootstrapper::ConstActions out;
    Bootstrapper::getComponentActions(*idle, key, out);
    EXPECT_EQ(key.operation, "remove");
    Bootstrapper::getComponentActions(*c, key, out);
    EXPECT_EQ(key.operation, "install");
    EXPECT_EQ(out.size(), 1u);
}

}  // namespace
