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

#endif
