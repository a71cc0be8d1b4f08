// The settings that go before the maps in Ghostscript's input, as
// PostScript definitions that the prologue reads: those of the options,
// those of each sector, and those of a book.
#ifndef QUORIN_ATLAS_SETTINGS_H_
#define QUORIN_ATLAS_SETTINGS_H_

#include <string>

#include "options.h"
#include "parts.h"
#include "prologue.h"

// The options' settings that the prologue takes, with a warning for each
// asked for that a copy declares it does not; in a book, not the title,
// which is the book's.
std::string settings_for(const atlas_options &options,
                         const prologue_place &prologue, bool in_book);

// What a sector's data tells of it: its name, which the prologue titles
// it by where no title is given; its subsectors' names (those of
// --subsector-name first); and in a book its place.
std::string sector_settings(const sector_part &part,
                            const atlas_options &options, bool in_book);

// A book's settings, before its first map: its title, which --title
// gives.
std::string book_settings(const atlas_options &options);

#endif  // QUORIN_ATLAS_SETTINGS_H_
