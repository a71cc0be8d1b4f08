/*
 * Turns what is known of a sector into PostScript text, and gathers some of it from the lines of a
 * data file. take_name_line and take_title_line fill a named_in_file, and name_from_file copies
 * its names to where the metadata has none; this has to come before sector_data_definitions, which
 * takes its names from the metadata alone. keep_system gathers systems in a table that finds an
 * earlier one by its hex. sector_data_definitions joins the pieces that helpers such as
 * border_definition return, in an order that defines a dictionary before filling it and closes
 * each begin with an end.
 */
#include "sector_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include "bases.h"
#include "findings.h"
#include "line_looks.h"
#include "near_lines.h"
#include "postscript.h"
#include "subsector.h"

namespace {

// Whether text starts with a word, in any case; what follows it.
std::optional<std::string_view> after_word(std::string_view text,
                                           std::string_view word) {
  // The size is compared first, so that a text shorter than the word is refused and not matched in
  // part. What is returned keeps its leading blanks; the callers trim it.
  if (text.size() < word.size() ||
      !same_in_any_case(text.substr(0, word.size()), word)) {
    return std::nullopt;
  }
  return text.substr(word.size());
}

// "X: NAME" or ": NAME" after "Subsector": the letter, or none for the
// next one in order, and the name.
bool take_subsector(std::string_view rest, named_in_file &names) {
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) {
    return false;
  }
  const std::string_view name = without_blanks(rest.substr(colon + 1));
  if (name.empty()) {
    return false;
  }
  const std::string_view letter = without_blanks(rest.substr(0, colon));
  if (letter.empty()) {
    // unlettered is the slot of the next name without a letter, and moves on only for such names:
    // the first goes to 0, for A, the sixteenth to 15, for P, and a seventeenth is refused before
    // it could write past the array.
    if (names.unlettered >= names.subsectors.size()) {
      return false;
    }
    names.subsectors[names.unlettered++] = name;
    return true;
  }
  const auto index = subsector_named(letter);
  if (!index) {
    return false;
  }
  names.subsectors[*index] = name;
  return true;
}

// A look as the prologue reads it: " /colour [0.25 0.63 1] /style
// /dashed /width 2", of what it says.
std::string look_definition(const line_look &look) {
  std::string out;
  if (const auto &c = look.colour) {
    out += " /colour [";
    for (const std::uint8_t part : {c->red, c->green, c->blue}) {
      std::array<char, 16> number{};
      std::snprintf(number.data(), number.size(), "%.3g", part / 255.0);
      // The blank goes between numbers but not after the bracket: red 255, green 0 and blue 51
      // give "[1 0 0.2]".
      out += (out.ends_with('[') ? "" : " ") + std::string(number.data());
    }
    out += "]";
  }
  if (look.style) {
    out += " /style /" +
           std::string(style_names[static_cast<std::size_t>(*look.style)]);
  }
  if (look.width) {
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%.3g", *look.width);
    out += " /width " + std::string(number.data());
  }
  return out;
}

std::string hex_array(hex_place h) {
  return "[" + std::to_string(h.column) + " " + std::to_string(h.row) + "]";
}

std::string border_definition(const published_border &b,
                              const line_look &look) {
  // Opens the dictionary that the return closes. Path and sides are flat arrays of numbers, two
  // for a hex of the path and four for a side, so a reader has to step through them by two and by
  // four.
  std::string out = "  << /allegiance " + ps_string(b.allegiance) + " /label " +
                    ps_string(b.label);
  if (b.label_at) {
    out += " /labelHex " + hex_array(*b.label_at);
  }
  out += std::string(" /showLabel ") + (b.show_label ? "true" : "false") +
         look_definition(look);
  out += "\n     /path [";
  std::size_t on_line = 0;
  for (const hex_place &h : b.path) {
    // The count is tested before it goes up, so a new line starts at the first hex, the 17th, the
    // 33rd and so on.
    out += on_line++ % 16 == 0 ? "\n      " : "  ";
    out += std::to_string(h.column) + " " + std::to_string(h.row);
  }
  out += " ]\n     /sides [";
  on_line = 0;
  // Each side as the hexes on either side of it, the inside one first:
  // what the prologue draws it between.
  for (const hex_side &s : region_edges(b.path)) {
    const hex_place beyond = neighbour(s.hex, s.direction);
    out += on_line++ % 8 == 0 ? "\n      " : "  ";
    out += std::to_string(s.hex.column) + " " + std::to_string(s.hex.row) +
           " " + std::to_string(beyond.column) + " " +
           std::to_string(beyond.row);
  }
  return out + " ] >>\n";
}

