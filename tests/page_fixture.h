// Loads a template given as text into the page, through a memory stream,
// and reads the page back as the map prints it.
#ifndef QUORIN_TESTS_PAGE_FIXTURE_H_
#define QUORIN_TESTS_PAGE_FIXTURE_H_

#include <cstdio>
#include <string>
#include <vector>

#include "ascii_page.h"
#include "capture.h"
#include "for_tests.h"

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

// The page as ascii_finish prints it.
inline std::string printed_page() {
  return capture_output(ascii_finish);
}

// The printed page's lines, without their newlines.
inline std::vector<std::string> printed_lines() {
  std::vector<std::string> lines;
  const std::string page = printed_page();
  std::size_t from = 0;
  for (std::size_t nl = page.find('\n'); nl != std::string::npos;
       from = nl + 1, nl = page.find('\n', from)) {
    lines.push_back(page.substr(from, nl - from));
  }
  if (from < page.size()) {
    lines.push_back(page.substr(from));
  }
  return lines;
}

// The bytes [byte, byte + n) of printed line i, from a template of full
// lines in which nothing has covered a newline.
inline std::string page_bytes(int line, int byte, int n) {
  return printed_lines()
      .at(static_cast<std::size_t>(line))
      .substr(static_cast<std::size_t>(byte), static_cast<std::size_t>(n));
}

#endif  // QUORIN_TESTS_PAGE_FIXTURE_H_
