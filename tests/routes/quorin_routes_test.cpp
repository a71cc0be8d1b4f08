// What a user of quorin-routes sees: the routes of a file, or of a region
// of files placed by their metadata, as lines of tab-separated fields;
// what it says of files left apart; its statuses.
#include "process_fixture.h"

namespace {

constexpr const char *routes_binary = QUORIN_ROUTES_BINARY;
constexpr const char *import_binary = QUORIN_IMPORT_BINARY;

const std::string header =
    "Sector\tSS\tHex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\t"
    "Stars\n";

std::string row(const std::string &hex, const std::string &name,
                const std::string &uwp) {
  return "Xx\tA\t" + hex + "\t" + name + "\t" + uwp +
         "\t\t\t\t102\tImDd\tG2 V\n";
}

std::string place(int x, int y, const std::string &name) {
  return "<Sector><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) +
         "</Y><Name>" + name + "</Name></Sector>\n";
}

// Worked by hand.  A867967-C: population 9, tech level 12 (+2), so 11
// before the starport, and A makes it (3 * 11 + 13) / 4 = 11.
// B656855-A: 8 + 2 = 10, and B (3 * 10 + 11) / 4 = 10.  Allies, the same
// allegiance, no remark that adds.
// - Westmark 3239 and Eastmark 0139, the sectors side by side: columns
//   32 and 33 of the region, row 39, 1 parsec.  BTN 11 + 10 = 21, at most
//   2 * 10 + 1 = 21: 5 * 10^10 credits.
// - Crail 0101 and Dunmor 0103 of Nowhere, 2 parsecs: 11 + 11 - 1 = 21,
//   at most 23: 5 * 10^10 credits; 2 parsecs is no route for jumps of 1.
struct RoutesTest : ProcessTest {
  void SetUp() override {
    ProcessTest::SetUp();
    write_file(dir / "west.tab", header + row("3239", "Amberlin", "A867967-C"));
    write_file(dir / "west.xml", place(0, 0, "Westmark"));
    write_file(dir / "east.tab", header + row("0139", "Brillet", "B656855-A"));
    write_file(dir / "east.xml", place(1, 0, "Eastmark"));
    write_file(dir / "nowhere.tab", header + row("0101", "Crail", "A867967-C") +
                                        row("0103", "Dunmor", "A867967-C"));
  }
  result routes(std::vector<std::string> args, const std::string &input = "") {
    run_options o{std::move(args), input};
    o.program = routes_binary;
    return run(o);
  }
};

const std::string columns = "from\tto\tparsecs\tcredits\n";

TEST_F(RoutesTest, AFileAlone) {
  const result r = routes({"nowhere.tab"});
  EXPECT_EQ(r.out, columns + "0101\t0103\t2\t50000000000\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "nowhere.tab:1:1: note: read as the tab-separated layout\n"
            "1 note found.\n");
}

// Crail and Dunmor in each layout that the importer reads, on standard
// input: the same routes; a long header of comments and lines that end
// in a carriage return change nothing.
TEST_F(RoutesTest, EachLayoutGivesTheSameRoutes) {
  std::string comments;
  for (int i = 0; i < 200; ++i) {
    comments += "# a note on the data, line " + std::to_string(i + 1) + "\n";
  }
  struct {
    const char *layout;
    std::string input;
  } cases[] = {
      {"the tab-separated layout", comments + read_file(dir / "nowhere.tab")},
      {"the column layout with a ruler of dashes",
       "Hex  Name       UWP       B  Remarks         Z PBG Al\r\n"
       "---- ---------- --------- -- --------------- - --- ----\r\n"
       "0101 Crail      A867967-C    Ni              - 102 ImDd\r\n"
       "0103 Dunmor     A867967-C    Ni              - 102 ImDd\r\n"},
      {"the older layout without a header",
       "The Nowhere Reach\n"
       "Crail         0101 A867967-C    Ni                 102 Im G2 V\n"
       "Dunmor        0103 A867967-C    Ni                 102 Im G2 V\n"},
      {"quorin's own formats",
       "#Version: 2\n"
       "Crail              0101 A867967-C   Hi              102 Im  \n"
       "Dunmor             0103 A867967-C   Hi              102 Im  \n"},
  };
  for (const auto &c : cases) {
    const result r = routes({}, c.input);
    EXPECT_EQ(r.out, columns + "0101\t0103\t2\t50000000000\n") << c.layout;
    EXPECT_EQ(r.status, 0) << c.layout << "\n" << r.err;
    EXPECT_NE(r.err.find(std::string("note: read as ") + c.layout),
              std::string::npos)
        << r.err;
  }
}

TEST_F(RoutesTest, ARegionAcrossSectorsInAnyFileOrder) {
  const std::string expected = columns +
                               "Westmark 3239\tEastmark 0139\t1\t50000000000\n"
                               "nowhere 0101\tnowhere 0103\t2\t50000000000\n";
  for (const std::vector<std::string> &files :
       {std::vector<std::string>{"west.tab", "east.tab", "nowhere.tab"},
        std::vector<std::string>{"east.tab", "west.tab", "nowhere.tab"}}) {
    const result r = routes(files);
    EXPECT_EQ(r.out, expected) << files[0];
    EXPECT_EQ(r.status, 0) << r.err;
    // The file without a place is said once.
    const std::string apart =
        "nowhere.tab:1:1: note: its metadata gives the sector no place";
    EXPECT_NE(r.err.find(apart), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(apart), r.err.rfind(apart)) << r.err;
  }
}

// A name that holds a tab or another control character keeps its line's
// fields apart: each is a blank.
TEST_F(RoutesTest, NamesAsOneField) {
  write_file(dir / "east.xml",
             "<Sector><X>1</X><Y>0</Y><Name>East&#9;mark&#127;s</Name>"
             "</Sector>\n");
  const result r = routes({"west.tab", "east.tab"});
  EXPECT_EQ(r.out,
            columns + "Westmark 3239\tEast mark s 0139\t1\t50000000000\n");
}

TEST_F(RoutesTest, ASectorInAnotherOnesPlaceIsApart) {
  write_file(dir / "twin.tab", header + row("3239", "Amberlin", "A867967-C") +
                                   row("3139", "Cobble", "A867967-C"));
  write_file(dir / "twin.xml", place(0, 0, "Twinmark"));
  const result r = routes({"west.tab", "east.tab", "twin.tab"});
  EXPECT_EQ(r.out, columns +
                       "Twinmark 3139\tTwinmark 3239\t1\t100000000000\n"
                       "Westmark 3239\tEastmark 0139\t1\t50000000000\n");
  EXPECT_NE(r.err.find("twin.tab:1:1: warning: the sector is placed where a "
                       "sector before it is"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.status, 0);

  // Placed as far out as a number goes: apart, and said so.
  write_file(dir / "twin.xml",
             "<Sector><X>9223372036854775807</X><Y>-9223372036854775808</Y>"
             "<Name>Twinmark</Name></Sector>");
  const result far = routes({"west.tab", "east.tab", "twin.tab"});
  EXPECT_EQ(far.out, r.out);
  EXPECT_NE(far.err.find("twin.tab:1:1: warning: its metadata places the "
                         "sector more than 1048576 sectors out"),
            std::string::npos)
      << far.err;
}

// A world off its sector's 32 x 40 would stand in a hex of the sector
// beside: it is left out of the region's trade, whatever the files'
// order, and said once.  Edge (3201, no starport) trades with none.
TEST_F(RoutesTest, AWorldOffItsSectorIsLeftOut) {
  write_file(dir / "a.tab", header + row("3301", "Stray", "A867967-C") +
                                row("3201", "Edge", "X100000-0"));
  write_file(dir / "a.xml", place(0, 0, "Alpha"));
  write_file(dir / "b.tab", header + row("0101", "Home", "A867967-C") +
                                row("0103", "Next", "A867967-C"));
  write_file(dir / "b.xml", place(1, 0, "Beta"));
  for (const std::vector<std::string> &files :
       {std::vector<std::string>{"a.tab", "b.tab"},
        std::vector<std::string>{"b.tab", "a.tab"}}) {
    const result r = routes(files);
    EXPECT_EQ(r.out, columns + "Beta 0101\tBeta 0103\t2\t50000000000\n");
    EXPECT_NE(r.err.find("a.tab:1:1: warning: 1 world's hex lies off the "
                         "sector's 32 x 40"),
              std::string::npos)
        << r.err;
  }
  // Alone, it trades.
  EXPECT_EQ(routes({"a.tab"}).status, 0);
}

// Two sectors of one name: the second's hexes after its file's name too.
TEST_F(RoutesTest, SectorsOfOneName) {
  write_file(dir / "east.xml", place(1, 0, "westmark"));
  const result r = routes({"west.tab", "east.tab"});
  EXPECT_EQ(r.out, columns +
                       "Westmark 3239\twestmark (east.tab) 0139\t1\t"
                       "50000000000\n");
  EXPECT_NE(r.err.find("east.tab:1:1: warning: the sector 'westmark' has the "
                       "name of one from 'west.tab'"),
            std::string::npos)
      << r.err;
}

TEST_F(RoutesTest, QuorinsOwnListGivesTheSameRoutes) {
  run_options o{{"nowhere.tab"}, ""};
  o.program = import_binary;
  const result list = run(o);
  ASSERT_EQ(list.status, 0) << list.err;
  const result r = routes({}, list.out);
  EXPECT_EQ(r.out, columns + "0101\t0103\t2\t50000000000\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // An option and standard input alone.
  EXPECT_EQ(routes({"--max-jump", "2"}, list.out).out, r.out);
}

TEST_F(RoutesTest, Statuses) {
  struct {
    std::vector<std::string> args;
    std::string out;  // empty: nothing written
    int status;
    std::string said;
  } cases[] = {
      {{"--max-jump", "1", "nowhere.tab"}, columns, 0, "read as"},
      {{"--max-jump=2", "nowhere.tab"},
       columns + "0101\t0103\t2\t50000000000\n",
       0,
       "read as"},
      {{"--max-jump", "5", "nowhere.tab"}, "", 2, "--max-jump takes 1 to 4"},
      {{"--max-jump", "0", "nowhere.tab"}, "", 2, "--max-jump takes 1 to 4"},
      {{"--max-jump", "2x", "nowhere.tab"}, "", 2, "--max-jump takes 1 to 4"},
      {{"--max-jump"}, "", 2, "usage: "},
      {{"--bogus", "nowhere.tab"}, "", 2, "usage: "},
      // A file that cannot be read does not stop the others.
      {{"missing.tab", "nowhere.tab"},
       columns + "0101\t0103\t2\t50000000000\n",
       2,
       "missing.tab: No such file or directory"},
      {{"bad.tab"}, columns, 1, "bad.tab:3:"},
      // A population digit of Z, 33: past what is counted, and said.
      {{"huge.tab"},
       columns + "0101\t0102\t1\t18446744073709551615\n",
       0,
       "warning: some jumps carry more credits than 18446744073709551615"},
  };
  write_file(dir / "huge.tab", header + row("0101", "Vast", "A888Z88-Z") +
                                   row("0102", "Vaster", "A888Z88-Z"));
  write_file(dir / "bad.tab", header + row("0101", "Crail", "A867967-C") +
                                  row("01x1", "Lost", "A867967-C"));
  for (const auto &c : cases) {
    const result r = routes(c.args);
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.status, c.status) << c.args[0] << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

TEST_F(RoutesTest, ClosedOrFullOutput) {
  run_options o{{"nowhere.tab"}, ""};
  o.program = routes_binary;
  o.out = stream::closed;
  result r = run(o);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("standard output is closed"), std::string::npos);
  o.out = stream::full;
  r = run(o);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
}

}  // namespace
