// Reading system lines: line2system against std::sscanf with the same
// format strings, on the same lines, each clearing, terminating and
// trimming the record alike.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_lines.h"
#include "system_record.h"

namespace {

// Times two ways of filling a record, with the format number as the benchmark's argument. The
// lines are prepared before the timed loop, and count_lines turns the iterations into rates after
// it. One way sets the global version before each line2system call; the other passes the format
// along and refills a single record.
void BM_LineToSystem(benchmark::State &state) {
  const int format = static_cast<int>(state.range(0));
  const std::vector<std::string> lines = sector_lines(format);
  for (auto _ : state) {
    for (const std::string &line : lines) {
      version = format;
      benchmark::DoNotOptimize(line2system(line.c_str()));
    }
  }
  count_lines(state, lines);
}

// The record as the C library fills it, for comparison.
void sscanf_record(const char *line, int format, system_record &r) {
  // The caller reuses one record, so a field that sscanf does not reach would otherwise keep the
  // previous line's value.
  r = system_record{};
  if (format == 1) {
    // Blanks stay in place when the match stops early and count as absent: 'G' gives gas_giants 1,
    // a blank 0.
    char flags[2] = {' ', ' '};
    std::sscanf(line, format1, &r.column, &r.row, r.name.data(),
                r.profile.data(), &r.base, r.remarks.data(), r.pair_code.data(),
                &r.zone, &flags[0], &flags[1]);
    r.gas_giants = flags[0] == 'G' ? 1 : 0;
    r.p_count = flags[1] == 'P' ? 1 : 0;
  } else {
    std::sscanf(line, format2, r.name.data(), &r.column, &r.row,
                r.profile.data(), &r.base, r.remarks.data(), &r.lead_digit,
                &r.p_count, &r.gas_giants, r.pair_code.data(), &r.zone);
  }
  rem_trail_sp(r.name.data());
  rem_trail_sp(r.profile.data());
  rem_trail_sp(r.remarks.data());
}

void BM_Sscanf(benchmark::State &state) {
  const int format = static_cast<int>(state.range(0));
  const std::vector<std::string> lines = sector_lines(format);
  system_record record;
  for (auto _ : state) {
    for (const std::string &line : lines) {
      sscanf_record(line.c_str(), format, record);
      benchmark::DoNotOptimize(record);
    }
  }
  count_lines(state, lines);
}

BENCHMARK(BM_LineToSystem)->Arg(1)->Arg(2);
BENCHMARK(BM_Sscanf)->Arg(1)->Arg(2);

}  // namespace
