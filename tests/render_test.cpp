// The PostScript maps rendered by Ghostscript with the bundled prologue:
// every map renders without an error, its ink stays on every page, and
// the layout puts each system where it says.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "render_fixture.h"
#include "test_lines.h"

namespace {

constexpr double page_w = 595;
constexpr double page_h = 792;

// Renders cleanly, with the ink of every page inside the page; returns
// the first page's ink.
bbox render_ok(RenderTest &t, const std::string &input, const char *label) {
  fs::path ps = t.map_of(input);
  std::string log;
  // Nothing is printed, and nothing is left on the operand stack.
  EXPECT_EQ(t.shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" +
                        ps.string() + "' -c 'count =='",
                    log),
            0)
      << label << "\n"
      << log;
  EXPECT_EQ(log, "0\n") << label;
  const std::vector<bbox> boxes = t.page_boxes(ps);
  EXPECT_FALSE(boxes.empty()) << label;
  for (const bbox &b : boxes) {
    EXPECT_GE(b.x0, 0) << label;
    EXPECT_GE(b.y0, 0) << label;
    EXPECT_LE(b.x1, page_w) << label;
    EXPECT_LE(b.y1, page_h) << label;
  }
  return boxes.empty() ? bbox{} : boxes.front();
}

std::string format1(int column, int row, const std::string &rest) {
  char head[8];
  std::snprintf(head, sizeof head, "%02d%02d ", column, row);
  return head + rest + "\n";
}

TEST_F(RenderTest, SamplesInBothFormats) {
  for (const char *f : {"sample.sec", "sample2.sec"}) {
    render_ok(*this, read_file(fs::path(data_dir) / f), f);
  }
}

TEST_F(RenderTest, EmptyInputDrawsTheFirstSubsector) {
  bbox b = render_ok(*this, "", "empty");
  EXPECT_GT(b.x1 - b.x0, 0.6 * page_w);
}

TEST_F(RenderTest, WholeSectorFillsThePage) {
  bbox b =
      render_ok(*this, read_file(fs::path(data_dir) / "sector.sec"), "sector");
  EXPECT_GT(b.x1 - b.x0, 0.85 * page_w);
  EXPECT_GT(b.y1 - b.y0, 0.85 * page_h);
}

TEST_F(RenderTest, SubsectorOtherThanTheFirst) {
  std::string input;
  for (int c = 9; c <= 16; ++c) {
    for (int r = 11; r <= 20; r += 3) {
      input += format1(c, r, "Elsewhere          B867743-8 S Ag Ca");
    }
  }
  bbox b = render_ok(*this, input, "columns 9-16, rows 11-20");
  EXPECT_GT(b.x1 - b.x0, 0.6 * page_w);
}

TEST_F(RenderTest, HostileStrings) {
  std::string input =
      "0101 (Paren) \\ Back  A788899-C N Ca\n"
      "0102 ((((((((((((((((( A788899-C D\n"
      "0103 ))))))))))))))))) (788899-C S Cx\n"
      "0104 \\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\ \\788899-C W\n"
      "0105 Ends in a newline\n"
      "0106 \xe9l\xe8ve \xff\xfe\x80\x81 A788899-C A\n"
      "0107                    A788899-C B\n"
      "0108\n"
      "0201 \x01\x02\x1b\x7f        )\x01\x02\x03\x04\x05\x06\x07\x08 x\n";
  for (char zone : {'A', 'R', 'a', 'r', 'X', ' '}) {
    input += format1(3, 1,
                     std::string("Zoned              A788899-C N ") +
                         "Hi             Qn " + zone + " GP");
  }
  for (char base : std::string("NDSWABnx ")) {
    input += format1(4, 1, std::string("Based              A000000-0 ") + base);
  }
  render_ok(*this, input, "hostile strings");

  std::string every;
  for (int c = -9; c <= 99; ++c) {
    for (int r = -9; r <= 99; ++r) {
      every += format1(c, r, "Anywhere           A788899-C B Cx");
    }
  }
  bbox b = render_ok(*this, every, "columns and rows -9 to 99");
  EXPECT_GT(b.y1 - b.y0, 0.85 * page_h);
}

