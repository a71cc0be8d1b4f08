// The sector's data beside its list: what quorin-import --atlas-data
// writes, read back by Ghostscript, and what the atlas draws of it in
// the bundled sample sector, data/corrow.tab with data/corrow.xml: whole
// names, a page of world data after each subsector's map, a border and
// routes, one of them into the sector to the right.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "atlas_command.h"

namespace {

const std::string corrow = std::string(QUORIN_DATA) + "/corrow.tab";

struct SectorDataTest : AtlasCommandTest {
  // What Ghostscript prints of a data file, by a program of its own run
  // after it.
  std::string read_back(const fs::path &data, const std::string &program) {
    std::string log;
    EXPECT_EQ(shell("gs -q -dNODISPLAY -dSAFER -dBATCH -dNOPAUSE '" +
                        data.string() + "' -c '" + program + "'",
                    log),
              0)
        << log;
    return log;
  }

  // The fields of the sample sector's rows, by their headings.
  std::vector<std::map<std::string, std::string>> corrow_rows() {
    std::ifstream in(corrow);
    std::vector<std::string> heads;
    std::vector<std::map<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("#")) {
        continue;
      }
      std::vector<std::string> cells;
      std::istringstream fields(line);
      for (std::string cell; std::getline(fields, cell, '\t');) {
        cells.push_back(cell);
      }
      if (heads.empty()) {
        heads = cells;
        continue;
      }
      std::map<std::string, std::string> row;
      for (std::size_t i = 0; i < cells.size() && i < heads.size(); ++i) {
        row[heads[i]] = cells[i];
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(SectorDataTest, WrittenAndReadBackByGhostscript) {
  std::string log;
  ASSERT_EQ(shell("'" QUORIN_IMPORT_BINARY "' --atlas-data data.ps '" + corrow +
                      "' > list",
                  log),
            0)
      << log;
  EXPECT_NE(log.find("corrow.xml:1:1: note: the metadata of"),
            std::string::npos)
      << log;
  const std::string facts = read_back(
      dir / "data.ps",
      "sectorData /name get = sectorData /systems get length = "
      "sectorData /subsectors get /H get = "
      "sectorData /allegiances get (CrEx) get = "
      "sectorData /systems get (3215) get dup /name get = dup /bases get = "
      "dup /remarks get = /stars get = "
      "sectorData /borders get 0 get dup /label get = /labelHex get == "
      "sectorData /routes get dup length = 3 get dup /from get == /to get ==");
  EXPECT_EQ(facts,
            "Corrow Expanse\n56\nOrrery\nCorrow Exarchate\n"
            "Wortoss\u2019s Rest\n\nIn Fl (Vargr)\nF7 IV\n"
            "Corrow Exarchate\n[24 12]\n6\n[32 15]\n[33 14]\n");
  // The border's region: each side by the hex inside it, on the path's
  // top left corner, and its neighbour outside, to the north and the
  // north-west, then the south-west.
  const std::string sides =
      read_back(dir / "data.ps",
                "sectorData /borders get 0 get /sides get dup length 4 mod = "
                "0 4 8 { 1 index exch 4 getinterval == } for pop");
  EXPECT_EQ(sides, "0\n[20 6 20 5]\n[20 6 19 6]\n[20 6 19 7]\n") << sides;

  // Strings of any bytes come back as they were, and run nothing.
  write_file(dir / "odd.tab",
             "Hex\tName\tUWP\n0101\tA (b) \\ c) pop (evil\tB543210-8\n");
  write_file(dir / "odd.xml",
             "<Sector><Name>Brisk (old) \\ Tallow&#10;(second) line</Name>"
             "<Allegiances><Allegiance Code=\"end\">Enders</Allegiance>"
             "<Allegiance Code=\"def\">Definers</Allegiance></Allegiances>"
             "</Sector>");
  ASSERT_EQ(shell("'" QUORIN_IMPORT_BINARY "' --atlas-data odd.ps odd.tab "
                  "> list",
                  log),
            0)
      << log;
  EXPECT_EQ(read_back(dir / "odd.ps",
                      "sectorData /name get = sectorData /systems get "
                      "(0101) get /name get = count ="),
            "Brisk (old) \\ Tallow\n(second) line\nA (b) \\ c) pop (evil\n0\n");
  // Allegiance codes that are the names of operators are only keys.
  EXPECT_EQ(read_back(dir / "odd.ps",
                      "sectorData /allegiances get dup (end) get = "
                      "(def) get = count ="),
            "Enders\nDefiners\n0\n");
  // --no-metadata reads none; --metadata names another.
  ASSERT_EQ(shell("'" QUORIN_IMPORT_BINARY "' --no-metadata --atlas-data "
                  "odd.ps odd.tab > list",
                  log),
            0);
  EXPECT_EQ(read_back(dir / "odd.ps", "sectorData /name get ="), "\n");
  write_file(dir / "other.xml", "<Sector><Name>Other</Name></Sector>");
  ASSERT_EQ(shell("'" QUORIN_IMPORT_BINARY "' --metadata other.xml "
                  "--atlas-data odd.ps odd.tab > list",
                  log),
            0);
  EXPECT_EQ(read_back(dir / "odd.ps", "sectorData /name get ="), "Other\n");
}

TEST_F(SectorDataTest, WholeNamesAndWorldDataPages) {
  std::string log;
  ASSERT_EQ(atlas_run("-o corrow.pdf '" + corrow + "'", log), 0) << log;
  const fs::path pdf = dir / "corrow.pdf";
  // 8 subsectors, each a map and its world data, the overview and the
  // index.
  ASSERT_EQ(pdf_pages(pdf), 18);
  const pdf_marks m = marks(pdf);
  EXPECT_EQ(m.info.at("Title"), "Corrow Expanse");
  std::vector<std::tuple<int, int, std::string>> found;
  for (const pdf_outline &o : m.outlines) {
    found.emplace_back(o.page, o.depth, o.title);
  }
  ASSERT_GE(found.size(), 5U);
  EXPECT_EQ(found[1],
            std::make_tuple(2, 0, std::string("Subsector A: Aubade")));
  EXPECT_EQ(found[2], std::make_tuple(3, 1, std::string("World data")));
  EXPECT_EQ(found[3],
            std::make_tuple(4, 0, std::string("Subsector B: Quillon")));
  std::set<std::pair<int, int>> links;
  for (const pdf_link &l : m.links) {
    links.insert({l.page, l.target});
  }
  for (int map = 2; map <= 16; map += 2) {
    EXPECT_TRUE(links.contains({map, map + 1})) << "map " << map;
    EXPECT_TRUE(links.contains({map + 1, map})) << "data " << map + 1;
  }
  EXPECT_NE(text(pdf, 10, 10, true).find("world data: page 11"),
            std::string::npos);

  // Every whole name and every profile is in the PDF's text, on the data
  // page after its subsector's map.
  std::string all = text(pdf, 1, 18, true);
  for (const auto &row : corrow_rows()) {
    EXPECT_NE(all.find(row.at("Name")), std::string::npos) << row.at("Name");
    EXPECT_NE(all.find(row.at("UWP")), std::string::npos) << row.at("UWP");
  }

  // Without the pages of world data, and without the metadata.
  ASSERT_EQ(atlas_run("--no-data-pages -o short.pdf '" + corrow + "'", log), 0);
  EXPECT_EQ(pdf_pages(dir / "short.pdf"), 10);
  ASSERT_EQ(
      atlas_run("--no-metadata --subsector-name a=Firstling -o bare.pdf '" +
                    corrow + "'",
                log),
      0);
  const pdf_marks bare = marks(dir / "bare.pdf");
  EXPECT_EQ(bare.info.at("Title"), "corrow");
  ASSERT_GE(bare.outlines.size(), 2U);
  EXPECT_EQ(bare.outlines[1].title, "Subsector A: Firstling");
}

// A subsector full of systems, 80, has them all on one data page with
// every column, in type of 6 points or more.
TEST_F(SectorDataTest, AFullSubsectorOnOneDataPage) {
  // every column that the world data has
  std::string rows =
      "Hex\tName\tUWP\tRemarks\t{Ix}\t(Ex)\t[Cx]\tNobility\tBases\tZone\t"
      "PBG\tW\tAllegiance\tStars\n";
  std::vector<std::string> hexes;
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 10; ++r) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02d%02d", c, r);
      hexes.emplace_back(hex);
      rows += std::string(hex) + "\tCrowded World " + hex +
              "\tB543210-8\tNi Po Lo (Vargr) Da\t{ -1 }\t(A46+2)\t[7A5B]\t"
              "BcCD\tNS\tA\t703\t12\tQnLg\tG2 V M1 V D\n";
    }
  }
  write_file(dir / "full.tab", rows);
  std::string log;
  ASSERT_EQ(atlas_run("-o full.pdf full.tab", log), 0) << log;
  ASSERT_EQ(pdf_pages(dir / "full.pdf"), 2);
  const std::string data = text(dir / "full.pdf", 2, 2, true);
  std::size_t at = 0;
  for (const std::string &hex : hexes) {
    // In hex order, each with its whole name.
    at = data.find(hex + " Crowded World " + hex, at);
    EXPECT_NE(at, std::string::npos) << hex;
  }
  EXPECT_NE(data.find("{Ix} (Ex) [Cx] Nobility W Stars"), std::string::npos)
      << data;
  EXPECT_NE(data.find("QnLg { -1 } (A46+2) [7A5B] BcCD 12 G2 V M1 V D"),
            std::string::npos)
      << data;
  ASSERT_EQ(shell("qpdf full.pdf --pages full.pdf 2 -- data.pdf", log), 0)
      << log;
  const std::vector<double> sizes = text_sizes(dir / "data.pdf");
  ASSERT_FALSE(sizes.empty());
  EXPECT_GE(*std::min_element(sizes.begin(), sizes.end()), 5.999);
}

