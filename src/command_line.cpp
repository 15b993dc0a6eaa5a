#include "command_line.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string_view>

#include "copyright.h"
#include "digit_tally.h"
#include "exit_status.h"
#include "messages.h"
#include "platform.h"

#ifndef DIGIT_CENSUS_VERSION
// Joined to the string literals beside it in show_version, so a build that defines it must give a
// quoted string.
#define DIGIT_CENSUS_VERSION "unknown"
#endif

namespace {

// Whether the system's own help option is --help itself, so that the usage
// lists no other beside it.
constexpr bool gnu_help_alone = std::string_view(help_option) == "--help";

void show_usage(std::ostream& out) {
  // The options in a column as wide as the longer name and two spaces.
  char help_names[32];
  std::snprintf(help_names, sizeof help_names, "-h, --help%s%s",
                gnu_help_alone ? "" : ", ", gnu_help_alone ? "" : help_option);
  // The system's own option first in the synopsis, where it has one.
  char synopsis_help[32];
  std::snprintf(synopsis_help, sizeof synopsis_help, "%s%s",
                gnu_help_alone ? "" : help_option, gnu_help_alone ? "" : " | ");
  const char version_name[] = "    --version";
  const int column = static_cast<int>(std::max(std::strlen(help_names),
                                               sizeof version_name - 1)) +
                     2;
  char text[1024];
  const int length = std::snprintf(
      text, sizeof text,
      "Usage: %s [%s-h | --help | --version]\n"
      "For each number n listed in in.txt, in the current folder, write\n"
      "to out.txt, in the same folder, how many times each decimal digit\n"
      "0 to 9 is used in writing every integer from 1 to n: one line of\n"
      "ten counts per number.\n"
      "\n"
      "in.txt holds a count N, then N unsigned decimal numbers from 0 to\n"
      "%lu, separated by white space. out.txt is created, or\n"
      "emptied first.\n"
      "\n"
      "  %-*sshow this help and exit\n"
      "  %-*sshow the version and the license, and exit\n"
      "\n"
      "Exit status:\n"
      "%4d  every line was written, or this help or the version shown\n"
      "%4d  a file could not be opened, read or written\n"
      "%4d  bad data in in.txt; the lines before it were written\n"
      "%4d  an argument it does not take\n"
      "\n"
      "Full documentation: %s\n",
      program_name, synopsis_help, static_cast<unsigned long>(max_exact_value),
      column, help_names, column, version_name, exit_ok, exit_io_error,
      exit_bad_data, exit_usage, manual_pointer);
  // The text fits the buffer by a wide margin; the whole usage is compared
  // in the tests on every system.
  assert(length > 0 && static_cast<std::size_t>(length) < sizeof text);
  if (length > 0)
    out.write(text, std::min<std::streamsize>(length, sizeof text - 1));
}

void show_version(std::ostream& out) {
  out << program_name
      << " " DIGIT_CENSUS_VERSION "\n" DIGIT_CENSUS_COPYRIGHT ".\n";
}

bool asks_for_help(std::string_view arg) {
  return arg == "--help" || arg == "-h" || arg == help_option;
}

}  // namespace

command read_command_line(int argc, const char* const* argv, std::ostream& out,
                          std::ostream& diag, exit_status& status) {
  if (argc <= 1) return command::run_job;
  // As GNU's tools take them: options in the order they stand, the first
  // of help and version winning and an unknown one refused where it
  // stands; "--" ends the options; any other argument is refused once
  // the options are read. A "--" with nothing after it is refused too: no
  // argument runs the job.
  const char* first_other = nullptr;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_ended && arg == "--") {
      options_ended = true;
      if (first_other == nullptr && i + 1 == argc) first_other = argv[i];
      continue;
    }
    const bool option = !options_ended && ((arg.size() > 1 && arg[0] == '-') ||
                                           arg == help_option);
    if (!option) {
      if (first_other == nullptr) first_other = argv[i];
      continue;
    }
    const bool help = asks_for_help(arg);
    if (!help && arg != "--version") {
      status = report_unexpected_argument(diag, argv[i]);
      return command::done;
    }
    errno = 0;
    help ? show_usage(out) : show_version(out);
    status = out.flush()
                 ? exit_ok
                 : report_stdout_write_error(diag, failed_write_errno());
    return command::done;
  }
  status = report_unexpected_argument(diag, first_other);
  return command::done;
}
