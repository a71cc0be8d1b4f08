#include "metadata.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// What the parser keeps between its calls: where in the tree it is, and
// the text of the element being read.
struct reading_state {
  sector_metadata found;
  std::vector<std::string> path;  // the open elements, the root first
  std::string text;
  bool name_taken = false;
  // The element whose text is wanted, or none.
  enum class target : std::uint8_t { none, name, x, y, subsector } want{};
  int subsector = -1;
};

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

const char *attribute(const char **attributes, std::string_view name) {
  for (const char **a = attributes; a[0] != nullptr; a += 2) {
    if (name == a[0]) {
      return a[1];
    }
  }
  return nullptr;
}

// An element directly under the root is the sector's; Subsector under
// Subsectors, under the root, names a subsector.
void start_element(void *data, const char *element, const char **attributes) {
  auto &s = *static_cast<reading_state *>(data);
  s.path.emplace_back(element);
  s.text.clear();
  s.want = reading_state::target::none;
  const std::string_view e = element;
  if (s.path.size() == 2) {
    if (e == "Name" && !s.name_taken &&
        attribute(attributes, "Lang") == nullptr) {
      s.want = reading_state::target::name;
    } else if (e == "X") {
      s.want = reading_state::target::x;
    } else if (e == "Y") {
      s.want = reading_state::target::y;
    }
  } else if (s.path.size() == 3 && e == "Subsector" &&
             s.path[1] == "Subsectors") {
    const char *index = attribute(attributes, "Index");
    if (index != nullptr && std::strlen(index) == 1 && index[0] >= 'A' &&
        index[0] <= 'P') {
      s.want = reading_state::target::subsector;
      s.subsector = index[0] - 'A';
    }
  }
}

std::optional<long> number_of(std::string_view text) {
  text = trimmed(text);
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
  const std::string_view text = trimmed(s.text);
  switch (s.want) {
    case reading_state::target::none:
      break;
    case reading_state::target::name:
      s.found.name = text;
      s.name_taken = true;
      break;
    case reading_state::target::x:
      s.found.x = number_of(text);
      break;
    case reading_state::target::y:
      s.found.y = number_of(text);
      break;
    case reading_state::target::subsector:
      s.found.subsectors[static_cast<std::size_t>(s.subsector)] = text;
      break;
  }
  s.want = reading_state::target::none;
  s.text.clear();
  s.path.pop_back();
}

void character_data(void *data, const char *text, int length) {
  auto &s = *static_cast<reading_state *>(data);
  if (s.want != reading_state::target::none) {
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

std::string_view without_extension(std::string_view path) {
  const std::size_t name = path.rfind('/') + 1;  // 0 when there is no slash
  const std::size_t dot = path.rfind('.');
  return dot != std::string_view::npos && dot > name ? path.substr(0, dot)
                                                     : path;
}

std::string metadata_path(std::string_view data_path) {
  return std::string(without_extension(data_path)) + ".xml";
}
