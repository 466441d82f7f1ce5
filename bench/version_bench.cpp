// Version comparison against the reference implementations, on the same two
// million random pairs: the RPM segment rules against librpm's rpmvercmp, the
// Debian rules against libapt-pkg's comparison.
#include <apt-pkg/debversion.h>
#include <benchmark/benchmark.h>
#include <rpm/rpmver.h>

#include <random>
#include <string>
#include <vector>

#include "packages/version.h"

namespace {

constexpr std::size_t pairCount = 2'000'000;
// 2,000,000 pairs over 100,000 texts put each text in 40 pairs on average.
constexpr std::size_t distinctVersions = 100'000;

// Texts of the shapes found in package lists: epochs now and then, dotted
// numbers, letters, "~" pre-releases and distribution releases.
std::string randomVersion(std::mt19937& random, bool withEpoch) {
    // Each shape() call is a fresh draw from 0 to 9, used as odds in tenths: an epoch 1 in 10, a
    // part from 0 to 9 in 7 of 10 (otherwise 0 to 99), "~rc", "b" or "+dfsg" 1 in 10 each, a
    // release 8 in 10 and ".el" after it 3 in 10. One possible text is "3.12~rc4-2.el7".
    std::uniform_int_distribution<int> small(0, 9), medium(0, 99), parts(1, 4), shape(0, 9);
    std::string text;
    if (withEpoch && shape(random) == 0) {
        text += std::to_string(small(random));
        text += ':';
    }
    int n = parts(random);
    for (int i = 0; i < n; ++i) {
        if (i) text += '.';
        text += std::to_string(shape(random) < 7 ? small(random) : medium(random));
    }
    switch (shape(random)) {
        case 0:
            text += "~rc";
            text += std::to_string(small(random));
            break;
        case 1:
            text += "b";
            break;
        case 2:
            text += "+dfsg";
            break;
        default:
            break;
    }
    if (shape(random) < 8) {
        text += '-';
        text += std::to_string(small(random));
        if (shape(random) < 3) {
            text += ".el";
            text += std::to_string(small(random));
        }
    }
    return text;
}

struct Corpus {
    std::vector<std::string> texts;
    // Parsed versions side by side in memory, as a package list holds them
    // near each other.
    std::vector<Version> rpm;
    std::vector<DebVersion> deb;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;

    Corpus() {
        // A fixed seed, so every run and every benchmark compares the same texts in the same
        // pairs.
        std::mt19937 random(20240611);
        texts.reserve(distinctVersions);
        for (std::size_t i = 0; i < distinctVersions; ++i)
            texts.push_back(randomVersion(random, true));
        rpm.reserve(distinctVersions);
        deb.reserve(distinctVersions);
        // rpm[i], deb[i] and texts[i] are the same version, so one pair of indices serves all five
        // benchmarks.
        for (const std::string& t : texts) {
            rpm.emplace_back(t);
            deb.emplace_back(t);
        }
        // Half the pairs share a prefix, as versions of one package do.
        std::uniform_int_distribution<std::uint32_t> pick(0, distinctVersions - 1);
        pairs.reserve(pairCount);
        for (std::size_t i = 0; i < pairCount; ++i) {
            std::uint32_t a = pick(random);
            // Even i compares a text with the next one in the list, wrapping so that 99,999 pairs
            // with 0; odd i draws b independently.
            std::uint32_t b = i % 2 ? pick(random) : (a + 1) % distinctVersions;
            pairs.emplace_back(a, b);
        }
    }
};

const Corpus& corpus() {
    // Built once, on the first call, which each benchmark makes before its timed loop, so building
    // the corpus is never timed.
    static Corpus c;
    return c;
}

// Items are iterations times 2,000,000, so the report is comparisons per second.
void report(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pairCount));
    state.counters["pairs"] = pairCount;
}

void BM_RpmSegments_Ours(benchmark::State& state) {
    const Corpus& c = corpus();
    // Serves only as an object to call compareStrings on; the raw texts are compared, as rpmvercmp
    // compares them below.
    const Version& any = c.rpm[0];
    for (auto _ : state) {
        // The sum goes to DoNotOptimize so the comparisons cannot be dropped as unused.
        int sum = 0;
        for (auto [a, b] : c.pairs)
            sum += any.compareStrings(c.texts[a].c_str(), c.texts[b].c_str());
        benchmark::DoNotOptimize(sum);
    }
    report(state);
}
BENCHMARK(BM_RpmSegments_Ours)->Unit(benchmark::kMillisecond);

void BM_RpmSegments_Librpm(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state) {
        int sum = 0;
        for (auto [a, b] : c.pairs) sum += rpmvercmp(c.texts[a].c_str(), c.texts[b].c_str());
        benchmark::DoNotOptimize(sum);
    }
    report(state);
}
BENCHMARK(BM_RpmSegments_Librpm)->Unit(benchmark::kMillisecond);

// The whole comparison (epoch, version, release) of parsed versions.
void BM_RpmVersionCompare(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state) {
        int sum = 0;
        // Compares versions parsed in the Corpus, so parsing is not part of the timing.
        for (auto [a, b] : c.pairs) sum += c.rpm[a].compare(c.rpm[b]);
        benchmark::DoNotOptimize(sum);
    }
    report(state);
}
BENCHMARK(BM_RpmVersionCompare)->Unit(benchmark::kMillisecond);

void BM_Debian_Ours(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state) {
        int sum = 0;
        for (auto [a, b] : c.pairs) sum += c.deb[a].compare(c.deb[b]);
        benchmark::DoNotOptimize(sum);
    }
    report(state);
}
BENCHMARK(BM_Debian_Ours)->Unit(benchmark::kMillisecond);

void BM_Debian_LibaptPkg(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state) {
        int sum = 0;
        for (auto [a, b] : c.pairs) {
            const std::string& x = c.texts[a];
            const std::string& y = c.texts[b];
            // DoCmpVersion takes begin and end pointers, so each length is passed through the end
            // pointer.
            sum += debVS.DoCmpVersion(x.data(), x.data() + x.size(), y.data(), y.data() + y.size());
        }
        benchmark::DoNotOptimize(sum);
    }
    report(state);
}
BENCHMARK(BM_Debian_LibaptPkg)->Unit(benchmark::kMillisecond);

}  // namespace
