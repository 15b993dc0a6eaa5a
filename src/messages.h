#ifndef DIGIT_CENSUS_MESSAGES_H
#define DIGIT_CENSUS_MESSAGES_H

// The messages of a run and of a refused argument: the fixed texts on
// standard output and the lines on standard error, each "digit_census: "
// and its text, written in one piece. (The usage and the version are the
// command line's; the Windows console's "Press Enter" line and the stack
// guard's lines are their platform files'.) Nothing here allocates, so
// that a message still goes out when memory has run out.

#include <cstddef>
#include <cstdint>
#include <iosfwd>

#include "exit_status.h"
#include "platform.h"

struct number_reader;
enum class read_status;

inline constexpr char program_name[] = "digit_census";

// Why a file of the run was not opened: the system's reason, or a
// refusal of out.txt as in.txt itself or as a file that may be in.txt.
enum class open_refusal { system_error, same_file, cannot_tell_apart };

// What opening a file found, for its message: which file, why, where it
// was looked for and, for a symbolic link that leads nowhere, where it
// points; and whether standard output and standard error meet, where the
// fixed text and the message would run together.
struct open_failure {
  const char* name;
  open_refusal refusal;
  int error;               // system_error: the errno value
  clearer_reason clearer;  // to give instead of the system's, or none
  const char* folder;      // folder_size bytes; none where 0
  std::size_t folder_size;
  const char* link_target;  // link_target_size bytes; none where 0
  std::size_t link_target_size;
  bool streams_meet;
};

// Tells that a file could not be opened: the fixed text on out, which
// scripts may read, and the reason on diag. Returns the exit status.
exit_status report_open_failure(std::ostream& out, std::ostream& diag,
                                const open_failure& failure);

// Tells that the lines could not all be written to out.txt, with the
// system's reason for the errno value, or that it gave none where error
// is 0. Returns the exit status.
exit_status report_write_error(std::ostream& diag, int error);

// What a message on bad data says of the lines of the values before it,
// once they have been written and out.txt closed: that out.txt holds
// them, where it is a regular file; that they were written to it, where
// it is a pipe or a device, which passes them on; nothing, where writing
// them failed, which a write error then tells.
enum class lines_before { held, written, unknown };

// Tells why the count of values could not be read, from what reading it
// gave: a read error or bad data, quoting the token the reader kept, and
// what out.txt holds, by claim. Returns the exit status.
exit_status report_bad_count(std::ostream& diag, const number_reader& reader,
                             read_status got, lines_before claim);

// Tells why the value at index (from 0) of count could not be tallied,
// from what reading it gave: a read error, bad data, or, where got is
// read_status::number, a value above the exact range; and what out.txt
// holds, by claim. Returns the exit status.
exit_status report_bad_value(std::ostream& diag, const number_reader& reader,
                             read_status got, std::uint32_t value,
                             std::uint32_t index, std::uint32_t count,
                             lines_before claim);

// Tells that the usage or the version could not be written. Returns the
// exit status.
exit_status report_stdout_write_error(std::ostream& diag, int error);

// Refuses the argument arg, which the program does not take, pointing to
// the system's option that shows the usage. Returns the exit status.
exit_status report_unexpected_argument(std::ostream& diag, const char* arg);

#endif
