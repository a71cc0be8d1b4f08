/*
 * Checks that system2line turns a system_record into a line of format 1 or 2, and that it refuses
 * a record which the format cannot hold. The fixed cases start from plain(), which both formats
 * accept, and change one thing, so that a refusal can be traced to that change. The random test
 * sends records through system2line and back through parse_line, and compares what returns with
 * what went in. A refusal is a non-empty text together with a size of 0.
 */
#include "record_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "random_records.h"

namespace {

// A record that every format can write.
system_record plain() {
  system_record r{};
  set_text(r.name, "Vesselmoor");
  r.column = 5;
  r.row = 3;
  set_text(r.profile, "A788899-C");
  r.base = 'N';
  set_text(r.remarks, "Ri Ag Cx");
  r.gas_giants = 1;
  set_text(r.pair_code, "Qn");
  r.zone = 'A';
  return r;
}

TEST(System2Line, EveryFieldInItsColumns) {
  system_record r = plain();
  EXPECT_EQ(system2line(r, 1).text(),
            "0503 Vesselmoor         A788899-C N Ri Ag Cx        Qn A G \n");
  // Format 2 writes the three numbers as one group of digits, lead_digit, p_count, gas_giants, so
  // 7, 2 and 3 give "723". Format 1 has only a flag for the gas giants, the G in the line above.
  r.lead_digit = 7;
  r.p_count = 2;
  r.gas_giants = 3;
  EXPECT_EQ(system2line(r, 2).text(),
            "Vesselmoor         0503 A788899-C N Ri Ag Cx        723 Qn A\n");
}

TEST(System2Line, RefusesWhatNoLineHolds) {
  struct Case {
    const char *label;
    int format;
    void (*change)(system_record &);
  };
  // The limits follow from the columns. Column and row have two digits, so 100 and -1 do not fit.
  // Format 2 has one digit for each count, 0 to 9, where format 1 has flags for 0 or 1 and no
  // place for lead_digit. A '#' matters in format 2 because the name comes first there and the
  // line would read as a comment; in format 1 the hex number stands before it.
  const Case cases[] = {
      {"a newline in the name", 1,
       [](system_record &r) { set_text(r.name, "Vessel\nmoor"); }},
      {"a carriage return in the remarks", 2,
       [](system_record &r) { set_text(r.remarks, "Ri\r"); }},
      {"a blank after the profile", 1,
       [](system_record &r) { set_text(r.profile, "A788 "); }},
      {"a name without its terminator", 1,
       [](system_record &r) { r.name.fill('x'); }},
      {"column 100", 1, [](system_record &r) { r.column = 100; }},
      {"row -1", 2, [](system_record &r) { r.row = -1; }},
      {"a zero byte as the base", 1, [](system_record &r) { r.base = '\0'; }},
      {"a tab as the zone", 2, [](system_record &r) { r.zone = '\t'; }},
      {"a pair code of one character", 1,
       [](system_record &r) { set_text(r.pair_code, "Q"); }},
      {"a pair code beyond ASCII", 2,
       [](system_record &r) { set_text(r.pair_code, "\xc3\xa9"); }},
      {"ten gas giants in format 2", 2,
       [](system_record &r) { r.gas_giants = 10; }},
      {"a negative first digit in format 2", 2,
       [](system_record &r) { r.lead_digit = -1; }},
      {"two gas giants in format 1", 1,
       [](system_record &r) { r.gas_giants = 2; }},
      {"a P count of 2 in format 1", 1,
       [](system_record &r) { r.p_count = 2; }},
      {"a first digit in format 1", 1,
       [](system_record &r) { r.lead_digit = 1; }},
      {"a name that begins with # in format 2", 2,
       [](system_record &r) { set_text(r.name, "#Hash"); }},
      {"format 3", 3, [](system_record & /*r*/) {}},
  };
  for (const Case &c : cases) {
    system_record r = plain();
    c.change(r);
    const written_line line = system2line(r, c.format);
    EXPECT_FALSE(line.refusal.empty()) << c.label;
    EXPECT_EQ(line.size, 0u) << c.label;
  }
  // What format 1 refuses for a '#', format 2 takes, and the other way
  // about for the digits.
  system_record r = plain();
  set_text(r.name, "#Hash");
  EXPECT_EQ(system2line(r, 1).refusal, "");
  r = plain();
  // Nine is the largest count that one digit can hold, next to the ten refused above.
  r.gas_giants = 9;
  EXPECT_EQ(system2line(r, 2).refusal, "");
}

// Records of every kind the writer may meet: texts of the bytes that the
// parser and the line treat specially, numbers around their ranges.
system_record any_record(std::mt19937 &rng) {
  const auto pick = [&](std::string_view choices) {
    return choices[rng() % choices.size()];
  };
  const auto text = [&](std::size_t most) {
    std::string t;
    for (auto n = rng() % (most + 1); n > 0; --n) {
      t += pick("ab Z#\t\\()\xc3\xa9~\n\r-0");
    }
    return t;
  };
  system_record r{};
  set_text(r.name, text(18));
  set_text(r.profile, text(9));
  set_text(r.remarks, text(15));
  // Gives -2 to 101, so values on both sides of the range 0 to 99 turn up. The cast comes before
  // the subtraction because the generator's numbers are unsigned and could not go below zero.
  r.column = static_cast<int>(rng() % 104) - 2;
  r.row = static_cast<int>(rng() % 104) - 2;
  r.base = pick(" NDSWABx\t\x7f\xc3");
  r.zone = pick(" ARar\0");
  r.pair_code = {pick(" Qn-\x01"), pick(" Qn-\x01"), '\0'};
  // Gives -1 to 10, one step beyond a single digit at either end.
  r.lead_digit = static_cast<int>(rng() % 12) - 1;
  r.p_count = static_cast<int>(rng() % 12) - 1;
  r.gas_giants = static_cast<int>(rng() % 12) - 1;
  return r;
}

// The arrays are compared whole, including the bytes after the terminator, so the parser must
// leave those zero just as set_text does.
bool same(const system_record &a, const system_record &b) {
  return a.name == b.name && a.column == b.column && a.row == b.row &&
         a.profile == b.profile && a.base == b.base && a.remarks == b.remarks &&
         a.lead_digit == b.lead_digit && a.p_count == b.p_count &&
         a.gas_giants == b.gas_giants && a.pair_code == b.pair_code &&
         a.zone == b.zone;
}

TEST(System2Line, ParsingWhatItWritesGivesTheRecordBack) {
  std::mt19937 rng(2026);
  int written = 0;
  for (int i = 0; i < 200000; ++i) {
    // Even rounds use format 1 and odd rounds format 2, 100000 of each.
    const int format = 1 + i % 2;
    system_record r = any_record(rng);
    if (format == 1) {
      // Format 1 holds no first digit, and flags for at most 1.
      r.lead_digit = 0;
      // Without this, format 1 would refuse most random records and few would reach the parser. A
      // count of -1 becomes 0, and 10 becomes 1.
      r.gas_giants = std::min(std::max(r.gas_giants, 0), 1);
      r.p_count = std::min(std::max(r.p_count, 0), 1);
    }
    const written_line line = system2line(r, format);
    if (!line.refusal.empty()) {
      // A refusal is a proper answer here; the round trip is promised only for lines that were
      // written.
      continue;
    }
    ++written;
    // The size includes the newline, hence one more than the length of the format.
    ASSERT_EQ(line.size, format_length(format) + 1);
    const parsed_line back = parse_line(line.text(), format);
    ASSERT_EQ(back.kind, line_kind::system) << line.text();
    ASSERT_TRUE(same(back.record, r))
        << "format " << format << ": \"" << line.text() << '"';
  }
  // Enough of them are written for the proof to mean something.
  EXPECT_GT(written, 2000);
}

}  // namespace
