// The field scanner against std::sscanf with the same format strings, on
// the same lines; both clear, terminate and trim the record alike.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench_lines.h"
#include "sscanf_oracle.h"
#include "system_record.h"

namespace {

void BM_ScanFields(benchmark::State &state) {
  const int format = static_cast<int>(state.range(0));
  const std::vector<std::string> lines = sector_lines(format);
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string &line : lines) {
      version = format;
      benchmark::DoNotOptimize(line2system(line.c_str()));
      bytes += line.size();
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// As the run loop reads its lines: where they lie, one after another in
// one buffer, padded at its end.
void BM_ScanInPlace(benchmark::State &state) {
  const int format = static_cast<int>(state.range(0));
  const std::vector<std::string> lines = sector_lines(format);
  std::string block;
  for (const std::string &line : lines) {
    block += line;
  }
  block.append(line_padding, '\0');
  for (auto _ : state) {
    version = format;
    std::size_t at = 0;
    for (const std::string &line : lines) {
      benchmark::DoNotOptimize(
          line2system_padded(std::string_view(block.data() + at, line.size())));
      at += line.size();
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(
      state.iterations() *
      static_cast<std::int64_t>(block.size() - line_padding));
}

void BM_Sscanf(benchmark::State &state) {
  const int format = static_cast<int>(state.range(0));
  const std::vector<std::string> lines = sector_lines(format);
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string &line : lines) {
      benchmark::DoNotOptimize(sscanf_record(line.c_str(), format));
      bytes += line.size();
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(BM_ScanFields)->Arg(1)->Arg(2);
BENCHMARK(BM_ScanInPlace)->Arg(1)->Arg(2);
BENCHMARK(BM_Sscanf)->Arg(1)->Arg(2);

}  // namespace
