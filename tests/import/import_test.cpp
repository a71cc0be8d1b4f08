// What a user of quorin-import sees: sector data in each layout turned
// into a list that quorin-check finds clean and the maps draw where the
// data puts its systems; the findings on what was changed; the status.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "process_fixture.h"

namespace {

// The build supplies the path. The program's own messages, such as usage and files that cannot be
// read, begin with it, so the tests build their expected text from this same string.
constexpr const char *import_binary = QUORIN_IMPORT_BINARY;

// Runs the importer and the checker as separate programs, so a test sees what a user sees: the
// output, the findings and the exit status. A list from the one is handed on to the other as text.
struct ImportTest : ProcessTest {
  // The input goes to standard input, which is why findings name "<stdin>". Tests that pass file
  // names leave the input empty.
  result import(std::vector<std::string> args, const std::string &input) {
    run_options o{std::move(args), input};
    o.program = import_binary;
    return run(o);
  }
  result check(const std::string &list) {
    run_options o{{}, list};
    o.program = check_binary;
    return run(o);
  }
};

const std::string tab_header =
    "Sector\tSS\tHex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\t"
    "Stars\n";

// The sector, subsector and stars are the same in every row, so a row has all eleven cells of the
// header. The subsector cell says "A" even for hexes elsewhere, and the tests that choose systems
// depend on the hex deciding, not on this cell.
std::string tab_row(const std::string &hex, const std::string &name,
                    const std::string &uwp, const std::string &bases,
                    const std::string &remarks, const std::string &zone,
                    const std::string &pbg, const std::string &allegiance) {
  return "Qrn\tA\t" + hex + "\t" + name + "\t" + uwp + "\t" + bases + "\t" +
         remarks + "\t" + zone + "\t" + pbg + "\t" + allegiance + "\tG2 V\n";
}

// n lines of comments, as long headers have them.
std::string comments(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "# a note on the data, line " + std::to_string(i + 1) + "\n";
  }
  return text;
}

// A line end at the close of the text does not add an empty line. For a list the count is
// therefore the number of systems plus one for the "#Version: 2" line.
std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST_F(ImportTest, EachLayoutGivesTheSameList) {
  // What changes on the way: the bases NS become the one code A, "Cp" becomes "Ca" and moves to
  // the front, "QnLg" is cut to two letters, and the name "." and the allegiance "--" become
  // blanks. The last case feeds this very text back in, so importing a list again has to leave it
  // as it was.
  const std::string expected =
      "#Version: 2\n"
      "Vesselmoor         0101 A788899-C A Ca Ri Ag        703 Qn A\n"
      "                   0102 X300000-0   Ba Lo Ni        012     \n";
  struct Case {
    // Serves twice: as the label of a failure and as the words that have to follow "read as" in
    // the findings, so it must match the importer's own name for the layout.
    const char *layout;
    std::string input;
  };
  const Case cases[] = {
      {"the tab-separated layout",
       "# a comment\n\n" + tab_header +
           tab_row("0101", "Vesselmoor", "A788899-C", "NS", "Ri Ag Cp", "A",
                   "703", "QnLg") +
           tab_row("0102", ".", "X300000-0", "", "Ba Lo Ni", "-", "012", "--")},
      {"the column layout with a ruler of dashes",
       "Hex  Name       UWP       B  Remarks         Z PBG Al\n"
       "---- ---------- --------- -- --------------- - --- ----\n"
       "0101 Vesselmoor A788899-C NS Ri Ag Cp        A 703 QnLg\n"
       "0102 .          X300000-0    Ba Lo Ni        - 012 --\n"},
      {"the older layout without a header",
       "The Quillon Reach\n"
       "Vesselmoor    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"
       ".             0102 X300000-0    Ba Lo Ni           012 --\n"},
      {"quorin's own formats", expected},
  };
  for (const Case &c : cases) {
    const result r = import({}, c.input);
    EXPECT_EQ(r.out, expected) << c.layout << "\n" << r.err;
    EXPECT_EQ(r.status, 0) << c.layout << "\n" << r.err;
    EXPECT_NE(r.err.find(std::string("note: read as ") + c.layout),
              std::string::npos)
        << r.err;
    const result checked = check(r.out);
    EXPECT_EQ(checked.status, 0) << c.layout << "\n" << checked.err;
  }
}

