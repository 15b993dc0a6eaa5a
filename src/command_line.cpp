#include "command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "digit_tally.h"
#include "exit_status.h"
#include "messages.h"

#ifndef DIGIT_CENSUS_VERSION
#define DIGIT_CENSUS_VERSION "unknown"
#endif

namespace {

#if defined(_WIN32)
constexpr const char help_option[] = "/?";
constexpr const char manual[] =
    "Full documentation: README.txt, beside digit_census.exe.\n";
constexpr const char help_options[] =
    "  -h, --help, /?  show this help and exit\n"
    "      --version   show the version and exit\n";
#else
constexpr const char help_option[] = "--help";
constexpr const char manual[] = "Full documentation: man digit_census\n";
constexpr const char help_options[] =
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";
#endif

void show_usage(std::ostream& out) {
  char text[1024];
  const int length = std::snprintf(
      text, sizeof text,
      "Usage: %s [--help | --version]\n"
      "For each number n listed in in.txt, in the current folder, write\n"
      "to out.txt, in the same folder, how many times each decimal digit\n"
      "0 to 9 is used in writing every integer from 1 to n: one line of\n"
      "ten counts per number.\n"
      "\n"
      "in.txt holds a count N, then N unsigned decimal numbers from 0 to\n"
      "%lu, separated by white space. out.txt is created, or\n"
      "emptied first.\n"
      "\n"
      "%s"
      "\n"
      "Exit status:\n"
      "%4d  every line was written\n"
      "%4d  a file could not be opened, read or written\n"
      "%4d  bad data in in.txt; the lines before it were written\n"
      "%4d  an argument it does not take\n"
      "\n"
      "%s",
      program_name, static_cast<unsigned long>(max_exact_value), help_options,
      exit_ok, exit_io_error, exit_bad_data, exit_usage, manual);
  if (length > 0)
    out.write(text, std::min<std::streamsize>(length, sizeof text - 1));
}

void show_version(std::ostream& out) {
  out << program_name
      << " " DIGIT_CENSUS_VERSION
         "\n"
         "Copyright (c) 2026 the digit census authors; MIT License.\n";
}

bool asks_for_help(std::string_view arg) {
#if defined(_WIN32)
  if (arg == "/?") return true;
#endif
  return arg == "--help" || arg == "-h";
}

}  // namespace

command read_command_line(int argc, const char* const* argv, std::ostream& out,
                          std::ostream& diag, int& status) {
  if (argc <= 1) return command::run_job;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool help = asks_for_help(arg);
    if (help || arg == "--version") {
      errno = 0;
      help ? show_usage(out) : show_version(out);
      if (out.flush()) {
        status = exit_ok;
      } else {
        report_stdout_write_error(diag, failure_errno());
        status = exit_io_error;
      }
      return command::done;
    }
  }
  report_unexpected_argument(diag, argv[1], help_option);
  status = exit_usage;
  return command::done;
}
