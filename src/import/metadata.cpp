/*
 * Turns a sector's metadata XML into a sector_metadata, with notes on what will be drawn otherwise
 * than it says. metadata_for picks the path, read_metadata_file loads the file and reports
 * findings, and read_metadata runs expat over the text in memory. Expat calls start_element,
 * character_data and end_element in document order, and these share one reading_state: the start
 * chooses which text is wanted, the end stores it. Colours, styles and widths are settled by
 * resolve_looks only after the parse, because the stylesheet may stand after the borders and
 * routes that it governs.
 */
#include "metadata.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "subsector.h"

namespace {

// The element whose text is wanted.
enum class target : std::uint8_t {
  none,
  name,
  x,
  y,
  subsector,
  allegiance,
  border,
  stylesheet
};

// What is drawn otherwise than the metadata says, by kind: how many,
// and the first, with its line.
struct drawn_otherwise {
  std::size_t count = 0;
  std::size_t line = 0;
  std::string first{};

  void add(std::size_t at, std::string_view what) {
    // The count is compared before it grows, so only the first call stores its line and text;
    // later ones are merely counted.
    if (count++ == 0) {
      line = at;
      first = what;
    }
  }
};

// What the parser keeps between its calls: where in the tree it is, and
// the text of the element being read.
struct reading_state {
  // Borrowed from the unique_ptr in read_metadata, and used only to ask for the current line.
  XML_Parser parser = nullptr;
  sector_metadata found;
  std::vector<std::string> path;  // the open elements, the root first
  std::string text;
  bool name_taken = false;                 // by a Name without a language
  std::string first_name{};                // the first Name of any language
  bool in_language = false;                // the element read has a language
  std::array<bool, 16> subsector_taken{};  // by one without a language
  // One value, not a stack: a child element resets it, so a parent that holds a child element gets
  // nothing stored at its own end.
  target want = target::none;
  // Set together with target::subsector, and read only while that is wanted; it indexes the arrays
  // of 16.
  int subsector = -1;
  std::string stylesheet{};
  std::size_t stylesheet_line = 0;
  drawn_otherwise unread_looks{};  // styles and widths that say nothing
  drawn_otherwise unread_place{};  // an X or a Y that is no whole number
};

// The line of the event that expat is handling now, so it has to be asked for inside a handler;
// borders and routes store it for notes made after the parse.
std::size_t line_of(const reading_state &s) {
  return XML_GetCurrentLineNumber(s.parser);
}

// Expat passes names and values in turn, ended by a null pointer, hence the steps of two. The
// value returned is expat's own and lasts only for the handler call, so callers copy it or use it
// at once.
const char *attribute(const char **attributes, std::string_view name) {
  for (const char **a = attributes; a[0] != nullptr; a += 2) {
    if (name == a[0]) {
      return a[1];
    }
  }
  return nullptr;
}

// An absent attribute and an empty one come out alike; where the difference matters, as for Lang
// and Code, attribute is called directly.
std::string text_of(const char **attributes, std::string_view name) {
  const char *value = attribute(attributes, name);
  return value != nullptr ? value : "";
}

// Declared ahead of its definition because offset_of needs it.
std::optional<long> number_of(std::string_view text);

// An offset of whole sectors; none is 0.
int offset_of(const char **attributes, std::string_view name) {
  const char *value = attribute(attributes, name);
  const std::optional<long> n =
      value != nullptr ? number_of(value) : std::nullopt;
  // Out of range is treated as absent, not clamped: "-1" gives -1, but "150" gives 0 and not 100.
  return n && *n >= -100 && *n <= 100 ? static_cast<int>(*n) : 0;
}

// The look that an element's own Color, Style and Width give.
line_look look_given(const char **attributes) {
  return {read_colour(text_of(attributes, "Color")),
          read_style(text_of(attributes, "Style")),
          read_width(text_of(attributes, "Width"))};
}

// A Style or Width that says nothing that is read, or none.
std::string unread_line_attribute(const char **attributes) {
  for (const char *name : {"Style", "Width"}) {
    const std::string value = text_of(attributes, name);
    const bool read = std::string_view(name) == "Style"
                          ? read_style(value).has_value()
                          : read_width(value).has_value();
    // Blank counts as not given. Style is tried before Width, so an element with both unreadable
    // is noted once, by its Style.
    if (!without_blanks(value).empty() && !read) {
      return std::string(name) + "=" + value;
    }
  }
  return {};
}

published_border border_of(const char **attributes) {
  published_border b;
  b.allegiance = text_of(attributes, "Allegiance");
  b.label = text_of(attributes, "Label");
  b.label_at = parse_hex(text_of(attributes, "LabelPosition"));
  const std::string show = text_of(attributes, "ShowLabel");
  // The label shows unless one of these three spellings forbids it; an absent attribute gives ""
  // and so shows it.
  b.show_label = show != "false" && show != "False" && show != "0";
  b.colour = text_of(attributes, "Color");
  b.look = look_given(attributes);
  return b;
}

// A route, or none when either end is not a hex.
std::optional<published_route> route_of(const char **attributes) {
  const std::optional<hex_place> start =
      parse_hex(text_of(attributes, "Start"));
  const std::optional<hex_place> end = parse_hex(text_of(attributes, "End"));
  // Both ends must parse, as a route with one end cannot be drawn; start_element then stores
  // nothing for it.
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
                         .colour = text_of(attributes, "Color"),
                         .look = look_given(attributes)};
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
    // find_first_of gives npos for the last word, and min turns that into the rest of the text.
    // For "0101 0102" the first round takes four characters, the second trims the blank and takes
    // the last four, and the loop ends on the empty rest.
    const std::size_t end =
        std::min(text.find_first_of(" \t\r\n"), text.size());
    if (auto hex = parse_hex(text.substr(0, end))) {
      path.push_back(*hex);
    }
    text.remove_prefix(end);
  }
  return path;
}

