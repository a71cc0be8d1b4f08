// The classes of characters that the rules read by, in ASCII, whatever
// the locale: a digit, a blank (a space or a tab), a control character.
#ifndef QUORIN_RECORD_CHARACTERS_H_
#define QUORIN_RECORD_CHARACTERS_H_

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The C0 controls and DEL.
constexpr bool is_control(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 32 || b == 127;
}

// A visible character of ASCII: neither a blank, a control, nor beyond.
constexpr bool is_graphic(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b > 32 && b < 127;
}

constexpr bool is_ascii_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

#endif  // QUORIN_RECORD_CHARACTERS_H_
