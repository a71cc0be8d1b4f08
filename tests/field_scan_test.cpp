/*
 * Holds the compile-time format parser and the line scanner to what sscanf does. Small tables
 * check the parsed conversions and the number of fields stored; then damaged and random lines go
 * through parse_line and through the helpers of sscanf_oracle.h, and the records, and in the last
 * test the spans of characters, must agree. Both sources of lines start from the same two
 * well-formed ones, held in the order of their formats, so a format number less one is the index
 * of its line.
 */
#include "field_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sscanf_oracle.h"
#include "system_record.h"
#include "test_lines.h"

namespace {

TEST(ParseFormat, ReadsTheFormatStrings) {
  constexpr auto list =
      parse_format<count_conversions("%2d%*c%18c%c")>("%2d%*c%18c%c");
  static_assert(list.size() == 4);
  // %*c takes a character but stores nothing, so four conversions need only three targets.
  static_assert(count_targets(list) == 3);
  EXPECT_EQ(list[0].kind, conversion_kind::number);
  EXPECT_EQ(list[0].width, 2);
  EXPECT_EQ(list[1].kind, conversion_kind::skip);
  // A conversion written without a width, %*c here and the last %c, gets width 1.
  EXPECT_EQ(list[1].width, 1);
  EXPECT_EQ(list[2].kind, conversion_kind::chars);
  EXPECT_EQ(list[2].width, 18);
  EXPECT_EQ(list[3].width, 1);
}

// A format with every kind of conversion, at namespace scope so that it
// can be a template argument.
constexpr auto list4 =
    parse_format<count_conversions("%2d%2d%*c%3c")>("%2d%2d%*c%3c");

TEST(ScanFields, CountsWhatItStores) {
  struct Case {
    const char *line;
    int stored;
    std::int32_t a, b;
    const char *chars;
  };
  // In "  -1+2xyz" the leading blanks do not count towards the width of %2d: it reads -1, the next
  // reads +2, %*c drops the x and %3c gets "yz". A short %3c still counts as stored if it finds
  // one character, so "1234 ab" gives 3 but "1234 " gives 2. The empty line gives 0, where sscanf
  // itself returns EOF.
  const Case cases[] = {
      {"1234 abc", 3, 12, 34, "abc"},
      {"1234 ab", 3, 12, 34, "ab"},
      {"1234 ", 2, 12, 34, ""},
      {"1234", 2, 12, 34, ""},
      {"12", 1, 12, 0, ""},
      {"", 0, 0, 0, ""},
      {"  -1+2xyz", 3, -1, 2, "yz"},
      {"-+12", 0, 0, 0, ""},
      {"1 \t\n\v\f\r2 q", 3, 1, 2, "q"},
  };
  for (const Case &c : cases) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    // One byte more than %3c can take, all zero, so the string read back below ends properly after
    // three characters or fewer.
    std::array<char, 4> chars{};
    const std::array<scan_target, 3> targets = {
        {{&a, nullptr}, {&b, nullptr}, {nullptr, chars.data()}}};
    EXPECT_EQ(scan_fields<list4>(c.line, targets), c.stored) << c.line;
    EXPECT_EQ(a, c.a) << c.line;
    EXPECT_EQ(b, c.b) << c.line;
    EXPECT_EQ(std::string(chars.data()), c.chars) << c.line;
  }
}

// Parses line as a system line of the format with line2system and with
// sscanf; the records must be the same, byte for byte.
void expect_same(const std::string &line, int format) {
  // Only a line that is exactly a newline is passed over; one of blanks, or with more text after
  // the newline, is still compared.
  if (line.empty() || line[0] == '#' || line == "\n") {
    return;  // a comment: no record either way
  }
  const parsed_line ours = parse_line(line, format);
  // A failed ASSERT returns from this helper only, so the loop that called it goes on to its next
  // line.
  ASSERT_EQ(ours.kind, line_kind::system);
  // sscanf sees nothing past a zero byte, which is why the changed and random bytes in these tests
  // run from 1 to 255.
  const system_record oracle = sscanf_record(line.c_str(), format);
  ASSERT_TRUE(same_record(ours.record, oracle))
      << "format " << format << ": \"" << line << '"';
}

