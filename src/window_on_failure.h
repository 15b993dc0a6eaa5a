#ifndef DIGIT_CENSUS_WINDOW_ON_FAILURE_H
#define DIGIT_CENSUS_WINDOW_ON_FAILURE_H

// Whether a failing run keeps its console window open: a program started
// by a double click in Explorer gets a window of its own, which closes
// the moment it ends, before its message can be read.

#include <cstdint>

#include "exit_status.h"

// How the run was started, as far as Windows tells; gathered only on a
// failing run.
struct start_facts {
  bool console_of_its_own;     // no other process shares its console
  bool parent_is_explorer;     // explorer.exe started it
  bool parent_started_before;  // and not a later process with its old id
  bool input_is_the_console;   // standard input is not redirected
};

// Whether a console that `processes` processes are attached to, as
// Windows counts them with this one, is the program's own: a Command
// Prompt that started it shares its console, and counts too.
constexpr bool console_of_its_own(std::uint32_t processes) {
  return processes == 1;
}

// Whether the parent, which started at parent_start, started before the
// program, which started at own_start (both in Windows' file time, 100 ns
// steps since 1601): a process that took the id of one that has ended
// started after the program.
constexpr bool started_before(std::uint64_t parent_start,
                              std::uint64_t own_start) {
  return parent_start < own_start;
}

// Whether the run, which ended with status, keeps its window open after
// its message: a failure in a window that Explorer opened for it alone. A
// Command Prompt, PowerShell or a script shares its console or redirects
// its input; `start`, the Task Scheduler and services are not Explorer.
constexpr bool keeps_window_open(const start_facts& facts, exit_status status) {
  return status != exit_ok && facts.console_of_its_own &&
         facts.parent_is_explorer && facts.parent_started_before &&
         facts.input_is_the_console;
}

#endif
