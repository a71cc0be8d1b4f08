/*
 * Checks how the first argument picks the output mode, 0 for text and 1 for PostScript, and that
 * the rows of the output table stand in that same order. A refused argument ends the process, so
 * those cases run get_mode in a child through EXPECT_EXIT.
 */
#include "quorin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics.h"

namespace {

// The strings are taken by value so that argv can point to writable text that lives through the
// call. The closing null is not counted in argc.
int mode_of(std::vector<std::string> args) {
  std::vector<char *> argv;
  for (std::string &a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  return get_mode(static_cast<int>(args.size()), argv.data());
}

TEST(GetMode, FirstLetterAfterTheDash) {
  struct Case {
    std::vector<std::string> args;
    int mode;
  };
  const Case cases[] = {
      {{"quorin"}, 0},
      {{"quorin", "-ascii"}, 0},
      {{"quorin", "-a"}, 0},
      {{"quorin", "-abc"}, 0},
      {{"quorin", "-postscript"}, 1},
      {{"quorin", "-p"}, 1},
      {{"quorin", "-pdf"}, 1},
      {{"quorin", "-ps", "-ascii"}, 1},
      {{"quorin", "-a", "nonsense"}, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(mode_of(c.args), c.mode) << c.args.back();
  }
}

TEST(GetMode, RefusedArgumentsGiveUsage) {
  // The usage text takes its name from progname, not from the argument list.
  progname = "mapper";
  for (const char *arg : {"-x", "-", "ascii", "-P", "", "-A", "postscript"}) {
    EXPECT_EXIT(mode_of({"mapper", arg}), testing::ExitedWithCode(1),
                "^usage: mapper \\[ -ascii \\| -postscript \\]\n$")
        << '"' << arg << '"';
  }
}

TEST(OutputTable, RowsInOrder) {
  EXPECT_EQ(output[0].key, 'a');
  EXPECT_EQ(output[1].key, 'p');
}

}  // namespace
