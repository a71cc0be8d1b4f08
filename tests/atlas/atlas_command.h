// quorin-atlas run as a user runs it, in a directory of its own with no
// map files, so that the installed prologue draws.
#ifndef QUORIN_TESTS_ATLAS_ATLAS_COMMAND_H_
#define QUORIN_TESTS_ATLAS_ATLAS_COMMAND_H_

#include <fstream>
#include <string>

#include "render_fixture.h"

constexpr const char *atlas = QUORIN_ATLAS_BINARY;

struct AtlasCommandTest : MarksTest {
  void SetUp() override {
    MarksTest::SetUp();
    // An empty directory: the installed prologue is used.
    fs::remove(dir / "quorin.pro");
    fs::remove(dir / "quorin.hex");
  }

  // Runs quorin-atlas with the arguments, as a shell command line, in
  // the working directory; its exit status, and what it wrote in log.
  int atlas_run(const std::string &args, std::string &log) {
    return shell("'" + std::string(atlas) + "' " + args, log) / 256;
  }

  int pdf_pages(const fs::path &pdf) { return pages(pdf); }

  // A page drawn at dpi as RGB pixels, from the top left.
  struct page_pixels {
    int width = 0, height = 0;
    std::string rgb;
  };
  page_pixels render(const fs::path &pdf, int page, int dpi) {
    std::string log;
    EXPECT_EQ(shell("pdftoppm -r " + std::to_string(dpi) + " -f " +
                        std::to_string(page) + " -l " + std::to_string(page) +
                        " -singlefile '" + pdf.string() + "' page",
                    log),
              0)
        << log;
    std::ifstream in(dir / "page.ppm", std::ios::binary);
    std::string magic;
    int depth = 0;
    page_pixels p;
    in >> magic >> p.width >> p.height >> depth;
    in.get();
    p.rgb.assign(static_cast<std::size_t>(p.width) *
                     static_cast<std::size_t>(p.height) * 3,
                 '\0');
    in.read(p.rgb.data(), static_cast<std::streamsize>(p.rgb.size()));
    return p;
  }
};

#endif  // QUORIN_TESTS_ATLAS_ATLAS_COMMAND_H_