void note_unread_look(reading_state &s, const char **attributes) {
  const std::string unread = unread_line_attribute(attributes);
  if (!unread.empty()) {
    s.unread_looks.add(line_of(s), unread);
  }
}

// An element directly under the root is the sector's; Subsector under
// Subsectors, under the root, names a subsector.
void start_element(void *data, const char *element, const char **attributes) {
  auto &s = *static_cast<reading_state *>(data);
  // Pushed for every element, wanted or not, since end_element pops once for each. Size 2
  // therefore means directly under the root, and size 3 one level further down.
  s.path.emplace_back(element);
  s.text.clear();
  s.want = target::none;
  const std::string_view e = element;
  // A child overwrites this too, but it also clears want, so the parent's end never acts on the
  // child's value.
  s.in_language = attribute(attributes, "Lang") != nullptr;
  if (s.path.size() == 2) {
    if (e == "Name") {
      s.want = target::name;
    } else if (e == "Stylesheet") {
      s.want = target::stylesheet;
      s.stylesheet_line = line_of(s);
    } else if (e == "X") {
      s.want = target::x;
    } else if (e == "Y") {
      s.want = target::y;
    }
  } else if (s.path.size() == 3 && e == "Allegiance" &&
             s.path[1] == "Allegiances") {
    const char *code = attribute(attributes, "Code");
    // Without a code the name could not be looked up, so no entry is made. With one, the entry is
    // added now and end_element fills in its name; no other can be added in between, because
    // elements inside this one lie deeper than size 3.
    if (code != nullptr) {
      s.want = target::allegiance;
      s.found.allegiances.push_back({code, {}});
    }
  } else if (s.path.size() == 3 && e == "Border" && s.path[1] == "Borders") {
    s.want = target::border;
    // Added at the start tag, while the attributes are at hand; the path is the element's text and
    // follows in end_element.
    s.found.borders.push_back(border_of(attributes));
    note_unread_look(s, attributes);
    s.found.borders.back().line = line_of(s);
  } else if (s.path.size() == 3 && e == "Route" && s.path[1] == "Routes") {
    note_unread_look(s, attributes);
    // A route is wholly in its attributes, so want stays none and its text is ignored.
    if (auto route = route_of(attributes)) {
      route->line = line_of(s);
      s.found.routes.push_back(*route);
    }
  } else if (s.path.size() == 3 && e == "Subsector" &&
             s.path[1] == "Subsectors") {
    const char *letter = attribute(attributes, "Index");
    if (const auto index =
            letter != nullptr ? subsector_named(letter) : std::nullopt) {
      s.want = target::subsector;
      s.subsector = static_cast<int>(*index);
    }
  }
}

