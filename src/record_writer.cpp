/*
 * Turns a system record into one fixed-width text line, or into a refusal that says why the record
 * does not fit the format. system2line chooses the format's list of fields, and write_fields goes
 * through it over a line of blanks, asking field_refusal about a field before put_field writes it.
 * That order matters, as put_field checks nothing itself. The first refusal ends the work, with
 * the fields before it already in the bytes.
 */
#include "record_writer.h"

#include <algorithm>
#include <cstring>

namespace {

// A text that a character conversion reads back as it is: the parser
// keeps everything up to its width but trims blanks at the end, and a
// line end would end the line.
template <std::size_t N>
std::string_view text_refusal(const std::array<char, N> &text) {
  // Ends at the first terminator, or at N when there is none, so the array is never read past its
  // end.
  std::size_t n = 0;
  for (; n < N && text[n] != '\0'; ++n) {
    if (text[n] == '\r' || text[n] == '\n') {
      return "holds a line end";
    }
  }
  // put_field finds a text's end by its terminator alone, so without one it would read on past the
  // array.
  if (n == N) {
    return "a text without its terminator";
  }
  // An empty text passes: n > 0 keeps the look at the last character inside the array, and the
  // field stays blank.
  if (n > 0 && text[n - 1] == ' ') {
    return "ends with a blank, which the map drops";
  }
  return {};
}

// Bytes from 0x80 up fail whether char is signed (they are below ' ') or not (they are above '~').
bool printable_or_blank(char c) {
  return c >= ' ' && c <= '~';
}

// What keeps a field of the record from being written, if anything.
std::string_view field_refusal(const system_record &r, record_field f,
                               int format) {
  switch (f) {
    case record_field::separator:
      break;
    case record_field::column:
    case record_field::row: {
      // Two digits are all that put_number writes for a width of 2, and it has no place for a
      // sign.
      const std::int32_t n = f == record_field::column ? r.column : r.row;
      return n >= 0 && n <= 99 ? "" : "column or row outside 0 to 99";
    }
    case record_field::name:
      if (format == 2 && r.name[0] == '#') {
        return "a name that begins with '#' makes the line a comment";
      }
      return text_refusal(r.name);
    case record_field::profile:
      return text_refusal(r.profile);
    case record_field::remarks:
      return text_refusal(r.remarks);
    case record_field::base:
    case record_field::zone:
      return printable_or_blank(f == record_field::base ? r.base : r.zone)
                 ? ""
                 : "a base or zone that is neither printable nor a blank";
    case record_field::pair_code:
      return printable_or_blank(r.pair_code[0]) &&
                     printable_or_blank(r.pair_code[1])
                 ? ""
                 : "a pair code that is not two printable characters";
    case record_field::lead_digit:
    case record_field::p_count:
    case record_field::gas_giants: {
      const std::int32_t n = f == record_field::lead_digit ? r.lead_digit
                             : f == record_field::p_count  ? r.p_count
                                                           : r.gas_giants;
      // A single digit is written as '0' + n, so 10 would come out as ':' in ASCII.
      return n >= 0 && n <= 9 ? "" : "one of the three digits outside 0 to 9";
    }
    case record_field::g_flag:
      // put_field writes 'G' for 1 and a blank for anything else, so 2 would look the same as 0.
      return r.gas_giants == 0 || r.gas_giants == 1
                 ? ""
                 : "format 1 shows 0 or 1 gas giants, no other number";
    case record_field::p_flag:
      return r.p_count == 0 || r.p_count == 1
                 ? ""
                 : "format 1 shows a P count of 0 or 1, no other number";
  }
  return {};
}

// Writes the characters of one conversion at out.
void put_field(const system_record &r, const format_field &c, char *out) {
  const auto width = static_cast<std::size_t>(c.width);
  // Texts go into the line without their terminators, padded by the
  // blanks already there.
  const auto put_text = [&](const char *text) {
    // The copy runs to the terminator and does not look at the width: what bounds it is the size
    // of the record's array.
    const std::string_view t(text);
    std::copy(t.begin(), t.end(), out);
  };
  const auto put_number = [&](std::int32_t n) {
    // Two places get a leading zero: 7 gives "07", 42 gives "42". Any other width gets one digit.
    if (width == 2) {
      out[0] = static_cast<char>('0' + n / 10);
      out[1] = static_cast<char>('0' + n % 10);
    } else {
      out[0] = static_cast<char>('0' + n);
    }
  };
  switch (c.field) {
    case record_field::separator:
      break;
    case record_field::column:
      put_number(r.column);
      break;
    case record_field::row:
      put_number(r.row);
      break;
    case record_field::name:
      put_text(r.name.data());
      break;
    case record_field::profile:
      put_text(r.profile.data());
      break;
    case record_field::remarks:
      put_text(r.remarks.data());
      break;
    case record_field::base:
      out[0] = r.base;
      break;
    case record_field::zone:
      out[0] = r.zone;
      break;
    case record_field::pair_code:
      out[0] = r.pair_code[0];
      out[1] = r.pair_code[1];
      break;
    case record_field::lead_digit:
      put_number(r.lead_digit);
      break;
    case record_field::p_count:
      put_number(r.p_count);
      break;
    case record_field::gas_giants:
      put_number(r.gas_giants);
      break;
    case record_field::g_flag:
      out[0] = r.gas_giants == 1 ? 'G' : ' ';
      break;
    case record_field::p_flag:
      out[0] = r.p_count == 1 ? 'P' : ' ';
      break;
  }
}

}  // namespace

