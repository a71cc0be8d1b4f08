// The layouts that sector data is published in, told apart by what a
// file's first lines hold: quorin-check tells them so that it can point
// at the importer, quorin-import to read their rows.
#ifndef QUORIN_LAYOUTS_H_
#define QUORIN_LAYOUTS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class layout : std::uint8_t { tab, columns, old, quorin };

// "tab", "columns", "old", "quorin".
std::string_view layout_name(layout l);
// "the tab-separated layout" and so on.
std::string_view layout_words(layout l);
std::optional<layout> layout_named(std::string_view name);

// Whether every layout skips a line: empty, blank, or a comment.
bool is_skipped(std::string_view text);

// What a file's first lines tell of its layout: decided, or not yet (more
// lines may decide it), or none (they never will).
struct layout_verdict {
  bool decided = false;
  std::optional<layout> found;
  std::size_t line = 0;  // the index of the line that told it
};

// Tells the layout of a file from its first lines, without their line
// ends, by the first line for which a rule holds: a version directive; a
// tab-separated header that names 'Hex'; a line that names 'Hex' over a
// ruler of dashes; a line that the map reads in the places of format 1;
// a hex followed by a profile, as the older layout's rows have (a line
// that the map reads whole by format 2 is format 2's); a line that the
// map reads in the places of format 2.  Comments, blank lines and
// titles, lines that no rule holds for, tell nothing, however many come
// first.  complete: no more lines follow, so a verdict is due.
layout_verdict tell_layout(std::span<const std::string_view> lines,
                           bool complete);

// The same, a line at a time, for a reader that tells the layout as its
// lines come: each line is looked at once.
struct layout_teller {
  std::size_t lines = 0;   // the lines told so far
  std::size_t shown = 0;   // of them not skipped, that told nothing
  bool hex_named = false;  // the last of those names 'Hex' as a word
  layout_verdict verdict{};
};

// Tells by one more line; the verdict, decided once a line decides it.
const layout_verdict &tell_line(layout_teller &t, std::string_view line);

// The verdict by the lines told: decided too when complete, or when the
// window of lines that tell nothing is full.
layout_verdict tell_end(const layout_teller &t, bool complete);

// The lines that are not skipped, such as titles, that tell_layout looks
// at before it gives up: no file has more above its rows.
constexpr std::size_t layout_window = 64;

// Whether a line is a ruler: dashes and blanks, a dash among them.
bool is_ruler(std::string_view text);

// Whether a word is a profile: a starport (A to E, X or ?), six codes
// (digits, letters or ?), a dash and a code.
bool is_profile(std::string_view t);

// Whether four digits stand at byte at of a text, no digit on either
// side of them: a hex.
bool is_hex_at(std::string_view text, std::size_t at);

// A hex followed by blanks and a profile: where they stand, in bytes.
struct hex_profile {
  std::size_t hex;
  std::size_t profile;
};

// The first hex (four digits, no digit beside them) followed by blanks
// and a profile (a starport, six codes, a dash and a code); with only_hex,
// the first followed by blanks and a word of nine characters with a dash,
// as a profile that is misspelt has.
std::optional<hex_profile> find_hex_profile(std::string_view text,
                                            bool only_hex);

#endif  // QUORIN_LAYOUTS_H_
