// Colours as published metadata gives them: a name of the CSS colour
// list (in any case), or "#RGB" or "#RRGGBB"; and the darker colour of
// the same hue that shows on white paper where a colour is too light.
#ifndef QUORIN_IMPORT_COLOUR_H_
#define QUORIN_IMPORT_COLOUR_H_

#include <cstdint>
#include <optional>
#include <string_view>

struct rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const rgb &) const = default;
};

// The colour that a text names, blanks around it passed over; none for
// anything else.
std::optional<rgb> read_colour(std::string_view text);

// The relative luminance of a colour, from 0 (black) to 1 (white), as
// sRGB defines it.
double luminance(rgb c);

// The grey that a colour prints as on a grey printer, from 0 (black) to 1
// (white): its parts weighed as PostScript turns RGB into grey.
double grey_of(rgb c);

// A colour lighter than this hardly shows on white paper.
constexpr double too_light = 0.8;

// The colour as it is drawn on white paper: as it is, or, where it is too
// light, darker in the same hue (its three parts scaled alike) to a
// luminance that shows as clearly as a mid-grey.
rgb on_paper(rgb c);

#endif  // QUORIN_IMPORT_COLOUR_H_
