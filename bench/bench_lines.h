// Lines to measure with: the generated sector, in both formats.
#ifndef QUORIN_BENCH_BENCH_LINES_H_
#define QUORIN_BENCH_BENCH_LINES_H_

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> sector_lines(int format) {
  std::ifstream in(QUORIN_DATA "/sector.sec");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    line.resize(59, ' ');
    if (format == 2) {
      // The same fields in format 2: name, column and row, the rest.
      std::string two = line.substr(5, 18) + " " + line.substr(0, 4) +
                        line.substr(23, 29) + "013 Qn " + line.substr(55, 1);
      line = two;
    }
    line += '\n';
    lines.push_back(line);
  }
  return lines;
}

// Lines and bytes per second of a run over lines.
inline void count_lines(benchmark::State &state,
                        const std::vector<std::string> &lines) {
  std::int64_t bytes = 0;
  for (const std::string &line : lines) {
    bytes += static_cast<std::int64_t>(line.size());
  }
  const auto n = static_cast<std::int64_t>(lines.size());
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * bytes);
}

#endif  // QUORIN_BENCH_BENCH_LINES_H_
