// What a reader of the atlas's PDF can click and read: its title, a
// bookmark for every page, links from the overview, the index, the
// neighbour labels and the titles to the right pages, and no text too
// small to read.
#include <set>

#include "atlas_fixture.h"

namespace {

// The page numbers rest on one order: the overview is page 1, the subsectors follow from page 2 in
// the order of subsectors(), and the index comes after the last of them.
struct NavigationTest : AtlasOf<MarksTest> {
  // The page of the subsector sx, sy from the left and top, or 0.
  int page_of_subsector(int sx, int sy) const {
    const auto all = subsectors();
    // The pairs hold the row first and the column second, the reverse of the parameters. With
    // subsectors A and F, the pair 1, 1 is found at place 1 and so is page 3. A place off the
    // sector's edge, such as -1, is not found and gives 0.
    const auto at = std::find(all.begin(), all.end(), std::pair{sy, sx});
    return at == all.end() ? 0 : 2 + static_cast<int>(at - all.begin());
  }
};

// The first two hexes lie in subsector A, columns 1 to 8 and rows 1 to 10, and the other two in F,
// columns 9 to 16 and rows 11 to 20. A and F touch only at a corner, so neither has a neighbour to
// link to.
std::string two_subsectors() {
  return line_at(1, 1, "Vesselmoor") + line_at(3, 4, "Hollin") +
         line_at(12, 15, "Tamsin") + line_at(16, 20, "Corrow");
}

// The words of one page whose centre lies inside a rectangle.
std::vector<std::string> words_in(const std::vector<text_word> &words, int page,
                                  const bbox &r) {
  std::vector<std::string> in;
  for (const text_word &w : words) {
    // Testing the centre keeps a word whose box sticks out a little over the rectangle's edge, and
    // leaves out one that only touches it.
    if (w.page == page &&
        inside(r, (w.box.x0 + w.box.x1) / 2, (w.box.y0 + w.box.y1) / 2)) {
      in.push_back(w.text);
    }
  }
  return in;
}

bool holds(const std::vector<std::string> &words, const std::string &w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

TEST_F(NavigationTest, BookmarksGoToTheirPages) {
  for (const std::string &input : {sector(), two_subsectors()}) {
    const fs::path pdf = atlas_of(input);
    const pdf_marks m = marks(pdf);
    // Read after atlas_of, because the list follows the atlas made last and differs between the
    // two inputs.
    const auto all = subsectors();
    std::vector<std::pair<int, std::string>> expected{{1, "Overview"}};
    for (std::size_t i = 0; i < all.size(); ++i) {
      // The letter comes from the row and column, four subsectors to a row: F is row 1, column 1,
      // so 'A' + 4 + 1. For the smaller atlas the whole list is Overview on 1, A on 2, F on 3 and
      // Index on 4.
      expected.push_back(
          {2 + static_cast<int>(i),
           std::string("Subsector ") +
               static_cast<char>('A' + 4 * all[i].first + all[i].second)});
    }
    expected.push_back({2 + static_cast<int>(all.size()), "Index"});
    std::vector<std::pair<int, std::string>> found;
    for (const pdf_outline &o : m.outlines) {
      found.push_back({o.page, o.title});
    }
    EXPECT_EQ(found, expected);
    // The bookmark's page shows what it names.
    for (std::size_t i = 1; i + 1 < expected.size(); ++i) {
      EXPECT_NE(text(pdf, expected[i].first, expected[i].first, true)
                    .find(expected[i].second + ", hexes"),
                std::string::npos)
          << expected[i].second;
    }
    EXPECT_EQ(m.info.at("Creator"), "quorin");
    // With no title set, the range of hexes stands in for it, from the first hex of the first
    // subsector to the last of the last: 1620 is the far corner of F.
    EXPECT_EQ(m.info.at("Title"),
              input == sector() ? "Hexes 0101 to 3240" : "Hexes 0101 to 1620");
  }
}

TEST_F(NavigationTest, EveryIndexEntryLinksToItsSystemsPage) {
  const fs::path pdf = atlas_of(sector());
  const int first_index = 2 + static_cast<int>(subsectors().size());
  const pdf_marks m = marks(pdf);
  const std::vector<text_word> all_words = words(pdf);
  std::map<std::string, int> page_of_hex;
  for (const drawn &s : systems) {
    page_of_hex[s.hex()] = page_of(s);
  }
  std::size_t entries = 0;
  for (const text_word &w : all_words) {
    // Only words on the index pages that are the hex of a system count as entries; names and
    // headings are passed over.
    if (w.page < first_index || page_of_hex.count(w.text) == 0) {
      continue;
    }
    ++entries;
    const double x = (w.box.x0 + w.box.x1) / 2;
    const double y = (w.box.y0 + w.box.y1) / 2;
    std::vector<int> targets;
    for (const pdf_link &l : m.links) {
      if (l.page == w.page && inside(l.rect, x, y)) {
        targets.push_back(l.target);
      }
    }
    // Comparing the whole list fails an entry without a link as well as one under two links, even
    // if both go to the right page.
    EXPECT_EQ(targets, std::vector<int>{page_of_hex[w.text]})
        << "hex " << w.text << " on page " << w.page;
  }
  // Without this count, a system left out of the index would go unnoticed, as the loop checks only
  // the entries it meets.
  EXPECT_EQ(entries, systems.size());
}

TEST_F(NavigationTest, NeighbourLabelsOverviewAndTitlesLink) {
  for (const std::string &input : {sector(), two_subsectors()}) {
    const fs::path pdf = atlas_of(input);
    const pdf_marks m = marks(pdf);
    const std::vector<text_word> all_words = words(pdf);
    const auto all = subsectors();
    std::set<std::pair<int, int>> overview;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const int page = 2 + static_cast<int>(i);
      const auto [sy, sx] = all[i];
      // Page 1 is expected on every subsector page, since the title leads back to the overview.
      // Only the four sides add neighbours, not the corners.
      std::set<int> expected{1};
      for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
        if (const int p = page_of_subsector(sx + dx, sy + dy); p != 0) {
          expected.insert(p);
        }
      }
      std::set<int> targets;
      for (const pdf_link &l : m.links) {
        // This must come before the test that drops the links of other pages, because these links
        // lie on page 1.
        if (l.page == 1 && l.target == page) {
          // The overview's link covers the subsector's letter.
          const std::string letter(1, static_cast<char>('A' + 4 * sy + sx));
          EXPECT_TRUE(holds(words_in(all_words, 1, l.rect), letter)) << page;
          overview.insert({l.page, l.target});
        }
        if (l.page != page) {
          continue;
        }
        targets.insert(l.target);
        const std::vector<std::string> in = words_in(all_words, page, l.rect);
        if (l.target == 1) {
          EXPECT_TRUE(holds(in, "Subsector")) << page;  // the title
        } else {
          // "Subsector B, page 3": the label names the page it goes to.
          EXPECT_TRUE(holds(in, std::to_string(l.target)))
              << page << " to " << l.target;
        }
      }
      EXPECT_EQ(targets, expected) << "page " << page;
    }
    // Every subsector needs its link on the overview; the set counts repeated links to one page
    // once.
    EXPECT_EQ(overview.size(), all.size());
  }
}

