// What the maps draw of a converted row, asked of the maps' own rules,
// against what the published row means: for a table of hard rows, and for
// every row of the bundled sample sector.
#include "convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "layouts.h"
#include "record_writer.h"

namespace {

// What the maps show of a record, in letters: N naval base, S scout
// base, W way station, D depot.
std::string bases_shown(const system_record &r) {
  // The letters are appended in the fixed order N, S, W, D, and the expected strings of the tables
  // and of meaning_of are compared with them as they stand. A record with the code for a naval and
  // a scout base gives "NS", so an expected "SN" would fail.
  std::string out;
  out += has_naval_base(r.base) ? "N" : "";
  out += has_scout_base(r.base) ? "S" : "";
  out += has_scout_way_station(r.base) ? "W" : "";
  out += has_naval_depot(r.base) ? "D" : "";
  return out;
}

// Fills in the cells that these tests vary and leaves the others as a new row has them. The hex
// and the name are fixed, and "0101" agrees with the place {1, 1} that the callers hand to
// convert_row beside the row.
published_row row_of(std::string_view profile, std::string_view bases,
                     std::string_view remarks, std::string_view zone,
                     std::string_view pbg) {
  published_row row;
  row.cells[static_cast<std::size_t>(row_field::hex)] = "0101";
  row.cells[static_cast<std::size_t>(row_field::name)] = "Tester";
  row.cells[static_cast<std::size_t>(row_field::profile)] = profile;
  row.cells[static_cast<std::size_t>(row_field::bases)] = bases;
  row.cells[static_cast<std::size_t>(row_field::remarks)] = remarks;
  row.cells[static_cast<std::size_t>(row_field::zone)] = zone;
  row.cells[static_cast<std::size_t>(row_field::pbg)] = pbg;
  return row;
}

// The facts that a file is told of, in their order.
std::vector<file_fact> facts_of(const file_tally &t) {
  // Walks the tally by index and turns each index back into a fact, so the result is in the order
  // of the enumeration. The tables compare whole vectors: a row that expects two facts has to list
  // them in that same order, as long_remarks before added_hi.
  std::vector<file_fact> facts;
  for (std::size_t i = 0; i < file_facts; ++i) {
    if (t.facts[i].rows > 0) {
      facts.push_back(static_cast<file_fact>(i));
    }
  }
  return facts;
}

// The empty braces make every element false. Comparing the whole array with it checks in one go
// that no kind of difference at all was told for a row.
constexpr std::array<bool, otherwise_kinds> no_difference{};

// What the maps are to show of the remarks of a row: in capitals, the
// text map's capital label, the PostScript map's capital name, and the
// remarks written.
struct remarks_row {
  const char *label;
  // The fifth character is the population digit, which alone can put a "Hi" into the written
  // remarks: "A788999-C" has 9 there and gains one, "A788599-C" has 5 and does not.
  const char *profile;
  const char *remarks;
  // Expected of name_is_emphasised. It is true where "Hi" is written, be it published or added,
  // and false for a code that merely contains those letters, as "(Hiver)".
  bool capitals;
  // "Cp" is shown as "Capitol", "Cs" and "Cx" as "CAPITOL", and a row with both "Cp" and "Cx"
  // takes the capitals. The empty string stands for no label.
  const char *capital_label;
  bool capital;
  // "Hi" comes first, then the capital's code, then the plain codes in their published order, and
  // last those of owners and in brackets, as far as 15 bytes go. "Hi Ag Ri In Ni" is 14 bytes, and
  // " Lo" would make it 17, so the rest is left out.
  const char *written;
  std::vector<file_fact> facts;
};

// clang-format off
const remarks_row remarks_rows[] = {
    {"Hi at a low population", "A788599-C", "Ag Hi", true, "", false, "Hi Ag", {}},
    {"population 9 and no H", "A788999-C", "Ag", true, "", false, "Hi Ag", {file_fact::added_hi}},
    {"population A and another H code", "A788A99-C", "Ho Ag", true, "", false, "Hi Ho Ag", {file_fact::added_hi}},
    {"population B and no Hi", "A788B99-C", "Ht", true, "", false, "Hi Ht", {file_fact::added_hi}},
    {"population B, remarks full", "A788B99-C", "Ag Ri In Ni Lo Po Ht", true, "", false, "Hi Ag Ri In Ni", {file_fact::long_remarks, file_fact::added_hi}},
    {"a low population and H codes", "A788599-C", "Ht Ho", false, "", false, "Ht Ho", {}},
    {"a code with Hi in it", "A788599-C", "(Hiver) Ag", false, "", false, "Ag", {file_fact::misread_remark}},
    {"a lower-case population digit", "A788a99-C", "", false, "", false, "", {}},
    {"an unknown population", "A788?99-C", "", false, "", false, "", {}},
    {"a profile of five, population 9", "A7889", "", true, "", false, "Hi", {file_fact::odd_profile, file_fact::added_hi}},
    {"a subsector capital", "A788599-C", "Ag Cp", false, "Capitol", true, "Ca Ag", {}},
    {"a sector capital", "A788599-C", "Cs", false, "CAPITOL", true, "Cx", {}},
    {"an imperial capital", "A788599-C", "Cx", false, "CAPITOL", true, "Cx", {}},
    {"both capitals", "A788599-C", "Cp Cx", false, "CAPITOL", true, "Cx", {}},
    {"a C code before the capital", "A788599-C", "Cr Ag Cp", false, "Capitol", true, "Ca Cr Ag", {}},
    {"a code with Ca in it", "A788599-C", "(Cadmus) Ag", false, "", false, "Ag", {file_fact::misread_remark}},
    {"a code with Cx in it", "A788599-C", "[Cxar]", false, "", false, "", {file_fact::misread_remark}},
    {"a capital's code with Cx in it", "A788599-C", "Cp [Cxar]", false, "Capitol", true, "Ca [Cxar]", {}},
    {"capital and high last, remarks full", "A788A99-C", "Ri Ag In Ph Pz Va Cs Hi", true, "CAPITOL", true, "Hi Cx Ri Ag In", {file_fact::long_remarks}},
    {"codes of owners last", "A788599-C", "O:1910 Ag (Qel Varn) Ri", false, "", false, "Ag Ri O:1910", {file_fact::long_remarks}},
    {"blanks in brackets", "A788599-C", "Ag (Qel Var) Ri", false, "", false, "Ag Ri (Qel Var)", {}},
    {"nested brackets", "A788599-C", "{[a b] c} Ag", false, "", false, "Ag {[a b] c}", {}},
    {"one-letter codes", "A788599-C", "X Ag Y", false, "", false, "X Ag Y", {}},
    {"control characters between codes", "A788599-C", "Ag\tRi\x01Ni", false, "", false, "Ag Ri Ni", {}},
    {"a control character in brackets", "A788599-C", "Ag {1 \tV }", false, "", false, "Ag {1  V }", {}},
    {"a bracket left open, a control last", "A788599-C", "Ag (Qel\x01", false, "", false, "Ag (Qel", {}},
    {"exactly 15 bytes", "A788599-C", "Ag Ri In Ni Loo", false, "", false, "Ag Ri In Ni Loo", {}},
    {"16 bytes", "A788599-C", "Ag Ri In Ni Looo", false, "", false, "Ag Ri In Ni", {file_fact::long_remarks}},
};
// clang-format on

TEST(ConvertTest, RemarksReadAsTheDataMeans) {
  // The tally is made anew for each row. Facts add up in it, so one kept for the whole table would
  // show the facts of earlier rows in later ones.
  for (const remarks_row &h : remarks_rows) {
    file_tally tally;
    // Bases and zone are left empty and the digits are plain zeros, so the facts found can come
    // from the profile and the remarks alone.
    const published_row row = row_of(h.profile, "", h.remarks, "", "000");
    const converted_row c =
        convert_row(row, {1, 1}, base_spelling::current, 2, tally);
    const system_record &r = c.record;
    EXPECT_EQ(name_is_emphasised(r), h.capitals) << h.label;
    EXPECT_EQ(ascii_capital_label(r.remarks), h.capital_label) << h.label;
    EXPECT_EQ(ps_is_capital(r.remarks), h.capital) << h.label;
    // The comparison runs to the first zero byte, so a blank left behind at the end fails too: "Ag
    // (Qel" followed by a control character has to come out as "Ag (Qel" and nothing more.
    EXPECT_STREQ(r.remarks.data(), h.written) << h.label;
    EXPECT_EQ(facts_of(tally), h.facts) << h.label;
    EXPECT_EQ(c.otherwise, no_difference) << h.label;
    // An empty refusal means that the converted record can also be written as a line of format 2,
    // which the checks on the record alone would not tell.
    EXPECT_TRUE(system2line(r, 2).refusal.empty()) << h.label;
  }
}

// What the maps are to show of a row's bases.
struct bases_row {
  const char *bases;
  // One letter can mean different things in the two spellings, so the table asks some twice: "2"
  // has no mark in the current one and is a naval and a scout base in the older.
  base_spelling spelling;
  const char *shown;     // as bases_shown writes them
  // True when a base that the maps know is dropped because no single code shows the whole
  // combination: "KD" shows the naval base and loses the depot. A letter with no mark, as the M of
  // "KM", does not set it.
  bool told;             // the row is told that they show otherwise
  // A letter can be shown and counted at once. In the older spelling "F" draws a naval base and is
  // still counted here, while "G" draws one and is not.
  const char *unmarked;  // the letters counted for the file
};

constexpr base_spelling now = base_spelling::current;
constexpr base_spelling older = base_spelling::older;

// clang-format off
const bases_row bases_rows[] = {
    {"", now, "", false, ""}, {"-", now, "", false, ""},
    {"N", now, "N", false, ""}, {"K", now, "N", false, ""},
    {"S", now, "S", false, ""}, {"W", now, "W", false, ""},
    {"D", now, "D", false, ""}, {"NS", now, "NS", false, ""},
    {"KS", now, "NS", false, ""}, {"NW", now, "NW", false, ""},
    {"A", now, "NS", false, ""}, {"B", now, "NW", false, ""},
    {"KM", now, "N", false, "M"}, {"M", now, "", false, "M"},
    {"MM", now, "", false, "M"}, {"CRTV", now, "", false, "CRTV"},
    {"Z", now, "", false, "Z"}, {"2", now, "", false, "2"},
    {"KD", now, "N", true, ""}, {"SW", now, "S", true, ""},
    {"WD", now, "W", true, ""}, {"SD", now, "S", true, ""},
    {"NSW", now, "NS", true, ""}, {"NSD", now, "NS", true, ""},
    {"A", older, "NS", false, ""}, {"2", older, "NS", false, ""},
    {"B", older, "NW", false, ""}, {"F", older, "N", false, "F"},
    {"Z", older, "N", false, "Z"}, {"G", older, "N", false, ""},
    {"J", older, "N", false, ""}, {"L", older, "N", false, ""},
    {"P", older, "N", false, ""}, {"H", older, "N", false, "H"},
    {"Q", older, "", false, "Q"}, {"U", older, "", false, "U"},
    {"X", older, "W", false, ""}, {"Y", older, "D", false, ""},
    {"N", older, "N", false, ""}, {"K", older, "N", false, ""},
    {"S", older, "S", false, ""}, {"W", older, "W", false, ""},
    {"D", older, "D", false, ""}, {"M", older, "", false, "M"},
    {"C", older, "", false, "C"}, {"E", older, "", false, "E"},
    {"O", older, "", false, "O"}, {"R", older, "", false, "R"},
    {"T", older, "", false, "T"}, {"V", older, "", false, "V"},
};
// clang-format on

TEST(ConvertTest, BasesShowAsTheDataMeans) {
  for (const bases_row &h : bases_rows) {
    // Many letters stand in the table once for each spelling, so a failure has to say which of the
    // two it was.
    const std::string label =
        std::string(h.bases) + (h.spelling == older ? " (older)" : "");
    file_tally tally;
    const published_row row = row_of("A788599-C", h.bases, "", "", "000");
    const converted_row c = convert_row(row, {1, 1}, h.spelling, 2, tally);
    EXPECT_EQ(bases_shown(c.record), h.shown) << label;
    EXPECT_EQ(c.otherwise[static_cast<std::size_t>(shown_otherwise::bases)],
              h.told)
        << label;
    // The counts are indexed by the character itself, so walking them gives the unmarked letters
    // in byte order, each one once.
    std::string unmarked;
    for (std::size_t b = 0; b < tally.unmarked_rows.size(); ++b) {
      if (tally.unmarked_rows[b] > 0) {
        // A letter counts once for a row however often the row has it: "MM" must give 1, not 2.
        EXPECT_EQ(tally.unmarked_rows[b], 1u) << label;
        unmarked += static_cast<char>(b);
      }
    }
    // Sorted to match the byte order in which the letters were gathered above, so the table may
    // list them in any order.
    std::string expected = h.unmarked;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unmarked, expected) << label;
    // A file fact is expected just when some letter has no mark. A combination shown in part is
    // told through the row's own flag instead: "KD" sets the flag and leaves the facts empty.
    EXPECT_EQ(facts_of(tally).empty(), expected.empty()) << label;
    EXPECT_TRUE(system2line(c.record, 2).refusal.empty()) << label;
  }
}

