#ifndef DIGIT_CENSUS_VALUE_FEED_H
#define DIGIT_CENSUS_VALUE_FEED_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "number_reader.h"

// Reads values ahead of the batch, on a thread of its own, into a ring of
// blocks, so that reading the input overlaps the work on the values read
// before. It stops at the first value that cannot be read or lies above
// the given limit. Where no thread can be started, each block is read
// when it is asked for.
inline constexpr std::size_t feed_block_values = 4096;
inline constexpr unsigned feed_ring_size = 4;

struct value_feed {
  number_reader* reader = nullptr;
  std::uint32_t left = 0;  // values still to read
  std::uint32_t limit = 0;
  std::unique_ptr<std::uint32_t[]> ring;
  std::mutex lock;
  std::condition_variable changed;
  // Blocks filled and not yet taken: from number taken to number filled -
  // 1, modulo the ring size. The batch works on the last one taken.
  unsigned long filled = 0;
  unsigned long taken = 0;
  std::size_t size[feed_ring_size] = {};
  // How the values ended: read_status::number with above_limit unset
  // where all were read; otherwise the status of the one that stopped the
  // feed, which the reader's error fields describe, and with above_limit
  // set, a number above the limit, in last_value.
  bool ended = false;
  read_status end = read_status::number;
  bool above_limit = false;
  std::uint32_t last_value = 0;
  bool stopping = false;
  bool may_start_thread = false;
  std::thread thread;  // not joinable where the batch's own thread reads

  value_feed() = default;
  value_feed(const value_feed&) = delete;
  value_feed& operator=(const value_feed&) = delete;
  ~value_feed();
};

// Starts reading count values from reader: the first block when it is
// asked for, the rest ahead on a thread of its own if in_background is set
// and a thread can be started. The reader is the feed's until next_values
// returns an empty block.
void start_feed(value_feed& f, number_reader& reader, std::uint32_t count,
                std::uint32_t limit, bool in_background = true);

// Returns the next block of values and sets size to their number; the
// block before it may be filled again from now on. An empty block marks
// the end: the feed's end fields then say why, and the reader is the
// caller's again.
const std::uint32_t* next_values(value_feed& f, std::size_t& size);

#endif
