#ifndef DIGIT_CENSUS_FILEBUF_DESCRIPTOR_H
#define DIGIT_CENSUS_FILEBUF_DESCRIPTOR_H

// The descriptor of the file a std::filebuf holds open, for the platform's
// files to ask the system about the file the program opened rather than
// whatever its name leads to now. The standard gives it no name: this is
// libstdc++'s own (its __basic_file's fd), on Linux and in MinGW, reached
// through a pointer to the protected member, which names it legally.

#include <fstream>

inline int filebuf_descriptor(std::filebuf& buf) {
  struct access : std::filebuf {
    static int of(std::filebuf& b) { return (b.*&access::_M_file).fd(); }
  };
  return access::of(buf);
}

#endif
