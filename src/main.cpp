// digit_census: for each value n in in.txt, writes to out.txt how many times
// each decimal digit is used in writing 1 .. n.

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>

#include "batch_driver.h"
#include "command_line.h"
#include "digit_tally.h"
#include "exit_status.h"
#include "filebuf_descriptor.h"
#include "line_formatter.h"
#include "messages.h"
#include "number_reader.h"
#include "output_block.h"
#include "platform.h"

// What the tally is cleared to between values.
alignas(16) constexpr std::uint32_t no_counts[10] = {};

// Out of line, so that the loop has the compiler's inlining budget to
// itself: inlined into main, it kept the reader's common path a call, 50
// instructions a value more.
[[gnu::noinline]] exit_status run_batch(std::istream& in, input_kind source,
                                        std::ostream& out, output_kind sink,
                                        close_streams close,
                                        std::ostream& diag) {
  // Blocks of fixed size: the run needs the same memory for one value as
  // for a billion. The blocks of input are read straight into in_block.
  constexpr std::size_t in_block_size = 64 * 1024;
  static char in_block[in_block_size + reader_padding];
  number_reader reader;
  init_reader(reader, in, source, in_block, in_block_size);

  std::uint32_t count = 0;
  read_status got = read_value_count(reader, count);
  const bool count_read = got == read_status::number;
  char* line = out_block;
  std::uint32_t index = 0;
  std::uint32_t n = 0;
  for (; count_read && index < count; ++index) {
    got = read_number(reader, n);
    if (got != read_status::number || n > max_exact_value) [[unlikely]]
      break;
    count_digits(n);
    line = format_line(digit_counts, line);
    // Copied from a table of zeros, which the compiler turns into wide
    // stores (16, 16 and 8 bytes with g++ on Linux; MinGW's stores digits
    // 8 and 9 four bytes each), which the tally of a short value loads
    // again at 16, 16, 4 and 4 bytes, each load within one store: a load
    // that spans two stores waits for them to reach the cache.
    std::memcpy(digit_counts, no_counts, sizeof digit_counts);
    line = write_full_block(out, line);
    if (line == nullptr) return report_write_error(diag, errno);
  }

  // Bad data is told once the lines before it are in out.txt and the file
  // is closed: only then is it known what out.txt holds.
  const bool closed = write_rest(out, line) && close(in, out);
  const int close_errno = errno;
  exit_status status = exit_ok;
  if (!count_read || index < count) {
    const lines_before claim = !closed ? lines_before::unknown
                               : sink == output_kind::regular_file
                                   ? lines_before::held
                                   : lines_before::written;
    status = !count_read
                 ? report_bad_count(diag, reader, got, claim)
                 : report_bad_value(diag, reader, got, n, index, count, claim);
  }
  if (!closed) return report_write_error(diag, close_errno);
  return status;
}