// What the maps are to show of a row's profile, zone and digits.
struct marks_row {
  const char *label;
  // A view and not a C string, because one case is cut out of a longer text and has no zero byte
  // after its last character. Code that read on to a terminator would take in the character behind
  // it.
  std::string_view profile;
  const char *zone;
  const char *pbg;
  // Nine characters whatever was given: a short profile is filled up with '?', a long one is cut,
  // and a byte that cannot stand in a profile becomes one '?'. A letter of two bytes in UTF-8
  // therefore leaves two of them.
  const char *profile_written;
  // Decided by single characters of the profile: a second character of 0 makes asteroids, even in
  // "E0", and otherwise a fourth of 0 makes a desert. An unknown fourth character counts as
  // liquid, as the profile of three characters shows.
  world_kind world;
  char starport;
  zone_kind zone_shown;
  // Follows the third digit after conversion. "10X" has its X written as 0 and shows none, while
  // "B0A" has its A written as 9 and shows one.
  bool gas_giant;
  // Missing digits are filled with 0 at the end, so "12" gives "120". A letter of ten or more
  // becomes 9, an unknown character 0, and digits past the third are dropped.
  const char *digits;  // the three written
  std::vector<file_fact> facts;
};

constexpr world_kind liquid = world_kind::liquid;
constexpr zone_kind none = zone_kind::none;