// A whole number with nothing else but blanks around it. from_chars takes a minus but no plus, and
// reports overflow as an error; the check on end refuses a partial reading, so "-3" gives -3 while
// "3.5" and "12a" give none.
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
  // A view into s.text, so each case must copy what it keeps before the clear below.
  const std::string_view text = without_blanks(s.text);
  switch (s.want) {
    case target::none:
      break;
    case target::name:
      // The name without a language; else the first; an empty one is
      // none.
      if (text.empty()) {
        break;
      }
      // With a Name in some language followed by one without, the first goes to first_name and the
      // second to found.name; read_metadata falls back on first_name only if name_taken is still
      // false.
      if (!s.in_language && !s.name_taken) {
        s.found.name = text;
        s.name_taken = true;
      } else if (s.first_name.empty()) {
        s.first_name = text;
      }
      break;
    case target::stylesheet:
      // Text of several Stylesheet elements is joined, blanks kept, and read as one sheet after
      // the parse.
      s.stylesheet += s.text;
      break;
    case target::x:
    case target::y: {
      std::optional<long> &place = s.want == target::x ? s.found.x : s.found.y;
      // Assigned even when it fails, so a later unreadable X or Y clears an earlier good one.
      place = number_of(text);
      if (!place) {
        s.unread_place.add(line_of(s), text);
      }
      break;
    }
    case target::subsector: {
      const auto i = static_cast<std::size_t>(s.subsector);
      // The name without a language; else the first.
      if (!text.empty() && !s.subsector_taken[i] &&
          (!s.in_language || s.found.subsectors[i].empty())) {
        // A name with a language goes only into an empty place, and leaves it open to be replaced.
        // One without a language replaces it and closes the place, so later names change nothing.
        s.found.subsectors[i] = text;
        s.subsector_taken[i] = !s.in_language;
      }
      break;
    }
    case target::allegiance:
      // The last entry is the one that this element's start tag added.
      s.found.allegiances.back().name = text;
      break;
    case target::border:
      s.found.borders.back().path = path_of(text);
      break;
  }
  // Back to none, so that text between this end tag and the next start tag is not collected.
  s.want = target::none;
  s.text.clear();
  s.path.pop_back();
}

// Expat may hand over one run of text in several calls, and the text has no terminating NUL, so it
// is appended by length.
void character_data(void *data, const char *text, int length) {
  auto &s = *static_cast<reading_state *>(data);
  if (s.want != target::none) {
    s.text.append(text, static_cast<std::size_t>(length));
  }
}

// A look as it is drawn: its own over the stylesheet's, its colour as
// it shows on white paper.
void resolve_look(line_look &look, const line_look &sheet,
                  std::string_view given, std::size_t line,
                  drawn_otherwise &unknown, drawn_otherwise &light) {
  // A Color was given but read_colour made nothing of it. A blank one is not reported.
  if (!without_blanks(given).empty() && !look.colour) {
    unknown.add(line, given);
  }
  // Taken before the merge, after which the colour may be the stylesheet's and its origin can no
  // longer be told.
  const bool own = look.colour.has_value();
  look = over(sheet, look);
  if (look.colour && luminance(*look.colour) > too_light) {
    // Room for "#", six digits and the NUL: red 255, green 255, blue 0 gives "#ffff00". It is
    // written before the colour is darkened, so the note names the colour as it was asked for.
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%02x%02x%02x", look.colour->red,
                  look.colour->green, look.colour->blue);
    // The published words where the colour is the element's own, else the digits, since the words
    // then did not supply it.
    light.add(line, own ? given : std::string_view(hex.data()));
    look.colour = on_paper(*look.colour);
  }
}

