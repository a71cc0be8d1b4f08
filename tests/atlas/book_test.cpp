// Several sectors in one call make one book: a contents page, each
// sector's atlas with its pages numbered through the book, bookmarks
// nested by sector, and neighbour labels that cross from one sector into
// the one beside it, as the metadata places them.
#include <map>
#include <set>
#include <tuple>

#include "atlas_command.h"

namespace {

// An invented sector in the tab-separated layout with its metadata
// beside it: a system in each corner subsector, A, D, M and P.
struct sector_file {
  const char *file;  // without its extension
  const char *name;
  int x, y;
  const char *subsector_a;  // the name of its subsector A
};

// Ostry Deep, with Harrowmere to its right and Lindqvist Gap below it.
constexpr sector_file sectors[] = {
    {"ostry", "Ostry Deep", 0, 0, "Selvane"},
    {"harrow", "Harrowmere", 1, 0, "Brisk &amp; Tallow"},
    {"lind", "Lindqvist Gap", 0, 1, "Cormoor"},
};

std::string sector_rows(const std::string &prefix) {
  std::string rows =
      "Sector\tSS\tHex\tName\tUWP\tBases\tRemarks\tZone\tPBG\t"
      "Allegiance\tStars\n";
  for (const char *hex : {"0101", "2501", "0131", "2531"}) {
    rows += std::string("Xx\tA\t") + hex + "\t" + prefix + " " + hex +
            "\tB543210-8\t\tNi\t\t102\tIm\tG2 V\n";
  }
  return rows;
}

std::string metadata(const sector_file &s) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") +
         "<Sector>\n  <X>" + std::to_string(s.x) + "</X><Y>" +
         std::to_string(s.y) + "</Y>\n" +
         "  <Name Lang=\"de\">Nicht dieser</Name>\n  <Name>" + s.name +
         "</Name>\n  <Subsectors><Subsector Index=\"A\">" + s.subsector_a +
         "</Subsector></Subsectors>\n</Sector>\n";
}

struct BookTest : AtlasCommandTest {
  // Runs quorin-atlas as atlas_run does, without the pages of world data:
  // each sector here has 6 pages, its overview, A, D, M, P and its index.
  int book_run(const std::string &args, std::string &log) {
    return atlas_run("--no-data-pages " + args, log);
  }

  void SetUp() override {
    AtlasCommandTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    for (const sector_file &s : sectors) {
      write_file(dir / (std::string(s.file) + ".tab"), sector_rows(s.file));
      write_file(dir / (std::string(s.file) + ".xml"), metadata(s));
    }
  }
};

// Each sector has 6 pages: its overview, A, D, M, P and its index.
constexpr int first_page[] = {2, 8, 14};

