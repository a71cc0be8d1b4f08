/*
 * Reads a four-digit hex without asking whether a map holds it.
 */
#include "hex_place.h"

#include <algorithm>

#include "characters.h"

std::optional<hex_place> parse_hex(std::string_view text) {
  // The size is tested first, which keeps the indexing below in range.
  if (text.size() != 4 || !std::all_of(text.begin(), text.end(), is_digit)) {
    return std::nullopt;
  }
  return hex_place{(text[0] - '0') * 10 + (text[1] - '0'),
                   (text[2] - '0') * 10 + (text[3] - '0')};
}
