// What a user sees of the program: standard output, standard error and
// the exit status.
#include "process_fixture.h"

namespace {

// The program names itself by the path it was started with, which the fixture passes as its first
// argument word.
const std::string usage_message =
    std::string("usage: ") + binary + " [ -ascii | -postscript ]\n";

TEST_F(ProcessTest, EmptyInputInBothModes) {
  result text = run({}, "");
  EXPECT_EQ(text.out, fixture_template);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.status, 0);

  result ps = run({"-postscript"}, "");
  EXPECT_EQ(ps.out, fixture_prologue + "showpage \n");
  EXPECT_EQ(ps.err, "");
  EXPECT_EQ(ps.status, 0);
}

// The second argument is not looked at: "-ascii" after "-p" does not change the mode, and
// "whatever" is not refused.
TEST_F(ProcessTest, ModeByTheFirstLetterOnly) {
  const std::string ps = fixture_prologue + "showpage \n";
  EXPECT_EQ(run({"-pdf"}, "").out, ps);
  EXPECT_EQ(run({"-p", "-ascii"}, "").out, ps);
  EXPECT_EQ(run({"-abc"}, "").out, fixture_template);
  EXPECT_EQ(run({"-ascii", "whatever"}, "").out, fixture_template);
}

TEST_F(ProcessTest, RefusedArgumentsPrintUsage) {
  // A wrong letter, a bare dash, a missing dash, a capital and an empty argument. The input holds
  // a good system, so empty output shows that nothing was drawn before the refusal.
  for (const char *arg : {"-x", "-", "ascii", "-P", ""}) {
    result r = run({arg}, "0101 Alpha\n");
    EXPECT_EQ(r.out, "") << '"' << arg << '"';
    EXPECT_EQ(r.err, usage_message) << '"' << arg << '"';
    EXPECT_EQ(r.status, 1) << '"' << arg << '"';
  }
}

TEST_F(ProcessTest, FilesThatCannotBeOpenedOrRead) {
  struct Case {
    bool as_directory;
    const char *text_error;
    const char *ps_error;
  };
  // Opening a directory for reading succeeds on Linux and the first read fails, so the second case
  // reaches the read error where the first stops at the open.
  const Case cases[] = {
      {false, "./quorin.hex: No such file or directory\n",
       "./quorin.pro: No such file or directory\n"},
      {true, "./quorin.hex: Is a directory\n",
       "./quorin.pro: Is a directory\n"},
  };
  for (const Case &c : cases) {
    for (const char *f : {"quorin.hex", "quorin.pro"}) {
      // Both files are replaced for each case, and the message names the one that the mode uses.
      // In the second round they are already gone, which remove_all accepts.
      fs::remove_all(dir / f);
      if (c.as_directory) {
        fs::create_directory(dir / f);
      }
    }
    result text = run({}, "0101 Alpha\n");
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, c.text_error);
    EXPECT_EQ(text.status, 1);
    result ps = run({"-p"}, "0101 Alpha\n");
    EXPECT_EQ(ps.out, "");
    EXPECT_EQ(ps.err, c.ps_error);
    EXPECT_EQ(ps.status, 1);
  }
}

TEST_F(ProcessTest, StandardInputThatCannotBeRead) {
  for (stream in : {stream::directory, stream::closed}) {
    run_options o;
    o.in = in;
    result text = run(o);
    EXPECT_EQ(text.out, "");
    // Only the start of the message is compared, since the reason after it depends on whether the
    // input is a directory or closed.
    EXPECT_EQ(text.err.rfind("stdin: ", 0), 0u) << text.err;
    EXPECT_EQ(text.status, 1);
  }
  run_options o{{"-p"}, "", stream::directory};
  result ps = run(o);
  EXPECT_EQ(ps.err, "stdin: Is a directory\n");
  EXPECT_EQ(ps.status, 1);
}