std::string route_definition(const published_route &r, const line_look &look) {
  // Moves a hex by whole sectors, so that both ends are counted from this sector's corner. With 32
  // columns to a sector, column 1 of the sector at x = 1 becomes 33, and at x = -1 it becomes -31.
  // The offsets are written beside the moved ends.
  const auto placed = [](hex_place h, int x, int y) {
    return hex_place{h.column + x * sector_columns, h.row + y * sector_rows};
  };
  std::string out =
      "  << /from " + hex_array(placed(r.start, r.start_x, r.start_y)) +
      " /to " + hex_array(placed(r.end, r.end_x, r.end_y)) +
      "\n     /startOffset [" + std::to_string(r.start_x) + " " +
      std::to_string(r.start_y) + "] /endOffset [" + std::to_string(r.end_x) +
      " " + std::to_string(r.end_y) + "] /type " + ps_string(r.type) +
      " /allegiance " + ps_string(r.allegiance) + look_definition(look);
  return out + " >>\n";
}

// The routes of trade, four jumps a line.
std::string trade_definitions(const std::vector<trade_line> &trade) {
  std::string out = "/tradeRoutes [";
  for (std::size_t i = 0; i < trade.size(); ++i) {
    const trade_line &t = trade[i];
    out += (i % 4 == 0 ? "\n  [" : " [") + std::to_string(t.from.column) + " " +
           std::to_string(t.from.row) + " " + std::to_string(t.to.column) +
           " " + std::to_string(t.to.row) + " " +
           std::to_string(t.trade_class) + "]";
  }
  return out + "\n] def\n";
}

// The allegiances by name: the metadata's names, and for a code that
// they do not name, the label of a border of it.
std::vector<allegiance_name> allegiance_names(const sector_metadata &m) {
  std::vector<allegiance_name> names = m.allegiances;
  // Searches names as it grows, by reference, so a label added for one border counts as the name
  // of its code for the borders after it: of two labels for a code, the first is kept.
  const auto named = [&](std::string_view code) {
    return std::any_of(
        names.begin(), names.end(),
        [&](const allegiance_name &a) { return a.code == code; });
  };
  for (const published_border &b : m.borders) {
    if (!b.allegiance.empty() && !b.label.empty() && !named(b.allegiance)) {
      names.push_back({b.allegiance, b.label});
    }
  }
  return names;
}

// The base letters without a mark that some system has, each once.
std::string unmarked_in(const std::vector<system_data> &systems) {
  std::string letters;
  for (const system_data &s : systems) {
    for (const char c : s.other_bases) {
      if (letters.find(c) == std::string::npos) {
        letters += c;
      }
    }
  }
  // Sorted so that the order of the systems has no effect on the text.
  std::sort(letters.begin(), letters.end());
  return letters;
}

// An entry for the dictionary that is open when the text runs, so it has to stand between "systems
// begin" and its end. The key is written as a string, which PostScript turns into a name when it
// is used as a key.
std::string system_definition(const system_data &s) {
  return "  (" + hex_text(s.hex.column, s.hex.row) + ") << /name " +
         ps_string(s.name) + " /label " + ps_string(s.label) + " /profile " +
         ps_string(s.profile) + "\n    /bases " + ps_string(s.bases) +
         " /otherBases " + ps_string(s.other_bases) + " /remarks " +
         ps_string(s.remarks) + " /zone " + ps_string(s.zone) + " /pbg " +
         ps_string(s.pbg) + "\n    /allegiance " + ps_string(s.allegiance) +
         " /stars " + ps_string(s.stars) + " /importance " +
         ps_string(s.importance) + " /economy " + ps_string(s.economy) +
         "\n    /culture " + ps_string(s.culture) + " /nobility " +
         ps_string(s.nobility) + " /worlds " + ps_string(s.worlds) +
         " /resources " + ps_string(s.resources) + " >> def\n";
}

}  // namespace

