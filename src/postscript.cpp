#include "postscript.h"

#include <array>
#include <cstring>

#include "diagnostics.h"
#include "output_buffer.h"

namespace {

constexpr const char *prologue_path = "./quorin.pro";

// Formats one line into a local buffer and hands it to the output.
template <typename... Args>
void put_line(const char *format, Args... args) {
  std::array<char, 64> line;
  int n = std::snprintf(line.data(), line.size(), format, args...);
  out_write(std::string_view(line.data(), static_cast<std::size_t>(n)));
}

// "(text) procedure \n"; the text is a name or a starport code, so the
// line fits easily.
void put_string_line(std::string_view text, std::string_view procedure) {
  std::array<char, 2 * 19 + 32> line;
  std::size_t n = 0;
  line[n++] = '(';
  n += ps_escape(text.substr(0, 19), line.data() + n);
  line[n++] = ')';
  line[n++] = ' ';
  procedure.copy(line.data() + n, procedure.size());
  n += procedure.size();
  line[n++] = ' ';
  line[n++] = '\n';
  out_write(std::string_view(line.data(), n));
}

}  // namespace

void ps_init() {
  std::FILE *file = std::fopen(prologue_path, "r");
  if (file == nullptr) {
    fail_errno(prologue_path);
  }
  ps_copy_prologue(file, prologue_path);
  std::fclose(file);
}

void ps_copy_prologue(std::FILE *file, const char *name) {
  std::array<char, 1 << 16> block;
  while (std::size_t n = std::fread(block.data(), 1, block.size(), file)) {
    out_write(std::string_view(block.data(), n));
  }
  if (std::ferror(file) != 0) {
    fail_errno(name);
  }
}

std::size_t ps_escape(std::string_view text, char *out) {
  std::size_t n = 0;
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') {
      out[n++] = '\\';
    }
    out[n++] = c;
  }
  return n;
}

bool ps_is_capital(const char *remarks) {
  const char *c = std::strchr(remarks, 'C');
  return c != nullptr &&
         (c[1] == 'a' || c[1] == 'A' || c[1] == 'x' || c[1] == 'X');
}

void ps_map(system_record &record) {
  put_line("%2d %2d mapCoords \n", record.column, record.row);
  if (record.zone == 'A') {
    out_write("amberZone \n");
  } else if (record.zone == 'R') {
    out_write("redZone \n");
  }
  put_line("(%.2d%.2d) hexNumber \n", record.column, record.row);
  switch (world_of(record)) {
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
  if (name_is_emphasised(record)) {
    capitalize(record.name.data());
  }
  put_string_line(record.name.data(), ps_is_capital(record.remarks.data())
                                          ? "nameCapitol"
                                          : "name");
  // An empty profile shows a blank starport, not a zero byte.
  char port = record.profile[0] != '\0' ? record.profile[0] : ' ';
  put_string_line(std::string_view(&port, 1), "starPort");
  if (has_naval_base(record.base)) {
    out_write("navalBase \n");
  }
  if (has_naval_depot(record.base)) {
    out_write("navalDepot \n");
  }
  if (has_scout_base(record.base)) {
    out_write("scoutBase \n");
  }
  if (has_scout_way_station(record.base)) {
    out_write("scoutWayStation \n");
  }
  if (record.gas_giants > 0) {
    out_write("gasGiant \n");
  }
  out_write("\n");
}

void ps_finish() {
  out_write("showpage \n");
  out_flush();
}
