#ifndef DIGIT_CENSUS_PLATFORM_CONSTANTS_H
#define DIGIT_CENSUS_PLATFORM_CONSTANTS_H

// What differs from one system to another and is chosen at compile time,
// for the modules that need nothing more of platform.h:
// - line_end: the line end of a text file on this system. The program
//   writes it itself to a binary stream: Windows' C runtime, which would
//   turn each '\n' of a text stream into CR LF, does it a few bytes at a
//   time.
// - help_option: the option that asks for the usage as the system's own
//   programs take it, which the refusal of an argument points to; --help
//   and -h are taken on every system.
// - manual_pointer: where the usage points for the full documentation.
#if defined(_WIN32)
inline constexpr char line_end[] = "\r\n";
inline constexpr char help_option[] = "/?";
inline constexpr char manual_pointer[] = "README.txt, beside digit_census.exe";
#else
inline constexpr char line_end[] = "\n";
inline constexpr char help_option[] = "--help";
inline constexpr char manual_pointer[] =
    "man digit_census (or man -l docs/digit_census.1)";
#endif

#endif
