// Input is read as lines of at most 80 characters: a piece ends after a
// newline or after its 80th byte, whichever comes first, and a longer
// physical line arrives as several pieces.  The stream itself is read in
// large blocks.  A read error ends the pieces like the end of the input
// does, and the reader keeps it for its caller to report.
#ifndef QUORIN_PIECE_READER_H_
#define QUORIN_PIECE_READER_H_

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

// The longest piece.
constexpr std::size_t piece_max = 80;

// Bytes read at once.
constexpr std::size_t block_size = 1 << 16;

struct piece_reader {
  std::FILE *file;
  int error = 0;  // errno of a read error, 0 when there was none
  std::array<char, block_size> block;
  std::size_t pos = 0;
  std::size_t len = 0;
  // Where a piece that runs across the end of a block is put together.
  std::array<char, piece_max> carry;
};

// Starts reading a stream from its beginning.
void start_reading(piece_reader &reader, std::FILE *file);

struct piece {
  std::string_view bytes;   // the piece, zero bytes included
  std::size_t text_length;  // what a C string of it holds: up to a zero
};

// The next piece, as a view into the reader; valid until the next call.
// Empty at the end of the input and after a read error, which is then in
// reader.error.
piece take_piece(piece_reader &reader);

#endif  // QUORIN_PIECE_READER_H_
