// Interning the file lists of a repository: one million paths over 50,000
// directories, split into directory and base name as file dependencies are.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "packages/string_pool.h"

namespace {

// Every path is built, split into directory and base name, before the loop, so only the interning
// is timed; each iteration interns into a new pool.
void BM_InternPaths(benchmark::State& state) {
    const std::size_t paths = static_cast<std::size_t>(state.range(0));
    const std::size_t directories = static_cast<std::size_t>(state.range(1));
    std::vector<std::string> dirs, bases;
    dirs.reserve(paths);
    bases.reserve(paths);
    for (std::size_t i = 0; i < paths; ++i) {
        // Paths are twenty times directories and 7919 shares no factor with 500, 5,000 or 50,000,
        // so each directory gets exactly 20 paths; i = 1 with 500 directories gives d = 419 and
        // "/usr/share/package-20/dir-419/".
        std::size_t d = (i * 7919) % directories;
        dirs.push_back("/usr/share/package-" + std::to_string(d / 20) + "/dir-" +
                       std::to_string(d) + "/");
        // At most 997 distinct base names, so 10,000 paths give 500 + 997 distinct strings.
        bases.push_back("file-" + std::to_string(i % 997) + ".txt");
    }
    for (auto _ : state) {
        StringPool::Pool pool;
        for (std::size_t i = 0; i < paths; ++i) {
            benchmark::DoNotOptimize(pool.intern(dirs[i].c_str()));
            benchmark::DoNotOptimize(pool.intern(bases[i].c_str()));
        }
        state.counters["texts"] = static_cast<double>(pool.size());
        state.counters["slots"] = static_cast<double>(pool.slotCount());
    }
    state.counters["paths"] = static_cast<double>(paths);
    state.counters["directories"] = static_cast<double>(directories);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * paths));
}
BENCHMARK(BM_InternPaths)
    ->Args({10'000, 500})
    ->Args({100'000, 5'000})
    ->Args({1'000'000, 50'000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
