// Text as the programs show it and compare it: quoted for a message or
// for the shell, in any case, without its blanks, counted in words, a
// hex number.
#ifndef QUORIN_TOOLS_TEXT_H_
#define QUORIN_TOOLS_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A text in quotes, with backslashes, control characters and (in text
// that is not UTF-8) bytes above 127 written as escapes.
std::string quoted(std::string_view text);

// A word as a POSIX shell reads it back: as it is when it holds only
// characters that the shell takes literally, else in single quotes.
std::string shell_word(std::string_view text);

// An ASCII capital as its small letter; any other byte as it is.
char ascii_lower(char c);

// Whether two texts are the same but for the case of ASCII letters.
bool same_in_any_case(std::string_view a, std::string_view b);

// "1 column", "2 columns".
std::string plural(std::size_t n, std::string_view one, std::string_view many);

// A hex number as the maps write it: "0304".
std::string hex_text(std::int32_t column, std::int32_t row);

// A text without the blanks, tabs, carriage returns and newlines at
// either end.
std::string_view without_blanks(std::string_view text);

// A text without the newlines and carriage returns at its end.
std::string_view without_line_end(std::string_view text);

#endif  // QUORIN_TOOLS_TEXT_H_
