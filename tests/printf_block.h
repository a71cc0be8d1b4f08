// One system's PostScript block written line by line through snprintf,
// the form that the program's appends replace: the reference that ps_map
// must match byte for byte, and what the benchmark sets it against.
#ifndef QUORIN_TESTS_PRINTF_BLOCK_H_
#define QUORIN_TESTS_PRINTF_BLOCK_H_

#include <array>
#include <cstdio>
#include <string_view>

#include "output_buffer.h"
#include "postscript.h"
#include "system_record.h"

// Formats one line and passes snprintf's result on as its length. That result is the length the
// line needs, not what was stored, so a line must stay within 63 characters. The longest one here,
// nameCapitol with 39 escaped bytes, takes 55.
template <typename... Args>
inline void printf_line(const char *format, Args... args) {
  std::array<char, 64> line;
  int n = std::snprintf(line.data(), line.size(), format, args...);
  out_write(std::string_view(line.data(), static_cast<std::size_t>(n)));
}

// The order of these writes is part of what is compared, so it has to stay the same as in ps_map.
inline void printf_block(system_record &r) {
  printf_line("%2d %2d mapCoords \n", r.column, r.row);
  if (r.zone == 'A') {
    out_write("amberZone \n");
  } else if (r.zone == 'R') {
    out_write("redZone \n");
  }
  printf_line("(%.2d%.2d) hexNumber \n", r.column, r.row);
  switch (world_of(r)) {
    case world_kind::asteroids:
      out_write("asteroids \n");
      break;
    case world_kind::desert:
      out_write("desPlnt \n");
      break;
    case world_kind::liquid:
      out_write("liqPlnt \n");
      break;
  }
  // Capitals are made in the caller's record itself, and before the escaping, which copies the
  // name as it then stands.
  if (name_is_emphasised(r)) {
    capitalize(r.name.data());
  }
  std::array<char, 40> escaped;
  std::size_t n = ps_escape(r.name.data(), escaped.data());
  escaped[n] = '\0';
  printf_line(ps_is_capital(r.remarks) ? "(%s) nameCapitol \n" : "(%s) name \n",
              escaped.data());
  // An empty profile gives a blank. The three bytes have room for a backslash, the character and
  // the terminator, so '(' becomes "\(".
  char port[3] = {r.profile[0] != '\0' ? r.profile[0] : ' ', '\0', '\0'};
  if (port[0] == '(' || port[0] == ')' || port[0] == '\\') {
    port[1] = port[0];
    port[0] = '\\';
  }
  printf_line("(%s) starPort \n", port);
  if (has_naval_base(r.base)) {
    out_write("navalBase \n");
  }
  if (has_naval_depot(r.base)) {
    out_write("navalDepot \n");
  }
  if (has_scout_base(r.base)) {
    out_write("scoutBase \n");
  }
  if (has_scout_way_station(r.base)) {
    out_write("scoutWayStation \n");
  }
  if (r.gas_giants > 0) {
    out_write("gasGiant \n");
  }
  out_write("\n");
}

#endif  // QUORIN_TESTS_PRINTF_BLOCK_H_