// The route from 3215 to 0114 of the sector to the right leaves
// subsector H's map at its right edge: drawn in its own colour, it lies
// all in the right part of the page, up to the map's edge.
TEST_F(SectorDataTest, ARouteIntoTheNextSectorLeavesAtItsEdge) {
  std::string log;
  ASSERT_EQ(atlas_run("-o corrow.pdf '" + corrow + "'", log), 0) << log;
  ASSERT_EQ(shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r50 "
                  "-dFirstPage=10 -dLastPage=10 -sOutputFile=h.ppm corrow.pdf",
                  log),
            0)
      << log;
  std::ifstream in(dir / "h.ppm", std::ios::binary);
  // P6, comment lines, the width and height, the depth, the pixels.
  std::string line;
  std::getline(in, line);
  ASSERT_EQ(line, "P6");
  while (in.peek() == '#') {
    std::getline(in, line);
  }
  int width = 0;
  int height = 0;
  int depth = 0;
  in >> width >> height >> depth;
  in.get();
  ASSERT_EQ(depth, 255);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height) * 3);
  in.read(reinterpret_cast<char *>(pixels.data()),
          static_cast<std::streamsize>(pixels.size()));
  int leftmost = width;
  int rightmost = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char *p = &pixels[(static_cast<std::size_t>(y) *
                                            static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x)) *
                                       3];
      // The route's colour, #c02020.
      if (std::abs(p[0] - 0xc0) < 8 && std::abs(p[1] - 0x20) < 8 &&
          std::abs(p[2] - 0x20) < 8) {
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
      }
    }
  }
  ASSERT_GE(rightmost, 0) << "no route drawn";
  EXPECT_GT(leftmost, width * 7 / 10) << "the route runs into the map";
  EXPECT_GT(rightmost, width * 85 / 100) << "the route stops short";
}

}  // namespace

