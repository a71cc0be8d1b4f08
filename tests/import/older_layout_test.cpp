// The older layout, row by row: files that place their fields in other
// columns, a file in two halves, a key of columns in the comments, and
// rows that cannot be anchored.
#include "older_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Where a row's fields start, by column from 1, as editors count them.
struct shape {
  const char *label;
  std::size_t hex, profile, base, remarks, zone, pbg, allegiance, stars;
};

// The shapes that the published files of the layout have: the hex from
// column 14 to 27, one or two blanks before the profile and after it,
// the three digits from column 51 to 76.
constexpr shape shapes[] = {
    {"hex at 14, two blanks before the base", 14, 19, 30, 32, 48, 51, 55, 58},
    {"hex at 15, one blank before the base", 15, 20, 30, 32, 49, 52, 56, 59},
    {"hex at 17, two blanks before the profile", 17, 23, 34, 36, 55, 58, 62,
     65},
    {"hex at 20, where format 2 has it", 20, 25, 35, 37, 57, 60, 64, 67},
    {"hex at 21", 21, 26, 37, 39, 60, 63, 67, 70},
    {"hex at 22, wide remarks", 22, 27, 37, 39, 66, 69, 73, 76},
    {"hex at 27, digits at 76", 27, 33, 43, 45, 73, 76, 80, 83},
};

// A row's fields, in the order of the layout.
struct fields {
  std::string name, hex, profile, base, remarks, zone, pbg, allegiance, stars;
  bool operator==(const fields &) const = default;
};

std::ostream &operator<<(std::ostream &out, const fields &f) {
  return out << '[' << f.name << '|' << f.hex << '|' << f.profile << '|'
             << f.base << '|' << f.remarks << '|' << f.zone << '|' << f.pbg
             << '|' << f.allegiance << '|' << f.stars << ']';
}

// A line with each text at its column, blanks between; a name too long
// for its place runs up to the hex, as published names do.
std::string at_columns(const shape &s, const fields &f) {
  std::string line;
  const auto put = [&](std::size_t column, const std::string &text) {
    if (line.size() < column - 1) {
      line.resize(column - 1, ' ');
    }
    line += text;
  };
  put(1, f.name.substr(0, s.hex - 1));
  put(s.hex, f.hex);
  put(s.profile, f.profile);
  put(s.base, f.base);
  put(s.remarks, f.remarks);
  put(s.zone, f.zone);
  put(s.pbg, f.pbg);
  put(s.allegiance, f.allegiance);
  put(s.stars, f.stars);
  return line;
}

fields read_back(const published_row &row) {
  const auto f = [&](row_field x) { return std::string(row[x]); };
  return {f(row_field::name),  f(row_field::hex),        f(row_field::profile),
          f(row_field::bases), f(row_field::remarks),    f(row_field::zone),
          f(row_field::pbg),   f(row_field::allegiance), f(row_field::stars)};
}

// Reads the lines of a file as the importer does: the places from its
// first lines, then each line, a key line or a row.
struct read_file {
  std::vector<fields> rows;
  std::vector<old_anchor> anchors;
};

read_file read_all(const std::vector<std::string> &lines) {
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  old_places places = place_old_fields(views);
  read_file out;
  for (const std::string &line : lines) {
    if (take_old_key(line, places)) {
      continue;
    }
    published_row row;
    layout_finding problem;
    old_anchor anchor = old_anchor::digits;
    if (read_old_row(places, line, row, problem, anchor) == old_line::row) {
      out.rows.push_back(read_back(row));
      out.anchors.push_back(anchor);
    }
  }
  return out;
}

// Rows of every kind: a base and a zone, none of either and a single
// code, a capital's code; a name that runs up to the hex.
const std::vector<fields> rows = {
    {"Vesselmoor", "0101", "A788899-C", "N", "Ri Ag Cp", "A", "703", "Qn",
     "G2 V"},
    {"Hollin", "0103", "C430698-8", "", "Ag", "", "400", "Qn", "K1 V"},
    {"Tamsin Bright Deep", "0406", "A9A6A87-E", "Z", "Hi In Cx", "R", "923",
     "Na", "F7 V M3 V"},
    {"Quill", "0104", "E000310-6", "S", "As Lo", "-", "1?1", "--", ""},
};

