#ifndef DIGIT_CENSUS_BATCH_DRIVER_H
#define DIGIT_CENSUS_BATCH_DRIVER_H

#include <iosfwd>

#include "exit_status.h"
#include "number_reader.h"

// Reads the count and the values from in, which source feeds, and writes
// the digit counts of each value as one line to out, until the count is
// reached or something goes wrong, which it reports on diag. Every line
// finished before a failure is written. Flushes out but closes neither
// stream. Returns the exit status of the run. Defined with the entry
// point, in main.cpp.
exit_status run_batch(std::istream& in, input_kind source, std::ostream& out,
                      std::ostream& diag);

#endif
