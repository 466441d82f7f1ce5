// Explanations of a failed resolution in the user's terms: which requirement
// nothing usable provides, which two packages cannot be installed together and
// why each of them was chosen; and the report of the first problems.
#include "core/log.h"
#include "core/messages.h"
#include "packages/dependency.h"
#include "packages/dependency_file.h"
#include "packages/package.h"
#include "solver/pkg_manager.h"
#include "solver/solver_text.h"
#include "solver/solver_trace.h"

// The visited set is shared across the recursion, so each package is explained at most once and a
// cycle of resolvers cannot loop. A package with no black-list entry gets a null reason and falls
// through to the "unknown reason" branch, adding nothing to problems.
void PkgManager::explainProblem(const Package* p, std::set<const Package*>& visited) {
    SolverTrace trace("explainProblem for ", *p);
    // Only a look-up: a package met on the way is not black-listed by being
    // explained.
    const auto found = blackList.find(p);
    const Reason* reason = found != blackList.end() ? found->second.get() : nullptr;
    visited.insert(p);
    Log(1) << "Searching problems for the \"" << p->name << "\" package." << std::endl;

    if (const auto* unresolved = dynamic_cast<const ReasonUnresolved*>(reason)) {
        const Dependency* d = unresolved->dependency;
        const std::string m = formatMessage("err_dep_from_pkg_unresolved", toText(*p), toText(*d));
        Log(1) << "    " << m;
        problems.push_back(m);
        // A requirement with no resolver at all gets a second message and ends the explanation
        // here, because there is no owner to descend into.
        if (!d->getResolver(0)) {
            const std::string m2 = formatMessage("err_deps_install_build", toText(*d), toText(*p));
            Log(1) << m2 << std::endl;
            problems.push_back(m2 + "\n");
            return;
        }
        // Each resolver's owner is explained in turn. The chain of messages therefore follows the
        // requirement down to whichever packages hold the real cause.
        for (unsigned i = 0; const Dependency* resolver = d->getResolver(i); ++i) {
            const Package* q = resolver->getOwner();
            Log(1) << "    The \"" << *q << "\" package resolves \"" << *d << "\"." << std::endl;
            if (!visited.count(q)) explainProblem(q, visited);
        }
    } else if (const auto* clash = dynamic_cast<const ReasonClash*>(reason)) {
        describeReason(clash->first, clash->second);
    } else {
        Log(1) << "Unknown reason type encountered." << std::endl;
    }
}

namespace {

// Only file dependencies that are not directories count. Two packages that both provide the same
// directory are therefore not reported as a file conflict.
const DependencyFile* regularFile(const Dependency* d) {
    const auto* file = dynamic_cast<const DependencyFile*>(d);
    return file && !file->isDirectory() ? file : nullptr;
}

}  // namespace

void PkgManager::describeReason(const Package* a, const Package* b) {
    std::string t;
    // A same-name pair whose first version is older is reported as a downgrade, not a clash. For
    // example, a at 1.0 and b at 2.0 gives compare < 0 and the err_pkg_downgrade message.
    if (a->name == b->name && a->getVersion()->compare(*b->getVersion()) < 0) {
        t = formatMessage("err_pkg_downgrade", std::string(a->name), a->getVersion()->toString(),
                          b->getVersion()->toString()) +
            "\n";
        Log(1) << t;
        problems.push_back(t);
        return;
    }
    t = formatMessage("err_pkg_clash", toText(*a), toText(*b)) + "\n";

    // The scan stops at the first regular file that both packages provide. Only that one file is
    // named, and the explanation ends there without looking at declared conflicts.
    const Dependency* sharedFile = nullptr;
    for (unsigned i = 0; const Dependency* fa = a->getProvide(i); ++i) {
        if (!regularFile(fa)) continue;
        for (unsigned j = 0; const Dependency* fb = b->getProvide(j); ++j) {
            if (regularFile(fb) && fa->keyEquals(fb)) {
                sharedFile = fa;
                break;
            }
        }
        if (sharedFile) break;
    }
    if (sharedFile) {
        t += formatMessage("err_pkg_fileconfl", toText(*sharedFile)) + "\n";
        Log(1) << t;
        problems.push_back(t);
        return;
    }

    // a's conflicts are searched before b's. When both declare one, a is named as the declarer.
    const Package* declarer = nullptr;
    const Dependency* conflict = nullptr;
    for (unsigned i = 0; const Dependency* c = a->getConflict(i); ++i) {
        if (b->isProviding(c)) {
            declarer = a;
            conflict = c;
            break;
        }
    }
    if (!declarer) {
        for (unsigned i = 0; const Dependency* c = b->getConflict(i); ++i) {
            if (a->isProviding(c)) {
                declarer = b;
                conflict = c;
                break;
            }
        }
    }
    // When neither declares a conflict that the other provides, the clash message is closed with a
    // period only.
    if (!declarer) {
        t += ".\n";
    } else {
        t += formatMessage("err_pkg_depconfl", toText(*declarer), toText(*conflict)) + "\n";
        // Why each of the two was chosen: the listed packages that need it
        // through a requirement the other one does not meet.
        auto whyChosen = [&](const Package* x, const Package* y) {
            bool first = true;
            for (const auto& entry : repository.getRequirers(x)) {
                const Package* r = entry.second;
                if (!isListed(r)) continue;
                for (unsigned i = 0; const Dependency* d = r->getRequire(i); ++i) {
                    if (!x->isProviding(d) || y->isProviding(d)) continue;
                    if (first) {
                        t += formatMessage("pkg_select_reason", toText(*x)) + "\n";
                        first = false;
                    }
                    t += formatMessage("pkg_select_depend", toText(*d), toText(*r)) + "\n";
                }
            }
        };
        whyChosen(a, b);
        whyChosen(b, a);
    }
    Log(1) << t;
    problems.push_back(t);
}

// Every problem is logged, but only the first three go into the returned text. Numbering appears
// only when there is more than one problem. With five problems, the text holds "1) " to "3) " and
// ends with deps_long_report naming the log file.
std::string PkgManager::getProblemsReport() {
    const std::string& head = Messages::getMessage("deps_report_head");
    std::string text = "\n\n" + head + "\n";
    Log(1) << "\n\n" << head << std::endl;
    const std::size_t count = problems.size();
    for (std::size_t n = 1; n <= count; ++n) {
        const std::string& problem = problems[n - 1];
        if (count > 1) {
            Log(1) << n << ")";
            if (n <= 3) text += std::to_string(n) + ") ";
        }
        Log log(1);
        log << problem;
        // A problem that does not end in a newline gets one in the log, so the next numbered entry
        // starts on its own line.
        if (problem.empty() || problem.back() != '\n') log << std::endl;
        if (n <= 3) text += problem + "\n";
    }
    if (count > 3) text += formatMessage("deps_long_report", Log::get_file_name()) + "\n";
    return text;
}
