// The findings that quorin-check and quorin-import report about a file:
// their levels and counts, how many of a kind a file shows, and the form
// "FILE:LINE:COLUMN: level: text" they are written in.
#ifndef QUORIN_FINDINGS_H_
#define QUORIN_FINDINGS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "text.h"

enum class finding_level : std::uint8_t { note, warning, error };

// "note", "warning", "error".
std::string_view level_name(finding_level level);

// What a run has found so far, by level.
struct finding_counts {
  std::size_t notes = 0;
  std::size_t warnings = 0;
  std::size_t errors = 0;
};

void count_level(finding_counts &counts, finding_level level);

// "3 warnings, 1 error and 2 notes found.\n", or empty when all are 0.
std::string counts_line(const finding_counts &counts);

// A file shows this many findings of each kind; the rest are counted,
// and a note at its end says how many there were.
constexpr std::size_t shown_max = 100;
// The most kinds of finding that a program has.
constexpr std::size_t kinds_max = 32;

// The findings of one file: where they go, and how many of each kind it
// has shown and held back.  A kind is a program's own number for it.
struct file_findings {
  const char *name = "";
  std::FILE *out = nullptr;
  finding_counts *counts = nullptr;
  std::array<std::size_t, kinds_max> shown{};
  std::array<std::size_t, kinds_max> hidden{};
  std::array<std::size_t, kinds_max> first_hidden{};  // the line of the first
  int write_error = 0;  // errno of a failed write: nothing more is written
};

// Counts a finding of a kind at a line; true when it is to be shown,
// false when the file has shown shown_max of its kind.
bool admit_finding(file_findings &file, std::size_t kind, finding_level level,
                   std::size_t line);

// Writes "FILE:LINE:COLUMN: level: text" and flushes it, so that a reader
// of a stream that never ends sees each finding as it is found; the
// column is counted from 1.  A failed write is kept in write_error.
void write_finding(file_findings &file, finding_level level, std::size_t line,
                   std::size_t column, std::string_view text);

// Counts a note and writes it.
void write_note(file_findings &file, std::size_t line, std::size_t column,
                std::string_view text);

// A note for each kind of which findings were held back: "150 more lines
// that end inside a field from this line on are counted but not shown".
// what[kind] names what a kind counts.
void write_held_back(file_findings &file,
                     std::span<const std::string_view> what);

#endif  // QUORIN_FINDINGS_H_
