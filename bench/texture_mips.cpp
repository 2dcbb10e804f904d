// CPU time to build the smaller copies of a block atlas tile by tile, as a pack change or the first draw
// of a pack uploads them (16- and 32-pixel packs: 512 x 256 and 1024 x 512).
#include <benchmark/benchmark.h>

#include "engine/render/Texture2D.h"

using namespace engine;

static void BM_AtlasMipLevels(benchmark::State& state) {
  const int tile = int(state.range(0));
  Texture2D atlas(32 * tile, 16 * tile);
  for (int y = 0; y < atlas.height(); ++y)
    for (int x = 0; x < atlas.width(); ++x)
      atlas.SetPixel(
          x, y, Color32{uint8_t(x * 7), uint8_t(y * 13), uint8_t(x ^ y), uint8_t((x + y) % 3 ? 255 : 0)});
  atlas.mips = {8, tile, tile, 2};
  size_t levels = 0;
  for (auto _ : state) {
    const auto built = atlas.BuildMipLevels();
    levels = built.size();
    benchmark::DoNotOptimize(built.data());
  }
  state.counters["levels"] = double(levels);
}
BENCHMARK(BM_AtlasMipLevels)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
