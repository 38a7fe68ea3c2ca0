// The letter race, headless, played by the autoplayer.
//
// LettersLevel20: a level-20 letter race (the longest run-up, a sign every 1.2 s, the last row of 8
// signs swiped into the glass tower), built and simulated in 1/60 s frames until the win screen
// shows, the level is lost or 90 s pass. The counter sim_per_wall is simulated seconds per wall-clock
// second; worst_frame_ms is the slowest single frame seen over all iterations (the first frames
// included), worst_play_frame_ms the slowest after the first two (the scene's first frame, and the
// next, in which the podium's glass tower of 100 and more flats is built).
//
// LettersRestart: the next button's restart of a level-20 letter race and the frame after it.
//
// `letters_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS
// seeds each (default 3) and prints, per level, how many runs reached the win screen.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/level_sweep.h"
#include "content/letters/LettersScene.h"

namespace {

using bench_level::levelBench;
using bench_level::restartBench;

BENCHMARK_CAPTURE(levelBench, LettersLevel20, content::buildLettersScene, 20, 90.f, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(restartBench, LettersRestart, content::buildLettersScene, 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  return bench_level::main(argc, argv, [](int level, uint64_t seed) {
    return bench_level::playBuilt(content::buildLettersScene, level, seed, 120.f, 2);
  });
}
