// quorin-atlas as a careful user's shell runs it: its own streams closed,
// full, cut or slow, an output that exists, endless inputs, signals in
// every state.  The PDF reaches its place whole or not at all, nothing
// of the run is left behind, and the status says what happened.
#include <sys/stat.h>

#include <set>

#include "atlas_command.h"

namespace {

constexpr const char *import_binary = QUORIN_IMPORT_BINARY;

struct StreamsTest : AtlasCommandTest {
  const std::string sample = std::string(QUORIN_DATA) + "/sample.tab";
  int sample_pages = 0;

  void SetUp() override {
    AtlasCommandTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    fs::create_directory(dir / "tmp");
    std::string log;
    ASSERT_EQ(atlas_run("-o whole.pdf '" + sample + "'", log), 0) << log;
    sample_pages = pdf_pages(dir / "whole.pdf");
    ASSERT_GT(sample_pages, 1);
  }

  // Runs a shell command in which {atlas}, {import} and {in} stand for
  // the programs and the sample; its last word is the status of the
  // program, which it writes to the file "status".
  int run_case(std::string command, std::string &log) {
    for (const auto &[mark, text] :
         {std::pair<std::string, std::string>{"{atlas}", atlas},
          {"{import}", import_binary},
          {"{in}", sample}}) {
      for (std::size_t at = command.find(mark); at != std::string::npos;
           at = command.find(mark)) {
        command.replace(at, mark.size(), "'" + text + "'");
      }
    }
    fs::remove(dir / "status");
    shell("{ TMPDIR='" + (dir / "tmp").string() + "'; export TMPDIR; " +
              command + "; }",
          log);
    const std::string status = read_file(dir / "status");
    return status.empty() ? -1 : std::stoi(status);
  }

