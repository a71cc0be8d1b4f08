// Input that a user's files may hold by accident or on purpose: every run
// either writes what the rules give or fails with a message and status 1.
#include "process_fixture.h"

namespace {

// The mapCoords and name lines of a PostScript map, in order.
std::vector<std::string> coords_and_names(const std::string &ps) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < ps.size()) {
    // A name may hold a newline: a line that starts with '(' and is not
    // finished by its procedure yet goes on.
    std::size_t end = ps.find('\n', at);
    if (end == std::string::npos) {
      end = ps.size() - 1;
    }
    std::string line = ps.substr(at, end - at + 1);
    while (line[0] == '(' && line.find(") ") == std::string::npos &&
           end + 1 < ps.size()) {
      std::size_t next = ps.find('\n', end + 1);
      line += ps.substr(end + 1, next - end);
      end = next;
    }
    if (line.find("mapCoords") != std::string::npos ||
        line.find(") name") != std::string::npos) {
      lines.push_back(line);
    }
    at = end + 1;
  }
  return lines;
}

std::string pad(std::string line, std::size_t width) {
  line.resize(width, ' ');
  return line + "\n";
}

struct hostile_case {
  const char *label;
  std::string input;
  std::vector<std::string> ps;  // coords_and_names of the PostScript map
  // Bytes the text map prints beyond the template: an 18-character name in
  // the first column covers the newline of the line above, which then
  // prints whole, 81 bytes, and runs on into the next.
  std::size_t text_extra = 0;
};

// A format 1 line from its fields, separators included, as they are.
std::string raw_line(const std::string &name, const std::string &profile,
                     char sep, const std::string &remarks) {
  return "0101" + std::string(1, sep) + name + sep + profile + sep + "\xff" +
         sep + remarks + sep + "\x80\x80" + sep + "\x90" + sep + "\x90\x90\n";
}

const std::string full_line =
    "0101 Alpha              A788899-C N Ag              Qn A G ";

const hostile_case hostile_cases[] = {
    {"empty line", "\n", {}},
    {"79 characters",
     pad("0102 Alpha", 79),
     {" 1  2 mapCoords \n", "(Alpha) name \n"}},
    {"80 characters",
     pad("0102 Alpha", 80),
     {" 1  2 mapCoords \n", "(Alpha) name \n"}},
    {"81 characters",
     pad("0102 Alpha", 80).insert(80, "x"),
     {" 1  2 mapCoords \n", "(Alpha) name \n", " 0  0 mapCoords \n",
      "() name \n"}},
    {"500 characters",
     std::string(500, '7') + "\n",
     {"77 77 mapCoords \n", "(777777777777777777) name \n",
      "77 77 mapCoords \n", "(777777777777777777) name \n",
      "77 77 mapCoords \n", "(777777777777777777) name \n",
      "77 77 mapCoords \n", "(777777777777777777) name \n",
      "77 77 mapCoords \n", "(777777777777777777) name \n",
      "77 77 mapCoords \n", "(777777777777777777) name \n",
      "77 77 mapCoords \n", "(777777777777777\n) name \n"}},
    {"zero byte in the name",
     std::string("0304 Al\0pha\n", 12),
     {" 3  4 mapCoords \n", "(Al) name \n"}},
    {"zero byte first",
     std::string("\0"
                 "0304 Alpha\n",
                 12),
     {}},
    {"carriage return",
     "0304 Alpha\r\n",
     {" 3  4 mapCoords \n", "(Alpha\r\n) name \n"}},
    {"full line with CR LF",
     full_line + "\r\n",
     {" 1  1 mapCoords \n", "(Alpha) name \n"}},
    {"tabs in number fields",
     "\t1\t2 Alpha\n",
     {" 1  2 mapCoords \n", "(Alpha\n) name \n"}},
    {"blanks in number fields",
     "0 1 2 Alpha\n",
     {" 0  1 mapCoords \n", "(2 Alpha\n) name \n"}},
    {"signs", "-1+2 Alpha\n", {"-1  2 mapCoords \n", "(Alpha\n) name \n"}},
    {"letters", "ab01 Alpha\n", {" 0  0 mapCoords \n", "() name \n"}},
    {"letter after a digit",
     "1x02 Alpha\n",
     {" 1  0 mapCoords \n", "() name \n"}},
    {"00, -9 and 99",
     "0000 A\n-9-9 B\n9999 C\n",
     {" 0  0 mapCoords \n", "(A\n) name \n", "-9 -9 mapCoords \n",
      "(B\n) name \n", "99 99 mapCoords \n", "(C\n) name \n"}},
    {"18-character names in the corner columns",
     "0101 Abcdefghijklmnopqr A788899-C\n"
     "0810 Abcdefghijklmnopqr A788899-C\n",
     {" 1  1 mapCoords \n", "(Abcdefghijklmnopqr) name \n",
      " 8 10 mapCoords \n", "(Abcdefghijklmnopqr) name \n"},
     2},
    {"high bytes and control characters in every field",
     raw_line(
         "\xff\x80\x01\x1b(\\)\x7f\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9",
         "\x01\x02\x03\x04\x05\x06\x07\x08\x0b", '\x0c',
         "\x0e\x0f\xff\xff\xff\xff\xff\x1b\x1b\x1b\x1b\x1b\xff\xff\xff"),
     {" 1  1 mapCoords \n",
      "(\xff\x80\x01\x1b\\(\\\\\\)\x7f\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9"
      ") name \n"},
     2},
    {"directive without a number",
     "#Version: \n0101 A\n",
     {" 1  1 mapCoords \n", "(A\n) name \n"}},
    {"unknown version followed only by comments",
     "0101 A\n#Version: 99999999999\n# nothing more\n",
     {" 1  1 mapCoords \n", "(A\n) name \n"}},
};