namespace {

// The book draws by the maps' rules: the whole name of a world of high
// population in capitals, as the map draws its list's name; the other
// names as published.  What it says of the data is what the book loses,
// not what the list cannot hold.
TEST_F(SectorDataTest, TheBookDrawsByTheMapsRules) {
  write_file(dir / "reach.tab",
             "Hex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\tStars\n"
             "0101\tTamsin Bright Harbour\tA9A6A87-E\tNM\t"
             "Hi In Cx Ag Ri Pa Ph Pz (Hiver)\tX\t123\tQn\tG2 V\n"
             "0102\tHollin\tC430698-8\t\tDe Po\t\t400\tQn\tK1 V\n"
             "0203\tQuillmoor Station\tB867A98-C\t\tAg\t\t300\tQn\tF7 V\n");
  std::string log;
  ASSERT_EQ(atlas_run("-o reach.pdf reach.tab", log), 0) << log;
  const std::string map = text(dir / "reach.pdf", 1, 1, true);
  for (const char *name : {"TAMSIN", "HARBOUR", "QUILLMOOR", "Hollin"}) {
    EXPECT_NE(map.find(name), std::string::npos) << name << "\n" << map;
  }
  EXPECT_EQ(map.find("Quillmoor"), std::string::npos) << map;
  // The world data as published.
  const std::string data = text(dir / "reach.pdf", 2, 2, true);
  EXPECT_NE(data.find("Quillmoor Station"), std::string::npos) << data;
  EXPECT_NE(data.find("Hi In Cx Ag Ri Pa Ph Pz (Hiver)"), std::string::npos)
      << data;
  // What the book loses, and no word of what only a list cannot hold.
  EXPECT_NE(log.find("1 row's zone is nothing that the maps know, 'X'"),
            std::string::npos)
      << log;
  for (const char *list_only :
       {"longer than the 18 bytes", "longer than the 15 bytes",
        "no place for them", "written with 'Hi' first"}) {
    EXPECT_EQ(log.find(list_only), std::string::npos) << list_only << log;
  }
  // The importer, making a list, says all of it.
  ASSERT_EQ(shell("'" QUORIN_IMPORT_BINARY "' reach.tab > list", log), 0);
  for (const char *list_only :
       {"longer than the 18 bytes", "longer than the 15 bytes",
        "no place for them", "written with 'Hi' first"}) {
    EXPECT_NE(log.find(list_only), std::string::npos) << list_only << log;
  }
}

}  // namespace

