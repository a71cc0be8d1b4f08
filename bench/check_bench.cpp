// The checker on short inputs, as its fuzz target runs it at CI's input
// length: each input of the fuzz corpus, cut to 200 bytes, as a stream of
// its own, its findings written to a stream that keeps nothing.
#include <benchmark/benchmark.h>

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "check.h"

namespace {

std::FILE *nowhere() {
  static std::FILE *file =
      fopencookie(nullptr, "w",
                  {nullptr,
                   [](void *, const char *, std::size_t n) {
                     return static_cast<ssize_t>(n);
                   },
                   nullptr, nullptr});
  return file;
}

std::vector<std::string> corpus() {
  std::vector<std::string> inputs;
  for (const auto &entry : std::filesystem::directory_iterator(
           std::string(QUORIN_TESTS) + "/fuzz/check_corpus")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The inputs as the fuzzer makes them: at most 200 bytes, in every
    // length up to that.
    for (std::size_t n = 1; n <= 200 && n <= bytes.size(); n += 7) {
      inputs.push_back(bytes.substr(0, n));
    }
  }
  return inputs;
}

void BM_CheckShortInputs(benchmark::State &state) {
  const std::vector<std::string> inputs = corpus();
  const std::unique_ptr<hex_table> hexes = new_hex_table();
  for (auto _ : state) {
    for (const std::string &input : inputs) {
      std::string bytes = input;
      std::FILE *file = fmemopen(bytes.data(), bytes.size(), "r");
      finding_counts counts;
      benchmark::DoNotOptimize(
          check_stream(file, "input", nowhere(), counts, *hexes));
      std::fclose(file);
    }
  }
  state.counters["inputs/s"] =
      benchmark::Counter(static_cast<double>(inputs.size()) *
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckShortInputs)->Unit(benchmark::kMillisecond);

}  // namespace
