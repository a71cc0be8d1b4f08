// Where the PDF goes, at the level of the descriptor: a copy to a pipe
// that takes a few bytes at a time, with its writes cut short by a
// signal, arrives whole and in order.
#include "output.h"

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

}  // namespace
