// The book as it prints: no line across a word of a map, the allegiances
// shown beside their worlds and named with a swatch, borders told apart
// by their patterns, the world table whole, each kind of base in the
// legend.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "atlas_command.h"

namespace {

// An invented sector of long names that a route and a border cross: the
// route runs down column 1 through every hex and from 0201 to 0808, the
// border rounds 0203 to 0305; two allegiances; and one system in
// subsector F, so that subsector A has a page of its own, page 2.
std::string crossed_rows() {
  std::string rows =
      "Hex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\tStars\n";
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 10; r += c % 2 == 0 ? 2 : 1) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%02d%02d", c, r);
      rows += std::string(hex) + "\tQuillmoor Halvering " + hex +
              "\tB543210-8\t" + (r % 3 == 0 ? "NC" : "S") + "\tNi\t\t102\t" +
              (c < 4 ? "QnLg" : "TsRp") + "\tG2 V\n";
    }
  }
  return rows + "0911\tFarrow\tC543210-8\t\t\t\t102\tQnLg\tG2 V\n";
}

const char *crossed_metadata =
    "<Sector><Name>Crossing Reach</Name>"
    "<Allegiances><Allegiance Code=\"QnLg\">Quillon League</Allegiance>"
    "</Allegiances><Borders>"
    "<Border Allegiance=\"TsRp\" Color=\"#0000ff\" Label=\"Tessaly Republic\">"
    "0203 0303 0403 0404 0405 0305 0205 0204</Border></Borders><Routes>"
    "<Route Start=\"0101\" End=\"0110\" Color=\"#00ff00\"/>"
    "<Route Start=\"0201\" End=\"0808\" Color=\"#00ff00\"/>"
    "</Routes></Sector>";

struct PrintTest : AtlasCommandTest {
  void SetUp() override {
    AtlasCommandTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    write_file(dir / "crossed.tab", crossed_rows());
    write_file(dir / "crossed.xml", crossed_metadata);
  }
};

// The pure green of the routes and pure blue of the border, as drawn.
bool line_colour(unsigned char r, unsigned char g, unsigned char b) {
  return (g > 150 && r < 110 && b < 110) || (b > 150 && r < 110 && g < 110);
}

TEST_F(PrintTest, NoLineAcrossAWord) {
  std::string log;
  ASSERT_EQ(atlas_run("-o crossed.pdf crossed.tab", log), 0) << log;
  const fs::path pdf = dir / "crossed.pdf";
  constexpr int dpi = 150;
  const page_pixels page = render(pdf, 2, dpi);
  ASSERT_GT(page.width, 0);
  int words_seen = 0, lines_seen = 0;
  for (const text_word &w : words(pdf)) {
    if (w.page != 2) {
      continue;
    }
    ++words_seen;
    // the word's box, less half a pixel all round
    const auto px = [&](double pt) { return pt * dpi / 72.0; };
    const int x0 = static_cast<int>(px(w.box.x0) + 1);
    const int x1 = static_cast<int>(px(w.box.x1) - 1);
    const int y0 = static_cast<int>(page.height - px(w.box.y1) + 1);
    const int y1 = static_cast<int>(page.height - px(w.box.y0) - 1);
    int crossed = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, page.height - 1); ++y) {
      for (int x = std::max(x0, 0); x <= std::min(x1, page.width - 1); ++x) {
        const std::size_t at = static_cast<std::size_t>(y * page.width + x) * 3;
        crossed += line_colour(static_cast<unsigned char>(page.rgb[at]),
                               static_cast<unsigned char>(page.rgb[at + 1]),
                               static_cast<unsigned char>(page.rgb[at + 2]))
                       ? 1
                       : 0;
      }
    }
    EXPECT_EQ(crossed, 0) << "'" << w.text << "' at " << w.box.x0 << " "
                          << w.box.y0;
  }
  // The routes and the border are there, beside the words.
  for (std::size_t at = 0; at < page.rgb.size(); at += 3) {
    lines_seen += line_colour(static_cast<unsigned char>(page.rgb[at]),
                              static_cast<unsigned char>(page.rgb[at + 1]),
                              static_cast<unsigned char>(page.rgb[at + 2]))
                      ? 1
                      : 0;
  }
  EXPECT_GT(words_seen, 100);
  EXPECT_GT(lines_seen, 2000);
}

