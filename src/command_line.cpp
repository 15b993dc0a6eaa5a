#include "command_line.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "exit_status.h"
#include "shown_bytes.h"

#ifndef DIGIT_CENSUS_VERSION
#define DIGIT_CENSUS_VERSION "unknown"
#endif

namespace {

#if defined(_WIN32)
constexpr const char manual[] =
    "Full documentation: README.txt, beside digit_census.exe.\n";
constexpr const char help_options[] =
    "  -h, --help, /?  show this help and exit\n"
    "      --version   show the version and exit\n";
#else
constexpr const char manual[] = "Full documentation: man digit_census\n";
constexpr const char help_options[] =
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";
#endif

void show_usage(std::ostream& out) {
  out << "Usage: digit_census [--help | --version]\n"
         "For each number n listed in in.txt, in the current folder, write\n"
         "to out.txt, in the same folder, how many times each decimal digit\n"
         "0 to 9 is used in writing every integer from 1 to n: one line of\n"
         "ten counts per number.\n"
         "\n"
         "in.txt holds a count N, then N unsigned decimal numbers from 0 to\n"
         "3614311278, separated by white space. out.txt is created, or\n"
         "emptied first.\n"
         "\n"
      << help_options
      << "\n"
         "Exit status:\n"
         "   0  every line was written\n"
         "   1  a file could not be opened, read or written\n"
         "   2  bad data in in.txt; the lines before it were written\n"
         "  64  an argument it does not take\n"
         "\n"
      << manual;
}

void show_version(std::ostream& out) {
  out << "digit_census " DIGIT_CENSUS_VERSION
         "\n"
         "Copyright (c) 2026 the digit census authors; MIT License.\n";
}

bool asks_for_help(std::string_view arg) {
#if defined(_WIN32)
  if (arg == "/?") return true;
#endif
  return arg == "--help" || arg == "-h";
}

// arg as a message shows it, cut after 64 characters, as a name typed by
// mistake may be long.
std::string printable(std::string_view arg) {
  constexpr std::size_t shown = 64;
  std::string text;
  char byte[4];
  for (std::size_t i = 0; i < arg.size() && i < shown; ++i)
    text.append(byte,
                write_shown_byte(static_cast<unsigned char>(arg[i]), byte));
  if (arg.size() > shown) text += "...";
  return text;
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
        const int error = errno ? errno : EIO;
        diag << "digit_census: standard output: write error: " +
                    std::string(std::strerror(error)) + "\n"
             << std::flush;
        status = exit_io_error;
      }
      return command::done;
    }
  }
  diag << "digit_census: unexpected argument '" + printable(argv[1]) +
              "': it takes none; it reads in.txt and writes out.txt in the "
              "current folder\nTry 'digit_census --help'.\n"
       << std::flush;
  status = exit_usage;
  return command::done;
}