// Looks up the hex in table.at, which holds an index into systems plus one, so that 0 can mean a
// hex without a system. The table is made when the first system comes. Code that reorders or
// erases systems would have to rebuild it.
void keep_system(system_table &table, system_data system) {
  constexpr std::size_t hexes = std::size_t{100} * 100;
  if (table.at.empty()) {
    table.at.assign(hexes, 0);
  }
  const auto hex = static_cast<std::size_t>(system.hex.column) * 100 +
                   static_cast<std::size_t>(system.hex.row);
  // A hex past the table's end is appended without an entry in it, since the lookup below would
  // read out of bounds.
  if (hex >= hexes) {
    table.systems.push_back(std::move(system));
    return;
  }
  if (table.at[hex] != 0) {
    // Overwritten where it stands, so the other entries of the table still point at their systems.
    table.systems[table.at[hex] - 1] = std::move(system);
    return;
  }
  table.systems.push_back(std::move(system));
  // Taken after the push, the size is the new system's index plus one: the first system is entered
  // as 1.
  table.at[hex] = static_cast<std::uint32_t>(table.systems.size());
}

bool take_name_line(std::string_view line, named_in_file &names) {
  line = without_blanks(line);
  if (line.starts_with('#')) {
    const std::string_view text = without_blanks(line.substr(1));
    for (const std::string_view word : {"sector:", "name:"}) {
      if (auto rest = after_word(text, word)) {
        names.sector = without_blanks(*rest);
        return !names.sector.empty();
      }
    }
    if (auto rest = after_word(text, "subsector")) {
      return take_subsector(*rest, names);
    }
    return false;
  }
  if (auto rest = after_word(line, "@sub-sector")) {
    // "X: NAME SECTOR: NAME", the sector's part after the last "SECTOR:".
    std::string_view text = *rest;
    std::string_view sector;
    // Searches from the end for the last "sector:" that starts a word. In " A: Selvane SECTOR:
    // Ostry Deep" it is found at 12; the seven characters of "SECTOR:" are skipped for the
    // sector's name, and " A: Selvane " is left for the subsector.
    for (std::size_t at = text.size(); at-- > 0;) {
      if (after_word(text.substr(at), "sector:") &&
          (at == 0 || text[at - 1] == ' ')) {
        sector = without_blanks(text.substr(at + 7));
        text = text.substr(0, at);
        break;
      }
    }
    // Without a colon left there is no subsector part, and the line is refused before the sector's
    // name is stored.
    if (text.find(':') == std::string_view::npos) {
      return false;
    }
    if (!sector.empty()) {
      names.sector = sector;
    }
    // take_subsector stands first so that it runs even when a sector was found. Either name is
    // enough: "@SUB-SECTOR A: SECTOR: Ostry Deep" still gives the sector.
    return take_subsector(text, names) || !sector.empty();
  }
  return false;
}

bool take_title_line(std::string_view line, named_in_file &names) {
  line = without_blanks(line);
  if (auto rest = after_word(line, "sector:")) {
    names.sector = without_blanks(*rest);
    return !names.sector.empty();
  }
  // "NAME Sector", perhaps with a code after it: "NAME Sector {Od}".
  if (line.ends_with('}') || line.ends_with(')')) {
    // Looks for the bracket that pairs with the closing one, so "Ostry Deep Sector {Od}" is cut to
    // "Ostry Deep Sector" and then, below, to "Ostry Deep".
    const std::size_t open = line.find_last_of(line.back() == '}' ? '{' : '(');
    if (open == std::string_view::npos) {
      return false;
    }
    line = without_blanks(line.substr(0, open));
  }
  constexpr std::string_view word = " sector";
  if (line.size() <= word.size() ||
      !same_in_any_case(line.substr(line.size() - word.size()), word)) {
    return false;
  }
  // Kept apart from names.sector, so that a line that names the sector outright wins over a title,
  // whichever comes first.
  names.title = without_blanks(line.substr(0, line.size() - word.size()));
  return !names.title.empty();
}

