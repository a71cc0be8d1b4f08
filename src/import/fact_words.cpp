/*
 * Turns the counts gathered while a file's rows are converted into one note for each kind of fact.
 * When the run is for a book, the importer first asks lost_in_book whether the fact still matters,
 * and leaves the note out if not. It then passes the kind's count and the whole tally to
 * fact_words, which builds a sentence around the number of rows and, for most kinds, the text of
 * the first one. Nothing is kept between calls.
 */
#include "fact_words.h"

#include "findings.h"
#include "line_format.h"

namespace {

// Taken from the record's own fields, so that the limits named in the notes are not numbers kept
// by hand here.
constexpr std::size_t name_width = field_width(record_field::name);
constexpr std::size_t profile_width = field_width(record_field::profile);
constexpr std::size_t remarks_width = field_width(record_field::remarks);

// "1 row's name is", "41 rows' names are"; "1 row's remarks are".
std::string rows_of(std::size_t n, std::string_view field,
                    std::string_view fields) {
  // Equal forms mark a field that is plural even in one row: n = 1 gives "is" for name and names,
  // but "are" for remarks and remarks.
  const std::string_view verb = n == 1 && field != fields ? " is" : " are";
  return (n == 1 ? "1 row's " + std::string(field)
                 : std::to_string(n) + " rows' " + std::string(fields)) +
         std::string(verb);
}

}  // namespace

// False drops the note from a book's findings altogether; a list's notes never ask.
bool lost_in_book(file_fact fact) {
  switch (fact) {
    case file_fact::long_name:
    case file_fact::hash_name:
    case file_fact::long_remarks:
    case file_fact::misread_remark:
    case file_fact::added_hi:
    case file_fact::unmarked_base:
    case file_fact::high_digit:
      return false;
    // A kind not named above is reported for books too, so a new one stays visible until it is put
    // among the others.
    default:
      return true;
  }
}

std::string fact_words(file_fact fact, const fact_count &c, const file_tally &t,
                       bool for_book) {
  const std::size_t n = c.rows;
  // What the list writes, or what the book's maps read.
  const std::string written = for_book ? "read by the maps" : "written";
  // The first row's text, named as such where there are more.
  const std::string first = (n == 1 ? "" : "the first ") + quoted(c.example);
  // The kinds that lost_in_book turns down ignore for_book below, since the importer asks for
  // their words only for a list; moving a kind to the other side means looking at its wording here
  // too.
  switch (fact) {
    case file_fact::long_name:
      return rows_of(n, "name", "names") + " longer than the " +
             std::to_string(name_width) + " bytes that a list holds, " + first +
             ": the list has them cut at a character";
    case file_fact::name_controls:
      return rows_of(n, "name", "names") + (for_book ? " shown" : " written") +
             " with '?' for the control characters in them, " + first;
    case file_fact::hash_name:
      return rows_of(n, "name", "names") +
             " written with a blank before the '#' they begin with, which "
             "would make their lines comments, " +
             first;
    case file_fact::odd_profile:
      return rows_of(n, "profile", "profiles") + " not " +
             std::to_string(profile_width) + " characters, " + first +
             (for_book ? ": the maps read them cut, or filled with '?'"
                       : ": the list has them cut, or filled with '?'");
    case file_fact::profile_chars:
      return rows_of(n, "profile", "profiles") + " " + written +
             " with '?' for blanks, control characters or "
             "characters beyond ASCII, " +
             first;
    case file_fact::long_remarks:
      return rows_of(n, "remarks", "remarks") + " longer than the " +
             std::to_string(remarks_width) + " bytes that a list holds, " +
             first +
             ": the codes that do not fit are left out, those of owners and "
             "in brackets first";
    case file_fact::misread_remark:
      return rows_of(n, "remarks", "remarks") +
             " written without codes that the maps would read as 'Hi' or "
             "as a capital's, " +
             first;
    case file_fact::added_hi:
      // The count is of remarks but the example is worded as a profile, so this case builds its
      // own ending instead of using first.
      return rows_of(n, "remarks", "remarks") +
             " written with 'Hi' first, for a population digit of 9 or "
             "more, so that the maps show the names in capitals: the profile "
             "of " +
             (n == 1 ? "that row " : "the first ") + quoted(c.example);
    // The one kind that reads the tally's table instead of c. The index is the code's byte, so
    // codes come in byte order: 3 rows at 68 and 1 at 75 name D, then K.
    case file_fact::unmarked_base: {
      std::string out = "base codes with no mark on the maps:";
      const char *sep = " ";
      for (std::size_t b = 0; b < t.unmarked_rows.size(); ++b) {
        if (t.unmarked_rows[b] > 0) {
          out += sep;
          out += quoted(std::string(1, static_cast<char>(b)));
          out += " (" + plural(t.unmarked_rows[b], "row", "rows") + ")";
          sep = ", ";
        }
      }
      return out + "; the list has no place for them";
    }
    case file_fact::unknown_zone:
      return rows_of(n, "zone", "zones") + " nothing that the maps know, " +
             first + ": they draw no zone";
    case file_fact::unknown_digit:
      return rows_of(n, "three digits", "three digits") + " not all digits, " +
             first + ": X, ? or another character is unknown, " + written +
             " as 0";
    case file_fact::high_digit:
      return rows_of(n, "three digits", "three digits") +
             " written with 9 for a letter, a count of 10 or more, " + first +
             ": 9 is the most that a list holds";
    case file_fact::short_digits:
      return rows_of(n, "three digits", "three digits") +
             " fewer than three, " + first + ": what is missing is " + written +
             " as 0";
    case file_fact::outside_text:
      // The importer tallies this kind and latin1 without an example, so neither quotes a first
      // row.
      return plural(n, "row holds", "rows hold") +
             " text outside every column of the ruler, which is not read";
    case file_fact::latin1:
      return plural(n, "line is", "lines are") + " not UTF-8: read as Latin-1";
    case file_fact::doubtful_row:
      // Counted before the row's hex is checked or matched with the systems chosen, so n can
      // include rows that are never written. The example is the row's name.
      return plural(n, "row is", "rows are") + " read in doubt, " + first +
             ": a row with no three digits has its zone and allegiance read "
             "where the rows before it have theirs, and a lone letter after "
             "a profile, which may be a base or a zone, is read as the base";
  }
  // Reached only by a value outside the enum, as each kind returns above.
  return {};
}
