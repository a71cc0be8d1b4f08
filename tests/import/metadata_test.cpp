// The metadata beside published sector data: what is taken from the XML
// and what is passed over, and where XML that is not well-formed fails.
#include "metadata.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One document and what is expected of it. Both subsector fields hold plain text, where an empty
// string stands for no name, while x and y stay empty optionals when the sector has no place.
struct metadata_case {
  const char *xml;
  const char *name;
  std::optional<long> x, y;
  const char *subsector_a;
  const char *subsector_p;
};

const metadata_case cases[] = {
    // The first name without a language, trimmed.
    {"<Sector><Name Lang='fr'>Le Gouffre</Name><Name Kind='x' Lang='de'>Tief"
     "</Name><Name>\n  Ostry Deep \n</Name><Name>Second</Name></Sector>",
     "Ostry Deep",
     {},
     {},
     "",
     ""},
    // Entities and character references, the document's own entities too.
    {"<!DOCTYPE Sector [<!ENTITY r 'Reach'>]>"
     "<Sector><Name>Brisk &amp; Tallow &#x141;&#243;d&#x17A; &r;</Name>"
     "</Sector>",
     "Brisk & Tallow \u0141\u00f3d\u017a Reach",
     {},
     {},
     "",
     ""},
    // Places, negative too; a place that is not a number is none.
    {"<Sector><X> -3 </X><Y>12</Y></Sector>", "", -3, 12, "", ""},
    {"<Sector><X>1.5</X><Y>2x</Y></Sector>", "", {}, {}, "", ""},
    // Subsectors by their index, A to P; others are passed over.
    {"<Sector><Subsectors><Subsector Index='A'>Selvane</Subsector>"
     "<Subsector Index='P'>Cormoor</Subsector>"
     "<Subsector Index='Q'>Beyond</Subsector><Subsector>None</Subsector>"
     "</Subsectors></Sector>",
     "",
     {},
     {},
     "Selvane",
     "Cormoor"},
    // An empty name is none.
    {"<Sector><Name></Name><Name Lang='xx'>Tamsin</Name><Subsectors>"
     "<Subsector Index='A'> </Subsector><Subsector Index='A' Lang='xx'>"
     "Selvane</Subsector></Subsectors></Sector>",
     "Tamsin",
     {},
     {},
     "Selvane",
     ""},
    // Names in a language alone: the first is the name, for the sector
    // and for a subsector; one without a language wins where it comes.
    {"<Sector><Name Lang='xx'>Tamsin</Name><Name Lang='yy'>Tamsyn</Name>"
     "<Subsectors><Subsector Index='A' Lang='xx'>Selvane</Subsector>"
     "<Subsector Index='A' Lang='yy'>Selvan</Subsector>"
     "<Subsector Index='P' Lang='xx'>Kormoor</Subsector>"
     "<Subsector Index='P'>Cormoor</Subsector>"
     "<Subsector Index='P' Lang='yy'>Kormor</Subsector>"
     "</Subsectors></Sector>",
     "Tamsin",
     {},
     {},
     "Selvane",
     "Cormoor"},
    // Only the sector's own elements: a name, a place or a subsector
    // further down names something else.
    {"<Sector><Allegiances><Allegiance Code='Im'><Name>Empire</Name>"
     "</Allegiance></Allegiances><Routes><X>5</X></Routes>"
     "<Subsector Index='A'>Stray</Subsector><Name>Harrowmere</Name></Sector>",
     "Harrowmere",
     {},
     {},
     "",
     ""},
};

TEST(MetadataTest, WhatIsTaken) {
  for (const metadata_case &c : cases) {
    // All rows run through the same call. The document is added to every message, since the table
    // has no labels to tell a failing row by.
    const metadata_reading read = read_metadata(c.xml);
    // The optional must hold a value before it is dereferenced below, so a row that fails to parse
    // ends the test here, and read.error gives the parser's reason.
    ASSERT_TRUE(read.metadata) << c.xml << ": " << read.error;
    const sector_metadata &m = *read.metadata;
    EXPECT_EQ(m.name, c.name) << c.xml;
    EXPECT_EQ(m.x, c.x) << c.xml;
    EXPECT_EQ(m.y, c.y) << c.xml;
    // Subsectors are stored by their letter counted from A: A is 0 and P, the sixteenth, is 15.
    // The table looks at the two ends, where an index that is off by one would show.
    EXPECT_EQ(m.subsectors[0], c.subsector_a) << c.xml;
    EXPECT_EQ(m.subsectors[15], c.subsector_p) << c.xml;
  }
}