TEST_F(ImportTest, FieldsAreConvertedAsTheDataMeans) {
  struct Case {
    const char *label;
    std::string row;   // a tab-separated row
    // Compared whole, the blanks at the end included, so a field that slips by one column fails
    // even where all the rest is blank.
    std::string line;  // the format 2 line it gives
    // The positions in these texts can be counted from the row. For the name "S" at column 12, the
    // profile takes columns 14 to 22 after a tab, and the bases begin at 24. An empty string is
    // found in any text, so it asks for nothing.
    const char *said;  // words of a finding about it, or ""
  };
  const Case cases[] = {
      {"a long name, cut at a character",
       tab_row("0203", "Ravensworth Lande\xc3\xa9", "B430765-9", "", "", "",
               "000", "Qn"),
       "Ravensworth Lande  0203 B430765-9                   000 Qn  ",
       "2:12: note: 1 row's name is longer than the 18 bytes that a list "
       "holds, 'Ravensworth Lande\xc3\xa9': the list has them cut at a "
       "character"},
      {"a name that begins with #",
       tab_row("0204", "#Hashford", "B430765-9", "", "", "", "000", ""),
       " #Hashford         0204 B430765-9                   000     ",
       "2:12: note: 1 row's name is written with a blank before the '#'"},
      {"naval and way station", tab_row("0205", "B", "C", "NW", "", "", "", ""),
       "B                  0205 C???????? B                 000     ",
       "1 row's profile is not 9 characters, 'C'"},
      {"a scout base and a way station",
       tab_row("0206", "S", "A788899-C", "SW", "", "", "123", ""),
       "S                  0206 A788899-C S                 123     ",
       "2:24: warning: the bases 'SW' are a scout base and a way station, "
       "which no base code of the maps shows together: they show a scout "
       "base ('S')"},
      {"a depot alone", tab_row("0207", "D", "A788899-C", "D", "", "", "1", ""),
       "D                  0207 A788899-C D                 100     ",
       "1 row's three digits are fewer than three, '1'"},
      {"a capital last and a code that reads as one",
       tab_row("0208", "Capital", "A788899-C", "", "Ag Ri (Hiver) Cx", "R",
               "000", ""),
       "Capital            0208 A788899-C   Cx Ag Ri        000    R",
       "1 row's remarks are longer than the 15 bytes"},
      {"a code that the maps would read as Hi",
       tab_row("0208", "Low", "A788799-C", "", "(Hiver) Ag", "", "000", ""),
       "Low                0208 A788799-C   Ag              000     ",
       "1 row's remarks are written without codes that the maps would read "
       "as 'Hi' or as a capital's, '(Hiver)'"},
      {"a high population and another H code",
       tab_row("0208", "High", "A788B99-C", "", "Ht Ag", "", "000", ""),
       "High               0208 A788B99-C   Hi Ht Ag        000     ",
       "written with 'Hi' first, for a population digit of 9 or more"},
      {"unknown digits",
       tab_row("0208", "U", "A788899-C", "", "", "", "X?2", ""),
       "U                  0208 A788899-C                   002     ",
       "1 row's three digits are not all digits, 'X?2': X, ? or another "
       "character is unknown, written as 0"},
      {"ten or more", tab_row("0208", "T", "A788899-C", "", "", "", "1BX", ""),
       "T                  0208 A788899-C                   190     ",
       "written with 9 for a letter"},
      {"a forbidden zone",
       tab_row("0209", "F", "A788899-C", "", "", "F", "000", ""),
       "F                  0209 A788899-C                   000    R", ""},
      {"an unknown zone",
       tab_row("0210", "Q", "A788899-C", "", "", "Q", "000", ""),
       "Q                  0210 A788899-C                   000     ",
       "1 row's zone is nothing that the maps know, 'Q': they draw no zone"},
  };
  for (const Case &c : cases) {
    const result r = import({}, tab_header + c.row);
    EXPECT_EQ(lines_of(r.out).at(1), c.line) << c.label << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.label << "\n"
                                                     << r.err;
    // Each of these findings is a note or a warning, and neither changes the exit status.
    EXPECT_EQ(r.status, 0) << c.label;
    EXPECT_EQ(check(r.out).status, 0) << c.label << "\n" << r.out;
  }
}

TEST_F(ImportTest, EveryBaseCombination) {
  struct Case {
    const char *bases;
    // The one character written for the whole combination. Two bases fit into it just as A (naval
    // and scout) or B (naval and way station); of other combinations the code shows a part, as N
    // for "ND".
    char code;
    bool lost;  // a note says that a base the maps know is not shown
  };
  const Case cases[] = {
      {"", ' ', false},   {"N", 'N', false},  {"K", 'N', false},
      {"S", 'S', false},  {"W", 'W', false},  {"D", 'D', false},
      {"NS", 'A', false}, {"KS", 'A', false}, {"NW", 'B', false},
      {"ND", 'N', true},  {"SD", 'S', true},  {"SW", 'S', true},
      {"WD", 'W', true},  {"NSW", 'A', true}, {"A", 'A', false},
      {"B", 'B', false},  {"NSD", 'A', true}, {"Z", ' ', false},
      {"ZN", 'N', false}, {"KD", 'N', true},
  };
  for (const Case &c : cases) {
    const result r =
        import({}, tab_header + tab_row("0101", "Based", "A788899-C", c.bases,
                                        "", "", "000", ""));
    const std::string line = lines_of(r.out).at(1);
    // Format 2 has 18 columns of name and a blank, the hex at 19 to 22, a blank, the profile at 24
    // to 32 and a blank, which puts the base code at index 34.
    EXPECT_EQ(line[34], c.code) << c.bases;
    // Checks both directions: the warning has to be there when a known base is lost and has to be
    // absent otherwise. "ZN" gets none, because Z is no base that the maps know.
    EXPECT_EQ(r.err.find("which no base code of the maps shows together") !=
                  std::string::npos,
              c.lost)
        << c.bases << "\n"
        << r.err;
  }
  // In the older layout, 2 is a naval and a scout base.
  const result r = import(
      {}, "Twofold       0101 A788899-C  2 Ri                   703 Qn G2 V\n");
  // The current spelling has no mark for 2, so this passes just if the layout found also decides
  // how base codes are read.
  EXPECT_EQ(lines_of(r.out).at(1)[34], 'A') << r.out << r.err;
}