TEST(OlderLayoutTest, EachShapeReadsEveryField) {
  for (const shape &s : shapes) {
    std::vector<std::string> lines = {"THE QUILLON REACH SECTOR", ""};
    for (const fields &f : rows) {
      lines.push_back(at_columns(s, f));
    }
    lines.push_back("4 systems");
    const read_file read = read_all(lines);
    ASSERT_EQ(read.rows.size(), rows.size()) << s.label;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      fields want = rows[i];
      want.name = want.name.substr(0, s.hex - 1);
      while (want.name.ends_with(' ')) {
        want.name.pop_back();
      }
      EXPECT_EQ(read.rows[i], want) << s.label << "\n" << lines[2 + i];
      EXPECT_EQ(read.anchors[i], old_anchor::digits) << s.label;
    }
  }
}

// A file of two halves, each with its own columns: a row of the second
// without digits has its allegiance read where the rows of its half
// have theirs.
TEST(OlderLayoutTest, AFileOfTwoHalves) {
  const shape &first = shapes[1];
  const shape &second = shapes[5];
  std::vector<std::string> lines;
  for (const fields &f : rows) {
    lines.push_back(at_columns(first, f));
  }
  lines.emplace_back("");
  const std::vector<fields> later = {
      {"Orrery", "1621", "C6A5777-9", "N", "Fl Wa Ri Co", "", "420", "Qn",
       "G2 V"},
      {"Zalmoor", "1013", "A564654-B", "S", "Ni Ag Ri", "A", "", "Qn", "G2 V"},
  };
  for (const fields &f : later) {
    lines.push_back(at_columns(second, f));
  }
  const read_file read = read_all(lines);
  ASSERT_EQ(read.rows.size(), 6u);
  EXPECT_EQ(read.rows[4], later[0]);
  EXPECT_EQ(read.rows[5], later[1]);
  EXPECT_EQ(read.anchors[4], old_anchor::digits);
  EXPECT_EQ(read.anchors[5], old_anchor::doubtful);
}

// A key in the comments, or in lines of their own, fixes the columns of
// the rows that it fits: a row with no digits is read in its place, and
// a row that the key does not fit is read by its own anchors.
TEST(OlderLayoutTest, AKeyOfColumns) {
  const shape &s = shapes[4];
  const std::vector<std::string> keys[] = {
      {"# 1-20: Name", "# 21-24: HexNbr", "# 26-34: UWP", "# 37: Bases",
       "# 39-58: Codes & Comments", "# 60: Zone", "# 63-65: PBG",
       "# 67-68: Allegiance", "# 70-79: Stellar Data"},
      {" 1-20: Name", " 21-24: Hex", " 26-34: UWP", " 37: Base",
       " 39-58: Remarks", " 60: Zone", " 63-65: PBG", " 67-68: Alleg",
       " 70-79: Stars"},
      {"#1-20:Name", "#21-24:Hex", "#26-34:UWP", "#37:Bases", "#39-58:Remarks",
       "#60:Zone", "#63-65:PBG", "#67-68:Allegiance", "#70-79:Stellar"},
  };
  const fields no_digits = {"Zalmoor", "1013", "A564654-B", "S",   "Ni Ag Ri",
                            "A",       "",     "Qn",        "G2 V"};
  for (const std::vector<std::string> &key : keys) {
    std::vector<std::string> lines = key;
    lines.push_back(at_columns(s, rows[0]));
    lines.push_back(at_columns(s, no_digits));
    lines.push_back(at_columns(shapes[0], rows[1]));
    const read_file read = read_all(lines);
    ASSERT_EQ(read.rows.size(), 3u) << key[0];
    EXPECT_EQ(read.rows[0], rows[0]) << key[0];
    EXPECT_EQ(read.rows[1], no_digits) << key[0];
    EXPECT_EQ(read.rows[2], rows[1]) << key[0];
    EXPECT_EQ(read.anchors, (std::vector{old_anchor::key, old_anchor::key,
                                         old_anchor::digits}))
        << key[0];
  }
  // What is no key line.
  old_places places;
  for (const char *line :
       {"# 0: Name", "# 20-10: Hex", "# 12 Name", "# 12: Population",
        "1-14 Name", "# Name: 1-14", "# 1234: Name"}) {
    EXPECT_FALSE(take_old_key(line, places)) << line;
  }
  EXPECT_FALSE(places.key.places_rows());
}

