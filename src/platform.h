#ifndef DIGIT_CENSUS_PLATFORM_H
#define DIGIT_CENSUS_PLATFORM_H

// What the program asks of the system beyond the standard streams, one
// source file for each system: platform-posix.cpp, platform-win32.cpp.

// Makes the process safe to run where it was started: with none of the
// standard descriptors closed, so that neither file can take the place of
// one and receive what is meant for it, and with failed writes to a pipe
// whose reader has gone or past a file size limit reported like any other,
// not ending the process before the lines before them have gone out.
void settle_process();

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
