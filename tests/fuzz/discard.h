// A stream that takes every write and keeps nothing, without a system
// call: the programs flush what they write, and the fuzz targets measure
// the programs, not the kernel.
#ifndef QUORIN_TESTS_FUZZ_DISCARD_H_
#define QUORIN_TESTS_FUZZ_DISCARD_H_

#include <sys/types.h>
#include <cstdio>

inline std::FILE *discard() {
  static std::FILE *file =
      fopencookie(nullptr, "w",
                  {nullptr,
                   [](void * /*cookie*/, const char * /*bytes*/,
                      std::size_t n) { return static_cast<ssize_t>(n); },
                   nullptr, nullptr});
  return file;
}

#endif  // QUORIN_TESTS_FUZZ_DISCARD_H_
