// Telling the kinds of settings apart without asking each object what it is:
// every kind hands itself to the matching member of a ParamKindVisitor. A
// visitor that leaves a member alone gets the kind's base instead (a group,
// a yes/no or a choice falls back to SubParams, everything to Param), so it
// names only the kinds it treats apart.
//
// visitParamKind offers the same with lambdas, one per kind treated apart:
// overload resolution picks the lambda of the most derived kind that the
// setting is, exactly as the fallbacks above do. A lambda taking
// `const Param&` catches the rest.
#pragma once

#include <utility>

#include "settings/param.h"
#include "settings/param_types.h"

class ParamKindVisitor {
public:
    virtual ~ParamKindVisitor() = default;

    virtual void visitParam(const Param&) {}
    virtual void visitSubParams(const SubParams& setting) { visitParam(setting); }
    virtual void visitGroup(const ParamGroup& setting) { visitSubParams(setting); }
    virtual void visitBool(const ParamBool& setting) { visitSubParams(setting); }
    virtual void visitEnum(const ParamEnum& setting) { visitSubParams(setting); }
    virtual void visitStatic(const ParamStatic& setting) { visitParam(setting); }
    virtual void visitHidden(const ParamHidden& setting) { visitParam(setting); }
    virtual void visitPath(const ParamPath& setting) { visitParam(setting); }
    virtual void visitUrl(const ParamUrl& setting) { visitParam(setting); }
    virtual void visitHostname(const ParamHostname& setting) { visitParam(setting); }
    virtual void visitDomain(const ParamDomain& setting) { visitParam(setting); }
    virtual void visitEmail(const ParamEmail& setting) { visitParam(setting); }
    virtual void visitInteger(const ParamInteger& setting) { visitParam(setting); }
    virtual void visitFloat(const ParamFloat& setting) { visitParam(setting); }
    virtual void visitString(const ParamString& setting) { visitParam(setting); }
    virtual void visitPassword(const ParamPassword& setting) { visitParam(setting); }
};

namespace param_kind_detail {

template <class... Calls>
struct Overloaded : Calls... {
    using Calls::operator()...;
};

template <class Call>
class CallingVisitor final : public ParamKindVisitor {
public:
    explicit CallingVisitor(Call& call) : call(call) {}

    void visitGroup(const ParamGroup& setting) override { call(setting); }
    void visitBool(const ParamBool& setting) override { call(setting); }
    void visitEnum(const ParamEnum& setting) override { call(setting); }
    void visitStatic(const ParamStatic& setting) override { call(setting); }
    void visitHidden(const ParamHidden& setting) override { call(setting); }
    void visitPath(const ParamPath& setting) override { call(setting); }
    void visitUrl(const ParamUrl& setting) override { call(setting); }
    void visitHostname(const ParamHostname& setting) override { call(setting); }
    void visitDomain(const ParamDomain& setting) override { call(setting); }
    void visitEmail(const ParamEmail& setting) override { call(setting); }
    void visitInteger(const ParamInteger& setting) override { call(setting); }
    void visitFloat(const ParamFloat& setting) override { call(setting); }
    void visitString(const ParamString& setting) override { call(setting); }
    void visitPassword(const ParamPassword& setting) override { call(setting); }

private:
    Call& call;
};

}  // namespace param_kind_detail

// Calls the one of `calls` that fits the kind of `setting` best. Every kind
// must find one: give a `const Param&` lambda unless all kinds are named.
template <class... Calls>
void visitParamKind(const Param& setting, Calls&&... calls) {
    param_kind_detail::Overloaded<std::decay_t<Calls>...> call{std::forward<Calls>(calls)...};
    param_kind_detail::CallingVisitor<decltype(call)> visitor(call);
    setting.accept(visitor);
}
