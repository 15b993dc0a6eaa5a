#ifndef DIGIT_CENSUS_BLOCK_WRITER_H
#define DIGIT_CENSUS_BLOCK_WRITER_H

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

// Writes blocks of output to a stream on a thread of its own, so that the
// system's copy of the blocks already made overlaps the making of the
// next. The blocks form a ring that the caller fills in turn. Where no
// thread can be started, each block is written as it is handed over.
inline constexpr std::size_t writer_block_size = 256 * 1024;
inline constexpr unsigned writer_ring_size = 4;

struct block_writer {
  std::FILE* out = nullptr;
  std::unique_ptr<char[]> ring[writer_ring_size];  // each made on first use
  std::mutex lock;
  std::condition_variable changed;
  // Blocks handed over and not yet written: those of the ring from
  // number written to number handed - 1, modulo the ring size.
  unsigned long handed = 0;
  unsigned long written = 0;
  std::size_t size[writer_ring_size] = {};
  bool closing = false;
  bool failed = false;  // a write failed; nothing after it is written
  int failure_errno = 0;
  bool may_start_thread = false;
  std::thread thread;  // not joinable where the caller writes

  block_writer() = default;
  block_writer(const block_writer&) = delete;
  block_writer& operator=(const block_writer&) = delete;
  ~block_writer();
};

// Starts writing to out, on a thread of its own from the second block on
// if in_background is set and a thread can be started. Returns the first
// block to fill, of writer_block_size bytes.
char* start_writer(block_writer& w, std::FILE* out, bool in_background = true);

// Hands over the block being filled, up to end, and returns the next block
// to fill, once it is free. Returns nullptr if a write has failed; errno
// then holds the reason.
char* hand_over(block_writer& w, const char* end);

// Hands over the block being filled, up to end, waits until every block is
// written and ends the thread. Returns false if a write failed; errno then
// holds the reason.
bool finish_writer(block_writer& w, const char* end);

#endif