// One document mixes complete entries with faulty ones, to show that a faulty entry or value is
// dropped alone and its neighbours are still read.
TEST(MetadataTest, AllegiancesBordersAndRoutes) {
  const metadata_reading read = read_metadata(
      "<Sector><Allegiances><Allegiance Code='OdLg'>Ostry League"
      "</Allegiance><Allegiance>No code</Allegiance></Allegiances>"
      "<Borders><Border Allegiance='OdLg' Label='The League' "
      "LabelPosition='0304' ShowLabel='false' Color='#40a0ff'>\n"
      "  0101 0201 x 0302 00000 0000\n</Border><Border>3340 3341</Border>"
      "</Borders><Routes><Route Start='0101' End='3201' EndOffsetX='1' "
      "EndOffsetY='-1' Type='Trade' Allegiance='OdLg' Color='red'/>"
      "<Route Start='0101'/><Route Start='0102' End='0203' "
      "StartOffsetX='x'/></Routes></Sector>");
  ASSERT_TRUE(read.metadata) << read.error;
  const sector_metadata &m = *read.metadata;
  // Two allegiances are written, but the one without a Code is left out. The size is asserted
  // before indexing, as an index past the end of a vector is undefined.
  ASSERT_EQ(m.allegiances.size(), 1U);
  EXPECT_EQ(m.allegiances[0].code, "OdLg");
  EXPECT_EQ(m.allegiances[0].name, "Ostry League");
  ASSERT_EQ(m.borders.size(), 2U);
  const published_border &b = m.borders[0];
  EXPECT_EQ(b.allegiance, "OdLg");
  EXPECT_EQ(b.label, "The League");
  // Four digits are two numbers of two digits, the column and then the row: 0304 is column 3, row
  // 4.
  EXPECT_EQ(b.label_at, (hex_place{3, 4}));
  EXPECT_FALSE(b.show_label);
  EXPECT_EQ(b.colour, "#40a0ff");
  // Of the six words in the border, x and the five digits 00000 are skipped, while 0000 has the
  // right form and stays as {0, 0}. The line breaks and blanks around the words do not matter.
  EXPECT_EQ(b.path, (std::vector<hex_place>{{1, 1}, {2, 1}, {3, 2}, {0, 0}}));
  // The second border has no attributes, so these are the defaults: its label would be shown, and
  // it has no place of its own.
  EXPECT_TRUE(m.borders[1].show_label);
  EXPECT_FALSE(m.borders[1].label_at);
  // The path is kept as written: column 33 and row 41 lie outside a sector of 32 columns and 40
  // rows, yet nothing is cut off at this stage.
  EXPECT_EQ(m.borders[1].path, (std::vector<hex_place>{{33, 40}, {33, 41}}));
  // A route without both ends is passed over.
  ASSERT_EQ(m.routes.size(), 2U);
  const published_route &r = m.routes[0];
  EXPECT_EQ(r.start, (hex_place{1, 1}));
  EXPECT_EQ(r.end, (hex_place{32, 1}));
  // All four offsets are compared at once. The route gives its end offsets alone, so those of the
  // start must come out as 0, and the -1 shows that a negative offset keeps its sign.
  EXPECT_EQ(std::tie(r.start_x, r.start_y, r.end_x, r.end_y),
            std::make_tuple(0, 0, 1, -1));
  EXPECT_EQ(r.type, "Trade");
  EXPECT_EQ(r.allegiance, "OdLg");
  EXPECT_EQ(r.colour, "red");
  // An offset that is not a number counts as 0 and does not cost the route its place in the list;
  // compare the route without an End, which is dropped.
  EXPECT_EQ(m.routes[1].start_x, 0);
  // Each drawn in its own colour.
  EXPECT_EQ(b.look.colour, (rgb{0x40, 0xa0, 0xff}));
  EXPECT_EQ(r.look.colour, (rgb{255, 0, 0}));
  // With neither a Color of its own nor a stylesheet in the document, the colour stays empty
  // rather than being filled with a default.
  EXPECT_FALSE(m.borders[1].look.colour);
}

