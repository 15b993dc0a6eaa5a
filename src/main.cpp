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
                                        std::ostream& out, std::ostream& diag) {
  // Blocks of fixed size: the run needs the same memory for one value as
  // for a billion. The blocks of input are read straight into in_block.
  constexpr std::size_t in_block_size = 64 * 1024;
  static char in_block[in_block_size + reader_padding];
  number_reader reader;
  init_reader(reader, in, source, in_block, in_block_size);

  std::uint32_t count = 0;
  read_status got = read_value_count(reader, count);
  if (got != read_status::number) return report_bad_count(diag, reader, got);

  char* line = out_block;
  exit_status status = exit_ok;
  for (std::uint32_t index = 0; index < count; ++index) {
    std::uint32_t n = 0;
    got = read_number(reader, n);
    if (got != read_status::number || n > max_exact_value) [[unlikely]] {
      status = report_bad_value(diag, reader, got, n, index, count);
      break;
    }
    count_digits(n);
    line = format_line(digit_counts, line);
    // Copied from a table of zeros, which the compiler turns into stores
    // of 16, 16 and 8 bytes, the widths at which the tally of a short value
    // loads the table again: a load that spans two narrower stores waits
    // for them to reach the cache.
    std::memcpy(digit_counts, no_counts, sizeof digit_counts);
    line = write_full_block(out, line);
    if (line == nullptr) return report_write_error(diag, errno);
  }
  if (!write_rest(out, line)) return report_write_error(diag, errno);
  return status;
}

// The job itself: in.txt and out.txt opened, the run, the files closed.
// Returns the exit status; everything is closed and flushed by then.
exit_status run_job() {
  // A stream that opens but cannot be read, such as a directory, counts as
  // one that did not open; peek reads ahead without taking anything. The
  // stream's buffer serves only the first byte of a wait.
  static char in_buffer[4 * 1024];
  std::ifstream in;
  in.rdbuf()->pubsetbuf(in_buffer, sizeof in_buffer);
  errno = 0;
  in.open("in.txt", std::ios::in | std::ios::binary);
  if (!in.is_open() || (in.peek(), in.bad()))
    return report_open_failure(std::cout, std::cerr, "in.txt", errno);
  // Unbuffered, the driver's blocks going to the file as they are, through
  // a buffer of one byte that the program supplies: the stream's own would
  // come from the heap, whose failure would end the process. Binary: the
  // lines carry the system's line end already.
  static char out_buffer[1];
  std::ofstream out;
  out.rdbuf()->pubsetbuf(out_buffer, sizeof out_buffer);
  input_kind source = input_kind::pipe_or_device;
  if constexpr (filebuf_descriptor_known) {
    // Opened to append, which creates it but empties nothing, and emptied
    // only once it is known not to be in.txt: the two are compared as the
    // files opened, whatever their names lead to meanwhile.
    errno = 0;
    out.open("out.txt", std::ios::out | std::ios::app | std::ios::binary);
    if (!out.is_open())
      return report_open_failure(std::cout, std::cerr, "out.txt", errno);
    if (same_file(*in.rdbuf(), *out.rdbuf()))
      return report_open_failure(std::cout, std::cerr, "out.txt",
                                 "is the same file as in.txt");
    errno = 0;
    if (!empty_regular_file(*out.rdbuf()))
      return report_open_failure(std::cout, std::cerr, "out.txt", errno);
    if (is_regular_file(*in.rdbuf())) source = input_kind::regular_file;
  } else {
    // The files opened cannot be asked about: their names are, once
    // in.txt is open. Such a library hides a failed read, and the one met
    // at the start, a folder, is told by the name too. in.txt is read in
    // whole blocks, as a regular file is: such a library waits for a
    // pipe to fill its own buffer however it is read, and only whole
    // blocks keep an excerpt whole.
    if (is_folder_by_name("in.txt"))
      return report_open_failure(std::cout, std::cerr, "in.txt", EISDIR);
    source = input_kind::regular_file;
    if (same_file_by_name("in.txt", "out.txt"))
      return report_open_failure(std::cout, std::cerr, "out.txt",
                                 "is the same file as in.txt");
    errno = 0;
    out.open("out.txt", std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out.is_open())
      return report_open_failure(std::cout, std::cerr, "out.txt", errno);
  }

  exit_status status = run_batch(in, source, out, std::cerr);

  in.close();
  errno = 0;
  out.close();
  if (out.fail() && status != exit_io_error)
    status = report_write_error(std::cerr, errno);
  return status;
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