TEST_F(ProcessTest, StandardOutputThatCannotBeWritten) {
  for (const char *mode : {"-a", "-p"}) {
    // The device behind stream::full opens normally and refuses each write for lack of space,
    // while a closed descriptor gives a different error. Both must reach the exit status.
    run_options o{{mode}, "0101 Alpha\n", stream::file, stream::full};
    result r = run(o);
    EXPECT_EQ(r.err, std::string(binary) + ": No space left on device\n");
    EXPECT_EQ(r.status, 1);
    o.out = stream::closed;
    r = run(o);
    EXPECT_EQ(r.err, std::string(binary) + ": Bad file descriptor\n");
    EXPECT_EQ(r.status, 1);
  }
}

TEST_F(ProcessTest, UnknownVersion) {
  const std::string input =
      "0101 Alpha\n#Version: 3\n# comment\n0202 Beta\n0303 Gamma\n";
  const std::string message =
      std::string(binary) + ": Unknown input format version number 3.\n";
  // The text page is written after the input has been read, so an error halfway leaves the output
  // empty. PostScript is written as the systems come: Alpha is already out when the error ends the
  // run, and showpage is missing.
  result text = run({}, input);
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(text.err, message);
  EXPECT_EQ(text.status, 1);

  result ps = run({"-p"}, input);
  EXPECT_EQ(ps.out, fixture_prologue +
                        " 1  1 mapCoords \n(0101) hexNumber \nliqPlnt \n"
                        "(Alpha\n) name \n( ) starPort \n\n");
  EXPECT_EQ(ps.err, message);
  EXPECT_EQ(ps.status, 1);

  // The unknown number alone is no error. It is refused when a system line has to be parsed under
  // it, and here there is none.
  result quiet = run({"-p"}, "#Version: 3\n# only comments\n");
  EXPECT_EQ(quiet.out, fixture_prologue + "showpage \n");
  EXPECT_EQ(quiet.status, 0);
}

TEST_F(ProcessTest, LongLinesArriveInPieces) {
  // A comment of 100 characters: its last 20 are read as a system line.
  std::string comment = "#" + std::string(79, '-') + "0912 Tail piece\n";
  // The '#' and 79 dashes fill the first piece of 80 characters. What is left, "0912 Tail piece"
  // and its newline, does not begin with '#' and so is parsed as a system.
  result r = run({"-p"}, comment);
  EXPECT_EQ(r.out, fixture_prologue +
                       " 9 12 mapCoords \n(0912) hexNumber \nliqPlnt \n"
                       "(Tail piece\n) name \n( ) starPort \n\nshowpage \n");
  EXPECT_EQ(r.status, 0);
  // A line of exactly 80 characters: the newline alone is skipped.
  std::string line80 = "0101 Alpha" + std::string(70, ' ') + "\n";
  // Ten characters and 70 blanks fill one piece, leaving the newline as a piece of its own that
  // draws nothing. The name has no newline here because its field ends well before the end of the
  // line.
  result exact = run({"-p"}, line80);
  EXPECT_EQ(exact.out, fixture_prologue +
                           " 1  1 mapCoords \n(0101) hexNumber \nliqPlnt \n"
                           "(Alpha) name \n( ) starPort \n\nshowpage \n");
}

TEST_F(ProcessTest, PrologueWithZeroBytesIsCopiedWhole) {
  // The length of 20 takes in both zero bytes; a plain literal would end after 6.
  std::string prologue("%!PS\n%\0hidden\0 text\n", 20);
  prologue += std::string(150, 'x') + "\n";
  write_file(dir / "quorin.pro", prologue);
  result r = run({"-p"}, "");
  EXPECT_EQ(r.out, prologue + "showpage \n");
  EXPECT_EQ(r.status, 0);
}

