/*
 * Checks how a stream is cut into pieces of at most 80 bytes, where a newline ends a piece and
 * belongs to it. Most cases go through a helper that starts the reader on a stream in memory and
 * takes pieces until an empty one marks the end. The last test drives the reader by hand, to see
 * that a failed read also ends the pieces and that its error lasts until the next start.
 */
#include "piece_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

// The input is taken by value because fmemopen reads straight from its buffer, which has to live
// until the file is closed. An empty input uses a temporary file, as fmemopen may refuse a size of
// zero.
std::vector<std::string> pieces_of(std::string input) {
  std::FILE *file = input.empty() ? std::tmpfile()
                                  : fmemopen(input.data(), input.size(), "r");
  // Static, so one reader serves every call and start_reading must clear what the last input left.
  static piece_reader reader;
  start_reading(reader, file);
  std::vector<std::string> pieces;
  for (piece p = take_piece(reader); !p.bytes.empty(); p = take_piece(reader)) {
    // The text is what a C string of the piece would hold.
    EXPECT_EQ(p.text_length, std::min(p.bytes.find('\0'), p.bytes.size()));
    pieces.emplace_back(p.bytes);
  }
  std::fclose(file);
  return pieces;
}

TEST(NextPiece, CutsLinesIntoPiecesOf80) {
  using pieces = std::vector<std::string>;
  const std::string a80(80, 'a');
  EXPECT_EQ(pieces_of(""), pieces{});
  EXPECT_EQ(pieces_of("one\ntwo\n"), (pieces{"one\n", "two\n"}));
  EXPECT_EQ(pieces_of("no newline"), pieces{"no newline"});
  EXPECT_EQ(pieces_of("\n\n"), (pieces{"\n", "\n"}));
  EXPECT_EQ(pieces_of(std::string(79, 'a') + "\n"),
            pieces{std::string(79, 'a') + "\n"});
  // The newline counts towards the 80: after 79 letters it still fits, after 80 it becomes a piece
  // of its own.
  EXPECT_EQ(pieces_of(a80 + "\n"), (pieces{a80, "\n"}));
  EXPECT_EQ(pieces_of(a80 + "b\n"), (pieces{a80, "b\n"}));
  EXPECT_EQ(pieces_of(std::string(100, 'c') + "\n"),
            (pieces{std::string(80, 'c'), std::string(20, 'c') + "\n"}));
  EXPECT_EQ(pieces_of(a80 + a80 + a80), (pieces{a80, a80, a80}));
  EXPECT_EQ(pieces_of(std::string("a\0b\nc", 5)),
            (pieces{std::string("a\0b\n", 4), "c"}));
}

TEST(NextPiece, PiecesAcrossBlockBoundaries) {
  // Lines of every length around the size of a read block, some with a
  // zero byte.
  std::string input;
  std::vector<std::string> expected;
  for (int i = 0; input.size() < 3 * 65536; ++i) {
    std::string line(static_cast<std::size_t>(i % 97),
                     static_cast<char>('a' + i % 26));
    // A zero byte must neither end a piece nor shift the cuts.
    if (i % 7 == 3 && !line.empty()) {
      line[static_cast<std::size_t>(i) % line.size()] = '\0';
    }
    input += line + "\n";
    for (std::size_t at = 0; at + 80 <= line.size(); at += 80) {
      expected.push_back(line.substr(at, 80));
    }
    // What is left after the whole pieces, at times only the newline: 96 letters give 80 and then
    // 16 with the newline, 80 give 80 and the newline alone.
    expected.push_back(line.substr(line.size() / 80 * 80) + "\n");
  }
  EXPECT_EQ(pieces_of(input), expected);
}

TEST(NextPiece, ReadErrorEndsThePiecesAndIsKept) {
  // A directory opens for reading, and every read of it fails.
  std::FILE *file = std::fopen("/", "r");
  ASSERT_NE(file, nullptr);
  static piece_reader reader;
  start_reading(reader, file);
  EXPECT_TRUE(take_piece(reader).bytes.empty());
  EXPECT_EQ(reader.error, EISDIR);
  EXPECT_TRUE(take_piece(reader).bytes.empty());
  std::fclose(file);
  // A new start forgets it.
  std::string input = "one\n";
  file = fmemopen(input.data(), input.size(), "r");
  start_reading(reader, file);
  EXPECT_EQ(take_piece(reader).bytes, "one\n");
  EXPECT_EQ(reader.error, 0);
  std::fclose(file);
}

}  // namespace
