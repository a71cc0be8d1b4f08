#include "line_reading.h"

#include <algorithm>
#include <string>

#include "characters.h"
#include "text.h"

using enum record_field;

line_reading read_line(std::string_view text, int format) {
  line_reading line{format, {}, {}};
  line.record = parse_line(text, format, &line.spans).record;
  return line;
}

const format_field &conversion(int format, std::size_t i) {
  return format_table(format)[i];
}

std::optional<std::size_t> conversion_at(const field_spans &spans,
                                         std::size_t at) {
  for (std::size_t i = 0; i < spans.count; ++i) {
    if (spans.spans[i].start <= at && at < spans.spans[i].end) {
      return i;
    }
  }
  return std::nullopt;
}

bool two_digits(std::string_view raw) {
  return raw.size() == 2 && is_digit(raw[0]) && is_digit(raw[1]);
}

bool ends_line(std::string_view text, std::size_t at) {
  return text[at] == '\n' ||
         (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] == '\n'));
}

bool fits(std::string_view text, const line_reading &line) {
  const int format = line.format;
  if (is_comment(text)) {
    return false;
  }
  for (std::size_t i = 0; i < line.spans.count; ++i) {
    const std::size_t at = line.spans.spans[i].start;
    const record_field f = conversion(format, i).field;
    if (f == separator && text[at] != ' ' && !ends_line(text, at)) {
      return false;
    }
    if ((f == column || f == row) && (at != conversion_start(format, i) ||
                                      line.spans.spans[i].end != at + 2 ||
                                      !two_digits(text.substr(at, 2)))) {
      return false;
    }
  }
  return line.spans.count > conversion_of(format, row);
}

bool fits(std::string_view text, int format) {
  return fits(text, read_line(text, format));
}

bool reads_in_place(std::string_view text, const line_reading &line) {
  if (!fits(text, line)) {
    return false;
  }
  const std::size_t conversions = format_table(line.format).size();
  if (line.spans.count == conversions) {
    return true;
  }
  // The scan stopped: only the end of the line may stop it.
  std::size_t size = text.size();
  while (size > 0 && (text[size - 1] == '\n' || text[size - 1] == '\r')) {
    --size;
  }
  return line.spans.count > 0 &&
         line.spans.spans[line.spans.count - 1].end >= size;
}

namespace {

constexpr fixed_columns separators_fixed(int format) {
  fixed_columns fixed;
  bool after_row = false;
  for (std::size_t i = 0; i < format_table(format).size(); ++i) {
    const format_field &c = format_table(format)[i];
    if (after_row && c.kind == conversion_kind::number) {
      break;
    }
    after_row = after_row || c.field == row;
    if (c.field == separator) {
      fixed.columns[fixed.count++] = conversion_start(format, i);
    }
  }
  return fixed;
}

constexpr std::array<fixed_columns, 2> fixed_by_format = {separators_fixed(1),
                                                          separators_fixed(2)};

// The first fixed separator of a line that holds something else than a
// blank or the line end, or the line's length when there is none.
std::size_t first_misfit(std::string_view text, int format) {
  const fixed_columns &fixed = fixed_by_format[format == 1 ? 0 : 1];
  for (std::size_t k = 0; k < fixed.count; ++k) {
    const std::size_t at = fixed.columns[k];
    if (at < text.size() && text[at] != ' ' && !ends_line(text, at)) {
      return at;
    }
  }
  return text.size();
}

}  // namespace

const fixed_columns &fixed_separators(int format) {
  return fixed_by_format[format == 1 ? 0 : 1];
}

std::optional<shift> find_shift(std::string_view text, int format) {
  std::string moved;
  // A shift leaves the columns before it as they are, so it starts at the
  // first separator out of place or before it.
  const std::size_t last = std::min(first_misfit(text, format), text.size());
  const fixed_columns &fixed = fixed_separators(format);
  for (int by : {1, -1, 2, -2}) {
    const auto n = static_cast<std::size_t>(by < 0 ? -by : by);
    // From column k on, a fixed separator c shows the character from
    // c + n (blanks taken away) or c - n (blanks put in, which show at k
    // to k + n - 1).  The shift can mend the line only from beyond every
    // separator that such a character would leave out of place.
    std::size_t from = 0;
    for (std::size_t i = 0; i < fixed.count; ++i) {
      const std::size_t c = fixed.columns[i];
      if (by < 0 && c < n) {
        continue;
      }
      const std::size_t source = by > 0 ? c + n : c - n;
      const char shown = source < text.size() ? text[source] : '\n';
      if (shown != ' ' && shown != '\n' && shown != '\r') {
        from = std::max(from, by > 0 ? c + 1 : c + 1 - std::min(c + 1, n));
      }
    }
    // Blanks taken away (or put in) before some column, the latest first.
    for (std::size_t k = last + 1; k-- > from;) {
      if (by > 0 &&
          (k + n > text.size() || text.substr(k, n).find_first_not_of(' ') !=
                                      std::string_view::npos)) {
        continue;
      }
      moved.assign(text.substr(0, k));
      if (by > 0) {
        moved += text.substr(k + n);
      } else {
        moved.append(n, ' ');
        moved += text.substr(k);
      }
      if (fits(moved, format)) {
        return shift{by > 0 ? k + n : k, by};
      }
    }
  }
  return std::nullopt;
}

std::string_view not_as_meant(std::string_view piece,
                              const line_reading &line) {
  if (!reads_in_place(piece, line)) {
    return "its fields are not where the map reads them";
  }
  const std::string_view text = without_line_end(piece);
  if (std::any_of(text.begin(), text.end(), is_control)) {
    return "it holds a control character";
  }
  const system_record &r = line.record;
  if (r.column < 1 || r.row < 1) {
    return "its column or row is 00";
  }
  const auto known = [](char c, bool ok) {
    return c == '\0' || c == ' ' || ok;
  };
  if (!known(r.base, is_known_base(r.base)) ||
      !known(r.zone, zone_of(r.zone) != zone_kind::none)) {
    return "its base or zone means nothing to the maps";
  }
  if (line.format == 1) {
    for (const record_field flag :
         {record_field::g_flag, record_field::p_flag}) {
      const std::size_t i = conversion_of(1, flag);
      if (i < line.spans.count) {
        const char c = piece[line.spans.spans[i].start];
        const bool ok = flag == record_field::g_flag ? g_flag_count(c) > 0
                                                     : p_flag_count(c) > 0;
        if (!known(c, ok) && c != '\n') {
          return "its G or P flag means nothing to the maps";
        }
      }
    }
  }
  return {};
}
