// Installing 200 tiny noarch RPMs with the installer's package phase, in the
// test sandbox with real rpm: a chain (each package needs the next) and a flat
// set (no relations), against one "rpm -U" of all the files. Reported per run:
// rpm_invocations, solver_runs and groups; the chain is also run without the
// reuse of resolutions, to show what the walk would cost without it
// (solver_runs grows with the square of the length there, linearly with reuse).
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <chrono>
#include <string>
#include <vector>

#include "components/component_manager.h"
#include "core/log.h"
#include "installers/installers_test_support.h"
#include "installers/rpm_builder.h"
#include "support/sandbox.h"
#include "sys/shell_quote.h"

namespace {

using yb::test::RpmRecipe;
using yb::test::RpmSet;

// Builds 400 RPMs once, 200 in a chain and 200 with no relations. Each benchmark then times one
// install in a sandbox, either through the installer's installPackages (with or without
// reuseResolutions) or through a single rpm -U command line. The sandboxed run writes its time and
// work counts into a shared Result. The parent reads it to set the manual iteration time and the
// counters, and skips the benchmark when the sandbox or the install failed.
constexpr int kPackages = 200;

// Zero-pads to three digits, so nameOf("yb-chain", 7) gives yb-chain007 and all 200 names have the
// same width.
std::string nameOf(const char* prefix, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%03d", prefix, i);
    return text;
}

// Link i requires link i+1, and the last link requires nothing. One RpmSet holds all 400 recipes,
// so runInstaller and runPlainRpm look up the files of both sets in it.
struct Sets {
    Sets() {
        for (int i = 0; i < kPackages; ++i) {
            RpmRecipe link{nameOf("yb-chain", i), "1.0"};
            if (i + 1 < kPackages) link.requires_.push_back(nameOf("yb-chain", i + 1));
            chain.push_back(link);
            flat.push_back({nameOf("yb-flat", i), "1.0"});
        }
        std::vector<RpmRecipe> all = chain;
        all.insert(all.end(), flat.begin(), flat.end());
        rpms = std::make_unique<RpmSet>(all);
    }
    std::vector<RpmRecipe> chain, flat;
    std::unique_ptr<RpmSet> rpms;
};

Sets& sets() {
    static Sets s;
    return s;
}

// What a sandboxed run reports back to the benchmark process.
struct Result {
    double seconds;
    long rpmInvocations;
    long solverRuns;
    long groups;
    bool ok;
};

// MAP_SHARED with MAP_ANONYMOUS gives a page that processes forked from this one share with it, so
// what the sandboxed lambda writes can be read here. It is mapped once and reused by every
// benchmark.
Result* sharedResult() {
    static Result* result = static_cast<Result*>(
        ::mmap(nullptr, sizeof(Result), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    return result;
}

// Called after the loop, so the counters come from the last run. The packages counter is the
// constant kPackages, not a count.
void report(benchmark::State& state, const Result& r) {
    state.counters["rpm_invocations"] = static_cast<double>(r.rpmInvocations);
    state.counters["solver_runs"] = static_cast<double>(r.solverRuns);
    state.counters["groups"] = static_cast<double>(r.groups);
    state.counters["packages"] = kPackages;
}

void runInstaller(benchmark::State& state, const std::vector<RpmRecipe>& recipes, bool reuse) {
    Sets& s = sets();
    Result* result = sharedResult();
    Log::stderr_level = -1;
    for (auto _ : state) {
        *result = Result{};
        const bool sandboxed = yb::test::runInSandbox(
            [&] {
                Repository repository;
                ComponentManager tree;
                yb::test::TestInstaller installer(&repository, &tree, nullptr);
                installer.reuseResolutions = reuse;
                for (const RpmRecipe& r : recipes)
                    installer.installList.push_back(
                        yb::test::addRecipe(repository, r, 'u', s.rpms->path(r)));
                // The clock starts after the recipes are added to the repository, so only the
                // package phase is timed.
                const auto start = std::chrono::steady_clock::now();
                installer.installPackages(installer.installList, false);
                result->seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const Installer::work_t& work = installer.getWork();
                result->rpmInvocations = work.rpmCommands;
                result->solverRuns = work.solverRuns;
                result->groups = work.groups;
                // Success means rpm's installed list has exactly one entry per recipe, which is
                // 200 for either set.
                result->ok = yb::test::installedRpms().size() == recipes.size();
            },
            yb::test::rpmSandbox());
        // The first failure ends the benchmark, and report() is never reached.
        if (!sandboxed || !result->ok) {
            state.SkipWithError("installation failed");
            return;
        }
        state.SetIterationTime(result->seconds);
    }
    report(state, *result);
}

void runPlainRpm(benchmark::State& state, const std::vector<RpmRecipe>& recipes) {
    Sets& s = sets();
    Result* result = sharedResult();
    std::string command = "rpm -U";
    // Appends each shell-quoted path to build one command that installs all 200 files in a single
    // rpm call, with its output discarded.
    for (const RpmRecipe& r : recipes) command.append(" ").append(shellQuote(s.rpms->path(r)));
    command += " >/dev/null 2>&1";
    for (auto _ : state) {
        *result = Result{};
        const bool sandboxed = yb::test::runInSandbox(
            [&] {
                const auto start = std::chrono::steady_clock::now();
                result->ok = std::system(command.c_str()) == 0;
                result->seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                // These counts are fixed for the single rpm call. solverRuns stays 0 from the
                // reset.
                result->rpmInvocations = 1;
                result->groups = 1;
            },
            yb::test::rpmSandbox());
        if (!sandboxed || !result->ok) {
            state.SkipWithError("rpm -U failed");
            return;
        }
        state.SetIterationTime(result->seconds);
    }
    report(state, *result);
}

void BM_InstallChain(benchmark::State& state) { runInstaller(state, sets().chain, true); }
void BM_InstallChainWithoutReuse(benchmark::State& state) {
    runInstaller(state, sets().chain, false);
}
void BM_InstallFlat(benchmark::State& state) { runInstaller(state, sets().flat, true); }
void BM_RpmUpgradeAllChain(benchmark::State& state) { runPlainRpm(state, sets().chain); }
void BM_RpmUpgradeAllFlat(benchmark::State& state) { runPlainRpm(state, sets().flat); }

}  // namespace

// One iteration each, since every run is a fresh sandboxed install of 200 packages, timed through
// SetIterationTime.
BENCHMARK(BM_InstallChain)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_InstallChainWithoutReuse)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_InstallFlat)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RpmUpgradeAllChain)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RpmUpgradeAllFlat)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
