// The routes of trade in the book: each class drawn as wide as its look,
// the busiest widest, a key of the classes on the page, nothing of them
// without --trade-routes; and routes worked out across sectors, drawn
// on both sides of their edge.
#include <algorithm>

#include "atlas_command.h"

namespace {

// Worked by hand.  Highmoor 0202 and Lowmoor 0203: AAAAFAA-F, population
// 15, tech level 15 (+3): 18, and A (3 * 18 + 13) / 4 = 16; BTN 32 at
// 1 parsec, 10^16 credits, class 8, drawn as the widest, 6.  Fenwick
// 0209 and Garrow 0210: A555555-9, 5 + 2 = 7, (21 + 13) / 4 = 8; BTN 16,
// 10^8 credits, class 0.  The two pairs lie 6 parsecs apart, no jump
// between them; Farrow 0911, 7 parsecs off, trades with none.
const char *trade_rows =
    "Hex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\tStars\n"
    "0202\tHighmoor\tAAAAFAA-F\t\t\t\t102\tQnLg\tG2 V\n"
    "0203\tLowmoor\tAAAAFAA-F\t\t\t\t102\tQnLg\tG2 V\n"
    "0209\tFenwick\tA555555-9\t\t\t\t102\tQnLg\tG2 V\n"
    "0210\tGarrow\tA555555-9\t\t\t\t102\tQnLg\tG2 V\n"
    "0911\tFarrow\tC543210-8\t\t\t\t102\tQnLg\tG2 V\n";

struct TradePrintTest : AtlasCommandTest {
  void SetUp() override {
    AtlasCommandTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    write_file(dir / "trade.tab", trade_rows);
    write_file(dir / "trade.xml", "<Sector><Name>Tollmarch</Name></Sector>");
  }
};

// The longest run of pixels in a row of the map near a colour: the width
// of a line that runs down it.  The key, in the lowest fifth of the page,
// is left out.
int widest_run(const AtlasCommandTest::page_pixels &page, int r, int g, int b) {
  int widest = 0;
  for (int y = 0; y < page.height * 4 / 5; ++y) {
    int run = 0;
    for (int x = 0; x < page.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * page.width + x) * 3;
      const auto near = [&](std::size_t i, int v) {
        return std::abs(static_cast<unsigned char>(page.rgb[at + i]) - v) <= 12;
      };
      run = near(0, r) && near(1, g) && near(2, b) ? run + 1 : 0;
      widest = std::max(widest, run);
    }
  }
  return widest;
}

TEST_F(TradePrintTest, EachClassAsWideAsItsLookWithAKey) {
  std::string log;
  ASSERT_EQ(atlas_run("--trade-routes -o trade.pdf trade.tab", log), 0) << log;
  // Subsector A's page: its map's hexes are about 50 points across.
  const page_pixels page = render(dir / "trade.pdf", 2, 150);
  ASSERT_GT(page.width, 0);
  // The colours of classes 6 and 0, 0.46 0.24 0.07 and 0.82 0.74 0.60.
  const int busiest = widest_run(page, 117, 61, 18);
  const int quietest = widest_run(page, 209, 189, 153);
  EXPECT_GE(quietest, 2);
  // 0.16 of the map's scale against 0.02: eight times as wide.
  EXPECT_GE(busiest, 6 * quietest) << busiest << " against " << quietest;
  EXPECT_LE(busiest, 10 * quietest) << busiest << " against " << quietest;

  // The key names the classes on the page, and only those.
  for (int p : {1, 2}) {
    const std::string words = text(dir / "trade.pdf", p, p, true);
    EXPECT_NE(words.find("Trade routes, credits: Cr100M Cr100T"),
              std::string::npos)
        << words;
    EXPECT_EQ(words.find("Cr1B"), std::string::npos) << words;
  }
  // Without the option, none of it.
  ASSERT_EQ(atlas_run("-o plain.pdf trade.tab", log), 0) << log;
  EXPECT_EQ(text(dir / "plain.pdf", 1, 2, true).find("Trade routes"),
            std::string::npos);
  EXPECT_EQ(widest_run(render(dir / "plain.pdf", 2, 150), 117, 61, 18), 0);
}

// quorin's own list of the same worlds: the routes drawn as well, and no
// page more.
TEST_F(TradePrintTest, OnQuorinsOwnList) {
  std::string log;
  ASSERT_EQ(shell("('" + std::string(QUORIN_IMPORT_BINARY) +
                      "' --no-metadata trade.tab > trade.sec)",
                  log),
            0)
      << log;
  ASSERT_EQ(atlas_run("--trade-routes -o own.pdf trade.sec", log), 0) << log;
  ASSERT_EQ(atlas_run("-o plain.pdf trade.sec", log), 0) << log;
  EXPECT_EQ(pdf_pages(dir / "own.pdf"), pdf_pages(dir / "plain.pdf"));
  EXPECT_GT(widest_run(render(dir / "own.pdf", 2, 150), 117, 61, 18), 5);
  const std::string words = text(dir / "own.pdf", 2, 2, true);
  EXPECT_NE(words.find("Trade routes, credits: Cr100M Cr100T"),
            std::string::npos)
      << words;
  EXPECT_NE(words.find("HIGHMOOR"), std::string::npos) << words;
  EXPECT_NE(words.find("Fenwick"), std::string::npos) << words;
}

// A pair of worlds on either side of the edge between two sectors of a
// book: their jump is drawn on both, and the key is on both overviews.
TEST_F(TradePrintTest, RoutesAcrossTheSectorsOfABook) {
  const std::string header =
      "Hex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\tStars\n";
  write_file(dir / "west.tab",
             header + "3215\tHighmoor\tAAAAFAA-F\t\t\t\t102\tQnLg\tG2 V\n");
  write_file(dir / "west.xml",
             "<Sector><X>0</X><Y>0</Y><Name>Westmarch</Name></Sector>");
  write_file(dir / "east.tab",
             header + "0115\tLowmoor\tAAAAFAA-F\t\t\t\t102\tQnLg\tG2 V\n");
  write_file(dir / "east.xml",
             "<Sector><X>1</X><Y>0</Y><Name>Eastmarch</Name></Sector>");
  std::string log;
  ASSERT_EQ(atlas_run("--no-data-pages --trade-routes -o book.pdf west.tab "
                      "east.tab",
                      log),
            0)
      << log;
  EXPECT_EQ(log.find("no place"), std::string::npos) << log;
  // Contents, then each sector's one page, a map of its one subsector.
  for (int p : {2, 3}) {
    const std::string words = text(dir / "book.pdf", p, p, true);
    EXPECT_NE(words.find("Trade routes, credits: Cr100T"), std::string::npos)
        << p << ": " << words;
    EXPECT_GT(widest_run(render(dir / "book.pdf", p, 150), 117, 61, 18), 5)
        << p;
  }
  // A sector without a place trades apart, and the book says so.
  write_file(dir / "nowhere.tab", header +
                                      "0101\tCrail\tA867967-C\t\t\t\t102\t"
                                      "QnLg\tG2 V\n");
  ASSERT_EQ(atlas_run("--no-data-pages --trade-routes -o book.pdf west.tab "
                      "east.tab nowhere.tab",
                      log),
            0)
      << log;
  EXPECT_NE(log.find("nowhere.tab:1:1: note: its metadata gives the sector no "
                     "place (X and Y): its routes are worked out apart"),
            std::string::npos)
      << log;
}

}  // namespace
