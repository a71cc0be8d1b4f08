// Draws one system into its hex on the text map's page.
#ifndef QUORIN_ASCII_HEX_H_
#define QUORIN_ASCII_HEX_H_

#include <string_view>

#include "system_record.h"

// Writes the hex number, marks, codes, name and label of a record into
// the page.  Upper-cases the record's name in place when it is emphasised.
void ascii_map(system_record &record);

// The label of the capital scan: "Capitol", "CAPITOL", or empty.
std::string_view ascii_capital_label(const remarks_text &remarks);

#endif  // QUORIN_ASCII_HEX_H_
