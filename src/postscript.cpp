#include "postscript.h"

#include <array>
#include <bit>
#include <cstring>

#include "decimal.h"
#include "diagnostics.h"
#include "name_field.h"
#include "output_buffer.h"

namespace {

constexpr const char *prologue_path = "./quorin.pro";

// A line of the block that is there or not by the system's codes, padded
// so that it is copied whole and the block then grows by its length: no
// jump on the codes, which vary from line to line.
struct padded_line {
  std::array<char, 32> text;
  std::size_t length;
};

constexpr padded_line padded(std::string_view text) {
  padded_line line{{}, text.size()};
  text.copy(line.text.data(), text.size());
  return line;
}

// The zone line of every zone code.
constexpr auto make_zone_lines() {
  std::array<padded_line, 256> table{};
  table[static_cast<unsigned char>('A')] = padded("amberZone \n");
  table[static_cast<unsigned char>('R')] = padded("redZone \n");
  return table;
}
constexpr auto zone_lines = make_zone_lines();

constexpr padded_line world_line(world_kind kind) {
  switch (kind) {
    case world_kind::asteroids:
      return padded("asteroids \n");
    case world_kind::desert:
      return padded("desPlnt \n");
    case world_kind::liquid:
      break;
  }
  return padded("liqPlnt \n");
}

// The world line by world_index.
constexpr auto make_world_lines() {
  std::array<padded_line, 4> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = world_line(world_of_index(i));
  }
  return table;
}
constexpr auto world_lines = make_world_lines();

// The base lines of every base code, in their order.
constexpr auto make_base_lines() {
  std::array<padded_line, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto base = static_cast<char>(static_cast<unsigned char>(i));
    padded_line &line = table[i];
    const auto add = [&](std::string_view text) {
      text.copy(line.text.data() + line.length, text.size());
      line.length += text.size();
    };
    if (has_naval_base(base)) {
      add("navalBase \n");
    }
    if (has_naval_depot(base)) {
      add("navalDepot \n");
    }
    if (has_scout_base(base)) {
      add("scoutBase \n");
    }
    if (has_scout_way_station(base)) {
      add("scoutWayStation \n");
    }
  }
  return table;
}
constexpr auto base_lines = make_base_lines();

constexpr std::array<padded_line, 2> gas_giant_lines = {padded(""),
                                                        padded("gasGiant \n")};
constexpr std::array<padded_line, 2> name_endings = {
    padded(") name \n"), padded(") nameCapitol \n")};

// One system's block, put together in place and written at once.  The
// longest block, every line with the widest numbers and an 18-character
// name of escaped bytes, is well under its size, with room for the whole
// of a padded line after it.
struct block_text {
  std::array<char, 320> bytes;
  std::size_t n = 0;

  void add(std::string_view text) {
    text.copy(bytes.data() + n, text.size());
    n += text.size();
  }
  void add(const padded_line &line) {
    std::memcpy(bytes.data() + n, line.text.data(), line.text.size());
    n += line.length;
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
  // The name, upper-cased in place when emphasised, as a string; copied
  // from the registers that upper-case it when it needs no escape.
  void add_name(system_record &record) {
    add("(");
#if defined(__SSE2__)
    const name_field name =
        upper_cased(load_name(record.name), name_is_emphasised(record));
    store_name(record.name, name);
    const std::uint32_t in_text = (std::uint32_t{1} << name.length) - 1;
    if (((name_bytes_equal(name, '\\') | name_bytes_equal(name, '(') |
          name_bytes_equal(name, ')')) &
         in_text) == 0) {
      auto *out = reinterpret_cast<__m128i *>(bytes.data() + n);
      _mm_storeu_si128(out, name.lo);
      _mm_storeu_si128(reinterpret_cast<__m128i *>(bytes.data() + n + 3),
                       name.tail);
      n += name.length;
    } else {
      n += ps_escape(std::string_view(record.name.data(), name.length),
                     bytes.data() + n);
    }
#else
    emphasise_name(record);
    n += ps_escape(record.name.data(), bytes.data() + n);
#endif
    add(name_endings[ps_is_capital(record.remarks) ? 1 : 0]);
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
  return (cs & (0U - cs) &
          (remark_pairs(remarks, 'C', 'a') |
           remark_pairs(remarks, 'C', 'x'))) != 0;
}

void ps_map(system_record &record) {
  block_text block;
  block.add_decimal(record.column, 1, 2);
  block.add(" ");
  block.add_decimal(record.row, 1, 2);
  block.add(" mapCoords \n");
  block.add(zone_lines[static_cast<unsigned char>(record.zone)]);
  block.add("(");
  block.add_decimal(record.column, 2, 0);
  block.add_decimal(record.row, 2, 0);
  block.add(") hexNumber \n");
  block.add(world_lines[world_index(record)]);
  block.add_name(record);
  // An empty profile shows a blank starport, not a zero byte.
  char port = record.profile[0] != '\0' ? record.profile[0] : ' ';
  block.add_string_line(std::string_view(&port, 1), "starPort");
  block.add(base_lines[static_cast<unsigned char>(record.base)]);
  block.add(gas_giant_lines[record.gas_giants > 0 ? 1 : 0]);
  block.add("\n");
  out_write(std::string_view(block.bytes.data(), block.n));
}

void ps_finish() {
  out_write("showpage \n");
  out_flush();
}
