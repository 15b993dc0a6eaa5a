#ifndef DIGIT_CENSUS_JOB_FILES_H
#define DIGIT_CENSUS_JOB_FILES_H

// Opening and closing in.txt and out.txt, the files of a run: each opened
// once by its name, checked as the file opened, and read and written as
// that very file, whatever its name leads to meanwhile.

#include <cstddef>
#include <fstream>

#include "batch_driver.h"
#include "exit_status.h"
#include "file_identity.h"
#include "number_reader.h"
#include "platform.h"

// What opening the files asks of the stream library and the system, as a
// table, so that the tests can hand in a fake. system_file_calls holds
// the real ones: file_stream.h's and platform.h's.
struct file_calls {
  int (*open_stream)(std::filebuf& buf, const char* name, bool to_write);
  file_match (*same_file)(int first, int second);
  bool (*is_regular_file)(int fd);
  bool (*empty_regular_file)(int fd);
  std::size_t (*current_folder)(char* folder, std::size_t size);
  std::size_t (*link_target)(const char* name, char* target, std::size_t size);
  clearer_reason (*clearer_open_reason)(const char* name);
  bool (*standard_streams_meet)();
};
extern const file_calls system_file_calls;

// Opens in.txt as in and out.txt as out, in the current folder: in.txt to
// read, and refused where it opens but cannot be read (a folder); out.txt
// to write at its end, created where it is missing, and emptied, where it
// is a regular file, only once it is known not to be in.txt. Sets what
// each file is. Where a file cannot be opened or is refused, tells so on
// fixed_out and diag and returns the exit status; otherwise exit_ok.
exit_status open_job_files(const file_calls& calls, std::ifstream& in,
                           std::ofstream& out, input_kind& source,
                           output_kind& sink, std::ostream& fixed_out,
                           std::ostream& diag);

// Closes in.txt, then out.txt, the streams open_job_files opened; returns
// false, with errno saying why, where out.txt's closing failed. A
// close_streams of the batch driver.
bool close_job_files(std::istream& in, std::ostream& out);

#endif
