#ifndef DIGIT_CENSUS_PLATFORM_H
#define DIGIT_CENSUS_PLATFORM_H

// What differs from one system to another: the choices made at compile
// time below, and what the program asks of the system beyond the standard
// streams, one source file for each system: platform-posix.cpp,
// platform-win32.cpp. A new system means a branch here, a source file and
// a line in src/CMakeLists.txt.

// The line end of a text file on this system. The program writes it
// itself to a binary stream: Windows' C runtime, which would turn each
// '\n' of a text stream into CR LF, does it a few bytes at a time.
#if defined(_WIN32)
inline constexpr char line_end[] = "\r\n";
#else
inline constexpr char line_end[] = "\n";
#endif

// The option that asks for the usage as the system's own programs take
// it, which the refusal of an argument points to; --help and -h are taken
// on every system.
#if defined(_WIN32)
inline constexpr char help_option[] = "/?";
#else
inline constexpr char help_option[] = "--help";
#endif

// Where the usage points for the full documentation.
#if defined(_WIN32)
inline constexpr char manual_pointer[] = "README.txt, beside digit_census.exe";
#else
inline constexpr char manual_pointer[] = "man digit_census";
#endif

// Makes the process safe to run where it was started: with none of the
// standard descriptors closed, so that neither file can take the place of
// one and receive what is meant for it, and with failed writes to a pipe
// whose reader has gone or past a file size limit reported like any other,
// not ending the process before the lines before them have gone out.
void settle_descriptors_and_signals();

// Returns whether the two names are one file, by a link of either kind, so
// that opening the second for writing would empty the first. Where the
// system gives no identity of files, it cannot tell and returns false.
bool same_file(const char* first, const char* second);

// Whether name is a regular file, all of whose bytes can be read at once,
// rather than a pipe or a device.
bool is_regular_file(const char* name);

// Whether standard output and standard error are one terminal, where the
// fixed text on the one and the message on the other share a line.
bool standard_streams_share_terminal();

// The reason to give where name could not be opened, if the system's own
// would mislead (Windows calls a folder "Permission denied"); otherwise
// nullptr.
const char* clearer_open_reason(const char* name);

#endif
