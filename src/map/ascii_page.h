// The text map's page: the template held in memory, the one primitive
// that writes into it, the hex geometry, and the placement of names.
#ifndef QUORIN_ASCII_PAGE_H_
#define QUORIN_ASCII_PAGE_H_

#include <cstddef>
#include <optional>
#include <string_view>

// A slot holds one template piece of up to 80 bytes and its terminator.
constexpr int slot_size = 81;
// The page has at least this many slots, and one for each template piece
// beyond them.
constexpr int page_slots = 70;
// The most pieces a template may have; a larger one is refused.
constexpr int template_max = 100000;

// Loads "./quorin.hex" into the page; a file that cannot be opened or
// read, or that is too large, ends the run with its message.
void ascii_init();
// Prints the page.
void ascii_finish();

// Copies n bytes to page position dst (slot * 81 + byte).  Bytes that
// would fall outside the page are dropped.
void ascii_overwrite(long dst, const char *src, std::size_t n);

// Where a system's hex lies on the page; every cell is an offset from it.
struct hex_anchor {
  int slot;
  int byte;
};

// The hex of the page's 8 x 10 that a column and row fold onto, counted
// from 1.  None when a truncating remainder comes out negative (a column
// or row below 1 that does not fold like 1): such a system is not drawn.
struct page_hex {
  int column;
  int row;
};
std::optional<page_hex> ascii_fold(int column, int row);

// Where the hex of column and row lies on the page, by its fold.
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
