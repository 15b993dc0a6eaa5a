#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>

#include "failure_errno.h"
#include "file_identity.h"
#include "platform.h"

void settle_descriptors_and_signals() {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
      open("/dev/null", O_RDWR);  // takes fd, the lowest free descriptor
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

bool same_identity(const struct stat& a, const struct stat& b) {
  return same_identity(identity_of(a), identity_of(b));
}

}  // namespace

file_match same_file(int first, int second) {
  struct stat a, b;
  if (fstat(first, &a) != 0 || fstat(second, &b) != 0)
    return file_match::unknown;
  return same_identity(a, b) ? file_match::same : file_match::different;
}

bool is_regular_file(int fd) {
  struct stat s;
  return fstat(fd, &s) == 0 && S_ISREG(s.st_mode);
}

bool empty_regular_file(int fd) {
  struct stat s;
  if (fstat(fd, &s) != 0) return false;
  return !S_ISREG(s.st_mode) || ftruncate(fd, 0) == 0;
}

bool standard_streams_meet() {
  struct stat out, err;
  if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0)
    return false;
  if (same_identity(out, err)) return true;
  if (!isatty(STDOUT_FILENO) || !isatty(STDERR_FILENO)) return false;
  // One terminal reached by two names: its own device, or /dev/tty, which
  // stands for the controlling terminal: the other stream meets it only
  // where that is the controlling terminal too.
  if (out.st_rdev == err.st_rdev) return true;
  struct stat tty;
  if (stat("/dev/tty", &tty) != 0) return false;
  const auto controlling = [](int fd) { return tcgetsid(fd) == getsid(0); };
  return (out.st_rdev == tty.st_rdev && controlling(STDERR_FILENO)) ||
         (err.st_rdev == tty.st_rdev && controlling(STDOUT_FILENO));
}

std::size_t current_folder(char* folder, std::size_t size) {
  return getcwd(folder, size) != nullptr ? std::strlen(folder) : 0;
}

void write_diagnostic(std::ostream& diag, const char* text, std::size_t size) {
  diag.write(text, static_cast<std::streamsize>(size));
}

std::size_t link_target(const char* name, char* target, std::size_t size) {
  struct stat s;
  if (lstat(name, &s) != 0 || !S_ISLNK(s.st_mode)) return 0;
  const ssize_t length = readlink(name, target, size);
  return length > 0 && static_cast<std::size_t>(length) < size
             ? static_cast<std::size_t>(length)
             : 0;
}

// A terminal window belongs to the shell, which stays: nothing to hold.
void keep_window_open_after(exit_status) {}

// The system's own reasons say what happened.
clearer_reason clearer_open_reason(const char*) { return clearer_reason::none; }

int failed_write_errno() { return failure_errno(); }