  // Whether the run left anything in its temporary directory or beside
  // its output.
  std::vector<std::string> left_behind() {
    std::vector<std::string> found;
    for (const auto &e : fs::recursive_directory_iterator(dir / "tmp")) {
      found.push_back(e.path().string());
    }
    for (const auto &e : fs::directory_iterator(dir)) {
      if (e.path().filename().string().starts_with(".quorin-atlas")) {
        found.push_back(e.path().string());
      }
    }
    return found;
  }
};

// Each state of the streams, the command, its status, and the PDF that
// must be whole afterwards (or must not exist).
TEST_F(StreamsTest, TheStreamsAsAShellLeavesThem) {
  struct Case {
    const char *label;
    const char *command;
    int status;
    const char *pdf;   // whole afterwards; "" for none to check
    const char *said;  // in what the command wrote, or ""
  };
  const Case cases[] = {
      {"standard error full",
       "{atlas} -o s.pdf {in} 2>/dev/full; echo $? >status", 2, "s.pdf", ""},
      {"standard error closed", "{atlas} -o s.pdf {in} 2>&-; echo $? >status",
       0, "s.pdf", ""},
      {"standard input closed, a file named",
       "{atlas} -o s.pdf {in} <&-; echo $? >status", 0, "s.pdf", ""},
      {"standard output closed and no -o", "{atlas} {in} >&-; echo $? >status",
       2, "", "quorin-atlas: standard output is closed: give -o FILE.pdf"},
      {"-o /dev/stdout with standard output closed",
       "{atlas} -o /dev/stdout {in} >&-; echo $? >status", 2, "",
       "standard output is closed"},
      {"-o /dev/stdout into a pipe",
       "{ {atlas} -o /dev/stdout {in}; echo $? >status; } | cat >p.pdf", 0,
       "p.pdf", ""},
      {"-o /dev/fd/5 into a file",
       "{atlas} -o /dev/fd/5 {in} 5>f.pdf; echo $? >status", 0, "f.pdf", ""},
      {"standard output, a file", "{atlas} {in} >o.pdf; echo $? >status", 0,
       "o.pdf", ""},
      {"a --metadata file that is not there",
       "{atlas} -o m.pdf --metadata missing.xml {in}; echo $? >status", 2, "",
       "missing.xml:1:1: error: the metadata cannot be read: No such file or "
       "directory"},
      {"an unknown option in a cluster",
       "{atlas} -o out.pdf -xy {in}; echo $? >status", 2, "",
       "quorin-atlas: unknown option '-x'; --help lists the options"},
      {"-h", "{atlas} -h >help; echo $? >status", 0, "", ""},
      {"--version", "{atlas} --version; echo $? >status", 0, "",
       "quorin-atlas 0.1.0"},
      {"an input that is no text",
       "{atlas} -o z.pdf /dev/zero; echo $? >status", 2, "",
       "/dev/zero: not a text file"},
      {"an endless metadata file",
       "{atlas} -o z.pdf --metadata /dev/zero {in}; echo $? >status", 2, "",
       "/dev/zero:1:1: error: the metadata holds more than 64 MiB"},
      {"the importer on an input that is no text",
       "{import} /dev/zero >list; echo $? >status", 2, "",
       "/dev/zero: not a text file"},
      {"the importer's standard output closed",
       "{import} {in} >&-; echo $? >status", 2, "",
       "standard output is closed"},
      {"the importer's standard error full",
       "{import} {in} >list 2>/dev/full; echo $? >status", 2, "", ""},
  };
  for (const Case &c : cases) {
    std::string log;
    EXPECT_EQ(run_case(c.command, log), c.status) << c.label << "\n" << log;
    EXPECT_NE(log.find(c.said), std::string::npos) << c.label << "\n" << log;
    if (*c.pdf != '\0') {
      EXPECT_EQ(pdf_pages(dir / c.pdf), sample_pages) << c.label;
      EXPECT_TRUE(read_file(dir / c.pdf).starts_with("%PDF-")) << c.label;
    }
    for (const char *none : {"m.pdf", "z.pdf", "out.pdf"}) {
      EXPECT_FALSE(fs::exists(dir / none)) << c.label << ": " << none;
    }
    EXPECT_EQ(left_behind(), std::vector<std::string>{}) << c.label;
  }
  EXPECT_TRUE(read_file(dir / "help").starts_with("usage: quorin-atlas"));
  // The importer's list is whole, though its findings could not be
  // written.
  std::string log;
  ASSERT_EQ(
      run_case("{import} {in} >full.sec 2>/dev/null; echo $? >status", log), 0);
  EXPECT_EQ(read_file(dir / "list"), read_file(dir / "full.sec"));
}

// Sanitizers reserve more address space than a limit of memory allows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// Memory that runs out: a message, status 2, and nothing left behind;
// an endless metadata file under a limit that it would pass.
TEST_F(StreamsTest, MemoryThatRunsOut) {
  if (sanitized) {
    GTEST_SKIP() << "a sanitizer's memory is no limit's";
  }
  std::string borders;
  for (int i = 0; i < 200000; ++i) {
    borders += "<Border Allegiance='Qn'>0101 0102 0202 0201</Border>\n";
  }
  write_file(dir / "big.tab", read_file(sample));
  write_file(dir / "big.xml",
             "<Sector><Borders>\n" + borders + "</Borders></Sector>\n");
  std::string log;
  EXPECT_EQ(run_case("(ulimit -v 100000; {atlas} -o big.pdf big.tab; "
                     "echo $? >status)",
                     log),
            2)
      << log;
  EXPECT_NE(log.find("quorin-atlas: out of memory"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(dir / "big.pdf"));
  EXPECT_EQ(left_behind(), std::vector<std::string>{});
  EXPECT_EQ(run_case("(ulimit -v 400000; {atlas} -o z.pdf --metadata "
                     "/dev/zero {in}; echo $? >status)",
                     log),
            2)
      << log;
  EXPECT_NE(log.find("more than 64 MiB"), std::string::npos) << log;
  EXPECT_EQ(left_behind(), std::vector<std::string>{});
}

// Standard output appended to: the PDF follows what the file held.
TEST_F(StreamsTest, AppendedWhereTheDescriptorStands) {
  write_file(dir / "log.txt", "the first line\n");
  std::string log;
  ASSERT_EQ(
      run_case("{atlas} -o /dev/stdout {in} >>log.txt; echo $? >status", log),
      0)
      << log;
  const std::string text = read_file(dir / "log.txt");
  ASSERT_TRUE(text.starts_with("the first line\n%PDF-")) << text.substr(0, 40);
  write_file(dir / "after.pdf", text.substr(15));
  EXPECT_EQ(pdf_pages(dir / "after.pdf"), sample_pages);
}

// A symbolic link in another directory, relative to its own: the PDF
// goes where it leads, and the link stays.
TEST_F(StreamsTest, ARelativeLinkInAnotherDirectory) {
  fs::create_directories(dir / "maps" / "old");
  fs::create_symlink("../sector.pdf", dir / "maps" / "old" / "link.pdf");
  std::string log;
  ASSERT_EQ(run_case("{atlas} -o maps/old/link.pdf {in}; echo $? >status", log),
            0)
      << log;
  EXPECT_TRUE(fs::is_symlink(dir / "maps" / "old" / "link.pdf"));
  EXPECT_EQ(pdf_pages(dir / "maps" / "sector.pdf"), sample_pages);
  EXPECT_FALSE(fs::exists(dir / "sector.pdf"));
}

// An existing file keeps its mode; a hard link to it keeps the file it
// had, as the manual page says.
TEST_F(StreamsTest, AnExistingFileKeepsItsMode) {
  write_file(dir / "private.pdf", "an older file\n");
  fs::permissions(dir / "private.pdf",
                  fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(dir / "private.pdf", dir / "link.pdf");
  std::string log;
  ASSERT_EQ(
      run_case("umask 022; {atlas} -o private.pdf {in}; echo $? >status", log),
      0)
      << log;
  EXPECT_EQ(fs::status(dir / "private.pdf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(pdf_pages(dir / "private.pdf"), sample_pages);
  EXPECT_EQ(read_file(dir / "link.pdf"), "an older file\n");
}

// Standard error that fails at its first write: every note fails, the
// PDF is whole all the same, and the status says that the notes were
// lost.
TEST_F(StreamsTest, StandardErrorCutEarly) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);  // nobody reads it
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(ends[1], 2);
    if (chdir(dir.c_str()) != 0) {
      _exit(127);
    }
    setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    signal(SIGPIPE, SIG_DFL);
    execl(atlas, atlas, "-o", "cut.pdf", sample.c_str(),
          static_cast<char *>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(pdf_pages(dir / "cut.pdf"), sample_pages);
  EXPECT_EQ(left_behind(), std::vector<std::string>{});
}

// A signal ends the run in every state: while the PDF waits for a FIFO
// that nobody reads, while a pipe that nobody reads is full, and when
// Ctrl-C reaches the whole group, the children with it.  It ends by the
// signal, names no step as failed and leaves nothing behind.
TEST_F(StreamsTest, SignalsInEveryState) {
  struct Case {
    const char *label;
    const char *script;  // run in the background, in a session of its own
    const char *signal;
    int number;
    bool group;  // to the whole process group, once Ghostscript draws
  };
  const Case cases[] = {
      {"a FIFO without a reader",
       "mkfifo out.fifo\n"
       "\"$ATLAS\" -o out.fifo \"$SECTOR\" 2>atlas.log & echo $! >pid\n"
       "wait $!; echo $? >status\n",
       "TERM", 15, false},
      {"a pipe that nobody reads",
       "{ \"$ATLAS\" \"$SECTOR\" 2>atlas.log & echo $! >pid\n"
       "  wait $!; echo $? >status; } |\n"
       "  sh -c 'echo $$ >reader; exec sleep 120'\n",
       "HUP", 1, false},
      {"Ctrl-C to the group",
       "trap '' INT\necho $$ >group\n"
       "env --default-signal=INT \"$ATLAS\" -o group.pdf \"$SECTOR\" "
       "2>atlas.log & echo $! >pid\n"
       "wait $!; echo $? >status\n",
       "INT", 2, true},
  };
  for (const Case &c : cases) {
    for (const char *f : {"pid", "group", "status", "atlas.log", "reader"}) {
      fs::remove(dir / f);
    }
    write_file(dir / "start.sh", c.script);
    std::string log;
    shell("TMPDIR='" + (dir / "tmp").string() + "' ATLAS='" + atlas +
              "' SECTOR='" + QUORIN_DATA +
              "/sector.sec' setsid sh start.sh "
              "</dev/null >/dev/null 2>&1 &",
          log);
    // Until the run has made its scratch directory, then until the PDF
    // waits (no child left) or, for the group, while Ghostscript draws.
    const std::string until =
        std::string(
            "while [ ! -s pid ] || [ -z \"$(ls tmp)\" ]; do sleep "
            "0.05; done; ") +
        (c.group ? "until pgrep -P $(cat pid) gs; do sleep 0.05; done"
                 : "while pgrep -P $(cat pid); do sleep 0.1; done") +
        "; sleep 0.5";
    ASSERT_EQ(shell("timeout 60 sh -c '" + until + "'", log), 0)
        << c.label << log;
    const std::string target = c.group ? "-$(cat group)" : "$(cat pid)";
    shell(std::string("kill -") + c.signal + " " + target +
              "; for i in $(seq 100); do [ -s status ] && break; sleep 0.1; "
              "done",
          log);
    const std::string status = read_file(dir / "status");
    EXPECT_EQ(status, std::to_string(128 + c.number) + "\n") << c.label;
    const std::string said = read_file(dir / "atlas.log");
    EXPECT_EQ(said.find("status"), std::string::npos) << c.label << said;
    EXPECT_EQ(said.find("could not"), std::string::npos) << c.label << said;
    EXPECT_EQ(left_behind(), std::vector<std::string>{}) << c.label;
    EXPECT_FALSE(fs::exists(dir / "group.pdf")) << c.label;
    // The reader that never reads, by its own number: a name would end
    // another run's.
    shell("[ -s reader ] && kill $(cat reader); rm -f out.fifo", log);
  }
}

}  // namespace
