// The prologue that draws the atlas: ./quorin.pro when the working
// directory has one, a copy that its user may have edited, else the
// installed one; and the settings that it declares it takes, in the line
// "%%QuorinSettings: paper atlas title ..." of its header.
#ifndef QUORIN_ATLAS_PROLOGUE_H_
#define QUORIN_ATLAS_PROLOGUE_H_

#include <optional>
#include <set>
#include <string>
#include <string_view>

struct prologue_place {
  std::string directory;  // where the map runs, to find it
  std::string shown;      // as the messages name it
  std::string installed;  // the installed one's, for the messages
  bool local = false;
  // The settings it declares; none declared, for a copy older than the
  // declaration.
  std::optional<std::set<std::string, std::less<>>> settings;
};

// The prologue, or none, said why, where neither is there; installed is
// the directory of the installed one.
std::optional<prologue_place> find_prologue(const std::string &installed);

// Whether the prologue takes a setting: it declares it, or it declares
// none (an older copy, which the settings reach all the same).
bool takes_setting(const prologue_place &prologue, std::string_view name);

// The settings declared in a prologue's text, or none where its header
// declares none.
std::optional<std::set<std::string, std::less<>>> declared_settings(
    std::string_view text);

#endif  // QUORIN_ATLAS_PROLOGUE_H_
