#include "check_report.h"

#include <cerrno>
#include <vector>

#include "check.h"
#include "utf8.h"

namespace {

// What a kind of finding is, in the note on those not shown.
constexpr std::array<std::string_view, finding_kinds> plurals = {
    "lines longer than 80 characters",
    "lines of blanks",
    "byte-order marks",
    "tabs",
    "zero bytes",
    "column and row fields that are not two digits",
    "names longer than their field",
    "separators that are not blank",
    "lines that end inside a field",
    "carriage returns inside a field",
    "files whose lines end with a carriage return alone",
    "fields in UTF-8",
    "comments that look like version directives",
    "unknown versions",
    "codes that no map reads",
    "systems in a hex already taken",
    "hexes beyond the first 32 x 40",
    "files in a published layout",
};

}  // namespace

void count_level(file_check &fc, severity level) {
  switch (level) {
    case severity::note:
      ++fc.counts->notes;
      break;
    case severity::warning:
      ++fc.counts->warnings;
      break;
    case severity::error:
      ++fc.counts->errors;
      break;
  }
}

bool count_finding(file_check &fc, finding kind, severity level) {
  if (fc.trial) {
    fc.found = fc.found || level != severity::note;
    return false;
  }
  count_level(fc, level);
  const auto i = static_cast<std::size_t>(kind);
  if (fc.shown[i] == check_shown_max) {
    if (fc.hidden[i]++ == 0) {
      fc.first_hidden[i] = fc.line;
    }
    return false;
  }
  ++fc.shown[i];
  return true;
}

void write_finding(file_check &fc, severity level, std::size_t line,
                   std::size_t column, std::string_view text) {
  if (fc.write_error != 0) {
    return;
  }
  constexpr std::array<std::string_view, 3> levels = {"note", "warning",
                                                      "error"};
  // One buffer for every finding, so that writing one costs no allocation.
  static std::string out;
  out.assign(fc.name);
  out += ':';
  out += std::to_string(line);
  out += ':';
  out += std::to_string(column);
  out += ": ";
  out += levels[static_cast<std::size_t>(level)];
  out += ": ";
  out += text;
  out += '\n';
  // Written out at once, as a compiler does, so that a check of a stream
  // that never ends shows what it finds as it goes.
  errno = 0;
  if (std::fwrite(out.data(), 1, out.size(), fc.out) != out.size() ||
      std::fflush(fc.out) != 0) {
    fc.write_error = errno != 0 ? errno : EIO;
    fc.stopped = true;
  }
}

void report_note(file_check &fc, std::size_t line, std::size_t column,
                 std::string_view text) {
  if (fc.trial) {
    return;
  }
  count_level(fc, severity::note);
  write_finding(fc, severity::note, line, column + 1, text);
}

void report_hidden(file_check &fc) {
  for (std::size_t i = 0; i < finding_kinds; ++i) {
    if (fc.hidden[i] > 0) {
      count_level(fc, severity::note);
      write_finding(fc, severity::note, fc.first_hidden[i], 1,
                    std::to_string(fc.hidden[i]) + " more " +
                        std::string(plurals[i]) +
                        " from this line on are counted but not shown");
    }
  }
}

std::string quoted(std::string_view text) {
  const bool utf8 = read_utf8(text).valid;
  std::string out = "'";
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (b < 32 || b == 127 || (b > 127 && !utf8)) {
      constexpr std::string_view hex = "0123456789abcdef";
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 15];
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string counts_line(const check_counts &counts) {
  const auto counted = [](std::size_t n, std::string_view what) {
    return std::to_string(n) + ' ' + std::string(what) + (n == 1 ? "" : "s");
  };
  std::vector<std::string> parts;
  if (counts.errors > 0) {
    parts.push_back(counted(counts.errors, "error"));
  }
  if (counts.warnings > 0) {
    parts.push_back(counted(counts.warnings, "warning"));
  }
  if (counts.notes > 0) {
    parts.push_back(counted(counts.notes, "note"));
  }
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    line += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  }
  return line.empty() ? line : line + " found.\n";
}

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

std::string hex_text(std::int32_t column, std::int32_t row) {
  std::string out;
  for (std::int32_t n : {column, row}) {
    if (n >= 0 && n < 10) {
      out += '0';
    }
    out += std::to_string(n);
  }
  return out;
}

std::string_view without_line_end(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}
