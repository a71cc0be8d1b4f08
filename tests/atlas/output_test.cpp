// Where the PDF goes, at the level of the descriptor: a copy to a pipe
// that takes a few bytes at a time, with its writes cut short by a
// signal, arrives whole and in order.
#include "output.h"

#include "run_state.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

void on_alarm(int /*signal*/) {}

TEST(OutputTest, AWholeCopyThroughASlowInterruptedPipe) {
  const std::filesystem::path scratch =
      std::filesystem::path(testing::TempDir()) / "quorin-output-test";
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  output_target target;
  const std::string named = "/dev/fd/" + std::to_string(ends[1]);
  ASSERT_FALSE(open_output(named, scratch.string(), target));
  EXPECT_EQ(target.kind, output_kind::descriptor);
  // A PDF's worth of bytes, each place its own.
  std::string pdf;
  for (std::size_t i = 0; pdf.size() < (std::size_t{3} << 20); ++i) {
    pdf += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
  }
  ASSERT_EQ(write(target.fd, pdf.data(), pdf.size()),
            static_cast<ssize_t>(pdf.size()));
  // A reader that takes a few bytes at a time, and a signal every
  // millisecond, without restart, that cuts the writes short.
  std::string read_back;
  std::thread reader([&] {
    std::array<char, 7> few{};
    for (;;) {
      const ssize_t n = read(ends[0], few.data(), few.size());
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        break;
      }
      read_back.append(few.data(), static_cast<std::size_t>(n));
    }
  });
  struct sigaction alarm {};
  alarm.sa_handler = on_alarm;
  sigemptyset(&alarm.sa_mask);
  struct sigaction was {};
  ASSERT_EQ(sigaction(SIGALRM, &alarm, &was), 0);
  const itimerval every{{0, 1000}, {0, 1000}};
  ASSERT_EQ(setitimer(ITIMER_REAL, &every, nullptr), 0);
  const auto failed = commit_output(target);
  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &was, nullptr);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_FALSE(failed) << *failed;
  EXPECT_EQ(read_back.size(), pdf.size());
  EXPECT_TRUE(read_back == pdf);
  discard_output(target);
  EXPECT_TRUE(std::filesystem::is_empty(scratch));
  std::filesystem::remove_all(scratch);
}

// The names that stand for a descriptor, and those that are paths.
TEST(OutputTest, DescriptorsByName) {
  struct Case {
    const char *name;
    std::optional<int> fd;
  };
  const Case cases[] = {
      {"/dev/stdout", 1},         {"/dev/fd/3", 3},
      {"/proc/self/fd/12", 12},   {"/dev/fd/3x", std::nullopt},
      {"/dev/fd/", std::nullopt}, {"/dev/fd/-1", std::nullopt},
      {"out.pdf", std::nullopt},  {"/dev/fdx/3", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(descriptor_named(c.name), c.fd) << c.name;
  }
}

// A child's status that a signal of the run's gave (the shell's 128 +
// its number), and those that no signal did.
TEST(OutputTest, StatusesOfChildrenThatASignalEnded) {
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_TRUE(ended_by_run_signal(128 + s)) << s;
  }
  for (const int status : {0, 1, 2, 127, 128, 128 + SIGPIPE}) {
    EXPECT_FALSE(ended_by_run_signal(status)) << status;
  }
}

}  // namespace
