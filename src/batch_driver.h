#ifndef DIGIT_CENSUS_BATCH_DRIVER_H
#define DIGIT_CENSUS_BATCH_DRIVER_H

#include <cstddef>
#include <cstdio>

// How a run ends, as the process's exit status.
enum exit_status : int {
  exit_ok = 0,        // every line written
  exit_io_error = 1,  // a file could not be opened, read or written
  exit_bad_data = 2,  // the input holds something that is not a value
};

inline constexpr std::size_t default_block_size = 64 * 1024;

// Reads the count and the values from in and writes the digit counts of each
// value as one line to out, until the count is reached or something goes
// wrong, which it reports on diag as "digit_census: in.txt:LINE: ..." or
// "digit_census: FILE: read error: ..." / "write error: ...". Every line
// finished before a failure is written. Flushes out but closes neither
// stream. Reads in blocks of block_size bytes.
int run_batch(std::FILE* in, std::FILE* out, std::FILE* diag,
              std::size_t block_size = default_block_size);

// Reports a failed write to out.txt, with the reason errno gives, on diag.
void report_write_error(std::FILE* diag);

#endif