// The look of borders and routes: their own colour, style and width
// over the stylesheet's, colours too light for paper darkened; a note of
// each kind of what is drawn otherwise than said, at its first line.
TEST(MetadataTest, LooksAndTheStylesheet) {
  const metadata_reading read = read_metadata(
      "<Sector>\n<Stylesheet>\n"
      "  border.Qn { color: #4080ff; } /* the league */\n"
      "  route.Trunk, route.Main { color: #006600; style: dashed; }\n"
      "  route { width: 2 } world.Hi { color: red }\n"
      "  border { style: dotted; font-size: 7 }\n"
      "</Stylesheet>\n<Borders>\n"
      "<Border Allegiance='Qn'>0101 0102</Border>\n"
      "<Border Allegiance='Qn' Color='olivedrab' Style='solid'>0101</Border>\n"
      "<Border Allegiance='Na' Color='White'>0101</Border>\n"
      "<Border Allegiance='Na' Color='bluish'>0101</Border>\n"
      "</Borders><Routes>\n"
      "<Route Start='0101' End='0102' Type='Trunk'/>\n"
      "<Route Start='0101' End='0102' Type='Main' Width='0.5' "
      "Color='LightYellow'/>\n"
      "<Route Start='0101' End='0102' Style='wavy' Width='NaN'/>\n"
      "<Route Start='0101' End='0102' Width='inf'/>\n"
      "</Routes></Sector>");
  ASSERT_TRUE(read.metadata) << read.error;
  const sector_metadata &m = *read.metadata;
  ASSERT_EQ(m.borders.size(), 4U);
  ASSERT_EQ(m.routes.size(), 4U);
  struct look_case {
    // A reference into the metadata held by read, which therefore has to outlive the table.
    const line_look &look;
    std::optional<rgb> colour;
    std::optional<line_style> style;
    std::optional<double> width;
  };
  // Each property is settled by itself. The first border has its colour from border.Qn but its
  // style from the plain border rule; the second overrides both. The colour 'bluish' leaves the
  // fourth without a colour, yet still dotted. The second route is dashed by the stylesheet and
  // 0.5 wide by its own attribute, over the 2 of the rule. For the third, 'wavy' and 'NaN' count
  // as not given, so the width falls back to 2 and the style stays empty.
  const look_case looks[] = {
      {m.borders[0].look, rgb{0x40, 0x80, 0xff}, line_style::dotted, {}},
      {m.borders[1].look, rgb{0x6b, 0x8e, 0x23}, line_style::solid, {}},
      {m.borders[2].look, on_paper(rgb{255, 255, 255}), line_style::dotted, {}},
      {m.borders[3].look, {}, line_style::dotted, {}},
      {m.routes[0].look, rgb{0, 0x66, 0}, line_style::dashed, 2.0},
      {m.routes[1].look, on_paper(rgb{0xff, 0xff, 0xe0}), line_style::dashed,
       0.5},
      {m.routes[2].look, {}, {}, 2.0},
  };
  for (std::size_t i = 0; i < std::size(looks); ++i) {
    EXPECT_EQ(looks[i].look.colour, looks[i].colour) << i;
    EXPECT_EQ(looks[i].look.style, looks[i].style) << i;
    EXPECT_EQ(looks[i].look.width, looks[i].width) << i;
  }
  // Pairs of line and text let one comparison check the number of notes, their order and their
  // wording.
  std::vector<std::pair<std::size_t, std::string>> notes;
  for (const metadata_note &n : read.notes) {
    notes.emplace_back(n.line, n.text);
  }
  // The notes are ordered by kind, not by line, hence 12, 16, 11, 2. Wavy, NaN and inf are three
  // faulty values on two routes, and the count expected is 2. White and LightYellow make the two
  // light colours, world.Hi and font-size the two things passed over in the stylesheet.
  EXPECT_EQ(notes,
            (std::vector<std::pair<std::size_t, std::string>>{
                {12,
                 "1 colour is neither a CSS colour name nor #RGB or #RRGGBB, "
                 "'bluish': their lines are drawn in the stylesheet's colour "
                 "where it gives one, else in quorin's own"},
                {16,
                 "2 styles or widths are neither solid, dashed nor dotted, nor "
                 "a number above 0 up to 10, the first 'Style=wavy': the "
                 "stylesheet's, else the usual, is drawn"},
                {11,
                 "2 colours are too light to show on white paper, the first "
                 "'White': they are drawn darker, in the same hue"},
                {2,
                 "the stylesheet has 2 rules or declarations that are not of "
                 "the colour, style or width of borders and routes, the first "
                 "'world.Hi': they are passed over"}}));
}