namespace {

// Closes in.txt, then out.txt, the file streams of run_job.
bool close_files(std::istream& in, std::ostream& out) {
  static_cast<std::ifstream&>(in).close();
  auto& out_txt = static_cast<std::ofstream&>(out);
  errno = 0;
  out_txt.close();
  return !out_txt.fail();
}

// Whether in, just opened, can be read: a stream that opens but cannot be
// read, such as a folder, counts as one that did not open. peek reads
// ahead without taking anything; a library that does not name its files
// (libc++) hides a failed read as the end of the input, where errno says
// what failed.
bool readable(std::ifstream& in) {
  errno = 0;
  in.peek();
  return !in.bad() && !(!filebuf_descriptor_known && in.eof() && errno != 0);
}

// Checks in.txt and out.txt, open at in_fd and out_fd, as the files
// opened, whatever their names lead to meanwhile: out.txt, opened to
// append, which creates it but empties nothing, is emptied only once it
// is known not to be in.txt. Sets what each is.
exit_status check_files(int in_fd, int out_fd, input_kind& source,
                        output_kind& sink) {
  switch (same_file(in_fd, out_fd)) {
    case file_match::same:
      return report_open_failure(std::cout, std::cerr, "out.txt",
                                 "is the same file as in.txt");
    case file_match::unknown:
      return report_open_failure(
          std::cout, std::cerr, "out.txt",
          "cannot be told apart from in.txt; both are left as they were");
    case file_match::different:
      break;
  }
  errno = 0;
  if (!empty_regular_file(out_fd))
    return report_open_failure(std::cout, std::cerr, "out.txt", errno);
  source = is_regular_file(in_fd) ? input_kind::regular_file
                                  : input_kind::pipe_or_device;
  sink = is_regular_file(out_fd) ? output_kind::regular_file
                                 : output_kind::pipe_or_device;
  return exit_ok;
}

// Opens in.txt and out.txt as the streams in and out, where the library
// names the files its buffers hold, and checks the files opened.
exit_status open_files_as_streams(std::ifstream& in, std::ofstream& out,
                                  input_kind& source, output_kind& sink) {
  errno = 0;
  in.open("in.txt", std::ios::in | std::ios::binary);
  if (!in.is_open() || !readable(in))
    return report_open_failure(std::cout, std::cerr, "in.txt", errno);
  errno = 0;
  out.open("out.txt", std::ios::out | std::ios::app | std::ios::binary);
  if (!out.is_open())
    return report_open_failure(std::cout, std::cerr, "out.txt", errno);
  return check_files(filebuf_descriptor(*in.rdbuf()),
                     filebuf_descriptor(*out.rdbuf()), source, sink);
}

// The same where the library does not name the files its buffers hold:
// each file is opened by descriptor first and checked as such, and the
// stream then opens the file by the descriptor's own name where the
// system has one, or by its name (platform.h).
exit_status open_files_by_descriptor(std::ifstream& in, std::ofstream& out,
                                     input_kind& source, output_kind& sink) {
  char name[32];
  errno = 0;
  const int in_fd = open_to_check("in.txt", false);
  if (in_fd < 0)
    return report_open_failure(std::cout, std::cerr, "in.txt", errno);
  errno = 0;
  in.open(name_to_open(in_fd, "in.txt", name, sizeof name),
          std::ios::in | std::ios::binary);
  exit_status status = exit_ok;
  if (!in.is_open() || !readable(in))
    status = report_open_failure(std::cout, std::cerr, "in.txt", errno);
  int out_fd = -1;
  if (status == exit_ok) {
    errno = 0;
    out_fd = open_to_check("out.txt", true);
    if (out_fd < 0)
      status = report_open_failure(std::cout, std::cerr, "out.txt", errno);
  }
  if (status == exit_ok) status = check_files(in_fd, out_fd, source, sink);
  if (status == exit_ok) {
    errno = 0;
    out.open(name_to_open(out_fd, "out.txt", name, sizeof name),
             std::ios::out | std::ios::app | std::ios::binary);
    if (!out.is_open())
      status = report_open_failure(std::cout, std::cerr, "out.txt", errno);
  }
  close_checked(in_fd);
  if (out_fd >= 0) close_checked(out_fd);
  return status;
}

}  // namespace

// The job itself: in.txt and out.txt opened, the run, the files closed.
// Returns the exit status; everything is closed and flushed by then.
exit_status run_job() {
  // The stream's buffer serves only the first byte of a wait. out.txt is
  // unbuffered, the driver's blocks going to the file as they are, through
  // a buffer of one byte that the program supplies: the stream's own would
  // come from the heap, whose failure would end the process. Binary: the
  // lines carry the system's line end already.
  static char in_buffer[4 * 1024];
  std::ifstream in;
  in.rdbuf()->pubsetbuf(in_buffer, sizeof in_buffer);
  static char out_buffer[1];
  std::ofstream out;
  out.rdbuf()->pubsetbuf(out_buffer, sizeof out_buffer);
  input_kind source = input_kind::pipe_or_device;
  output_kind sink = output_kind::pipe_or_device;
  const exit_status opened =
      filebuf_descriptor_known
          ? open_files_as_streams(in, out, source, sink)
          : open_files_by_descriptor(in, out, source, sink);
  if (opened != exit_ok) return opened;
  return run_batch(in, source, out, sink, close_files, std::cerr);
}

int main(int argc, char** argv) {
  exit_status status = exit_ok;
  if (read_command_line(argc, argv, std::cout, std::cerr, status) ==
      command::done)
    return status;
  settle_descriptors_and_signals();
  status = run_job();
  // Started by a double click, a failure keeps its window open to be read.
  keep_window_open_after(status);
  return status;
}
