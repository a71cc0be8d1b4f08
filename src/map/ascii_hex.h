// Draws one system into its hex on the text map's page.
#ifndef QUORIN_ASCII_HEX_H_
#define QUORIN_ASCII_HEX_H_

#include "system_record.h"

// Writes the hex number, marks, codes, name and label of a record into
// the page.  Upper-cases the record's name in place when it is emphasised.
void ascii_map(system_record &record);

#endif  // QUORIN_ASCII_HEX_H_
