/*
 * Turns the input files into sector parts, then works out trade over the finished parts. For each
 * file, gather_parts points the run's data, names, own_data and list at local objects, lets the
 * importer fill them, clears the pointers and moves the results into a part. Files that are no
 * sector of their own share one part, found again by its index. keep_sectors then weeds the parts
 * where there are two or more, so trade_lines_of sees only those that remain.
 */
#include "parts.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string_view>

#include "metadata.h"
#include "region.h"

namespace {

// What the run writes into its list while write() runs, as text.
template <typename Write>
std::string written_by(import_run &run, const Write &write) {
  // run.list points at a local here, so it is cleared before the return; the flush comes first,
  // while the pointer still stands.
  std::string text;
  run.list = &text;
  write();
  flush_list(run);
  run.list = nullptr;
  return text;
}

// The sectors made, less those that a book cannot hold: one without a
// system, one of a name that an earlier one has.
void keep_sectors(import_run &run, gathered_parts &g) {
  // A lone part makes no book, so it is kept even with no systems.
  if (g.parts.size() < 2) {
    return;
  }
  std::vector<sector_part> kept;
  for (sector_part &p : g.parts) {
    const sector_part *twin = nullptr;
    // Only the parts kept so far are compared, so one dropped for having no systems does not claim
    // its name. The pointer is used before kept grows again, which could move its elements.
    for (const sector_part &k : kept) {
      if (same_in_any_case(k.name, p.name)) {
        twin = &k;
      }
    }
    if (p.systems == 0) {
      say_of_file(run, p.first_file, finding_level::error,
                  "no system of it is drawn, so it is not a sector: the book "
                  "is made without it");
      g.left_out = true;
    } else if (twin != nullptr) {
      say_of_file(run, p.first_file, finding_level::error,
                  "the sector " + quoted(p.name) + " is in the book already, " +
                      "from " + quoted(twin->first_file) +
                      ": the book is made without this file (give "
                      "--one-sector for a sector split over files)");
      g.left_out = true;
    } else {
      kept.push_back(std::move(p));
    }
  }
  g.parts = std::move(kept);
}

}  // namespace

gathered_parts gather_parts(import_run &run, const atlas_options &options) {
  gathered_parts g;
  import_options import = options.import;
  import.sector_files = !options.one_sector;
  // An index, not a pointer, since g.parts may move its elements as it grows.
  std::optional<std::size_t> own;  // the part of quorin's own lists
  for (const std::string &file : options.files) {
    // run.systems counts on across files, so the part gets the difference: 40 before and 52 after
    // adds 12.
    const std::size_t before = run.systems;
    system_table data;
    system_table own_lines;
    named_in_file names;
    run.data = &data;
    run.names = &names;
    run.own_data = options.trade_routes ? &own_lines : nullptr;
    bool read = false;
    const std::string list =
        written_by(run, [&] { read = import_path(run, file.c_str(), import); });
    run.data = nullptr;
    run.names = nullptr;
    run.own_data = nullptr;
    // With --one-sector this is false for every file, so all of them land in the shared part.
    const bool sector =
        read && !options.one_sector && run.told && *run.told != layout::quorin;
    // Metadata is looked up only for a file that starts a part; later files of the shared part do
    // not ask for it again.
    const bool new_part = sector || !own;
    metadata_found metadata;
    if (read && new_part && !options.no_metadata) {
      metadata = metadata_for(file, options.metadata, run.err, run.counts);
    }
    // Nothing of a failed file enters a part, though other files go on. If it would have started
    // the shared part, own is still unset and the next such file starts it instead.
    if (!read || metadata.failed) {
      if (options.files.size() == 1) {
        g.failed = true;
        return g;
      }
      g.left_out = true;  // the importer has said why
      continue;
    }
    if (new_part) {
      sector_part part{.name = file_stem(file),
                       .named = sector && file != "-",
                       .first_file = file};
      // The head is written once for each part, before the lines of its first file are added.
      part.list = written_by(run, [&] { start_list(run); });
      part.metadata = std::move(metadata.metadata).value_or(sector_metadata{});
      if (!sector) {
        own = g.parts.size();
      }
      g.parts.push_back(std::move(part));
    }
    // A sector was pushed just above and so is the last part; otherwise own is set, because an
    // unset own makes new_part true.
    sector_part &part = g.parts[sector ? g.parts.size() - 1 : *own];
    name_from_file(part.metadata, names);
    if (!part.metadata.name.empty()) {
      part.name = part.metadata.name;
      part.named = true;
    }
    for (system_data &s : data.systems) {
      keep_system(part.data, std::move(s));
    }
    for (system_data &s : own_lines.systems) {
      keep_system(part.own, std::move(s));
    }
    part.list += list;
    part.systems += run.systems - before;
  }
  keep_sectors(run, g);
  // This also holds where files were read but keep_sectors dropped every part.
  if (g.parts.empty()) {
    g.failed = true;
  }
  return g;
}

std::vector<std::vector<trade_line>> trade_lines_of(
    import_run &run, const std::vector<sector_part> &parts) {
  // Each part's worlds in one table: the published ones and those of
  // quorin's own lines.
  std::vector<std::vector<system_data>> worlds(parts.size());
  std::vector<region_sector> region;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const sector_part &p = parts[i];
    worlds[i] = p.data.systems;
    worlds[i].insert(worlds[i].end(), p.own.systems.begin(),
                     p.own.systems.end());
    region.push_back({p.metadata.x, p.metadata.y, worlds[i]});
  }
  const region_routes routes = routes_of_region(region, jump_limit);
  // Same order as region, so that an index into one fits the other.
  std::vector<std::string> files;
  files.reserve(parts.size());
  for (const sector_part &p : parts) {
    files.push_back(p.first_file);
  }
  say_apart(run, files, routes);
  return trade_lines_by_sector(region, routes.jumps);
}
