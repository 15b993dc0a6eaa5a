#ifndef DIGIT_CENSUS_FILE_STREAM_H
#define DIGIT_CENSUS_FILE_STREAM_H

// A std::filebuf tied to a file whose descriptor the program knows, so that
// the system is asked about the very file the stream reads or writes,
// never about whatever its name leads to a moment later. The standard
// names no descriptor before C++26's native_handle, which no library the
// program builds with has yet, and opens no stream on one: this is the one
// place that reaches a library's internals, one for each library.
// - libstdc++ (Linux and MinGW): the stream opens the file by its name,
//   and its __basic_file's descriptor is read through a pointer to the
//   protected member, which names it legally.
// - libc++: the program opens the descriptor itself and hands it to the
//   stream by basic_filebuf::__open(int, openmode), which libc++ declares
//   public, and whose FILE then owns the descriptor.
// Either way each file is opened once, by one name, and as binary: the
// lines carry the system's line end already (platform_constants.h).
//
// open_file_stream(buf, name, to_write) opens the file name in buf: to
// read, or, where to_write is set, to write at its end, created where it
// is missing and never emptied. It returns the descriptor buf then holds,
// or -1 with errno saying why the file did not open.
//
// failed_read_shows_as_end says whether the library hides a failed read
// as the end of the input, where only errno, which the end itself leaves
// 0, tells the two apart; read_failed_as_end(in) applies it to a stream
// whose last read set errno.
//
// written_again_after_failure says whether the stream's buffer can be
// written again after a write that failed: libc++'s leaves its put area
// in a frame that has returned.

#include <cerrno>
#include <fstream>

// The stream's mode for open_file_stream, on every library.
inline std::ios::openmode file_stream_mode(bool to_write) {
  return to_write ? std::ios::out | std::ios::app | std::ios::binary
                  : std::ios::in | std::ios::binary;
}

#if defined(__GLIBCXX__)

inline int open_file_stream(std::filebuf& buf, const char* name,
                            bool to_write) {
  if (buf.open(name, file_stream_mode(to_write)) == nullptr) return -1;
  struct access : std::filebuf {
    static int of(std::filebuf& b) { return (b.*&access::_M_file).fd(); }
  };
  return access::of(buf);
}

// libstdc++ tells a failed read by badbit.
inline constexpr bool failed_read_shows_as_end = false;
inline constexpr bool written_again_after_failure = true;

#elif defined(_LIBCPP_VERSION)

#include <fcntl.h>
#include <unistd.h>

inline int open_file_stream(std::filebuf& buf, const char* name,
                            bool to_write) {
  const int fd =
      to_write ? open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666)
               : open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (buf.__open(fd, file_stream_mode(to_write)) != nullptr) return fd;
  const int error = errno;
  close(fd);  // the stream took no hold of it
  errno = error;
  return -1;
}

inline constexpr bool failed_read_shows_as_end = true;
inline constexpr bool written_again_after_failure = false;

#else
#error \
    "digit_census needs libstdc++ or libc++: no other C++ library ties a file stream to a descriptor it can name"
#endif

inline bool read_failed_as_end(const std::istream& in) {
  return failed_read_shows_as_end && in.eof() && errno != 0;
}

#endif
