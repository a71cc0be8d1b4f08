#include "metadata.h"

#include <expat.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The element whose text is wanted.
enum class target : std::uint8_t {
  none,
  name,
  x,
  y,
  subsector,
  allegiance,
  border
};

// What the parser keeps between its calls: where in the tree it is, and
// the text of the element being read.
struct reading_state {
  sector_metadata found;
  std::vector<std::string> path;  // the open elements, the root first
  std::string text;
  bool name_taken = false;
  target want = target::none;
  int subsector = -1;
};

const char *attribute(const char **attributes, std::string_view name) {
  for (const char **a = attributes; a[0] != nullptr; a += 2) {
    if (name == a[0]) {
      return a[1];
    }
  }
  return nullptr;
}

std::string text_of(const char **attributes, std::string_view name) {
  const char *value = attribute(attributes, name);
  return value != nullptr ? value : "";
}

std::optional<long> number_of(std::string_view text);

// An offset of whole sectors; none is 0.
int offset_of(const char **attributes, std::string_view name) {
  const char *value = attribute(attributes, name);
  const std::optional<long> n =
      value != nullptr ? number_of(value) : std::nullopt;
  return n && *n >= -100 && *n <= 100 ? static_cast<int>(*n) : 0;
}

published_border border_of(const char **attributes) {
  published_border b;
  b.allegiance = text_of(attributes, "Allegiance");
  b.label = text_of(attributes, "Label");
  b.label_at = parse_hex(text_of(attributes, "LabelPosition"));
  const std::string show = text_of(attributes, "ShowLabel");
  b.show_label = show != "false" && show != "False" && show != "0";
  b.colour = text_of(attributes, "Color");
  return b;
}

// A route, or none when either end is not a hex.
std::optional<published_route> route_of(const char **attributes) {
  const std::optional<hex_place> start =
      parse_hex(text_of(attributes, "Start"));
  const std::optional<hex_place> end = parse_hex(text_of(attributes, "End"));
  if (!start || !end) {
    return std::nullopt;
  }
  return published_route{.start = *start,
                         .end = *end,
                         .start_x = offset_of(attributes, "StartOffsetX"),
                         .start_y = offset_of(attributes, "StartOffsetY"),
                         .end_x = offset_of(attributes, "EndOffsetX"),
                         .end_y = offset_of(attributes, "EndOffsetY"),
                         .type = text_of(attributes, "Type"),
                         .allegiance = text_of(attributes, "Allegiance"),
                         .colour = text_of(attributes, "Color")};
}

// The hexes of a border's path, blanks between them; what is not a hex
// is passed over.
std::vector<hex_place> path_of(std::string_view text) {
  std::vector<hex_place> path;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
      break;
    }
    text.remove_prefix(start);
    const std::size_t end =
        std::min(text.find_first_of(" \t\r\n"), text.size());
    if (auto hex = parse_hex(text.substr(0, end))) {
      path.push_back(*hex);
    }
    text.remove_prefix(end);
  }
  return path;
}

// An element directly under the root is the sector's; Subsector under
// Subsectors, under the root, names a subsector.
void start_element(void *data, const char *element, const char **attributes) {
  auto &s = *static_cast<reading_state *>(data);
  s.path.emplace_back(element);
  s.text.clear();
  s.want = target::none;
  const std::string_view e = element;
  if (s.path.size() == 2) {
    if (e == "Name" && !s.name_taken &&
        attribute(attributes, "Lang") == nullptr) {
      s.want = target::name;
    } else if (e == "X") {
      s.want = target::x;
    } else if (e == "Y") {
      s.want = target::y;
    }
  } else if (s.path.size() == 3 && e == "Allegiance" &&
             s.path[1] == "Allegiances") {
    const char *code = attribute(attributes, "Code");
    if (code != nullptr) {
      s.want = target::allegiance;
      s.found.allegiances.push_back({code, {}});
    }
  } else if (s.path.size() == 3 && e == "Border" && s.path[1] == "Borders") {
    s.want = target::border;
    s.found.borders.push_back(border_of(attributes));
  } else if (s.path.size() == 3 && e == "Route" && s.path[1] == "Routes") {
    if (auto route = route_of(attributes)) {
      s.found.routes.push_back(*route);
    }
  } else if (s.path.size() == 3 && e == "Subsector" &&
             s.path[1] == "Subsectors") {
    const char *index = attribute(attributes, "Index");
    if (index != nullptr && std::strlen(index) == 1 && index[0] >= 'A' &&
        index[0] <= 'P') {
      s.want = target::subsector;
      s.subsector = index[0] - 'A';
    }
  }
}

