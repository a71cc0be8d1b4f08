/*
 * Finds the prologue and learns which settings it takes. find_prologue prefers a copy in the
 * working directory to the installed one, reads only its header, and keeps the names that
 * declared_settings parses from it. takes_setting answers from that result, where a missing
 * declaration and an empty one mean opposite things.
 */
#include "prologue.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "program.h"

namespace {

// stat follows symbolic links, so a link to a regular file counts; a directory or a missing path
// does not.
bool is_regular_file(const std::string &path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The header of a prologue: its lines up to "%%EndComments", at most so
// many bytes.
std::string read_header(const std::string &path) {
  constexpr std::size_t most = 1 << 16;
  // A file that cannot be opened gives an empty header, which reads as no declaration.
  std::ifstream in(path, std::ios::binary);
  std::string header;
  for (std::string line; header.size() < most && std::getline(in, line);) {
    header += line + '\n';
    if (line.starts_with("%%EndComments")) {
      break;
    }
  }
  return header;
}

}  // namespace

std::optional<std::set<std::string, std::less<>>> declared_settings(
    std::string_view text) {
  constexpr std::string_view key = "%%QuorinSettings:";
  for (std::size_t at = 0; at < text.size();) {
    // Without a final newline find gives npos, which min turns into the end of the text; at then
    // passes the end and the loop stops.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(key)) {
      continue;
    }
    // The first declaring line decides. "%%QuorinSettings: paper atlas" gives the two names; the
    // key alone gives an empty set, so that no setting is taken, unlike nullopt, which takes all.
    std::set<std::string, std::less<>> names;
    line.remove_prefix(key.size());
    while (!line.empty()) {
      const std::size_t from = line.find_first_not_of(" \t\r");
      if (from == std::string_view::npos) {
        break;
      }
      line.remove_prefix(from);
      const std::size_t to = std::min(line.find_first_of(" \t\r"), line.size());
      names.emplace(line.substr(0, to));
      line.remove_prefix(to);
    }
    return names;
  }
  return std::nullopt;
}

std::optional<prologue_place> find_prologue(const std::string &installed) {
  prologue_place p;
  p.installed = installed + "/quorin.pro";
  if (is_regular_file("quorin.pro")) {
    std::error_code error;
    p.directory = std::filesystem::current_path(error).string();
    p.shown = "./quorin.pro";
    p.local = true;
  } else {
    p.directory = installed;
    p.shown = p.installed;
    if (!is_regular_file(p.shown)) {
      say("no prologue: neither ./quorin.pro nor " + p.shown + " is there");
      return std::nullopt;
    }
  }
  p.settings = declared_settings(read_header(p.directory + "/quorin.pro"));
  return p;
}

bool takes_setting(const prologue_place &prologue, std::string_view name) {
  return !prologue.settings || prologue.settings->contains(name);
}
