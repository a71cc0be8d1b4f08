// What a user of quorin-check sees: one diagnostic for each line that the
// map will misread, where it is and what the map makes of it; the counts;
// the exit status.  And no word about a list that the map reads right.
#include <random>
#include <sstream>

#include "process_fixture.h"
#include "test_lines.h"

namespace {

// A diagnostic that must be there: "LINE:COLUMN: severity: ..." with
// these words in it.
struct expected {
  // Columns count from 1, as the checker prints them. The file name is not part of it: the test
  // puts "<stdin>:" in front, so "1:81" is looked for as "<stdin>:1:81: ".
  const char *at;     // "LINE:COLUMN"
  const char *level;  // "warning", "error" or "note"
  const char *words;
  // When set, the text after the severity must equal the words exactly, so a hint added at the end
  // makes the case fail. When unset, the words may stand anywhere in the line.
  bool whole = false;  // the words are all that it says
};

// One list, given to the checker alone on standard input. The number of diagnostics must match
// too, so a finding that is missing from the table fails the case just as an absent one does.
struct check_case {
  const char *label;
  // A std::string and not a C string, because some inputs hold a zero byte, which would end a C
  // string early.
  std::string input;
  std::vector<expected> diagnostics;
};

// The result ends with its newline. The slices below that run to the end of a line rely on it, and
// so does without_newline, which drops the last character unseen.
std::string line1(const system_fields &f) {
  return format1_line(f);
}

// Sets only the hex and the name; the other fields keep the defaults of system_fields, so a case
// changes just the field it is about.
system_fields named(int column, int row, const std::string &name) {
  system_fields f;
  f.column = column;
  f.row = row;
  f.name = name;
  return f;
}

// A well-formed line of format 1 with one character changed.
std::string changed(std::string line, std::size_t at, char c) {
  // The index counts from 0 while the diagnostics count from 1: changed(good, 4, 'X') gives a
  // finding at column 5.
  line[at] = c;
  return line;
}

// The clean line that most cases are cut from. Its columns, from 1: hex 1 to 4, name 6 to 23,
// profile 25 to 33, base 35, remarks 37 to 51, zone 56, G flag 58, P flag 59. A cut at substr(n)
// therefore begins at column n + 1: substr(23) begins with the blank before the profile, and
// substr(4) with the blank after the hex.
const std::string good = line1(named(1, 1, "Alpha"));

std::string without_newline(const std::string &line) {
  return line.substr(0, line.size() - 1);
}

std::string long_comment(const std::string &tail) {
  // The '#' and 79 dashes fill columns 1 to 80 exactly, so the tail begins at column 81, where the
  // map starts a new line of its own. The tail has to bring its own newline.
  return "#" + std::string(79, '-') + tail;
}

// A line of bytes that no list holds: no newline, no '#' at its start.
std::string random_bytes(unsigned seed) {
  // The standard fixes the output of mt19937 for a given seed, so a line that makes the test fail
  // comes out the same on each run and platform.
  std::mt19937 rng(seed);
  std::string line;
  // 79 characters stay below the limit of 80, so the line is read in one piece.
  for (int i = 0; i < 79; ++i) {
    // The remainder plus 1 lies in 1 to 255. Zero is left out because it would cut the line short
    // for the map.
    char c = static_cast<char>(rng() % 255 + 1);
    // The condition takes in the whole comparison, and the chosen character is what gets appended.
    // A newline would split the line in two, and a '#' in front would turn it into a comment that
    // gets no finding.
    line += c == '\n' || (i == 0 && c == '#') ? 'x' : c;
  }
  return line + "\n";
}

std::vector<check_case> cases() {
  // From here to the flags, one system for each kind of code in lower case. The flags carry two
  // such codes and so expect two findings, at columns 58 and 59.
  system_fields base_n = named(2, 2, "Based");
  base_n.base = 'n';
  system_fields zone_r = named(2, 3, "Zoned");
  zone_r.zone = 'r';
  system_fields flags = named(2, 4, "Flagged");
  flags.g_flag = 'g';
  flags.p_flag = 'p';
  system_fields odd_base = named(2, 5, "Odd");
  // Unlike 'n', this is no lower-case form of a code that the maps know.
  odd_base.base = 'X';
  system_fields two = named(3, 3, "Second");
  // The blank stands in for the last of the three digits, which format 2 keeps in column 55.
  two.group = "12 ";
  std::string padded80 = good.substr(0, good.size() - 1);
  // Blanks fill the line up to column 80 and there is no newline, so text appended to it begins at
  // column 81. "0912 Beyond" has 11 characters and thus takes columns 81 to 91, as the diagnostic
  // says.
  padded80.resize(80, ' ');
  // The name has 18 characters and fills its field to the last column.
  system_fields long2 = named(5, 3, "Ravensworth Landin");
  std::string long_format2 = format2_line(long2);
  // In format 2 the name comes first, in columns 1 to 18. A letter put in at index 18 lands in
  // column 19, makes the name 19 bytes long and pushes every later field 1 column right.
  long_format2.insert(18, "g");
  system_fields lower2 = named(5, 3, "Tamsin Bright");
  // A finding of its own even when the line is read as format 2. That is why its case compares the
  // whole text: the hint that the line reads well as format 2 must not appear.
  lower2.base = 'n';
  system_fields capital = named(4, 7, "Miravel");
  // These remarks give the first system a label, which the text map writes as CAPITOL; the last
  // test of the file looks for it under the second system.
  capital.remarks = "Cx";
  system_fields later = named(4, 7, "Tiller");
  later.remarks = "Hi";
  // Shifts are counted in bytes. "0101 Növa" looks 9 characters wide but takes 10 bytes; with the
  // 14 bytes of good.substr(9, 14) that makes 24 before the rest of the line, where 23 belong, so
  // the profile starts in column 26 instead of 25. With "3 4 " in front, column 3 and row 4 are
  // read from the first three characters, so the fields after them are read 1 column early. A case
  // with a warning and a note lists both, since the number of findings is compared.
  return {
      {"a line of more than 80 characters",
       padded80 + "0912 Beyond\n",
       {{"1:81", "warning",
         "the line is longer than 80 characters: the map reads columns 81 "
         "to 91 as a line of their own, a system line: a system at hex "
         "0912, 'Beyond'"}}},
      {"a comment whose tail is a system line",
       long_comment("0912 Tail piece\n"),
       {{"1:81", "warning",
         "the comment is longer than 80 characters: the map reads columns "
         "81 to 95 as a line of their own, a system line: a system at hex "
         "0912, 'Tail piece'"}}},
      {"a comment whose tail is a comment",
       long_comment("# still a comment\n"),
       {{"1:81", "warning", "as a line of their own, a comment"}}},
      {"a blank before a one-digit column",
       " 3 4" + good.substr(4),
       {{"1:1", "warning",
         "the column field ' 3' is not two digits: the map reads column 3"}}},
      {"a one-digit column with no blank",
       "3 4 " + good.substr(4),
       {{"1:1", "warning",
         "the column field '3 ' is not two digits: the map reads column 3 "
         "and row 4, and every field after it 1 column early"}}},
      {"letters in the column",
       "ab" + good.substr(2),
       {{"1:1", "warning",
         "the column field 'ab' is not two digits: the map finds no number "
         "there and reads nothing more of the line"}}},
      {"a sign in the row",
       "01-1" + good.substr(4),
       {{"1:3", "warning",
         "the row field '-1' is not two digits: the map "
         "reads row -1"}}},
      {"row 0",
       "0100" + good.substr(4),
       {{"1:3", "warning", "row 00 lies on no map"}}},
      {"the name typed from column 5",
       changed(good, 4, 'X'),
       {{"1:5", "warning",
         "column 5 should be blank, between the row and the name: the map "
         "skips the 'X' there"}}},
      {"one blank missing before the name",
       good.substr(0, 4) + good.substr(5),
       {{"1:5", "warning",
         "column 5 should be blank, between the row and the name: the map "
         "skips the 'A' there; the fields from column 5 on stand 1 column "
         "left of their places (1 blank missing before them?)"}}},
      {"one blank too many before the profile",
       good.substr(0, 23) + " " + good.substr(23),
       {{"1:34", "warning",
         "column 34 should be blank, between the profile and the base: the "
         "map skips the 'C' there; the fields from column 26 on stand 1 "
         "column right of their places (1 blank too many before them?)"}}},
      {"a line that ends inside the name",
       "0304 Short\n",
       {{"1:11", "warning",
         "the line ends inside the name field (columns 6 to 23), which then "
         "holds its newline: the text map prints the newline into its page"}}},
      {"a DOS line that ends inside the name",
       "0304 Short\r\n",
       {{"1:12", "warning",
         "which then holds its newline and the carriage return before it"}}},
      {"a line that ends inside the remarks",
       good.substr(0, 36) + "Ag Hi\n",
       {{"1:42", "note",
         "the line ends inside the remarks field (columns 37 to 51), which "
         "then holds its newline; the maps ignore it there"}}},
      {"a carriage return inside the name",
       changed(good, 7, '\r'),
       {{"1:8", "warning",
         "carriage return in the name: the map keeps it as a character of "
         "the name"}}},
      {"a tab between the fields",
       changed(good, 4, '\t'),
       {{"1:5", "note",
         "tab: the map counts it as one character like any other, not as "
         "blanks to a tab stop; here it stands where a blank belongs, and the "
         "map skips it as it would the blank"}}},
      {"a byte-order mark",
       "\xEF\xBB\xBF#Version: 2\n" + good,
       {{"1:1", "warning",
         "byte-order mark: the map reads its three bytes as text, so this "
         "line is a system line"}}},
      {"a zero byte",
       good.substr(0, 10) + std::string(1, '\0') + "\n",
       {{"1:11", "warning",
         "zero byte: the map reads the line only up to it"}}},
      {"a name in UTF-8, counted in bytes",
       line1(named(1, 1, "N\xc3\xb6va")),
       {{"1:6", "note",
         "the name holds characters of more than one byte (UTF-8), 1 byte "
         "more than characters"}}},
      {"a name in UTF-8, aligned by eye",
       "0101 N\xc3\xb6va" + good.substr(9, 14) + good.substr(23),
       {{"1:34", "warning",
         "the fields from column 26 on stand 1 column right of their places"},
        {"1:6", "note", "1 byte more than characters"}}},
      {"a UTF-8 name cut by the end of its field",
       "0101 " + std::string(17, 'a') + "\xc3\xa9" + good.substr(23),
       {{"1:23", "warning",
         "the name field ends inside a character of 2 bytes (UTF-8)"}}},
      {"a name of 19 bytes",
       "0102 Ravensworth Landing" + good.substr(23),
       {{"1:6", "warning",
         "the name is 19 bytes; its field holds 18, so the map reads "
         "'Ravensworth Landin' and takes the 'g' as the blank between the "
         "name and the profile; the fields after it stand 1 column right of "
         "their places, and the map misreads the profile"}}},
      {"a name of 19 bytes in format 2",
       "#Version: 2\n" + long_format2,
       {{"2:1", "warning",
         "the name is 19 bytes; its field holds 18, so the map reads "
         "'Ravensworth Landin' and takes the 'g' as the blank between the "
         "name and the column; the fields after it stand 1 column right of "
         "their places, but the map reads them right all the same",
         true}}},
      {"a long name in UTF-8",
       "0102 R\xc3\xa4vensworth Landing" + good.substr(23),
       {{"1:6", "warning",
         "the name is 20 bytes (19 characters); its field holds 18, so the "
         "map reads 'R\xc3\xa4vensworth Landi' and takes 'ng' as the blank "
         "after the name and the start of the profile; the fields after it "
         "stand 2 columns right"},
        {"1:6", "note", "the name holds characters of more than one byte"}}},
      {"a hex with a blank for its zero",
       " 109" + good.substr(4),
       {{"1:1", "warning",
         "the column field ' 1' is not two digits: the map reads column 10 "
         "and row 9",
         true}}},
      {"a format 2 line with a finding of its own, after a misspelt "
       "directive",
       "#version: 2\n" + format2_line(lower2),
       {{"1:1", "warning", "'#version: 2' is no version directive"},
        {"2:1", "warning",
         "the column field 'Ta' is not two digits: the map finds no number "
         "there and reads nothing more of the line; it gives a system at hex "
         "0000, drawn nowhere",
         true}}},
      {"a second system over a capital",
       line1(capital) + line1(later),
       {{"2:1", "warning",
         "hex 0407 already holds 'Miravel', from line 1: the map draws this "
         "system, 'Tiller', over it; the text map writes only this system's "
         "cells, so letters of the earlier name can still show beside its "
         "name, and the earlier label stays under it",
         true},
        {"1:1", "note", "'Miravel' is the first system in hex 0407"}}},
      {"backslashes in names",
       line1(named(1, 2, "A\\B")) + line1(named(1, 2, "A\\\\B")),
       {{"2:1", "warning",
         "hex 0102 already holds 'A\\\\B', from line 1: the map draws "
         "this system, 'A\\\\\\\\B', over it"},
        {"1:1", "note", "'A\\\\B' is the first system in hex 0102"}}},
      {"a zero byte after column 80",
       padded80 + std::string(1, '\0') + "0912 Beyond\n",
       {{"1:81", "warning",
         "zero byte: the map reads this part of the line only up to it", true},
        {"1:81", "warning",
         "the line is longer than 80 characters: the map reads column 81 on "
         "as a line of their own, an empty line, skipped",
         true}}},
      {"lines that end with a carriage return alone",
       without_newline(good) + "\r" + without_newline(line1(named(2, 1, "B"))) +
           "\r" + without_newline(line1(named(3, 1, "C"))) + "\r",
       {{"1:1", "warning",
         "the lines end with a carriage return alone, as in old Mac files"}}},
      {"#version in lower case",
       "#version: 2\n",
       {{"1:1", "warning",
         "'#version: 2' is no version directive, which begins exactly "
         "'#Version: ' (a capital V, the colon, one blank): the map reads it "
         "as a comment, and the format stays 1"}}},
      {"#Version without its blank",
       "#Version:2\n",
       {{"1:1", "warning", "'#Version:2' is no version directive"}}},
      {"# Version with a blank first",
       "# Version: 2\n",
       {{"1:1", "warning", "'# Version: 2' is no version directive"}}},
      {"a format 2 list under a misspelt directive",
       "#version: 2\n" + format2_line(named(5, 3, "Tamsin Bright")),
       {{"1:1", "warning", "'#version: 2' is no version directive"},
        {"2:1", "warning",
         "the column field 'Ta' is not two digits: the map finds no number "
         "there and reads nothing more of the line; it gives a system at hex "
         "0000, drawn nowhere; the line reads well as format 2: is a "
         "'#Version: 2' missing or misspelt above?"}}},
      {"#Version with a word",
       "#Version: two\n",
       {{"1:11", "warning",
         "no number after '#Version: ': the map keeps the format 1"}}},
      {"an unknown version, then a system line",
       good + "#Version: 3\n# fine\n" + good + "\t\n",
       {{"4:1", "error",
         "the map stops at this line, with \"Unknown input format version "
         "number 3\": the version was set on line 2"}}},
      {"a line of blanks",
       good + "   \n",
       {{"2:1", "warning", "the line holds only white space"}}},
      {"a lower-case base",
       line1(base_n),
       {{"1:35", "warning",
         "the base 'n' means nothing to the maps: they know A, B, D, N, S "
         "and W, and a blank for none; did you mean 'N'?"}}},
      {"a base that no map knows",
       line1(odd_base),
       {{"1:35", "warning", "the base 'X' means nothing to the maps"}}},
      {"a lower-case zone",
       line1(zone_r),
       {{"1:56", "warning", "the zone 'r' means nothing to the maps"}}},
      {"lower-case flags",
       line1(flags),
       {{"1:58", "warning",
         "the G flag 'g' means nothing to the maps: they know G for a gas "
         "giant, and a blank for none; did you mean 'G'?"},
        {"1:59", "warning", "the P flag 'p' means nothing to the maps"}}},
      {"a blank among the three digits",
       "#Version: 2\n" + format2_line(two),
       {{"2:55", "warning",
         "column 55 should hold a digit, the third of the three digits, the "
         "gas giants, not ' '"}}},
      {"two systems in a hex",
       good + line1(named(2, 1, "Beta")) + line1(named(1, 1, "Gamma")),
       {{"3:1", "warning",
         "hex 0101 already holds 'Alpha', from line 1: the map draws this "
         "system, 'Gamma', over it"},
        {"1:1", "note", "'Alpha' is the first system in hex 0101"}}},
      {"a hex beyond the first 32 x 40",
       line1(named(33, 41, "Far")),
       {{"1:1", "note",
         "hex 3341 lies beyond the first 32 x 40 hexes: the text map draws "
         "it in its hex 0101"}}},
  };
}

// Adds the checker to the process fixture. A plain run() starts the map program, so a test can put
// the same list through both and compare them.
struct CheckTest : ProcessTest {
  result check(std::vector<std::string> args, const std::string &input) {
    run_options o{std::move(args), input};
    // Without this, run() would start its default program, which the tests below use as the map.
    o.program = check_binary;
    return run(o);
  }
};

// The diagnostics of a run: the lines of standard error but the last,
// the counts.
std::vector<std::string> diagnostics(const std::string &err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    // The counts are told by their ending and not by their place, so this also works for a run
    // that prints no counts. A diagnostic that ended in " found." would be dropped as well.
    if (!line.ends_with(" found.")) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST_F(CheckTest, EachFindingWhereItIs) {
  // The checks in the loop are EXPECT and carry the label, so a case that fails does not keep the
  // later ones from running.
  for (const check_case &c : cases()) {
    const result r = check({}, c.input);
    const std::vector<std::string> found = diagnostics(r.err);
    // Catches findings beyond the expected ones; the search below only shows that the expected
    // ones are there.
    EXPECT_EQ(found.size(), c.diagnostics.size()) << c.label << "\n" << r.err;
    bool any_warning = false;
    for (const expected &e : c.diagnostics) {
      const std::string head =
          std::string("<stdin>:") + e.at + ": " + e.level + ": ";
      // The order of the findings is left open: a note may come before or after the warning it
      // belongs to.
      const bool there =
          std::any_of(found.begin(), found.end(), [&](const std::string &line) {
            return line.starts_with(head) &&
                   (e.whole ? line == head + e.words
                            : line.find(e.words) != std::string::npos);
          });
      EXPECT_TRUE(there) << c.label << ": " << head << e.words << "\n" << r.err;
      // Notes alone leave the exit status at 0; a warning or an error makes it 1. The level
      // becomes a std::string because == on two C strings would compare their addresses.
      any_warning = any_warning || std::string(e.level) != "note";
    }
    EXPECT_EQ(r.status, any_warning ? 1 : 0) << c.label;
    // Findings go to standard error only.
    EXPECT_EQ(r.out, "") << c.label;
  }
}

TEST_F(CheckTest, RandomBytesGetNoHintOfTheOtherFormat) {
  // In lists short enough that every finding is shown.
  for (unsigned from = 1; from < 300; from += 90) {
    // The loop runs with from at 1, 91, 181 and 271: four lists of 90 lines, made from the seeds 1
    // to 360. Ninety stays below the hundred findings of a kind that are shown for a file.
    std::string input;
    for (unsigned seed = from; seed < from + 90; ++seed) {
      input += random_bytes(seed);
    }
    const result r = check({}, input);
    // Shows that the lines did draw warnings, so that the missing hint below means something.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find("reads well as format"), std::string::npos) << r.err;
  }
}

TEST_F(CheckTest, ListsThatTheMapReadsRightCheckClean) {
  std::vector<std::pair<std::string, std::string>> lists;
  for (const char *f : {"sample.sec", "sample2.sec", "sector.sec"}) {
    lists.emplace_back(f, read_file(fs::path(data_dir) / f));
  }
  std::string padded80 = good.substr(0, good.size() - 1);
  // The limit from its other side: 80 characters and a newline bring no finding, while the first
  // character in column 81 does.
  padded80.resize(80, ' ');
  lists.emplace_back("exactly 80 characters", padded80 + "\n");
  // The systems have different hexes, because two in one hex would bring a warning of their own.
  const std::string beta = line1(named(2, 1, "Beta"));
  const std::string gamma = line1(named(3, 1, "Gamma"));
  // A line may stop where a field stops: after the name (column 23), after the profile (column 33)
  // or after the base (column 35). Only an end inside a field puts the newline into that field.
  lists.emplace_back("fields left out at their boundaries",
                     good.substr(0, 23) + "\n" + beta.substr(0, 33) + "\n" +
                         gamma.substr(0, 35) + "\n");
  // In the second line the carriage return stands in column 34, the gap between profile and base,
  // so no field takes it in.
  lists.emplace_back("DOS line ends", good.substr(0, good.size() - 1) + "\r\n" +
                                          beta.substr(0, 33) + "\r\n");
  // Near misses that must stay silent: a comment that begins with the word version, an empty
  // comment, an empty line, a directive that sets the format already in force, and a change of
  // format with no system line after it.
  lists.emplace_back("comments", "# version history\n#\n\n#Version: 1\n" +
                                     good + "#Version: 2\n");
  for (const auto &[label, input] : lists) {
    const result r = check({}, input);
    // Empty means that the line of counts is left out too when there is nothing to count.
    EXPECT_EQ(r.err, "") << label;
    EXPECT_EQ(r.status, 0) << label;
  }
}

TEST_F(CheckTest, GeneratedListsCheckClean) {
  // The shell gives a status other than 0 when it cannot find python3; the test is then skipped,
  // not failed.
  if (std::system("python3 --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3 is not installed";
  }
  struct Case {
    const char *args;  // COUNT SEED FORMAT [COLUMNS ROWS]
    bool far;          // hexes beyond 32 x 40: notes only
  };
  // 1280 is 32 x 40 and 9801 is 99 x 99, so these lists have as many systems as the map has hexes,
  // and a hex used twice would show up as a warning.
  for (const Case c : {Case{"1280 1 1", false}, Case{"1280 3 2", false},
                       Case{"300 5 1", false}, Case{"9801 7 1 99 99", true},
                       Case{"2000 9 2 60 60", true}}) {
    const fs::path list = dir / "generated.sec";
    // QUORIN_TOOLS must be a string literal, since it is joined to its neighbours at compile time.
    // The args go in without quotes so that the shell splits them into words; the paths are quoted
    // to keep blanks in them together.
    ASSERT_EQ(std::system(("python3 '" QUORIN_TOOLS "/make_sector.py' " +
                           std::string(c.args) + " > '" + list.string() + "'")
                              .c_str()),
              0);
    const result r = check({list.string()}, "");
    EXPECT_EQ(r.status, 0) << c.args;
    for (const std::string &line : diagnostics(r.err)) {
      EXPECT_NE(line.find(": note: "), std::string::npos)
          << c.args << ": " << line;
    }
    // Works both ways: a list within 32 x 40 must give no output at all, and a list that goes
    // beyond it must give some, which the loop above has limited to notes.
    EXPECT_EQ(r.err.empty(), !c.far) << c.args;
  }
}

TEST_F(CheckTest, FilesNamesAndCounts) {
  // The files are named below without their directory, so the checker has to run with dir as its
  // working directory.
  write_file(dir / "one.sec", good + "0304 Short\n");
  write_file(dir / "two.sec", "#version: 2\n");
  // "-" puts standard input at its place among the files. The findings follow the order of the
  // arguments, and the counts come once, summed over all three inputs.
  const result r = check({"one.sec", "-", "two.sec"}, "   \n");
  EXPECT_EQ(r.err,
            "one.sec:2:11: warning: the line ends inside the name field "
            "(columns 6 to 23), which then holds its newline: the text map "
            "prints the newline into its page; pad the name with blanks to "
            "its last column\n"
            "<stdin>:1:1: warning: the line holds only white space: the map "
            "reads it as a system line, a system at hex 0000 with no name, "
            "drawn nowhere (only an empty line is skipped)\n"
            "two.sec:1:1: warning: '#version: 2' is no version directive, "
            "which begins exactly '#Version: ' (a capital V, the colon, one "
            "blank): the map reads it as a comment, and the format stays 1\n"
            "3 warnings found.\n");
  EXPECT_EQ(r.status, 1);
  // Every file starts with version 1.
  write_file(dir / "v2.sec", "#Version: 2\n");
  // If the version of the first file carried over, this format 1 line would be read as format 2
  // and draw a warning, which would make the status 1.
  write_file(dir / "after.sec", good);
  EXPECT_EQ(check({"v2.sec", "after.sec"}, "").status, 0);
}

TEST_F(CheckTest, UnreadableFilesAndUsage) {
  fs::create_directory(dir / "folder");
  // Both failures are reported, so the first does not end the run. The list on standard input has
  // no findings, so the status of 2 comes from the unreadable files alone.
  result r = check({"missing.sec", "folder", "-"}, good);
  EXPECT_EQ(r.err, std::string(check_binary) +
                       ": missing.sec: No such file or directory\n" +
                       check_binary + ": folder: Is a directory\n");
  EXPECT_EQ(r.status, 2);

  r = check({"--help"}, "");
  // rfind with position 0 can match only at the very start, so this tests for a prefix. Usage that
  // was asked for goes to standard output with status 0; after an unknown option it goes to
  // standard error with status 2.
  EXPECT_EQ(
      r.out.rfind(std::string("usage: ") + check_binary + " [FILE...]\n", 0),
      0u)
      << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);

  r = check({"-x"}, "");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind(std::string("usage: ") + check_binary, 0), 0u);
  EXPECT_EQ(r.status, 2);

  // After "--", a name that starts with a dash is a file.
  write_file(dir / "-odd.sec", good);
  r = check({"--", "-odd.sec"}, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST_F(CheckTest, FindingsOfAKindAreShownAHundredTimesAFile) {
  std::string input;
  // Each of the 250 lines ends inside its name, and from the second on each is also another system
  // in hex 0304: 250 + 249 = 499 warnings, of which 200 are shown. The notes are the 100 that go
  // with the shown second systems and the 2 about what is not shown, so 102.
  for (int i = 0; i < 250; ++i) {
    input += "0304 Short\n";
  }
  const result r = check({}, input);
  const std::vector<std::string> found = diagnostics(r.err);
  // 100 lines that end in the name; 100 second systems in hex 0304, each
  // with its note; and one note for each kind on what is not shown.
  ASSERT_EQ(found.size(), 100u + 200u + 2u) << r.err;
  EXPECT_EQ(found[found.size() - 2],
            "<stdin>:101:1: note: 150 more lines that end inside a field "
            "from this line on are counted but not shown");
  EXPECT_TRUE(r.err.ends_with("499 warnings and 102 notes found.\n")) << r.err;
}

// Every byte as a base and as a zone, through both programs: the checker
// warns about a line exactly when the maps draw nothing for its code.
TEST_F(CheckTest, WarnsOfACodeExactlyWhenTheMapsDrawNothingForIt) {
  struct code_field {
    const char *what;
    std::size_t column;              // counted from 1
    // A code counts as drawn when one of these names appears in the system's block of PostScript.
    std::vector<std::string> drawn;  // the procedures that show it
  };
  const std::vector<code_field> fields = {
      {"base", 35, {"navalBase", "navalDepot", "scoutBase", "scoutWayStation"}},
      {"zone", 56, {"amberZone", "redZone"}},
  };
  for (const code_field &field : fields) {
    std::vector<int> bytes;
    for (int b = 0; b < 256; ++b) {
      // A blank means that there is no code, and a newline would end the line at this column. That
      // leaves 254 bytes, in batches of 90, 90 and 74.
      if (b != ' ' && b != '\n') {
        bytes.push_back(b);
      }
    }
    // In lists of fewer lines than the checker shows findings of a kind.
    for (std::size_t from = 0; from < bytes.size(); from += 90) {
      std::string input;
      std::vector<int> batch;
      for (std::size_t i = from; i < std::min(from + 90, bytes.size()); ++i) {
        // Gives each byte a hex of its own within the first 32 x 40, so that no finding about
        // hexes mixes in: i = 90 gives column 27 and row 3, and the last, i = 253, gives row 8.
        system_fields f = named(1 + static_cast<int>(i % 32),
                                1 + static_cast<int>(i / 32), "Coded");
        std::string line = line1(f);
        // Written into the finished line, so the byte stands at the exact column whatever it is.
        line[field.column - 1] = static_cast<char>(bytes[i]);
        input += line;
        batch.push_back(bytes[i]);
      }
      const result map = run({"-postscript"}, input);
      ASSERT_EQ(map.status, 0);
      // The blocks of the systems, one for each line, after the prologue.
      std::vector<std::string> blocks;
      // The PostScript begins with the fixture's prologue. Searching from its end keeps empty
      // lines inside the prologue from being taken for the ends of blocks.
      std::size_t at = fixture_prologue.size();
      for (std::size_t end = map.out.find("\n\n", at); end != std::string::npos;
           end = map.out.find("\n\n", at)) {
        blocks.push_back(map.out.substr(at, end - at));
        // Steps over both newlines, so the next block begins with its own text. What follows the
        // last empty line is not taken as a block.
        at = end + 2;
      }
      // Has to hold before the loop below, which takes block i, byte i and line i + 1 of the input
      // as one and the same system.
      ASSERT_EQ(blocks.size(), batch.size());
      const std::vector<std::string> found = diagnostics(check({}, input).err);
      for (std::size_t i = 0; i < batch.size(); ++i) {
        // A procedure's name is followed by a blank and a newline. When it is the last in its
        // block, that newline belongs to the separator and was cut off, hence the second test.
        const bool drawn = std::any_of(
            field.drawn.begin(), field.drawn.end(), [&](const std::string &p) {
              return blocks[i].find(p + " \n") != std::string::npos ||
                     blocks[i].ends_with(p + " ");
            });
        // Only the place and the severity are compared, not the words: a zero byte or a carriage
        // return at this column is reported in words of its own, and counts as a warning about the
        // code all the same.
        const std::string where = "<stdin>:" + std::to_string(i + 1) + ":" +
                                  std::to_string(field.column) + ": warning: ";
        const bool warned = std::any_of(
            found.begin(), found.end(),
            [&](const std::string &l) { return l.starts_with(where); });
        // An equality, so it catches both a code that is drawn and yet warned about and one that
        // is neither drawn nor warned about.
        EXPECT_EQ(warned, !drawn) << field.what << " byte " << batch[i];
      }
    }
  }
}

TEST_F(CheckTest, PublishedLayoutsGetOneFinding) {
  struct Case {
    const char *layout;
    std::string input;
  };
  const std::string old_rows =
      "Vesselmoor    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"
      "Hollin        0103 C430698-8    De Na Ni Po        400 Qn K1 V\n";
  std::string long_header;  // 125 lines of comments, as published
  for (int i = 1; i <= 125; ++i) {
    long_header += "# line " + std::to_string(i) + " of the data's notes\n";
  }
  // A layout can appear several times, with other lines before its data or other separators in it,
  // and must be recognised each time.
  const Case cases[] = {
      {"the tab-separated layout",
       "Sector\tHex\tName\tUWP\nQrn\t0101\tVesselmoor\tA788899-C\n"
       "Qrn\t0102\tHollin\tC430698-8\n"},
      {"the column layout with a ruler of dashes",
       "Hex  Name       UWP\n---- ---------- ---------\n"
       "0101 Vesselmoor A788899-C\n"},
      {"the column layout with a ruler of dashes",
       "# The Quillon Reach, as published\n\nThe Quillon Reach\n"
       "Hex  Name       UWP\n---- ---------- ---------\n"
       "0101 Vesselmoor A788899-C\n"},
      {"the older layout without a header", old_rows},
      {"the older layout without a header",
       "The Quillon Reach Sector\n"
       "12345678901234567890123456789012345678901234567890\n" +
           old_rows},
      {"the older layout without a header",
       "Vesselmoor    0101\tA788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"},
      {"the older layout without a header", long_header + old_rows},
      {"the older layout without a header",
       "Quillon Reach Sector {Qr}\nSector: Quillon Reach\n"
       "Hollin             0103 C430698-8   De Na Ni Po      -  400 Qn G2 V\n"},
  };
  for (const Case &c : cases) {
    const result r = check({}, c.input);
    // The whole output is compared, so the finding about the file, at 1:1, must stand in place of
    // findings for its single lines. Standard input has no name to derive an output from, hence
    // sector.pdf and sector.sec.
    EXPECT_EQ(r.err,
              "<stdin>:1:1: warning: the file is published sector data in " +
                  std::string(c.layout) +
                  ", which the map does not read; for a PDF atlas of "
                  "standard input, run: quorin-atlas -o sector.pdf; for a "
                  "list: quorin-import > sector.sec\n"
                  "1 warning found.\n")
        << c.input;
    EXPECT_EQ(r.status, 1);
  }
  // A named file gets the commands for it, quoted for the shell.
  struct Named {
    std::string file;
    std::string commands;
  };
  // The ending of the file is replaced by .pdf or .sec. If that would give the input's own name,
  // .atlas or .list is put in as well; letter case does not count here, so HOLLIN.SEC leads to
  // HOLLIN.list.sec and not to HOLLIN.sec. Quotes appear only where the shell needs them, and a
  // quote inside a name closes the quoting, stands escaped and opens it again. A leading dash gets
  // "./" so that the commands do not take the name for an option.
  const Named named_files[] = {
      {"quillon.tab",
       "quorin-atlas -o quillon.pdf quillon.tab; for a list: quorin-import "
       "quillon.tab > quillon.sec"},
      {"Quillon Reach.tab",
       "quorin-atlas -o 'Quillon Reach.pdf' 'Quillon Reach.tab'; for a list: "
       "quorin-import 'Quillon Reach.tab' > 'Quillon Reach.sec'"},
      {"-odd",
       "quorin-atlas -o ./-odd.pdf ./-odd; for a list: quorin-import ./-odd "
       "> ./-odd.sec"},
      {"it's.txt",
       "quorin-atlas -o 'it'\\''s.pdf' 'it'\\''s.txt'; for a list: "
       "quorin-import 'it'\\''s.txt' > 'it'\\''s.sec'"},
      // Never the file itself as the output.
      {"hollin.sec",
       "quorin-atlas -o hollin.pdf hollin.sec; for a list: quorin-import "
       "hollin.sec > hollin.list.sec"},
      {"HOLLIN.SEC",
       "quorin-atlas -o HOLLIN.pdf HOLLIN.SEC; for a list: quorin-import "
       "HOLLIN.SEC > HOLLIN.list.sec"},
      {"maps/hollin.pdf",
       "quorin-atlas -o maps/hollin.atlas.pdf maps/hollin.pdf; for a list: "
       "quorin-import maps/hollin.pdf > maps/hollin.sec"},
  };
  // Has to come before the loop, which writes maps/hollin.pdf.
  fs::create_directories(dir / "maps");
  for (const Named &n : named_files) {
    write_file(dir / n.file, old_rows);
    // The "--" is there for "-odd", which would otherwise be read as an option.
    const result r = check({"--", n.file}, "");
    EXPECT_NE(r.err.find("; for a PDF atlas, run: " + n.commands + "\n"),
              std::string::npos)
        << r.err;
  }
  // The bundled sample in the tab-separated layout, too.
  const result r = check({std::string(data_dir) + "/sample.tab"}, "");
  EXPECT_NE(r.err.find("the tab-separated layout"), std::string::npos);
  // A list of quorin's own whose first line the map misreads is checked
  // as a list.
  const result own = check({}, " 3 4" + good.substr(4) + good);
  EXPECT_NE(own.err.find("the column field ' 3' is not two digits"),
            std::string::npos)
      << own.err;
}

TEST_F(CheckTest, FieldsSeparatedByTabs) {
  // The name field is columns 6 to 23: "Vesselmoor" takes 6 to 15, the tab 16, and "A788899" 17 to
  // 23, which is why the name in the message ends in the middle of the profile. There is one
  // finding, at the first tab, and not one for each tab.
  const result r = check({}, "0101\tVesselmoor\tA788899-C\tN\tAg\n");
  EXPECT_EQ(r.err,
            "<stdin>:1:5: warning: the fields are separated by tabs, not by "
            "blanks in their columns: the map reads each field from its "
            "columns all the same, so the name is 'Vesselmoor\\tA788899', "
            "tabs and later fields in it, and the text map prints them into "
            "its page; write each field in its columns, with blanks\n"
            "1 warning found.\n");
  EXPECT_EQ(r.status, 1);
}

TEST_F(CheckTest, LongLinesAreCountedAsLines) {
  // 150 lines of 200 characters: three pieces each, one finding a line,
  // with a further warning for its third piece.
  std::string input;
  for (int i = 0; i < 150; ++i) {
    input += std::string(200, '#') + "\n";
  }
  const result r = check({}, input);
  const std::vector<std::string> found = diagnostics(r.err);
  // Two warnings for each of the 100 lines shown, for columns 81 to 160 and 161 to 200, and one
  // note on the other 50 lines.
  ASSERT_EQ(found.size(), 2u * 100 + 1) << r.err;
  EXPECT_EQ(found[0],
            "<stdin>:1:81: warning: the comment is longer than 80 characters: "
            "the map reads columns 81 to 160 as a line of their own, a "
            "comment");
  EXPECT_EQ(found[1],
            "<stdin>:1:161: warning: the comment is longer than 80 "
            "characters: the map reads columns 161 to 200 as a line of their "
            "own, a comment");
  EXPECT_EQ(found.back(),
            "<stdin>:101:1: note: 50 more lines longer than 80 characters "
            "from this line on are counted but not shown");
  // One line of a megabyte: its first part, its second, 100 more, and a
  // count of the rest, which are warnings all the same.
  const result one = check({}, std::string(1 << 20, 'x') + "\n");
  const std::vector<std::string> parts = diagnostics(one.err);
  ASSERT_EQ(parts.size(), 1u + 1 + 100 + 1) << one.err.substr(0, 2000);
  EXPECT_EQ(parts.back(),
            "<stdin>:1:1: note: 13006 more further parts of lines longer than "
            "80 characters from this line on are counted but not shown");
  EXPECT_NE(one.err.find("13108 warnings and 1 note found."),
            std::string::npos);
  // The output stays small however long the line is, because what is over the limit is counted and
  // not printed.
  EXPECT_LT(one.err.size(), 64u * 1024);
  EXPECT_EQ(one.status, 1);
}

TEST_F(CheckTest, ItsOwnFailuresAreClean) {
  // Findings that cannot be written: status 2, no abort.
  run_options o{{}, "0101 X\tY\n"};
  o.program = check_binary;
  o.err = stream::full;
  // The list itself would give status 1 for its warning; not being able to report it takes
  // precedence.
  EXPECT_EQ(run(o).status, 2);
  // Nor can the usage.
  o = run_options{{"--help"}, ""};
  o.program = check_binary;
  o.out = stream::full;
  const result help = run(o);
  EXPECT_EQ(help.status, 2);
  EXPECT_EQ(help.err, std::string(check_binary) +
                          ": write error: No space left on device\n");
  // An input that cannot be read, named with the program's name.
  o = run_options{{}, "", stream::directory};
  o.program = check_binary;
  const result dir_in = run(o);
  EXPECT_EQ(dir_in.err,
            std::string(check_binary) + ": <stdin>: Is a directory\n");
  EXPECT_EQ(dir_in.status, 2);
}

TEST_F(CheckTest, FindingsShowWhileTheInputGoesOn) {
  // The list comes through a pipe that stays open: the finding of its
  // first line must show before the input ends, once its second line has
  // come, by which the checker tells that it is no published layout.
  int to_check[2];
  int from_check[2];
  ASSERT_EQ(pipe(to_check), 0);
  ASSERT_EQ(pipe(from_check), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to_check[0], 0);
    dup2(from_check[1], 2);
    // The child must give up its copy of this end. A pipe ends only when all its writers are
    // closed, so with the copy open the checker would wait for ever on input from itself.
    close(to_check[1]);
    close(from_check[0]);
    execl(check_binary, check_binary, static_cast<char *>(nullptr));
    // Reached only if execl could not start the checker. _exit leaves at once, without running the
    // test program's own clean-up a second time in the child.
    _exit(127);
  }
  close(to_check[0]);
  // With this copy closed, the read below returns 0 if the checker ends without a word; with it
  // open, the loop would wait for ever.
  close(from_check[1]);
  const std::string line = "   \n" + good + good;
  ASSERT_EQ(write(to_check[1], line.data(), line.size()),
            static_cast<ssize_t>(line.size()));
  std::string said;
  char buffer[512];
  // A finding can arrive in pieces, so the loop reads on until it has a whole line, and stops at
  // the end of the output or on an error.
  while (said.find('\n') == std::string::npos) {
    const ssize_t n = read(from_check[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    said.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(
      said.rfind("<stdin>:1:1: warning: the line holds only white space", 0),
      0u)
      << said;
  // This gives the checker the end of its input. It must come before waitpid, or each of the two
  // processes would wait for the other.
  close(to_check[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Kept open until the checker has ended: a write to a pipe without a reader would kill it with a
  // signal, and WIFEXITED would then be false.
  close(from_check[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

TEST_F(CheckTest, WhatItSaysIsWhatTheMapDraws) {
  // The map, run on the same list, draws what the checker says it will.
  use_bundled_files();
  // The first line carries a system line from column 81 on, and the second has a one-digit column
  // without its blank: two readings that the checker foretells and the map must bear out.
  const std::string input =
      long_comment("0912 Tail piece\n") + "3 4 " + good.substr(4);
  const result said = check({}, input);
  // What the checker says is asserted first, so the map's output below is compared with a
  // statement that was really made.
  ASSERT_NE(said.err.find("a system at hex 0912, 'Tail piece'"),
            std::string::npos)
      << said.err;
  ASSERT_NE(said.err.find("the map reads column 3"), std::string::npos);
  const result map = run({"-postscript"}, input);
  EXPECT_NE(map.out.find(" 9 12 mapCoords \n"), std::string::npos);
  // "0912 Tail piece" ends inside the name field, so the newline is part of the name and turns up
  // within the PostScript string.
  EXPECT_NE(map.out.find("(Tail piece\n) name \n"), std::string::npos);
  EXPECT_NE(map.out.find(" 3  4 mapCoords \n"), std::string::npos);

  // A second system in a hex: the earlier name and label show through.
  system_fields capital = named(4, 7, "Miravel");
  capital.remarks = "Cx";
  system_fields later = named(4, 7, "Tiller");
  later.remarks = "Hi";
  const std::string two = line1(capital) + line1(later);
  ASSERT_NE(check({}, two).err.find("the earlier label stays under it"),
            std::string::npos);
  const result text = run({}, two);
  // TILLER is one letter shorter than MIRAVEL and leaves its M standing in front. The label
  // CAPITOL comes from the first system too, so both checks find text of a system that was drawn
  // over.
  EXPECT_NE(text.out.find("MTILLER"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("CAPITOL"), std::string::npos) << text.out;
}

}  // namespace
