// The PostScript map: the prologue, then a block of procedure calls for
// each system, then "showpage".  The drawing is the prologue's.
#ifndef QUORIN_POSTSCRIPT_H_
#define QUORIN_POSTSCRIPT_H_

#include <string>
#include <string_view>

#include "system_record.h"

// Copies "./quorin.pro" to standard output; a file that cannot be
// opened or read ends the run with its message.
void ps_init();
// Writes the block of one system.  Upper-cases the record's name in
// place when it is emphasised.
void ps_map(system_record &record);
// Ends the page.
void ps_finish();

// Writes text with each backslash and parenthesis escaped, for the inside
// of a PostScript string, to out (room for twice its size); returns the
// length written.
std::size_t ps_escape(std::string_view text, char *out);

// The text as a PostScript string, "(...)", escaped so: what every
// program writes for the prologue to read, so that no text of a file or
// an option can run PostScript of its own.
std::string ps_string(std::string_view text);

#endif  // QUORIN_POSTSCRIPT_H_
