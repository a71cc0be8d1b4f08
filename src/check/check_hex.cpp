// The hexes of a file's systems: a second system in a hex, and a hex
// beyond the sector, by the table of hexes that the file's check keeps.
#include <string>

#include "ascii_page.h"
#include "check_line.h"
#include "subsector.h"

// Notes the system's hex in the file's table and reports a clash or a place outside the sector. A
// trial reading leaves early: reads_cleanly sets no table, and a line tried in another format must
// not claim a hex. So does a hex with a zero or a number past the table's side, which has no
// entry.
void check_hex(file_check &fc, const line_reading &line) {
  const system_record &r = line.record;
  if (fc.trial != nullptr || r.column < 1 || r.row < 1 ||
      r.column > hex_table_side || r.row > hex_table_side) {
    return;
  }
  const std::size_t at =
      line.spans.spans[conversion_of(line.format, record_field::column)].start;
  if (const hex_owner *owner =
          take_hex(*fc.hexes, r, fc.findings.name, fc.line)) {
    // The note on the earlier line follows only a warning that was shown, so it never stands
    // alone.
    if (report(fc, finding::same_hex, severity::warning, at, [&] {
          std::string out = "hex " + hex_text(r.column, r.row) +
                            " already holds " + quoted(owner->name.data()) +
                            ", from line " + std::to_string(owner->line) +
                            ": the map draws this system, " +
                            quoted(r.name.data()) +
                            ", over it; the text map writes only this "
                            "system's cells, so letters of the earlier "
                            "name can still show beside its name";
          if (owner->labelled && !has_label(r)) {
            out += ", and the earlier label stays under it";
          }
          return out;
        })) {
      report_note(fc, owner->line, 0,
                  quoted(owner->name.data()) + " is the first system in hex " +
                      hex_text(r.column, r.row));
    }
  }
  // Separate from the clash above: one system can get both findings.
  if (!subsector_letter(r.column, r.row)) {
    report(fc, finding::beyond_sector, severity::note, at, [&] {
      const page_hex folded = *ascii_fold(r.column, r.row);
      return "hex " + hex_text(r.column, r.row) + " lies beyond the first " +
             std::to_string(sector_columns) + " x " +
             std::to_string(sector_rows) +
             " hexes: the text map draws it in its hex " +
             hex_text(folded.column, folded.row) +
             ", and the atlas gives its subsector a page with no letter";
    });
  }
}
