// Input is read as lines of at most 80 characters: a piece ends after a
// newline or after its 80th byte, whichever comes first, and a longer
// physical line arrives as several pieces.  The stream itself is read in
// large blocks.  A read error is a failure, not an end of file.
#ifndef QUORIN_PIECE_READER_H_
#define QUORIN_PIECE_READER_H_

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

// The longest piece.
constexpr std::size_t piece_max = 80;
// Every piece lies in a buffer with at least this many readable bytes
// from its start, so that it can be searched and read in wide loads that
// run past its end.
constexpr std::size_t piece_padding = 128;
// Where a piece that runs across the end of a block is put together.
using line_buffer = std::array<char, piece_padding>;

// Bytes read at once, and the zeros after them.
constexpr std::size_t block_size = 1 << 16;
constexpr std::size_t block_slack = piece_padding;

struct piece_reader {
  std::FILE *file;
  const char *name;  // for the message on a read error
  std::array<char, block_size + block_slack> block;
  std::size_t pos = 0;
  std::size_t len = 0;
};

// Starts reading a stream from its beginning.
inline void start_reading(piece_reader &reader, std::FILE *file,
                          const char *name) {
  reader.file = file;
  reader.name = name;
  reader.pos = 0;
  reader.len = 0;
}

struct piece {
  std::string_view bytes;   // the piece, zero bytes included
  std::size_t text_length;  // what a C string of it holds: up to a zero
};

// The next piece, as a view into the reader's block, or into carry when
// it runs across the end of a block; valid until the next call.  Empty at
// end of input.  On a read error writes "name: system text" and ends the
// run.
piece take_piece(piece_reader &reader, line_buffer &carry);

#endif  // QUORIN_PIECE_READER_H_
