// The rows of the layouts with a header: the cells of a tab-separated
// row, the columns under a ruler's runs.
#include "published_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The copy lets the expectations compare a field with a plain C string and print it when the two
// differ.
std::string field_of(const published_row &row, row_field f) {
  return std::string(row[f]);
}

TEST(PublishedRowsTest, ColumnsUnderTheirRuns) {
  std::vector<layout_finding> found;
  // The ruler sets the columns: its runs cover characters 0 to 3, 5 to 14 and 16 to 24, which hold
  // the hex, the name and the profile. Characters 4 and 15 are gaps.
  const column_header header = read_column_header(
      "Hex  Name       UWP", "---- ---------- ---------", found);
  ASSERT_TRUE(header.has_hex);
  EXPECT_TRUE(found.empty());
  struct Case {
    const char *line;
    const char *hex;
    const char *name;
    const char *profile;
    bool outside;
  };
  // Text in a gap or past the last run sets outside but leaves the fields as they are; a trailing
  // blank does not set it, and a short line gives cut or empty fields. In the rows with a two-byte
  // letter the profile starts at character 16 but byte 17, so the runs must be counted in
  // characters. Their literals are split because the a after \xbd would be read as one more hex
  // digit.
  const Case cases[] = {
      {"0101 Vesselmoor A788899-C", "0101", "Vesselmoor", "A788899-C", false},
      {"0101 Vesselmoor A788899-C ", "0101", "Vesselmoor", "A788899-C", false},
      {"0101 Vesselmoor A788899-C!", "0101", "Vesselmoor", "A788899-C", true},
      {"0101 Vesselmoor A788", "0101", "Vesselmoor", "A788", false},
      {"0101 Vesselmoor ", "0101", "Vesselmoor", "", false},
      {"0101 Vesselmoor", "0101", "Vesselmoor", "", false},
      {"0101 Vessel", "0101", "Vessel", "", false},
      {"0101", "0101", "", "", false},
      {"010", "010", "", "", false},
      {"0101xVesselmoor A788899-C", "0101", "Vesselmoor", "A788899-C", true},
      {"0101 VesselmoorXA788899-C", "0101", "Vesselmoor", "A788899-C", true},
      {"0101 \xc5\xbd"
       "almoor    A564654-B",
       "0101",
       "\xc5\xbd"
       "almoor",
       "A564654-B", false},
      {"0101 \xc5\xbd"
       "almoor    A564654-B x",
       "0101",
       "\xc5\xbd"
       "almoor",
       "A564654-B", true},
  };
  for (const Case &c : cases) {
    published_row row;
    bool outside = false;
    read_column_row(header, c.line, row, outside);
    EXPECT_EQ(field_of(row, row_field::hex), c.hex) << c.line;
    EXPECT_EQ(field_of(row, row_field::name), c.name) << c.line;
    EXPECT_EQ(field_of(row, row_field::profile), c.profile) << c.line;
    EXPECT_EQ(outside, c.outside) << c.line;
  }
  // Where each field starts, in bytes.
  published_row row;
  bool outside = false;
  // The name's run starts at byte 5 and Wren at byte 6: column gives the place of the trimmed
  // text, not that of the run.
  read_column_row(header, "0101  Wren      A788899-C", row, outside);
  EXPECT_EQ(row.column(row_field::name), 6u);
  EXPECT_EQ(row.column(row_field::profile), 16u);

  // A header's names shorter than their runs, and one named twice.
  const column_header wide = read_column_header(
      "Hex  Name   UWP    Name", "---- ------ ------ ------", found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].column, 19u);
  // Else stands under the second Name, at 19, and must not replace the value from the first.
  read_column_row(wide, "0101 Wren   A78899 Else", row, outside);
  EXPECT_EQ(field_of(row, row_field::name), "Wren");
  EXPECT_EQ(field_of(row, row_field::profile), "A78899");
  // Cleared so that the count below is that of the next header alone, which lacks Hex.
  found.clear();
  EXPECT_FALSE(read_column_header("Name UWP", "---- ---", found).has_hex);
  EXPECT_EQ(found.size(), 1u);
}

TEST(PublishedRowsTest, TabSeparatedCells) {
  std::vector<layout_finding> found;
  // The second Name starts at byte 20, after 16 letters and four tabs. It earns a note, not an
  // error, because the row can still be read by the first.
  const tab_header header =
      read_tab_header("Sector\tHex\tName\tUWP\tName\tRemarks\tStars", found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].level, finding_level::note);
  EXPECT_EQ(found[0].column, 20u);
  published_row row;
  // An empty result means that the row was read. The third cell starts at byte 7 with a blank, so
  // the trimmed name is at 8; the zone is empty because the header has no column for it.
  EXPECT_FALSE(
      read_tab_row(header, "Q\t0101\t Wren \tA788899-C\tX\tAg Ri\tG2 V", row));
  EXPECT_EQ(field_of(row, row_field::hex), "0101");
  EXPECT_EQ(field_of(row, row_field::name), "Wren");
  EXPECT_EQ(row.column(row_field::name), 8u);
  EXPECT_EQ(field_of(row, row_field::remarks), "Ag Ri");
  EXPECT_EQ(field_of(row, row_field::zone), "");
  EXPECT_EQ(field_of(row, row_field::stars), "G2 V");
  const auto problem = read_tab_row(header, "Q\t0101\tWren", row);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->text,
            "the row has 3 cells and the header 7: the row is "
            "skipped");
  // Eight cells under seven names are refused just as three are, since a row's cells are matched
  // to the header by position.
  EXPECT_TRUE(read_tab_row(header, "Q\t0101\tWren\tA\tB\tC\tD\tE", row));
  found.clear();
  read_tab_header("Sector\tName", found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].level, finding_level::error);
}

}  // namespace
