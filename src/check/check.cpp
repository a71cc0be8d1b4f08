#include "check.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check_line.h"
#include "check_report.h"
#include "layouts.h"
#include "piece_reader.h"
#include "system_record.h"

namespace {

// Where the reading of a physical line stands, from piece to piece.
struct line_state {
  std::size_t from = 0;     // where the piece starts in its line
  bool comment = false;     // whether the line began as a comment
  bool long_shown = false;  // whether its long-line finding was shown
  bool passed = false;      // whether its findings are passed over
};

// A comment that was likely meant as a version directive, or a directive
// without its number.
void check_comment(file_check &fc, std::string_view text) {
  const parsed_line parsed = parse_line(text, fc.version);
  if (parsed.kind == line_kind::directive) {
    fc.version = parsed.version;
    fc.version_line = fc.line;
    return;
  }
  if (text.starts_with(directive_prefix)) {
    report(fc, finding::directive, severity::warning, directive_prefix.size(),
           [&] {
             return "no number after " + quoted(directive_prefix) +
                    ": the map keeps the format " + std::to_string(fc.version);
           });
    return;
  }
  // '#', maybe blanks, "version" in any case, maybe blanks, then a colon
  // or a digit: "# version history" is a plain comment.
  std::size_t at = text.find_first_not_of(' ', 1);
  if (at == std::string_view::npos || text.size() < at + 7) {
    return;
  }
  std::string word(text.substr(at, 7));
  for (char &c : word) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  at = text.find_first_not_of(' ', at + 7);
  if (word != "version" || at == std::string_view::npos ||
      (text[at] != ':' && (text[at] < '0' || text[at] > '9'))) {
    return;
  }
  report(fc, finding::directive, severity::warning, 0, [&] {
    return quoted(without_line_end(text)) + " is no version directive, " +
           "which begins exactly " + quoted(directive_prefix) +
           " (a capital V, the colon, one blank): the map reads it as a "
           "comment, and the format stays " +
           std::to_string(fc.version);
  });
}

void check_zero_byte(file_check &fc, const piece &p, std::size_t from) {
  if (p.text_length < p.bytes.size()) {
    report(fc, finding::zero_byte, severity::warning, from + p.text_length,
           [&] {
             return std::string("zero byte: the map reads ") +
                    (from == 0 ? "the line" : "this part of the line") +
                    " only up to it";
           });
  }
}

// Whether the lines of a piece end with a carriage return alone: one
// stands before something other than a newline, and the piece has none.
bool ends_lines_with_carriage_returns(const piece &p, std::string_view text) {
  if (p.bytes.back() == '\n') {
    return false;
  }
  for (std::size_t at = text.find('\r');
       at != std::string_view::npos && at + 1 < text.size();
       at = text.find('\r', at + 1)) {
    if (text[at + 1] != '\n') {
      return true;
    }
  }
  return false;
}

// The first piece of a physical line.
void check_first_piece(file_check &fc, const piece &p, std::string_view text,
                       line_state &state, bool first_in_file) {
  if (ends_lines_with_carriage_returns(p, text)) {
    report(fc, finding::mac_line_ends, severity::warning, 0, [] {
      return std::string(
          "the lines end with a carriage return alone, as in old Mac "
          "files: the map ends a line only at a newline, so it reads them "
          "all as one long line, in pieces of 80 characters that it takes "
          "for lines of their own; change each carriage return into a "
          "newline (tr '\\r' '\\n')");
    });
    state.passed = true;
    return;
  }
  check_zero_byte(fc, p, 0);
  const bool marked = first_in_file && text.starts_with("\xEF\xBB\xBF");
  if (marked) {
    report(fc, finding::byte_order_mark, severity::warning, 0, [] {
      return "byte-order mark: the map reads its three bytes as text, so "
             "this line is a system line, not the comment or directive it "
             "may look like, and its fields stand three columns late";
    });
  }
  if (is_comment(text)) {
    check_comment(fc, text);
    return;
  }
  if (!is_known_version(fc.version)) {
    report(fc, finding::unknown_version, severity::error, 0, [&] {
      return "the map stops at this line, with \"Unknown input format "
             "version number " +
             std::to_string(fc.version) + "\": the version was set on line " +
             std::to_string(fc.version_line) +
             "; nothing more of the list is read";
    });
    fc.stopped = true;
    return;
  }
  if (marked) {
    return;  // its fields say nothing of what was meant
  }
  check_system_line(fc, text);
}

// A further piece of a line longer than 80 characters.
void check_continuation(file_check &fc, const piece &p, std::string_view text,
                        line_state &state) {
  check_zero_byte(fc, p, state.from);
  if (text == "\n") {
    return;  // a line of exactly 80 characters: the newline is skipped
  }
  std::string what = "a comment";
  if (text.empty()) {
    what = "an empty line, skipped";
  } else if (!is_comment(text)) {
    if (!is_known_version(fc.version)) {
      report(fc, finding::unknown_version, severity::error, state.from, [&] {
        return "the map stops here, at the part of a long line that it "
               "reads as a system line, with \"Unknown input format version "
               "number " +
               std::to_string(fc.version) + "\"";
      });
      fc.stopped = true;
      return;
    }
    const line_reading line = read_line(text, fc.version);
    const std::string_view shown = without_line_end(line.record.name.data());
    what = "a system line: a system at hex " +
           hex_text(line.record.column, line.record.row) +
           (shown.empty() ? ", no name" : ", " + quoted(shown));
    check_hex(fc, line);
  }
  const auto words = [&] {
    const std::size_t last =
        state.from + text.size() - (text.ends_with('\n') ? 1 : 0);
    const std::string range =
        last > state.from ? "columns " + std::to_string(state.from + 1) +
                                " to " + std::to_string(last)
                          : "column " + std::to_string(state.from + 1) + " on";
    return std::string(state.comment ? "the comment" : "the line") +
           " is longer than 80 characters: the map reads " + range +
           " as a line of their own, " + what;
  };
  // One of its kind for each line, however many pieces it has.
  if (state.from == piece_max) {
    state.long_shown =
        report(fc, finding::long_line, severity::warning, state.from, words);
  } else {
    report_more(fc, state.long_shown, severity::warning, state.from, words);
  }
}

// The pieces of a file's first lines, kept while its layout is told.
struct held_pieces {
  std::vector<std::string> bytes;
  std::vector<std::size_t> text_lengths;
  std::string lines;  // the same bytes, as one text
};

// Takes pieces until the second line that every layout reads has ended,
// the input ends, or too many have come to be a header.
void hold_first_lines(piece_reader &reader, held_pieces &held) {
  constexpr std::size_t most = 64;
  std::size_t read = 0;  // lines that layouts read, ended
  for (piece p = take_piece(reader); !p.bytes.empty(); p = take_piece(reader)) {
    held.bytes.emplace_back(p.bytes);
    held.text_lengths.push_back(p.text_length);
    held.lines.append(p.bytes);
    if (p.bytes.back() == '\n') {
      const std::size_t start = held.lines.rfind('\n', held.lines.size() - 2);
      const std::string_view line =
          std::string_view(held.lines)
              .substr(start == std::string::npos ? 0 : start + 1);
      read += is_skipped(line) ? 0 : 1;
    }
    if (read == 2 || held.bytes.size() == most) {
      return;
    }
  }
}

// The published layout that a file's first lines are in, if they are in
// one that the map does not read.
std::optional<layout> published_layout(std::string_view first_lines,
                                       int format) {
  const std::vector<input_line> lines = split_lines(first_lines);
  if (const auto l = guess_layout(lines)) {
    return l;
  }
  for (const input_line &line : lines) {
    if (is_skipped(line.text)) {
      if (directive_version(line.text)) {
        return std::nullopt;  // a list of quorin's own
      }
      continue;
    }
    // Its first piece, as the map reads it.
    std::string text(line.text.substr(0, piece_max));
    if (line.text.size() < piece_max) {
      text += '\n';
    }
    // Format 2 has its hex before its profile too, in its own columns.
    const auto hex = hex_before_profile(line.text);
    if (hex &&
        *hex != conversion_start(2, conversion_of(2, record_field::column)) &&
        !reads_cleanly(text, format)) {
      return layout::old;
    }
    break;
  }
  return std::nullopt;
}

void check_piece(file_check &fc, const piece &p, line_state &state,
                 bool first) {
  const std::string_view text(p.bytes.data(), p.text_length);
  if (state.passed) {
    // the rest of a line whose finding has said all
  } else if (state.from == 0) {
    state.comment = is_comment(text);
    check_first_piece(fc, p, text, state, first);
  } else {
    check_continuation(fc, p, text, state);
  }
  if (p.bytes.back() == '\n') {
    ++fc.line;
    state = line_state{};
  } else {
    state.from += p.bytes.size();
  }
}

}  // namespace

check_status check_stream(std::FILE *file, const char *name, std::FILE *out,
                          check_counts &counts) {
  file_check fc{};
  fc.name = name;
  fc.counts = &counts;
  fc.out = out;
  clear_hexes();
  static piece_reader reader;
  start_reading(reader, file);
  held_pieces held;
  hold_first_lines(reader, held);
  if (const auto l = published_layout(held.lines, fc.version)) {
    report(fc, finding::published_layout, severity::warning, 0, [&] {
      return "the file is published sector data in " +
             std::string(layout_words(*l)) +
             ", which the map does not read: convert it with quorin-import, "
             "as in 'quorin-import " +
             std::string(name) + " | quorin'";
    });
    report_hidden(fc);
    return {reader.error, fc.write_error};
  }
  line_state state;
  bool first = true;
  for (std::size_t i = 0; i < held.bytes.size() && !fc.stopped; ++i) {
    check_piece(fc, {held.bytes[i], held.text_lengths[i]}, state, first);
    first = false;
  }
  for (piece p = take_piece(reader); !p.bytes.empty() && !fc.stopped;
       p = take_piece(reader)) {
    check_piece(fc, p, state, first);
    first = false;
  }
  report_hidden(fc);
  return {reader.error, fc.write_error};
}