// Files as real files hold them: line ends of other systems, Latin-1,
// titles and comments, columns of characters, the older layout's
// shapes.  The lines written begin as given (a name, or more of the
// line), the findings say what is given, and a clean file is status 0
// with no warning.  Each list checks clean.
TEST_F(ImportTest, FilesAsTheyCome) {
  struct Case {
    const char *label;
    std::string input;
    // Given as beginnings, so a case can ask for the name alone or for a longer part of the line,
    // such as the base and the remarks. The number of entries is the number of systems expected.
    std::vector<std::string> lines;  // how each line written begins
    const char *said;                // words of a finding, or ""
    // False means that the status and the warnings are not looked at. The output, the finding and
    // the check of the list are asked for in both cases.
    bool clean;                      // status 0, no warning
  };
  const Case cases[] = {
      {"CRLF line ends and a byte-order mark",
       "\xEF\xBB\xBF" + std::string("Hex\tName\tUWP\r\n") +
           "0101\tVesselmoor\tA788899-C\r\n0102\tHollin\tC430698-8\r\n",
       {"Vesselmoor", "Hollin"},
       "",
       true},
      {"a file in Latin-1",
       "Hex\tName\tUWP\n0101\tM\xe9"
       "rival\tA788899-C\n",
       {"M\xc3\xa9"
        "rival"},
       "<stdin>:2:1: note: 1 line is not UTF-8: read as Latin-1",
       true},
      {"a U+2028 inside a name",
       "Hex\tName\tUWP\n0101\tTwo\xe2\x80\xa8Lines\tA788899-C\n",
       {"Two\xe2\x80\xa8Lines"},
       "",
       true},
      {"a ruler run wider than its name, and text beyond the last run",
       "Hex  Name                 UWP\n"
       "---- -------------------- ---------\n"
       "0101 Vesselmoor           A788899-C   stars\n",
       {"Vesselmoor"},
       "<stdin>:3:1: note: 1 row holds text outside every column of the "
       "ruler, which is not read",
       true},
      {"columns of characters, not bytes",
       "Hex  Name       UWP\n---- ---------- ---------\n"
       "0101 \xc5\xbd"
       "almoor    A564654-B\n",
       {"\xc5\xbd"
        "almoor"},
       "",
       true},
      {"the older layout with titles and a ruler of digits",
       "The Quillon Reach Sector\n"
       "12345678901234567890123456789012345678901234567890\n"
       "Vesselmoor    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"
       "20 systems\n",
       {"Vesselmoor"},
       "read as the older layout",
       true},
      {"the older layout with a wider name",
       "Vesselmoor Prime    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"
       "Quillon Rea0102 B430765-9    Ba Lo Ni           012 --\n",
       {"Vesselmoor Prime", "Quillon Rea"},
       "",
       true},
      {"a hex and no profile in the older layout",
       "Vesselmoor    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"
       "Broken        0102 A78889-CX  A Ri\n",
       {"Vesselmoor"},
       "error: no profile follows the hex '0102'",
       false},
      {"codes with blanks in brackets, and a capital last",
       tab_header + tab_row("0101", "Capital", "A788899-C", "",
                            "Ag (Qel Varn) Ri Cp", "", "000", "QnLg"),
       {"Capital"},
       "",
       true},
      {"lines that end with a carriage return alone",
       "Hex\tName\tUWP\r0101\tVesselmoor\tA788899-C\r0102\tHollin\t"
       "C430698-8\r",
       {"Vesselmoor", "Hollin"},
       "<stdin>:1:1: note: the lines end with a carriage return alone, as in "
       "old Mac files: each is read as a line all the same",
       true},
      {"the older layout with a tab before the profile",
       "Vesselmoor    0101\tA788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"
       "Hollin        0103 C430698-8    De Na Ni Po        400 Qn K1 V\n",
       {"Vesselmoor", "Hollin"},
       "read as the older layout",
       true},
      {"the column layout under titles and comments",
       "# Quillon Reach, as published\n\nThe Quillon Reach\n"
       "Hex  Name       UWP\n---- ---------- ---------\n"
       "0101 Vesselmoor A788899-C\n",
       {"Vesselmoor"},
       "read as the column layout",
       true},
      {"a list of format 1 with no directive",
       "0101 Vesselmoor         A788899-C N Ri Ag           Qn   G\n"
       "0103 Hollin             C430698-8   De Na Ni Po     Qn    \n",
       {"Vesselmoor", "Hollin"},
       "read as quorin's own formats",
       true},
      {"the older layout with an unnamed row",
       "Vesselmoor    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V\n"
       "              0102 X300000-0    Ba Lo Ni           012 --\n",
       {"Vesselmoor", "                   0102"},
       "read as the older layout",
       true},
      {"the older layout, its digits far out, the first row without them",
       "Quill         0104 E000310-6  S As Lo                  A\n"
       "Vesselmoor    0101 A788899-C  A Ri Ag Cp Pa Ph Pi       A  703 Qn\n"
       "Hollin        0103 C430698-8    De Na Ni Po                400 Qn\n",
       {"Quill", "Vesselmoor         0101 A788899-C A Ca Ri Ag Pa Ph  703 Qn A",
        "Hollin             0103 C430698-8   De Na Ni Po     400 Qn  "},
       "read as the older layout",
       true},
      {"the older layout under 125 lines of comments",
       comments(125) +
           "Vesselmoor    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V\n",
       {"Vesselmoor         0101 A788899-C A Ca Ri Ag        703 Qn A"},
       "read as the older layout",
       true},
      {"the older layout under free-text titles, its hex where format 2 has "
       "it, one blank before its base, the first row with none",
       "Quillon Reach Sector {Qr}\nSector: Quillon Reach\nAlt: Qr\n"
       "Hollin             0103 C430698-8   De Na Ni Po      -  400 Qn G2 V\n"
       "Vesselmoor         0101 A788899-C N Ri Ag Cp         A  703 Qn G2 V\n",
       {"Hollin             0103 C430698-8   De Na Ni Po     400 Qn  ",
        "Vesselmoor         0101 A788899-C N Ca Ri Ag        703 Qn A"},
       "read as the older layout",
       true},
      {"the tab-separated layout under a title",
       "The Quillon Reach\n" + tab_header +
           tab_row("0101", "Vesselmoor", "A788899-C", "", "", "", "000", ""),
       {"Vesselmoor"},
       "read as the tab-separated layout",
       true},
  };
  for (const Case &c : cases) {
    const result r = import({}, c.input);
    const std::vector<std::string> lines = lines_of(r.out);
    // Stops here when the counts differ, because the loop below picks lines by index.
    ASSERT_EQ(lines.size(), 1 + c.lines.size()) << c.label << "\n" << r.err;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string &line = lines[1 + i];
      const std::size_t n = c.lines[i].size();
      EXPECT_EQ(line.substr(0, n), c.lines[i]) << c.label;
      // A name alone is the whole name: a blank follows it.
      if (n < 19) {
        // The name field and the blank after it take 19 columns, so a shorter beginning ends
        // inside them. Without this, "Vesselmoor" would also accept a line whose name goes on with
        // more letters.
        EXPECT_EQ(line.substr(n, 1), " ") << c.label << ": " << line;
      }
    }
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.label << "\n"
                                                     << r.err;
    if (c.clean) {
      // Titles, comments, headers and rulers get no word.
      EXPECT_EQ(r.err.find("warning"), std::string::npos) << c.label << r.err;
      EXPECT_EQ(r.status, 0) << c.label;
    }
    // Holds for the case with an error too: the bad row is left out, and what remains is still a
    // list without findings.
    EXPECT_EQ(check(r.out).status, 0) << c.label << "\n" << r.out;
  }
}

