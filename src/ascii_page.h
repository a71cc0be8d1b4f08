// The text map's page: the template held in memory, the one primitive
// that writes into it, the hex geometry, and the placement of names.
#ifndef QUORIN_ASCII_PAGE_H_
#define QUORIN_ASCII_PAGE_H_

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

// A slot holds one template piece of up to 80 bytes and its terminator.
constexpr int slot_size = 81;
// The page has at least this many slots; a longer template grows it.
constexpr int page_slots = 70;

using page_slot = std::array<char, slot_size>;

// The page, one contiguous block, so that a position before the start of
// a slot lies at the end of the slot above.
extern std::vector<page_slot> ascii_output;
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
void ascii_overwrite(long dst, const char *src, std::size_t n);

// Where a system's hex lies on the page; every cell is an offset from it.
struct hex_anchor {
  int slot;
  int byte;
};
// Folds column and row onto the 8 x 10 hexes of the page.  None when the
// truncating remainders come out negative (a column or row below 1 that
// does not fold like 1): such a system is not drawn.
std::optional<hex_anchor> ascii_anchor(int column, int row);
// The page position of the cell at (dy, dx) from an anchor.
long ascii_cell(hex_anchor anchor, int dy, int dx);

// Places one line of a name in the hex of column and row, broken at a
// blank to aim at width and centred from (dy0 + 1, dx0 + 1); returns the
// rest of the text, if any.
std::optional<std::string_view> ascii_center_name(std::string_view text,
                                                  int column, int row, int dx0,
                                                  int dy0, int width);

#endif  // QUORIN_ASCII_PAGE_H_