// One colour too light and one declaration passed over: a note of each.
TEST(MetadataTest, ANoteOfOne) {
  const metadata_reading read = read_metadata(
      "<Sector>\n<Stylesheet>border { opacity: 1 }</Stylesheet>\n<Borders>\n"
      "<Border Color='white'>0101</Border>\n</Borders></Sector>");
  ASSERT_TRUE(read.metadata) << read.error;
  ASSERT_EQ(read.notes.size(), 2U);
  // The light colour comes before the stylesheet although its line is later, in the same order of
  // kinds as with several findings.
  EXPECT_EQ(read.notes[0].line, 4U);
  // A count of one changes the wording: "is" for "are", and the value is quoted without "the
  // first".
  EXPECT_EQ(read.notes[0].text,
            "1 colour is too light to show on white paper, 'white': they are "
            "drawn darker, in the same hue");
  EXPECT_EQ(read.notes[1].line, 2U);
  // The start and the quoted declaration are matched, not the whole sentence, so the rest of its
  // wording may change without breaking this test.
  EXPECT_TRUE(read.notes[1].text.starts_with(
      "the stylesheet has 1 rule or declaration "))
      << read.notes[1].text;
  EXPECT_NE(read.notes[1].text.find(" 'opacity: 1': "), std::string::npos)
      << read.notes[1].text;
}

// A place that is no whole number is none, said at its line, once.
TEST(MetadataTest, APlaceThatIsNoNumber) {
  struct {
    const char *xml;
    std::size_t line;
    const char *first;
  } places[] = {
      {"<Sector>\n<X>abc</X><Y>1.0</Y></Sector>", 2, "'abc'"},
      {"<Sector><X>1</X>\n\n<Y>99999999999999999999</Y></Sector>", 3,
       "'99999999999999999999'"},
      {"<Sector><X>+0</X><Y></Y></Sector>", 1, "'+0'"},
  };
  for (const auto &c : places) {
    const metadata_reading read = read_metadata(c.xml);
    ASSERT_TRUE(read.metadata) << read.error;
    // One missing coordinate is enough to leave the sector without a place, so the test leaves
    // open whether a good X beside a bad Y is kept.
    EXPECT_TRUE(!read.metadata->x || !read.metadata->y) << c.xml;
    ASSERT_EQ(read.notes.size(), 1U) << c.xml;
    EXPECT_EQ(read.notes[0].line, c.line) << c.xml;
    EXPECT_EQ(read.notes[0].text, std::string("the sector's X or Y ") +
                                      c.first +
                                      " is not a whole number: the sector "
                                      "has no place");
  }
  // Blanks around the number and a minus sign are accepted without a note.
  EXPECT_EQ(read_metadata("<Sector><X> -3 </X><Y>7</Y></Sector>").notes.size(),
            0U);
}

// A file larger than the parser takes at once: read in blocks, the last
// one ending the document.
TEST(MetadataTest, ALargeFile) {
  std::string xml = "<Sector>";
  // The filler grows to 5 MiB, and the name follows it, so it is found only if reading goes on to
  // the last block.
  while (xml.size() < (std::size_t{5} << 20)) {
    xml += "<Note>a note of no use to the atlas</Note>\n";
  }
  xml += "<Name>Harrowmere</Name></Sector>";
  const metadata_reading read = read_metadata(xml);
  ASSERT_TRUE(read.metadata) << read.error;
  EXPECT_EQ(read.metadata->name, "Harrowmere");
  // Without its last two characters the text ends in "</Secto". The fault lies at the very end, so
  // this fails only if the end of the document is checked after the last block.
  EXPECT_FALSE(read_metadata(xml.substr(0, xml.size() - 2)).metadata);
}

TEST(MetadataTest, NotWellFormed) {
  struct bad_case {
    const char *xml;
    std::size_t line, column;
    const char *error;
  };
  // Lines and columns count from 1. A mismatched tag is reported at the name after "</":
  // <Name>Broken fills columns 1 to 12, so the name starts at 15. The undefined entity is reported
  // at its ampersand, and a document that breaks off just past its last character, which for an
  // empty one is 1, 1.
  const bad_case bad[] = {
      {"<Sector>\n<Name>Broken</Sector>\n", 2, 15, "mismatched tag"},
      {"<Sector><Name>A &nbsp; B</Name></Sector>", 1, 17, "undefined entity"},
      {"<Sector>\n\n<Name>Cut", 3, 10, "no element found"},
      {"", 1, 1, "no element found"},
  };
  for (const bad_case &b : bad) {
    const metadata_reading read = read_metadata(b.xml);
    EXPECT_FALSE(read.metadata) << b.xml;
    EXPECT_EQ(read.line, b.line) << b.xml;
    EXPECT_EQ(read.column, b.column) << b.xml;
    EXPECT_EQ(read.error, b.error) << b.xml;
  }
}

