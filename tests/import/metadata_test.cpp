// The metadata beside published sector data: what is taken from the XML
// and what is passed over, and where XML that is not well-formed fails.
#include "metadata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct metadata_case {
  const char *xml;
  const char *name;
  std::optional<long> x, y;
  const char *subsector_a;
  const char *subsector_p;
};

const metadata_case cases[] = {
    // The first name without a language, trimmed.
    {"<Sector><Name Lang='fr'>Le Gouffre</Name><Name>\n  Ostry Deep \n"
     "</Name><Name>Second</Name></Sector>",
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
    const metadata_reading read = read_metadata(c.xml);
    ASSERT_TRUE(read.metadata) << c.xml << ": " << read.error;
    const sector_metadata &m = *read.metadata;
    EXPECT_EQ(m.name, c.name) << c.xml;
    EXPECT_EQ(m.x, c.x) << c.xml;
    EXPECT_EQ(m.y, c.y) << c.xml;
    EXPECT_EQ(m.subsectors[0], c.subsector_a) << c.xml;
    EXPECT_EQ(m.subsectors[15], c.subsector_p) << c.xml;
  }
}

TEST(MetadataTest, NotWellFormed) {
  struct bad_case {
    const char *xml;
    std::size_t line, column;
    const char *error;
  };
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

TEST(MetadataTest, BesideItsData) {
  const std::pair<const char *, const char *> paths[] = {
      {"Quillon Reach.tab", "Quillon Reach.xml"},
      {"maps/ostry.sec", "maps/ostry.xml"},
      {"maps.d/ostry", "maps.d/ostry.xml"},
      {".hidden", ".hidden.xml"},
      {"a.b.tab", "a.b.xml"},
      {"maps.d/.hidden", "maps.d/.hidden.xml"},
      {"./ostry", "./ostry.xml"},
  };
  for (const auto &[data, xml] : paths) {
    EXPECT_EQ(metadata_path(data), xml) << data;
  }
}

}  // namespace
