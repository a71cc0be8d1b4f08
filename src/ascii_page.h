// The text map's page: the template held in memory, the one primitive
// that writes into it, the hex geometry, and the placement of names.
#ifndef QUORIN_ASCII_PAGE_H_
#define QUORIN_ASCII_PAGE_H_

#include <algorithm>
#include <array>
#include <cstddef>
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
  if (from < to) {
    std::memcpy(ascii_output.data() + from, src + (from - dst),
                static_cast<std::size_t>(to - from));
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
  // Remainders truncate toward zero, as the folding of 1-based numbers
  // wants; computed in long so that no value of the fields overflows.
  long column_index = (static_cast<long>(column) - 1) % 8;
  long row_index = (static_cast<long>(row) - 1) % 10;
  if (column_index < 0 || row_index < 0) {
    return std::nullopt;
  }
  int slot = 6 * static_cast<int>(row_index) + (column % 2 == 0 ? 3 : 0);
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

#endif  // QUORIN_ASCII_PAGE_H_
