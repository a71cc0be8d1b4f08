// quorin-atlas run as a user runs it, in a directory of its own with no
// map files, so that the installed prologue draws.
#ifndef QUORIN_TESTS_ATLAS_ATLAS_COMMAND_H_
#define QUORIN_TESTS_ATLAS_ATLAS_COMMAND_H_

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
};

#endif  // QUORIN_TESTS_ATLAS_ATLAS_COMMAND_H_
