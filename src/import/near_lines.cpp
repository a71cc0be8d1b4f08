#include "near_lines.h"

#include <algorithm>
#include <cmath>

#include "borders.h"
#include "subsector.h"

namespace {

// A hex's centre in hex radii, y downward: an even column stands half a
// hex lower.
struct point {
  double x, y;
};
point centre_of(int column, int row) {
  const double root3 = std::sqrt(3.0);
  return {1.5 * column, root3 * (row + (column % 2 == 0 ? 0.5 : 0.0))};
}

double distance_to_segment(point p, point a, point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 == 0 ? 0
                   : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2,
                                0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool in_sector(hex_place h) {
  return h.column >= 1 && h.column <= sector_columns && h.row >= 1 &&
         h.row <= sector_rows;
}

}  // namespace

std::vector<hex_place> hexes_near_lines(const sector_metadata &metadata,
                                        const std::vector<trade_line> &trade) {
  // By column then row, from 0101.
  const auto index = [](int column, int row) {
    return static_cast<std::size_t>((column - 1) * sector_rows + row - 1);
  };
  std::vector<bool> near(index(sector_columns, sector_rows) + 1);
  const auto mark = [&](hex_place h) {
    if (in_sector(h)) {
      near[index(h.column, h.row)] = true;
    }
  };
  // A border's line has a width, and the words of the hexes on either
  // side of it reach close to their sides.
  for (const published_border &b : metadata.borders) {
    for (const hex_side &s : region_edges(b.path)) {
      mark(s.hex);
      mark(neighbour(s.hex, s.direction));
    }
  }
  // A route's words may reach a hex's radius from its line.
  const auto mark_along = [&](hex_place from, hex_place to) {
    const point a = centre_of(from.column, from.row);
    const point b = centre_of(to.column, to.row);
    for (int c = std::max(1, std::min(from.column, to.column) - 1);
         c <= std::min(sector_columns, std::max(from.column, to.column) + 1);
         ++c) {
      for (int row = std::max(1, std::min(from.row, to.row) - 1);
           row <= std::min(sector_rows, std::max(from.row, to.row) + 1);
           ++row) {
        if (distance_to_segment(centre_of(c, row), a, b) < 1.0) {
          mark({c, row});
        }
      }
    }
  };
  for (const published_route &r : metadata.routes) {
    mark_along({r.start.column + r.start_x * sector_columns,
                r.start.row + r.start_y * sector_rows},
               {r.end.column + r.end_x * sector_columns,
                r.end.row + r.end_y * sector_rows});
  }
  for (const trade_line &t : trade) {
    mark_along(t.from, t.to);
  }
  std::vector<hex_place> hexes;
  for (int c = 1; c <= sector_columns; ++c) {
    for (int row = 1; row <= sector_rows; ++row) {
      if (near[index(c, row)]) {
        hexes.push_back({c, row});
      }
    }
  }
  return hexes;
}
