// One system's PostScript block: the program's appends against the same
// lines formatted with snprintf, both handed to the output buffer.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "bench_lines.h"
#include "output_buffer.h"
#include "postscript.h"
#include "printf_block.h"
#include "system_record.h"

namespace {

// Parses the lines into records before the timed loop, so only the block function given as
// template argument is measured. Both runs write through the same output buffer, whose target is
// set before the loop and taken away after it.
std::vector<system_record> sector_records() {
  std::vector<system_record> records;
  version = 1;
  for (const std::string &line : sector_lines(1)) {
    records.push_back(*line2system(line.c_str()));
  }
  return records;
}

template <void (*block)(system_record &)>
void BM_Block(benchmark::State &state) {
  std::vector<system_record> records = sector_records();
  std::FILE *sink = std::fopen("/dev/null", "w");
  out_set_file(sink);
  for (auto _ : state) {
    for (system_record &r : records) {
      block(r);
    }
  }
  // Flushed and detached while sink is still open, so the buffer is not left pointing at a closed
  // file.
  out_flush();
  out_set_file(nullptr);
  std::fclose(sink);
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(records.size()));
}

BENCHMARK(BM_Block<ps_map>)->Name("BM_BlockAppends");
BENCHMARK(BM_Block<printf_block>)->Name("BM_BlockPrintf");

}  // namespace
