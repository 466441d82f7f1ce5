// The dependency solver on generated repositories of 10^3 to 10^5 packages:
// a product install of 50 start packages (the 20,000 available and 3,000
// installed packages of a large server among them), a case heavy in restarts
// (new versions that need what nothing provides) and one heavy in trial
// resolutions (capabilities whose providers nothing else separates). Each
// reports the repository size and the work done: passes, restarts, trials and
// repository copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/messages.h"
#include "packages/dependency.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "solver/pkg_manager.h"

namespace {

// What a generated repository looks like. Names come in three layers: core
// libraries, libraries and applications; each name requires a few names (or
// capabilities) of the layers below, so a product install pulls in a few
// hundred packages, not the whole repository. The installed system holds the
// oldest version of libraries; the product's start packages need applications.
struct Shape {
    std::size_t available = 1000;  // packages from sources, start packages included
    std::size_t installed = 150;   // installed packages
    std::size_t start = 50;        // build packages of the product
    std::size_t providers = 3;     // providers of one capability
    double capabilityShare = 0.1;  // requirements on a capability instead of a name
    double equalProviders = 0.02;  // capabilities whose providers only a trial separates
    double conflictShare = 0.02;   // applications that conflict with an old installed library
    double obsoleteShare = 0.01;   // applications that obsolete an installed leftover
    double brokenNewest = 0.0;  // newest versions (not installed) that need what nothing provides
    unsigned seed = 20240607;
};

class Generated {
public:
    explicit Generated(const Shape& shape) : rng(shape.seed) {
        const std::size_t names = std::max<std::size_t>(shape.available / 2, 4 * shape.start);
        const std::size_t core = std::max<std::size_t>(names / 20, 5);
        const std::size_t libs = std::max<std::size_t>(names / 5, 10);
        const std::size_t apps = names - core - libs;
        const std::size_t groups = std::max<std::size_t>(libs / (2 * shape.providers), 1);

        auto name = [](std::size_t i) { return "pkg" + std::to_string(i); };
        auto capability = [](std::size_t g) { return "cap" + std::to_string(g); };

        // The installed names: libraries first, in a random order, then the
        // lower applications.
        std::vector<std::size_t> order(core + libs);
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (std::size_t i = core + libs + apps / 4; i < core + libs + apps / 2; ++i)
            order.push_back(i);
        std::vector<bool> installedName(names, false);
        for (std::size_t k = 0; k < order.size() && k < shape.installed; ++k)
            installedName[order[k]] = true;

        // Providers of each capability: an installed library and lower
        // applications that are not installed, which level 2 tells apart; or,
        // for the equal capabilities, applications at the top that need
        // nothing.
        std::vector<int> provided(names, -1);
        std::vector<bool> equalProvider(names, false);
        for (std::size_t g = 0; g < groups; ++g) {
            const bool equal = chance(shape.equalProviders);
            for (std::size_t k = 0; k < shape.providers; ++k) {
                const std::size_t slot = g * shape.providers + k;
                std::size_t at = k == 0 ? core + g : core + libs + slot % (apps / 4);
                if (equal) at = names - 1 - slot % (apps / 4);
                provided[at] = static_cast<int>(g);
                equalProvider[at] = equal;
                installedName[at] = k == 0 && !equal;
            }
        }
        std::vector<int> versionsOf(names, 0);
        std::vector<bool> brokenName(names, false);

        for (std::size_t i = 0; i < names; ++i) {
            const bool isCore = i < core;
            const bool isLib = !isCore && i < core + libs;
            const int versions = 1 + static_cast<int>(pick(3));
            versionsOf[i] = versions;
            // The same requirements for every version of a name.
            std::vector<std::string> needs;
            if (!equalProvider[i]) {
                const std::size_t count = isCore ? pick(2) : isLib ? pick(3) : 1 + pick(3);
                for (std::size_t k = 0; k < count && i > 0; ++k) {
                    if (!isCore && chance(shape.capabilityShare))
                        needs.push_back(capability(pick(groups)));
                    else
                        needs.push_back(name(isCore ? pick(i) : pick(isLib ? core : core + libs)));
                }
            }
            std::vector<std::string> conflicts, obsoletes;
            if (!isCore && !isLib && chance(shape.conflictShare)) {
                // An installed library with two newer, sound versions.
                const std::size_t target = pick(core + libs);
                if (installedName[target] && versionsOf[target] == 3 && !brokenName[target])
                    conflicts.push_back(name(target) + " < 1.0-2");
            }
            if (!isCore && !isLib && chance(shape.obsoleteShare))
                obsoletes.push_back("leftover" + std::to_string(i));
            brokenName[i] = versions > 1 && !installedName[i] && chance(shape.brokenNewest);

            for (int v = 1; v <= versions; ++v) {
                Package* p = add(name(i), "1.0-" + std::to_string(v), 'u');
                for (const auto& r : needs) p->addRequires(r.c_str());
                if (provided[i] >= 0) p->addProvides(capability(provided[i]).c_str());
                for (const auto& c : conflicts) p->addConflicts(c.c_str());
                for (const auto& o : obsoletes) p->addObsoletes(o.c_str());
                if (v == versions && brokenName[i]) p->addRequires(("missing-" + name(i)).c_str());
            }
            if (installedName[i]) {
                Package* p = add(name(i), "1.0-1", 's');
                for (const auto& r : needs) p->addRequires(r.c_str());
                if (provided[i] >= 0) p->addProvides(capability(provided[i]).c_str());
            }
            if (!obsoletes.empty()) add("leftover" + std::to_string(i), "0.9-1", 's');
        }
        // The product's packages: build packages that need upper applications.
        for (std::size_t i = names - apps / 2; i < names && start.size() < shape.start; ++i) {
            if (equalProvider[i] || installedName[i]) continue;
            Package* p = add("product-" + name(i), "1.0-1", 'b');
            p->addRequires(name(i).c_str());
            start.push_back(p);
        }
        repository.resolveRequires();
    }

