// The text map's page: the template held in memory, the one primitive
// that writes into it, the hex geometry, and the placement of names.
#ifndef QUORIN_ASCII_PAGE_H_
#define QUORIN_ASCII_PAGE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

// A slot holds one template piece of up to 80 bytes and its terminator.
constexpr int slot_size = 81;
// The page has at least this many slots; a longer template grows it.
constexpr int page_slots = 70;

// The page: its slots one after another in one block of bytes, so that a
// position before the start of a slot lies at the end of the slot above.
extern std::vector<char> ascii_output;
// The number of slots filled from the template.
extern int ascii_n_lines;

// Loads "./quorin.hex" into the page; a file that cannot be opened or
// read ends the run with its message.
void ascii_init();
// Loads an open template stream into a cleared page; name is for the
// message on a read error.
void ascii_load(std::FILE *file, const char *name);
// Prints the page.
void ascii_finish();

// The printed text of slot i: up to its first zero byte, at most its 81.
std::string_view ascii_slot_text(int i);

// Copies n bytes to page position dst (slot * 81 + byte).  Bytes that
// would fall outside the page are dropped.
inline void ascii_overwrite(long dst, const char *src, std::size_t n) {
  const long size = static_cast<long>(ascii_output.size());
  const long from = dst < 0 ? 0 : dst;
  const long to = std::min(dst + static_cast<long>(n), size);
  if (from >= to) {
    return;
  }
  char *out = ascii_output.data() + from;
  const char *in = src + (from - dst);
  const auto count = static_cast<std::size_t>(to - from);
  // Cells and name lines are short: copy them with two fixed-size moves
  // that overlap, rather than a call.
  if (count >= 8 && count <= 16) {
    std::array<char, 8> head;
    std::array<char, 8> tail;
    std::memcpy(head.data(), in, 8);
    std::memcpy(tail.data(), in + count - 8, 8);
    std::memcpy(out, head.data(), 8);
    std::memcpy(out + count - 8, tail.data(), 8);
  } else if (count >= 4 && count < 8) {
    std::array<char, 4> head;
    std::array<char, 4> tail;
    std::memcpy(head.data(), in, 4);
    std::memcpy(tail.data(), in + count - 4, 4);
    std::memcpy(out, head.data(), 4);
    std::memcpy(out + count - 4, tail.data(), 4);
  } else {
    std::memcpy(out, in, count);
  }
}

// Where a system's hex lies on the page; every cell is an offset from it.
struct hex_anchor {
  int slot;
  int byte;
};
// Folds column and row onto the 8 x 10 hexes of the page.  None when the
// truncating remainders come out negative (a column or row below 1 that
// does not fold like 1): such a system is not drawn.
constexpr std::optional<hex_anchor> ascii_anchor(int column, int row) {
  // The remainders of (column - 1) / 8 and (row - 1) / 10, truncating
  // toward zero: for a value below zero that is 0 when it divides evenly
  // and negative otherwise, which is not drawn.
  const std::int64_t c = std::int64_t{column} - 1;
  const std::int64_t r = std::int64_t{row} - 1;
  const auto c_mag = static_cast<std::uint64_t>(c < 0 ? -c : c);
  const auto r_mag = static_cast<std::uint64_t>(r < 0 ? -r : r);
  const std::uint64_t column_index = c_mag % 8;
  const std::uint64_t row_index = r_mag % 10;
  if ((c < 0 && column_index != 0) || (r < 0 && row_index != 0)) {
    return std::nullopt;
  }
  const int slot = 6 * static_cast<int>(row_index) + (column % 2 == 0 ? 3 : 0);
  return hex_anchor{slot, 9 * static_cast<int>(column_index)};
}

// The page position of the cell at (dy, dx) from an anchor.
constexpr long ascii_cell(hex_anchor anchor, int dy, int dx) {
  return static_cast<long>(anchor.slot + dy) * slot_size + anchor.byte + dx;
}

// Places one line of a name in the hex of column and row, broken at a
// blank to aim at width and centred from (dy0 + 1, dx0 + 1); returns the
// rest of the text, if any.
std::optional<std::string_view> ascii_center_name(std::string_view text,
                                                  int column, int row, int dx0,
                                                  int dy0, int width);

// The same, with the hex's anchor (none: nothing is written) and the
// break positions of the text given: bit i for a blank at i and a bit for
// the end.  Texts of name_breaks_max characters or more are broken
// without them.
constexpr std::size_t name_breaks_max = 63;
std::optional<std::string_view> ascii_place_name_line(
    std::string_view text, std::uint64_t breaks,
    std::optional<hex_anchor> anchor, int dx0, int dy0, int width);

// The break positions of a text shorter than name_breaks_max.
std::uint64_t ascii_name_breaks(std::string_view text);

#endif  // QUORIN_ASCII_PAGE_H_
