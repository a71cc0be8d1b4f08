#include "postscript.h"

#include <array>
#include <bit>
#include <cstring>

#include "decimal.h"
#include "diagnostics.h"
#include "output_buffer.h"

namespace {

constexpr const char *prologue_path = "./quorin.pro";

// One system's block, put together in place and written at once.  The
// longest block, every line with the widest numbers and an 18-character
// name of escaped bytes, is well under its size.
struct block_text {
  std::array<char, 320> bytes;
  std::size_t n = 0;

  void add(std::string_view text) {
    text.copy(bytes.data() + n, text.size());
    n += text.size();
  }
  void add_decimal(std::int32_t value, int min_digits, int width) {
    n = static_cast<std::size_t>(
        put_decimal(bytes.data() + n, value, min_digits, width) - bytes.data());
  }
  // "(text) procedure \n", the text escaped for a PostScript string.
  void add_string_line(std::string_view text, std::string_view procedure) {
    add("(");
    n += ps_escape(text.substr(0, 19), bytes.data() + n);
    add(") ");
    add(procedure);
    add(" \n");
  }
};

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

bool ps_is_capital(const remarks_text &remarks) {
  const std::uint32_t cs = remark_positions(remarks, 'C');
  if (cs == 0) {
    return false;
  }
  const char next = remarks[static_cast<std::size_t>(std::countr_zero(cs)) + 1];
  return next == 'a' || next == 'A' || next == 'x' || next == 'X';
}

void ps_map(system_record &record) {
  block_text block;
  block.add_decimal(record.column, 1, 2);
  block.add(" ");
  block.add_decimal(record.row, 1, 2);
  block.add(" mapCoords \n");
  if (record.zone == 'A') {
    block.add("amberZone \n");
  } else if (record.zone == 'R') {
    block.add("redZone \n");
  }
  block.add("(");
  block.add_decimal(record.column, 2, 0);
  block.add_decimal(record.row, 2, 0);
  block.add(") hexNumber \n");
  switch (world_of(record)) {
    case world_kind::asteroids:
      block.add("asteroids \n");
      break;
    case world_kind::desert:
      block.add("desPlnt \n");
      break;
    case world_kind::liquid:
      block.add("liqPlnt \n");
      break;
  }
  if (name_is_emphasised(record)) {
    capitalize(record.name.data());
  }
  block.add_string_line(record.name.data(),
                        ps_is_capital(record.remarks) ? "nameCapitol" : "name");
  // An empty profile shows a blank starport, not a zero byte.
  char port = record.profile[0] != '\0' ? record.profile[0] : ' ';
  block.add_string_line(std::string_view(&port, 1), "starPort");
  if (has_naval_base(record.base)) {
    block.add("navalBase \n");
  }
  if (has_naval_depot(record.base)) {
    block.add("navalDepot \n");
  }
  if (has_scout_base(record.base)) {
    block.add("scoutBase \n");
  }
  if (has_scout_way_station(record.base)) {
    block.add("scoutWayStation \n");
  }
  if (record.gas_giants > 0) {
    block.add("gasGiant \n");
  }
  block.add("\n");
  out_write(std::string_view(block.bytes.data(), block.n));
}

void ps_finish() {
  out_write("showpage \n");
  out_flush();
}
