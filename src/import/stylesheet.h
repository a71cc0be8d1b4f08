// The stylesheet of a sector's metadata: rules in the form of CSS that
// give borders and routes their look, by allegiance or by route type.
//
//   stylesheet  = { rule }
//   rule        = selector { "," selector } "{" { declaration } "}"
//   selector    = ( "border" | "route" ) [ "." NAME ]
//   declaration = property ":" value [ ";" ]
//   property    = "color" | "style" | "width"
//
// A colour is a CSS colour name, "#RGB" or "#RRGGBB"; a style "solid",
// "dashed" or "dotted"; a width a positive number, a factor of the usual
// width.  "border.Qn" is the rule of the borders of allegiance Qn,
// "route.Trunk" of the routes of type Trunk, and "border" and "route" of
// all; comments are between "/*" and "*/".  Rules of other things, and
// other properties, are passed over and counted.
#ifndef QUORIN_IMPORT_STYLESHEET_H_
#define QUORIN_IMPORT_STYLESHEET_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour.h"

// The patterns a line is drawn in; the first three are those that
// metadata and stylesheets name, "double" too.
enum class line_style : std::uint8_t {
  solid,
  dashed,
  dotted,
  dash_dot,
  double_line,
  dash_dot_dot,
};
constexpr std::array<std::string_view, 6> style_names = {
    "solid", "dashed", "dotted", "dashdot", "double", "dashdotdot"};

// How a border or a route is drawn, where something says so.
struct line_look {
  std::optional<rgb> colour;
  std::optional<line_style> style;
  std::optional<double> width;
};

// The style that a word names, in any case: solid, dashed, dotted or
// double.
std::optional<line_style> read_style(std::string_view text);

// A width: a positive number, up to 10; none for anything else.
std::optional<double> read_width(std::string_view text);

// Each part that b says, over a's.
line_look over(const line_look &a, const line_look &b);

struct style_rule {
  bool route = false;  // else a border's
  std::string name{};  // the allegiance or type; empty for all
  line_look look{};
};

struct stylesheet {
  std::vector<style_rule> rules;
  std::size_t passed_over = 0;  // rules and declarations not taken
  std::string first_passed{};   // the first of them, as written
  // The rules merged in their order: those for all, those of each name.
  line_look all_borders{};
  line_look all_routes{};
  std::map<std::string, line_look, std::less<>> borders{};
  std::map<std::string, line_look, std::less<>> routes{};
};

stylesheet read_stylesheet(std::string_view text);

// The look that the rules give a border of an allegiance, or a route of
// a type: the rules for all, then those of the name, each over the
// rules before it.
line_look look_of(const stylesheet &sheet, bool route, std::string_view name);

#endif  // QUORIN_IMPORT_STYLESHEET_H_
