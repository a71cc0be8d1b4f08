// quorin-atlas: a PDF atlas of a list of star systems in one command.
// The list, in any layout that the importer reads, is converted in this
// process and flows through pipes: into the map, quorin -postscript,
// run in the prologue's directory; from the map, after the settings,
// into Ghostscript's PDF writer; from Ghostscript into a file that
// becomes the output only when every step has succeeded.
#ifndef QUORIN_ATLAS_ATLAS_H_
#define QUORIN_ATLAS_ATLAS_H_

#include "options.h"

#include <string>

// Runs the atlas, the installed prologue in data; returns the exit
// status: 0 when the PDF is written, 1 when it is written but rows could
// not be converted, 2 when a step fails.
int run_atlas(const atlas_options &options, const std::string &data);

// The directory of this program, where the map is beside it.
std::string own_directory();

#endif  // QUORIN_ATLAS_ATLAS_H_