TEST_F(BookTest, ThreeSectorsMakeOneBook) {
  std::string log;
  ASSERT_EQ(book_run("ostry.tab -o book.pdf harrow.tab lind.tab", log), 0)
      << log;
  EXPECT_NE(log.find("ostry.xml:1:1: note: the metadata of 'ostry.tab' is "
                     "read from it"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("wrote book.pdf: 19 pages, 3 sectors, 12 systems"),
            std::string::npos)
      << log;
  const fs::path pdf = dir / "book.pdf";
  ASSERT_EQ(pdf_pages(pdf), 19);
  const pdf_marks m = marks(pdf);
  EXPECT_EQ(m.info.at("Title"), "Ostry Deep, Harrowmere, Lindqvist Gap");

  // Bookmarks: the contents, then each sector with its pages under it.
  std::vector<std::tuple<int, int, std::string>> expected{{1, 0, "Contents"}};
  for (std::size_t i = 0; i < 3; ++i) {
    const int p = first_page[i];
    expected.insert(
        expected.end(),
        {{p, 0, sectors[i].name},
         {p + 1, 1,
          "Subsector A: " +
              std::string(i == 1 ? "Brisk & Tallow" : sectors[i].subsector_a)},
         {p + 2, 1, "Subsector D"},
         {p + 3, 1, "Subsector M"},
         {p + 4, 1, "Subsector P"},
         {p + 5, 1, "Index"}});
  }
  std::vector<std::tuple<int, int, std::string>> found;
  for (const pdf_outline &o : m.outlines) {
    found.emplace_back(o.page, o.depth, o.title);
  }
  EXPECT_EQ(found, expected);

  std::set<std::pair<int, int>> links;
  for (const pdf_link &l : m.links) {
    links.insert({l.page, l.target});
  }
  // The contents page leads to each sector; each sector's pages lead
  // back to its own overview.
  for (const int p : first_page) {
    EXPECT_TRUE(links.contains({1, p})) << p;
    EXPECT_TRUE(links.contains({p + 3, p})) << p;
  }
  const std::string contents = text(pdf, 1, 1, true);
  EXPECT_NE(contents.find("Harrowmere pages 8 to 13"), std::string::npos)
      << contents;
  EXPECT_NE(contents.find("page 1 of 19"), std::string::npos) << contents;
  // Its map of the sectors: each subsector with a page a link to it, one
  // each, lettered and named.
  std::map<int, int> to_page;
  for (const pdf_link &l : m.links) {
    to_page[l.target] += l.page == 1 ? 1 : 0;
  }
  for (const int p : first_page) {
    for (int subsector = p + 1; subsector <= p + 4; ++subsector) {
      EXPECT_EQ(to_page[subsector], 1) << subsector;
    }
  }
  for (const char *name : {"Selvane", "Cormoor"}) {
    EXPECT_NE(contents.find(name), std::string::npos) << name << contents;
  }

  // The neighbour labels that cross a sector's edge, each a link.
  struct crossing {
    int page;
    const char *label;
    int target;
  };
  const crossing crossings[] = {
      {4, "Harrowmere, subsector A: Brisk & Tallow, page 9", 9},
      {6, "Harrowmere, subsector M, page 11", 11},
      {6, "Lindqvist Gap, subsector D, page 16", 16},
      {5, "Lindqvist Gap, subsector A: Cormoor, page 15", 15},
      {9, "Ostry Deep, subsector D, page 4", 4},
      {11, "Ostry Deep, subsector P, page 6", 6},
      {15, "Ostry Deep, subsector M, page 5", 5},
      {16, "Ostry Deep, subsector P, page 6", 6},
  };
  for (const crossing &c : crossings) {
    std::string page = text(pdf, c.page, c.page, true);
    std::replace(page.begin(), page.end(), '\n', ' ');
    EXPECT_NE(page.find(c.label), std::string::npos) << c.page << ": " << page;
    EXPECT_TRUE(links.contains({c.page, c.target})) << c.page << " " << c.label;
  }
  // Where no sector lies beside it, an edge leads nowhere else:
  // Harrowmere's subsector P has none to its right or below, Ostry Deep's
  // A none above or to its left.
  for (const pdf_link &l : m.links) {
    if (l.page == 12) {
      EXPECT_TRUE(l.target >= 8 && l.target <= 13) << l.target;
    }
    if (l.page == 3) {
      EXPECT_TRUE(l.target >= 2 && l.target <= 7) << l.target;
    }
  }
  // Page numbers run through the book, and titles name the sector.
  const std::string page_9 = text(pdf, 9, 9, true);
  EXPECT_NE(page_9.find("page 9 of 19"), std::string::npos) << page_9;
  EXPECT_NE(page_9.find("Harrowmere, Subsector A: Brisk & Tallow"),
            std::string::npos)
      << page_9;
}

// With their pages of world data, each sector has 10 pages, each data
// page's bookmark under its subsector's, and a label across an edge
// leads to the map, not to its data.
TEST_F(BookTest, WorldDataInABook) {
  std::string log;
  ASSERT_EQ(atlas_run("-o book.pdf ostry.tab harrow.tab lind.tab", log), 0)
      << log;
  const fs::path pdf = dir / "book.pdf";
  ASSERT_EQ(pdf_pages(pdf), 31);
  const pdf_marks m = marks(pdf);
  std::vector<std::tuple<int, int, std::string>> found;
  for (const pdf_outline &o : m.outlines) {
    found.emplace_back(o.page, o.depth, o.title);
  }
  ASSERT_GE(found.size(), 6U);
  EXPECT_EQ(found[1], std::make_tuple(2, 0, std::string("Ostry Deep")));
  EXPECT_EQ(found[2],
            std::make_tuple(3, 1, std::string("Subsector A: Selvane")));
  EXPECT_EQ(found[3], std::make_tuple(4, 2, std::string("World data")));
  EXPECT_EQ(found[4], std::make_tuple(5, 1, std::string("Subsector D")));
  std::string page = text(pdf, 5, 5, true);
  std::replace(page.begin(), page.end(), '\n', ' ');
  EXPECT_NE(page.find("Harrowmere, subsector A: Brisk & Tallow, page 13"),
            std::string::npos)
      << page;
  bool crosses = false;
  for (const pdf_link &l : m.links) {
    crosses = crosses || (l.page == 5 && l.target == 13);
  }
  EXPECT_TRUE(crosses);
}

// A place needs both X and Y: a sector with one of them lies nowhere,
// and no label crosses into it.
TEST_F(BookTest, APlaceIsBothCoordinates) {
  std::string xml = metadata(sectors[1]);
  xml.erase(xml.find("<Y>"), std::string("<Y>0</Y>").size());
  write_file(dir / "harrow.xml", xml);
  std::string log;
  ASSERT_EQ(book_run("-o book.pdf ostry.tab harrow.tab lind.tab", log), 0)
      << log;
  const pdf_marks m = marks(dir / "book.pdf");
  for (const pdf_link &l : m.links) {
    EXPECT_FALSE(l.page == 4 && l.target == 9) << "Ostry D to Harrowmere A";
    EXPECT_FALSE(l.page == 9 && l.target == 4) << "Harrowmere A to Ostry D";
  }
  std::set<std::pair<int, int>> links;
  for (const pdf_link &l : m.links) {
    links.insert({l.page, l.target});
  }
  EXPECT_TRUE(links.contains({5, 15})) << "Ostry M to Lindqvist A";
}

TEST_F(BookTest, TheBooksTitleAndOneSectorOfManyFiles) {
  std::string log;
  ASSERT_EQ(book_run("--title 'The Marches' -o book.pdf *.tab", log), 0) << log;
  EXPECT_EQ(marks(dir / "book.pdf").info.at("Title"), "The Marches");
  EXPECT_NE(text(dir / "book.pdf", 1, 1, true).find("The Marches"),
            std::string::npos);

  // One sector alone is an atlas, titled and its subsectors named by its
  // metadata.
  ASSERT_EQ(book_run("-o ostry.pdf ostry.tab", log), 0) << log;
  EXPECT_EQ(pdf_pages(dir / "ostry.pdf"), 6);
  const pdf_marks alone = marks(dir / "ostry.pdf");
  EXPECT_EQ(alone.info.at("Title"), "Ostry Deep");
  ASSERT_GT(alone.outlines.size(), 2U);
  EXPECT_EQ(alone.outlines[1].title, "Subsector A: Selvane");

  // --one-sector: every file is drawn on the one sector's hexes, as
  // before books; the second system in each hex is warned of.
  ASSERT_EQ(book_run("--one-sector -o one.pdf ostry.tab harrow.tab", log), 0)
      << log;
  EXPECT_EQ(pdf_pages(dir / "one.pdf"), 6) << log;
  EXPECT_NE(log.find("hex 0101 already holds 'ostry 0101'"), std::string::npos)
      << log;
  // Hexes are a sector's own in a book: no such warning.
  ASSERT_EQ(book_run("-o book.pdf ostry.tab harrow.tab", log), 0) << log;
  EXPECT_EQ(log.find("already holds"), std::string::npos) << log;
  EXPECT_EQ(pdf_pages(dir / "book.pdf"), 13);

  // Lists in quorin's own formats make one sector together, named by
  // the first file; a published file beside them is one of its own.
  write_file(dir / "own1.sec", "0101 Aubade             A788899-C   Ri\n");
  write_file(dir / "own2.sec", "2531 Bellwort           B430765-9   De\n");
  ASSERT_EQ(book_run("-o mixed.pdf own1.sec ostry.tab own2.sec", log), 0)
      << log;
  const pdf_marks m = marks(dir / "mixed.pdf");
  std::vector<std::string> tops;
  for (const pdf_outline &o : m.outlines) {
    if (o.depth == 0) {
      tops.push_back(o.title);
    }
  }
  EXPECT_EQ(tops, (std::vector<std::string>{"Contents", "own1", "Ostry Deep"}));
}

// A sector is named alike alone and in a book: by the metadata's name
// without a language, else its first name, else the file's own lines,
// else its file's name.
TEST_F(BookTest, ALoneFileIsNamedAsInABook) {
  const std::string rows = sector_rows("x");
  write_file(dir / "tamsin.tab", rows);
  write_file(dir / "tamsin.xml",
             "<Sector><Name Lang='xx'>Tamsin</Name><Name Lang='yy'>Tamsyn"
             "</Name><Subsectors><Subsector Index='A' Lang='xx'>Selvane"
             "</Subsector></Subsectors></Sector>");
  write_file(dir / "bare.tab", rows);
  write_file(
      dir / "titled.sec",
      "Quillon Reach Sector {Qr}\n# Subsector A: Vessel Reach\n"
      "Vesselmoor    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"
      "Hollin        2531 C430698-8    De Na Ni Po        400 Qn K1 V\n");
  struct Case {
    const char *file;
    const char *name;
  };
  const Case cases[] = {
      {"tamsin.tab", "Tamsin"},
      {"bare.tab", "bare"},
      {"titled.sec", "Quillon Reach"},
  };
  std::string titles;
  for (const Case &c : cases) {
    std::string log;
    ASSERT_EQ(book_run(std::string("-o lone.pdf ") + c.file, log), 0) << log;
    EXPECT_EQ(marks(dir / "lone.pdf").info.at("Title"), c.name) << c.file;
    titles += (titles.empty() ? "" : ", ") + std::string(c.name);
  }
  const pdf_marks lone = [&] {
    std::string log;
    EXPECT_EQ(book_run("-o lone.pdf tamsin.tab", log), 0) << log;
    return marks(dir / "lone.pdf");
  }();
  EXPECT_EQ(lone.outlines.at(1).title, "Subsector A: Selvane");
  // The file's own lines name its subsectors too.
  {
    std::string log;
    ASSERT_EQ(book_run("-o lone.pdf titled.sec", log), 0) << log;
    EXPECT_EQ(marks(dir / "lone.pdf").outlines.at(1).title,
              "Subsector A: Vessel Reach");
  }
  std::string log;
  ASSERT_EQ(book_run("-o book.pdf tamsin.tab bare.tab titled.sec", log), 0)
      << log;
  EXPECT_EQ(marks(dir / "book.pdf").info.at("Title"), titles);
}

// A file that cannot be a sector of the book is an error for that file,
// and the book is made of the others, with status 1.
TEST_F(BookTest, AFileThatIsNoSectorIsLeftOut) {
  write_file(dir / "twin.tab", sector_rows("twin"));
  // A name differs from another in its case alone: it is the same.
  sector_file twin = sectors[0];
  twin.name = "OSTRY deep";
  write_file(dir / "twin.xml", metadata(twin));
  const std::string rows = sector_rows("x");
  write_file(dir / "empty.tab", rows.substr(0, rows.find('\n') + 1));
  write_file(dir / "prose.txt", "Not a list of systems at all.\n");
  write_file(dir / "broken.tab", sector_rows("broken"));
  write_file(dir / "broken.xml", "<Sector>\n<Name>Broken</Sector>\n");
  struct Case {
    const char *file;
    const char *error;
  };
  const Case cases[] = {
      {"twin.tab",
       "twin.tab:1:1: error: the sector 'OSTRY deep' is in the book already, "
       "from 'ostry.tab': the book is made without this file"},
      {"empty.tab",
       "empty.tab: no system found: read as the tab-separated layout, none of "
       "its 1 line is a system"},
      {"prose.txt", "prose.txt:1:1: error: the layout cannot be told"},
      {"missing.tab", "missing.tab: No such file or directory"},
  };
  for (const Case &c : cases) {
    std::string log;
    EXPECT_EQ(
        book_run(std::string("-o book.pdf ostry.tab ") + c.file + " harrow.tab",
                 log),
        1)
        << c.file << log;
    EXPECT_NE(log.find(c.error), std::string::npos) << c.file << log;
    EXPECT_EQ(pdf_pages(dir / "book.pdf"), 13) << c.file << log;
    fs::remove(dir / "book.pdf");
  }
  // Of two files, one left out: the other is an atlas alone.
  std::string log;
  EXPECT_EQ(book_run("-o two.pdf ostry.tab twin.tab", log), 1) << log;
  EXPECT_NE(log.find(cases[0].error), std::string::npos) << log;
  EXPECT_EQ(pdf_pages(dir / "two.pdf"), 6) << log;
  // A file alone with no system is no atlas: an error, and no PDF.
  EXPECT_EQ(book_run("-o empty.pdf empty.tab", log), 2) << log;
  EXPECT_NE(log.find(cases[1].error), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(dir / "empty.pdf"));
  // One whose systems are all outside those chosen is no sector of the
  // book.
  const std::string rows_a = sector_rows("inner");
  write_file(dir / "inner.tab", rows_a.substr(0, rows_a.find('\n') + 1) +
                                    "Xx\tF\t1215\tInner\tB543210-8\t\tNi"
                                    "\t\t102\tIm\tG2 V\n");
  EXPECT_EQ(book_run("-o book.pdf --subsector A ostry.tab inner.tab", log), 1)
      << log;
  EXPECT_NE(log.find("no system of it is drawn, so it is not a sector"),
            std::string::npos)
      << log;

  // Metadata that is not well-formed is a warning, and the sector is
  // named by its file.
  EXPECT_EQ(book_run("-o book.pdf ostry.tab broken.tab", log), 0) << log;
  EXPECT_NE(
      log.find("broken.xml:2:15: warning: not well-formed XML (mismatched "
               "tag): the sector's metadata is not read from it"),
      std::string::npos)
      << log;
  EXPECT_EQ(marks(dir / "book.pdf").info.at("Title"), "Ostry Deep, broken");
  // With no file left there is no book, and no PDF.
  EXPECT_EQ(book_run("-o none.pdf prose.txt missing.tab", log), 2) << log;
  EXPECT_FALSE(fs::exists(dir / "none.pdf"));
}

}  // namespace
