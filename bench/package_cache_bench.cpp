// Reading package-cache text: packages with their file lists, as the product
// repository's header lists and the installed-system cache deliver them.
// Reports the time, the heap the packages hold and the process's peak size.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "memory_counters.h"
#include "packages/package.h"

namespace {

std::string cacheText(std::size_t packages, std::size_t files) {
    std::string text;
    text.reserve(packages * (files * 120 + 400));
    for (std::size_t p = 0; p < packages; ++p) {
        std::string name = "package-" + std::to_string(p);
        text += "F:RPMS/" + name + "-1." + std::to_string(p % 17) + "-3.el5.x86_64.rpm\n";
        text += "N:" + name + "\nV:1." + std::to_string(p % 17) + "\nL:3.el5\nA:x86_64\n";
        text += "f:1200000000\ns:123456\nB:1190000000\nM:900150983cd24fb0d6963f7d28e17f72\n";
        text += "R:/bin/sh\nR:glibc >= 2.5\nR:package-" + std::to_string((p + 1) % packages) +
                " >= 1.0\n";
        text += "P:" + name + " = 1." + std::to_string(p % 17) + "-3.el5\n";
        for (std::size_t f = 0; f < files; ++f) {
            text += "P:/usr/share/" + name + "/dir-" + std::to_string(f % 10) + "/file-" +
                    std::to_string(f) + ".txt\nm:33188\n5:d41d8cd98f00b204e9800998ecf8427e\n";
        }
        text += "X:\n";
    }
    return text;
}

void BM_ReadPackageCache(benchmark::State& state) {
    const std::size_t packages = static_cast<std::size_t>(state.range(0));
    const std::size_t files = static_cast<std::size_t>(state.range(1));
    std::string text = cacheText(packages, files);
    double heldMb = 0;
    for (auto _ : state) {
        double before = heapInUseMb();
        std::vector<std::unique_ptr<Package>> read;
        read.reserve(packages);
        FILE* stream = fmemopen(text.data(), text.size(), "r");
        int lines = 0;
        for (;;) {
            int c;
            while ((c = std::fgetc(stream)) != EOF && std::isspace(c)) {
            }
            if (c == EOF) break;
            std::ungetc(c, stream);
            read.emplace_back(Package::createFromCache(stream, &lines));
        }
        std::fclose(stream);
        state.PauseTiming();
        heldMb = heapInUseMb() - before;
        read.clear();
        state.ResumeTiming();
    }
    state.counters["packages"] = static_cast<double>(packages);
    state.counters["files_each"] = static_cast<double>(files);
    state.counters["text_mb"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["held_mb"] = heldMb;
    state.counters["peak_rss_mb"] = peakRssMb();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * packages));
}
// File entries and digests come from pools that are never given back, so every
// iteration adds to the process's size: keep the iterations few.
BENCHMARK(BM_ReadPackageCache)
    ->Args({500, 200})
    ->Args({5'000, 200})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