std::optional<long> number_of(std::string_view text) {
  text = without_blanks(text);
  long n = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() ||
      text.empty()) {
    return std::nullopt;
  }
  return n;
}

void end_element(void *data, const char * /*element*/) {
  auto &s = *static_cast<reading_state *>(data);
  const std::string_view text = without_blanks(s.text);
  switch (s.want) {
    case target::none:
      break;
    case target::name:
      s.found.name = text;
      s.name_taken = true;
      break;
    case target::x:
      s.found.x = number_of(text);
      break;
    case target::y:
      s.found.y = number_of(text);
      break;
    case target::subsector:
      s.found.subsectors[static_cast<std::size_t>(s.subsector)] = text;
      break;
    case target::allegiance:
      s.found.allegiances.back().name = text;
      break;
    case target::border:
      s.found.borders.back().path = path_of(text);
      break;
  }
  s.want = target::none;
  s.text.clear();
  s.path.pop_back();
}

void character_data(void *data, const char *text, int length) {
  auto &s = *static_cast<reading_state *>(data);
  if (s.want != target::none) {
    s.text.append(text, static_cast<std::size_t>(length));
  }
}

struct parser_free {
  void operator()(XML_ParserStruct *p) const { XML_ParserFree(p); }
};

}  // namespace

metadata_reading read_metadata(std::string_view xml) {
  metadata_reading out;
  const std::unique_ptr<XML_ParserStruct, parser_free> parser(
      XML_ParserCreate(nullptr));
  if (!parser) {
    out.error = "out of memory";
    return out;
  }
  reading_state state;
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), start_element, end_element);
  XML_SetCharacterDataHandler(parser.get(), character_data);
  // Parsed in blocks that an int can count.
  constexpr std::size_t block = std::size_t{1} << 20;
  bool done = false;
  while (!done) {
    const std::size_t n = std::min(block, xml.size());
    done = n == xml.size();
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(n),
                  done ? 1 : 0) != XML_STATUS_OK) {
      out.line = XML_GetCurrentLineNumber(parser.get());
      out.column = XML_GetCurrentColumnNumber(parser.get()) + 1;
      out.error = XML_ErrorString(XML_GetErrorCode(parser.get()));
      return out;
    }
    xml.remove_prefix(n);
  }
  out.metadata = std::move(state.found);
  return out;
}

std::optional<sector_metadata> read_metadata_file(const std::string &path,
                                                  std::string_view data_name,
                                                  file_findings &findings) {
  std::ifstream in(path, std::ios::binary);
  const std::string xml{std::istreambuf_iterator<char>(in), {}};
  if (!in && !in.eof()) {
    write_finding(
        findings, finding_level::warning, 1, 1,
        "the metadata cannot be read: " + std::string(std::strerror(errno)));
    count_level(*findings.counts, finding_level::warning);
    return std::nullopt;
  }
  metadata_reading read = read_metadata(xml);
  if (!read.metadata) {
    write_finding(findings, finding_level::warning, read.line, read.column,
                  "not well-formed XML (" + read.error +
                      "): the sector's metadata is not read from it");
    count_level(*findings.counts, finding_level::warning);
    return std::nullopt;
  }
  write_note(findings, 1, 1,
             "the metadata of " + quoted(data_name) + " is read from it");
  return std::move(read.metadata);
}

std::optional<sector_metadata> metadata_for(
    std::string_view data_file, const std::optional<std::string> &named,
    std::FILE *out, finding_counts &counts) {
  std::string path = named.value_or("");
  if (path.empty()) {
    if (data_file == "-") {
      return std::nullopt;
    }
    path = metadata_path(data_file);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      return std::nullopt;
    }
  }
  file_findings findings;
  findings.name = path.c_str();
  findings.out = out;
  findings.counts = &counts;
  return read_metadata_file(path, data_file, findings);
}

std::string_view without_extension(std::string_view path) {
  const std::size_t name = path.rfind('/') + 1;  // 0 when there is no slash
  const std::size_t dot = path.rfind('.');
  return dot != std::string_view::npos && dot > name ? path.substr(0, dot)
                                                     : path;
}

std::string metadata_path(std::string_view data_path) {
  return std::string(without_extension(data_path)) + ".xml";
}