TEST_F(ProcessTest, TemplateShapes) {
  struct Case {
    std::string text;
    std::string out;
  };
  std::string tall;
  for (int i = 0; i < 200; ++i) {
    tall += "line " + std::to_string(i) + "\n";
  }
  // With no systems the template must come back unchanged: no newline is added at the end, and a
  // line of 120 characters is not broken up.
  const Case cases[] = {
      {"", ""},
      {"no newline", "no newline"},
      {std::string(120, '=') + "\n", std::string(120, '=') + "\n"},
      {tall, tall},
  };
  for (const Case &c : cases) {
    write_file(dir / "quorin.hex", c.text);
    result r = run({}, "");
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, 0);
  }
}

TEST_F(ProcessTest, TemplateOfMoreThan100000PiecesIsRefused) {
  fs::remove(dir / "quorin.hex");
  // This file has neither a newline nor an end, so the program has to stop at its own limit.
  fs::create_symlink("/dev/zero", dir / "quorin.hex");
  result endless = run({}, "0101 Alpha\n");
  EXPECT_EQ(endless.out, "");
  EXPECT_EQ(endless.err, "./quorin.hex: File too large\n");
  EXPECT_EQ(endless.status, 1);

  fs::remove(dir / "quorin.hex");
  std::string largest;
  for (int i = 0; i < 100000; ++i) {
    largest += "~\n";
  }
  write_file(dir / "quorin.hex", largest);
  result whole = run({}, "0101 Alpha\n");
  // Drawing Alpha may overwrite characters of the template but does not lengthen it, so the sizes
  // are compared and not the text.
  EXPECT_EQ(whole.out.size(), largest.size());
  EXPECT_EQ(whole.status, 0);

  // One piece more than the largest template that is taken, which fixes the limit at exactly
  // 100000.
  write_file(dir / "quorin.hex", largest + "~\n");
  result refused = run({}, "0101 Alpha\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "./quorin.hex: File too large\n");
  EXPECT_EQ(refused.status, 1);
}

TEST_F(ProcessTest, CellsLandInTheTemplate) {
  // Column 2, row 1: anchor slot 3, byte 9; the hex number at slot 4,
  // bytes 13 to 16.  A three-line template never shows it.
  std::string page;
  for (int i = 0; i < 8; ++i) {
    page += std::string(20, '.') + "\n";
  }
  write_file(dir / "quorin.hex", page);
  result r = run({}, "0201 Alpha              A788899-C N\n");
  std::string expected = page;
  // A line is 20 dots and a newline, so n * 21 + c is byte c of line n, both counted from 0. Each
  // replacement is as long as what it replaces, which keeps the later offsets right.
  expected.replace(4 * 21 + 13, 4, "0201");
  expected.replace(5 * 21 + 13, 5, "*.A.C");
  expected.replace(6 * 21 + 14, 3, "@. ");
  expected.replace(6 * 21 + 12, 1, " ");
  expected.replace(7 * 21 + 12, 5, "Alpha");
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.status, 0);

  write_file(dir / "quorin.hex", "1\n2\n3\n");
  EXPECT_EQ(run({}, "0201 Alpha\n").out, "1\n2\n3\n");
}

// The bundled sample, run in a copy of the data directory.
struct SampleTest : ProcessTest {
  // The base SetUp has to run first: it makes the directory and the small files that the bundled
  // ones overwrite.
  void SetUp() override {
    ProcessTest::SetUp();
    use_bundled_files();
  }
};

// This compares the two formats with each other, so an error common to both would pass; the golden
// page below pins the text map itself.
TEST_F(SampleTest, BothFormatsDrawTheSameMaps) {
  const std::string one = read_file(fs::path(data_dir) / "sample.sec");
  const std::string two = read_file(fs::path(data_dir) / "sample2.sec");
  for (const char *mode : {"-ascii", "-postscript"}) {
    result a = run({mode}, one);
    result b = run({mode}, two);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.err, "");
    EXPECT_EQ(a.out, b.out) << mode;
  }
}

TEST_F(SampleTest, TextMapMatchesTheGoldenPage) {
  result r = run({}, read_file(fs::path(data_dir) / "sample.sec"));
  EXPECT_EQ(r.out, read_file(fs::path(QUORIN_TESTS) / "sample_map.txt"));
}

}  // namespace
