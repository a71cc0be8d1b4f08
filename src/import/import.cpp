#include "import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "characters.h"
#include "convert.h"
#include "diagnostics.h"
#include "fact_words.h"
#include "line_reading.h"
#include "older_layout.h"
#include "piece_reader.h"
#include "program.h"
#include "record_writer.h"
#include "subsector.h"
#include "trade_worlds.h"
#include "utf8.h"

namespace {

// The kinds of finding about rows, each shown at most shown_max times a
// file, and the words for those held back.
enum class row_kind : std::uint8_t {
  lost,       // a row or line that is not converted
  otherwise,  // a row that the maps show otherwise than its data
  same_hex,   // a second system in a hex
  header,     // a header's own findings
};
constexpr std::array<std::string_view, 4> held_words = {
    "rows that are not converted",
    "rows that the maps show otherwise than their data",
    "systems in a hex already taken",
    "findings on the header",
};

// How the reading of a file stands, line by line.
enum class stage : std::uint8_t { before_header, rows, stopped };

struct file_state {
  import_run &run;
  const char *name;
  const import_options &options;
  hex_table *hexes = run.hexes.get();  // the table its systems take
  file_findings findings{};
  file_tally tally{};
  layout told = layout::tab;
  stage at = stage::before_header;
  std::size_t header_line = 0;  // the line that names the fields
  std::string names_line{};     // the column layout's, until its ruler
  tab_header tab{};
  column_header columns{};
  old_places old{};
  int format = 1;                // quorin's own: the version of the lines
  std::size_t systems_read = 0;  // lines read as systems, chosen or not
  std::string latin1{};
};

// Counts a finding and writes it, when its kind has not been shown
// enough in the file; text() makes its words, only then.
template <typename Text>
void say(file_state &f, row_kind kind, finding_level level, std::size_t line,
         std::size_t column, const Text &text) {
  if (level == finding_level::error) {
    f.run.skipped = true;
  }
  if (admit_finding(f.findings, static_cast<std::size_t>(kind), level, line)) {
    write_finding(f.findings, level, line, column + 1, text());
  }
}

void put_list(import_run &run, std::string_view bytes) {
  if (bytes.size() > run.block.size() - run.used) {
    flush_list(run);
  }
  std::memcpy(run.block.data() + run.used, bytes.data(), bytes.size());
  run.used += bytes.size();
}

// Writes a record of a line into the list; a second system in its hex
// has a warning.
void put_record(file_state &f, std::size_t line, const system_record &r) {
  const written_line written = system2line(r, 2);
  if (!written.refusal.empty()) {
    say(f, row_kind::lost, finding_level::error, line, 0, [&] {
      return "the system cannot be written: " + std::string(written.refusal);
    });
    return;
  }
  if (const hex_owner *held = take_hex(*f.hexes, r, f.name, line)) {
    say(f, row_kind::same_hex, finding_level::warning, line, 0, [&] {
      return "hex " + hex_text(r.column, r.row) + " already holds " +
             quoted(held->name.data()) + ", from " + held->file + ':' +
             std::to_string(held->line) +
             ": both are written, and the maps draw " + quoted(r.name.data()) +
             " over it";
    });
  }
  put_list(f.run, written.text());
  ++f.run.systems;
}

// A row of a published layout: its hex read first, so that a row outside
// the systems chosen is passed over without a word.
void take_row(file_state &f, std::size_t line, const published_row &row,
              base_spelling spelling) {
  const std::string_view hex = row[row_field::hex];
  const auto place = read_hex(hex);
  if (!place) {
    say(f, row_kind::lost, finding_level::error, line,
        row.column(row_field::hex), [&] {
          const bool digits =
              hex.size() == 4 && std::all_of(hex.begin(), hex.end(), is_digit);
          return "the hex " + quoted(hex) +
                 (digits ? " has column or row 00, which no map draws"
                         : " is not four digits: the maps cannot place the "
                           "system");
        });
    return;
  }
  ++f.systems_read;
  if (!selected(place->column, place->row, f.options)) {
    return;
  }
  converted_row converted =
      convert_row(row, *place, spelling, line, f.tally, f.run.data != nullptr);
  for (std::size_t i = 0; i < otherwise_kinds; ++i) {
    if (!converted.otherwise[i]) {
      continue;
    }
    const auto what = static_cast<shown_otherwise>(i);
    say(f, row_kind::otherwise, finding_level::warning, line,
        row.column(field_of(what)), [&] { return converted.said[i]; });
  }
  const std::size_t before = f.run.systems;
  put_record(f, line, converted.record);
  if (converted.data && f.run.systems > before) {
    keep_system(*f.run.data, std::move(*converted.data));
  }
}

// A line of quorin's own formats, read as the map reads it.
void take_quorin_line(file_state &f, std::size_t number,
                      std::string_view text) {
  if (text.size() > piece_max) {
    say(f, row_kind::lost, finding_level::error, number, piece_max, [] {
      return std::string(
          "the line is longer than the 80 characters that the map "
          "reads as one line: it is skipped");
    });
    return;
  }
  std::array<char, piece_max + 1> bytes{};
  *std::copy(text.begin(), text.end(), bytes.begin()) = '\n';
  const std::string_view piece(bytes.data(), text.size() + 1);
  if (is_comment(piece)) {
    if (const auto v = directive_version(piece)) {
      f.format = *v;
    }
    return;
  }
  if (!is_known_version(f.format)) {
    say(f, row_kind::lost, finding_level::error, number, 0, [&] {
      return "the version " + std::to_string(f.format) +
             " has no format: the line is skipped";
    });
    return;
  }
  line_reading line = read_line(piece, f.format);
  const std::string_view refusal = not_as_meant(piece, line);
  if (!refusal.empty()) {
    say(f, row_kind::lost, finding_level::error, number, 0, [&] {
      return "the line does not read cleanly as format " +
             std::to_string(f.format) + " (" + std::string(refusal) +
             "): quorin-check says why; it is skipped";
    });
    return;
  }
  system_record &r = line.record;
  ++f.systems_read;
  if (!selected(r.column, r.row, f.options)) {
    return;
  }
  // What a short line leaves out, and line ends kept in its text fields.
  for (char *c :
       {&r.base, &r.zone, r.pair_code.data(), r.pair_code.data() + 1}) {
    *c = *c == '\0' || *c == '\n' ? ' ' : *c;
  }
  for (char *text_field : {r.name.data(), r.profile.data(), r.remarks.data()}) {
    text_field[std::strcspn(text_field, "\r\n")] = '\0';
    rem_trail_sp(text_field);
  }
  const std::string name(r.name.data());
  convert_name(name, r, number, 0, f.tally);
  const std::size_t before = f.run.systems;
  put_record(f, number, r);
  if (f.run.own_data != nullptr && f.run.systems > before) {
    keep_system(*f.run.own_data, data_of_record(r));
  }
}

// The header lines of the layouts with one.
void take_header(file_state &f, std::size_t number, std::string_view text) {
  std::vector<layout_finding> found;
  if (f.told == layout::tab) {
    f.tab = read_tab_header(text, found);
    f.at = f.tab.cell_of[static_cast<std::size_t>(row_field::hex)] ==
                   tab_header::none
               ? stage::stopped
               : stage::rows;
  } else if (f.names_line.empty() && number == f.header_line) {
    f.names_line = text;
    return;  // the ruler follows
  } else if (!is_ruler(text)) {
    found.push_back(
        {finding_level::error, 0,
         "no ruler of dashes follows the header: the columns are unknown"});
    f.at = stage::stopped;
  } else {
    f.columns = read_column_header(f.names_line, text, found);
    f.at = f.columns.has_hex ? stage::rows : stage::stopped;
    number = f.header_line;
  }
  for (const layout_finding &lf : found) {
    say(f, row_kind::header, lf.level, number, lf.column,
        [&] { return lf.text; });
  }
}

// A line of the older layout: a key line, a title, or a row, read by the
// key or by its own anchors.
void take_old_line(file_state &f, std::size_t number, std::string_view text) {
  if (take_old_key(text, f.old)) {
    return;
  }
  published_row row;
  layout_finding problem;
  old_anchor anchor = old_anchor::digits;
  switch (read_old_row(f.old, text, row, problem, anchor)) {
    case old_line::row:
      if (anchor == old_anchor::doubtful) {
        tally(f.tally, file_fact::doubtful_row, number,
              row.column(row_field::profile), row[row_field::name]);
      }
      take_row(f, number, row, base_spelling::older);
      break;
    case old_line::lost:
      say(f, row_kind::lost, problem.level, number, problem.column,
          [&] { return problem.text; });
      break;
    case old_line::skipped:
      // The titles above the rows name the sector, where nothing else does.
      if (f.run.names != nullptr && f.systems_read == 0) {
        take_title_line(text, *f.run.names);
      }
      break;
  }
}

// One line of a file, after its layout is told.
void take(file_state &f, std::size_t number, std::string_view text) {
  if (f.at == stage::stopped) {
    return;
  }
  if (f.run.names != nullptr &&
      (text.starts_with('#') || text.starts_with('@'))) {
    take_name_line(text, *f.run.names);
  }
  if (f.told == layout::quorin) {
    take_quorin_line(f, number, text);
    return;
  }
  if (f.told == layout::old) {
    take_old_line(f, number, text);
    return;
  }
  if (f.at == stage::before_header) {
    // Titles and comments above the header are passed over.
    if (number >= f.header_line && !is_skipped(text)) {
      take_header(f, number, text);
    }
    return;
  }
  if (is_skipped(text)) {
    return;
  }
  published_row row;
  if (f.told == layout::tab) {
    if (const auto problem = read_tab_row(f.tab, text, row)) {
      say(f, row_kind::lost, problem->level, number, problem->column,
          [&] { return problem->text; });
      return;
    }
  } else {
    bool outside = false;
    read_column_row(f.columns, text, row, outside);
    if (outside) {
      tally(f.tally, file_fact::outside_text, number, 0);
    }
  }
  take_row(f, number, row, base_spelling::current);
}

// The notes on what the file's rows hold that the list cannot, one for
// each kind, at the first row of its kind.
void write_facts(file_state &f) {
  for (std::size_t i = 0; i < file_facts; ++i) {
    const fact_count &c = f.tally.facts[i];
    const auto fact = static_cast<file_fact>(i);
    if (c.rows > 0 && (!f.run.for_book || lost_in_book(fact))) {
      write_note(f.findings, c.line, c.column + 1,
                 fact_words(fact, c, f.tally, f.run.for_book));
    }
  }
}

// A line as UTF-8: as it is, or read as Latin-1 into f.latin1.
std::string_view as_utf8(file_state &f, std::size_t number,
                         std::string_view text) {
  if (std::all_of(
          text.begin(), text.end(),
          [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
      read_utf8(text).valid) {
    return text;
  }
  tally(f.tally, file_fact::latin1, number, 0);
  f.latin1.clear();
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      f.latin1 += c;
    } else {
      f.latin1 += static_cast<char>(0xC0 | (b >> 6));
      f.latin1 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return f.latin1;
}

// The next line of the file, as UTF-8; false at its end.  A line too long
// to hold is an error for it, and skipped.
bool next_line(file_state &f, std::size_t &number, std::string_view &text) {
  for (;;) {
    const taken_line taken = take_line(*f.run.reader);
    number = f.run.reader->number;
    switch (taken.status) {
      case line_status::end:
        return false;
      case line_status::too_long:
        say(f, row_kind::lost, finding_level::error, number, 0, [] {
          return "the line is longer than " + std::to_string(line_max) +
                 " bytes, more than any row: it is skipped";
        });
        continue;
      case line_status::line:
        text = as_utf8(f, number, taken.text);
        return true;
    }
  }
}

// The first lines of a file, held while its layout is told and, in the
// older layout, its fields are placed.
struct held_lines {
  std::vector<std::string> texts;
  std::vector<std::size_t> numbers;
  std::vector<std::string_view> views;
};

// The bytes of comments and blank lines held before the rows: a name, a
// key or a directive may be among them.  Of the comments beyond, those
// that may name something or give a column (they hold a colon) are held,
// so many at most; the others are passed over.
constexpr std::size_t held_comments_max = std::size_t{1} << 20;
constexpr std::size_t held_beyond_max = 4096;

void hold_first_lines(file_state &f, held_lines &held,
                      layout_verdict &verdict) {
  std::size_t number = 0;
  std::string_view text;
  std::size_t shown = 0;     // lines held that are not skipped
  std::size_t comments = 0;  // bytes of the skipped lines held
  std::size_t beyond = 0;    // comments held beyond those bytes
  layout_teller teller;      // told every line held, once
  const auto hold = [&] {
    held.texts.emplace_back(text);
    held.numbers.push_back(number);
    tell_line(teller, text);
  };
  for (;;) {
    const bool got = shown < 2 * layout_window && next_line(f, number, text);
    if (got && is_skipped(text) && !text.starts_with(directive_prefix)) {
      comments += text.size();
      if (comments <= held_comments_max ||
          (text.find(':') != std::string_view::npos &&
           beyond++ < held_beyond_max)) {
        hold();
      }
      continue;
    }
    if (got) {
      hold();
      ++shown;
    }
    verdict = tell_end(teller, !got);
    // The older layout places its fields by a window of its rows.
    const bool placing =
        f.options.from.value_or(verdict.found.value_or(layout::tab)) ==
        layout::old;
    if (!got || (verdict.decided && (!placing || shown >= layout_window))) {
      held.views.assign(held.texts.begin(), held.texts.end());
      return;
    }
  }
}

// Where the header of a tab or column file stands: at the line the
// verdict names (the ruler's: its names stand on the line above), or at
// the first line that is not skipped.
std::size_t header_of(const held_lines &held, const layout_verdict &verdict,
                      layout told) {
  if (verdict.found == told && told == layout::tab) {
    return held.numbers[verdict.line];
  }
  std::size_t i = 0;
  if (verdict.found == told && told == layout::columns) {
    i = verdict.line;
    while (i > 0 && is_skipped(held.views[--i])) {
    }
    return held.numbers[i];
  }
  while (i < held.views.size() && is_skipped(held.views[i])) {
    ++i;
  }
  return i < held.numbers.size() ? held.numbers[i] : 0;
}

// "progname: FILE: what", for a file that gives no system at all, on
// the findings' stream.
void say_problem(file_state &f, const std::string &what) {
  const int error = say_to(f.run.err, std::string(f.name) + ": " + what);
  if (error != 0 && f.run.findings_error == 0) {
    f.run.findings_error = error;
  }
}

void say_no_system(file_state &f, const std::string &why) {
  say_problem(f, "no system found: " + why);
}

}  // namespace

bool import_path(import_run &run, const char *path,
                 const import_options &options) {
  const std::optional<opened_input> in = open_input(path);
  if (!in) {
    return false;
  }
  bool ok = true;
  switch (import_file(run, in->name, in->fd, options)) {
    case import_status::done:
      break;
    case import_status::untold:
    case import_status::no_systems:
      ok = false;
      break;
    case import_status::read_error:
      complain(in->name, run.reader->error);
      ok = false;
      break;
  }
  close_input(*in);
  return ok;
}

void start_list(import_run &run) {
  put_list(run, "#Version: 2\n");
}

void flush_list(import_run &run) {
  if (run.list != nullptr) {
    run.list->append(run.block.data(), run.used);
  } else if (run.write_error == 0 && run.used > 0) {
    errno = 0;
    if (std::fwrite(run.block.data(), 1, run.used, run.out) != run.used) {
      run.write_error = errno != 0 ? errno : EIO;
    }
  }
  run.used = 0;
}

import_status import_file(import_run &run, const char *name, int fd,
                          const import_options &options) {
  file_state f{.run = run, .name = name, .options = options};
  f.findings.name = name;
  f.findings.out = run.err;
  f.findings.counts = &run.counts;
  run.told.reset();
  start_lines(*run.reader, fd);
  if (!starts_as_text(*run.reader)) {
    if (run.reader->error != 0) {
      return import_status::read_error;
    }
    say_problem(f,
                "not a text file: its first bytes hold NUL bytes, as no "
                "sector data does");
    return import_status::no_systems;
  }
  held_lines held;
  layout_verdict verdict;
  hold_first_lines(f, held, verdict);
  const std::optional<layout> told =
      options.from ? options.from : verdict.found;
  if (!told) {
    if (run.reader->error != 0) {
      return import_status::read_error;
    }
    if (std::all_of(held.views.begin(), held.views.end(), is_skipped)) {
      write_facts(f);
      const std::size_t lines = run.reader->number;
      say_no_system(f, lines == 0
                           ? std::string("the file is empty")
                           : "its " + plural(lines, "line is", "lines are") +
                                 " comments and blank lines alone");
      return import_status::no_systems;
    }
    write_finding(f.findings, finding_level::error, 1, 1,
                  "the layout cannot be told: no tab-separated header with "
                  "'Hex', no header over a ruler of dashes, no line in "
                  "quorin's formats, no hex and profile of the older layout "
                  "(--from names one)");
    count_level(run.counts, finding_level::error);
    run.findings_error =
        run.findings_error != 0 ? run.findings_error : f.findings.write_error;
    return import_status::untold;
  }
  f.told = *told;
  run.told = told;
  if (options.sector_files && *told != layout::quorin) {
    if (!run.sector_hexes) {
      run.sector_hexes = new_hex_table();
    }
    clear_hex_table(*run.sector_hexes);
    f.hexes = run.sector_hexes.get();
  }
  write_note(f.findings, 1, 1,
             "read as " + std::string(layout_words(*told)) +
                 (options.from ? ", as told" : ""));
  if (run.reader->cr_lines) {
    write_note(f.findings, 1, 1,
               "the lines end with a carriage return alone, as in old Mac "
               "files: each is read as a line all the same");
  }
  if (*told == layout::old) {
    f.old = place_old_fields(held.views);
  }
  f.header_line = header_of(held, verdict, *told);
  for (std::size_t i = 0; i < held.views.size(); ++i) {
    take(f, held.numbers[i], held.views[i]);
  }
  held = {};
  std::size_t number = 0;
  std::string_view text;
  while (next_line(f, number, text)) {
    take(f, number, text);
  }
  write_facts(f);
  write_held_back(f.findings, held_words);
  if (f.findings.write_error != 0 && run.findings_error == 0) {
    run.findings_error = f.findings.write_error;
  }
  if (run.reader->error != 0) {
    return import_status::read_error;
  }
  if (f.systems_read > 0) {
    return import_status::done;
  }
  // A header that names no hex has said why already.
  if (f.at != stage::stopped) {
    say_no_system(f, "read as " + std::string(layout_words(*told)) +
                         ", none of its " +
                         plural(run.reader->number, "line", "lines") +
                         " is a system that the maps can place");
  }
  return import_status::no_systems;
}
