#include "borders.h"

#include <algorithm>
#include <cmath>

namespace {

// A hex's centre in hex radii, x to the right and y downward: columns
// 1.5 apart, rows root 3 apart, even columns half a row lower.
struct point {
  double x, y;
};

point centre(hex_place h) {
  const double root3 = std::sqrt(3.0);
  return {1.5 * h.column, root3 * h.row + (h.column % 2 == 0 ? root3 / 2 : 0)};
}

// Whether a point lies inside a polygon, by the even-odd rule: a ray to
// the right crosses its sides an odd number of times.
bool inside_polygon(point p, std::span<const point> polygon) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const point a = polygon[i];
    const point b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) &&
        p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      in = !in;
    }
  }
  return in;
}

bool in_sector(hex_place h) {
  return h.column >= 1 && h.column <= sector_columns && h.row >= 1 &&
         h.row <= sector_rows;
}

}  // namespace

hex_place neighbour(hex_place hex, int direction) {
  const hex_step &s = hex_steps[static_cast<std::size_t>(direction)];
  return hex.column % 2 != 0
             ? hex_place{hex.column + s.odd_column, hex.row + s.odd_row}
             : hex_place{hex.column + s.even_column, hex.row + s.even_row};
}

std::vector<hex_side> region_edges(std::span<const hex_place> path) {
  std::vector<hex_side> sides;
  if (path.empty()) {
    return sides;
  }
  std::vector<point> polygon;
  polygon.reserve(path.size());
  for (const hex_place &h : path) {
    polygon.push_back(centre(h));
  }
  // Which of the sector's hexes the region holds, column by column.
  std::array<std::array<bool, sector_rows + 1>, sector_columns + 1> in{};
  for (int c = 1; c <= sector_columns; ++c) {
    for (int r = 1; r <= sector_rows; ++r) {
      const hex_place h{c, r};
      in[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] =
          std::find(path.begin(), path.end(), h) != path.end() ||
          inside_polygon(centre(h), polygon);
    }
  }
  const auto holds = [&](hex_place h) {
    return in[static_cast<std::size_t>(h.column)]
             [static_cast<std::size_t>(h.row)];
  };
  for (int c = 1; c <= sector_columns; ++c) {
    for (int r = 1; r <= sector_rows; ++r) {
      const hex_place h{c, r};
      if (!holds(h)) {
        continue;
      }
      for (int d = 0; d < 6; ++d) {
        const hex_place n = neighbour(h, d);
        if (in_sector(n) && !holds(n)) {
          sides.push_back({h, d});
        }
      }
    }
  }
  return sides;
}
