// How the atlas draws each border and route where nothing says so.  A
// colour of a palette for each allegiance (or route type), in the order
// first met; and for each allegiance's border a pattern, chosen so that
// no two borders share both a pattern and a grey that prints alike: on
// paper printed in grey, they still differ.
#ifndef QUORIN_IMPORT_LINE_LOOKS_H_
#define QUORIN_IMPORT_LINE_LOOKS_H_

#include <vector>

#include "metadata.h"

// Two greys closer than this print alike.
constexpr double greys_alike = 0.15;

// Each border's look, by its index: its own colour, style and width
// where it has them, the palette's colour and a pattern where not.
// Borders of one allegiance (or, without one, of one label) look alike.
std::vector<line_look> border_looks(
    const std::vector<published_border> &borders);

// Each route's look: its own, with the palette's colour for its type
// where it has none, or the colour of a route of no type.
std::vector<line_look> route_looks(const std::vector<published_route> &routes);

#endif  // QUORIN_IMPORT_LINE_LOOKS_H_