// clang-format off
const marks_row marks_rows[] = {
    {"a world with liquid", "A788599-C", "", "000", "A788599-C", liquid, 'A', none, false, "000", {}},
    {"an asteroid belt", "B000599-C", "", "000", "B000599-C", world_kind::asteroids, 'B', none, false, "000", {}},
    {"a desert", "C780599-C", "", "000", "C780599-C", world_kind::desert, 'C', none, false, "000", {}},
    {"a profile of four", "D780", "", "000", "D780?????", world_kind::desert, 'D', none, false, "000", {file_fact::odd_profile}},
    {"a profile of two", "E0", "", "000", "E0???????", world_kind::asteroids, 'E', none, false, "000", {file_fact::odd_profile}},
    // Three characters of a longer text: what follows them is no part of it.
    {"a profile of three", std::string_view("A700").substr(0, 3), "", "000", "A70??????", liquid, 'A', none, false, "000", {file_fact::odd_profile}},
    {"no profile", "", "", "000", "?????????", liquid, '?', none, false, "000", {file_fact::odd_profile}},
    {"a profile too long", "A788599-CX", "", "000", "A788599-C", liquid, 'A', none, false, "000", {file_fact::odd_profile}},
    {"a blank in the profile", "A78 599-C", "", "000", "A78?599-C", liquid, 'A', none, false, "000", {file_fact::profile_chars}},
    {"a control in the profile", "A78\x7f" "599-C", "", "000", "A78?599-C", liquid, 'A', none, false, "000", {file_fact::profile_chars}},
    {"beyond ASCII in the profile", "\xc3\x89" "88599-C", "", "000", "??88599-C", liquid, '?', none, false, "000", {file_fact::profile_chars}},
    {"zone A", "A788599-C", "A", "000", "A788599-C", liquid, 'A', zone_kind::amber, false, "000", {}},
    {"zone U", "A788599-C", "U", "000", "A788599-C", liquid, 'A', zone_kind::amber, false, "000", {}},
    {"zone R", "A788599-C", "R", "000", "A788599-C", liquid, 'A', zone_kind::red, false, "000", {}},
    {"zone F", "A788599-C", "F", "000", "A788599-C", liquid, 'A', zone_kind::red, false, "000", {}},
    {"zone -", "A788599-C", "-", "000", "A788599-C", liquid, 'A', none, false, "000", {}},
    {"zone Q", "A788599-C", "Q", "000", "A788599-C", liquid, 'A', none, false, "000", {file_fact::unknown_zone}},
    {"zone a", "A788599-C", "a", "000", "A788599-C", liquid, 'A', none, false, "000", {file_fact::unknown_zone}},
    {"three gas giants", "A788599-C", "", "703", "A788599-C", liquid, 'A', none, true, "703", {}},
    {"one gas giant", "A788599-C", "", "001", "A788599-C", liquid, 'A', none, true, "001", {}},
    {"nine gas giants", "A788599-C", "", "109", "A788599-C", liquid, 'A', none, true, "109", {}},
    {"none", "A788599-C", "", "100", "A788599-C", liquid, 'A', none, false, "100", {}},
    {"unknown gas giants", "A788599-C", "", "10X", "A788599-C", liquid, 'A', none, false, "100", {file_fact::unknown_digit}},
    {"unknown, as ?", "A788599-C", "", "?1?", "A788599-C", liquid, 'A', none, false, "010", {file_fact::unknown_digit}},
    {"unknown, in lower case", "A788599-C", "", "1x2", "A788599-C", liquid, 'A', none, true, "102", {file_fact::unknown_digit}},
    {"ten or more", "A788599-C", "", "B0A", "A788599-C", liquid, 'A', none, true, "909", {file_fact::high_digit}},
    {"two digits only", "A788599-C", "", "12", "A788599-C", liquid, 'A', none, false, "120", {file_fact::short_digits}},
    {"four digits", "A788599-C", "", "1234", "A788599-C", liquid, 'A', none, true, "123", {}},
    {"no digits", "A788599-C", "", "", "A788599-C", liquid, 'A', none, false, "000", {}},
};
// clang-format on