TEST_F(NavigationTest, TitleAndSubsectorNamesShowEverywhere) {
  // Both names are set before the atlas is made. The hex strings carry letters outside ASCII as
  // their UTF-8 bytes, such as c582, which the expectations look for as \xc5\x82.
  set_prologue("title", "<54686520517569c5826c6f6e205265616368>");  // Ł
  set_prologue("subsectorNames",
               "<< /A (Vesselmoor) /F <54616d73c3ad6e> >>");  // í
  const fs::path pdf = atlas_of(two_subsectors());
  const pdf_marks m = marks(pdf);
  EXPECT_EQ(m.info.at("Title"), "The Qui\xc5\x82lon Reach");
  std::vector<std::string> titles;
  for (const pdf_outline &o : m.outlines) {
    titles.push_back(o.title);
  }
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Overview", "Subsector A: Vesselmoor",
                                      "Subsector F: Tams\xc3\xadn", "Index"}));
  EXPECT_NE(text(pdf, 1, 1, true)
                .find("The Qui\xc5\x82lon Reach, hexes 0101 to 1620"),
            std::string::npos);
  EXPECT_NE(text(pdf, 1, 1, true).find("Tams\xc3\xadn"), std::string::npos);
  // F is on page 3 although it is the sixth letter, since empty subsectors get no page. Its range
  // starts at column 8 + 1 and row 10 + 1.
  EXPECT_NE(text(pdf, 3, 3, true)
                .find("Subsector F: Tams\xc3\xadn, hexes 0911 to 1620"),
            std::string::npos);
}

TEST_F(NavigationTest, NoTextUnderFourPoints) {
  for (const std::string &input : {sector(), two_subsectors()}) {
    const fs::path pdf = atlas_of(input);
    const std::vector<double> sizes = text_sizes(pdf);
    // min_element of an empty list gives its end, which must not be dereferenced, so the test
    // stops here if no text was found.
    ASSERT_FALSE(sizes.empty());
    // The limit is a little under 4 to leave room for rounding in the sizes read back.
    EXPECT_GE(*std::min_element(sizes.begin(), sizes.end()), 3.999);
  }
  // A name too long for its hex is squeezed and cut, not shrunk.
  const fs::path pdf =
      atlas_of(line_at(1, 1, "WWWWWWWWWWWWWWWWWW") + line_at(9, 11, "W"));
  const std::vector<double> sizes = text_sizes(pdf);
  EXPECT_GE(*std::min_element(sizes.begin(), sizes.end()), 3.999);
  // The three bytes after WWW are the UTF-8 ellipsis that marks the cut, looked for on page 2,
  // that of subsector A.
  EXPECT_NE(text(pdf, 2, 2, true).find("WWW\xe2\x80\xa6"), std::string::npos);
}

}  // namespace
