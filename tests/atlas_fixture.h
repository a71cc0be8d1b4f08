// The atlas of a map with systems in more than one subsector: the
// systems that the program handed the prologue, the subsectors that hold
// them, and the page of each.
#ifndef QUORIN_TESTS_ATLAS_FIXTURE_H_
#define QUORIN_TESTS_ATLAS_FIXTURE_H_

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render_fixture.h"
#include "test_lines.h"

// A system as the program hands it to the prologue.
struct drawn {
  int column, row;
  std::string name;
  std::string hex() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d", column, row);
    return text;
  }
  // Subsectors in reading order: rows of subsectors from the top.
  std::pair<int, int> subsector() const {
    return {(row - 1) / 10, (column - 1) / 8};
  }
};

// The systems of a PostScript map, from their blocks.
inline std::vector<drawn> systems_of(const std::string &blocks) {
  std::vector<drawn> systems;
  std::istringstream in(blocks);
  for (std::string line; std::getline(in, line);) {
    int column = 0;
    int row = 0;
    if (line.ends_with(" mapCoords ") &&
        std::sscanf(line.c_str(), "%d %d", &column, &row) == 2) {
      systems.push_back({column, row, ""});
    }
    for (const char *end : {") name ", ") nameCapitol "}) {
      if (line.starts_with("(") && line.ends_with(end)) {
        std::string text = line.substr(1, line.size() - 1 - std::strlen(end));
        std::string name;
        for (std::size_t i = 0; i < text.size(); ++i) {
          name += text[i] == '\\' ? text[++i] : text[i];
        }
        systems.back().name = name;
      }
    }
  }
  return systems;
}

// Of a PDF test fixture: the atlas of an input and what it shows.
template <class Base>
struct AtlasOf : Base {
  std::vector<drawn> systems;

  // The PDF of input, and its systems in systems.
  fs::path atlas_of(const std::string &input) {
    fs::path pdf = this->pdf_of(input);
    const std::string ps = read_file(this->dir / "map.ps");
    systems = systems_of(ps.substr(read_file(this->dir / "quorin.pro").size()));
    return pdf;
  }

  // The subsectors that hold a system, in reading order.
  std::vector<std::pair<int, int>> subsectors() const {
    std::vector<std::pair<int, int>> found;
    for (const drawn &s : systems) {
      found.push_back(s.subsector());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }

  int page_of(const drawn &s) const {
    const auto all = subsectors();
    return 2 +
           static_cast<int>(std::find(all.begin(), all.end(), s.subsector()) -
                            all.begin());
  }
};

inline std::string sector() {
  return read_file(fs::path(data_dir) / "sector.sec");
}

inline std::string line_at(int column, int row, const std::string &name) {
  system_fields f;
  f.column = column;
  f.row = row;
  f.name = name;
  return format1_line(f);
}

#endif  // QUORIN_TESTS_ATLAS_FIXTURE_H_
