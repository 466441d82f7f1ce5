// Costs of the two services every line of the installer pays for: looking up
// a message text by key, and a log statement that reaches the log file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/messages.h"
#include "core/messages_rep.h"

namespace {

// Lookups of keys spread over the whole English catalogue.
void BM_MessageLookup(benchmark::State& state) {
    Log::stderr_level = -1;
    Messages::setLocale("en_US");
    Messages::messages_rep catalogue("en_US");
    std::vector<std::string> keys;
    for (const auto& [key, text] : catalogue.texts) keys.push_back(key);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Messages::getMessage(keys[i]));
        if (++i == keys.size()) i = 0;
    }
    state.counters["catalogue_keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_MessageLookup);

// One statement of `pieces` pieces written to the log file (flushed per piece).
void BM_LogStatement(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "yb-bench-log.log").string();
    std::filesystem::remove(path);
    Log::stderr_level = -1;
    Log::open(path.c_str(), true);
    const int pieces = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Log statement(2);
        for (int p = 0; p < pieces; ++p) statement << "piece " << p;
        statement << std::endl;
    }
    state.counters["pieces"] = pieces;
    Log::stream.reset();
    std::filesystem::remove(path);
}
BENCHMARK(BM_LogStatement)->Arg(1)->Arg(8);

}  // namespace
