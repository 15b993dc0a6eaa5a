#include "batch_driver.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "block_writer.h"
#include "digit_tally.h"
#include "line_format.h"
#include "number_reader.h"
#include "value_feed.h"

namespace {

void report_bad_data(std::FILE* diag, const number_reader& r,
                     read_status status, const char* what) {
  std::fprintf(diag, "digit_census: in.txt:%lu: %s: ", r.error_line, what);
  switch (status) {
    case read_status::end_of_input:
      std::fputs("missing, the input ends\n", diag);
      break;
    case read_status::not_a_number:
      std::fprintf(diag, "expected an unsigned decimal number, found %s\n",
                   r.excerpt);
      break;
    case read_status::too_large:
      std::fprintf(diag, "%s does not fit in 32 bits\n", r.excerpt);
      break;
    default:
      break;
  }
}

// Reports why a number could not be read, naming it `what`, and returns the
// status for the run to end with.
int report_read_failure(std::FILE* diag, const number_reader& r,
                        read_status status, const char* what) {
  if (status == read_status::read_error) {
    std::fprintf(diag, "digit_census: in.txt: read error: %s\n",
                 std::strerror(r.read_errno));
    return exit_io_error;
  }
  report_bad_data(diag, r, status, what);
  return exit_bad_data;
}

}  // namespace

void report_write_error(std::FILE* diag) {
  std::fprintf(diag, "digit_census: out.txt: write error: %s\n",
               std::strerror(errno ? errno : EIO));
}

int run_batch(std::FILE* in, std::FILE* out, std::FILE* diag,
              std::size_t block_size) {
  // Both blocks are written before they are read; nothing needs clearing.
  const auto in_block =
      std::make_unique_for_overwrite<char[]>(block_size + reader_padding);
  number_reader reader;
  init_reader(reader, in, in_block.get(), block_size);

  // Lines are gathered in blocks, which the writer's thread writes in large
  // chunks while the next block fills; the text stream still turns each
  // '\n' into the platform's line end.
  block_writer writer;
  char* out_begin = start_writer(writer, out);
  char* line = out_begin;

  std::uint32_t count = 0;
  int status = exit_ok;
  // The values are read ahead, on the feed's thread, while the lines of
  // those before them are made.
  value_feed feed;
  const read_status got = read_number(reader, count);
  if (got == read_status::number)
    start_feed(feed, reader, count, max_exact_value);
  else
    status = report_read_failure(diag, reader, got, "the count");
  std::uint32_t done = 0;
  std::size_t size = 0;
  for (const std::uint32_t* values;
       status == exit_ok && (values = next_values(feed, size)) != nullptr;
       done += static_cast<std::uint32_t>(size)) {
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint32_t n = values[i];
      count_digits(n);
      line = n >= eight_digit_counts_from ? format_long_line(digit_counts, line)
                                          : format_line(digit_counts, line);
      std::memset(digit_counts, 0, sizeof digit_counts);
      if (line > out_begin + writer_block_size - max_line_size) {
        out_begin = hand_over(writer, line);
        if (out_begin == nullptr) {
          report_write_error(diag);
          return exit_io_error;
        }
        line = out_begin;
      }
    }
  }
  if (status == exit_ok &&
      (feed.end != read_status::number || feed.above_limit)) {
    // Only a failure pays for the full name of the value.
    char what[48];
    std::snprintf(what, sizeof what, "value %lu of %lu",
                  static_cast<unsigned long>(done) + 1,
                  static_cast<unsigned long>(count));
    if (feed.above_limit) {
      std::fprintf(diag,
                   "digit_census: in.txt:%lu: %s: %lu is above %lu, the "
                   "largest value whose digit counts fit in 32 bits\n",
                   reader.error_line, what,
                   static_cast<unsigned long>(feed.last_value),
                   static_cast<unsigned long>(max_exact_value));
      status = exit_bad_data;
    } else {
      status = report_read_failure(diag, reader, feed.end, what);
    }
  }
  if (!finish_writer(writer, line)) {
    report_write_error(diag);
    return exit_io_error;
  }
  if (std::fflush(out) != 0) {
    report_write_error(diag);
    return exit_io_error;
  }
  return status;
}