// A key that cannot place the rows, or that a row does not fit, leaves
// them to their own anchors: no field is lost to it.
TEST(OlderLayoutTest, KeysThatDoNotFit) {
  const shape &s = shapes[0];  // hex 14, profile 19, base 30 ...
  const std::vector<std::string> classic = {
      "# 1-13: Name", "# 14-17: Hex",        "# 19-27: UWP",
      "# 30: Bases",  "# 32-47: Remarks",    "# 48: Zone",
      "# 51-53: PBG", "# 55-56: Allegiance", "# 58-: Stellar Data"};
  struct Case {
    const char *label;
    std::vector<std::string> key;
    std::string tab;  // what a tab replaces in the first row
    old_anchor anchor;
  };
  const Case cases[] = {
      {"the key fits, its stars to the line's end", classic, "",
       old_anchor::key},
      {"fields named otherwise",
       {"# 1-13: Name", "# 14-17: Hex", "# 19-27: UWP", "# 30: Naval/Scout",
        "# 32-47: Remarks", "# 48: Amber/Red", "# 51-53: Pop. mult.",
        "# 55-56: Political affiliation", "# 58-70: Stellar Data"},
       "",
       old_anchor::digits},
      {"a hex and a profile alone",
       {"# 14-17: Hex", "# 19-27: UWP"},
       "",
       old_anchor::digits},
      {"columns that overlap",
       {"  1-25: Name", "  14-17: Hex", "  19-27: UWP", "  30: Bases"},
       "",
       old_anchor::digits},
      {"narrower than the rows",
       {"# 1-13: Name", "# 14-17: Hex", "# 19-27: UWP", "# 31: Bases",
        "# 33-40: Remarks", "# 48: Zone", "# 51-53: PBG", "# 55-56: Allegiance",
        "# 58-: Stars"},
       "",
       old_anchor::digits},
      {"a row with a tab", classic, "        ", old_anchor::digits},
      {"the profile broken down, which names no stars",
       {"# 1-13: Name", "# 14-17: Hex", "# 19-27: UWP", "# 19: Starport",
        "# 20: Size", "# 30: Bases", "# 32-47: Remarks", "# 48: Zone",
        "# 51-53: PBG", "# 55-56: Allegiance", "# 58-: Stellar"},
       "",
       old_anchor::key},
  };
  for (const Case &c : cases) {
    std::vector<std::string> lines = c.key;
    std::string first = at_columns(s, rows[0]);
    if (!c.tab.empty()) {
      first.replace(first.find(c.tab), c.tab.size(), "\t");
    }
    lines.push_back(first);
    const read_file read = read_all(lines);
    ASSERT_EQ(read.rows.size(), 1u) << c.label;
    EXPECT_EQ(read.rows[0], rows[0]) << c.label << "\n" << first;
    EXPECT_EQ(read.anchors[0], c.anchor) << c.label;
  }
}

