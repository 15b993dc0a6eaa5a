#ifndef DIGIT_CENSUS_COMMAND_LINE_H
#define DIGIT_CENSUS_COMMAND_LINE_H

#include <iosfwd>

#include "exit_status.h"

// What the arguments ask for, decided before any file is opened, so that
// no argument ever creates or changes one.
enum class command { run_job, done };

// Answers --help, -h (and the system's own help option, /? on Windows) with the
// usage and --version with the version on out, as GNU's tools take options:
// the first option decides, an unknown one refused where it stands, and "--"
// ends the options. Any other argument is refused on diag. Returns
// command::run_job for a call without arguments; otherwise command::done, with
// status set to how the process is to end.
command read_command_line(int argc, const char* const* argv, std::ostream& out,
                          std::ostream& diag, exit_status& status);

#endif
