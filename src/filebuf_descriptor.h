#ifndef DIGIT_CENSUS_FILEBUF_DESCRIPTOR_H
#define DIGIT_CENSUS_FILEBUF_DESCRIPTOR_H

// The descriptor of the file a std::filebuf holds open, for the platform's
// files to ask the system about the file the program opened rather than
// whatever its name leads to now. The standard gives it no name before
// C++26's native_handle, which no library the program builds with has
// yet. This is the one place that reaches a library's internals:
// libstdc++'s own (its __basic_file's fd), on Linux and in MinGW, through
// a pointer to the protected member, which names it legally. With any
// other library filebuf_descriptor_known is false, filebuf_descriptor is
// not defined, and the program opens the files by descriptor itself
// before the streams open them (platform.h).

#include <cassert>
#include <fstream>

#if defined(__GLIBCXX__)
inline constexpr bool filebuf_descriptor_known = true;

// The descriptor of the file open in buf, which must be open.
inline int filebuf_descriptor(std::filebuf& buf) {
  assert(buf.is_open());
  struct access : std::filebuf {
    static int of(std::filebuf& b) { return (b.*&access::_M_file).fd(); }
  };
  return access::of(buf);
}
#else
inline constexpr bool filebuf_descriptor_known = false;

// Declared for the code that calls it where filebuf_descriptor_known
// holds, and so is never called here; not defined.
int filebuf_descriptor(std::filebuf& buf);
#endif

#endif
