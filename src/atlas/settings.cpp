/*
 * Builds the PostScript definitions as plain text, one to a line, for the caller to put before the
 * maps. settings_for filters by what the prologue declares, while sector_settings and
 * book_settings write theirs without asking it. The title goes either into the options' settings
 * or into the book's dictionary, depending on in_book.
 */
#include "settings.h"

#include <unistd.h>

#include "postscript.h"
#include "program.h"

std::string settings_for(const atlas_options &options,
                         const prologue_place &prologue, bool in_book) {
  std::string settings;
  // Called only for an option that was given, so the warning names something the user asked for; a
  // setting not taken is dropped and the run goes on.
  const auto setting = [&](std::string_view name, const std::string &text,
                           std::string_view option) {
    if (!takes_setting(prologue, name)) {
      say("warning: " + prologue.shown + " predates the setting /" +
          std::string(name) + ", so " + std::string(option) +
          " is ignored; a new copy of " + prologue.installed + " takes it");
      return;
    }
    settings += text + "\n";
  };
  if (options.paper) {
    // The paper goes in as a PostScript name, not a string: a4 gives "/paper /a4 def".
    setting("paper", "/paper /" + *options.paper + " def", "--paper");
  }
  if (options.title && !in_book) {
    setting("title", "/title " + ps_string(*options.title) + " def", "--title");
  }
  if (options.overview_only) {
    setting("atlas", "/atlas false def", "--overview-only");
  }
  if (!options.data_pages) {
    setting("dataPages", "/dataPages false def", "--no-data-pages");
  }
  if (!options.allegiances) {
    setting("worldAllegiances", "/worldAllegiances false def",
            "--no-allegiances");
  }
  if (options.trade_routes) {
    setting("showTrade", "/showTrade true def", "--trade-routes");
  }
  // No option asks for progress or report, so these two skip the lambda and its warning. Progress
  // also needs standard error to be a terminal.
  if (isatty(STDERR_FILENO) != 0 && takes_setting(prologue, "progress")) {
    settings += "/progress true def\n";
  }
  if (takes_setting(prologue, "report")) {
    settings += "/report true def\n";
  }
  return settings;
}

std::string sector_settings(const sector_part &part,
                            const atlas_options &options, bool in_book) {
  std::string settings;
  const sector_metadata &m = part.metadata;
  if (part.named || in_book) {
    settings += "/sectorName " + ps_string(part.name) + " def\n";
  }
  // Both coordinates must be known: -4 and 1 give "/sectorPlace [ -4 1 ] def".
  if (in_book && m.x && m.y) {
    settings += "/sectorPlace [ " + std::to_string(*m.x) + " " +
                std::to_string(*m.y) + " ] def\n";
  }
  std::string names;
  // The index gives the letter, 0 for /A and 2 for /C. It also reads options.subsector_names,
  // which must be at least as long as m.subsectors. A subsector with no name from either source is
  // left out.
  for (std::size_t i = 0; i < m.subsectors.size(); ++i) {
    const std::string &name = options.subsector_names[i].empty()
                                  ? m.subsectors[i]
                                  : options.subsector_names[i];
    if (!name.empty()) {
      names += " /" + std::string(1, static_cast<char>('A' + i)) + " " +
               ps_string(name);
    }
  }
  if (!names.empty()) {
    settings += "/subsectorNames <<" + names + " >> def\n";
  }
  return settings;
}

std::string book_settings(const atlas_options &options) {
  // The dictionary is defined even without a title, as "/book << >> def".
  return "/book << " +
         (options.title ? "/title " + ps_string(*options.title) + " " : "") +
         ">> def\n";
}
