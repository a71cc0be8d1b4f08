// The routes of trade on generated regions: one sector of 550 worlds,
// one of 424, and a region of 32 sectors (8 by 4) of about 550 each.
// The worlds are drawn at random, the same each run, as a generated
// sector's are: a hex in two of five holds one, its profile's digits
// spread over their ranges, a few in red zones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "trade_routes.h"

namespace {

std::vector<trade_world> region(int sectors_x, int sectors_y, int per_sector) {
  std::mt19937 random(31);
  std::vector<trade_world> worlds;
  constexpr std::string_view coreward = "ImDd";
  constexpr std::string_view rimward = "ZhCo";
  constexpr std::string_view ports = "AABBBCCCCDDDEEX";
  constexpr std::string_view codes[] = {"Ag", "In", "Ni", "Ri", "De",
                                        "Wa", "Hi", "Lo", "Na", "Po"};
  for (int sx = 0; sx < sectors_x; ++sx) {
    for (int sy = 0; sy < sectors_y; ++sy) {
      std::vector<int> hexes(32 * 40);
      for (int i = 0; i < 32 * 40; ++i) {
        hexes[static_cast<std::size_t>(i)] = i;
      }
      std::shuffle(hexes.begin(), hexes.end(), random);
      for (int n = 0; n < per_sector; ++n) {
        const int hex = hexes[static_cast<std::size_t>(n)];
        trade_world w;
        w.column = 32 * sx + hex / 40 + 1;
        w.row = 40 * sy + hex % 40 + 1;
        w.starport = ports[random() % ports.size()];
        w.population = static_cast<int>(random() % 11);
        w.tech = static_cast<int>(random() % 16);
        // two codes, a blank between (built as one array: GCC 12 warns
        // wrongly of overlap where a string is appended to)
        const std::string_view first = codes[random() % 10];
        const std::string_view second = codes[random() % 10];
        const std::array<char, 5> both = {first[0], first[1], ' ', second[0],
                                          second[1]};
        w.remarks.assign(both.data(), both.size());
        w.zone = std::string(random() % 40 == 0 ? 1U : 0U, 'R');
        w.allegiance = std::string(sx < sectors_x / 2 ? coreward : rimward);
        worlds.push_back(std::move(w));
      }
    }
  }
  return worlds;
}

void BM_Routes(benchmark::State &state, int sectors_x, int sectors_y,
               int per_sector) {
  const std::vector<trade_world> worlds =
      region(sectors_x, sectors_y, per_sector);
  std::size_t jumps = 0;
  for (auto _ : state) {
    const std::vector<trade_jump> routes = trade_routes(worlds);
    jumps = routes.size();
    benchmark::DoNotOptimize(routes.data());
  }
  state.counters["worlds"] = static_cast<double>(worlds.size());
  state.counters["jumps"] = static_cast<double>(jumps);
}

BENCHMARK_CAPTURE(BM_Routes, sector_424, 1, 1, 424)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Routes, sector_550, 1, 1, 550)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Routes, region_32, 8, 4, 550)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
