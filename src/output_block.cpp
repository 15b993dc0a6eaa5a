/*
 * Stores pending lines and hands them to a stream.
 */
#include "output_block.h"

#include <cerrno>
#include <ostream>

char out_block[out_block_size + max_line_size];

bool write_lines(std::ostream& out, std::size_t size) {
  // An earlier call's errno must not pass for this write's reason.
  errno = 0;
  return static_cast<bool>(
      out.write(out_block, static_cast<std::streamsize>(size)));
}

bool write_rest(std::ostream& out, const char* lines_end) {
  // A failed write skips the flush.
  return write_lines(out, static_cast<std::size_t>(lines_end - out_block)) &&
         out.flush();
}
