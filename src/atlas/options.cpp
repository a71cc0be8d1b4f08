/*
 * Turns the command line into atlas_options, or into one message that says what is wrong.
 * read_atlas_arguments lets getopt_long split the words into codes; its loop sets the plain flags,
 * and take_value checks and stores the options that have a value. The messages for a missing value
 * and for a bad one share the table option_takes. Reading stops at the first error, at help or at
 * version, and later arguments are then not looked at. The checks that need the list of files come
 * after the loop.
 */
#include "options.h"

#include <getopt.h>

#include <array>
#include <string_view>

#include "findings.h"
#include "subsector.h"

namespace {

// The long options' codes, beyond the characters of the short ones.
enum option_code : int {
  // Starting at 256 keeps these codes apart from the short options, which getopt_long returns as
  // their characters, 'h' and 'o'.
  paper_option = 256,
  title_option,
  overview_option,
  from_option,
  subsector_option,
  hexes_option,
  one_sector_option,
  metadata_option,
  no_metadata_option,
  subsector_name_option,
  no_data_pages_option,
  no_allegiances_option,
  trade_routes_option,
  help_option,
  version_option,
};

// The code in each row is what getopt_long returns, since the flag pointer is null. The row of
// nulls at the end is how getopt_long knows where the table stops. A new option needs a row here
// and a branch in read_atlas_arguments, or, with a value, a case in take_value and a row in
// option_takes.
constexpr std::array<option, 16> long_options = {{
    {"paper", required_argument, nullptr, paper_option},
    {"title", required_argument, nullptr, title_option},
    {"overview-only", no_argument, nullptr, overview_option},
    {"from", required_argument, nullptr, from_option},
    {"subsector", required_argument, nullptr, subsector_option},
    {"hexes", required_argument, nullptr, hexes_option},
    {"one-sector", no_argument, nullptr, one_sector_option},
    {"metadata", required_argument, nullptr, metadata_option},
    {"no-metadata", no_argument, nullptr, no_metadata_option},
    {"subsector-name", required_argument, nullptr, subsector_name_option},
    {"no-data-pages", no_argument, nullptr, no_data_pages_option},
    {"no-allegiances", no_argument, nullptr, no_allegiances_option},
    {"trade-routes", no_argument, nullptr, trade_routes_option},
    {"help", no_argument, nullptr, help_option},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
}};

// What each option that has a value takes, once for every message.
struct takes {
  int code;
  std::string_view words;
};
constexpr std::array<takes, 8> option_takes = {{
    {paper_option, "--paper takes A4, Letter or common"},
    {title_option, "--title takes the atlas's title"},
    {from_option, "--from takes tab, columns, old or quorin"},
    {subsector_option, "--subsector takes a letter from A to P"},
    {hexes_option, "--hexes takes a rectangle of hexes, as 0911-1620"},
    {metadata_option, "--metadata takes the name of a metadata file"},
    {subsector_name_option,
     "--subsector-name takes a letter from A to P, '=' and the name, as "
     "F=Tamsin"},
    {'o', "-o takes the name of the PDF"},
}};

// What an option takes, as when it lacks its value.
std::string lacks_value(int code) {
  for (const takes &t : option_takes) {
    if (t.code == code) {
      return std::string(t.words);
    }
  }
  // Reached when a code has no row in option_takes, so that the message is still not empty; an
  // empty one would be taken for success.
  return "an option lacks its value";
}

// What an option takes, and what it was given instead.
std::string not_this(int code, std::string_view value) {
  // For --paper with B5 the message is the option's words, then ", not " and the value quoted. An
  // empty value is put into words, as quotes around nothing are easy to miss.
  return lacks_value(code) +
         (value.empty() ? ", not an empty one" : ", not " + quoted(value));
}

// Reads one option's value into options; an error when it is bad.
std::string take_value(int code, std::string_view value,
                       atlas_options &options) {
  switch (code) {
    case paper_option:
      for (std::string_view paper : {"A4", "Letter", "common"}) {
        // What is stored is the spelling of this list and not the user's, so "a4" becomes "A4" and
        // later code has three spellings to compare.
        if (same_in_any_case(value, paper)) {
          options.paper = paper;
          return {};
        }
      }
      return not_this(code, value);
    case title_option:
      options.title = value;
      return {};
    case from_option:
      options.import.from = layout_named(value);
      return options.import.from ? "" : not_this(code, value);
    case subsector_option:
      if (const auto index = subsector_named(value)) {
        // The index counts from 0, so 5 becomes 'F'.
        options.import.subsector = static_cast<char>('A' + *index);
        return {};
      }
      return not_this(code, value);
    case hexes_option:
      options.import.hexes = parse_hexes(value);
      // A value can fail in two ways, each with its own message: it does not read as a rectangle
      // at all, or it reads as one but is_upright refuses it.
      if (!options.import.hexes) {
        return not_this(code, value);
      }
      return is_upright(*options.import.hexes) ? "" : holds_no_hex(value);
    case metadata_option:
      if (value.empty()) {
        return not_this(code, value);
      }
      options.metadata = value;
      return {};
    case subsector_name_option: {
      // "F=Tamsin" has its '=' at 1, so "F" gives the index and "Tamsin" the name. With no '=' the
      // substr takes the whole value, and a bare "F" would pass as a letter; the test for npos
      // refuses it.
      const std::size_t equals = value.find('=');
      const auto index = subsector_named(value.substr(0, equals));
      if (!index || equals == std::string_view::npos) {
        return not_this(code, value);
      }
      // The first '=' is the one that splits, so a name may hold others. "F=" stores an empty
      // name, and a letter given twice keeps its last name.
      options.subsector_names[*index] = value.substr(equals + 1);
      return {};
    }
    case 'o':
      if (value.empty()) {
        return not_this(code, value);
      }
      options.output = value;
      return {};
    default:
      break;
  }
  return {};
}

}  // namespace