TEST(ConvertTest, MarksShowAsTheDataMeans) {
  for (const marks_row &h : marks_rows) {
    file_tally tally;
    const published_row row = row_of(h.profile, "", "", h.zone, h.pbg);
    const converted_row c =
        convert_row(row, {1, 1}, base_spelling::current, 2, tally);
    const system_record &r = c.record;
    EXPECT_STREQ(r.profile.data(), h.profile_written) << h.label;
    EXPECT_EQ(world_of(r), h.world) << h.label;
    EXPECT_EQ(starport_of(r), h.starport) << h.label;
    EXPECT_EQ(zone_of(r.zone), h.zone_shown) << h.label;
    EXPECT_EQ(has_gas_giant(r), h.gas_giant) << h.label;
    // Adding '0' gives a readable digit just for values from 0 to 9, which the conversion keeps to
    // by writing 9 for anything higher. The order is that of the published cell.
    const std::string digits = {static_cast<char>('0' + r.lead_digit),
                                static_cast<char>('0' + r.p_count),
                                static_cast<char>('0' + r.gas_giants)};
    EXPECT_EQ(digits, h.digits) << h.label;
    EXPECT_EQ(facts_of(tally), h.facts) << h.label;
    EXPECT_EQ(c.otherwise, no_difference) << h.label;
    EXPECT_TRUE(system2line(r, 2).refusal.empty()) << h.label;
  }
}

