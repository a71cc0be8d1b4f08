#include "import.h"

#include <algorithm>
#include <cerrno>
#include <deque>

#include "check_line.h"
#include "check_report.h"
#include "piece_reader.h"
#include "record_writer.h"
#include "subsector.h"
#include "utf8.h"

namespace {

constexpr std::array<std::string_view, 3> levels = {"note", "warning", "error"};

// Writes a finding at once: "FILE:LINE:COLUMN: level: text", the column
// counted from 1.
void say(import_run &run, std::string_view file, std::size_t line,
         std::size_t column, import_level level, std::string_view text) {
  switch (level) {
    case import_level::note:
      ++run.counts.notes;
      break;
    case import_level::warning:
      ++run.counts.warnings;
      break;
    case import_level::error:
      ++run.counts.errors;
      break;
  }
  std::string &out = run.findings;
  out += file;
  out += ':';
  out += std::to_string(line);
  out += ':';
  out += std::to_string(column + 1);
  out += ": ";
  out += levels[static_cast<std::size_t>(level)];
  out += ": ";
  out += text;
  out += '\n';
  if (out.size() > std::size_t{1} << 16) {
    write_findings(run);
  }
}

void put_line(import_run &run, std::string_view line) {
  errno = 0;
  if (run.write_error == 0 &&
      std::fwrite(line.data(), 1, line.size(), run.out) != line.size()) {
    run.write_error = errno != 0 ? errno : EIO;
  }
}

// Lines that are not UTF-8 read as Latin-1, with one note for the file.
void read_latin1_lines(import_run &run, std::string_view name,
                       std::vector<input_line> &lines,
                       std::deque<std::string> &converted) {
  bool noted = false;
  for (input_line &line : lines) {
    if (read_utf8(line.text).valid) {
      continue;
    }
    if (!noted) {
      say(run, name, line.number, 0, import_level::note,
          "this line, and any other that is not UTF-8, is read as Latin-1");
      noted = true;
    }
    converted.push_back(latin1_to_utf8(line.text));
    line.text = converted.back();
  }
}

bool is_directive(std::string_view text) {
  return text.starts_with(directive_prefix) && directive_version(text);
}

// The layout of a file by the rules of the guess, in their order.
std::optional<layout> tell_layout(const std::vector<input_line> &lines) {
  if (const auto l = guess_layout(lines)) {
    return l;
  }
  for (const input_line &line : lines) {
    if (is_directive(line.text)) {
      return layout::quorin;
    }
  }
  for (const input_line &line : lines) {
    if (is_skipped(line.text)) {
      continue;
    }
    std::string text(line.text.substr(0, piece_max));
    if (line.text.size() < piece_max) {
      text += '\n';
    }
    if (reads_cleanly(text, 1) || reads_cleanly(text, 2)) {
      return layout::quorin;
    }
    break;
  }
  const layout_rows old = read_old(lines);
  if (!old.rows.empty()) {
    return layout::old;
  }
  return std::nullopt;
}

bool selected(const system_record &r, const import_options &options) {
  if (options.subsector &&
      subsector_letter(r.column, r.row) != options.subsector) {
    return false;
  }
  if (const auto &h = options.hexes) {
    return r.column >= h->first_column && r.column <= h->last_column &&
           r.row >= h->first_row && r.row <= h->last_row;
  }
  return true;
}

// Writes a record of a file's line into the list, when it is selected.
void put_record(import_run &run, std::string_view name, std::size_t line,
                std::size_t column, const system_record &r,
                const import_options &options) {
  if (!selected(r, options)) {
    return;
  }
  const written_line written = system2line(r, 2);
  if (!written.refusal.empty()) {
    say(run, name, line, column, import_level::error,
        "the system cannot be written: " + std::string(written.refusal));
    run.skipped = true;
    return;
  }
  const std::string here = std::string(name) + ':' + std::to_string(line);
  const int hex = r.column * 100 + r.row;
  if (const auto held = run.hexes.find(hex); held != run.hexes.end()) {
    say(run, name, line, column, import_level::warning,
        "hex " + hex_text(r.column, r.row) + " already holds " +
            quoted(held->second.name) + ", from " + held->second.where +
            ": both are written, and the maps draw " + quoted(r.name.data()) +
            " over it");
  } else {
    run.hexes[hex] = {here, r.name.data()};
  }
  put_line(run, written.text());
}

void import_rows(import_run &run, std::string_view name,
                 const layout_rows &rows, bool old_layout,
                 const import_options &options) {
  // The layout's own findings and the rows, in the order of the lines.
  std::size_t next = 0;
  const auto findings_until = [&](std::size_t line) {
    for (; next < rows.findings.size() && rows.findings[next].line <= line;
         ++next) {
      const located_finding &f = rows.findings[next];
      say(run, name, f.line, f.column, f.finding.level, f.finding.text);
      run.skipped = run.skipped || f.finding.level == import_level::error;
    }
  };
  for (const located_row &row : rows.rows) {
    findings_until(row.line);
    const converted_row converted = convert_row(row.row, old_layout);
    for (const import_finding &f : converted.findings) {
      say(run, name, row.line, field_column(row, f.field), f.level, f.text);
    }
    if (!converted.record) {
      run.skipped = true;
      continue;
    }
    put_record(run, name, row.line, 0, *converted.record, options);
  }
  findings_until(~std::size_t{0});
}

// quorin's own formats, read as the map reads them, in its pieces.  A
// line that the checker would warn about is skipped with an error.
void import_quorin(import_run &run, std::string_view name,
                   std::string_view bytes, const import_options &options) {
  std::string copy(bytes);
  std::FILE *file =
      copy.empty() ? std::tmpfile() : fmemopen(copy.data(), copy.size(), "r");
  static piece_reader reader;
  start_reading(reader, file);
  int format = 1;
  std::size_t line = 1;
  bool continued = false;
  for (piece p = take_piece(reader); !p.bytes.empty(); p = take_piece(reader)) {
    const std::string_view text(p.bytes.data(), p.text_length);
    const std::size_t here = line;
    const bool first = !continued;
    continued = p.bytes.back() != '\n';
    line += continued ? 0 : 1;
    if (!first) {
      continue;  // the rest of a long line, refused with its start
    }
    parsed_line parsed = parse_line(text, format);
    if (parsed.kind == line_kind::directive) {
      format = parsed.version;
      continue;
    }
    if (parsed.kind == line_kind::comment) {
      continue;
    }
    if (parsed.kind == line_kind::unknown_version || continued ||
        text.size() != p.bytes.size() || !reads_cleanly(text, format)) {
      say(run, name, here, 0, import_level::error,
          "the line does not read cleanly as format " + std::to_string(format) +
              ": quorin-check says why; it is skipped");
      run.skipped = true;
      continue;
    }
    system_record &r = parsed.record;
    // What format 1 leaves out, and a name that format 2 would misread.
    for (char *c :
         {&r.base, &r.zone, r.pair_code.data(), r.pair_code.data() + 1}) {
      *c = *c == '\0' ? ' ' : *c;
    }
    std::vector<import_finding> findings;
    convert_name(std::string(r.name.data()), r, findings);
    for (const import_finding &f : findings) {
      say(run, name, here, 0, f.level, f.text);
    }
    put_record(run, name, here, 0, r, options);
  }
  std::fclose(file);
}

}  // namespace

