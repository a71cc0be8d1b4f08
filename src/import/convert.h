// The fields of a row of published sector data turned into a record that
// the maps read as the data means: one base code, the capital codes the
// maps know, remarks that fit, one-digit counts.  Every field that is
// cut, changed or dropped on the way gets a finding.
#ifndef QUORIN_IMPORT_CONVERT_H_
#define QUORIN_IMPORT_CONVERT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system_record.h"

// A row's fields as the layouts give them, each trimmed; empty when the
// layout has no such field.  The name is UTF-8.
struct published_row {
  std::string_view hex;
  std::string_view name;
  std::string_view profile;
  std::string_view bases;
  std::string_view remarks;
  std::string_view zone;
  std::string_view pbg;
  std::string_view allegiance;
};

enum class import_level : std::uint8_t { note, warning, error };

// What the conversion of one field said: how sure, which field, what.
struct import_finding {
  import_level level;
  std::string_view field;  // "hex", "name", ...
  std::string text;
};

struct converted_row {
  std::optional<system_record> record;  // none when the row is an error
  std::vector<import_finding> findings;
};

// Converts a row.  old_layout: the older layout, in which a base '2'
// means a naval and a scout base.
converted_row convert_row(const published_row &row, bool old_layout = false);

// A name as format 2 holds it, into r: a lone '.' or '-' is none,
// control characters become '?', a '#' at its start gets a blank before
// it, and a name of more than 18 bytes is cut at a character's boundary.
void convert_name(std::string_view name, system_record &r,
                  std::vector<import_finding> &findings);

// A text in Latin-1 as UTF-8.
std::string latin1_to_utf8(std::string_view text);

#endif  // QUORIN_IMPORT_CONVERT_H_
