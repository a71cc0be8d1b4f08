// Loads a template given as text into the page, through a memory stream.
#ifndef QUORIN_TESTS_PAGE_FIXTURE_H_
#define QUORIN_TESTS_PAGE_FIXTURE_H_

#include <cstdio>
#include <string>

#include "ascii_page.h"

inline void load_template(const std::string &text) {
  std::string copy = text;  // fmemopen wants a writable buffer
  std::FILE *file =
      copy.empty() ? std::tmpfile() : fmemopen(copy.data(), copy.size(), "r");
  ascii_load(file, "template");
  std::fclose(file);
}

// A template of n lines of width tildes each, so that every cell shows.
inline std::string filled_template(int n, int width = 79) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += std::string(static_cast<std::size_t>(width), '~') + "\n";
  }
  return text;
}

// The bytes of slot at [byte, byte + n).
inline std::string page_bytes(int slot, int byte, int n) {
  const char *page = ascii_output.data();
  return std::string(page + slot * slot_size + byte,
                     static_cast<std::size_t>(n));
}

#endif  // QUORIN_TESTS_PAGE_FIXTURE_H_
