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
#include "job_files.h"
#include "line_formatter.h"
#include "messages.h"
#include "number_reader.h"
#include "output_block.h"
#include "platform.h"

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

  // What the tally is cleared to between values.
  alignas(16) static constexpr std::uint32_t no_counts[10] = {};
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

// The job itself: in.txt and out.txt opened, the run, the files closed.
// Returns the exit status; everything is closed and flushed by then.
static exit_status run_job() {
  // The stream's buffer serves only the first byte of a wait. out.txt is
  // unbuffered, the driver's blocks going to the file as they are, through
  // a buffer of one byte that the program supplies: the stream's own would
  // come from the heap, whose failure would end the process.
  static char in_buffer[4 * 1024];
  std::ifstream in;
  in.rdbuf()->pubsetbuf(in_buffer, sizeof in_buffer);
  static char out_buffer[1];
  std::ofstream out;
  out.rdbuf()->pubsetbuf(out_buffer, sizeof out_buffer);
  input_kind source = input_kind::pipe_or_device;
  output_kind sink = output_kind::pipe_or_device;
  const exit_status opened = open_job_files(system_file_calls, in, out, source,
                                            sink, std::cout, std::cerr);
  if (opened != exit_ok) return opened;
  return run_batch(in, source, out, sink, close_job_files, std::cerr);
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
