// Steps per second of the chaos game's batches, for every render path this processor supports and
// several map sets. Each iteration runs as many batches as one call of the window's idle handler.

#include "mapsets.h"
#include "render/chaosgame.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qm::bench {
namespace {

constexpr std::uint64_t kBatchesPerIteration = 4 * ChaosGame::kStreams;

void runBatches(benchmark::State& state, RenderPath path, const MapSet& set) {
    ChaosGame game(0xBE7Cu);
    game.setPath(path);
    Surface surface(kW, kH);
    std::uint64_t steps = 0;
    for (auto _ : state) {
        steps += game.run(set.maps, surface, kBatchesPerIteration);
        benchmark::DoNotOptimize(surface.bits());
    }
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(pathName(path)));
}

} // namespace
} // namespace qm::bench

int main(int argc, char** argv) {
    using namespace qm;
    using namespace qm::bench;
    benchmark::AddCustomContext("fastest render path", std::string(pathName(fastestPath())));
    const MapSet sets[] = {sierpinski(),        defaultTable(),        randomShrinking(30),
                           randomShrinking(8),  randomShrinking(12),   randomShrinking(16),
                           randomShrinking(32), randomShrinking(1000), blowsUp(),
                           toOrigin()};
    for (RenderPath path : allPaths()) {
        if (!pathSupported(path)) continue;
        for (const MapSet& set : sets) {
            const std::string name = "ChaosGame/" + std::string(pathName(path)) + "/" + set.name;
            benchmark::RegisterBenchmark(name.c_str(), runBatches, path, set)->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
