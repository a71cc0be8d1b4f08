#include "line_looks.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace {

// Colours that differ in hue, for borders and routes that have none.
constexpr std::array<rgb, 8> palette = {{
    {217, 84, 26},
    {31, 120, 181},
    {43, 161, 43},
    {148, 102, 189},
    {140, 87, 74},
    {227, 120, 194},
    {128, 128, 0},
    {23, 191, 207},
}};
constexpr rgb untyped_route = {89, 115, 153};

constexpr std::size_t patterns = style_names.size();

// The index of a name among those met so far, added where it is new.
std::size_t index_of(std::vector<std::string> &met, const std::string &name) {
  for (std::size_t i = 0; i < met.size(); ++i) {
    if (met[i] == name) {
      return i;
    }
  }
  met.push_back(name);
  return met.size() - 1;
}

// The pattern that the fewest looks of a grey like this one have, the
// first such: none, while there are patterns enough.
line_style free_pattern(const std::vector<line_look> &taken, double grey) {
  std::array<std::size_t, patterns> alike{};
  for (const line_look &l : taken) {
    if (std::fabs(grey_of(*l.colour) - grey) < greys_alike) {
      ++alike[static_cast<std::size_t>(*l.style)];
    }
  }
  std::size_t best = 0;
  for (std::size_t p = 1; p < patterns; ++p) {
    if (alike[p] < alike[best]) {
      best = p;
    }
  }
  return static_cast<line_style>(best);
}

}  // namespace

std::vector<line_look> border_looks(
    const std::vector<published_border> &borders) {
  std::vector<std::string> met;    // the allegiances, in the order met
  std::vector<line_look> of_each;  // the look of each of them
  std::vector<line_look> looks;
  for (std::size_t i = 0; i < borders.size(); ++i) {
    const published_border &b = borders[i];
    const std::string key = !b.allegiance.empty() ? "a " + b.allegiance
                            : !b.label.empty()    ? "l " + b.label
                                                  : "# " + std::to_string(i);
    const std::size_t at = index_of(met, key);
    if (at == of_each.size()) {
      line_look look = b.look;
      look.colour = look.colour.value_or(palette[at % palette.size()]);
      if (!look.style) {
        look.style = free_pattern(of_each, grey_of(*look.colour));
      }
      of_each.push_back(look);
    }
    // What the border says of its look, over its allegiance's.
    looks.push_back(over(of_each[at], b.look));
  }
  return looks;
}

std::vector<line_look> route_looks(const std::vector<published_route> &routes) {
  std::vector<std::string> types;
  std::vector<line_look> looks;
  for (const published_route &r : routes) {
    line_look look = r.look;
    if (!look.colour) {
      look.colour = r.type.empty()
                        ? untyped_route
                        : palette[index_of(types, r.type) % palette.size()];
    }
    looks.push_back(look);
  }
  return looks;
}
