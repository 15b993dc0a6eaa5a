// Preloaded into the program by faults.sh: right after the first open of
// in.txt or of out.txt returns, renames the file named by SWAP_IN_TXT or
// SWAP_OUT_TXT over that name, as another process racing the program
// might, but every time: a program that opens either name a second time
// then gets the other file without fail. Every call that opens a file by
// its name is wrapped: libstdc++'s streams call fopen, libc++'s the
// program's own open.
//
// Each call under both of its names, the 64-bit offsets' among them: its
// own declarations must not turn open into open64 here.
#undef _FILE_OFFSET_BITS
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Renames the replacement for name over it, once for each name, where the
// call that opened name succeeded.
void swap_after(const char* path, bool opened) {
  if (!opened || path == nullptr) return;
  const char* base = std::strrchr(path, '/');
  base = base != nullptr ? base + 1 : path;
  const char* variable = std::strcmp(base, "in.txt") == 0    ? "SWAP_IN_TXT"
                         : std::strcmp(base, "out.txt") == 0 ? "SWAP_OUT_TXT"
                                                             : nullptr;
  if (variable == nullptr) return;
  const char* replacement = std::getenv(variable);
  if (replacement == nullptr || *replacement == '\0') return;
  const int saved = errno;
  if (std::rename(replacement, path) == 0) unsetenv(variable);
  errno = saved;
}

template <class function>
function real(const char* name) {
  return reinterpret_cast<function>(dlsym(RTLD_NEXT, name));
}

// The mode argument, there where the flags create a file.
mode_t mode_of(int flags, std::va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, mode_t) : 0;
}

}  // namespace

extern "C" {

#define WRAP_FOPEN(name)                                                       \
  FILE* name(const char* path, const char* mode) {                             \
    static const auto call = real<FILE* (*)(const char*, const char*)>(#name); \
    FILE* file = call(path, mode);                                             \
    swap_after(path, file != nullptr);                                         \
    return file;                                                               \
  }
WRAP_FOPEN(fopen)
WRAP_FOPEN(fopen64)

#define WRAP_OPEN(name)                                                   \
  int name(const char* path, int flags, ...) {                            \
    std::va_list args;                                                    \
    va_start(args, flags);                                                \
    const mode_t mode = mode_of(flags, args);                             \
    va_end(args);                                                         \
    static const auto call = real<int (*)(const char*, int, ...)>(#name); \
    const int fd = call(path, flags, mode);                               \
    swap_after(path, fd >= 0);                                            \
    return fd;                                                            \
  }
WRAP_OPEN(open)
WRAP_OPEN(open64)

#define WRAP_OPENAT(name)                                                      \
  int name(int dir, const char* path, int flags, ...) {                        \
    std::va_list args;                                                         \
    va_start(args, flags);                                                     \
    const mode_t mode = mode_of(flags, args);                                  \
    va_end(args);                                                              \
    static const auto call = real<int (*)(int, const char*, int, ...)>(#name); \
    const int fd = call(dir, path, flags, mode);                               \
    swap_after(path, fd >= 0);                                                 \
    return fd;                                                                 \
  }
WRAP_OPENAT(openat)
WRAP_OPENAT(openat64)

}  // extern "C"