// Each world's allegiance beside it where a sector has two, named with
// its border's swatch in the page's strip; none with --no-allegiances.
TEST_F(PrintTest, AllegiancesBesideTheirWorldsAndNamed) {
  std::string log;
  ASSERT_EQ(atlas_run("-o crossed.pdf crossed.tab", log), 0) << log;
  ASSERT_EQ(atlas_run("--no-allegiances -o bare.pdf crossed.tab", log), 0)
      << log;
  const auto count = [](const std::string &text, const std::string &word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + 1)) {
      ++n;
    }
    return n;
  };
  // 3 columns of QnLg worlds: 10, 5 and 10; 5 of TsRp: 5, 10, 5, 10, 5.
  const std::string map = text(dir / "crossed.pdf", 2, 2, true);
  EXPECT_EQ(count(map, "QnLg"), 25U + 1) << map;
  EXPECT_EQ(count(map, "TsRp"), 35U + 1) << map;
  // by the metadata's name, or else by its border's label
  EXPECT_NE(map.find("QnLg Quillon League"), std::string::npos) << map;
  EXPECT_NE(map.find("TsRp Tessaly Republic"), std::string::npos) << map;
  const std::string bare = text(dir / "bare.pdf", 2, 2, true);
  EXPECT_EQ(count(bare, "QnLg"), 1U) << bare;
  EXPECT_EQ(count(bare, "TsRp"), 1U) << bare;
  // The bases with no mark of their own, each a letter in the legend.
  EXPECT_NE(map.find("C corsair base"), std::string::npos) << map;

  // A sector of one allegiance shows no code beside its worlds.
  std::string rows = crossed_rows();
  for (std::size_t at = rows.find("TsRp"); at != std::string::npos;
       at = rows.find("TsRp", at)) {
    rows.replace(at, 4, "QnLg");
  }
  write_file(dir / "one.tab", rows);
  ASSERT_EQ(atlas_run("--no-metadata -o one.pdf one.tab", log), 0) << log;
  EXPECT_EQ(count(text(dir / "one.pdf", 1, 1, true), "QnLg"), 1U);
}

// On the overview, the subsectors' large letters, names and pages stand
// clear of the capitals' names.
TEST_F(PrintTest, TheOverviewsMarksClearOfCapitals) {
  std::string log;
  ASSERT_EQ(
      atlas_run("-o corrow.pdf '" + std::string(QUORIN_DATA) + "/corrow.tab'",
                log),
      0)
      << log;
  const std::set<std::string> marks = {
      "A",      "B",         "C",        "G",          "H",          "J",
      "M",      "P",         "Aubade",   "Quillon",    "Tallowmere", "Evenfall",
      "Orrery", "Lindqvist", "Mirewort", "Vesselmoor", "page"};
  std::vector<text_word> capitals, placed;
  for (const text_word &w : words(dir / "corrow.pdf")) {
    if (w.page == 1 && (w.text == "Orrquileven" || w.text == "Osshar")) {
      capitals.push_back(w);
    } else if (w.page == 1 && marks.contains(w.text)) {
      placed.push_back(w);
    }
  }
  ASSERT_EQ(capitals.size(), 2U);
  ASSERT_GE(placed.size(), 8U * 3);
  for (const text_word &c : capitals) {
    for (const text_word &m : placed) {
      const bool overlap = c.box.x0 < m.box.x1 && m.box.x0 < c.box.x1 &&
                           c.box.y0 < m.box.y1 && m.box.y0 < c.box.y1;
      EXPECT_FALSE(overlap) << c.text << " under " << m.text;
    }
  }
}

