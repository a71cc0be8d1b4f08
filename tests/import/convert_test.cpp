// What the maps draw of a converted row, asked of the maps' own rules,
// against what the published row means: for a table of hard rows, and for
// every row of the bundled sample sector.
#include "convert.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  std::string out;
  out += has_naval_base(r.base) ? "N" : "";
  out += has_scout_base(r.base) ? "S" : "";
  out += has_scout_way_station(r.base) ? "W" : "";
  out += has_naval_depot(r.base) ? "D" : "";
  return out;
}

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

struct hard_row {
  const char *label;
  const char *profile;
  const char *bases;
  const char *remarks;
  const char *zone;
  const char *pbg;
  base_spelling spelling;
  // What the maps are to show.
  bool capitals;              // the name in capitals
  const char *capital_label;  // the text map's
  bool capital;               // the PostScript map's capital name
  const char *shown;          // the bases, as in bases_shown
  zone_kind zone_shown;
  bool gas_giant;
  bool told;  // the row is told that the maps show its bases otherwise
};

constexpr base_spelling now = base_spelling::current;
constexpr base_spelling older = base_spelling::older;
constexpr zone_kind none = zone_kind::none;
constexpr zone_kind amber = zone_kind::amber;
constexpr zone_kind red = zone_kind::red;

