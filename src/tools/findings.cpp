/*
 * Counts findings by level, limits how many of each kind a file shows, and writes them out. A
 * finding passes through admit_finding first and goes on to write_finding only if admitted.
 * write_held_back belongs after the file's last finding; its notes raise the shared counts too, so
 * counts_line is complete only after it.
 */
#include "findings.h"
#include <algorithm>

#include <cerrno>

#include "utf8.h"

std::string_view level_name(finding_level level) {
  constexpr std::array<std::string_view, 3> names = {"note", "warning",
                                                     "error"};
  return names[static_cast<std::size_t>(level)];
}

void count_level(finding_counts &counts, finding_level level) {
  switch (level) {
    case finding_level::note:
      ++counts.notes;
      break;
    case finding_level::warning:
      ++counts.warnings;
      break;
    case finding_level::error:
      ++counts.errors;
      break;
  }
}

std::string counts_line(const finding_counts &counts) {
  const auto counted = [](std::size_t n, std::string_view what) {
    return std::to_string(n) + ' ' + std::string(what) + (n == 1 ? "" : "s");
  };
  std::array<std::string, 3> parts;
  std::size_t n = 0;
  if (counts.errors > 0) {
    parts[n++] = counted(counts.errors, "error");
  }
  if (counts.warnings > 0) {
    parts[n++] = counted(counts.warnings, "warning");
  }
  if (counts.notes > 0) {
    parts[n++] = counted(counts.notes, "note");
  }
  std::string line;
  for (std::size_t i = 0; i < n; ++i) {
    // With 1 error, 3 warnings and 2 notes, the second part gets ", " and the last " and ": "1
    // error, 3 warnings and 2 notes". With two parts the second is the last, so no comma appears.
    line += (i == 0 ? "" : i + 1 == n ? " and " : ", ") + parts[i];
  }
  return line.empty() ? line : line + " found.\n";
}

bool admit_finding(file_findings &file, std::size_t kind, finding_level level,
                   std::size_t line) {
  // Counted before the limit is tested, so that findings held back still reach the totals.
  count_level(*file.counts, level);
  if (file.shown[kind] == shown_max) {
    // The 101st finding of a kind is the first held back; its line is kept for the closing note.
    if (file.hidden[kind]++ == 0) {
      file.first_hidden[kind] = line;
    }
    return false;
  }
  ++file.shown[kind];
  return true;
}

void write_finding(file_findings &file, finding_level level, std::size_t line,
                   std::size_t column, std::string_view text) {
  if (file.write_error != 0) {
    return;
  }
  // One buffer for every finding, so that writing one costs no allocation.
  static std::string out;
  out.assign(file.name);
  out += ':';
  out += std::to_string(line);
  out += ':';
  out += std::to_string(column);
  out += ": ";
  out += level_name(level);
  out += ": ";
  out += text;
  out += '\n';
  // Cleared so that an older errno is not taken for this failure. EIO stands in when none is set,
  // since only a nonzero write_error stops later writes.
  errno = 0;
  if (std::fwrite(out.data(), 1, out.size(), file.out) != out.size() ||
      std::fflush(file.out) != 0) {
    file.write_error = errno != 0 ? errno : EIO;
  }
}

void write_note(file_findings &file, std::size_t line, std::size_t column,
                std::string_view text) {
  count_level(*file.counts, finding_level::note);
  write_finding(file, finding_level::note, line, column, text);
}

void write_held_back(file_findings &file,
                     std::span<const std::string_view> what) {
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (file.hidden[i] > 0) {
      write_note(file, file.first_hidden[i], 1,
                 std::to_string(file.hidden[i]) + " more " +
                     std::string(what[i]) +
                     " from this line on are counted but not shown");
    }
  }
}