// Fills gaps only: a name in the metadata stays, then comes names.sector, then names.title.
void name_from_file(sector_metadata &metadata, const named_in_file &names) {
  if (metadata.name.empty()) {
    metadata.name = names.sector.empty() ? names.title : names.sector;
  }
  for (std::size_t i = 0; i < names.subsectors.size(); ++i) {
    if (metadata.subsectors[i].empty()) {
      metadata.subsectors[i] = names.subsectors[i];
    }
  }
}

std::string sector_data_definitions(const sector_metadata &metadata,
                                    const std::vector<system_data> &systems,
                                    const std::vector<trade_line> &trade) {
  // Definitions one by one, each a dictionary's entry, so that no more
  // than a record's fields are on the stack at once.
  std::string out = "% The sector's data, for quorin's prologue\n";
  // Eight entries follow when there is no trade. /tradeRoutes is a ninth, for which the dictionary
  // grows in PostScript of language level 2, the level that << and >> need as well.
  out += "/sectorData 8 dict def\nsectorData begin\n";
  out += "/name " + ps_string(metadata.name) + " def\n";
  out += "/subsectors <<";
  for (std::size_t i = 0; i < metadata.subsectors.size(); ++i) {
    if (!metadata.subsectors[i].empty()) {
      // The key is the letter of the slot, so slot 2 is /C; a subsector without a name gets no
      // entry.
      out += " /" + std::string(1, static_cast<char>('A' + i)) + " " +
             ps_string(metadata.subsectors[i]);
    }
  }
  // Put into the dictionary, not defined in it with it open: a code is
  // a key, and a key such as "end" or "def" would else stand for the
  // operator of its name.
  out += " >> def\n/allegiances " +
         std::to_string(metadata.allegiances.size() + metadata.borders.size()) +
         " dict def\n";
  // The size given above is enough, as allegiance_names adds at most one name for a border.
  for (const allegiance_name &a : allegiance_names(metadata)) {
    out +=
        "allegiances " + ps_string(a.code) + " " + ps_string(a.name) + " put\n";
  }
  // A flat array of pairs, the letter and then the name of its kind.
  out += "/baseNames [";
  for (const char code : unmarked_in(systems)) {
    out += " " + ps_string(std::string_view(&code, 1)) + " " +
           ps_string(base_kind_name(code));
  }
  out += " ] def\n/systems " + std::to_string(systems.size()) +
         " dict def\nsystems begin\n";
  for (const system_data &s : systems) {
    out += system_definition(s);
  }
  const std::vector<hex_place> near = hexes_near_lines(metadata, trade);
  // The first end closes systems, so that nearLines is defined in sectorData and not among the
  // systems. It serves as a set: a hex is in it, with the value true, or absent.
  out += "end\n/nearLines " + std::to_string(near.size()) +
         " dict def\nnearLines begin";
  for (std::size_t i = 0; i < near.size(); ++i) {
    out += (i % 8 == 0 ? "\n  (" : " (") +
           hex_text(near[i].column, near[i].row) + ") true def";
  }
  out += "\nend\n/borders [\n";
  const std::vector<line_look> borders = border_looks(metadata.borders);
  // Looks and borders are matched by index, so border_looks has to keep the order of the
  // metadata's borders; the routes below rely on the same.
  for (std::size_t i = 0; i < borders.size(); ++i) {
    out += border_definition(metadata.borders[i], borders[i]);
  }
  out += "] def\n/routes [\n";
  const std::vector<line_look> routes = route_looks(metadata.routes);
  for (std::size_t i = 0; i < routes.size(); ++i) {
    out += route_definition(metadata.routes[i], routes[i]);
  }
  out += "] def\n";
  // Without trade the key is left out altogether, not written as an empty array.
  if (!trade.empty()) {
    out += trade_definitions(trade);
  }
  return out + "end\n";
}