namespace {

// The column layout's further columns reach the sector's data as the
// tab layout's do, and its dashes for none are empty.
TEST_F(SectorDataTest, TheColumnLayoutWhole) {
  const std::string columns =
      "Hex  Name       UWP       Remarks    {Ix}   (Ex)    [Cx]   N   B  Z  "
      "PBG W  A    Stellar\n"
      "---- ---------- --------- ---------- ------ ------- ------ --- -- - "
      "--- -- ---- ----------\n"
      "0101 Vesselmoor A788899-C Ri Ag Cp   { 2 }  (A46+2) [7A5B] BcC NS A "
      "703 12 QnLg G2 V M1 V\n"
      "0102 Hollin     C430698-8 De Po      { -1 } (733-3) [5343] -   -  - "
      "400 6  QnLg K1 V\n";
  const std::string tab =
      "Hex\tName\tUWP\tRemarks\t{Ix}\t(Ex)\t[Cx]\tNobility\tBases\tZone\tPBG\t"
      "W\tAllegiance\tStars\tRU\n"
      "0101\tVesselmoor\tA788899-C\tRi Ag Cp\t{ 2 }\t(A46+2)\t[7A5B]\tBcC\tNS\t"
      "A\t703\t12\tQnLg\tG2 V M1 V\t1680\n"
      "0102\tHollin\tC430698-8\tDe Po\t{ -1 }\t(733-3)\t[5343]\t\t\t\t400\t6\t"
      "QnLg\tK1 V\t-84\n";
  const std::string program =
      "sectorData /systems get dup (0101) get dup /stars get = "
      "dup /importance get = dup /economy get = dup /culture get = "
      "dup /nobility get = dup /worlds get = /bases get = (0102) get "
      "dup /nobility get length = dup /bases get length = dup /zone get "
      "length = /stars get =";
  for (const auto &[label, input] :
       {std::pair{"columns", columns}, std::pair{"tab", tab}}) {
    write_file(dir / "in.txt", input);
    std::string log;
    ASSERT_EQ(shell("'" QUORIN_IMPORT_BINARY "' --atlas-data data.ps in.txt "
                    "> list",
                    log),
              0)
        << label << log;
    EXPECT_EQ(read_back(dir / "data.ps", program),
              "G2 V M1 V\n{ 2 }\n(A46+2)\n[7A5B]\nBcC\n12\nNS\n0\n0\n0\nK1 V\n")
        << label;
  }
}

}  // namespace