// clang-format off
const hard_row hard_rows[] = {
    {"Hi at a low population", "A788599-C", "", "Hi Ag", "", "000", now, true, "", false, "", none, false, false},
    {"population 9 and no H", "A788999-C", "", "Ag", "", "000", now, true, "", false, "", none, false, false},
    {"population A and another H code", "A788A99-C", "", "Ho Ag", "", "000", now, true, "", false, "", none, false, false},
    {"population B and no Hi", "A788B99-C", "", "Ht", "", "000", now, true, "", false, "", none, false, false},
    {"population B, remarks full", "A788B99-C", "", "Ag Ri In Ni Lo Po Ht", "", "000", now, true, "", false, "", none, false, false},
    {"a low population and H codes", "A788599-C", "", "Ht Ho", "", "000", now, false, "", false, "", none, false, false},
    {"a code with Hi in it", "A788599-C", "", "(Hiver) Ag", "", "000", now, false, "", false, "", none, false, false},
    {"a lower-case population digit", "A788a99-C", "", "", "", "000", now, false, "", false, "", none, false, false},
    {"an unknown population", "A788?99-C", "", "", "", "000", now, false, "", false, "", none, false, false},
    {"a subsector capital", "A788599-C", "", "Ag Cp", "", "000", now, false, "Capitol", true, "", none, false, false},
    {"a sector capital", "A788599-C", "", "Cs", "", "000", now, false, "CAPITOL", true, "", none, false, false},
    {"an imperial capital", "A788599-C", "", "Cx", "", "000", now, false, "CAPITOL", true, "", none, false, false},
    {"both capitals", "A788599-C", "", "Cp Cx", "", "000", now, false, "CAPITOL", true, "", none, false, false},
    {"a C code before the capital", "A788599-C", "", "Cr Ag Cp", "", "000", now, false, "Capitol", true, "", none, false, false},
    {"a code with Ca in it", "A788599-C", "", "(Cadmus) Ag", "", "000", now, false, "", false, "", none, false, false},
    {"a code with Cx in it", "A788599-C", "", "[Cxar]", "", "000", now, false, "", false, "", none, false, false},
    {"capital and high last, remarks full", "A788A99-C", "", "Ri Ag In Ph Pz Va Cs Hi", "", "000", now, true, "CAPITOL", true, "", none, false, false},
    {"KM", "A788599-C", "KM", "", "", "000", now, false, "", false, "N", none, false, false},
    {"M alone", "A788599-C", "M", "", "", "000", now, false, "", false, "", none, false, false},
    {"NS", "A788599-C", "NS", "", "", "000", now, false, "", false, "NS", none, false, false},
    {"KS", "A788599-C", "KS", "", "", "000", now, false, "", false, "NS", none, false, false},
    {"NW", "A788599-C", "NW", "", "", "000", now, false, "", false, "NW", none, false, false},
    {"W", "A788599-C", "W", "", "", "000", now, false, "", false, "W", none, false, false},
    {"D", "A788599-C", "D", "", "", "000", now, false, "", false, "D", none, false, false},
    {"KD", "A788599-C", "KD", "", "", "000", now, false, "", false, "N", none, false, true},
    {"SW", "A788599-C", "SW", "", "", "000", now, false, "", false, "S", none, false, true},
    {"WD", "A788599-C", "WD", "", "", "000", now, false, "", false, "W", none, false, true},
    {"NSW", "A788599-C", "NSW", "", "", "000", now, false, "", false, "NS", none, false, true},
    {"a dash for none", "A788599-C", "-", "", "", "000", now, false, "", false, "", none, false, false},
    {"old A", "A788599-C", "A", "", "", "000", older, false, "", false, "NS", none, false, false},
    {"old 2", "A788599-C", "2", "", "", "000", older, false, "", false, "NS", none, false, false},
    {"old B", "A788599-C", "B", "", "", "000", older, false, "", false, "NW", none, false, false},
    {"old F", "A788599-C", "F", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old Z", "A788599-C", "Z", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old G", "A788599-C", "G", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old J", "A788599-C", "J", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old L", "A788599-C", "L", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old P", "A788599-C", "P", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old H", "A788599-C", "H", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old Q", "A788599-C", "Q", "", "", "000", older, false, "", false, "", none, false, false},
    {"old U", "A788599-C", "U", "", "", "000", older, false, "", false, "", none, false, false},
    {"old X", "A788599-C", "X", "", "", "000", older, false, "", false, "W", none, false, false},
    {"old Y", "A788599-C", "Y", "", "", "000", older, false, "", false, "D", none, false, false},
    {"old N", "A788599-C", "N", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old K", "A788599-C", "K", "", "", "000", older, false, "", false, "N", none, false, false},
    {"old S", "A788599-C", "S", "", "", "000", older, false, "", false, "S", none, false, false},
    {"old W", "A788599-C", "W", "", "", "000", older, false, "", false, "W", none, false, false},
    {"old D", "A788599-C", "D", "", "", "000", older, false, "", false, "D", none, false, false},
    {"old M", "A788599-C", "M", "", "", "000", older, false, "", false, "", none, false, false},
    {"zone A", "A788599-C", "", "", "A", "000", now, false, "", false, "", amber, false, false},
    {"zone U", "A788599-C", "", "", "U", "000", now, false, "", false, "", amber, false, false},
    {"zone R", "A788599-C", "", "", "R", "000", now, false, "", false, "", red, false, false},
    {"zone F", "A788599-C", "", "", "F", "000", now, false, "", false, "", red, false, false},
    {"zone -", "A788599-C", "", "", "-", "000", now, false, "", false, "", none, false, false},
    {"zone Q", "A788599-C", "", "", "Q", "000", now, false, "", false, "", none, false, false},
    {"zone a", "A788599-C", "", "", "a", "000", now, false, "", false, "", none, false, false},
    {"three gas giants", "A788599-C", "", "", "", "703", now, false, "", false, "", none, true, false},
    {"one gas giant", "A788599-C", "", "", "", "001", now, false, "", false, "", none, true, false},
    {"none", "A788599-C", "", "", "", "100", now, false, "", false, "", none, false, false},
    {"unknown gas giants", "A788599-C", "", "", "", "10X", now, false, "", false, "", none, false, false},
    {"unknown, as ?", "A788599-C", "", "", "", "10?", now, false, "", false, "", none, false, false},
    {"ten or more", "A788599-C", "", "", "", "10A", now, false, "", false, "", none, true, false},
    {"two digits only", "A788599-C", "", "", "", "12", now, false, "", false, "", none, false, false},
};
// clang-format on

TEST(ConvertTest, HardRowsDrawAsTheirDataMeans) {
  for (const hard_row &h : hard_rows) {
    file_tally tally;
    const published_row row =
        row_of(h.profile, h.bases, h.remarks, h.zone, h.pbg);
    const converted_row c = convert_row(row, {1, 1}, h.spelling, 2, tally);
    const system_record &r = c.record;
    EXPECT_EQ(name_is_emphasised(r), h.capitals) << h.label;
    EXPECT_EQ(ascii_capital_label(r.remarks), h.capital_label) << h.label;
    EXPECT_EQ(ps_is_capital(r.remarks), h.capital) << h.label;
    EXPECT_EQ(bases_shown(r), h.shown) << h.label;
    EXPECT_EQ(zone_of(r.zone), h.zone_shown) << h.label;
    EXPECT_EQ(has_gas_giant(r), h.gas_giant) << h.label;
    EXPECT_EQ(starport_of(r), 'A') << h.label;
    EXPECT_EQ(c.otherwise[static_cast<std::size_t>(shown_otherwise::bases)],
              h.told)
        << h.label;
    EXPECT_FALSE(c.otherwise[static_cast<std::size_t>(shown_otherwise::name)])
        << h.label;
    EXPECT_FALSE(c.otherwise[static_cast<std::size_t>(shown_otherwise::marks)])
        << h.label;
    EXPECT_TRUE(system2line(r, 2).refusal.empty()) << h.label;
  }
}

// What the data of a row of the sample means, read here on its own.
struct meant {
  bool capitals = false;
  std::string label;
  std::string bases;
  zone_kind zone = zone_kind::none;
  bool gas_giant = false;
};

meant meaning_of(const published_row &row) {
  meant m;
  std::istringstream codes{std::string(row[row_field::remarks])};
  for (std::string code; codes >> code;) {
    m.capitals = m.capitals || code == "Hi";
    if (code == "Cs" || code == "Cx") {
      m.label = "CAPITOL";
    } else if (code == "Cp" && m.label.empty()) {
      m.label = "Capitol";
    }
  }
  const std::string_view profile = row[row_field::profile];
  m.capitals = m.capitals ||
               std::string_view("9ABCDEFGHJKLMNPQRSTUVWXYZ").find(profile[4]) !=
                   std::string_view::npos;
  const std::string_view b = row[row_field::bases];
  const auto has = [&](std::string_view any) {
    return b.find_first_of(any) != std::string_view::npos;
  };
  m.bases = std::string(has("NK") ? "N" : "") + (has("S") ? "S" : "") +
            (has("W") ? "W" : "") + (has("D") ? "D" : "");
  const std::string_view z = row[row_field::zone];
  m.zone = z == "A" || z == "U"   ? zone_kind::amber
           : z == "R" || z == "F" ? zone_kind::red
                                  : zone_kind::none;
  const std::string_view pbg = row[row_field::pbg];
  m.gas_giant = pbg.size() == 3 && pbg[2] >= '1' && pbg[2] <= '9';
  return m;
}

TEST(ConvertTest, TheSampleSectorDrawsAsItsDataMeans) {
  std::ifstream in(std::string(QUORIN_DATA) + "/sample.tab");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!is_skipped(line)) {
      lines.push_back(line);
    }
  }
  ASSERT_GT(lines.size(), 10u);
  std::vector<layout_finding> found;
  const tab_header header = read_tab_header(lines[0], found);
  ASSERT_TRUE(found.empty());
  file_tally tally;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    published_row row;
    ASSERT_FALSE(read_tab_row(header, lines[i], row)) << lines[i];
    const auto hex = read_hex(row[row_field::hex]);
    ASSERT_TRUE(hex) << lines[i];
    const converted_row c =
        convert_row(row, *hex, base_spelling::current, i, tally);
    const system_record &r = c.record;
    const meant m = meaning_of(row);
    EXPECT_EQ(name_is_emphasised(r), m.capitals) << lines[i];
    EXPECT_EQ(ascii_capital_label(r.remarks), m.label) << lines[i];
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
    EXPECT_STREQ(r.name.data(), c.written) << c.given;
    for (std::size_t i = 0; i < file_facts; ++i) {
      const bool told = std::find(c.facts.begin(), c.facts.end(),
                                  static_cast<file_fact>(i)) != c.facts.end();
      EXPECT_EQ(tally.facts[i].rows, told ? 1u : 0u) << c.given << " " << i;
    }
  }
}

}  // namespace