// A hex is exactly four digits with neither half 00. There is no upper bound at this point: "9999"
// is read although the sector's last hex is "3240".
TEST(ConvertTest, HexesOnTheMaps) {
  struct Case {
    const char *hex;
    bool read;
  };
  const Case cases[] = {
      {"0101", true},  {"3240", true},  {"9999", true}, {"0100", false},
      {"0001", false}, {"0000", false}, {"101", false}, {"01011", false},
      {"01a1", false}, {" 101", false}, {"", false},    {"-101", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(read_hex(c.hex).has_value(), c.read) << c.hex;
  }
  const auto place = read_hex("1234");
  // Has to stop the test here when nothing was read, since the lines below look into the optional.
  // Its first two digits are the column and its last two the row.
  ASSERT_TRUE(place);
  EXPECT_EQ(place->column, 12);
  EXPECT_EQ(place->row, 34);
}

// What the data of a row of the sample means, read here on its own.
struct meant {
  // These values are worked out from the published cells without calling the conversion, so a
  // mistake in convert_row is not repeated on the expected side.
  bool capitals = false;
  std::string label;
  std::string bases;
  zone_kind zone = zone_kind::none;
  bool gas_giant = false;
};

// Expects a profile of at least five characters, as its fifth is looked at directly.
meant meaning_of(const published_row &row) {
  meant m;
  // The codes are split at blanks and compared whole, so a longer code that begins with the same
  // letters does not count as one of them.
  std::istringstream codes{std::string(row[row_field::remarks])};
  for (std::string code; codes >> code;) {
    m.capitals = m.capitals || code == "Hi";
    // A sector's or imperial capital replaces a label already set, while "Cp" sets one just when
    // there is none. The outcome is the same in whichever order the codes come.
    if (code == "Cs" || code == "Cx") {
      m.label = "CAPITOL";
    } else if (code == "Cp" && m.label.empty()) {
      m.label = "Capitol";
    }
  }
  const std::string_view profile = row[row_field::profile];
  // A population digit of 9 or any letter in this list draws the name in capitals even without
  // "Hi". Lower-case letters are not in it, in keeping with the table's row for "a".
  m.capitals = m.capitals ||
               std::string_view("9ABCDEFGHJKLMNPQRSTUVWXYZ").find(profile[4]) !=
                   std::string_view::npos;
  const std::string_view b = row[row_field::bases];
  const auto has = [&](std::string_view any) {
    return b.find_first_of(any) != std::string_view::npos;
  };
  // N and K are both naval bases. The letters are put together in the order that bases_shown uses,
  // since the two strings are compared directly.
  m.bases = std::string(has("NK") ? "N" : "") + (has("S") ? "S" : "") +
            (has("W") ? "W" : "") + (has("D") ? "D" : "");
  const std::string_view z = row[row_field::zone];
  m.zone = z == "A" || z == "U"   ? zone_kind::amber
           : z == "R" || z == "F" ? zone_kind::red
                                  : zone_kind::none;
  const std::string_view pbg = row[row_field::pbg];
  // Just a third character from 1 to 9 counts. A 0, an unknown character or a cell of another
  // length means that no gas giant is expected.
  m.gas_giant = pbg.size() == 3 && pbg[2] >= '1' && pbg[2] <= '9';
  return m;
}

TEST(ConvertTest, TheSampleSectorDrawsAsItsDataMeans) {
  std::ifstream in(std::string(QUORIN_DATA) + "/sample.tab");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // With comments and blank lines left out, the header is the first line kept, and every line
    // after it is a row.
    if (!is_skipped(line)) {
      lines.push_back(line);
    }
  }
  // A file that cannot be opened gives no lines, and the loop below would then pass without
  // checking anything.
  ASSERT_GT(lines.size(), 10u);
  std::vector<layout_finding> found;
  const tab_header header = read_tab_header(lines[0], found);
  ASSERT_TRUE(found.empty());
  file_tally tally;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    published_row row;
    // The reader returns something that tests as true when it fails, so false is the good outcome
    // here.
    ASSERT_FALSE(read_tab_row(header, lines[i], row)) << lines[i];
    const auto hex = read_hex(row[row_field::hex]);
    ASSERT_TRUE(hex) << lines[i];
    const converted_row c =
        convert_row(row, *hex, base_spelling::current, i, tally);
    const system_record &r = c.record;
    const meant m = meaning_of(row);
    EXPECT_EQ(name_is_emphasised(r), m.capitals) << lines[i];
    EXPECT_EQ(ascii_capital_label(r.remarks), m.label) << lines[i];
    // The PostScript map has one kind of capital where the text map has two labels, so the row
    // counts as one if there is any label.
    EXPECT_EQ(ps_is_capital(r.remarks), !m.label.empty()) << lines[i];
    // A combination that no base code shows is told.
    EXPECT_TRUE(bases_shown(r) == m.bases ||
                c.otherwise[static_cast<std::size_t>(shown_otherwise::bases)])
        << lines[i];
    EXPECT_EQ(zone_of(r.zone), m.zone) << lines[i];
    EXPECT_EQ(has_gas_giant(r), m.gas_giant) << lines[i];
    EXPECT_EQ(starport_of(r), row[row_field::profile][0]) << lines[i];
    EXPECT_EQ(r.column,
              std::stoi(std::string(row[row_field::hex]).substr(0, 2)));
    EXPECT_EQ(r.row, std::stoi(std::string(row[row_field::hex]).substr(2)));
  }
}

