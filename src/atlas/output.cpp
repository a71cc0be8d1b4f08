/*
 * Puts the PDF where it was asked for, by way of a temporary file, the part. open_output finds
 * what kind of target is named and makes the part; commit_output renames it over a regular file,
 * or copies it into a device, a pipe or an open descriptor. discard_output removes a part that is
 * left and closes its descriptor, after a commit as well as after a failure. They share
 * output_target, in which an empty part means nothing to unlink and a negative fd nothing to
 * close.
 */
#include "output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// "atlas.pdf" gives ".", "/atlas.pdf" gives "/" and "out/atlas.pdf" gives "out".
std::string directory_of(const std::string &path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path that a symbolic link leads to, link by link, as opening it
// for writing would follow it; the path itself when it is no link.
std::string followed(std::string path) {
  // The limit ends a ring of links that lead to each other.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      return path;
    }
    std::array<char, 4096> target{};
    const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
    if (n <= 0) {
      return path;
    }
    const std::string to(target.data(), static_cast<std::size_t>(n));
    if (to.starts_with('/')) {
      path = to;
    } else {
      // A relative target counts from the link's own directory: the link out/a.pdf to "b.pdf"
      // leads to out/b.pdf.
      path = directory_of(path);
      path += '/';
      path += to;
    }
  }
  return path;
}

std::string with_error(const std::string &what, int error) {
  return what + ": " + std::strerror(error);
}

// Gives a file the owner and group of another, or its group alone, where
// the user may; false where it stays the user's own.
bool give_owner(int fd, const struct stat &of) {
  return fchown(fd, of.st_uid, of.st_gid) == 0 ||
         fchown(fd, static_cast<uid_t>(-1), of.st_gid) == 0;
}

// A file made for the PDF in a directory, with the mode that a new file
// gets, or, where it replaces one, that file's owner (where the user may
// give it) and mode.
std::optional<std::string> make_part(const std::string &directory,
                                     output_target &target,
                                     const struct stat *replaced = nullptr) {
  target.part = directory + "/.quorin-atlas-XXXXXX";
  // mkostemp writes the name that it chose over the X's, so it needs a buffer that it may change,
  // ended by a null.
  std::vector<char> name(target.part.begin(), target.part.end());
  name.push_back('\0');
  target.fd = mkostemp(name.data(), O_CLOEXEC);
  if (target.fd < 0) {
    const int error = errno;
    // No file was made, so discard_output must find no name to unlink.
    target.part.clear();
    return with_error(directory, error);
  }
  target.part = name.data();
  if (replaced != nullptr) {
    // The owner first, as a change of owner clears set-user-ID bits.
    give_owner(target.fd, *replaced);
    fchmod(target.fd, replaced->st_mode & 07777);
    return std::nullopt;
  }
  // The mask can be read only by setting it, so it is set and put back at once. mkostemp makes
  // files with mode 0600; a mask of 022 gives 0644 here.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(target.fd, 0666 & ~mask);
  return std::nullopt;
}

// Copies the part into a descriptor, from its start.
bool copy_part(const output_target &target, int to) {
  std::array<char, 1 << 16> block;
  off_t at = 0;
  for (;;) {
    // pread keeps its own place, so it does not matter where writing the part left the
    // descriptor's offset.
    const ssize_t n = pread(target.fd, block.data(), block.size(), at);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return n == 0;
    }
    at += n;
    // A pipe or a device may take less than it is given, so the rest of the block is offered
    // again.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w =
          write(to, block.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) {
        continue;
      }
      if (w <= 0) {
        return false;
      }
      done += w;
    }
  }
}

}  // namespace

std::optional<int> descriptor_named(std::string_view name) {
  if (name == "/dev/stdout") {
    return STDOUT_FILENO;
  }
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
      continue;
    }
    const std::string_view digits = name.substr(prefix.size());
    int fd = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    // The whole rest must be a number: "/dev/fd/3" gives 3, but "/dev/fd/3x" is treated as a path.
    if (error == std::errc{} && end == digits.data() + digits.size() &&
        fd >= 0) {
      return fd;
    }
  }
  return std::nullopt;
}

std::optional<std::string> open_output(const std::optional<std::string> &named,
                                       const std::string &scratch,
                                       output_target &target) {
  if (!named) {
    if (isatty(STDOUT_FILENO) != 0) {
      return "the PDF would go to the terminal: give -o FILE.pdf or a pipe";
    }
    target.kind = output_kind::descriptor;
    target.named = "standard output";
    target.descriptor = STDOUT_FILENO;
    return make_part(scratch, target);
  }
  target.named = *named;
  if (const auto fd = descriptor_named(*named)) {
    struct stat info {};
    if (fstat(*fd, &info) != 0) {
      return with_error(*named, errno);
    }
    if (S_ISDIR(info.st_mode)) {
      return with_error(*named, EISDIR);
    }
    target.kind = output_kind::descriptor;
    target.descriptor = *fd;
    return make_part(scratch, target);
  }
  // With the links followed, the rename in commit_output replaces the file that a link leads to,
  // and the link stays.
  target.path = followed(*named);
  struct stat info {};
  const bool exists = stat(target.path.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) {
    return with_error(*named, errno);
  }
  if (exists && S_ISDIR(info.st_mode)) {
    return with_error(*named, EISDIR);
  }
  // A device or a named pipe must be written into, as a rename would put a plain file in its
  // place.
  if (exists && !S_ISREG(info.st_mode)) {
    target.kind = output_kind::in_place;
    return make_part(scratch, target);
  }
  target.kind = output_kind::file;
  // The part lies in the output's own directory because rename cannot cross file systems.
  return make_part(directory_of(target.path), target, exists ? &info : nullptr);
}

std::optional<std::string> commit_output(output_target &target) {
  switch (target.kind) {
    case output_kind::file:
      // The data is forced to disk before the name changes, and until the rename an older file of
      // that name stays whole.
      if (fsync(target.fd) != 0 ||
          rename(target.part.c_str(), target.path.c_str()) != 0) {
        return with_error(target.named, errno);
      }
      // The part is now the output itself, so its name is forgotten lest discard_output unlink it.
      target.part.clear();
      break;
    case output_kind::in_place: {
      const int to = open(target.path.c_str(), O_WRONLY | O_CLOEXEC);
      if (to < 0) {
        return with_error(target.named, errno);
      }
      const bool copied = copy_part(target, to);
      // Kept from the copy, as close may change errno. A failed close counts too, since some write
      // errors show only there.
      const int error = errno;
      if (close(to) != 0 || !copied) {
        return with_error(target.named, copied ? errno : error);
      }
      break;
    }
    case output_kind::descriptor:
      if (!copy_part(target, target.descriptor)) {
        return with_error(target.named, errno);
      }
      break;
  }
  return std::nullopt;
}

// Calling it twice does no harm, as both fields are reset. The descriptor that the output was
// copied to is left open.
void discard_output(output_target &target) {
  if (!target.part.empty()) {
    unlink(target.part.c_str());
    target.part.clear();
  }
  if (target.fd >= 0) {
    close(target.fd);
    target.fd = -1;
  }
}