namespace {

// The conversions of a format that write something, and where each
// starts: every one but the separators, which stay blank.
struct placed_field {
  format_field conversion;
  // Counted from 0 at the line's first byte.
  std::size_t start;
};

// Goes over the table twice, since the array's size must be a constant before it can be filled:
// once to count, once to copy. The index given to conversion_start is the place in the whole
// table, separators included, not the place in the result.
template <int format, const auto &table>
constexpr auto placed_fields() {
  constexpr std::size_t count = static_cast<std::size_t>(
      std::count_if(table.begin(), table.end(), [](const format_field &c) {
        return c.field != record_field::separator;
      }));
  std::array<placed_field, count> placed{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].field != record_field::separator) {
      placed[n++] = {table[i], conversion_start(format, i)};
    }
  }
  return placed;
}

constexpr auto format1_fields = placed_fields<1, format1_table>();
constexpr auto format2_fields = placed_fields<2, format2_table>();

// Writes the fields into a line of blanks, each once it is known to
// read back; the first that would not gives the refusal.
template <std::size_t N>
void write_fields(const system_record &record, int format,
                  const std::array<placed_field, N> &fields,
                  written_line &line) {
  // The length leaves out the line end. The blanks written here are what separators, short texts
  // and flags that are off show in the finished line.
  const std::size_t length = format_length(format);
  std::memset(line.bytes.data(), ' ', length);
  for (const placed_field &f : fields) {
    if (const std::string_view why =
            field_refusal(record, f.conversion.field, format);
        !why.empty()) {
      line.refusal = why;
      return;
    }
    put_field(record, f.conversion, line.bytes.data() + f.start);
  }
  // Set only once every field has passed. The line end goes at index length, so the buffer needs
  // length + 1 bytes.
  line.bytes[length] = '\n';
  line.size = length + 1;
}

}  // namespace

written_line system2line(const system_record &record, int format) {
  written_line line;
  // This has to come first: below, whatever is not format 1 is written as format 2.
  if (!is_known_version(format)) {
    line.refusal = "no such format";
    return line;
  }
  // field_refusal is asked only about fields in the format's table, so a digit without a place
  // there has to be refused here, or it would be lost without a word.
  if (format == 1 && record.lead_digit != 0) {
    line.refusal = "format 1 has no first digit of three";
    return line;
  }
  // The two lists may differ in size and so in type, hence a call for each instead of one list
  // chosen at run time.
  if (format == 1) {
    write_fields(record, 1, format1_fields, line);
  } else {
    write_fields(record, 2, format2_fields, line);
  }
  return line;
}
