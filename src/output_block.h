#ifndef DIGIT_CENSUS_OUTPUT_BLOCK_H
#define DIGIT_CENSUS_OUTPUT_BLOCK_H

// The block in which the lines of out.txt gather, and its writing. The
// block goes to the stream a whole block at a time, one write for many
// lines, and the part of a line past it waits for the next.

#include <cstddef>
#include <cstring>
#include <iosfwd>

#include "line_formatter.h"

inline constexpr std::size_t out_block_size = 128 * 1024;

// Room for a whole block and the longest line that may run past it.
extern char out_block[out_block_size + max_line_size];

// Writes the first size bytes of out_block to out. Returns false, with
// errno saying why, if they did not all go.
bool write_lines(std::ostream& out, std::size_t size);

// Where a block is full, writes it and moves the part of a line past it to
// the start. Returns where the next line goes, or nullptr, with errno
// saying why, if the write failed. Inline: the loop pays one comparison a
// line for it.
inline char* write_full_block(std::ostream& out, char* lines_end) {
  char* const block_end = out_block + out_block_size;
  if (lines_end < block_end) [[likely]]
    return lines_end;
  if (!write_lines(out, out_block_size)) return nullptr;
  const auto rest = static_cast<std::size_t>(lines_end - block_end);
  std::memcpy(out_block, block_end, rest);
  return out_block + rest;
}

// Writes the lines the block holds, up to lines_end, and flushes the
// stream. Returns false, with errno saying why, if they did not all go.
bool write_rest(std::ostream& out, const char* lines_end);

#endif