std::optional<hex_range> parse_hexes(std::string_view text) {
  const auto two = [&](std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
  };
  if (text.size() != 9 || text[4] != '-') {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && (text[i] < '0' || text[i] > '9')) {
      return std::nullopt;
    }
  }
  return hex_range{two(0), two(2), two(5), two(7)};
}

void write_findings(import_run &run) {
  const std::string &out = run.findings;
  errno = 0;
  if (run.write_error == 0 && !out.empty() &&
      (std::fwrite(out.data(), 1, out.size(), run.err) != out.size() ||
       std::fflush(run.err) != 0)) {
    run.write_error = errno != 0 ? errno : EIO;
  }
  run.findings.clear();
}

void start_list(import_run &run) {
  put_line(run, "#Version: 2\n");
}

bool import_file(import_run &run, const char *name, std::string_view bytes,
                 const import_options &options) {
  std::vector<input_line> lines = split_lines(bytes);
  const std::optional<layout> told =
      options.from ? options.from : tell_layout(lines);
  if (!told) {
    if (std::all_of(lines.begin(), lines.end(),
                    [](const input_line &l) { return is_skipped(l.text); })) {
      return true;  // nothing but comments: nothing to convert
    }
    say(run, name, 1, 0, import_level::error,
        "the layout cannot be told: no tab-separated header with 'Hex', no "
        "header over a ruler of dashes, no line in quorin's formats, no hex "
        "and profile of the older layout (--from names one)");
    write_findings(run);
    return false;
  }
  say(run, name, 1, 0, import_level::note,
      "read as " + std::string(layout_words(*told)) +
          (options.from ? ", as told" : ""));
  if (*told == layout::quorin) {
    import_quorin(run, name, bytes, options);
    write_findings(run);
    return true;
  }
  std::deque<std::string> converted;
  read_latin1_lines(run, name, lines, converted);
  switch (*told) {
    case layout::tab:
      import_rows(run, name, read_tab(lines), false, options);
      break;
    case layout::columns:
      import_rows(run, name, read_columns(lines), false, options);
      break;
    case layout::old:
      import_rows(run, name, read_old(lines), true, options);
      break;
    case layout::quorin:
      break;
  }
  write_findings(run);
  return true;
}