// Three digits in the remarks are not the row's: those that the
// allegiance and the stars alone follow are; and a zone stands alone
// before them, however far.
TEST(OlderLayoutTest, DigitsInTheRemarks) {
  struct Case {
    std::vector<std::string> lines;
    fields last;  // what the last line reads as
  };
  const Case cases[] = {
      {{"Brill         0507 A8B3520-B    Fl Ni 302 Ht       710 Qn F2 V M0 D"},
       {"Brill", "0507", "A8B3520-B", "", "Fl Ni 302 Ht", "", "710", "Qn",
        "F2 V M0 D"}},
      {{at_columns(shapes[0], rows[0]), at_columns(shapes[0], rows[1]),
        "Pell          0311 B567853-A  S Ag Ni Lo Va Fl 120 Po A  312 QnLg "
        "K2 V"},
       {"Pell", "0311", "B567853-A", "S", "Ag Ni Lo Va Fl 120 Po", "A", "312",
        "QnLg", "K2 V"}},
      {{"Pell          0311 B567853-A  S Ag Ni         R       120 Qn K2 V"},
       {"Pell", "0311", "B567853-A", "S", "Ag Ni", "R", "120", "Qn", "K2 V"}},
  };
  for (const Case &c : cases) {
    const read_file read = read_all(c.lines);
    ASSERT_EQ(read.rows.size(), c.lines.size());
    EXPECT_EQ(read.rows.back(), c.last) << c.lines.back();
    EXPECT_EQ(read.anchors.back(), old_anchor::digits) << c.lines.back();
  }
}

// Rows whose reading is in doubt: no digits to anchor, or a lone letter
// that may be a base or a zone before digits out of their place.
TEST(OlderLayoutTest, RowsReadInDoubt) {
  const shape &s = shapes[0];
  std::vector<std::string> lines = {at_columns(s, rows[0]),
                                    at_columns(s, rows[1]),
                                    "Kell          1420 X5709B5-2 A 701 Qn",
                                    "Brand         1725 A755A88-E  A Hi Ga"};
  const read_file read = read_all(lines);
  ASSERT_EQ(read.rows.size(), 4u);
  EXPECT_EQ(read.rows[2], (fields{"Kell", "1420", "X5709B5-2", "A", "", "",
                                  "701", "Qn", ""}));
  EXPECT_EQ(read.rows[3], (fields{"Brand", "1725", "A755A88-E", "A", "Hi Ga",
                                  "", "", "", ""}));
  EXPECT_EQ(read.anchors[2], old_anchor::doubtful);
  EXPECT_EQ(read.anchors[3], old_anchor::doubtful);
}

// Lines that are no rows, one that looks like a row and is lost, and
// where a field that a row lacks stands.
TEST(OlderLayoutTest, LinesThatAreNoRows) {
  const std::vector<std::string> usual = {at_columns(shapes[0], rows[0])};
  const std::vector<std::string_view> views(usual.begin(), usual.end());
  old_places places = place_old_fields(views);
  EXPECT_EQ(places.group, 23u);
  published_row row;
  layout_finding problem;
  old_anchor anchor = old_anchor::digits;
  for (const char *line :
       {"", "# comment", "20 systems", "THE QUILLON REACH",
        "12345678901234567890", "Vesselmoor    0101A788899-C  A Ri",
        "90101 A788899-C  A Ri"}) {
    EXPECT_EQ(read_old_row(places, line, row, problem, anchor),
              old_line::skipped)
        << line;
  }
  EXPECT_EQ(read_old_row(places, "Survey of 1105 completed by the scouts", row,
                         problem, anchor),
            old_line::skipped);
  EXPECT_EQ(read_old_row(places, "Broken        0102 A78889-CX  A Ri", row,
                         problem, anchor),
            old_line::lost);
  EXPECT_EQ(problem.column, 19u);
  EXPECT_EQ(problem.level, finding_level::error);
  const std::string bare = "              0102 X300000-0";
  ASSERT_EQ(read_old_row(places, bare, row, problem, anchor), old_line::row);
  EXPECT_EQ(row[row_field::name], "");
  EXPECT_EQ(row[row_field::hex], "0102");
  EXPECT_EQ(row.column(row_field::remarks), bare.size());
  // A hex at the very start of the line.
  ASSERT_EQ(read_old_row(places, "0101 A788899-C  A Ri", row, problem, anchor),
            old_line::row);
  EXPECT_EQ(row[row_field::hex], "0101");
  EXPECT_EQ(row[row_field::profile], "A788899-C");
}

