// Preloaded into the program by faults.sh: makes the file call named by
// FAIL_FILE_CALL fail with EIO, as a failing disk or a file server that
// has gone makes it fail: fclose, which closes the file all the same, as
// the C library's does where the last write-back fails, or ftruncate,
// which leaves the file as it was.
#include <dlfcn.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool fails(const char* call) {
  const char* failing = std::getenv("FAIL_FILE_CALL");
  return failing != nullptr && std::strcmp(failing, call) == 0;
}

}  // namespace

extern "C" {

int fclose(FILE* file) {
  using fclose_function = int (*)(FILE*);
  static const auto real =
      reinterpret_cast<fclose_function>(dlsym(RTLD_NEXT, "fclose"));
  const int closed = real(file);
  if (closed != 0 || !fails("fclose")) return closed;
  errno = EIO;
  return EOF;
}

// Every Linux build calls ftruncate64 (64-bit file offsets); ftruncate
// too, for a build without them.
int ftruncate64(int fd, off64_t length) {
  using ftruncate64_function = int (*)(int, off64_t);
  static const auto real =
      reinterpret_cast<ftruncate64_function>(dlsym(RTLD_NEXT, "ftruncate64"));
  if (!fails("ftruncate")) return real(fd, length);
  errno = EIO;
  return -1;
}

int ftruncate(int fd, off_t length) {
  using ftruncate_function = int (*)(int, off_t);
  static const auto real =
      reinterpret_cast<ftruncate_function>(dlsym(RTLD_NEXT, "ftruncate"));
  if (!fails("ftruncate")) return real(fd, length);
  errno = EIO;
  return -1;
}

}  // extern "C"
