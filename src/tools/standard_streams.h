// Standard input, output and error, made safe before a program opens any
// file: a stream that its caller closed is opened on /dev/null, as the
// BSD and GNU utilities do, so that no file the program opens takes its
// descriptor and gets what was meant for the stream.
#ifndef QUORIN_STANDARD_STREAMS_H_
#define QUORIN_STANDARD_STREAMS_H_

#include <array>

// Which of descriptors 0, 1 and 2 were closed, and are now /dev/null.
using closed_streams = std::array<bool, 3>;

// Opens each closed one on /dev/null; ends the process with status 2
// where even that fails, as nothing can then be said.
closed_streams open_standard_streams();

#endif  // QUORIN_STANDARD_STREAMS_H_