// Where most rows have their digits: a row with neither base nor remarks
// counts; a title with a hex, a word of nine letters and digits does not.
TEST(OlderLayoutTest, WhereMostRowsHaveTheirDigits) {
  const fields bare = {"Orrin", "0202", "B563664-9", "",    "",
                       "",      "510",  "Qn",        "K2 V"};
  const std::vector<std::string> lines = {"Charted  1105 surveyors 300 worlds",
                                          at_columns(shapes[4], bare)};
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  EXPECT_EQ(place_old_fields(views).group, 28u);
}

// Fields of one word, and digits not known: each read in its field.
TEST(OlderLayoutTest, ShortFieldsAndDigitsNotKnown) {
  const std::vector<fields> alone = {
      {"Orrin", "0202", "B563664-9", "", "Ni", "", "510", "Qn", "K2"},
      {"Vesselmoor", "0101", "A788899-C", "N", "Ri Ag", "", "X03", "Qn",
       "G2 V"},
      {"Vesselmoor", "0101", "A788899-C", "N", "Ri Ag", "", "?12", "Qn",
       "G2 V"},
  };
  for (const fields &f : alone) {
    const read_file read = read_all({at_columns(shapes[4], f)});
    ASSERT_EQ(read.rows.size(), 1u) << f;
    EXPECT_EQ(read.rows[0], f);
    EXPECT_EQ(read.anchors[0], old_anchor::digits) << f;
  }
}

// Of the words that can be the digits, the nearest to where the rows
// before had theirs; a row without digits has its allegiance read where
// it stands, a word of three letters too.
TEST(OlderLayoutTest, TheDigitsNearestTheirPlace) {
  std::vector<std::string> lines;
  for (const fields &f : rows) {
    lines.push_back(at_columns(shapes[0], f));
  }
  const fields in_place = {"Orrery", "1621", "C6A5777-9", "N",   "Fl 100 Co",
                           "",       "420",  "Qn",        "G2 V"};
  shape right = shapes[0];  // the digits one column right of their place
  ++right.pbg;
  ++right.allegiance;
  ++right.stars;
  const fields no_digits = {"Brand", "1725", "A755A88-E", "A",   "Hi Ga",
                            "",      "",     "Imp",       "G2 V"};
  shape imp = shapes[0];
  imp.allegiance = imp.pbg;
  lines.push_back(at_columns(shapes[0], in_place));
  lines.push_back(at_columns(imp, no_digits));
  lines.push_back(at_columns(right, in_place));
  const read_file read = read_all(lines);
  ASSERT_EQ(read.rows.size(), 7u);
  EXPECT_EQ(read.rows[4], in_place);
  EXPECT_EQ(read.rows[5], no_digits);
  EXPECT_EQ(read.anchors[5], old_anchor::doubtful);
  EXPECT_EQ(read.rows[6], in_place);
}

// A row of more words than any row has: the last field runs to the end.
TEST(OlderLayoutTest, ARowOfManyWords) {
  fields many = rows[0];
  for (int i = 0; i < 40; ++i) {
    many.stars += " M9 D";
  }
  const read_file read = read_all({at_columns(shapes[0], many)});
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_EQ(read.rows[0], many);
}

// The key's columns: four digits there, not five, are the hex; a field
// that ends the line with a letter of two bytes keeps the letter whole.
TEST(OlderLayoutTest, WhatTheKeysColumnsHold) {
  const read_file five =
      read_all({"# 1-9: UWP", "# 11-14: Hex", "# 16-30: Name",
                "A788899-C 0101 Vesselmoor", "C430698-8 01031 Hollin",
                "A9A6A87-E 04061"});
  ASSERT_EQ(five.rows.size(), 1u);
  EXPECT_EQ(five.rows[0].name, "Vesselmoor");
  const read_file accented =
      read_all({"# 1-20: Name", "# 21-24: Hex", "# 26-34: UWP",
                "# 36-45: Remarks", "# 47-52: Stars",
                "Tamsin              0406 A9A6A87-E Ri Ag M\u00e9t\u00e9"});
  ASSERT_EQ(accented.rows.size(), 1u);
  EXPECT_EQ(accented.rows[0].remarks, "Ri Ag M\u00e9t\u00e9");
  EXPECT_EQ(accented.rows[0].stars, "");
}

}  // namespace
