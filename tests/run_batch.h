#ifndef DIGIT_CENSUS_TESTS_RUN_BATCH_H
#define DIGIT_CENSUS_TESTS_RUN_BATCH_H

#include <iosfwd>

// The batch driver of src/main.cpp, which the tests and the fuzzer build in
// with its entry point renamed. Returns the exit status of the run.
int run_batch(std::istream& in, std::ostream& out, std::ostream& diag);

// The exit statuses, as the README gives them.
inline constexpr int exit_ok = 0;
inline constexpr int exit_io_error = 1;
inline constexpr int exit_bad_data = 2;

#endif
