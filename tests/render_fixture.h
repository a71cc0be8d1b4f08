// The PostScript map of an input, drawn by the bundled prologue and
// looked at with Ghostscript (pages, ink) and poppler (the text of a
// PDF), as a user who prints or reads it would.
#ifndef QUORIN_TESTS_RENDER_FIXTURE_H_
#define QUORIN_TESTS_RENDER_FIXTURE_H_

#include <cstdio>
#include <cstdlib>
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
    const std::string key =
        "\n/" + name + " where { pop } { /" + name + " ";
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

#endif  // QUORIN_TESTS_RENDER_FIXTURE_H_
