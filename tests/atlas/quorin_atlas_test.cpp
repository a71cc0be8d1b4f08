// quorin-atlas as a user runs it: from a directory with no map files, a
// list in any layout becomes a PDF; its options reach the prologue; a
// step that fails says so and leaves no PDF.
#include <sys/stat.h>

#include "atlas_command.h"

namespace {

// Two systems in subsectors A and F, in each layout that the importer
// reads.
struct layout_case {
  const char *layout;
  std::string input;
  const char *note;  // what the importer says of it
  int pages;         // published data has a page of world data a subsector
};
const layout_case layouts[] = {
    {"tab-separated",
     "Sector\tSS\tHex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\n"
     "Qrn\tA\t0101\tVesselmoor\tA788899-C\tN\tRi\t\t703\tQn\n"
     "Qrn\tF\t1215\tTamsin\tB430765-9\t\tDe\tA\t012\tQn\n",
     "read as the tab-separated layout", 6},
    {"columns",
     "Hex  Name       UWP       B  Remarks         Z PBG Al\n"
     "---- ---------- --------- -- --------------- - --- ----\n"
     "0101 Vesselmoor A788899-C N  Ri              - 703 Qn\n"
     "1215 Tamsin     B430765-9    De              A 012 Qn\n",
     "read as the column layout", 6},
    {"older",
     "Vesselmoor    0101 A788899-C  N Ri                 703 Qn G2 V\n"
     "Tamsin        1215 B430765-9    De              A  012 Qn G2 V\n",
     "read as the older layout", 6},
    {"format 1",
     "0101 Vesselmoor         A788899-C N Ri              Qn   G \n"
     "1215 Tamsin             B430765-9   De              Qn A   \n",
     "", 4},
    {"format 2",
     "#Version: 2\n"
     "Vesselmoor         0101 A788899-C N Ri              703 Qn  \n"
     "Tamsin             1215 B430765-9   De              012 Qn A\n",
     "", 4},
};

TEST_F(AtlasCommandTest, EveryLayoutBecomesAnAtlas) {
  for (const layout_case &c : layouts) {
    write_file(dir / "list.txt", c.input);
    std::string log;
    EXPECT_EQ(atlas_run("-o out.pdf list.txt", log), 0) << c.layout << log;
    EXPECT_NE(log.find(c.note), std::string::npos) << c.layout << log;
    ASSERT_TRUE(fs::exists(dir / "out.pdf")) << c.layout;
    // The overview, A, F, the index, and with published data the world
    // data of A and F.
    EXPECT_EQ(pdf_pages(dir / "out.pdf"), c.pages) << c.layout;
    const int f = c.pages == 4 ? 3 : 4;
    const std::string page_f = text(dir / "out.pdf", f, f, true);
    EXPECT_NE(page_f.find("Tamsin"), std::string::npos) << c.layout;
    fs::remove(dir / "out.pdf");
  }
  // Standard input, to standard output.
  write_file(dir / "list.txt", layouts[0].input);
  std::string log;
  EXPECT_EQ(shell("('" + std::string(atlas) + "' < list.txt > out.pdf)", log),
            0)
      << log;
  EXPECT_EQ(pdf_pages(dir / "out.pdf"), 6);
  // The bundled sector, in format 1.
  EXPECT_EQ(
      atlas_run("-o sector.pdf '" + std::string(data_dir) + "/sector.sec'",
                log),
      0)
      << log;
  EXPECT_EQ(pdf_pages(dir / "sector.pdf"), 21);
}

TEST_F(AtlasCommandTest, PaperAndTitle) {
  write_file(dir / "list.txt", layouts[3].input);
  struct Case {
    const char *options;
    const char *size;
    const char *title;
  };
  const Case cases[] = {
      {"", "595 x 792", "Hexes 0101 to 1620"},
      {"--paper common", "595 x 792", "Hexes 0101 to 1620"},
      {"--paper A4", "595 x 842", "Hexes 0101 to 1620"},
      {"--paper Letter --title 'The Quillon Reach'", "612 x 792",
       "The Quillon Reach"},
      {"--title 'Reach of \u0141\u00f3d\u017a \u201999 (draft)'", "595 x 792",
       "Reach of \u0141\u00f3d\u017a \u201999 (draft)"},
  };
  for (const Case &c : cases) {
    std::string log;
    EXPECT_EQ(atlas_run(std::string(c.options) + " -o out.pdf list.txt", log),
              0)
        << c.options << log;
    EXPECT_EQ(log.find("warning"), std::string::npos) << c.options << log;
    shell("pdfinfo out.pdf", log);
    EXPECT_NE(log.find(std::string("Page size:       ") + c.size),
              std::string::npos)
        << c.options << log;
    EXPECT_EQ(marks(dir / "out.pdf").info["Title"], c.title) << c.options;
    if (std::string(c.title).starts_with("Hexes")) {
      continue;
    }
    EXPECT_NE(text(dir / "out.pdf", 1, 1, true)
                  .find(std::string(c.title) + ", hexes 0101 to 1620"),
              std::string::npos)
        << c.options;
  }
  std::string log;
  EXPECT_EQ(atlas_run("--overview-only -o out.pdf list.txt", log), 0) << log;
  EXPECT_EQ(pdf_pages(dir / "out.pdf"), 1);
}

TEST_F(AtlasCommandTest, TheWorkingDirectorysPrologueComesFirst) {
  write_file(dir / "list.txt", layouts[3].input);
  use_bundled_files();
  set_prologue("title", "(An Edited Copy)");
  const std::string edited = read_file(dir / "quorin.pro");
  std::string log;
  EXPECT_EQ(atlas_run("-o out.pdf list.txt", log), 0) << log;
  EXPECT_EQ(marks(dir / "out.pdf").info["Title"], "An Edited Copy");
  // The options do not touch the user's copy.
  EXPECT_EQ(atlas_run("--title Given --paper A4 -o out.pdf list.txt", log), 0)
      << log;
  EXPECT_EQ(marks(dir / "out.pdf").info["Title"], "Given");
  EXPECT_EQ(read_file(dir / "quorin.pro"), edited);

  // A copy made before some settings had defaults draws as it did, and
  // says which options it cannot take, by the settings that its header
  // declares.
  std::string old = read_file(dir / "quorin.pro");
  for (const char *name : {"paper", "atlas", "title"}) {
    const std::string key = std::string("/") + name + " where { pop } { ";
    const std::size_t at = old.find("\n" + key);
    ASSERT_NE(at, std::string::npos) << name;
    old.erase(at + 1, key.size());
    old.erase(old.find(" } ifelse", at), 9);
    const std::size_t declared = old.find(std::string(" ") + name + " ");
    ASSERT_LT(declared, old.find("%%EndComments")) << name;
    old.erase(declared, std::string(name).size() + 1);
  }
  write_file(dir / "quorin.pro", old);
  EXPECT_EQ(atlas_run("--title Given --overview-only -o out.pdf list.txt", log),
            0)
      << log;
  EXPECT_NE(log.find("quorin-atlas: warning: ./quorin.pro predates the "
                     "setting /title, so --title is ignored"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("setting /atlas, so --overview-only is ignored"),
            std::string::npos)
      << log;
  EXPECT_EQ(pdf_pages(dir / "out.pdf"), 4);
  // A copy older than the declaration gets the settings all the same,
  // and draws no book.
  std::string undeclared = read_file(dir / "quorin.pro");
  undeclared.erase(undeclared.find("%%QuorinSettings:"),
                   undeclared.find('\n', undeclared.find("%%QuorinSettings:")) -
                       undeclared.find("%%QuorinSettings:") + 1);
  write_file(dir / "quorin.pro", undeclared);
  EXPECT_EQ(atlas_run("--title Given -o out.pdf list.txt", log), 0) << log;
  EXPECT_EQ(log.find("warning"), std::string::npos) << log;
  write_file(dir / "a.tab", "Hex\tName\tUWP\n0101\tA\tA788899-C\n");
  write_file(dir / "b.tab", "Hex\tName\tUWP\n0101\tB\tA788899-C\n");
  EXPECT_EQ(atlas_run("-o book.pdf a.tab b.tab", log), 2) << log;
  EXPECT_NE(log.find("predates books of several sectors"), std::string::npos)
      << log;
}

TEST_F(AtlasCommandTest, FailuresLeaveNoPdf) {
  write_file(dir / "list.txt", layouts[3].input);
  write_file(dir / "out.pdf", "an older file\n");
  struct Case {
    const char *label;
    std::string prologue;  // for ./quorin.pro, when not empty
    const char *args;
    const char *message;
  };
  const Case cases[] = {
      {"a file that is not there", "", "-o out.pdf missing.txt",
       "missing.txt: No such file or directory"},
      {"a prologue with an error", "%!PS\nno-such-procedure\n",
       "-o out.pdf list.txt", "quorin-atlas: Ghostscript could not write"},
      {"a layout that cannot be told", "", "-o out.pdf out.pdf",
       "the layout cannot be told"},
      {"a directory to write to", "", "-o . list.txt",
       "quorin-atlas: .: Is a directory"},
      {"a bad option", "", "--paper A5 -o out.pdf list.txt",
       "quorin-atlas: --paper takes A4, Letter or common, not 'A5'\n"},
      {"a bad importer option", "", "--subsector Q -o out.pdf list.txt",
       "quorin-atlas: --subsector takes a letter from A to P, not 'Q'\n"},
  };
  for (const Case &c : cases) {
    if (!c.prologue.empty()) {
      write_file(dir / "quorin.pro", c.prologue);
    }
    std::string log;
    EXPECT_EQ(atlas_run(c.args, log), 2) << c.label;
    EXPECT_NE(log.find(c.message), std::string::npos) << c.label << "\n" << log;
    EXPECT_EQ(read_file(dir / "out.pdf"), "an older file\n") << c.label;
    fs::remove(dir / "quorin.pro");
  }
  for (const auto &entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

TEST_F(AtlasCommandTest, SkippedRowsStillGiveThePdf) {
  write_file(dir / "list.txt", std::string(layouts[0].input) +
                                   "Qrn\tA\t0000\tNowhere\tA788899-C\t\t\t\t"
                                   "000\tQn\n");
  std::string log;
  EXPECT_EQ(atlas_run("-o out.pdf list.txt", log), 1);
  EXPECT_NE(log.find("error: the hex '0000'"), std::string::npos) << log;
  EXPECT_EQ(pdf_pages(dir / "out.pdf"), 6);
}

TEST_F(AtlasCommandTest, WithoutGhostscriptItSaysWhatToInstall) {
  // A PATH of the tools that the script uses, without gs.
  const fs::path bin = dir / "bin";
  fs::create_directory(bin);
  for (const char *tool : {"sh", "cat", "cp", "mv", "rm", "mktemp", "grep",
                           "od", "tr", "sed", "dirname"}) {
    std::string where;
    ASSERT_EQ(shell(std::string("command -v ") + tool, where), 0) << tool;
    fs::create_symlink(where.substr(0, where.find('\n')), bin / tool);
  }
  write_file(dir / "list.txt", layouts[3].input);
  std::string log;
  EXPECT_EQ(shell("PATH='" + bin.string() + "' '" + std::string(atlas) +
                      "' -o out.pdf list.txt",
                  log) /
                256,
            2);
  EXPECT_EQ(log,
            "quorin-atlas: Ghostscript (gs) draws the PDF, and it is not "
            "installed; install it, as with 'apt-get install ghostscript'\n");
  EXPECT_FALSE(fs::exists(dir / "out.pdf"));
}

TEST_F(AtlasCommandTest, RunsTheProgramsBesideIt) {
  // Programs of the same names first on PATH, which fail.
  const fs::path bin = dir / "bin";
  fs::create_directory(bin);
  for (const char *program : {"quorin", "quorin-import"}) {
    write_file(bin / program, "#!/bin/sh\necho 'the wrong one' >&2\nexit 3\n");
    fs::permissions(bin / program, fs::perms::owner_all);
  }
  // A file whose name begins with a dash, after --.
  write_file(dir / "-list.txt", layouts[3].input);
  std::string log;
  EXPECT_EQ(shell("PATH='" + bin.string() + "':\"$PATH\" '" +
                      std::string(atlas) + "' -o out.pdf -- -list.txt",
                  log) /
                256,
            0)
      << log;
  EXPECT_EQ(log.find("the wrong one"), std::string::npos) << log;
  EXPECT_EQ(pdf_pages(dir / "out.pdf"), 4);
}

TEST_F(AtlasCommandTest, UsageAndATerminal) {
  std::string log;
  EXPECT_EQ(shell("'" + std::string(atlas) + "' --help", log), 0);
  EXPECT_TRUE(log.starts_with("usage: quorin-atlas [--paper")) << log;
  EXPECT_NE(log.find("-o FILE.pdf"), std::string::npos);
  if (!have_tool("command -v script")) {
    GTEST_SKIP() << "script(1) is not installed";
  }
  // Standard output a terminal and no -o: says so, and no PDF on it.
  write_file(dir / "list.txt", layouts[3].input);
  EXPECT_EQ(
      shell("script -qec \"'" + std::string(atlas) + "' list.txt\" /dev/null",
            log) /
          256,
      2);
  EXPECT_NE(log.find("quorin-atlas: the PDF would go to the terminal: give -o "
                     "FILE.pdf or a pipe"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("%PDF"), std::string::npos);
  // On a terminal, the last line says what was written.
  EXPECT_EQ(shell("script -qec \"'" + std::string(atlas) +
                      "' list.txt -o out.pdf\" /dev/null",
                  log) /
                256,
            0);
  EXPECT_NE(log.find("quorin-atlas: wrote out.pdf: 4 pages, 2 systems"),
            std::string::npos)
      << log;
}

TEST_F(AtlasCommandTest, OptionsAnywhereAndWhatEachTakes) {
  write_file(dir / "list.txt", layouts[0].input);
  std::string log;
  // After the files, in any case, and -- before a file.
  EXPECT_EQ(atlas_run("list.txt -o out.pdf --paper a4 --subsector f", log), 0)
      << log;
  EXPECT_EQ(pdf_pages(dir / "out.pdf"), 2);  // F's map and its world data
  shell("pdfinfo out.pdf", log);
  EXPECT_NE(log.find("Page size:       595 x 842"), std::string::npos) << log;
  struct Case {
    const char *args;
    const char *message;
  };
  const Case cases[] = {
      {"--paper B5 list.txt", "--paper takes A4, Letter or common, not 'B5'"},
      {"list.txt --paper", "--paper takes A4, Letter or common"},
      {"--subsector Q list.txt",
       "--subsector takes a letter from A to P, not 'Q'"},
      {"--subsector AB list.txt",
       "--subsector takes a letter from A to P, not 'AB'"},
      {"--hexes 0101 list.txt",
       "--hexes takes a rectangle of hexes, as 0911-1620, not '0101'"},
      {"--hexes 3240-0101 list.txt",
       "--hexes 3240-0101 holds no hex: its first hex is the top left corner "
       "and its second the bottom right, as in 0101-3240"},
      {"--from csv list.txt",
       "--from takes tab, columns, old or quorin, not 'csv'"},
      {"list.txt -o ''", "-o takes the name of the PDF, not an empty one"},
      {"list.txt -o", "-o takes the name of the PDF"},
      {"--title", "--title takes the atlas's title"},
      {"--color list.txt",
       "unknown option '--color'; --help lists the options"},
      {"-x list.txt", "unknown option '-x'; --help lists the options"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(atlas_run(c.args, log), 2) << c.args;
    EXPECT_EQ(log, "quorin-atlas: " + std::string(c.message) + "\n") << c.args;
  }
}

TEST_F(AtlasCommandTest, TheOutputWhereverItIs) {
  write_file(dir / "list.txt", layouts[3].input);
  std::string log;
  // A symbolic link is followed: the file it names gets the PDF, and the
  // link stays.
  fs::create_directory(dir / "pdfs");
  fs::create_symlink("pdfs/real.pdf", dir / "link.pdf");
  EXPECT_EQ(atlas_run("-o link.pdf list.txt", log), 0) << log;
  EXPECT_TRUE(fs::is_symlink(dir / "link.pdf"));
  EXPECT_EQ(pdf_pages(dir / "pdfs" / "real.pdf"), 4);
  // however short the name it gives
  fs::create_symlink("b", dir / "short.pdf");
  EXPECT_EQ(atlas_run("-o short.pdf list.txt", log), 0) << log;
  EXPECT_TRUE(fs::is_symlink(dir / "short.pdf"));
  EXPECT_EQ(pdf_pages(dir / "b"), 4);
  // A FIFO is written, not replaced.
  ASSERT_EQ(mkfifo((dir / "fifo.pdf").c_str(), 0644), 0);
  // (The shell's commands run after a "cd DIR &&", so that a job in the
  // background goes in braces.)
  EXPECT_EQ(shell("{ cat fifo.pdf > got.pdf & } ; '" + std::string(atlas) +
                      "' -o fifo.pdf list.txt; s=$?; wait; exit $s",
                  log) /
                256,
            0)
      << log;
  EXPECT_TRUE(fs::is_fifo(dir / "fifo.pdf"));
  EXPECT_EQ(pdf_pages(dir / "got.pdf"), 4);
  // A device, and standard output named as a file.
  EXPECT_EQ(atlas_run("-o /dev/null list.txt", log), 0) << log;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(
      shell("('" + std::string(atlas) + "' -o /dev/stdout list.txt > out2.pdf)",
            log) /
          256,
      0)
      << log;
  EXPECT_EQ(pdf_pages(dir / "out2.pdf"), 4);
  // A new file has the mode that the umask gives.
  EXPECT_EQ(
      shell("umask 027 && '" + std::string(atlas) + "' -o new.pdf list.txt",
            log) /
          256,
      0);
  EXPECT_EQ(
      fs::status(dir / "new.pdf").permissions() & fs::perms::all,
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Nothing of the run is left beside them.
  for (const auto &entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

// A gs first on PATH that runs the real one, or does something else.
struct FakeGhostscript : AtlasCommandTest {
  fs::path bin;
  void SetUp() override {
    AtlasCommandTest::SetUp();
    bin = dir / "bin";
    fs::create_directory(bin);
    write_file(dir / "list.txt", layouts[3].input);
    write_file(dir / "out.pdf", "an older file\n");
  }
  void fake(const std::string &script) {
    write_file(bin / "gs", "#!/bin/sh\n" + script);
    fs::permissions(bin / "gs", fs::perms::owner_all);
  }
  int run_with_fake(const std::string &args, std::string &log) {
    return shell("PATH='" + bin.string() + "':\"$PATH\" '" +
                     std::string(atlas) + "' " + args,
                 log) /
           256;
  }
};

TEST_F(FakeGhostscript, SuccessIsCheckedNotAssumed) {
  struct Case {
    const char *label;
    const char *script;
    const char *message;
  };
  const Case cases[] = {
      {"garbage and status 0", "cat > /dev/null; echo garbage\n",
       "Ghostscript could not write the PDF: it does not end with its "
       "trailer (%%EOF)"},
      {"half a PDF",
       "real=$(PATH=${PATH#*:} command -v gs)\n"
       "\"$real\" \"$@\" | head -c 2000\n",
       "it does not end with its trailer"},
      {"an error said, and status 0",
       "cat > /dev/null; echo 'GPL Ghostscript: ioerror on closing pdfwrite "
       "device' >&2; printf '%%PDF-1.7\\n%%%%EOF\\n'\n",
       "Ghostscript could not write the PDF: GPL Ghostscript: ioerror on "
       "closing pdfwrite device"},
      {"a status of its own", "cat > /dev/null; exit 3\n",
       "it ended with status 3"},
      // Ended while the map still writes: the map's broken pipe is no
      // failure of its own.
      {"an error before the end of its input",
       "echo 'Error: /undefined in --drawBook--' >&2; exit 1\n",
       "Ghostscript could not write the PDF: Error: /undefined in "
       "--drawBook--"},
      {"a signal before the end of its input", "kill -KILL $$\n",
       "Ghostscript could not write the PDF: it was ended by signal 9"},
  };
  for (const Case &c : cases) {
    fake(c.script);
    std::string log;
    EXPECT_EQ(run_with_fake("-o out.pdf list.txt", log), 2) << c.label;
    EXPECT_NE(log.find(c.message), std::string::npos) << c.label << "\n" << log;
    EXPECT_EQ(log.find("-postscript"), std::string::npos) << c.label << log;
    EXPECT_EQ(read_file(dir / "out.pdf"), "an older file\n") << c.label;
  }
}

TEST_F(FakeGhostscript, ASignalLeavesNothingBehind) {
  // A gs that says it has started and then waits; TMPDIR of our own.
  fake("touch \"$TMPDIR/started\"; exec sleep 61.5\n");
  fs::create_directory(dir / "tmp");
  std::string log;
  for (const char *signal : {"INT", "TERM", "HUP"}) {
    const int status = shell(
        // A job in the background starts with SIGINT ignored, as a shell
        // without job control starts it; a terminal's job would not.
        "{ env --default-signal=INT TMPDIR='" + (dir / "tmp").string() +
            "' PATH='" + bin.string() + "':\"$PATH\" '" + std::string(atlas) +
            "' -o out.pdf list.txt 2>>atlas.log & } ; pid=$!; "
            "while [ -z \"$(find tmp -name started)\" ]; do sleep 0.05; done; "
            "kill -" +
            signal + " $pid; wait $pid; echo \"status $?\"",
        log);
    EXPECT_EQ(status, 0) << signal;
    const int number = std::string(signal) == "INT"    ? 2
                       : std::string(signal) == "TERM" ? 15
                                                       : 1;
    EXPECT_NE(log.find("status " + std::to_string(128 + number)),
              std::string::npos)
        << signal << log;
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << signal;
    EXPECT_EQ(read_file(dir / "out.pdf"), "an older file\n") << signal;
    for (const auto &entry : fs::directory_iterator(dir)) {
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
  }
  // The children went with it.
  EXPECT_NE(shell("pgrep -f '^sleep 61.5'", log), 0) << log;
}

TEST_F(AtlasCommandTest, AFullDiskGivesNoFile) {
  // A file system of 64 KB, which the sector's atlas does not fit.
  fs::create_directory(dir / "small");
  std::string log;
  if (shell("mount -t tmpfs -o size=64k tmpfs small", log) != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here: " << log;
  }
  const int status = atlas_run(
      "-o small/sector.pdf '" + std::string(data_dir) + "/sector.sec'", log);
  std::string listed;
  shell("ls -A small", listed);
  shell("umount small", log);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(listed, "");
}

TEST_F(AtlasCommandTest, ATitleOfAnyLengthAndAnyTemporaryDirectory) {
  write_file(dir / "list.txt", layouts[3].input);
  std::string title;
  for (int i = 0; i < 12500; ++i) {
    title += "Quillon ";
  }
  write_file(dir / "title.txt", title);
  std::string log;
  EXPECT_EQ(atlas_run("--title \"$(cat title.txt)\" -o out.pdf list.txt", log),
            0)
      << log.substr(0, 2000);
  EXPECT_EQ(marks(dir / "out.pdf").info["Title"], title);
  // TMPDIR that would mean something to Ghostscript or to a command.
  fs::create_directory(dir / "%d");
  for (const std::string &tmp :
       {(dir / "%d").string(), std::string("|touch x;"), std::string("-x")}) {
    EXPECT_EQ(shell("TMPDIR='" + tmp + "' '" + std::string(atlas) +
                        "' -o out.pdf list.txt",
                    log) /
                  256,
              0)
        << tmp << log;
    EXPECT_EQ(pdf_pages(dir / "out.pdf"), 4) << tmp;
    EXPECT_FALSE(fs::exists(dir / "x")) << tmp;
  }
  EXPECT_TRUE(fs::is_empty(dir / "%d"));
}

}  // namespace
