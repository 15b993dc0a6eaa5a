// digit_census: for each value n in in.txt, writes to out.txt how many times
// each decimal digit is used in writing 1 .. n.

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "batch_driver.h"
#include "command_line.h"
#include "digit_tally.h"
#include "exit_status.h"
#include "line_formatter.h"
#include "number_reader.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#define DIGIT_CENSUS_POSIX 1
#elif defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

// The driver's blocks and the input stream's buffer, all of fixed size:
// the run needs the same memory for one value as for a billion. The
// stream's buffer serves only the first byte of a wait; the blocks of
// input are read straight into in_block.
constexpr std::size_t in_block_size = 64 * 1024;
constexpr std::size_t out_block_size = 128 * 1024;
char in_buffer[4 * 1024];
char in_block[in_block_size + reader_padding];
char out_block[out_block_size + max_line_size];

// Writes one message, formatted as by printf, to diag in one piece: the
// standard error stream writes each piece as it comes.
void say(std::ostream& diag, const char* format, ...) {
  char text[256];
  std::va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length > 0)
    diag.write(text, std::min<std::streamsize>(length, sizeof text - 1));
  diag.flush();
}

// The system's reason for the failure error, an errno value.
const char* system_reason(int error) {
  return std::strerror(error ? error : EIO);
}

void report_write_error(std::ostream& diag, int error) {
  say(diag, "digit_census: out.txt: write error: %s\n", system_reason(error));
}

// Reports why a number could not be read, naming it `what`, and returns the
// status for the run to end with.
int report_read_failure(std::ostream& diag, const number_reader& r,
                        read_status status, const char* what) {
  switch (status) {
    case read_status::read_error:
      say(diag, "digit_census: in.txt: read error: %s\n",
          system_reason(r.read_errno));
      return exit_io_error;
    case read_status::end_of_input:
      say(diag,
          "digit_census: in.txt:%" PRIu64 ": %s: missing, the input ends\n",
          r.error_line, what);
      break;
    case read_status::not_a_number:
      say(diag,
          "digit_census: in.txt:%" PRIu64
          ": %s: expected an unsigned decimal "
          "number, found %s\n",
          r.error_line, what, r.excerpt);
      break;
    case read_status::too_large:
      say(diag,
          "digit_census: in.txt:%" PRIu64 ": %s: %s does not fit in 32 bits\n",
          r.error_line, what, r.excerpt);
      break;
    case read_status::utf16_text:
      say(diag,
          "digit_census: in.txt:1: the file is UTF-16 text; save it as ASCII "
          "or UTF-8\n");
      break;
    case read_status::number:
      break;
  }
  return exit_bad_data;
}

// Writes the first size bytes of out_block to out. Returns false, with
// errno saying why, if they did not all go.
bool write_lines(std::ostream& out, std::size_t size) {
  errno = 0;
  return static_cast<bool>(
      out.write(out_block, static_cast<std::streamsize>(size)));
}

// Lines are gathered in out_block, which goes to the stream a whole block
// at a time, and the text stream still turns each '\n' into the platform's
// line end. The block is a multiple of the page size, and the part of a
// line past it waits for the next: the system copies whole pages into a
// file faster than parts of them.
char* const out_block_end = out_block + out_block_size;

// Where a block is full, writes it and moves the part of a line past it to
// the start. Returns where the next line goes, or nullptr, with errno
// saying why, if the write failed.
inline char* write_full_block(std::ostream& out, char* line_end) {
  if (line_end < out_block_end) [[likely]]
    return line_end;
  if (!write_lines(out, out_block_size)) return nullptr;
  const auto rest = static_cast<std::size_t>(line_end - out_block_end);
  std::memcpy(out_block, out_block_end, rest);
  return out_block + rest;
}

// Writes the lines the block holds, up to line_end, and flushes the
// stream. Returns false, with errno saying why, if they did not all go.
bool write_rest(std::ostream& out, const char* line_end) {
  return write_lines(out, static_cast<std::size_t>(line_end - out_block)) &&
         out.flush();
}

// Writes the line of counts that count_digits(n) left in digit_counts.
inline char* format_counts(std::uint32_t n, char* out) {
  return n >= eight_digit_counts_from ? format_long_line(digit_counts, out)
                                      : format_line(digit_counts, out);
}

// Sets every count back to 0, for the next value.
inline void clear_counts() {
  // Element by element, which the compiler turns into a few wide stores
  // where memset of so few bytes became a slow string instruction.
#pragma GCC unroll 10
  for (std::uint32_t& c : digit_counts) c = 0;
}