std::vector<std::string> well_formed_lines() {
  system_fields f;
  f.column = 12;
  f.row = 7;
  f.name = "Tamsin Bright";
  f.base = 'A';
  f.remarks = "Hi Cx";
  f.zone = 'R';
  f.g_flag = 'G';
  f.p_flag = 'P';
  f.group = "123";
  return {format1_line(f), format2_line(f)};
}

TEST(ScanFields, MatchesSscanfOnEveryTruncationAndByte) {
  const std::vector<std::string> lines = well_formed_lines();
  for (int format = 1; format <= 2; ++format) {
    const std::string &line = lines[static_cast<std::size_t>(format - 1)];
    for (std::size_t n = 0; n <= line.size(); ++n) {
      expect_same(line.substr(0, n), format);
    }
    for (std::size_t at = 0; at < line.size(); ++at) {
      for (int byte = 1; byte < 256; ++byte) {
        std::string changed = line;
        changed[at] = static_cast<char>(byte);
        expect_same(changed, format);
        // Cutting right after the changed byte makes it the last one, so the scan also meets the
        // end of the line there, for instance after a sign with no digit.
        expect_same(changed.substr(0, at + 1), format);
      }
    }
  }
}

// Random lines of up to 80 bytes, half of them well-formed lines with a
// few bytes changed and cut short, the bytes that the conversions treat
// specially coming often.
std::vector<std::pair<std::string, int>> random_lines(int count) {
  const std::string special = "0123456789+- \t\n\v\f\rGPaAxX#";
  // The fixed seed gives the same lines on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 rng(20261218);
  std::uniform_int_distribution<int> length(0, 80);
  std::uniform_int_distribution<int> any_byte(1, 255);
  std::uniform_int_distribution<std::size_t> pick(0, special.size() - 1);
  const std::vector<std::string> lines = well_formed_lines();
  std::vector<std::pair<std::string, int>> out;
  for (int i = 0; i < count; ++i) {
    // The format alternates while the kind of line changes every two: i = 0 and 1 are altered
    // well-formed lines of formats 1 and 2, i = 2 and 3 random ones.
    const int format = 1 + i % 2;
    std::string line;
    if (i % 4 < 2) {
      line = lines[static_cast<std::size_t>(format - 1)];
      // The loop runs down to and including 0, so it makes one to four changes, though two may
      // fall on the same place.
      for (int k = rng() % 4; k >= 0; --k) {
        line[rng() % line.size()] =
            rng() % 2 ? special[pick(rng)] : static_cast<char>(any_byte(rng));
      }
      // The + 1 lets the length be anything from 0 to the whole line.
      line.resize(rng() % (line.size() + 1));
    } else {
      for (int n = length(rng); n > 0; --n) {
        line +=
            rng() % 3 ? special[pick(rng)] : static_cast<char>(any_byte(rng));
      }
    }
    out.emplace_back(line, format);
  }
  return out;
}

TEST(ScanFields, MatchesSscanfOnRandomLines) {
  for (const auto &[line, format] : random_lines(200000)) {
    expect_same(line, format);
  }
}

// Equal records alone could hide a field read from the wrong place, such as one blank taken for
// another, so the start and end of each conversion are compared too.
TEST(ScanFields, SpansAreWhereSscanfReadsEachConversion) {
  for (const auto &[line, format] : random_lines(50000)) {
    if (line.empty() || line[0] == '#' || line == "\n") {
      continue;
    }
    field_spans fields;
    ASSERT_EQ(parse_line(line, format, &fields).kind, line_kind::system);
    const std::vector<field_span> expected = sscanf_spans(line.c_str(), format);
    // This must stop the test on a mismatch, because the loop below indexes fields.spans up to the
    // expected count.
    ASSERT_EQ(fields.count, expected.size()) << '"' << line << '"';
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(fields.spans[i].start, expected[i].start) << line << i;
      ASSERT_EQ(fields.spans[i].end, expected[i].end) << line << i;
    }
  }
}

}  // namespace