read_options read_atlas_arguments(int argc, char **argv) {
  read_options read;
  atlas_options &options = read.options;
  opterr = 0;  // the messages are this program's own
  optind = 1;
  // Options anywhere among the files, as the GNU tools take them.
  for (;;) {
    const int code =
        getopt_long(argc, argv, ":ho:", long_options.data(), nullptr);
    if (code == -1) {
      break;
    }
    if (code == '?') {
      // A letter of a cluster, "-x" of "-xy", or a long option as given.
      const bool letter = optopt > 0 && optopt < 128;
      const std::string given =
          letter ? std::string("-") + static_cast<char>(optopt)
                 : std::string(argv[optind - 1]);
      read.error =
          "unknown option " + quoted(given) + "; --help lists the options";
      return read;
    }
    if (code == ':') {
      // Here optopt is the code of the option that lacks its value, long or short, which is what
      // option_takes is searched by.
      read.error = lacks_value(optopt);
      return read;
    }
    // Returns at once, so "--help --bogus" gives the help, while "--bogus --help" gives the error.
    if (code == help_option || code == 'h') {
      options.help = true;
      return read;
    }
    if (code == version_option) {
      options.version = true;
      return read;
    }
    if (code == overview_option) {
      options.overview_only = true;
      continue;
    }
    if (code == trade_routes_option) {
      options.trade_routes = true;
      continue;
    }
    if (code == one_sector_option || code == no_metadata_option ||
        code == no_data_pages_option || code == no_allegiances_option) {
      // One step serves the four flags: each keeps what it had unless the code is its own. With
      // --no-data-pages, data_pages turns false and the other three stay as they were, so the
      // order of the options does not matter.
      options.one_sector = options.one_sector || code == one_sector_option;
      options.no_metadata = options.no_metadata || code == no_metadata_option;
      options.data_pages = options.data_pages && code != no_data_pages_option;
      options.allegiances =
          options.allegiances && code != no_allegiances_option;
      continue;
    }
    // The codes that come this far belong to options with a required value, so optarg is set. A
    // new flag must be handled above this line.
    read.error = take_value(code, optarg, options);
    if (!read.error.empty()) {
      return read;
    }
  }
  // getopt_long has by now moved the words that are not options behind the others, so the files
  // run from optind to the end, in the order given. Words after "--" are among them even when they
  // begin with '-'.
  for (int i = optind; i < argc; ++i) {
    options.files.emplace_back(argv[i]);
  }
  if (options.files.empty()) {
    options.files.emplace_back("-");
  }
  // This has to wait until the files are counted, as --metadata may come before them.
  if (options.metadata && options.files.size() > 1) {
    read.error =
        "--metadata names the metadata of one file; with several, each "
        "file's own is read from beside it";
  }
  return read;
}

// The program's name is put in twice, for the two forms of the command. Options added to
// long_options must be added to this text by hand.
std::string atlas_usage(const char *program) {
  return "usage: " + std::string(program) +
         " [--paper A4|Letter|common] [--title TEXT] [--overview-only]\n"
         "       [--from tab|columns|old|quorin] [--subsector X] [--hexes "
         "CCRR-CCRR]\n"
         "       [--one-sector] [--metadata FILE.xml | --no-metadata]\n"
         "       [--subsector-name X=NAME]... [--no-data-pages]\n"
         "       [--no-allegiances] [--trade-routes]\n"
         "       [-o FILE.pdf] [--] [FILE...]\n"
         "       " +
         std::string(program) +
         " -h | --help | --version\n"
         "Draws the systems of each FILE (standard input when there is none, "
         "or\n"
         "for -), in any layout that quorin-import reads, as a PDF atlas: "
         "an\n"
         "overview, a page per subsector and an index, with bookmarks and "
         "links.\n"
         "Each file in a published layout is a sector of its own, and "
         "several\n"
         "make a book, with a page of contents; quorin's own lists make one "
         "sector.\n"
         "Options may stand anywhere among the files; -- ends them.\n"
         "  --paper P        the paper, A4, Letter or common (fits both), in "
         "any case\n"
         "  --title TEXT     the atlas's title, or the book's\n"
         "  --overview-only  the overview page alone\n"
         "  --from L         read every file in layout L, as quorin-import "
         "does\n"
         "  --subsector X    only the systems of subsector X, A to P\n"
         "  --hexes R        only the systems in the rectangle R, as "
         "0911-1620\n"
         "  --one-sector     all the files make one sector, not a book\n"
         "  --metadata F     the sector's metadata is F, not the .xml file "
         "beside it\n"
         "  --no-metadata    read no metadata\n"
         "  --subsector-name X=NAME  subsector X's name, over the data's\n"
         "  --no-data-pages  no page of world data after each subsector's "
         "map\n"
         "  --no-allegiances no allegiance's code beside each world\n"
         "  --trade-routes   the routes that trade takes between the worlds "
         "drawn,\n"
         "                   of all the sectors together, drawn by their "
         "class\n"
         "  -o FILE.pdf      write the PDF to FILE.pdf, not to standard "
         "output\n"
         "The prologue is ./quorin.pro when there is one, or else the "
         "installed one.\n"
         "Exit status: 0 when the PDF is written, 1 when it is written but "
         "rows\n"
         "could not be converted or a file is left out of a book, 2 when a "
         "step\n"
         "fails or the usage is wrong.\n";
}
