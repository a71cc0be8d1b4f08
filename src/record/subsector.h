// A sector is 32 x 40 hexes: 4 x 4 subsectors of 8 x 10 hexes each,
// lettered A to P by rows from the top, A to D the top row.  The atlas
// letters its pages so, and a reader picks a subsector by its letter.
#ifndef QUORIN_SUBSECTOR_H_
#define QUORIN_SUBSECTOR_H_

#include <cstddef>
#include <optional>
#include <string_view>

constexpr int sector_columns = 32;
constexpr int sector_rows = 40;
constexpr int subsector_columns = 8;
constexpr int subsector_rows = 10;

// The letter of the subsector that holds a hex, or none for a hex
// outside the first 32 x 40 (a column or row below 1 among them).
std::optional<char> subsector_letter(int column, int row);

// The subsector that a text names by its letter, A to P in any case, as
// its index from 0 (A) to 15 (P); none for any other text.
std::optional<std::size_t> subsector_named(std::string_view letter);

#endif  // QUORIN_SUBSECTOR_H_
