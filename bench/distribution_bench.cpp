// A whole distribution's package set, read and indexed by this system and by
// the peer library libsolv: the same 60,000 packages (see
// distribution_files.h) as our header list against libsolv's susetags, as
// yum's primary.xml.gz against libsolv's rpm-md reader, and as primary.xml.gz
// with filelists.xml.gz, as the installers read a yum repository before they
// resolve. Every load runs in a fresh process: ours in a load program of our
// sources that links what its reading needs (header_list_load.cpp,
// distribution_load.cpp), libsolv's in a program that links libsolv alone
// (libsolv_load.c), as a libsolv-based tool would. The headline figures of
// each side are those of its whole process: its CPU time (user and system)
// as its parent sees it when it ends, and its peak resident size (VmHWM) at
// the end of the load, after which it only exits. (ru_maxrss would not do:
// a process spawned from a large parent carries the parent's peak in it.)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "distribution_files.h"
#include "generated_files.h"

namespace {

const std::string& scratch() {
    static const std::string dir = makeScratchDirectory("yb_distribution_bench");
    return dir;
}

// Files in a package's file list, as in a distribution whose packages hold
// a few dozen each on average, the large ones pulled down.
constexpr std::size_t filesPerPackage = 20;

const DistributionFiles& files(std::size_t count) {
    static std::map<std::size_t, std::unique_ptr<DistributionFiles>> made;
    auto& entry = made[count];
    if (!entry) {
        const std::string dir = scratch() + "/" + std::to_string(count);
        std::filesystem::create_directories(dir);
        entry = std::make_unique<DistributionFiles>(dir, count, filesPerPackage);
    }
    return *entry;
}

// The figures of one load in a fresh process.
struct LoadFigures {
    long packages = -1;
    long files = -1;       // file entries among the packages' provides
    double cpuMs = 0;      // the whole process: user and system time
    double peakMb = 0;     // the whole process: peak resident size
    double loadCpuMs = 0;  // the load alone, as the program measured it
    double riseMb = 0;     // peak resident size at the load's end over the size before it
    double heldMb = 0;     // heap held once the load is done
};

// Runs one load in a new process of `program` and reads its figures; a
// program that fails, or prints no figures, gives packages -1. Its standard
// error stays the benchmark's, so a failure says why.
LoadFigures load(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> copies = arguments;
    copies.insert(copies.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (spawned == 0) wait4(child, &status, 0, &usage);
    LoadFigures f;
    double loadCpuSeconds = 0, startMb = 0;
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%ld %ld %lf %lf %lf %lf", &f.packages, &f.files, &loadCpuSeconds,
                    &f.peakMb, &startMb, &f.heldMb) != 6) {
        std::fprintf(stderr, "%s: failed (status %d), printed '%s'\n", copies[0].c_str(), status,
                     text.c_str());
        return {};
    }
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    f.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    f.loadCpuMs = loadCpuSeconds * 1000;
    f.riseMb = f.peakMb - startMb;
    return f;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The figures of one side over the iterations.
struct Side {
    std::vector<double> cpu, peak, loadCpu, rise, held;
    void add(const LoadFigures& f) {
        cpu.push_back(f.cpuMs);
        peak.push_back(f.peakMb);
        loadCpu.push_back(f.loadCpuMs);
        rise.push_back(f.riseMb);
        held.push_back(f.heldMb);
    }
    void report(benchmark::State& state, const std::string& side) const {
        state.counters[side + "_cpu_ms"] = median(cpu);
        state.counters[side + "_peak_mb"] = median(peak);
        state.counters[side + "_load_cpu_ms"] = median(loadCpu);
        state.counters[side + "_rise_mb"] = median(rise);
        state.counters[side + "_held_mb"] = median(held);
    }
};

// One load of each side: our load program and its arguments, and the
// arguments of libsolv's.
struct Loads {
    const char* program;
    std::vector<std::string> ours, libsolv;
    long files = 0;  // file entries each side must at least find
};

// Each iteration loads the packages once with ours and once with libsolv,
// in fresh processes, the order of the two alternating from one iteration
// to the next, so that both sides meet the machine's load alike. The time of
// an iteration is our whole process's CPU time. Counters give the medians of
// each side (whole-process CPU ms and peak, the load's own CPU ms, its rise
// over the start and held heap) and the ratios ours / libsolv of the
// whole-process figures: cpu_x and peak_x.
void runPaired(benchmark::State& state, const Loads& loads) {
    const auto count = static_cast<long>(state.range(0));
    Side our, their;
    bool oursFirst = true;
    auto ok = [&](const LoadFigures& f) { return f.packages == count && f.files >= loads.files; };
    for (auto _ : state) {
        auto runOurs = [&] {
            const LoadFigures f = load(loads.program, loads.ours);
            if (!ok(f)) return false;
            our.add(f);
            state.SetIterationTime(f.cpuMs / 1000);
            return true;
        };
        auto runLibsolv = [&] {
            const LoadFigures f = load(YB_LIBSOLV_LOAD, loads.libsolv);
            if (!ok(f)) return false;
            their.add(f);
            return true;
        };
        const bool done = oursFirst ? runOurs() && runLibsolv() : runLibsolv() && runOurs();
        oursFirst = !oursFirst;
        if (!done) {
            state.SkipWithError("a load failed or missed packages or files");
            return;
        }
    }
    state.counters["packages"] = static_cast<double>(count);
    our.report(state, "ours");
    their.report(state, "libsolv");
    state.counters["cpu_x"] = median(our.cpu) / median(their.cpu);
    state.counters["peak_x"] = median(our.peak) / median(their.peak);
}

// Our header list against libsolv's susetags, its fastest reader of the
// same packages.
void BM_DistributionHeaderList(benchmark::State& state) {
    const DistributionFiles& made = files(static_cast<std::size_t>(state.range(0)));
    runPaired(state, {YB_HEADER_LIST_LOAD, {made.headerList}, {"susetags", made.susetags}});
}

// yum's primary.xml.gz, read by ours and by libsolv's rpm-md reader.
void BM_DistributionYumPrimary(benchmark::State& state) {
    const DistributionFiles& made = files(static_cast<std::size_t>(state.range(0)));
    runPaired(state, {YB_DISTRIBUTION_LOAD,
                      {"ours-yum", made.yumRoot, scratch() + "/cache"},
                      {"rpmmd", made.primary}});
}

// primary.xml.gz and then filelists.xml.gz: every file of every package.
// ours_file_bytes is what our load holds per file beyond the load of
// primary.xml.gz alone (the entries, their texts, their lists and their
// places in the provides index); the heap a load holds is the same from
// one run to the next, so one load of primary.xml.gz tells it.
void BM_DistributionYumFileLists(benchmark::State& state) {
    const DistributionFiles& made = files(static_cast<std::size_t>(state.range(0)));
    const std::string cache = scratch() + "/cache";
    runPaired(state, {YB_DISTRIBUTION_LOAD,
                      {"ours-yum-full", made.yumRoot, cache},
                      {"rpmmd", made.primary, made.filelists},
                      static_cast<long>(made.files)});
    state.counters["files"] = static_cast<double>(made.files);
    const LoadFigures primaryAlone = load(YB_DISTRIBUTION_LOAD, {"ours-yum", made.yumRoot, cache});
    if (primaryAlone.packages == state.range(0) && state.counters.count("ours_held_mb"))
        state.counters["ours_file_bytes"] = (state.counters["ours_held_mb"] - primaryAlone.heldMb) *
                                            1024 * 1024 / static_cast<double>(made.files);
}

// At the size of a real distribution; seven paired loads, timed by our
// whole process's CPU time.
void distributionCase(benchmark::internal::Benchmark* b) {
    b->Arg(60000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DistributionHeaderList)->Apply(distributionCase);
BENCHMARK(BM_DistributionYumPrimary)->Apply(distributionCase);
BENCHMARK(BM_DistributionYumFileLists)->Apply(distributionCase);

}  // namespace
