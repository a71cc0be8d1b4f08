/*
 * Turns records into PostScript text, all of it sent through out_write. The prologue has to go out
 * first, because the blocks call procedures by name and define none. ps_map builds each block in a
 * local buffer by passing a moving end pointer through the put helpers. ps_finish must come last,
 * as it also flushes the output.
 */
#include "postscript.h"

#include <algorithm>
#include <array>

#include "decimal.h"
#include "diagnostics.h"
#include "for_tests.h"
#include "output_buffer.h"

namespace {

constexpr const char *prologue_path = "./quorin.pro";

// Copies text to out; returns the end of what it wrote.
char *put(char *out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

// "(text) procedure \n", the text escaped for a PostScript string.
char *put_string_line(char *out, std::string_view text,
                      std::string_view procedure) {
  out = put(out, "(");
  // ps_escape returns a length, not an end pointer, hence the addition.
  out += ps_escape(text, out);
  out = put(out, ") ");
  out = put(out, procedure);
  return put(out, " \n");
}

std::string_view world_line(const system_record &record) {
  switch (world_of(record)) {
    case world_kind::asteroids:
      return "asteroids \n";
    case world_kind::desert:
      return "desPlnt \n";
    case world_kind::liquid:
      break;
  }
  return "liqPlnt \n";
}

}  // namespace

void ps_init() {
  std::FILE *file = std::fopen(prologue_path, "r");
  if (file == nullptr) {
    fail_errno(prologue_path);
  }
  ps_copy_prologue(file, prologue_path);
  std::fclose(file);
}

void ps_copy_prologue(std::FILE *file, const char *name) {
  std::array<char, 1 << 16> block;
  while (std::size_t n = std::fread(block.data(), 1, block.size(), file)) {
    out_write(std::string_view(block.data(), n));
  }
  // fread gives 0 at end of file and on an error alike; only ferror tells them apart.
  if (std::ferror(file) != 0) {
    fail_errno(name);
  }
}

std::size_t ps_escape(std::string_view text, char *out) {
  std::size_t n = 0;
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') {
      out[n++] = '\\';
    }
    out[n++] = c;
  }
  return n;
}

std::string ps_string(std::string_view text) {
  // Sized for the worst case, every character escaped, plus the two parentheses. For "a(" that is
  // 6 bytes; ps_escape writes 3, and the result is trimmed to 5.
  std::string out(text.size() * 2 + 2, '\0');
  out[0] = '(';
  const std::size_t n = ps_escape(text, out.data() + 1);
  out[n + 1] = ')';
  out.resize(n + 2);
  return out;
}

void ps_map(system_record &record) {
  // One system's block, put together here and written at once.  The
  // longest block, every line with the widest numbers and an 18-character
  // name of escaped bytes, is well under its size.
  std::array<char, 320> block;
  char *out = put_decimal(block.data(), record.column, 1, 2);
  out = put(out, " ");
  out = put_decimal(out, record.row, 1, 2);
  out = put(out, " mapCoords \n");
  if (zone_of(record.zone) == zone_kind::amber) {
    out = put(out, "amberZone \n");
  } else if (zone_of(record.zone) == zone_kind::red) {
    out = put(out, "redZone \n");
  }
  out = put(out, "(");
  // Two digits at least and no padding, so column 3 and row 7 give "0307", where the mapCoords
  // line has " 3  7".
  out = put_decimal(out, record.column, 2, 0);
  out = put_decimal(out, record.row, 2, 0);
  out = put(out, ") hexNumber \n");
  out = put(out, world_line(record));
  // This must precede the name line, which reads the changed bytes. The name is read up to its
  // terminator.
  if (name_is_emphasised(record)) {
    capitalize(record.name.data());
  }
  out = put_string_line(out, record.name.data(),
                        ps_is_capital(record.remarks) ? "nameCapitol" : "name");
  // An empty profile shows a blank starport, not a zero byte.
  const char port = starport_of(record);
  out = put_string_line(out, std::string_view(&port, 1), "starPort");
  // The base tests are independent, so one code can add several lines.
  if (has_naval_base(record.base)) {
    out = put(out, "navalBase \n");
  }
  if (has_naval_depot(record.base)) {
    out = put(out, "navalDepot \n");
  }
  if (has_scout_base(record.base)) {
    out = put(out, "scoutBase \n");
  }
  if (has_scout_way_station(record.base)) {
    out = put(out, "scoutWayStation \n");
  }
  if (has_gas_giant(record)) {
    out = put(out, "gasGiant \n");
  }
  out = put(out, "\n");
  out_write(std::string_view(block.data(),
                             static_cast<std::size_t>(out - block.data())));
}

void ps_finish() {
  out_write("showpage \n");
  out_flush();
}
