// The atlas that the bundled prologue makes of a map with systems in more
// than one subsector, as a reader of its PDF sees it: the pages, what
// each shows, the index, and names as they were typed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>

#include "atlas_fixture.h"

namespace {

// The tests build a map from system lines, turn it into pages with the prologue, and compare the
// text, page count or page boxes with values worked out here. Page 1 is the overview; once two
// subsectors hold systems, a page for each follows from page 2 in reading order, and the index
// comes last. atlas_of refills systems from the PostScript it has just made, so subsectors and
// page_of answer for the latest input and must be called after it.
struct AtlasTest : AtlasOf<PdfTest> {};

TEST_F(AtlasTest, PageCounts) {
  struct Case {
    const char *label;
    std::string input;
    bool atlas;
    int pages;
  };
  // Pages add up as overview, subsectors, index: two subsectors give 1 + 2 + 1 = 4. A map with one
  // subsector or none stays at a single page, without an index.
  const Case cases[] = {
      {"sample", read_file(fs::path(data_dir) / "sample.sec"), true, 1},
      {"empty", "", true, 1},
      {"two subsectors", line_at(1, 1, "Here") + line_at(9, 11, "There"), true,
       4},
      // Off the map (row 0) does not count.
      {"one subsector and one off the map",
       line_at(1, 1, "Here") + line_at(30, 0, "Nowhere"), true, 1},
      {"sector", sector(), true, 1 + 16 + 4},
      {"sector, overview only", sector(), false, 1},
  };
  for (const Case &c : cases) {
    if (!c.atlas) {
      // The loop never sets this back, so the overview-only case has to stay last.
      set_prologue("atlas", "false");
    }
    EXPECT_EQ(pages(atlas_of(c.input)), c.pages) << c.label;
  }
}

TEST_F(AtlasTest, SubsectorPagesShowTheirHexesAndSystems) {
  const fs::path pdf = atlas_of(sector());
  const auto all = subsectors();
  // The page numbers and letters below rest on a full sector of 4 by 4 subsectors, each with a
  // system; an empty one would get no page and shift those after it.
  ASSERT_EQ(all.size(), 16u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const int page = 2 + static_cast<int>(i);
    const std::string shown = text(pdf, page, page, false);
    const auto [sy, sx] = all[i];
    // Four letters to a row of subsectors: row 1, column 2 (both from 0) gives 'A' + 4 + 2, which
    // is G.
    const char letter = static_cast<char>('A' + 4 * sy + sx);
    EXPECT_NE(shown.find(std::string("Subsector ") + letter + ", hexes "),
              std::string::npos)
        << page;
    // All 80 hex numbers must be there, with or without a system: for G, columns 17 to 24 and rows
    // 11 to 20.
    for (int c = 8 * sx + 1; c <= 8 * sx + 8; ++c) {
      for (int r = 10 * sy + 1; r <= 10 * sy + 10; ++r) {
        EXPECT_NE(shown.find(drawn{c, r, ""}.hex()), std::string::npos)
            << "page " << page << ": hex " << drawn{c, r, ""}.hex();
      }
    }
    // The names that belong on this page, each ended by a newline so that a search cannot match
    // across two of them.
    std::string home_names;
    for (const drawn &s : systems) {
      if (s.subsector() == all[i]) {
        EXPECT_NE(shown.find(s.name), std::string::npos)
            << "page " << page << ": " << s.name;
        home_names += s.name + "\n";
      }
    }
    // An empty name is found in any string, at position 0, so systems without a name are passed
    // over here.
    for (const drawn &s : systems) {
      // A name of another subsector's system, unless it is part of a
      // name on this page.
      if (s.subsector() != all[i] &&
          home_names.find(s.name) == std::string::npos) {
        EXPECT_EQ(shown.find(s.name), std::string::npos)
            << "page " << page << ": " << s.name << " of " << s.hex();
      }
    }
  }
}

// The entries of the index, in order: name, hex number, page.
std::vector<std::string> index_lines(const std::string &raw) {
  // The name runs to its last non-blank, so digits inside it stay with it: "Base 1234 0101 A 2"
  // gives the name "Base 1234", hex 0101 and page 2. The single character before the page is
  // matched but not kept, and lines of any other form, such as headings, are skipped.
  static const std::regex entry(R"(^(.*\S) (\d{4}) \S (\d+)$)");
  std::vector<std::string> lines;
  std::istringstream in(raw);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, entry)) {
      lines.push_back(m[1].str() + " | " + m[2].str() + " | " + m[3].str());
    }
  }
  return lines;
}

