// The command runners against the bare cost of starting a shell, measured side
// by side in each iteration (ratio_to_bare: at most 2 is the target), and a
// large captured output (seq 1 200000 through getCommandOutput).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/log.h"
#include "sys/exec_cmd.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the per-command log lines from piling up in memory while no log file
// is open.
void quietLog() {
    Log::file_level = 1;
    Log::stderr_level = -1;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// fork, exec of /bin/sh -c true, waitpid: the least any runner must spend.
void bareShell() {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", "true", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status;
    while (::waitpid(pid, &status, 0) < 0) {
    }
}

// Times `runner` against bareShell() in each iteration; the runner's time is
// the benchmark's.
template <class Runner>
void compareWithBareShell(benchmark::State& state, Runner runner) {
    quietLog();
    double bare = 0, ours = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        bareShell();
        auto middle = Clock::now();
        runner();
        auto end = Clock::now();
        bare += seconds(middle - start);
        ours += seconds(end - middle);
        state.SetIterationTime(seconds(end - middle));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bare / runs * 1e6;
    state.counters["runner_us"] = ours / runs * 1e6;
    state.counters["ratio_to_bare"] = ours / bare;
}

void BM_ExecuteCommandTrue(benchmark::State& state) {
    compareWithBareShell(state, [] { executeCommand("true", false, true); });
}

void BM_GetCommandOutputTrue(benchmark::State& state) {
    compareWithBareShell(state, [] { benchmark::DoNotOptimize(getCommandOutput("true", "")); });
}

void BM_GetCommandOutputSeq(benchmark::State& state) {
    quietLog();
    size_t lines = 0;
    for (auto _ : state) lines = getCommandOutput("seq 1 200000", "").size();
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(BM_ExecuteCommandTrue)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetCommandOutputTrue)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetCommandOutputSeq)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