// What metadata_for says of a data file's metadata, and whether it read
// any.
struct file_said {
  bool read = false;
  // Kept apart from read, since finding no metadata at all is not a failure.
  bool failed = false;
  std::string text;
  finding_counts counts;
};

// Catches in memory what metadata_for prints, so that the tests can compare it as a string.
// Without a name in named, the file is looked for beside the data.
file_said metadata_said(const std::string &data,
                        const std::optional<std::string> &named) {
  file_said s;
  char *text = nullptr;
  std::size_t size = 0;
  std::FILE *out = open_memstream(&text, &size);
  const metadata_found found = metadata_for(data, named, out, s.counts);
  s.read = found.metadata.has_value();
  s.failed = found.failed;
  // The stream must be closed before text and size are used, as open_memstream sets them only on a
  // flush or close. The buffer then belongs to the caller, who copies it and frees it.
  std::fclose(out);
  s.text.assign(text, size);
  std::free(text);
  return s;
}

// The file beside the data, its notes at their lines; a file named that
// cannot be read; a directory where the file would be, passed over.
TEST(MetadataTest, WhatIsSaidOfTheFile) {
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / "quorin_metadata_said";
  // An earlier run that broke off may have left files here, which would change what is found.
  std::filesystem::remove_all(dir);
  // This makes the test's directory too, and in it a directory that bears the name of a metadata
  // file.
  std::filesystem::create_directories(dir / "cormoor.xml");
  // The data file is never created; its path alone decides where the metadata is looked for.
  const std::string data = (dir / "tamsin.tab").string();
  const std::string xml = (dir / "tamsin.xml").string();
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before it is read below.
  std::ofstream(xml) << "<Sector>\n<Borders>\n"
                        "<Border Color='white'>0101</Border>\n"
                        "</Borders></Sector>\n";
  const file_said beside = metadata_said(data, std::nullopt);
  EXPECT_TRUE(beside.read);
  EXPECT_EQ(beside.text,
            xml + ":1:1: note: the metadata of '" + data +
                "' is read from it\n" + xml +
                ":3:1: note: 1 colour is too light to show on white paper, "
                "'white': they are drawn darker, in the same hue\n");
  // The line saying where the metadata was read from counts as a note, beside the one on the
  // colour.
  EXPECT_EQ(beside.counts.notes, 2U);

  const std::string missing = (dir / "missing.xml").string();
  const file_said unread = metadata_said(data, missing);
  EXPECT_FALSE(unread.read);
  // Named, it is an error of the run.
  EXPECT_EQ(unread.text, missing +
                             ":1:1: error: the metadata cannot be read: No "
                             "such file or directory\n");
  EXPECT_EQ(unread.counts.errors, 1U);
  EXPECT_TRUE(unread.failed);

  // Its metadata would be cormoor.xml, which is the directory made above: nothing is printed or
  // counted as a warning.
  const file_said none = metadata_said((dir / "cormoor.tab").string(), {});
  EXPECT_FALSE(none.read);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.counts.warnings, 0U);
  std::filesystem::remove_all(dir);
}

TEST(MetadataTest, BesideItsData) {
  // Only an extension in the last part of the path is replaced: a.b.tab loses .tab alone, and the
  // dot in maps.d is left as it is. A dot that begins the file's name starts no extension, so
  // .hidden gains .xml instead of becoming it.
  const std::pair<const char *, const char *> paths[] = {
      {"Quillon Reach.tab", "Quillon Reach.xml"},
      {"maps/ostry.sec", "maps/ostry.xml"},
      {"maps.d/ostry", "maps.d/ostry.xml"},
      {".hidden", ".hidden.xml"},
      {"a.b.tab", "a.b.xml"},
      {"maps.d/.hidden", "maps.d/.hidden.xml"},
      {"./ostry", "./ostry.xml"},
      {"b.tab", "b.xml"},
      {"a/b.tab", "a/b.xml"},
  };
  for (const auto &[data, xml] : paths) {
    EXPECT_EQ(metadata_path(data), xml) << data;
  }
}

}  // namespace
