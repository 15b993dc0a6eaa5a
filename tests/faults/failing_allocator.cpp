// Preloaded into the program by faults.sh: fails every allocation from the
// k-th on, k from FAIL_ALLOCATION_FROM, as a machine out of memory does,
// and writes how many allocations it saw to FAIL_ALLOCATION_TALLY.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {

long calls = 0;
long fail_from = -1;  // unknown until the environment can be read

// Counts one allocation and tells whether it is to fail. Those made before
// the environment is set up, by the loader, are not counted.
bool fails() {
  if (fail_from < 0) {
    const char* from = std::getenv("FAIL_ALLOCATION_FROM");
    if (from == nullptr) return false;
    fail_from = std::atol(from);
  }
  ++calls;
  if (fail_from == 0 || calls < fail_from) return false;
  errno = ENOMEM;
  return true;
}

[[gnu::destructor]] void write_tally() {
  const char* path = std::getenv("FAIL_ALLOCATION_TALLY");
  if (path == nullptr) return;
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%ld\n", calls);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (write(fd, text, static_cast<std::size_t>(length)) < 0) {
  }
  close(fd);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  return fails() ? nullptr : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  return fails() ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* old, std::size_t size) {
  return fails() ? nullptr : __libc_realloc(old, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return fails() ? nullptr : __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return fails() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (fails()) return ENOMEM;
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}

}  // extern "C"
