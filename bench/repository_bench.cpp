// Filling and indexing the repository: an installed system read from
// package-cache text, then an update set of the same packages that replaces
// them one by one (as the full rpm list replaces the brief one), then the
// name, provides and relation indexes the solver asks for. Growth with the
// number of packages must stay close to linear.
// Reports the time, the heap the repository holds and the process's peak size.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_source.h"
#include "memory_counters.h"
#include "packages/repository.h"

namespace {

std::string cacheText(std::size_t packages, std::size_t files) {
    std::string text;
    text.reserve(packages * (files * 110 + 400));
    for (std::size_t p = 0; p < packages; ++p) {
        const std::string name = "package-" + std::to_string(p);
        const std::string version = "1." + std::to_string(p % 17);
        text += "F:system_installed_" + name + "-" + version + "-3.el5.x86_64.rpm\n";
        text += "N:" + name + "\nV:" + version + "\nL:3.el5\nA:x86_64\n";
        text += "f:1200000000\nB:1190000000\n";
        text +=
            "R:/bin/sh\nR:libc.so.6\nR:package-" + std::to_string((p + 1) % packages) + " >= 1.0\n";
        text += "P:" + name + " = " + version + "-3.el5\n";
        if (p == 0) text += "P:libc.so.6\nP:/bin/sh\nm:33261\n5:\n";
        if (p % 50 == 1) text += "O:package-" + std::to_string(p - 1) + " < 1.0\n";
        if (p % 50 == 2) text += "C:package-" + std::to_string(p + 1) + " < 1.0\n";
        for (std::size_t f = 0; f < files; ++f) {
            text += "P:/usr/share/" + name + "/dir-" + std::to_string(f % 10) + "/file-" +
                    std::to_string(f) + ".txt\nm:33188\n5:d41d8cd98f00b204e9800998ecf8427e\n";
        }
        text += "X:\n";
    }
    return text;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One stream over the text for each reading.
class TextStream {
public:
    explicit TextStream(std::string& text) : file(fmemopen(text.data(), text.size(), "r")) {}
    ~TextStream() { std::fclose(file); }
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;
    FILE* file;
};

void fill(Repository& repository, const Source& source, std::string& installed,
          std::string& update) {
    {
        TextStream stream(installed);
        repository.addFromCache(stream.file, 's', Repository::DUPS_ADD, &source);
    }
    TextStream stream(update);
    repository.addFromCache(stream.file, 's', Repository::DUPS_REPLACE, &source);
}

void index(Repository& repository) {
    benchmark::DoNotOptimize(repository.findInstalled("package-0"));
    repository.resolveRequires();
    benchmark::DoNotOptimize(repository.getConflicts(repository.pkgList.front()));
    benchmark::DoNotOptimize(repository.getObsoleted(repository.pkgList.front()));
}

// Loading, replacing and indexing together, as a run does them.
void BM_RepositoryLoadReplaceIndex(benchmark::State& state) {
    const auto packages = static_cast<std::size_t>(state.range(0));
    const auto files = static_cast<std::size_t>(state.range(1));
    std::string installed = cacheText(packages, files);
    std::string update = installed;
    double heldMb = 0;
    for (auto _ : state) {
        const double before = heapInUseMb();
        auto repository = std::make_unique<Repository>();
        {
            BenchSource source(repository.get());
            fill(*repository, source, installed, update);
            index(*repository);
            state.PauseTiming();
            heldMb = heapInUseMb() - before;
            repository->pkgList.clear();
        }
        repository.reset();
        state.ResumeTiming();
    }
    state.counters["packages"] = static_cast<double>(packages);
    state.counters["files"] = static_cast<double>(packages * files);
    state.counters["held_mb"] = heldMb;
    state.counters["peak_rss_mb"] = peakRssMb();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * packages));
}
// File entries and digests come from pools that are never given back, so every
// iteration adds to the process's size: keep the iterations few. The first
// size is the installed system of a typical server.
BENCHMARK(BM_RepositoryLoadReplaceIndex)
    ->Args({3'000, 167})
    ->Args({1'000, 10})
    ->Args({10'000, 10})
    ->Args({100'000, 10})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// The relation indexes alone, rebuilt on a filled repository, with the CPU
// time of each of them.
void BM_RepositoryRelations(benchmark::State& state) {
    const auto packages = static_cast<std::size_t>(state.range(0));
    std::string installed = cacheText(packages, 10);
    Repository repository;
    BenchSource source(&repository);
    {
        TextStream stream(installed);
        repository.addFromCache(stream.file, 's', Repository::DUPS_ADD, &source);
    }
    // CPU time of each index, summed over the iterations.
    double phases[5] = {};
    auto timed = [&phases](int phase, auto&& step) {
        const double start = threadCpuMs();
        step();
        phases[phase] += threadCpuMs() - start;
    };
    for (auto _ : state) {
        repository.invalidateCaches();
        timed(0, [&] { benchmark::DoNotOptimize(repository.findInstalled("package-0")); });
        timed(1, [&] {
            benchmark::DoNotOptimize(
                repository.findProviders(repository.pkgList.front()->providesList[0]));
        });
        timed(2, [&] { repository.resolveRequires(); });
        timed(3, [&] {
            benchmark::DoNotOptimize(repository.getConflicts(repository.pkgList.front()));
        });
        timed(4, [&] {
            benchmark::DoNotOptimize(repository.getObsoleted(repository.pkgList.front()));
        });
    }
    const char* names[] = {"names_ms", "provides_ms", "requires_ms", "conflicts_ms",
                           "obsoletes_ms"};
    for (int i = 0; i < 5; ++i)
        state.counters[names[i]] = phases[i] / static_cast<double>(state.iterations());
    state.counters["packages"] = static_cast<double>(packages);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * packages));
    repository.pkgList.clear();
}
BENCHMARK(BM_RepositoryRelations)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
