// Drawing: the records of the generated sector drawn into the bundled
// template's page, and written as PostScript blocks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ascii_hex.h"
#include "ascii_page.h"
#include "bench_lines.h"
#include "for_tests.h"
#include "output_buffer.h"
#include "postscript.h"
#include "system_record.h"

namespace {

std::vector<system_record> sector_records() {
  std::vector<system_record> records;
  version = 1;
  for (const std::string &line : sector_lines(1)) {
    records.push_back(*line2system(line.c_str()));
  }
  return records;
}

template <void (*map)(system_record &)>
void BM_Map(benchmark::State &state) {
  std::FILE *page = std::fopen(QUORIN_DATA "/quorin.hex", "r");
  ascii_load(page, "quorin.hex");
  std::fclose(page);
  std::FILE *sink = std::fopen("/dev/null", "w");
  out_set_file(sink);
  const std::vector<system_record> records = sector_records();
  std::vector<system_record> copies = records;
  for (auto _ : state) {
    // Each map may upper-case a name in place; it gets fresh copies.
    state.PauseTiming();
    copies = records;
    state.ResumeTiming();
    for (system_record &r : copies) {
      map(r);
    }
  }
  out_flush();
  out_set_file(nullptr);
  std::fclose(sink);
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(records.size()));
}

BENCHMARK(BM_Map<ascii_map>)->Name("BM_AsciiMap");
BENCHMARK(BM_Map<ps_map>)->Name("BM_PsMap");

}  // namespace