// Reports why the value at index done (from 0) of count could not be
// tallied: it could not be read (got), or n is above the exact range.
// Returns the status for the run to end with. Only a failure pays for the
// full name of the value.
[[gnu::noinline]] int report_bad_value(std::ostream& diag,
                                       const number_reader& reader,
                                       read_status got, std::uint32_t n,
                                       std::uint32_t done,
                                       std::uint32_t count) {
  char what[48];
  std::snprintf(what, sizeof what, "value %lu of %lu",
                static_cast<unsigned long>(done) + 1,
                static_cast<unsigned long>(count));
  if (got != read_status::number)
    return report_read_failure(diag, reader, got, what);
  say(diag,
      "digit_census: in.txt:%" PRIu64
      ": %s: %lu is above %lu, the largest value whose digit counts fit in "
      "32 bits\n",
      reader.line, what, static_cast<unsigned long>(n),
      static_cast<unsigned long>(max_exact_value));
  return exit_bad_data;
}

// Makes the process safe to run where it was started: with none of the
// standard descriptors closed, so that neither file can take the place of
// one and receive what is meant for it, and with failed writes to a pipe
// whose reader has gone or past a file size limit reported like any other,
// not ending the process before the lines before them have gone out.
void settle_process() {
#if defined(DIGIT_CENSUS_POSIX)
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
      open("/dev/null", O_RDWR);  // takes fd, the lowest free descriptor
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

#if defined(_WIN32)
// The identity Windows gives an open file: its volume and its index there.
// Returns false where the file cannot be opened or asked.
bool file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& info) {
  // No access asked and every sharing allowed: only the attributes are
  // read, and no one else is kept from the file meanwhile.
  const HANDLE file = CreateFileA(
      name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}
#endif

// Returns whether the two names are one file, by a link of either kind, so
// that opening the second for writing would empty the first. Where the
// system gives no identity of files, it cannot tell and returns false.
bool same_file(const char* first, const char* second) {
#if defined(DIGIT_CENSUS_POSIX)
  struct stat a, b;
  return stat(first, &a) == 0 && stat(second, &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#elif defined(_WIN32)
  BY_HANDLE_FILE_INFORMATION a, b;
  return file_identity(first, a) && file_identity(second, b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
#else
  (void)first;
  (void)second;
  return false;
#endif
}

// Tells that a file could not be opened: the fixed text on standard
// output, which scripts may read, and why on standard error.
int report_open_failure(const char* name, const char* reason) {
  std::cout << "Open " << name << " ERROR" << std::flush;
  say(std::cerr, "digit_census: %s: %s\n", name, reason);
  return exit_io_error;
}

}  // namespace

// Out of line, so that the loop has the compiler's inlining budget to
// itself: inlined into main, it kept the reader's common path a call, 50
// instructions a value more.
[[gnu::noinline]] int run_batch(std::istream& in, std::ostream& out,
                                std::ostream& diag) {
  number_reader reader;
  init_reader(reader, in, in_block, in_block_size);

  std::uint32_t count = 0;
  read_status got = skip_byte_order_mark(reader);
  if (got == read_status::number) got = read_number(reader, count);
  if (got != read_status::number)
    return report_read_failure(diag, reader, got, "the count");

  char* line = out_block;
  int status = exit_ok;
  for (std::uint32_t done = 0; done < count; ++done) {
    std::uint32_t n;
    got = read_number(reader, n);
    if (got != read_status::number || n > max_exact_value) [[unlikely]] {
      status = report_bad_value(diag, reader, got, n, done, count);
      break;
    }
    count_digits(n);
    line = format_counts(n, line);
    clear_counts();
    line = write_full_block(out, line);
    if (line == nullptr) {
      report_write_error(diag, errno);
      return exit_io_error;
    }
  }
  if (!write_rest(out, line)) {
    report_write_error(diag, errno);
    return exit_io_error;
  }
  return status;
}

int main(int argc, char** argv) {
  int status = exit_ok;
  if (read_command_line(argc, argv, std::cout, std::cerr, status) ==
      command::done)
    return status;
  settle_process();

  // A stream that opens but cannot be read, such as a directory, counts as
  // one that did not open; peek reads ahead without taking anything.
  std::ifstream in;
  in.rdbuf()->pubsetbuf(in_buffer, sizeof in_buffer);
  errno = 0;
  in.open("in.txt");
  if (!in.is_open() || (in.peek(), in.bad()))
    return report_open_failure("in.txt", system_reason(errno));
  if (same_file("in.txt", "out.txt"))
    return report_open_failure("out.txt", "is the same file as in.txt");
  // Unbuffered: the driver's blocks go to the file as they are.
  std::ofstream out;
  out.rdbuf()->pubsetbuf(nullptr, 0);
  errno = 0;
  out.open("out.txt");
  if (!out.is_open())
    return report_open_failure("out.txt", system_reason(errno));

  status = run_batch(in, out, std::cerr);

  in.close();
  errno = 0;
  out.close();
  if (out.fail() && status != exit_io_error) {
    report_write_error(std::cerr, errno);
    status = exit_io_error;
  }
  return status;
}
