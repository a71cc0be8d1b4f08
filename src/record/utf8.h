// How a text reads as UTF-8, for the checker's words about names: the
// maps count bytes, while an editor counts characters.
#ifndef QUORIN_UTF8_H_
#define QUORIN_UTF8_H_

#include <cstddef>
#include <optional>
#include <string_view>

// The bytes of a UTF-8 sequence that starts with lead: 1 for ASCII, 0
// when lead starts none.
std::size_t utf8_length(unsigned char lead);

struct utf8_reading {
  bool valid = true;
  std::size_t extra = 0;  // bytes beyond one a character
  // Where a sequence is cut short by the end of the text, if one is.
  std::optional<std::size_t> cut;
};

utf8_reading read_utf8(std::string_view text);

#endif  // QUORIN_UTF8_H_
