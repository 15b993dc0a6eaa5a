#ifndef DIGIT_CENSUS_TESTS_BATCH_RUN_H
#define DIGIT_CENSUS_TESTS_BATCH_RUN_H

// Runs the batch driver on an input held in memory, for the driver's tests
// and the fuzzer.

#include <cstddef>
#include <istream>
#include <sstream>
#include <string>

#include "batch_driver.h"
#include "stream_helpers.h"

struct batch_result {
  exit_status status;
  std::string out;
  std::string diag;
};

// Runs the batch on input, handed out by the stream all at once, as a
// regular file, or `chunk` bytes at a time, as a slow pipe would; out.txt
// of kind sink.
inline batch_result run_batch_on(const std::string& input,
                                 std::size_t chunk = 0,
                                 output_kind sink = output_kind::regular_file) {
  std::istringstream whole(input);
  trickle_buf pieces(input, chunk);
  std::istream trickled(&pieces);
  std::ostringstream out, diag;
  batch_result r;
  r.status = chunk == 0 ? run_batch(whole, input_kind::regular_file, out, sink,
                                    flush_out, diag)
                        : run_batch(trickled, input_kind::pipe_or_device, out,
                                    sink, flush_out, diag);
  r.out = out.str();
  r.diag = diag.str();
  return r;
}

#endif
