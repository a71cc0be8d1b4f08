/*
 * Stateless helpers that format text for messages and shell commands, compare it and trim it.
 * Those that return std::string build a new one, while the two trimmers return views into the
 * caller's characters, which must outlive the result. Case and blanks go by fixed ASCII sets,
 * whatever the locale.
 */
#include "text.h"

#include <algorithm>

#include "characters.h"
#include "utf8.h"

std::string quoted(std::string_view text) {
  // Judged over the whole text: one malformed sequence turns every byte above 127 into an escape.
  const bool utf8 = read_utf8(text).valid;
  std::string out = "'";
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (is_control(c) || (b > 127 && !utf8)) {
      constexpr std::string_view hex = "0123456789abcdef";
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 15];
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string shell_word(std::string_view text) {
  constexpr std::string_view literal =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
      "_-./+,:@%=";
  // An empty word needs its quotes, or the shell would drop the argument.
  if (!text.empty() &&
      text.find_first_not_of(literal) == std::string_view::npos) {
    return std::string(text);
  }
  std::string out = "'";
  for (char c : text) {
    // No quote can stand inside single quotes, so they close, add an escaped one and reopen: it's
    // becomes 'it'\''s'.
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_in_any_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

std::string hex_text(std::int32_t column, std::int32_t row) {
  std::string out;
  for (std::int32_t n : {column, row}) {
    // Only 0 to 9 are padded: -7 and 1 give "-701".
    if (n >= 0 && n < 10) {
      out += '0';
    }
    out += std::to_string(n);
  }
  return out;
}

std::string_view without_blanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  // The second search cannot fail, as the first found a character.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view without_line_end(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}
