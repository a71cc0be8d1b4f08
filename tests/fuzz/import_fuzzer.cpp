// quorin-import on arbitrary bytes, in every layout: it must not crash,
// and the list that it writes must check clean, but for second systems
// in a hex, which it keeps on purpose.  The first byte chooses the
// layout (told by the content, or one of the four named); the rest is
// the file.  The sector's data is made too, for the atlas; with
// QUORIN_DATA_OUT naming a directory, it is written there, a file for
// each input, for Ghostscript to read.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "discard.h"
#include "import.h"
#include "sector_data.h"

namespace {

// Every warning and error of the checker's findings is about a second
// system in a hex.
bool only_second_systems(std::string_view findings) {
  for (std::size_t from = 0; from < findings.size();) {
    const std::size_t end =
        std::min(findings.find('\n', from), findings.size());
    std::string_view line = findings.substr(from, end - from);
    // "list:LINE:COLUMN: level: text", of which the level counts; the
    // line of counts has none.
    for (int colons = 0; colons < 3 && !line.empty(); line.remove_prefix(1)) {
      colons += line.front() == ':' ? 1 : 0;
    }
    const bool bad =
        line.starts_with(" warning: ") || line.starts_with(" error: ");
    const bool second = line.starts_with(" warning: hex ") &&
                        line.size() > 18 &&
                        line.substr(18).starts_with(" already holds ");
    if (bad && !second) {
      return false;
    }
    from = end + 1;
  }
  return true;
}

// Writes the data to $QUORIN_DATA_OUT, named by the input's hash.
void write_data(const std::string &text, std::string_view input) {
  const char *dir = std::getenv("QUORIN_DATA_OUT");
  if (dir == nullptr) {
    return;
  }
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : input) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  const std::string path =
      std::string(dir) + "/" + std::to_string(hash) + ".ps";
  std::FILE *f = std::fopen(path.c_str(), "w");
  if (f == nullptr ||
      std::fwrite(text.data(), 1, text.size(), f) != text.size() ||
      std::fclose(f) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  if (size == 0) {
    return 0;
  }
  import_options options;
  if (data[0] % 5 != 0) {
    options.from = static_cast<layout>(data[0] % 5 - 1);
  }
  const std::string_view bytes(reinterpret_cast<const char *>(data) + 1,
                               size - 1);
  char *list = nullptr;
  std::size_t list_size = 0;
  std::FILE *out = open_memstream(&list, &list_size);
  // The tables and buffers of a run are made once, as a run of the
  // program makes them once.
  static std::unique_ptr<hex_table> table = new_hex_table();
  static std::unique_ptr<line_reader> reader = std::make_unique<line_reader>();
  clear_hex_table(*table);
  system_table systems;
  named_in_file names;
  import_run run{.out = out,
                 .err = discard(),
                 .hexes = std::move(table),
                 .reader = std::move(reader)};
  run.data = &systems;
  run.names = &names;
  start_list(run);
  // The importer reads a descriptor, as it reads a file.
  const int fd = memfd_create("input", 0);
  if (fd < 0 ||
      write(fd, bytes.data(), bytes.size()) !=
          static_cast<ssize_t>(bytes.size()) ||
      lseek(fd, 0, SEEK_SET) != 0) {
    std::abort();
  }
  import_file(run, "input", fd, options);
  close(fd);
  flush_list(run);
  std::fclose(out);
  table = std::move(run.hexes);
  reader = std::move(run.reader);
  sector_metadata metadata;
  name_from_file(metadata, names);
  write_data(sector_data_definitions(metadata, systems.systems), bytes);

  char *said = nullptr;
  std::size_t said_size = 0;
  std::FILE *findings = open_memstream(&said, &said_size);
  std::FILE *in = fmemopen(list, list_size, "r");
  finding_counts counts;
  check_stream(in, "list", findings, counts, *table);
  std::fclose(in);
  std::fclose(findings);
  const bool clean = only_second_systems(std::string_view(said, said_size));
  std::free(list);
  std::free(said);
  if (!clean) {
    std::abort();
  }
  return 0;
}
