// The block-stack mode, headless, played by the autoplayer.
//
// BlockstackLevel20: a level-20 level (the longest way to the goal, every group template, the
// puddle), built and simulated in 1/60 s frames until the level is won or lost or 90 s pass. The
// counter sim_per_wall is simulated seconds per wall-clock second; worst_frame_ms is the slowest
// single frame seen over all iterations (the first frame of a level, when the three fields spawn
// their 180 queued blocks, included), worst_play_frame_ms the slowest after it.
//
// BlockstackRestart: the next button's restart of a level-20 level and the frame after it.
//
// `blockstack_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS
// seeds each (default 3) and prints, per level, how many runs reached the win.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/level_sweep.h"
#include "content/blockstack/BlockstackScene.h"

namespace {

using bench_level::levelBench;
using bench_level::restartBench;

BENCHMARK_CAPTURE(levelBench, BlockstackLevel20, content::buildBlockstackScene, 20, 90.f, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(restartBench, BlockstackRestart, content::buildBlockstackScene, 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  return bench_level::main(argc, argv, [](int level, uint64_t seed) {
    return bench_level::playBuilt(content::buildBlockstackScene, level, seed, 120.f, 1);
  });
}
