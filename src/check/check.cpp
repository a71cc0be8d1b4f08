#include "check.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check_line.h"
#include "check_report.h"
#include "layouts.h"
#include "line_reading.h"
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
    c = ascii_lower(c);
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
  // One of its kind for each line; its further parts are of a kind of
  // their own, shown with their line up to the same limit, and counted
  // with it where the line is not shown.
  if (state.from == piece_max) {
    state.long_shown =
        report(fc, finding::long_line, severity::warning, state.from, words);
  } else if (state.long_shown) {
    report(fc, finding::long_line_part, severity::warning, state.from, words);
  } else {
    report_more(fc, false, severity::warning, state.from, words);
  }
}

// The pieces of a file's first lines, kept while its layout is told, and
// the same bytes one after another, told line by line.
struct held_pieces {
  std::vector<std::string> bytes;
  std::vector<std::size_t> text_lengths;
  std::string text;      // the pieces, one after another
  std::size_t told = 0;  // where in text the next line to tell starts
  layout_teller teller{};
};

// Tells the layout by the whole lines that the text holds past those
// told, a byte-order mark at its start left out; true once decided.
bool tell_held_lines(held_pieces &held) {
  const std::string_view text = held.text;
  if (held.told == 0 && text.starts_with("\xEF\xBB\xBF")) {
    held.told = 3;
  }
  for (std::size_t nl = text.find('\n', held.told);
       nl != std::string_view::npos; nl = text.find('\n', held.told)) {
    std::string_view line = text.substr(held.told, nl - held.told);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    held.told = nl + 1;
    if (tell_line(held.teller, line).decided ||
        tell_end(held.teller, false).decided) {
      return true;
    }
  }
  return false;
}

// Takes pieces until the lines held tell the layout, the input ends, or
// the window of lines is full; returns the verdict.
layout_verdict hold_first_lines(piece_reader &reader, held_pieces &held) {
  // Enough bytes for the window's lines and the long comment headers
  // above them, as the importer holds them.
  constexpr std::size_t most = std::size_t{1} << 20;
  for (piece p = take_piece(reader);
       !p.bytes.empty() && held.text.size() < most; p = take_piece(reader)) {
    held.bytes.emplace_back(p.bytes);
    held.text_lengths.push_back(p.text_length);
    held.text.append(p.bytes);
    if (p.bytes.back() == '\n' && tell_held_lines(held)) {
      return held.teller.verdict.decided ? held.teller.verdict
                                         : tell_end(held.teller, false);
    }
  }
  // The input ended, or the window is full; the last line may have no
  // newline.
  if (held.told < held.text.size()) {
    tell_line(held.teller, std::string_view(held.text).substr(held.told));
  }
  return tell_end(held.teller, true);
}

// The commands that make a PDF atlas or a list of a published file.
std::string commands_for(std::string_view name) {
  if (name == "<stdin>") {
    return "for a PDF atlas of standard input, run: quorin-atlas -o "
           "sector.pdf; for a list: quorin-import > sector.sec";
  }
  std::string_view base = name;
  const std::size_t slash = base.rfind('/');
  const std::size_t dot = base.rfind('.');
  if (dot != std::string_view::npos &&
      (slash == std::string_view::npos || dot > slash + 1)) {
    base = base.substr(0, dot);
  }
  // A name that begins with a dash would be taken for an option.
  const std::string file =
      std::string(name.starts_with('-') ? "./" : "") + std::string(name);
  const std::string stem =
      std::string(name.starts_with('-') ? "./" : "") + std::string(base);
  // An output is never the file itself: "hollin.sec" lists into
  // "hollin.list.sec".
  const auto output = [&](std::string_view kind, std::string_view extension) {
    const std::string plain = stem + std::string(extension);
    return same_in_any_case(plain, file)
               ? stem + "." + std::string(kind) + std::string(extension)
               : plain;
  };
  return "for a PDF atlas, run: quorin-atlas -o " +
         shell_word(output("atlas", ".pdf")) + ' ' + shell_word(file) +
         "; for a list: quorin-import " + shell_word(file) + " > " +
         shell_word(output("list", ".sec"));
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
                          finding_counts &counts, hex_table &hexes) {
  file_check fc{};
  fc.findings.name = name;
  fc.findings.counts = &counts;
  fc.findings.out = out;
  clear_hex_table(hexes);
  fc.hexes = &hexes;
  static piece_reader reader;
  start_reading(reader, file);
  held_pieces held;
  const layout_verdict verdict = hold_first_lines(reader, held);
  if (verdict.found && *verdict.found != layout::quorin) {
    fc.line = 1;
    report(fc, finding::published_layout, severity::warning, 0, [&] {
      return "the file is published sector data in " +
             std::string(layout_words(*verdict.found)) +
             ", which the map does not read; " + commands_for(name);
    });
    write_held_back(fc.findings, finding_plurals);
    return {reader.error, fc.findings.write_error};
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
  write_held_back(fc.findings, finding_plurals);
  return {reader.error, fc.findings.write_error};
}
