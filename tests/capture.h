// Runs a piece of the program with its output going into a string.
#ifndef QUORIN_TESTS_CAPTURE_H_
#define QUORIN_TESTS_CAPTURE_H_

#include <cstdio>
#include <cstdlib>
#include <string>

#include "for_tests.h"
#include "output_buffer.h"

template <typename Fn>
std::string capture_output(Fn fn) {
  char *data = nullptr;
  std::size_t size = 0;
  std::FILE *file = open_memstream(&data, &size);
  out_set_file(file);
  fn();
  out_flush();
  out_set_file(nullptr);
  std::fclose(file);
  std::string result(data, size);
  std::free(data);
  return result;
}

#endif  // QUORIN_TESTS_CAPTURE_H_