    Repository repository;
    cpkgs_t start;

private:
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : rng() % n; }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

    Package* add(const std::string& name, const std::string& version, char kind) {
        packages.push_back(std::make_unique<Package>(name, version));
        Package* p = packages.back().get();
        p->setArch("x86_64");
        p->setType(kind);
        p->size = 100000;
        p->addProvides((name + " = " + version).c_str());
        repository.addPackage(p, nullptr);
        return p;
    }

    std::mt19937 rng;
    std::vector<std::unique_ptr<Package>> packages;
};

void solve(benchmark::State& state, const Shape& shape) {
    Messages::init();
    Log::stderr_level = -1;
    Generated generated(shape);
    PkgManager::work_t work;
    std::size_t result = 0;
    for (auto _ : state) {
        cpkgs_t list = generated.start;
        PkgManager solver(generated.repository, list, {});
        solver.os_arch = "x86_64";
        solver.findNecessaryPackages(false);
        work = solver.getWork();
        result = list.size();
        // The log keeps early lines in memory until its file opens.
        Log::early_buffer.str("");
        Log::mail_buffer.str("");
    }
    state.counters["packages"] = static_cast<double>(generated.repository.pkgList.size());
    state.counters["result"] = static_cast<double>(result);
    state.counters["passes"] = static_cast<double>(work.passes);
    state.counters["restarts"] = static_cast<double>(work.restarts);
    state.counters["trials"] = static_cast<double>(work.trials);
    state.counters["copies"] = static_cast<double>(work.repositoryCopies);
}

// About two packages per name; 15 installed packages per 100 available.
Shape sized(std::size_t packages) {
    Shape shape;
    shape.available = packages;
    shape.installed = packages * 15 / 100;
    return shape;
}

// The copy of the repository that every trial resolution makes: the package
// list, with the indexes shared until one side changes them.
void BM_TrialRepositoryCopy(benchmark::State& state) {
    Generated generated(sized(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        Repository copy(generated.repository);
        benchmark::DoNotOptimize(copy.pkgList.data());
    }
    state.counters["packages"] = static_cast<double>(generated.repository.pkgList.size());
}
BENCHMARK(BM_TrialRepositoryCopy)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A product install on repositories of growing size.
void BM_SolveProductInstall(benchmark::State& state) {
    solve(state, sized(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_SolveProductInstall)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The large server: 20,000 available and 3,000 installed packages (target:
// under 100 ms).
void BM_SolveProductInstallLargeServer(benchmark::State& state) {
    Shape shape = sized(20000);
    shape.installed = 3000;
    solve(state, shape);
}
BENCHMARK(BM_SolveProductInstallLargeServer)->Unit(benchmark::kMillisecond);

// Half the newest versions of names that are not installed need what nothing
// provides: each one reached is black-listed and the pass starts again.
void BM_SolveRestartHeavy(benchmark::State& state) {
    Shape shape = sized(static_cast<std::size_t>(state.range(0)));
    shape.brokenNewest = 0.5;
    solve(state, shape);
}
BENCHMARK(BM_SolveRestartHeavy)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Capabilities whose providers are equal on every level below the trials.
// A trial shares the repository's indexes instead of copying them, so its
// cost follows what it resolves (target: under 100 ms at 10^4 packages, and
// growth no faster than n log n up to 10^5).
void BM_SolveTrialHeavy(benchmark::State& state) {
    Shape shape = sized(static_cast<std::size_t>(state.range(0)));
    shape.capabilityShare = 0.3;
    shape.equalProviders = 0.3;
    solve(state, shape);
}
BENCHMARK(BM_SolveTrialHeavy)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
