#ifndef DIGIT_CENSUS_EXIT_STATUS_H
#define DIGIT_CENSUS_EXIT_STATUS_H

// How a run ends, as the process's exit status.
enum exit_status : int {
  exit_ok = 0,        // every line written, or the help or version shown
  exit_io_error = 1,  // a file could not be opened, read or written
  exit_bad_data = 2,  // the input holds something that is not a value
  exit_usage = 64,    // an argument it does not take (EX_USAGE of BSD)
};

#endif
