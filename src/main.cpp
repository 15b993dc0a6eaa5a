// digit_census: for each value n in in.txt, writes to out.txt how many times
// each decimal digit is used in writing 1 .. n.

#include <cstdio>

#include "batch_driver.h"

namespace {

// A stream that opened but cannot be read, such as a directory, counts as
// one that did not open; the probe reads one byte and puts it back.
bool readable(std::FILE* in) {
  const int c = std::getc(in);
  if (c == EOF) return !std::ferror(in);
  return std::ungetc(c, in) != EOF;
}

}  // namespace

int main() {
  std::FILE* in = std::fopen("in.txt", "r");
  if (in == nullptr || !readable(in)) {
    std::fputs("Open in.txt ERROR", stdout);
    return exit_io_error;
  }
  std::FILE* out = std::fopen("out.txt", "w");
  if (out == nullptr) {
    std::fputs("Open out.txt ERROR", stdout);
    return exit_io_error;
  }

  int status = run_batch(in, out, stderr);

  std::fclose(in);
  if (std::fclose(out) != 0 && status != exit_io_error) {
    report_write_error(stderr);
    status = exit_io_error;
  }
  return status;
}