// The borders' and routes' looks, with the notes on what is drawn
// otherwise than said.
void resolve_looks(reading_state &s, std::vector<metadata_note> &notes) {
  // Needs the whole stylesheet text, so it runs after the last block is parsed.
  const stylesheet sheet = read_stylesheet(s.stylesheet);
  drawn_otherwise unknown;
  drawn_otherwise light;
  for (published_border &b : s.found.borders) {
    // Borders are looked up in the stylesheet by allegiance, routes below by type. Both loops add
    // to the same two tallies, so one note covers borders and routes together.
    resolve_look(b.look, look_of(sheet, false, b.allegiance), b.colour, b.line,
                 unknown, light);
  }
  for (published_route &r : s.found.routes) {
    resolve_look(r.look, look_of(sheet, true, r.type), r.colour, r.line,
                 unknown, light);
  }
  const auto colours = [](std::size_t n) {
    return plural(n, "colour is", "colours are");
  };
  if (unknown.count > 0) {
    notes.push_back(
        {unknown.line,
         colours(unknown.count) +
             " neither a CSS colour name nor #RGB or #RRGGBB, " +
             (unknown.count == 1 ? "" : "the first ") + quoted(unknown.first) +
             ": their lines are drawn in the stylesheet's colour where it "
             "gives one, else in quorin's own"});
  }
  const drawn_otherwise &unread = s.unread_looks;
  if (unread.count > 0) {
    notes.push_back(
        {unread.line,
         plural(unread.count, "style or width is", "styles or widths are") +
             " neither solid, dashed nor dotted, nor a number above 0 up to "
             "10, " +
             (unread.count == 1 ? "" : "the first ") + quoted(unread.first) +
             ": the stylesheet's, else the usual, is drawn"});
  }
  if (light.count > 0) {
    notes.push_back(
        {light.line,
         colours(light.count) + " too light to show on white paper, " +
             (light.count == 1 ? "" : "the first ") + quoted(light.first) +
             ": they are drawn darker, in the same hue"});
  }
  if (sheet.passed_over > 0) {
    notes.push_back(
        {s.stylesheet_line,
         "the stylesheet has " +
             plural(sheet.passed_over, "rule or declaration that is",
                    "rules or declarations that are") +
             " not of the colour, style or width of borders and routes, " +
             (sheet.passed_over == 1 ? "" : "the first ") +
             quoted(sheet.first_passed) + ": they are passed over"});
  }
}

// Lets unique_ptr free the parser on every return from read_metadata, the early ones included.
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
  state.parser = parser.get();
  // Expat hands this pointer to each handler as data; state must stay in place until parsing is
  // done.
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), start_element, end_element);
  XML_SetCharacterDataHandler(parser.get(), character_data);
  // Parsed in blocks that an int can count.
  constexpr std::size_t block = std::size_t{1} << 20;
  bool done = false;
  while (!done) {
    // The block that takes all that is left is marked final. 2.5 MiB goes as 1, 1 and 0.5 MiB, and
    // exactly 1 MiB as one final block. An empty text still makes one final call of length 0,
    // which expat refuses as having no element.
    const std::size_t n = std::min(block, xml.size());
    done = n == xml.size();
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(n),
                  done ? 1 : 0) != XML_STATUS_OK) {
      out.line = XML_GetCurrentLineNumber(parser.get());
      // Expat counts lines from 1 but columns from 0.
      out.column = XML_GetCurrentColumnNumber(parser.get()) + 1;
      out.error = XML_ErrorString(XML_GetErrorCode(parser.get()));
      // metadata is left empty, so what was gathered before the error is dropped and no half-read
      // sector is returned.
      return out;
    }
    xml.remove_prefix(n);
  }
  if (!state.name_taken) {
    state.found.name = state.first_name;
  }
  resolve_looks(state, out.notes);
  if (const drawn_otherwise &p = state.unread_place; p.count > 0) {
    out.notes.push_back(
        {p.line, "the sector's X or Y " + quoted(p.first) +
                     " is not a whole number: the sector has no place"});
  }
  // Moved last, as the steps above still work on state.found.
  out.metadata = std::move(state.found);
  return out;
}

