#include "system_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "diagnostics.h"
#include "field_scan.h"

int version = 1;

namespace {

// The map's one record, overwritten by every system line.
system_record the_record;

}  // namespace

std::optional<int> directive_version(std::string_view line) {
  if (!line.starts_with(directive_prefix)) {
    return std::nullopt;
  }
  // The number after the first word.  It is read wide and saturated to
  // the range of version, so that a huge number is an unknown version and
  // never wraps round to a valid one.
  std::array<char, 81> text{};
  std::copy_n(line.begin(), std::min(line.size(), text.size() - 1),
              text.begin());
  long long value = 0;
  // NOLINTNEXTLINE(cert-err34-c): a number that is not there keeps version
  if (std::sscanf(text.data(), "%*s %lld", &value) != 1) {
    return std::nullopt;
  }
  return static_cast<int>(std::clamp<long long>(
      value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {

// The tables are the format strings, conversion by conversion.
static_assert(same_conversions(
    format1_table, parse_format<count_conversions(format1)>(format1)));
static_assert(same_conversions(
    format2_table, parse_format<count_conversions(format2)>(format2)));

// The characters that a scan of format 1 reads into its flags.
struct scan_flags {
  char g = ' ';
  char p = ' ';
};

// Where the scan stores the value of a field.
constexpr scan_target target_for(record_field f, system_record &r,
                                 scan_flags &flags) {
  switch (f) {
    case record_field::separator:
      break;
    case record_field::column:
      return {&r.column, nullptr};
    case record_field::row:
      return {&r.row, nullptr};
    case record_field::name:
      return {nullptr, r.name.data()};
    case record_field::profile:
      return {nullptr, r.profile.data()};
    case record_field::base:
      return {nullptr, &r.base};
    case record_field::remarks:
      return {nullptr, r.remarks.data()};
    case record_field::lead_digit:
      return {&r.lead_digit, nullptr};
    case record_field::p_count:
      return {&r.p_count, nullptr};
    case record_field::gas_giants:
      return {&r.gas_giants, nullptr};
    case record_field::pair_code:
      return {nullptr, r.pair_code.data()};
    case record_field::zone:
      return {nullptr, &r.zone};
    case record_field::g_flag:
      return {nullptr, &flags.g};
    case record_field::p_flag:
      return {nullptr, &flags.p};
  }
  return {};
}

// The fields of a table that the scan stores, in order.
template <const auto &table>
constexpr auto stored_fields() {
  std::array<record_field, count_targets(table)> fields{};
  std::size_t n = 0;
  for (const format_field &c : table) {
    if (c.kind != conversion_kind::skip) {
      fields[n++] = c.field;
    }
  }
  return fields;
}

// Where a scan notes the spans of its conversions: field_span *, or
// std::nullptr_t for none.
inline field_span *spans_of(field_spans *spans) {
  return spans != nullptr ? spans->spans.data() : nullptr;
}
inline std::nullptr_t spans_of(std::nullptr_t /*none*/) {
  return nullptr;
}

template <const auto &table, typename Spans, std::size_t... I>
scan_flags scan_by(std::string_view line, system_record &r, Spans spans,
                   std::index_sequence<I...> /*unused*/) {
  static constexpr auto fields = stored_fields<table>();
  scan_flags flags;
  const std::array<scan_target, sizeof...(I)> targets = {
      target_for(fields[I], r, flags)...};
  scan_fields<table>(line, targets, spans_of(spans));
  return flags;
}

// Scans a line into a cleared record by a format's table; returns the
// flags that it read, if the format has any.
template <const auto &table, typename Spans>
scan_flags scan(std::string_view line, system_record &r, Spans spans) {
  return scan_by<table>(line, r, spans,
                        std::make_index_sequence<count_targets(table)>{});
}

// The conversions that succeeded: those with a span.
void count_spans(field_spans &spans) {
  while (spans.count < spans.spans.size() &&
         spans.spans[spans.count].end > spans.spans[spans.count].start) {
    ++spans.count;
  }
}

}  // namespace

bool is_comment(std::string_view line) {
  return line.empty() || line[0] == '#' || line == "\n";
}

namespace {

// What a line is, and the number of a directive.
struct line_class {
  line_kind kind;
  int version;
};

// Reads a line by a format.  A system line is read into r, which is
// cleared first, so that the fields the scan does not reach are empty and
// the texts are terminated after their last place; r is left alone for
// any other line.  Spans is field_spans *, or std::nullptr_t for a reading
// that notes none (the map's).
template <typename Spans>
line_class read_line_into(std::string_view line, int format, system_record &r,
                          Spans spans) {
  if constexpr (!std::is_null_pointer_v<Spans>) {
    if (spans != nullptr) {
      *spans = field_spans{};
    }
  }
  if (is_comment(line)) {
    if (const auto number = directive_version(line)) {
      return {line_kind::directive, *number};
    }
    return {line_kind::comment, 0};
  }
  if (!is_known_version(format)) {
    return {line_kind::unknown_version, 0};
  }
  r = system_record{};
  if (format == 1) {
    const scan_flags flags = scan<format1_table>(line, r, spans);
    r.gas_giants = g_flag_count(flags.g);
    r.p_count = p_flag_count(flags.p);
  } else {
    scan<format2_table>(line, r, spans);
  }
  rem_trail_sp(r.name.data());
  rem_trail_sp(r.profile.data());
  rem_trail_sp(r.remarks.data());
  if constexpr (!std::is_null_pointer_v<Spans>) {
    if (spans != nullptr) {
      count_spans(*spans);
    }
  }
  return {line_kind::system, 0};
}

}  // namespace

parsed_line parse_line(std::string_view line, int format, field_spans *spans) {
  parsed_line parsed;
  const line_class what = read_line_into(line, format, parsed.record, spans);
  parsed.kind = what.kind;
  parsed.version = what.version;
  return parsed;
}

system_record *line2system(const char *line) {
  return line2system(std::string_view(line));
}

system_record *line2system(std::string_view line) {
  // Read into the one record itself: a run copies no record.
  const line_class what = read_line_into(line, version, the_record, nullptr);
  switch (what.kind) {
    case line_kind::comment:
      return nullptr;
    case line_kind::directive:
      version = what.version;
      return nullptr;
    case line_kind::unknown_version:
      std::fprintf(stderr, "%s: Unknown input format version number %d.\n",
                   progname, version);
      quit(1);
    case line_kind::system:
      break;
  }
  return &the_record;
}

void rem_trail_sp(char *text) {
  for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n) {
    text[n - 1] = '\0';
  }
}

void capitalize(char *text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') {
      *text = static_cast<char>(*text - 'a' + 'A');
    }
  }
}

std::optional<char> char_after_first(const remarks_text &remarks, char c) {
  for (std::size_t i = 0; i + 1 < remarks.size() && remarks[i] != '\0'; ++i) {
    if (remarks[i] == c) {
      return remarks[i + 1];
    }
  }
  return std::nullopt;
}

bool name_is_emphasised(const system_record &record) {
  if (const auto next = char_after_first(record.remarks, 'H')) {
    return *next == 'i' || *next == 'I';
  }
  return record.profile[4] == '9' || record.profile[4] == 'A';
}

std::string_view ascii_capital_label(const remarks_text &remarks) {
  for (std::size_t i = 0; i + 1 < remarks.size() && remarks[i] != '\0'; ++i) {
    if (remarks[i] != 'C') {
      continue;
    }
    const char next = remarks[i + 1];
    if (next == 'a' || next == 'A') {
      return "Capitol";
    }
    if (next == 'x' || next == 'X') {
      return "CAPITOL";
    }
  }
  return "";
}

bool ps_is_capital(const remarks_text &remarks) {
  const auto next = char_after_first(remarks, 'C');
  return next && (*next == 'a' || *next == 'A' || *next == 'x' || *next == 'X');
}
