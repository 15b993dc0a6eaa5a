#ifndef DIGIT_CENSUS_PLATFORM_H
#define DIGIT_CENSUS_PLATFORM_H

// What the program asks of the system beyond the standard streams, one
// source file for each system: platform-posix.cpp, platform-win32.cpp;
// with the choices made at compile time (platform_constants.h). A new
// system means a source file, a branch in platform_constants.h and a line
// in src/CMakeLists.txt.

#include <cstddef>
#include <iosfwd>

#include "exit_status.h"
#include "file_identity.h"
#include "platform_constants.h"

// Makes the process safe to run where it was started: with none of the
// standard descriptors closed, so that neither file can take the place of
// one and receive what is meant for it, and with failed writes to a pipe
// whose reader has gone or past a file size limit reported like any other,
// not ending the process before the lines before them have gone out.
void settle_descriptors_and_signals();

// The next three ask about the file open at descriptor fd, which a file
// stream holds (file_stream.h); on Windows a C runtime's descriptor.

// Whether the files open at the two descriptors are one file: decided
// from the files opened, not by looking their names up again.
file_match same_file(int first, int second);

// Whether the file open at fd is a regular file, all of whose bytes can be
// read at once, rather than a pipe, a terminal or another device.
bool is_regular_file(int fd);

// Empties the file open at fd where it is a regular file; a pipe or a
// device is left as it is. Returns false, with errno saying why, where it
// could not be emptied.
bool empty_regular_file(int fd);

// Whether standard output and standard error are one open file, pipe or
// terminal (a terminal by any of its names), where the fixed text on the
// one and the message on the other would run together. Where the system
// cannot tell, false.
bool standard_streams_meet();

// Writes the current folder, as the system gives it, in UTF-8 where the
// system names files in Unicode (Windows), to folder, which holds size
// bytes, and returns its length; 0 where it cannot be named or does not
// fit.
std::size_t current_folder(char* folder, std::size_t size);

// Writes the size bytes of a message, UTF-8 where they are not ASCII, to
// diag: where diag is standard error on a console that shows text in
// UTF-16 (Windows), through the console itself, whose code page is left
// as it is; anywhere else as they are.
void write_diagnostic(std::ostream& diag, const char* text, std::size_t size);

// Writes where the symbolic link name points, as it stands in the link,
// to target, which holds size bytes, and returns its length; 0 where name
// is no symbolic link or the system does not say.
std::size_t link_target(const char* name, char* target, std::size_t size);

// Where a run that ended with status was started by a double click and
// failed, keeps its window open until Enter, the end of the console's
// input, the window's closing or five minutes, after one line on the
// console saying so; on any other start, or where the system has no such
// windows, returns at once. Call it last, with both files closed.
void keep_window_open_after(exit_status status);

// The errno value of a write to standard output that just failed, as
// errno would give it if it said what the system said: a pipe whose reader
// has gone is EPIPE, which Windows' C runtime calls EINVAL.
int failed_write_errno();

// Where name could not be opened, a reason to give in place of the
// system's own where that would mislead (Windows calls a folder
// "Permission denied", a loop of links an invalid argument), for messages
// to word; otherwise clearer_reason::none.
enum class clearer_reason { none, is_a_directory, link_loop };
clearer_reason clearer_open_reason(const char* name);

// The room for a path that the system gives, such as the current folder:
// Linux's PATH_MAX; a longer one is not named.
inline constexpr std::size_t path_buffer_size = 4096;

#endif