// The order that the index must follow: leading blanks and the case of a to z do not count, and
// equal names go by hex number.
std::string sort_key(const drawn &s) {
  std::string key =
      s.name.substr(std::min(s.name.find_first_not_of(' '), s.name.size()));
  for (char &c : key) {
    // The cast matters: bytes of accented letters can be negative as char, which toupper does not
    // accept.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // Strings compare as unsigned bytes, so \xff puts systems without a name after the others. The
  // zero byte sorts below every other, so "ALPHA" comes before "ALPHA B" whatever their hex
  // numbers.
  return key.empty() ? "\xff" + s.hex() : key + '\0' + s.hex();
}

TEST_F(AtlasTest, IndexListsEverySystemOnceInOrder) {
  // Three spellings of one name, a leading blank and three systems without a name, over two
  // subsectors. Expected are 0101, 0104 and 0902 for alpha, then beta, Gamma, and the nameless
  // 0102, 0201 and 0903.
  const std::string mixed = line_at(9, 1, "beta") + line_at(1, 1, "ALPHA") +
                            line_at(1, 2, "") + line_at(9, 2, "Alpha") +
                            line_at(1, 3, " Gamma") + line_at(9, 3, "") +
                            line_at(1, 4, "alpha") + line_at(2, 1, "");
  for (const std::string &input : {sector(), mixed}) {
    const fs::path pdf = atlas_of(input);
    // The index begins after the overview and the subsector pages: page 4 for the mixed input,
    // page 18 for the sector.
    const int first = 2 + static_cast<int>(subsectors().size());
    std::vector<drawn> order = systems;
    std::stable_sort(order.begin(), order.end(),
                     [](const drawn &a, const drawn &b) {
                       return sort_key(a) < sort_key(b);
                     });
    std::vector<std::string> expected;
    for (const drawn &s : order) {
      std::string shown = s.name.empty() ? "(no name)" : s.name;
      shown.erase(0, shown.find_first_not_of(' '));
      expected.push_back(shown + " | " + s.hex() + " | " +
                         std::to_string(page_of(s)));
    }
    // Comparing the whole list catches an entry that is missing, doubled, out of order or sent to
    // the wrong page.
    EXPECT_EQ(index_lines(text(pdf, first, pages(pdf), true)), expected);
  }
}

TEST_F(AtlasTest, NamesShowAsTyped) {
  struct Case {
    const char *typed;  // the bytes of the name field
    const char *shown;  // as UTF-8
  };
  // A literal is broken before a "d" that follows an escape, because a hex escape takes in every
  // hex digit after it.
  const Case cases[] = {
      {"N\xc3\xb6va", "N\xc3\xb6va"},          // UTF-8
      {"N\xf6va Prime", "N\xc3\xb6va Prime"},  // Latin-1
      {"Hold-Your-Breath", "Hold-Your-Breath"},
      {"Alder's Reach", "Alder's Reach"},
      {"`Grave` Deep", "`Grave` Deep"},
      {"\xc2\xbfQu\xc3\xa9 Pasa", "\xc2\xbfQu\xc3\xa9 Pasa"},
      {"Caf\xe9", "Caf\xc3\xa9"},  // Latin-1
      // Latin Extended-A and the punctuation beyond Latin-1.
      {"\xc5\x9ctar Gate", "\xc5\x9ctar Gate"},
      {"Vel\xc5\xafk\xc3\xa1 \xc5\xbd"
       "d\xc3\xa1r",
       "Vel\xc5\xafk\xc3\xa1 \xc5\xbd"
       "d\xc3\xa1r"},
      {"Kessel\xe2\x80\x99s Drift", "Kessel\xe2\x80\x99s Drift"},
      {"\xc4\x80\xc4\xa6\xc5\x81\xc5\x92\xc5\xbf",
       "\xc4\x80\xc4\xa6\xc5\x81\xc5\x92\xc5\xbf"},
      {"\xe2\x80\x98\xe2\x80\x99\xe2\x80\x9a\xe2\x80\x9c\xe2\x80\x9d\xe2\x80"
       "\x9e",
       "\xe2\x80\x98\xe2\x80\x99\xe2\x80\x9a\xe2\x80\x9c\xe2\x80\x9d\xe2\x80"
       "\x9e"},
      {"\xe2\x80\x93\xe2\x80\x94\xe2\x80\xa6\xe2\x80\xa2\xe2\x80\xa0\xe2\x80"
       "\xa1",
       "\xe2\x80\x93\xe2\x80\x94\xe2\x80\xa6\xe2\x80\xa2\xe2\x80\xa0\xe2\x80"
       "\xa1"},
      {"\xe2\x80\xb0\xe2\x82\xac\xe2\x84\xa2 Mark",
       "\xe2\x80\xb0\xe2\x82\xac\xe2\x84\xa2 Mark"},
      // Beyond them: a snowman, and a character beyond 16 bits.
      {"Snow\xe2\x98\x83man", "Snow?man"},
      {"Far \xf0\x9f\x9a\x80 Away", "Far ? Away"},
      {"Bad \xc3 Byte", "Bad \xc3\x83 Byte"},  // not UTF-8: Latin-1
      {"Ctl\001Char", "Ctl?Char"},             // a control character
  };
  std::string input;
  // Columns 1 and 3 of the first subsector, so that its page shows all.
  int at = 0;
  for (const Case &c : cases) {
    // Ten names to a column: the eleventh goes to column 3, row 1. The first subsector ends at
    // column 8, so beyond 40 cases the names would spill onto another page.
    input += line_at(1 + 2 * (at / 10), 1 + at % 10, c.typed);
    ++at;
  }
  // Emphasised: the program upper-cases a to z; the accents stay.
  system_fields f;
  f.column = 2;
  f.name = "\xc3\x86r\xc3\xb8 \xc3\x98stra";
  f.remarks = "Hi";
  input += format1_line(f);
  input += line_at(9, 11, "Elsewhere");  // so that there is an index
  const fs::path pdf = atlas_of(input);
  const std::string map_page = text(pdf, 2, 2, false);
  // Page 3 belongs to Elsewhere's subsector, so the index is page 4.
  const std::string index = text(pdf, 4, 4, true);
  for (const Case &c : cases) {
    EXPECT_NE(map_page.find(c.shown), std::string::npos) << c.shown;
    EXPECT_NE(index.find(c.shown), std::string::npos) << c.shown;
  }
  const char *capitals = "\xc3\x86R\xc3\xb8 \xc3\x98STRA";
  EXPECT_NE(map_page.find(capitals), std::string::npos);
  EXPECT_NE(index.find(capitals), std::string::npos);
}

// The font is changed in the same Ghostscript run, ahead of the map, so the prologue finds the
// altered Helvetica. Of the two accented letters in the name only the one whose glyph was removed
// may turn into a question mark.
TEST_F(AtlasTest, GlyphsThatTheFontLacksShowAsQuestionMarks) {
  // A Helvetica without z with caron, defined before the prologue runs.
  write_file(dir / "lacking.ps",
             "/Helvetica findfont dup length dict begin\n"
             "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
             "  /CharStrings CharStrings dup length dict copy\n"
             "    dup /zcaron undef def\n"
             "currentdict end /Helvetica exch definefont pop\n");
  const fs::path ps = map_of(line_at(1, 1, "P\u017ee\u0161 Gate"));
  std::string log;
  ASSERT_EQ(shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite "
                  "-sOutputFile=map.pdf lacking.ps '" +
                      ps.string() + "'",
                  log),
            0)
      << log;
  EXPECT_NE(text(dir / "map.pdf", 1, 1, true).find("P?e\u0161 Gate"),
            std::string::npos);
}