TEST(ConvertTest, NamesAndProfilesAsAListHoldsThem) {
  struct Case {
    const char *given;
    const char *written;
    // The limit is 18 bytes, counted after a blank is put before a '#'. "#Eighteen letters!" is 18
    // bytes and becomes 19, so it loses its last character and has both facts told.
    std::vector<file_fact> facts;  // what the file is told of it
  };
  const Case cases[] = {
      {"Ravensworth Landing", "Ravensworth Landin", {file_fact::long_name}},
      {"Ravensworth Lande\xc3\xa9",
       "Ravensworth Lande",
       {file_fact::long_name}},
      {"Seventeen letters", "Seventeen letters", {}},
      {"Eighteen letters!!", "Eighteen letters!!", {}},
      {"Cut at a blank x y", "Cut at a blank x y", {}},
      {"Cut after a blank xy", "Cut after a blank", {file_fact::long_name}},
      {"#Hashford", " #Hashford", {file_fact::hash_name}},
      {"#Seventeen letter", " #Seventeen letter", {file_fact::hash_name}},
      {"#Eighteen letters!",
       " #Eighteen letters",
       {file_fact::long_name, file_fact::hash_name}},
      {"Tab\there", "Tab?here", {file_fact::name_controls}},
      {".", "", {}},
      {"-", "", {}},
  };
  for (const Case &c : cases) {
    file_tally tally;
    system_record r{};
    convert_name(c.given, r, 3, 7, tally);
    // A cut never leaves half a character or a blank at the end. "Ravensworth Lande" is 17 bytes
    // and the accented letter after it takes two, so the 18th byte would split it and the name
    // stops at 17.
    EXPECT_STREQ(r.name.data(), c.written) << c.given;
    // Goes through all the facts, so one told without cause fails just as a missing one does, and
    // the count has to be exactly 1.
    for (std::size_t i = 0; i < file_facts; ++i) {
      const bool told = std::find(c.facts.begin(), c.facts.end(),
                                  static_cast<file_fact>(i)) != c.facts.end();
      EXPECT_EQ(tally.facts[i].rows, told ? 1u : 0u) << c.given << " " << i;
    }
  }
}

}  // namespace
