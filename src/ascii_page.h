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
#include <span>
#include <string_view>

// A slot holds one template piece of up to 80 bytes and its terminator.
constexpr int slot_size = 81;
// The page has at least this many slots, and one for each template piece
// beyond them.
constexpr int page_slots = 70;
// The most pieces a template may have; a larger one is refused.
constexpr int template_max = 100000;

// The storage of the page: slots one after another in one block of bytes,
// so that a position before the start of a slot lies at the end of the
// slot above.
extern std::array<char, std::size_t{template_max} * slot_size> ascii_output;
// The number of slots filled from the template.
extern int ascii_n_lines;

// The page: the first page_slots slots, or as many as the template filled.
inline std::size_t ascii_page_size() {
  return static_cast<std::size_t>(std::max(ascii_n_lines, page_slots)) *
         slot_size;
}
inline std::span<char> ascii_page() {
  return {ascii_output.data(), ascii_page_size()};
}

// Loads "./quorin.hex" into the page; a file that cannot be opened or
// read, or that is too large, ends the run with its message.
void ascii_init();
// Loads an open template stream into a cleared page; name is for the
// messages.
void ascii_load(std::FILE *file, const char *name);
// Prints the page.
void ascii_finish();

// The printed text of slot i: up to its first zero byte, at most its 81.
std::string_view ascii_slot_text(int i);

// Copies n bytes to page position dst (slot * 81 + byte).  Bytes that
// would fall outside the page are dropped.
inline void ascii_overwrite(long dst, const char *src, std::size_t n) {
  const long from = std::max(dst, 0L);
  const long to = std::min(dst + static_cast<long>(n),
                           static_cast<long>(ascii_page_size()));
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

// Folds column and row onto the 8 x 10 hexes of the page.  None when a
// truncating remainder comes out negative (a column or row below 1 that
// does not fold like 1): such a system is not drawn.
std::optional<hex_anchor> ascii_anchor(int column, int row);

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
