// A 200 MB file from a loopback HTTP server: the downloader against the curl
// command in the same run (compare their bytes_per_second), and the downloader's
// peak memory, which must not grow with the file (rss_peak_growth_MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/test_server.h"
#include "sys/downloader.h"

namespace {

// Benchmarks one 200 MB download (kSize) from a loopback HTTP server that lives for the whole
// program, done two ways: by the downloader and by the curl command, each for five timed runs in
// real time. Both report bytes_per_second from kSize. The downloader also reports
// rss_peak_growth_MB, the largest rise in the process's peak resident size during any one run.
const std::int64_t kSize = 200 * 1024 * 1024;

// Made on the first call to setup() and torn down at exit. The server serves from dir, and both
// benchmarks write their output files there.
struct Setup {
    Setup() {
        char t[] = "/tmp/yb-download-bench-XXXXXX";
        dir = ::mkdtemp(t) ? t : "/tmp";
        server = std::make_unique<yb::test::TestServer>(yb::test::TestServer::Kind::Http,
                                                        yb::test::TestServer::Options{.root = dir});
    }
    ~Setup() {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<yb::test::TestServer> server;
};

Setup& setup() {
    static Setup s;
    return s;
}

// Peak resident set size in kB since the last reset.
long peakRssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return 0;
}

// Writing 5 to clear_refs makes the kernel reset VmHWM to the current resident size. The next
// peakRssKb() is then the baseline, and a later call shows only what the download added.
void resetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_Downloader(benchmark::State& state) {
    Setup& s = setup();
    const std::string name = "_size/" + std::to_string(kSize);
    long growth = 0;
    for (auto _ : state) {
        resetPeakRss();
        const long before = peakRssKb();
        auto d = Downloader::create(s.dir + "/out/big.bin", name);
        d->addSource(s.server->url());
        d->download();
        // Keeps the worst of the five runs.
        growth = std::max(growth, peakRssKb() - before);
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    state.counters["size_MB"] = static_cast<double>(kSize) / (1024 * 1024);
    state.counters["rss_peak_growth_MB"] = static_cast<double>(growth) / 1024;
}

void BM_CurlCommand(benchmark::State& state) {
    Setup& s = setup();
    const std::string url = s.server->url() + "_size/" + std::to_string(kSize);
    for (auto _ : state) {
        if (yb::test::runQuietly({"curl", "-sSf", "-o", s.dir + "/curl.bin", url}) != 0)
            state.SkipWithError("the curl command failed");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    state.counters["size_MB"] = static_cast<double>(kSize) / (1024 * 1024);
}

BENCHMARK(BM_CurlCommand)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Downloader)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