// The world table holds the further columns where a sector's data has
// them, and leaves them out where it has not.
TEST_F(PrintTest, TheWorldTableHasTheColumnsOfItsData) {
  std::string log;
  ASSERT_EQ(atlas_run("-o crossed.pdf crossed.tab", log), 0) << log;
  ASSERT_EQ(
      atlas_run("-o corrow.pdf '" + std::string(QUORIN_DATA) + "/corrow.tab'",
                log),
      0)
      << log;
  const std::string with = text(dir / "corrow.pdf", 3, 3, true);
  EXPECT_NE(with.find("Allegiance {Ix} (Ex) [Cx] Nobility W Stars"),
            std::string::npos)
      << with;
  EXPECT_NE(with.find("CsIm { +0 } (C75+1) [AB45] 9 A0 V D"), std::string::npos)
      << with;
  const std::string without = text(dir / "crossed.pdf", 3, 3, true);
  EXPECT_NE(without.find("PBG Allegiance Stars"), std::string::npos) << without;
  for (const char *heading : {"{Ix}", "(Ex)", "[Cx]", "Nobility"}) {
    EXPECT_EQ(without.find(heading), std::string::npos) << heading;
  }
}

// Three borders whose colours print as one grey, each in a pattern of its
// own, on the map and in its swatch alike.
TEST_F(PrintTest, BordersOfOneGreyToldApartByPattern) {
  write_file(dir / "grey.tab",
             "Hex\tName\tUWP\tAllegiance\n0202\tAmbry\tB543210-8\tAaAa\n"
             "0505\tBellin\tB543210-8\tBbBb\n0708\tCorve\tB543210-8\tCcCc\n");
  write_file(dir / "grey.xml",
             "<Sector><Name>Grey Reach</Name><Borders>"
             "<Border Allegiance=\"AaAa\" Color=\"#c03c3c\">0202 0302 0303 0203"
             "</Border><Border Allegiance=\"BbBb\" Color=\"#288c28\">0505 0605 "
             "0606 0506</Border><Border Allegiance=\"CcCc\" Color=\"#3c64b4\">"
             "0708 0709 0609 0608</Border></Borders></Sector>");
  std::string log;
  ASSERT_EQ(atlas_run("-o grey.pdf grey.tab", log), 0) << log;
  ASSERT_EQ(shell("qpdf --qdf --object-streams=disable grey.pdf flat.pdf", log),
            0)
      << log;
  // Each stroke's colour and the shape of its dash pattern (its parts as
  // shares of its length), read from the page's drawing operators.
  std::ifstream in(dir / "flat.pdf", std::ios::binary);
  std::vector<std::string> numbers;
  std::string colour, dash = "solid";
  std::map<std::string, std::set<std::string>> shapes;
  const auto is_number = [](const std::string &t) {
    return !t.empty() &&
           t.find_first_not_of("-.0123456789") == std::string::npos;
  };
  for (std::string token; in >> token;) {
    if (token == "RG" && numbers.size() >= 3) {
      char rgb[32];
      std::snprintf(rgb, sizeof rgb, "%.2f %.2f %.2f",
                    std::stod(numbers[numbers.size() - 3]),
                    std::stod(numbers[numbers.size() - 2]),
                    std::stod(numbers.back()));
      colour = rgb;
    } else if (token == "G" || token == "K") {
      colour = "grey";
    } else if (token == "[") {
      std::vector<double> parts;
      double sum = 0;
      for (std::string part; in >> part && is_number(part);) {
        parts.push_back(std::stod(part));
        sum += parts.back();
      }
      dash = parts.empty() ? "solid" : "";
      for (const double part : parts) {
        char share[16];
        std::snprintf(share, sizeof share, "%.2f ", part / sum);
        dash += share;
      }
    } else if (token == "S" || token == "s") {
      shapes[colour].insert(dash);
    }
    if (is_number(token)) {
      numbers.push_back(token);
    } else {
      numbers.clear();
    }
  }
  std::set<std::string> patterns;
  for (const char *border :
       {"0.75 0.24 0.24", "0.16 0.55 0.16", "0.24 0.39 0.71"}) {
    ASSERT_EQ(shapes[border].size(), 1U) << border;
    patterns.insert(*shapes[border].begin());
  }
  EXPECT_EQ(patterns.size(), 3U);
}

}  // namespace
