/*
 * Reads rules for the looks of borders and routes from a small subset of CSS. read_stylesheet
 * strips the comments, splits the text at braces, has read_body make a look of each body, and
 * merges that look into the sheet for each selector that read_selector accepts. What cannot be
 * read is counted by pass_over and reading goes on. look_of then joins the look for a whole kind
 * with the one for a name.
 */
#include "stylesheet.h"

#include <charconv>

#include "findings.h"

namespace {

// The text without its comments, "/*" to "*/".
std::string without_comments(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find("/*", at);
    // When no comment is left, open - at is far beyond the end, and substr cuts it to the rest of
    // the text.
    out += text.substr(at, open - at);
    if (open == std::string_view::npos) {
      break;
    }
    const std::size_t close = text.find("*/", open + 2);
    // A comment that is not closed takes the rest of the text with it. The blank put in its place
    // keeps the words on either side apart.
    at = close == std::string_view::npos ? text.size() : close + 2;
    out += ' ';
  }
  return out;
}

// Counts a part that is not taken, keeping the first.
void pass_over(stylesheet &sheet, std::string_view what) {
  if (sheet.passed_over++ == 0) {
    sheet.first_passed = without_blanks(what);
  }
}

// A selector, "border", "route.Trunk": whether it is a route's, and its
// name; none for a selector of anything else.
std::optional<style_rule> read_selector(std::string_view text) {
  text = without_blanks(text);
  const std::size_t dot = text.find('.');
  const std::string_view element = text.substr(0, dot);
  const std::string_view name =
      dot == std::string_view::npos ? "" : text.substr(dot + 1);
  // "border." and "route.A B" are refused, as is a second dot; a bare "route" passes with an empty
  // name, which stands for all routes.
  if (dot != std::string_view::npos &&
      (name.empty() ||
       name.find_first_of(" \t\r\n.") != std::string_view::npos)) {
    return std::nullopt;
  }
  if (same_in_any_case(element, "border") ||
      same_in_any_case(element, "route")) {
    return style_rule{
        same_in_any_case(element, "route"), std::string(name), {}};
  }
  return std::nullopt;
}

// Reads the declarations of a rule's body into its look.
void read_body(std::string_view body, line_look &look, stylesheet &sheet) {
  while (!without_blanks(body).empty()) {
    const std::size_t end = std::min(body.find(';'), body.size());
    const std::string_view declaration = body.substr(0, end);
    // The last declaration may lack its semicolon, so the step past it is held to what is left.
    body.remove_prefix(std::min(end + 1, body.size()));
    if (without_blanks(declaration).empty()) {
      continue;
    }
    const std::size_t colon = declaration.find(':');
    const std::string_view property =
        without_blanks(declaration.substr(0, colon));
    const std::string_view value =
        colon == std::string_view::npos
            ? std::string_view{}
            : without_blanks(declaration.substr(colon + 1));
    line_look said;
    if (same_in_any_case(property, "color")) {
      said.colour = read_colour(value);
    } else if (same_in_any_case(property, "style")) {
      said.style = read_style(value);
    } else if (same_in_any_case(property, "width")) {
      said.width = read_width(value);
    }
    // A value that cannot be read leaves the look as it was: "width: 2; width: 20" keeps 2 and
    // passes over the second.
    if (said.colour || said.style || said.width) {
      look = over(look, said);
    } else {
      pass_over(sheet, declaration);
    }
  }
}

}  // namespace

std::optional<line_style> read_style(std::string_view text) {
  text = without_blanks(text);
  if (same_in_any_case(text, "solid")) {
    return line_style::solid;
  }
  if (same_in_any_case(text, "dashed")) {
    return line_style::dashed;
  }
  if (same_in_any_case(text, "dotted")) {
    return line_style::dotted;
  }
  if (same_in_any_case(text, "double")) {
    return line_style::double_line;
  }
  return std::nullopt;
}

std::optional<double> read_width(std::string_view text) {
  text = without_blanks(text);
  double width = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), width);
  // The number has to fill the text, so "2pt" is refused. The range is written as a negated test
  // so that NaN, which from_chars can read, fails it too.
  if (error != std::errc{} || end != text.data() + text.size() ||
      !(width > 0 && width <= 10)) {
    return std::nullopt;
  }
  return width;
}

// Each field is chosen by itself: b's where it has one, else a's.
line_look over(const line_look &a, const line_look &b) {
  return {b.colour ? b.colour : a.colour, b.style ? b.style : a.style,
          b.width ? b.width : a.width};
}

stylesheet read_stylesheet(std::string_view text) {
  stylesheet sheet;
  const std::string plain = without_comments(text);
  // A view into plain, which has to outlive the loop.
  std::string_view rest = plain;
  while (!without_blanks(rest).empty()) {
    const std::size_t open = rest.find('{');
    const std::size_t close = rest.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
      pass_over(sheet, rest);
      break;
    }
    const std::string_view selectors = rest.substr(0, open);
    line_look look;
    // Read once, before the selectors, so a bad declaration counts once however many selectors
    // share the body.
    read_body(rest.substr(open + 1, close - open - 1), look, sheet);
    rest.remove_prefix(close + 1);
    // Runs with from equal to the size too, so the empty part after a trailing comma is passed
    // over like any other bad selector.
    for (std::size_t from = 0; from <= selectors.size();) {
      const std::size_t comma =
          std::min(selectors.find(',', from), selectors.size());
      const std::string_view one = selectors.substr(from, comma - from);
      if (auto rule = read_selector(one)) {
        rule->look = look;
        line_look &merged =
            rule->name.empty()
                ? (rule->route ? sheet.all_routes : sheet.all_borders)
                : (rule->route ? sheet.routes : sheet.borders)[rule->name];
        // Later rules win field by field, while sheet.rules keeps each rule's own look in the
        // order read. The merge comes first because the push moves the name away.
        merged = over(merged, look);
        sheet.rules.push_back(std::move(*rule));
      } else {
        pass_over(sheet, one);
      }
      from = comma + 1;
    }
  }
  return sheet;
}

line_look look_of(const stylesheet &sheet, bool route, std::string_view name) {
  const auto &named = route ? sheet.routes : sheet.borders;
  const auto found = named.find(name);
  // The named look is laid over the general one, so a colour for "route" still holds for
  // "route.Trunk" if that gives only a width.
  return over(route ? sheet.all_routes : sheet.all_borders,
              found == named.end() ? line_look{} : found->second);
}