// Where the prologue puts the centre of a hex, in points from the bottom
// left, when the map shows the one subsector that holds it.
struct point {
  double x, y;
};
point hex_centre(int column, int row) {
  const double margin = 28;
  const double avail_w = page_w - 2 * margin;
  const double avail_h = page_h - 2 * margin - 20 - 50;
  const double units_w = 8 * 1.5 + 0.5;
  const double units_h = 10.5 * std::sqrt(3.0);
  const double s = std::min(avail_w / units_w, avail_h / units_h);
  const double x0 = margin + (avail_w - units_w * s) / 2;
  const double top = page_h - margin - 20 - (avail_h - units_h * s) / 2;
  const int i = (column - 1) % 8;
  const int j = (row - 1) % 10;
  return {x0 + s * (1 + 1.5 * i),
          top - s * std::sqrt(3.0) / 2 * (1 + 2 * j + (column % 2 == 0))};
}

// Red pixels of a raw RGB raster (PPM), as points from the bottom left.
std::vector<point> red_pixels(const std::string &ppm, double dpi) {
  // The header: "P6", width, height and maximum, with comments between.
  std::size_t at = 2;
  int fields[3] = {0, 0, 0};
  for (int &field : fields) {
    while (at < ppm.size() && (std::isspace(ppm[at]) || ppm[at] == '#')) {
      if (ppm[at] == '#') {
        at = ppm.find('\n', at);
      }
      ++at;
    }
    for (; at < ppm.size() && std::isdigit(ppm[at]); ++at) {
      field = field * 10 + (ppm[at] - '0');
    }
  }
  const int w = fields[0];
  const int h = fields[1];
  const std::size_t header = at + 1;
  EXPECT_EQ(ppm.size(), header + 3 * static_cast<std::size_t>(w) *
                                     static_cast<std::size_t>(h));
  std::vector<point> red;
  const auto *px = reinterpret_cast<const unsigned char *>(ppm.data()) + header;
  const double pt = 72.0 / dpi;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char *p = px + 3 * (static_cast<long>(y) * w + x);
      if (p[0] > 150 && p[1] < 90 && p[2] < 90) {
        red.push_back({(x + 0.5) * pt, page_h - (y + 0.5) * pt});
      }
    }
  }
  return red;
}

TEST_F(RenderTest, RedZoneRingStandsWhereTheLayoutSays) {
  // Alone on the map, so the subsector that holds it fills the page.
  for (auto [column, row] : {std::pair{3, 4}, {12, 15}, {8, 10}}) {
    system_fields f;
    f.column = column;
    f.row = row;
    f.name = "Ringed";
    f.zone = 'R';
    fs::path ps = map_of(format1_line(f));
    const double dpi = 36;
    std::string log;
    ASSERT_EQ(gs("-sDEVICE=ppmraw -r36 -dDEVICEWIDTHPOINTS=595 "
                 "-dDEVICEHEIGHTPOINTS=792 -dFIXEDMEDIA -sOutputFile='" +
                     (dir / "map.ppm").string() + "'",
                 ps, log),
              0)
        << log;
    std::vector<point> red = red_pixels(read_file(dir / "map.ppm"), dpi);
    const point centre = hex_centre(column, row);
    int near = 0;
    int elsewhere = 0;
    for (point p : red) {
      if (p.y < 28 + 50) {
        continue;  // the legend's own red ring and capital
      }
      if (std::hypot(p.x - centre.x, p.y - centre.y) < 16) {
        ++near;
      } else {
        ++elsewhere;
      }
    }
    EXPECT_GT(near, 10) << column << "," << row;
    EXPECT_EQ(elsewhere, 0) << column << "," << row;
  }
}

// The memory in use when a map has been drawn, by Ghostscript's vmstatus.
long memory_after(RenderTest &t, const std::string &input) {
  const fs::path ps = t.map_of(input);
  std::string log;
  EXPECT_EQ(t.shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" +
                        ps.string() + "' -c 'vmstatus pop exch pop =='",
                    log),
            0)
      << log;
  return std::atol(log.c_str());
}

TEST_F(RenderTest, SystemsThatNoPageDrawsAreNotKept) {
  std::string junk;
  for (int i = 0; i < 20000; ++i) {
    junk += format1(0, 0, "Nowhere            A788899-C N Ri");
  }
  const long empty = memory_after(*this, format1(1, 1, "Here"));
  const long with_junk = memory_after(*this, junk + format1(1, 1, "Here"));
  // Kept, 20,000 records would take some 12 MB.
  EXPECT_LT(with_junk - empty, 2'000'000) << empty << " " << with_junk;
}

}  // namespace