TEST_F(AtlasTest, EveryPageInsideItsPaper) {
  struct Case {
    const char *paper;
    double width, height;
    const char *pdf_size;  // pdfinfo's, where the prologue sets it
  };
  // The common size is the narrower width, A4's 595, with the lower height, Letter's 792, so that
  // a page within it fits either paper.
  const Case cases[] = {
      {"/common", 595, 792, nullptr},
      {"/A4", 595, 842, "595 x 842"},
      {"/Letter", 612, 792, "612 x 792"},
  };
  for (const Case &c : cases) {
    set_prologue("paper", c.paper);
    const fs::path pdf = atlas_of(sector());
    const std::vector<bbox> boxes = page_boxes(dir / "map.ps");
    // One overview, 16 subsectors and 4 index pages.
    EXPECT_EQ(boxes.size(), 21u) << c.paper;
    for (const bbox &b : boxes) {
      EXPECT_GE(b.x0, 0) << c.paper;
      EXPECT_GE(b.y0, 0) << c.paper;
      EXPECT_LE(b.x1, c.width) << c.paper;
      EXPECT_LE(b.y1, c.height) << c.paper;
    }
    if (c.pdf_size != nullptr) {
      std::string log;
      shell("pdfinfo -f 1 -l 21 '" + pdf.string() + "'", log);
      std::size_t sizes = 0;
      for (std::size_t at = log.find(c.pdf_size); at != std::string::npos;
           at = log.find(c.pdf_size, at + 1)) {
        // Counts the pages that report this size; one page of another size leaves the total short
        // of 21.
        ++sizes;
      }
      EXPECT_EQ(sizes, 21u) << c.paper << "\n" << log;
    }
  }
}

TEST_F(AtlasTest, FarSubsectorsStopAtHex99) {
  // Subsector 12, 9 from the left and top would reach column 104 and row
  // 100, which no line can give.
  const fs::path pdf = atlas_of(line_at(1, 1, "Near") + line_at(99, 99, "Far"));
  const std::string far = text(pdf, 3, 3, true);
  // The subsector of 9999 starts at column 8 * 12 + 1 = 97 and row 10 * 9 + 1 = 91, and its title
  // must stop at 99 both ways.
  EXPECT_NE(far.find("Hexes 9791 to 9999"), std::string::npos) << far;
  EXPECT_NE(far.find("9999"), std::string::npos);
  // Column 104 or row 100 would print as a number of five digits or more, such as 10491 or 97100.
  static const std::regex long_number(R"(\d{5,})");
  EXPECT_FALSE(std::regex_search(far, long_number)) << far;
  EXPECT_FALSE(std::regex_search(text(pdf, 1, 1, true), long_number));
}

}  // namespace
