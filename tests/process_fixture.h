// Runs the built program as a user would: in a working directory of its
// own, with its own template and prologue, capturing what it writes to
// standard output and standard error and how it exits.
#ifndef QUORIN_TESTS_PROCESS_FIXTURE_H_
#define QUORIN_TESTS_PROCESS_FIXTURE_H_

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

inline constexpr const char *binary = QUORIN_BINARY;
inline constexpr const char *check_binary = QUORIN_CHECK_BINARY;
inline constexpr const char *data_dir = QUORIN_DATA;

inline const std::string fixture_template = "+----+\n| ## |\n+----+\n";
inline const std::string fixture_prologue = "%!PS\n% fixture prologue\n";

inline std::string read_file(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_file(const fs::path &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct result {
  std::string out;
  std::string err;
  int status;  // exit status, or -1 when killed by a signal
};

// Where the program's standard input and output come from.
enum class stream { file, directory, closed, full };

struct run_options {
  std::vector<std::string> args;
  std::string input;
  stream in = stream::file;
  stream out = stream::file;
  std::string program = binary;
  stream err = stream::file;
};

// A fresh working directory holding the fixture template and prologue.
struct ProcessTest : testing::Test {
  fs::path dir;

  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "quorin-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name;
    write_file(dir / "quorin.hex", fixture_template);
    write_file(dir / "quorin.pro", fixture_prologue);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces the fixture files with the bundled template and prologue.
  void use_bundled_files() {
    for (const char *f : {"quorin.hex", "quorin.pro"}) {
      fs::copy_file(fs::path(data_dir) / f, dir / f,
                    fs::copy_options::overwrite_existing);
    }
  }

  result run(const run_options &o) {
    fs::path in_path = dir / ".stdin";
    fs::path out_path = dir / ".stdout";
    fs::path err_path = dir / ".stderr";
    write_file(in_path, o.input);
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) {
        _exit(127);
      }
      redirect(0, o.in, in_path, O_RDONLY);
      redirect(1, o.out, out_path, O_WRONLY | O_CREAT | O_TRUNC);
      redirect(2, o.err, err_path, O_WRONLY | O_CREAT | O_TRUNC);
      std::vector<std::string> wrapper = wrapper_words();
      std::vector<char *> argv;
      for (std::string &w : wrapper) {
        argv.push_back(w.data());
      }
      std::string program = o.program;
      argv.push_back(program.data());
      std::vector<std::string> args = o.args;
      for (std::string &a : args) {
        argv.push_back(a.data());
      }
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result r{read_file(out_path), read_file(err_path), -1};
    if (WIFEXITED(wstatus)) {
      r.status = WEXITSTATUS(wstatus);
    }
    fs::remove(in_path);
    fs::remove(out_path);
    fs::remove(err_path);
    return r;
  }

  result run(std::vector<std::string> args, const std::string &input) {
    return run(run_options{std::move(args), input});
  }

  // QUORIN_WRAPPER, if set, runs the program under another one, such as
  // "valgrind -q --error-exitcode=99".
  static std::vector<std::string> wrapper_words() {
    std::vector<std::string> words;
    if (const char *w = std::getenv("QUORIN_WRAPPER")) {
      std::istringstream in(w);
      for (std::string word; in >> word;) {
        words.push_back(word);
      }
    }
    return words;
  }

  static void redirect(int fd, stream how, const fs::path &path, int flags) {
    int from = -1;
    switch (how) {
      case stream::file:
        from = open(path.c_str(), flags, 0600);
        break;
      case stream::directory:
        from = open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        break;
      case stream::full:
        from = open("/dev/full", O_WRONLY);
        break;
      case stream::closed:
        close(fd);
        return;
    }
    dup2(from, fd);
    close(from);
  }
};

#endif  // QUORIN_TESTS_PROCESS_FIXTURE_H_
