#include "output_block.h"

#include <cerrno>
#include <ostream>

#include "file_stream.h"

char out_block[out_block_size + max_line_size];

// A write that stops is tried once more with the rest, to learn why: the
// reason the first leaves may mislead, as Windows' C runtime gives EINVAL
// where the disk fills part way through a write, and the next write tells
// ENOSPC. The lines are lost either way, so the failure stands whatever
// the retry does; one that sets no errno tells a short write with no
// reason. A buffer that cannot be written again (file_stream.h) is not.

bool write_lines(std::ostream& out, std::size_t size) {
  const auto whole = static_cast<std::streamsize>(size);
  errno = 0;
  const std::streamsize put = out.rdbuf()->sputn(out_block, whole);
  if (put == whole) return true;
  if (written_again_after_failure) {
    const std::streamsize taken = put > 0 ? put : 0;
    errno = 0;
    out.rdbuf()->sputn(out_block + taken, whole - taken);
  }
  return false;
}

bool write_rest(std::ostream& out, const char* lines_end) {
  // A failed write skips the flush.
  return write_lines(out, static_cast<std::size_t>(lines_end - out_block)) &&
         out.flush();
}