namespace {

// Reads a whole file of at most max bytes into text; errno, or EFBIG for a
// longer one, or 0.
int read_whole(const std::string &path, std::size_t max, std::string &text) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  int error = 0;
  std::array<char, 1 << 16> block;
  for (;;) {
    const ssize_t n = read(fd, block.data(), block.size());
    // A signal interrupted the read before any byte came; this is no failure, so it is tried
    // again.
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      error = n < 0 ? errno : 0;
      break;
    }
    // Checked before appending, so text never grows beyond max, and a file of exactly max bytes is
    // accepted. The size is counted as it is read, which also stops a stream that has no end.
    if (text.size() + static_cast<std::size_t>(n) > max) {
      error = EFBIG;
      break;
    }
    text.append(block.data(), static_cast<std::size_t>(n));
  }
  // The error was saved before this, since close may change errno.
  close(fd);
  return error;
}

}  // namespace

metadata_found read_metadata_file(const std::string &path,
                                  std::string_view data_name, bool named,
                                  file_findings &findings) {
  std::string xml;
  if (const int error = read_whole(path, metadata_max, xml); error != 0) {
    // A file that the user named must be readable; one merely found beside the data may fail with
    // a warning. Too large is an error either way.
    const bool failed = named || error == EFBIG;
    const finding_level level =
        failed ? finding_level::error : finding_level::warning;
    write_finding(findings, level, 1, 1,
                  error == EFBIG
                      ? "the metadata holds more than " +
                            std::to_string(metadata_max >> 20) +
                            " MiB, more than any sector's: it is not read"
                      : "the metadata cannot be read: " +
                            std::string(std::strerror(error)));
    count_level(*findings.counts, level);
    return {std::nullopt, failed};
  }
  metadata_reading read = read_metadata(xml);
  // Only a warning, even for a named file: failed stays false, and run_import, still without
  // metadata, asks again with its next data file.
  if (!read.metadata) {
    write_finding(findings, finding_level::warning, read.line, read.column,
                  "not well-formed XML (" + read.error +
                      "): the sector's metadata is not read from it");
    count_level(*findings.counts, finding_level::warning);
    return {};
  }
  write_note(findings, 1, 1,
             "the metadata of " + quoted(data_name) + " is read from it");
  for (const metadata_note &n : read.notes) {
    write_note(findings, n.line, 1, n.text);
  }
  return {std::move(read.metadata), false};
}

metadata_found metadata_for(std::string_view data_file,
                            const std::optional<std::string> &named,
                            std::FILE *out, finding_counts &counts) {
  std::string path = named.value_or("");
  if (path.empty()) {
    // Standard input has no path to look beside.
    if (data_file == "-") {
      return {};
    }
    path = metadata_path(data_file);
    struct stat info {};
    // No file beside the data is the ordinary case and passes without a finding. Directories and
    // devices are passed over in the same way.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      return {};
    }
  }
  file_findings findings;
  // Points into path, which must not change or go away while findings is in use.
  findings.name = path.c_str();
  findings.out = out;
  findings.counts = &counts;
  return read_metadata_file(path, data_file, named.has_value(), findings);
}

std::string_view without_extension(std::string_view path) {
  const std::size_t name = path.rfind('/') + 1;  // 0 when there is no slash
  const std::size_t dot = path.rfind('.');
  // The dot must lie beyond the name's first character. In "maps.d/ostry" the dot is in the
  // directory, and in "maps/.ostry" it begins the name, so both come back whole; "ostry.old.tab"
  // loses only ".tab".
  return dot != std::string_view::npos && dot > name ? path.substr(0, dot)
                                                     : path;
}

std::string file_stem(std::string_view path) {
  if (path == "-") {
    return "standard input";
  }
  const std::string_view stem = without_extension(path);
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole stem is kept.
  return std::string(stem.substr(stem.rfind('/') + 1));
}

// Only the last extension is replaced, so "ostry.tab" and "ostry.txt" share "ostry.xml".
std::string metadata_path(std::string_view data_path) {
  return std::string(without_extension(data_path)) + ".xml";
}
