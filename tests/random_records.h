// Random system records with the codes that the maps treat specially
// coming often: the input of the tests that draw many systems two ways.
#ifndef QUORIN_TESTS_RANDOM_RECORDS_H_
#define QUORIN_TESTS_RANDOM_RECORDS_H_

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "system_record.h"

// Copies up to size - 1 bytes of text into a field and clears the rest.
template <std::size_t N>
void set_text(std::array<char, N> &field, std::string_view text) {
  field.fill('\0');
  text.substr(0, N - 1).copy(field.data(), N - 1);
}

inline system_record random_record(std::mt19937 &rng) {
  const auto any = [&](std::string_view choices) {
    return choices[rng() % choices.size()];
  };
  static const std::vector<std::string> profiles = {
      "A788899-C", "X000000-0", "B9A0", "E8605", "", "C", "(", "\\A0"};
  static const std::vector<std::string> remarks = {
      "Hi", "He", "hi", "HI", "Ca",  "CA", "Cx",
      "cX", "Cp", "C",  "Ag", "CCa", "H"};
  system_record r{};
  r.column = static_cast<int>(rng() % 110) - 9;
  r.row = static_cast<int>(rng() % 110) - 9;
  std::string name;
  for (auto n = rng() % 19; n > 0; --n) {
    // a to z and the bytes around them, blanks, and what PostScript escapes
    name += n % 7 == 0 ? any("()\\") : any("ab yz AZ`{-\xe9");
  }
  set_text(r.name, name);
  set_text(r.profile, profiles[rng() % profiles.size()]);
  r.base = any(" NABDSWZ");
  std::string text;
  for (auto n = rng() % 5; n > 0; --n) {
    text += remarks[rng() % remarks.size()] + any(" x");
  }
  set_text(r.remarks, text);
  r.zone = any(" AaRr");
  r.gas_giants = static_cast<int>(rng() % 4) - 1;
  return r;
}

#endif  // QUORIN_TESTS_RANDOM_RECORDS_H_
