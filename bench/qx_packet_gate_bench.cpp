// The container agent's packet channel: one answer of 1 to 10 MB, written into
// a real pipe by a writer thread in place of the agent, received whole. The
// time must grow linearly with the answer's size (time_per_byte about the same
// at every size; the fitted complexity is O(N)).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "installers/qx_packet_gate.h"

namespace {

// Writes all of `bytes` to `fd`, however the pipe splits it.
void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
}

void BM_AgentAnswerThroughChannel(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    // An answer as the agent sends one: XML text of that size and its NUL.
    std::string answer = "<packet><data><pkgm>";
    const std::string record =
        "<package><name>pkg</name><version>1.0-1</version><type>rpm</type></package>";
    while (answer.size() + record.size() < size - 32) answer += record;
    answer += "</pkgm></data></packet>";
    answer.resize(size - 1, ' ');
    answer.push_back('\0');

    int answerPipe[2], requestPipe[2];
    if (::pipe2(answerPipe, O_CLOEXEC) != 0 || ::pipe2(requestPipe, O_CLOEXEC) != 0) std::abort();
    qx::PacketGateImpl gate(answerPipe[0], requestPipe[1]);

    std::size_t received = 0;
    for (auto _ : state) {
        std::thread agent([&] { writeAll(answerPipe[1], answer); });
        received = gate.receive(qx::PacketGate::Clock::now() + std::chrono::minutes(10)).size();
        agent.join();
        benchmark::DoNotOptimize(received);
    }
    ::close(answerPipe[1]);
    ::close(requestPipe[0]);
    if (received != size - 1) state.SkipWithError("the answer did not arrive whole");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
    state.SetComplexityN(static_cast<std::int64_t>(size));
    state.counters["time_per_byte"] = benchmark::Counter(
        static_cast<double>(size),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_AgentAnswerThroughChannel)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
