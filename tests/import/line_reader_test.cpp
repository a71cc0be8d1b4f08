// The importer's lines: every kind of line end, a byte-order mark, a last
// line without its end, and lines too long to hold, however the bytes
// come in blocks.
#include "line_reader.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The lines of bytes, "<too long>" for a line too long, then the line
// end that the reader found.
std::vector<std::string> lines_of(const std::string &bytes) {
  const int fd = memfd_create("lines", 0);
  EXPECT_GE(fd, 0);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    EXPECT_GT(n, 0);
    written += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  auto reader = std::make_unique<line_reader>();
  start_lines(*reader, fd);
  std::vector<std::string> lines;
  for (taken_line t = take_line(*reader); t.status != line_status::end;
       t = take_line(*reader)) {
    lines.push_back(t.status == line_status::too_long ? "<too long>"
                                                      : std::string(t.text));
    EXPECT_EQ(reader->number, lines.size());
  }
  lines.push_back(reader->cr_lines ? "CR" : "LF");
  close(fd);
  return lines;
}

using lines = std::vector<std::string>;

TEST(LineReaderTest, EveryLineEnd) {
  struct Case {
    const char *label;
    std::string bytes;
    lines expected;
  };
  const std::string big(line_max, 'x');
  const Case cases[] = {
      {"newlines", "a\nb\n", {"a", "b", "LF"}},
      {"no newline at the end", "a\nb", {"a", "b", "LF"}},
      {"CRLF", "a\r\nb\r\n", {"a", "b", "LF"}},
      {"carriage returns alone", "a\rb\rc", {"a", "b", "c", "CR"}},
      {"a carriage return inside a newline file",
       "a\rx\nb\n",
       {"a\rx", "b", "LF"}},
      {"a byte-order mark", "\xEF\xBB\xBFHex\n", {"Hex", "LF"}},
      {"empty lines", "\n\n", {"", "", "LF"}},
      {"nothing", "", {"LF"}},
      {"a line of the most bytes", big + "\nb\n", {big, "b", "LF"}},
      {"a line too long", big + "y\nb\n", {"<too long>", "b", "LF"}},
      {"a line too long, at the end", big + big + "y", {"<too long>", "LF"}},
      {"lines across blocks",
       std::string(100000, 'a') + "\n" + std::string(60000, 'b') + "\nc\n",
       {"<too long>", std::string(60000, 'b'), "c", "LF"}},
      {"a carriage return at a block's end",
       std::string(2 * line_max - 1, 'a') + "\r\nb\r\n",
       {"<too long>", "b", "LF"}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(lines_of(c.bytes), c.expected) << c.label;
  }
}

TEST(LineReaderTest, ManyLinesOfEveryLength) {
  // Lines of 0 to 3000 bytes, each with its own letters, so that every
  // place of a line end within a block is met.
  std::string bytes;
  lines expected;
  for (std::size_t n = 0; n < 3000; n += 7) {
    expected.emplace_back(n, static_cast<char>('a' + n % 26));
    bytes += expected.back() + "\r\n";
  }
  expected.emplace_back("LF");
  EXPECT_EQ(lines_of(bytes), expected);
}

}  // namespace
