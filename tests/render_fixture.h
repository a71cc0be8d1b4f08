// The PostScript map of an input, drawn by the bundled prologue and
// looked at with Ghostscript (pages, ink) and poppler (the text of a
// PDF), as a user who prints or reads it would.
#ifndef QUORIN_TESTS_RENDER_FIXTURE_H_
#define QUORIN_TESTS_RENDER_FIXTURE_H_

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "process_fixture.h"

inline bool have_tool(const char *command) {
  return std::system((std::string(command) + " >/dev/null 2>&1").c_str()) == 0;
}

struct bbox {
  double x0, y0, x1, y1;
};

struct RenderTest : ProcessTest {
  void SetUp() override {
    if (!have_tool("gs --version")) {
      GTEST_SKIP() << "Ghostscript is not installed";
    }
    ProcessTest::SetUp();
    use_bundled_files();
  }

  // Writes the PostScript map of input to map.ps.
  fs::path map_of(const std::string &input) {
    result r = run({"-postscript"}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    fs::path ps = dir / "map.ps";
    write_file(ps, r.out);
    return ps;
  }

  // Runs a shell command in the working directory; returns its status,
  // and what it wrote in log.
  int shell(const std::string &command, std::string &log) {
    fs::path out = dir / "command.log";
    std::string line = "cd '" + dir.string() + "' && " + command + " >'" +
                       out.string() + "' 2>&1";
    int status = std::system(line.c_str());
    log = read_file(out);
    return status;
  }

  // Runs gs on a PostScript file with the device options.
  int gs(const std::string &options, const fs::path &ps, std::string &log) {
    return shell(
        "gs -q -dSAFER -dBATCH -dNOPAUSE " + options + " '" + ps.string() + "'",
        log);
  }

  // The ink of every page, by Ghostscript's bbox device.
  std::vector<bbox> page_boxes(const fs::path &ps) {
    std::string log;
    EXPECT_EQ(gs("-sDEVICE=bbox", ps, log), 0) << log;
    std::vector<bbox> boxes;
    const std::string tag = "%%HiResBoundingBox: ";
    for (std::size_t at = log.find(tag); at != std::string::npos;
         at = log.find(tag, at + 1)) {
      bbox b{};
      std::sscanf(log.c_str() + at + tag.size(), "%lf %lf %lf %lf", &b.x0,
                  &b.y0, &b.x1, &b.y1);
      boxes.push_back(b);
    }
    return boxes;
  }

  // Sets the default of one of the prologue's settings, such as
  // ("atlas", "false"), as a user edits a copy of it.
  void set_prologue(const std::string &name, const std::string &value) {
    std::string pro = read_file(dir / "quorin.pro");
    const std::string key = "\n/" + name + " where { pop } { /" + name + " ";
    std::size_t at = pro.find(key);
    ASSERT_NE(at, std::string::npos) << name;
    std::size_t end = pro.find(" def } ifelse", at);
    pro.replace(at + key.size(), end - at - key.size(), value);
    write_file(dir / "quorin.pro", pro);
  }
};

// The same, where the PDF's pages and text are looked at too.
struct PdfTest : RenderTest {
  void SetUp() override {
    if (!have_tool("command -v pdftotext") || !have_tool("command -v ps2pdf")) {
      GTEST_SKIP() << "poppler's pdftotext or Ghostscript's ps2pdf is "
                      "not installed";
    }
    RenderTest::SetUp();
  }

  // Writes the map of input as map.pdf.
  fs::path pdf_of(const std::string &input) {
    fs::path ps = map_of(input);
    fs::path pdf = dir / "map.pdf";
    std::string log;
    EXPECT_EQ(shell("ps2pdf '" + ps.string() + "' '" + pdf.string() + "'", log),
              0)
        << log;
    return pdf;
  }

  int pages(const fs::path &pdf) {
    std::string log;
    EXPECT_EQ(shell("pdfinfo '" + pdf.string() + "'", log), 0) << log;
    std::size_t at = log.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + 6);
  }

