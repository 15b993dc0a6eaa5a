#include "value_feed.h"

#include "helper_thread.h"

namespace {

std::uint32_t* block_at(const value_feed& f, unsigned long index) {
  return f.ring.get() + index % feed_ring_size * feed_block_values;
}

// Reads the next block of values into values and returns how many it
// holds; at the end of the values, records why. It keeps its counts to
// itself until the end: the feed's fields share cache lines with the
// batch's.
std::size_t read_block(value_feed& f, std::uint32_t* values) {
  number_reader& reader = *f.reader;
  const std::uint32_t limit = f.limit;
  std::uint32_t left = f.left;
  std::size_t got = 0;
  while (left != 0 && got != feed_block_values) {
    std::uint32_t n = 0;
    const read_status status = read_number(reader, n);
    if (status != read_status::number || n > limit) {
      f.end = status;
      f.above_limit = status == read_status::number;
      f.last_value = n;
      left = 0;
      break;
    }
    values[got++] = n;
    --left;
  }
  f.left = left;
  return got;
}

void read_blocks(value_feed& f) {
  std::unique_lock<std::mutex> held(f.lock);
  for (;;) {
    // The block after the ones waiting must not be the one in use.
    f.changed.wait(held, [&f] {
      return f.filled - f.taken < feed_ring_size - 1 || f.stopping;
    });
    if (f.stopping) return;
    std::uint32_t* const values = block_at(f, f.filled);
    // The batch reads neither the reader nor the counts until the block
    // is filled.
    held.unlock();
    const std::size_t got = read_block(f, values);
    held.lock();
    f.size[f.filled % feed_ring_size] = got;
    ++f.filled;
    f.changed.notify_all();
    if (got == 0) return;
  }
}

}  // namespace

void start_feed(value_feed& f, number_reader& reader, std::uint32_t count,
                std::uint32_t limit, bool in_background) {
  f.reader = &reader;
  f.left = count;
  f.limit = limit;
  f.ring = std::make_unique_for_overwrite<std::uint32_t[]>(feed_ring_size *
                                                           feed_block_values);
  f.may_start_thread = in_background;
}

const std::uint32_t* next_values(value_feed& f, std::size_t& size) {
  size = 0;
  if (f.ended) return nullptr;
  const std::uint32_t* values = nullptr;
  if (f.thread.joinable()) {
    std::unique_lock<std::mutex> held(f.lock);
    f.changed.wait(held, [&f] { return f.filled != f.taken; });
    size = f.size[f.taken % feed_ring_size];
    values = block_at(f, f.taken++);
    // The block that was in use is free now.
    f.changed.notify_all();
  } else {
    std::uint32_t* const block = block_at(f, f.taken);
    size = read_block(f, block);
    f.filled = ++f.taken;
    values = block;
    // The thread starts after the first block: a run of fewer values
    // needs none.
    if (f.may_start_thread && f.left != 0) {
      f.may_start_thread = false;
      start_helper(f.thread, [&f] { read_blocks(f); });
    }
  }
  if (size == 0) {
    f.ended = true;
    if (f.thread.joinable()) f.thread.join();
    return nullptr;
  }
  return values;
}

value_feed::~value_feed() { end_helper(thread, lock, changed, stopping); }
