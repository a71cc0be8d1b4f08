#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

closed_streams open_standard_streams() {
  closed_streams closed{};
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // The lowest free descriptor is this one, those below it being open.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd) {
      _exit(2);
    }
    closed[static_cast<std::size_t>(fd)] = true;
  }
  return closed;
}
