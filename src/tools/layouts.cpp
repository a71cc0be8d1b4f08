#include "layouts.h"

#include <algorithm>
#include <array>

#include "characters.h"
#include "line_format.h"
#include "line_reading.h"
#include "piece_reader.h"
#include "system_record.h"
#include "text.h"

namespace {

constexpr std::array<std::string_view, 4> layout_names = {"tab", "columns",
                                                          "old", "quorin"};

constexpr std::size_t profile_width = field_width(record_field::profile);

// Whether a line has a tab-separated cell that is "Hex".
bool names_hex_in_cells(std::string_view text) {
  if (text.find('\t') == std::string_view::npos) {
    return false;
  }
  for (std::size_t from = 0;;) {
    const std::size_t tab = std::min(text.find('\t', from), text.size());
    if (without_blanks(text.substr(from, tab - from)) == "Hex") {
      return true;
    }
    if (tab == text.size()) {
      return false;
    }
    from = tab + 1;
  }
}

// Whether a line has the word "Hex" between blanks.
bool names_hex_in_words(std::string_view text) {
  for (std::size_t at = text.find("Hex"); at != std::string_view::npos;
       at = text.find("Hex", at + 1)) {
    if ((at == 0 || is_blank(text[at - 1])) &&
        (at + 3 == text.size() || is_blank(text[at + 3]))) {
      return true;
    }
  }
  return false;
}

// A line's first piece, as the map reads it, in bytes of its own.
std::string_view first_piece(std::string_view text,
                             std::array<char, piece_max + 1> &bytes) {
  const std::size_t n = std::min(text.size(), piece_max);
  std::copy_n(text.begin(), n, bytes.begin());
  bytes[n] = '\n';
  return {bytes.data(), n + (n < piece_max ? 1 : 0)};
}

// What a line that is not skipped tells of quorin's formats and the
// older layout: the map reads it in the places of format 1; it is an
// older row, with a hex and a profile (where format 2 has them too,
// unless the map reads all of it by format 2); the map reads it in the
// places of format 2; or nothing, as a title tells nothing.
std::optional<layout> told_by_row(std::string_view text) {
  std::array<char, piece_max + 1> bytes{};
  const std::string_view piece = first_piece(text, bytes);
  const auto row = find_hex_profile(text, false);
  // An older row with no name fits format 1, its profile where format 1
  // has the name and none where format 1 has the profile.
  constexpr std::size_t width = field_width(record_field::profile);
  const std::size_t f1_profile =
      conversion_start(1, conversion_of(1, record_field::profile));
  const bool nameless_row = row && row->hex == 0 &&
                            !(text.size() >= f1_profile + width &&
                              is_profile(text.substr(f1_profile, width)));
  if (fits(piece, 1) && !nameless_row) {
    return layout::quorin;
  }
  if (row) {
    return reads_in_place(piece, read_line(piece, 2)) ? layout::quorin
                                                      : layout::old;
  }
  if (fits(piece, 2)) {
    return layout::quorin;
  }
  return std::nullopt;
}

}  // namespace

bool is_hex_at(std::string_view text, std::size_t at) {
  return at + 4 <= text.size() &&
         std::all_of(text.begin() + static_cast<long>(at),
                     text.begin() + static_cast<long>(at + 4), is_digit) &&
         (at == 0 || !is_digit(text[at - 1])) &&
         (at + 4 == text.size() || !is_digit(text[at + 4]));
}

bool is_profile(std::string_view t) {
  const auto code = [](char c) {
    return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           c == '?';
  };
  return t.size() == profile_width &&
         std::string_view("ABCDEX?").find(t[0]) != std::string_view::npos &&
         std::all_of(t.begin() + 1, t.begin() + 7, code) && t[7] == '-' &&
         code(t[8]);
}

std::optional<hex_profile> find_hex_profile(std::string_view text,
                                            bool only_hex) {
  for (std::size_t at = text.find_first_of("0123456789");
       at != std::string_view::npos && at + 4 <= text.size();
       at = text.find_first_of("0123456789", at + 1)) {
    if (!is_hex_at(text, at)) {
      continue;
    }
    std::size_t p = at + 4;
    while (p < text.size() && is_blank(text[p])) {
      ++p;
    }
    if (p == at + 4 || p + profile_width > text.size() ||
        (p + profile_width < text.size() &&
         !is_blank(text[p + profile_width]))) {
      continue;
    }
    // A word that is meant for a profile has its dash; a word of a title
    // after a year has none.
    const std::string_view word = text.substr(p, profile_width);
    if (only_hex ? word.find_first_of(" \t") == std::string_view::npos &&
                       word.find('-') != std::string_view::npos
                 : is_profile(word)) {
      return hex_profile{at, p};
    }
  }
  return std::nullopt;
}

std::string_view layout_name(layout l) {
  return layout_names[static_cast<std::size_t>(l)];
}

std::string_view layout_words(layout l) {
  constexpr std::array<std::string_view, 4> words = {
      "the tab-separated layout", "the column layout with a ruler of dashes",
      "the older layout without a header", "quorin's own formats"};
  return words[static_cast<std::size_t>(l)];
}

std::optional<layout> layout_named(std::string_view name) {
  for (std::size_t i = 0; i < layout_names.size(); ++i) {
    if (layout_names[i] == name) {
      return static_cast<layout>(i);
    }
  }
  return std::nullopt;
}

bool is_skipped(std::string_view text) {
  return text.empty() || text[0] == '#' ||
         (is_blank(text[0]) && without_blanks(text).empty());
}

const layout_verdict &tell_line(layout_teller &t, std::string_view line) {
  if (t.verdict.decided) {
    return t.verdict;
  }
  const std::size_t i = t.lines++;
  const auto told = [&](layout l) -> const layout_verdict & {
    t.verdict = {true, l, i};
    return t.verdict;
  };
  if (line.starts_with(directive_prefix) && directive_version(line)) {
    return told(layout::quorin);
  }
  if (is_skipped(line)) {
    return t.verdict;
  }
  if (names_hex_in_cells(line)) {
    return told(layout::tab);
  }
  if (is_ruler(line) && t.hex_named) {
    return told(layout::columns);
  }
  if (const auto by_row = told_by_row(line)) {
    return told(*by_row);
  }
  t.hex_named = names_hex_in_words(line);
  ++t.shown;
  return t.verdict;
}

layout_verdict tell_end(const layout_teller &t, bool complete) {
  if (t.verdict.decided) {
    return t.verdict;
  }
  return {complete || t.shown >= layout_window, std::nullopt, 0};
}

layout_verdict tell_layout(std::span<const std::string_view> lines,
                           bool complete) {
  layout_teller t;
  for (const std::string_view line : lines) {
    if (tell_line(t, line).decided) {
      return t.verdict;
    }
  }
  return tell_end(t, complete);
}

bool is_ruler(std::string_view text) {
  return text.find('-') != std::string_view::npos &&
         text.find_first_not_of(" -") == std::string_view::npos;
}