struct HostileTest : ProcessTest {
  void SetUp() override {
    ProcessTest::SetUp();
    use_bundled_files();
  }
};

TEST_F(HostileTest, EveryCaseRunsCleanlyInBothModes) {
  const std::string prologue = read_file(dir / "quorin.pro");
  const std::string page = read_file(dir / "quorin.hex");
  for (const hostile_case &c : hostile_cases) {
    result ps = run({"-p"}, c.input);
    EXPECT_EQ(ps.status, 0) << c.label;
    EXPECT_EQ(ps.err, "") << c.label;
    EXPECT_EQ(ps.out.substr(0, prologue.size()), prologue) << c.label;
    EXPECT_EQ(coords_and_names(ps.out.substr(prologue.size())), c.ps)
        << c.label;
    EXPECT_TRUE(ps.out.ends_with("\nshowpage \n")) << c.label;

    result text = run({}, c.input);
    EXPECT_EQ(text.status, 0) << c.label;
    EXPECT_EQ(text.err, "") << c.label;
    EXPECT_EQ(text.out.size(), page.size() + c.text_extra) << c.label;
  }
}

TEST_F(HostileTest, LongNamesInTheCornerColumnsPrintWhole) {
  result r = run({}, hostile_cases[15].input);
  ASSERT_EQ(r.status, 0);
  // Last column: the name fits before the line's end.
  std::size_t last = r.out.find("Abcdefghijklmnopqr");
  ASSERT_NE(last, std::string::npos);
  // First column: it starts in the tail of the line above, where it takes
  // that line's newline, so the two lines print as one.
  std::size_t first = r.out.find("Abcdefghijklmnopqr", last + 1);
  ASSERT_NE(first, std::string::npos);
  const std::string page = read_file(dir / "quorin.hex");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'),
            std::count(page.begin(), page.end(), '\n') - 1);
}

TEST_F(HostileTest, HugeVersionNumberIsUnknown) {
  result r = run({"-p"}, "#Version: 4294967297\n0101 A\n");
  EXPECT_EQ(r.err, std::string(binary) +
                       ": Unknown input format version number 2147483647.\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(HostileTest, EmptyPrologue) {
  write_file(dir / "quorin.pro", "");
  result r = run({"-p"}, "");
  EXPECT_EQ(r.out, "showpage \n");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