  // The text of pages first to last; raw: in the order it was drawn.
  std::string text(const fs::path &pdf, int first, int last, bool raw) {
    std::string log;
    EXPECT_EQ(
        shell(std::string("pdftotext -enc UTF-8 ") + (raw ? "-raw " : "") +
                  "-f " + std::to_string(first) + " -l " +
                  std::to_string(last) + " '" + pdf.string() + "' -",
              log),
        0)
        << log;
    return log;
  }
};

// What a PDF holds for a reader to click, by tests/pdf_marks.py.
struct pdf_link {
  int page;
  bbox rect;
  int target;
};
struct pdf_outline {
  int page;
  int depth;  // 0 at the top, 1 under one of those ...
  std::string title;
};
struct pdf_marks {
  std::map<std::string, std::string> info;
  std::vector<pdf_outline> outlines;
  std::vector<pdf_link> links;
};

// A word of a page's text and its box, from the bottom left.
struct text_word {
  int page;
  bbox box;
  std::string text;
};

// The same, where the PDF's structure is read too: qpdf and Python.
struct MarksTest : PdfTest {
  void SetUp() override {
    if (!have_tool("command -v qpdf") || !have_tool("command -v python3")) {
      GTEST_SKIP() << "qpdf or python3 is not installed";
    }
    PdfTest::SetUp();
  }

  pdf_marks marks(const fs::path &pdf) {
    std::string log;
    EXPECT_EQ(
        shell("python3 '" QUORIN_TESTS "/pdf_marks.py' '" + pdf.string() + "'",
              log),
        0)
        << log;
    pdf_marks m;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string kind;
      fields >> kind;
      if (kind == "info") {
        std::string key;
        fields >> key;
        std::string value;
        std::getline(fields, value);
        m.info[key] = value.empty() ? value : value.substr(1);
      } else if (kind == "outline") {
        pdf_outline o{};
        fields >> o.page >> o.depth;
        std::getline(fields, o.title);
        o.title.erase(0, 1);
        m.outlines.push_back(o);
      } else if (kind == "link") {
        pdf_link l{};
        fields >> l.page >> l.rect.x0 >> l.rect.y0 >> l.rect.x1 >> l.rect.y1 >>
            l.target;
        m.links.push_back(l);
      }
    }
    return m;
  }

  // Every text_word of every page, by pdftotext -bbox.
  std::vector<text_word> words(const fs::path &pdf) {
    std::string log;
    EXPECT_EQ(shell("pdftotext -enc UTF-8 -bbox '" + pdf.string() + "' -", log),
              0)
        << log;
    static const std::regex page_tag(
        R"re(<page width="[\d.]+" height="([\d.]+)")re");
    static const std::regex word_tag(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<text_word> found;
    int page = 0;
    double height = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, page_tag)) {
        ++page;
        height = std::stod(m[1]);
      } else if (std::regex_search(line, m, word_tag)) {
        found.push_back({page,
                         {std::stod(m[1]), height - std::stod(m[4]),
                          std::stod(m[3]), height - std::stod(m[2])},
                         m[5]});
      }
    }
    return found;
  }

  // The size of each run of text on every page, across its lines, as
  // Ghostscript's text writer reads it from the PDF.
  std::vector<double> text_sizes(const fs::path &pdf) {
    std::string log;
    EXPECT_EQ(shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite "
                    "-dTextFormat=1 -o - '" +
                        pdf.string() + "'",
                    log),
              0)
        << log;
    static const std::regex size(R"re(<span [^>]*size="([\d.]+)")re");
    std::vector<double> sizes;
    for (std::sregex_iterator it(log.begin(), log.end(), size), end; it != end;
         ++it) {
      sizes.push_back(std::stod((*it)[1]));
    }
    return sizes;
  }
};

inline bool inside(const bbox &outer, double x, double y) {
  return x >= outer.x0 && x <= outer.x1 && y >= outer.y0 && y <= outer.y1;
}

#endif  // QUORIN_TESTS_RENDER_FIXTURE_H_