TEST_F(ImportTest, WhatTheListCannotHoldIsSaidOnceAFile) {
  // 150 rows in hexes of their own, each with what no list holds.
  std::string input = tab_header;
  // Forty rows to a column: i = 39 gives hex 0140, i = 40 gives 0201, and the last, i = 149, gives
  // 0430. No hex comes twice, so no warning about a shared hex can mix into the findings.
  for (int i = 0; i < 150; ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02d%02d", i / 40 + 1, i % 40 + 1);
    // The row has a name that is too long, a base code M with no mark, remarks that are too long
    // and an X for a digit. The K beside the M is a naval base and causes no finding.
    input += tab_row(hex, "A name longer than its field", "A788899-C", "KM",
                     "Ag Ri In Ni Lo Po De Wa", "", "X03", "Qn");
  }
  const result r = import({}, input);
  // The whole text is compared, so any further word about one of the rows fails. The columns
  // follow from the first row: the name of 28 bytes starts at 12, the profile at 41, the bases at
  // 51, the remarks at 54, and the digits at 79 after 23 bytes of remarks and an empty zone. The
  // total counts the note on the layout as well.
  EXPECT_EQ(r.err,
            "<stdin>:1:1: note: read as the tab-separated layout\n"
            "<stdin>:2:12: note: 150 rows' names are longer than the 18 bytes "
            "that a list holds, the first 'A name longer than its field': the "
            "list has them cut at a character\n"
            "<stdin>:2:54: note: 150 rows' remarks are longer than the 15 "
            "bytes that a list holds, the first 'Ag Ri In Ni Lo Po De Wa': "
            "the codes that do not fit are left out, those of owners and in "
            "brackets first\n"
            "<stdin>:2:51: note: base codes with no mark on the maps: 'M' (150 "
            "rows); the list has no place for them\n"
            "<stdin>:2:79: note: 150 rows' three digits are not all digits, "
            "the first 'X03': X, ? or another character is unknown, written "
            "as 0\n"
            "5 notes found.\n");
  EXPECT_EQ(lines_of(r.out).size(), 151u);
  EXPECT_EQ(r.status, 0);
}

TEST_F(ImportTest, OnlyTheSystemsChosenAreTalkedOf) {
  // The rows at 0101 would bring many findings: a long name, a depot that is not shown, an unknown
  // zone, an unknown digit and a second system in the same hex. Tamsin at 1215 brings none, so
  // silence shows that the rows not chosen were passed over before they were judged.
  const std::string input =
      tab_header +
      tab_row("0101", "A name longer than its field", "A788899-C", "ND",
              "Ag Ri In Ni Lo Po De Wa", "Q", "X03", "Qn") +
      tab_row("0101", "Second", "A788899-C", "", "", "", "000", "") +
      tab_row("1215", "Tamsin", "A788899-C", "", "", "", "000", "");
  const result r = import({"--subsector", "F"}, input);
  // Subsector F is columns 9 to 16 and rows 11 to 20, which holds 1215 and not 0101. The note on
  // the layout concerns the file as a whole and stays.
  EXPECT_EQ(r.err,
            "<stdin>:1:1: note: read as the tab-separated layout\n"
            "1 note found.\n");
  EXPECT_EQ(lines_of(r.out).size(), 2u);
  // A rectangle upside down holds no hex: said, not run.
  const result reversed = import({"--hexes", "3240-0101"}, input);
  EXPECT_EQ(reversed.err,
            std::string(QUORIN_IMPORT_BINARY) +
                ": --hexes 3240-0101 holds no hex: its first hex is the top "
                "left corner and its second the bottom right, as in "
                "0101-3240\n");
  EXPECT_EQ(reversed.out, "");
  EXPECT_EQ(reversed.status, 2);
  // Here just one of the two coordinates runs backwards, the rows in the first and the columns in
  // the second. Either alone is enough to leave no hex.
  for (const char *upside_down : {"0140-3201", "3201-0140"}) {
    EXPECT_EQ(import({"--hexes", upside_down}, input).status, 2) << upside_down;
  }
  // Equal corners are a rectangle of one hex and are accepted, so the test for an empty one must
  // be strictly "greater than".
  EXPECT_EQ(import({"--hexes", "1215-1215"}, input).status, 0);
}

