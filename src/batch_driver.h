#ifndef DIGIT_CENSUS_BATCH_DRIVER_H
#define DIGIT_CENSUS_BATCH_DRIVER_H

#include <iosfwd>

#include "exit_status.h"
#include "number_reader.h"

// What out.txt is: a regular file, whose bytes stay to be read, or a pipe,
// a terminal or another device, which passes them on.
enum class output_kind { regular_file, pipe_or_device };

// Closes the two streams of a run, in and then out, once out holds every
// line; returns false, with errno saying why, where out's last bytes could
// not be written or its closing failed.
using close_streams = bool (*)(std::istream& in, std::ostream& out);

// Reads the count and the values from in, which source feeds, and writes
// the digit counts of each value as one line to out, of kind sink, until
// the count is reached or something goes wrong, which it reports on diag.
// Every line finished before a failure is written, and both streams are
// closed by close before a message on bad data says what out.txt holds.
// Returns the exit status of the run. Defined with the entry point, in
// main.cpp.
exit_status run_batch(std::istream& in, input_kind source, std::ostream& out,
                      output_kind sink, close_streams close,
                      std::ostream& diag);

#endif
