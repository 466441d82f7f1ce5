// md5File over a 1 GB file against the md5sum command in the same run: compare
// their bytes_per_second (the target is at least 90% of md5sum's).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sys/md5.h"

namespace {

const std::int64_t kSize = 1024LL * 1024 * 1024;

// The file is written once and read from the page cache by both contenders.
struct BigFile {
    BigFile() {
        char pattern[] = "/tmp/yb-md5-bench-XXXXXX";
        dir = ::mkdtemp(pattern) ? pattern : "/tmp";
        path = dir + "/big.bin";
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 + 7);
        for (std::int64_t written = 0; written < kSize; written += block.size()) {
            block[0] = static_cast<char>(written >> 20);
            if (::write(fd, block.data(), block.size()) < 0) break;
        }
        ::close(fd);
    }
    ~BigFile() { std::filesystem::remove_all(dir); }
    std::string dir;
    std::string path;
};

BigFile& bigFile() {
    static BigFile file;
    return file;
}

void BM_Md5sumCommand(benchmark::State& state) {
    const std::string command = "md5sum " + bigFile().path + " > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("md5sum failed");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

void BM_Md5File(benchmark::State& state) {
    const std::string& path = bigFile().path;
    for (auto _ : state) {
        char sum[33];
        if (md5File(path.c_str(), sum) == nullptr) state.SkipWithError("md5File failed");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

BENCHMARK(BM_Md5sumCommand)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Md5File)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