TEST_F(ImportTest, ALineTooLongIsSkippedInBoundedMemory) {
  // 200 MB in one line, then rows: the one line is an error, the rows
  // after it are read, and the importer never holds it.
  int in[2];
  // The process is started by hand here: the input can then be written piece by piece without ever
  // being held whole, and the child's own memory use can be asked for when it ends.
  ASSERT_EQ(pipe(in), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    // The child has to give up its copy of the writing end. While it held one, its own input would
    // never come to an end, even after the parent had closed the pipe.
    close(in[1]);
    const int null = open("/dev/null", O_WRONLY);
    // The output and the findings are thrown away, since this run is judged by its status and
    // memory alone. What it says is looked at in the shorter run below.
    dup2(null, 1);
    dup2(null, 2);
    execl(import_binary, import_binary, "-", static_cast<char *>(nullptr));
    // Reached just when the program could not be started. It leaves at once, without the parent's
    // clean-up or its unwritten buffers running a second time, and 127 is not the status that the
    // test expects.
    _exit(127);
  }
  // With the parent's own reading end gone, a child that dies early makes the next write fail. If
  // it stayed open, the pipe would fill up and the write would wait for ever.
  close(in[0]);
  // One block of 1,048,576 bytes without a line end. Written 200 times, it makes a single line of
  // about 200 MB.
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(write(in[1], block.data(), block.size()),
              static_cast<ssize_t>(block.size()));
  }
  // The leading line end closes the huge line, and the header and a good row follow. The importer
  // thus has to skip the line and still recognise the layout from what comes after.
  const std::string rows =
      "\n" + tab_header +
      tab_row("0101", "After", "A788899-C", "", "", "", "000", "");
  ASSERT_EQ(write(in[1], rows.data(), rows.size()),
            static_cast<ssize_t>(rows.size()));
  // Ends the child's input. It has to come before the wait, or the child would wait for more input
  // while the parent waits for the child.
  close(in[1]);
  int status = 0;
  // Holds the peak memory of this one child, which wait4 fills in. Linux counts it in kilobytes,
  // so the limit of 64 * 1024 is 64 MB, less than a third of the line that was sent.
  struct rusage usage {};
  ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
  ASSERT_TRUE(WIFEXITED(status));
  // Status 1: an error was found, but a list was still written. A run that gives no list of use
  // has 2.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Far less than the line, whatever the build.
  EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "KB";

  // What it says, on a shorter one.
  const result r = import(
      {}, tab_header + std::string(70000, 'x') + "\n" +
              tab_row("0101", "After", "A788899-C", "", "", "", "000", ""));
  EXPECT_NE(r.err.find("<stdin>:2:1: error: the line is longer than 65536 "
                       "bytes, more than any row: it is skipped"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(lines_of(r.out).size(), 2u);
  EXPECT_EQ(r.status, 1);
}

TEST_F(ImportTest, RowsThatCannotBeConvertedAreSkipped) {
  // Two different ways to fail: a hex with column and row 00, and a row of 4 cells under a header
  // of 11. The good row comes last, so it shows that reading goes on after an error.
  const std::string input =
      tab_header + tab_row("0000", "Nowhere", "A788899-C", "", "", "", "", "") +
      "Qrn\tA\t0102\tShort\n" +
      tab_row("0103", "Kept", "A788899-C", "", "", "", "000", "");
  const result r = import({}, input);
  EXPECT_EQ(lines_of(r.out).size(), 2u) << r.out;
  // The position is the hex cell itself, at column 7. The row that is too short has no one cell to
  // blame, and its finding points at column 1.
  EXPECT_NE(r.err.find("<stdin>:2:7: error: the hex '0000' has column or row "
                       "00, which no map draws"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("<stdin>:3:1: error: the row has 4 cells"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.status, 1);
}

TEST_F(ImportTest, TwoSystemsInAHexAreBothKept) {
  // The two rows differ just in their names, so the shared hex is the one thing to warn about.
  const std::string input =
      tab_header + tab_row("0101", "First", "A788899-C", "", "", "", "", "") +
      tab_row("0101", "Second", "A788899-C", "", "", "", "", "");
  const result r = import({}, input);
  // The version line and both systems. The importer does not pick one of them: it warns, names the
  // first system with the line it came from, and leaves the status at 0.
  EXPECT_EQ(lines_of(r.out).size(), 3u);
  EXPECT_NE(r.err.find("<stdin>:3:1: warning: hex 0101 already holds 'First', "
                       "from <stdin>:2"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.status, 0);
}

TEST_F(ImportTest, ChoosingSystems) {
  std::string input = tab_header;
  // Chosen at the edges: 0911 and 1620 are the first and last hexes of subsector F, 1621 lies one
  // row below it, and 0101 and 3240 are the corners of the sector. A limit that is wrong by one
  // changes a count.
  for (const char *hex : {"0101", "0911", "1620", "1621", "3240"}) {
    input += tab_row(hex, std::string("S") + hex, "A788899-C", "", "", "",
                     "000", "");
  }
  struct Case {
    std::vector<std::string> args;
    std::size_t systems;
  };
  // Given together, both options have to hold. Columns 10 to 32 leave out 0911, so of the two
  // systems in subsector F just 1620 remains. The rectangle 0911-1620 is the same area as F and
  // gives the same two.
  const Case cases[] = {
      {{"--subsector", "A"}, 1},
      {{"--subsector", "F"}, 2},
      {{"--hexes", "0911-1620"}, 2},
      {{"--subsector", "F", "--hexes", "1001-3240"}, 1},
      {{"--subsector", "P"}, 1},
  };
  for (const Case &c : cases) {
    const result r = import(c.args, input);
    EXPECT_EQ(lines_of(r.out).size(), 1 + c.systems) << c.args[1];
    EXPECT_EQ(r.status, 0);
  }
}

TEST_F(ImportTest, FilesUsageAndFailures) {
  write_file(dir / "one.tab", tab_header + tab_row("0101", "One", "A788899-C",
                                                   "", "", "", "", ""));
  write_file(dir / "two.tab", tab_header + tab_row("0202", "Two", "A788899-C",
                                                   "", "", "", "", ""));
  // The missing file stands between two good ones, so three lines of output, the version line and
  // two systems, show that the run went on after it.
  result r = import({"one.tab", "missing.tab", "two.tab"}, "");
  EXPECT_EQ(lines_of(r.out).size(), 3u) << r.out;
  EXPECT_NE(r.err.find(std::string(import_binary) +
                       ": missing.tab: No such file or directory"),
            std::string::npos);
  // The files after it are read to their ends, with no error of theirs.
  EXPECT_EQ(r.err.find("two.tab: "), std::string::npos) << r.err;
  // A file that cannot be opened gives status 2 even though a list was written from the others.
  EXPECT_EQ(r.status, 2);

  // A file of which no line is a system is an error, said once with what
  // it was read as; the list holds none of it.
  struct Nothing {
    std::string input;
    const char *said;  // after "<stdin>: no system found: "
  };
  const Nothing nothing[] = {
      {"", "the file is empty"},
      {"# only comments\n\n", "its 2 lines are comments and blank lines alone"},
      {comments(125), "its 125 lines are comments and blank lines alone"},
      {"#Version: 2\n# the systems are to come\n",
       "read as quorin's own formats, none of its 2 lines is a system that the "
       "maps can place"},
      {tab_header, "read as the tab-separated layout, none of its 1 line is"},
      {tab_header +
           tab_row("0000", "Nowhere", "A788899-C", "", "", "", "000", ""),
       "read as the tab-separated layout, none of its 2 lines is"},
      {"Quillon Reach Sector\nNowhere       0000 A788899-C  N Ag\n",
       "read as the older layout without a header"},
  };
  for (const Nothing &c : nothing) {
    r = import({}, c.input);
    // The version line is written even when there is no system, so the output is still a
    // well-formed, empty list.
    EXPECT_EQ(r.out, "#Version: 2\n") << c.input;
    EXPECT_EQ(r.status, 2) << c.input;
    const std::string said =
        std::string(import_binary) + ": <stdin>: no system found: " + c.said;
    EXPECT_NE(r.err.find(said), std::string::npos) << c.input << r.err;
    // The first and the last place of the words are the same just when they occur once, which is
    // how the test sees that the error is not repeated.
    EXPECT_EQ(r.err.find("no system found"), r.err.rfind("no system found"))
        << r.err;
  }
  // A header with no hex has said why: no second word.
  r = import({}, "Name\tUWP\nVesselmoor\tA788899-C\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.find("no system found"), std::string::npos) << r.err;
  // The systems outside those chosen are systems all the same.
  r = import({"--subsector", "P"},
             tab_header + tab_row("0101", "Vesselmoor", "A788899-C", "", "", "",
                                  "000", ""));
  // Vesselmoor lies in subsector A and P is asked for, so the list has no system, and yet this is
  // no error: the file did hold one that could be placed.
  EXPECT_EQ(r.status, 0) << r.err;

  r = import({}, "# a title\nnothing that any layout reads\n");
  // A search from the end that may start at 0 alone finds the text just at the very beginning, so
  // the error has to be the first thing said. The other comparisons of rfind with 0 in this test
  // work the same way.
  EXPECT_EQ(r.err.rfind("<stdin>:1:1: error: the layout cannot be told", 0), 0u)
      << r.err;
  EXPECT_EQ(r.status, 2);

  // Findings that cannot be written end the run.
  run_options full{{}, "nothing that any layout reads\n"};
  full.program = import_binary;
  // Sends the findings to a stream that takes no more data, so every attempt to write one fails.
  full.err = stream::full;
  EXPECT_EQ(run(full).status, 2);
  full.input =
      tab_header + tab_row("0000", "Nowhere", "A788899-C", "", "", "", "", "");
  EXPECT_EQ(run(full).status, 2);

  // In turn: a layout that does not exist, a subsector past the last letter P, one hex without a
  // second, a hex with a character that is no digit, an option without its value, and an unknown
  // option.
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"--from", "csv"},
        {"--subsector", "Q"},
        {"--hexes", "0101"},
        {"--hexes", "0101-0x01"},
        {"--hexes"},
        {"-x"}}) {
    r = import(args, "");
    // An empty input gives status 2 as well, so it is the usage text at the start that shows the
    // arguments were refused.
    EXPECT_EQ(r.err.rfind(std::string("usage: ") + import_binary, 0), 0u);
    EXPECT_EQ(r.status, 2);
  }
  // After "--", a name that begins with a dash is a file.
  write_file(dir / "-odd.tab", tab_header + tab_row("0303", "Odd", "A788899-C",
                                                    "", "", "", "", ""));
  r = import({"--", "-odd.tab"}, "");
  EXPECT_EQ(lines_of(r.out).size(), 2u) << r.err;
  EXPECT_EQ(r.status, 0);

  r = import({"--help"}, "");
  // Asked for, the usage goes to the output with status 0. After a mistake it goes to the findings
  // with status 2.
  EXPECT_EQ(r.out.rfind(std::string("usage: ") + import_binary, 0), 0u);
  EXPECT_EQ(r.status, 0);

  run_options o{
      {}, tab_header + tab_row("0101", "One", "A788899-C", "", "", "", "", "")};
  o.program = import_binary;
  // Now it is the list that cannot be written. The input is good, so the status can come from the
  // failed output alone: a list that was lost must not pass for a finished one.
  o.out = stream::full;
  r = run(o);
  EXPECT_NE(r.err.find("write error"), std::string::npos) << r.err;
  EXPECT_EQ(r.status, 2);
}

TEST_F(ImportTest, TheSampleSectorDrawsWhereItsDataPutsIt) {
  use_bundled_files();
  // Read as text and not handed over by name, because the same bytes are needed again below to
  // find the hexes without the importer's help.
  const std::string tab = read_file(fs::path(data_dir) / "sample.tab");
  const result r = import({}, tab);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(check(r.out).status, 0);
  // Every row's hex, from the tab-separated file itself.
  std::vector<std::string> hexes;
  for (const std::string &line : lines_of(tab)) {
    // Rows begin with the sector's abbreviation, so this leaves out the header and whatever
    // comments the file has.
    if (!line.starts_with("Qrn\t")) {
      continue;
    }
    // The first four characters are the sector and its tab. The next tab found ends the subsector
    // cell, and the hex is the four characters after it: in "Qrn", tab, "A", tab, "0101" it starts
    // at index 6.
    const std::size_t at = line.find('\t', 4) + 1;
    hexes.push_back(line.substr(at, 4));
  }
  // Makes sure that no row was lost on the way before the map is searched. One is taken off for
  // the version line.
  ASSERT_EQ(hexes.size(), lines_of(r.out).size() - 1);
  const result ps = run({"-postscript"}, r.out);
  for (const std::string &hex : hexes) {
    // Its block: "%2d %2d mapCoords", and in it the hex number.
    char coords[32];
    // The map writes the numbers without leading zeros, filled with a blank to two places: hex
    // 0101 is looked for as " 1  1 mapCoords " and a line end.
    std::snprintf(coords, sizeof coords, "%2d %2d mapCoords \n",
                  std::stoi(hex.substr(0, 2)), std::stoi(hex.substr(2)));
    const std::size_t at = ps.out.find(coords);
    ASSERT_NE(at, std::string::npos) << hex;
    // A system's block ends at the first empty line. Cutting there keeps the search for the hex
    // number from finding one in a later block.
    const std::string block = ps.out.substr(at, ps.out.find("\n\n", at) - at);
    EXPECT_NE(block.find("(" + hex + ") hexNumber \n"), std::string::npos)
        << block;
  }
  // The text map of subsector A shows the hex number of each of its
  // systems.
  const result a = import({"--subsector", "A"}, tab);
  const result text = run({}, a.out);
  for (const std::string &line : lines_of(a.out)) {
    if (!line.starts_with("#")) {
      // The hex is at index 19 of a line of format 2, behind the 18 columns of name and a blank.
      EXPECT_NE(text.out.find(line.substr(19, 4)), std::string::npos) << line;
    }
  }
}

TEST_F(ImportTest, PublishedLikeFilesImportAndCheckClean) {
  // The repository's sector files in published layouts: every row
  // written, every list clean, and quorin-check pointing at the importer
  // in one finding.
  for (const auto &entry :
       fs::directory_iterator(fs::path(QUORIN_TESTS) / "import" / "files")) {
    const std::string path = entry.path().string();
    // The file is named as an argument here, not sent to standard input, as a user would run it on
    // a published file.
    const result r = import({path}, "");
    EXPECT_EQ(r.status, 0) << path << "\n" << r.err;
    EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;
    // More than 20 lines means at least 20 systems besides the version line, so a file of which
    // little was read cannot pass.
    EXPECT_GT(lines_of(r.out).size(), 20u) << path;
    EXPECT_EQ(check(r.out).status, 0) << path;
    // This time the checker gets the published file itself, not the list made from it.
    run_options o{{path}, ""};
    o.program = check_binary;
    const result checked = run(o);
    // Two lines for a file of 20 or more systems: the checker must see that this is no list of its
    // own and not complain about row after row.
    EXPECT_EQ(lines_of(checked.err).size(), 2u) << checked.err;
    EXPECT_NE(checked.err.find("which the map does not read; for a PDF atlas"),
              std::string::npos)
        << path << checked.err;
  }
}

// The same sector in the older layout's shapes: its columns where
// another file has them, a long header of comments, free-text titles
// and two halves of other columns, a key of columns.  Each file gives
// the same systems as the usual shape, with no warning.
TEST_F(ImportTest, TheOlderLayoutsShapesGiveTheSameList) {
  const fs::path files = fs::path(QUORIN_TESTS) / "import" / "files";
  // Sorts the lines because the files may hold the same systems in another order, and the order is
  // no part of what is compared. The version line is sorted along with the rest and is the same in
  // each.
  const auto sorted_list = [&](const char *file) {
    const result r = import({(files / file).string()}, "");
    EXPECT_EQ(r.status, 0) << file << r.err;
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << file << r.err;
    std::vector<std::string> lines = lines_of(r.out);
    std::sort(lines.begin(), lines.end());
    return lines;
  };
  const std::vector<std::string> usual = sorted_list("quillon-old.txt");
  // The version line and 20 systems. It is checked before the others are compared, since lists
  // that all came out empty would be equal too.
  ASSERT_EQ(usual.size(), 21u);
  for (const char *file :
       {"hollin-halves.sec", "hollin-header.sec", "hollin-key.sec"}) {
    EXPECT_EQ(sorted_list(file), usual) << file;
  }
  // The key holds under a header of more than a megabyte of comments.
  write_file(dir / "long.sec",
             comments(30000) + read_file(files / "hollin-key.sec"));
  const result r = import({"long.sec"}, "");
  std::vector<std::string> lines = lines_of(r.out);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, usual);
  // The importer may choose a layout and say that it was in doubt. The right systems are not
  // enough here: the choice has to be certain even with the key far down in the file.
  EXPECT_EQ(r.err.find("read in doubt"), std::string::npos) << r.err;
}

TEST_F(ImportTest, TheMapsDrawTheSystemsWhereTheDataPutsThem) {
  use_bundled_files();
  const result r =
      import({}, tab_header + tab_row("1215", "Tamsin", "A9A6A87-E", "NS",
                                      "Hi Cp", "A", "103", "Qn"));
  // The list is handed to the map program as its input, with no other program named in the
  // options, and the result is taken at once so that it can be const.
  const result ps = [&] {
    run_options o{{"-postscript"}, r.out};
    return run(o);
  }();
  // One string for three lines in a row checks their order as well: the place from hex 1215, the
  // amber zone from A, then the hex number.
  EXPECT_NE(ps.out.find("12 15 mapCoords \namberZone \n(1215) hexNumber \n"),
            std::string::npos);
  // The name is in capitals because the world is of high population, by "Hi" and by the A as fifth
  // character of its profile, and it is drawn as a capital's because of "Cp".
  EXPECT_NE(ps.out.find("(TAMSIN) nameCapitol \n"), std::string::npos);
  // The bases NS have become one code in the list, and the map has to take it apart again into two
  // symbols. The gas giant comes from the last digit of "103".
  EXPECT_NE(ps.out.find("navalBase \nscoutBase \ngasGiant \n"),
            std::string::npos);
}

// The routes of trade in the atlas data, worked out from the worlds:
// two of a world trade number of 16 (AAAAFAA-F) a parsec apart trade
// 10^16 credits, of the busiest class, 6; quorin's own lines trade too.
TEST_F(ImportTest, TradeRoutesIntoTheAtlasData) {
  // The two worlds are alike but for their names and hexes, and 0202 and 0203 touch, so there is
  // exactly one pair that can trade.
  const std::string rows =
      tab_header +
      tab_row("0202", "Highmoor", "AAAAFAA-F", "", "", "", "102", "QnLg") +
      tab_row("0203", "Lowmoor", "AAAAFAA-F", "", "", "", "102", "QnLg");
  write_file(dir / "trade.tab", rows);
  result r =
      import({"--atlas-data", "data.ps", "--trade-routes", "trade.tab"}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  // The five numbers are column and row of the one world, column and row of the other, and the
  // class: 2 2, 2 3 and 6. The opening of the array is part of the text, so this has to be the
  // first route in it.
  EXPECT_NE(read_file(dir / "data.ps").find("/tradeRoutes [\n  [2 2 2 3 6]\n"),
            std::string::npos)
      << read_file(dir / "data.ps");
  // A list of the same worlds, in quorin's own format.
  const std::string list = r.out;
  // The list came from standard output in the run above, which shows that writing the atlas data
  // does not take its place.
  write_file(dir / "trade.sec", list);
  r = import({"--atlas-data", "own.ps", "--trade-routes", "trade.sec"}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read_file(dir / "own.ps").find("[2 2 2 3 6]"), std::string::npos);
  // Without it, none; and it needs the atlas data to go into.
  r = import({"--atlas-data", "plain.ps", "trade.tab"}, "");
  EXPECT_EQ(read_file(dir / "plain.ps").find("/tradeRoutes"),
            std::string::npos);
  r = import({"--trade-routes", "trade.tab"}, "");
  // The option alone is refused before anything is written: the output stays empty, without even
  // the version line, and the message says what is needed.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("--trade-routes puts the routes into the atlas data"),
            std::string::npos)
      << r.err;
}

}  // namespace
