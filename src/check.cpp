#include "check.h"

#include <string>
#include <string_view>

#include "check_line.h"
#include "check_report.h"
#include "piece_reader.h"
#include "system_record.h"

namespace {

bool known_version() {
  return version == 1 || version == 2;
}

// A comment that was likely meant as a version directive, or a directive
// without its number.
void check_comment(file_check &fc, std::string_view text) {
  if (text.starts_with("#Version: ")) {
    if (directive_version(text)) {
      fc.version_line = fc.line;
      return;
    }
    report(fc, finding::directive, severity::warning, 10, [] {
      return "no number after '#Version: ': the map keeps the format " +
             std::to_string(version);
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
    return quoted(without_line_end(text)) +
           " is no version directive, which begins exactly '#Version: ' (a "
           "capital V, the colon, one blank): the map reads it as a "
           "comment, and the format stays " +
           std::to_string(version);
  });
}

// The first piece of a physical line.
void check_first_piece(file_check &fc, const piece &p, std::string_view text,
                       bool first_in_file) {
  if (p.text_length < p.bytes.size()) {
    report(fc, finding::zero_byte, severity::warning, p.text_length,
           [] { return "zero byte: the map reads the line only up to it"; });
  }
  const bool marked = first_in_file && text.starts_with("\xEF\xBB\xBF");
  if (marked) {
    report(fc, finding::byte_order_mark, severity::warning, 0, [] {
      return "byte-order mark: the map reads its three bytes as text, so "
             "this line is a system line, not the comment or directive it "
             "may look like, and its fields stand three columns late";
    });
  }
  if (is_comment(text)) {
    line2system(text);  // where a directive sets the version
    check_comment(fc, text);
    return;
  }
  if (!known_version()) {
    report(fc, finding::unknown_version, severity::error, 0, [&] {
      return "the map stops at this line, with \"Unknown input format "
             "version number " +
             std::to_string(version) + "\": the version was set on line " +
             std::to_string(fc.version_line) +
             "; nothing more of the list is read";
    });
    fc.stopped = true;
    return;
  }
  if (marked) {
    line2system(text);  // its fields say nothing of what was meant
    return;
  }
  check_system_line(fc, text);
}

// A further piece of a line longer than 80 characters, from column from
// (counted from 0); comment: whether the line began as a comment.
void check_continuation(file_check &fc, std::string_view text, std::size_t from,
                        bool comment) {
  if (text == "\n") {
    return;  // a line of exactly 80 characters: the newline is skipped
  }
  std::string what = "a comment";
  if (!is_comment(text)) {
    if (!known_version()) {
      report(fc, finding::unknown_version, severity::error, from, [] {
        return "the map stops here, at the part of a long line that it "
               "reads as a system line, with \"Unknown input format version "
               "number " +
               std::to_string(version) + "\"";
      });
      fc.stopped = true;
      return;
    }
    line_fields fields;
    const system_record r = *line2system(text, fields);
    const std::string_view shown = without_line_end(r.name.data());
    what = "a system line: a system at hex " + hex_text(r.column, r.row) +
           (shown.empty() ? ", no name" : ", " + quoted(shown));
    check_hex(fc, fields, r);
  }
  report(fc, finding::long_line, severity::warning, from, [&] {
    const std::size_t last =
        from + text.size() - (text.ends_with('\n') ? 1 : 0);
    return std::string(comment ? "the comment" : "the line") +
           " is longer than 80 characters: the map reads columns " +
           std::to_string(from + 1) + " to " + std::to_string(last) +
           " as a line of their own, " + what;
  });
}

}  // namespace

void check_stream(std::FILE *file, const char *name, check_counts &counts) {
  file_check fc{name, &counts};
  version = 1;
  clear_hexes();
  static piece_reader reader;
  start_reading(reader, file, name);
  std::size_t from = 0;  // where the piece starts in its physical line
  bool comment = false;  // whether that line began as a comment
  bool first = true;
  for (piece p = take_piece(reader); !p.bytes.empty() && !fc.stopped;
       p = take_piece(reader)) {
    const std::string_view text(p.bytes.data(), p.text_length);
    if (from == 0) {
      comment = is_comment(text);
      check_first_piece(fc, p, text, first);
    } else {
      check_continuation(fc, text, from, comment);
    }
    first = false;
    if (p.bytes.back() == '\n') {
      ++fc.line;
      from = 0;
    } else {
      from += p.bytes.size();
    }
  }
  report_hidden(fc);
}
