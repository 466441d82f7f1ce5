// Each kind of setting reaches the member of its own kind, a visitor that
// leaves that member alone gets the kind's base, and the lambda form picks
// the lambda of the most derived kind.
#include "settings/param_kind_visitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings_test_support.h"

namespace {

using yb::test::TestComponent;

// Overrides all 16 members and records the last one called, so each kind's own member can be told
// apart from its base.
class EveryKindVisitor : public ParamKindVisitor {
public:
    void visitParam(const Param&) override { reached = "Param"; }
    void visitSubParams(const SubParams&) override { reached = "SubParams"; }
    void visitGroup(const ParamGroup&) override { reached = "Group"; }
    void visitBool(const ParamBool&) override { reached = "Bool"; }
    void visitEnum(const ParamEnum&) override { reached = "Enum"; }
    void visitStatic(const ParamStatic&) override { reached = "Static"; }
    void visitHidden(const ParamHidden&) override { reached = "Hidden"; }
    void visitPath(const ParamPath&) override { reached = "Path"; }
    void visitUrl(const ParamUrl&) override { reached = "Url"; }
    void visitHostname(const ParamHostname&) override { reached = "Hostname"; }
    void visitDomain(const ParamDomain&) override { reached = "Domain"; }
    void visitEmail(const ParamEmail&) override { reached = "Email"; }
    void visitInteger(const ParamInteger&) override { reached = "Integer"; }
    void visitFloat(const ParamFloat&) override { reached = "Float"; }
    void visitString(const ParamString&) override { reached = "String"; }
    void visitPassword(const ParamPassword&) override { reached = "Password"; }

    std::string reached;
};

// Names only the two bases.
class BaseVisitor : public ParamKindVisitor {
public:
    void visitParam(const Param&) override { reached = "Param"; }
    void visitSubParams(const SubParams&) override { reached = "SubParams"; }

    std::string reached;
};

// One setting of a kind, owned here, with the member name expected from a full visitor (own) and
// from a visitor naming only the bases (base).
struct Kind {
    std::unique_ptr<Param> setting;
    const char* own;
    const char* base;
};

// Builds 14 kinds. Group, Bool and Enum derive from SubParams and the rest from Param, and the two
// bases themselves are not among them. Each raw new is wrapped at once in a unique_ptr. The empty
// strings and false fill the extra constructor arguments.
std::vector<Kind> everyKind(TestComponent& owner) {
    std::vector<Kind> kinds;
    auto add = [&](Param* setting, const char* own, const char* base) {
        kinds.push_back({std::unique_ptr<Param>(setting), own, base});
    };
    add(new ParamGroup(&owner, "g"), "Group", "SubParams");
    add(new ParamBool(&owner, "b"), "Bool", "SubParams");
    add(new ParamEnum(&owner, "e"), "Enum", "SubParams");
    add(new ParamStatic(&owner, "t"), "Static", "Param");
    add(new ParamHidden(&owner, "h"), "Hidden", "Param");
    add(new ParamPath(&owner, "p", false), "Path", "Param");
    add(new ParamUrl(&owner, "u"), "Url", "Param");
    add(new ParamHostname(&owner, "n"), "Hostname", "Param");
    add(new ParamDomain(&owner, "d"), "Domain", "Param");
    add(new ParamEmail(&owner, "m"), "Email", "Param");
    add(new ParamInteger(&owner, "i", "", ""), "Integer", "Param");
    add(new ParamFloat(&owner, "f", "", ""), "Float", "Param");
    add(new ParamString(&owner, "s", "", "", ""), "String", "Param");
    add(new ParamPassword(&owner, "w", "", "", "", ""), "Password", "Param");
    return kinds;
}

// When a member is not overridden, the call must fall through to the base: Group lands on
// SubParams in BaseVisitor, and Integer lands on Param.
TEST(ParamKindVisitor, EveryKindReachesItsOwnMemberElseItsBase) {
    TestComponent owner;
    for (const Kind& kind : everyKind(owner)) {
        SCOPED_TRACE(kind.own);
        EveryKindVisitor own;
        kind.setting->accept(own);
        EXPECT_EQ(own.reached, kind.own);
        BaseVisitor base;
        kind.setting->accept(base);
        EXPECT_EQ(base.reached, kind.base);
    }
}

// Only Enum and Password have lambdas of their own. Enum must win over the SubParams lambda and
// Password over the Param lambda, while Bool falls to SubParams and Url falls to Param.
TEST(ParamKindVisitor, LambdaOfTheMostDerivedKindIsCalled) {
    TestComponent owner;
    for (const Kind& kind : everyKind(owner)) {
        SCOPED_TRACE(kind.own);
        std::string reached;
        visitParamKind(
            *kind.setting, [&](const ParamEnum&) { reached = "Enum"; },
            [&](const ParamPassword&) { reached = "Password"; },
            [&](const SubParams&) { reached = "SubParams"; },
            [&](const Param&) { reached = "Param"; });
        const std::string own = kind.own;
        EXPECT_EQ(reached, own == "Enum" || own == "Password" ? own : kind.base);
    }
}

}  // namespace
