#include "block_writer.h"

#include <cerrno>

#include "helper_thread.h"

namespace {

char* block_at(const block_writer& w, unsigned long index) {
  return w.ring[index % writer_ring_size].get();
}

// Returns the block to fill next, made on its first use: a short run needs
// only one.
char* next_block(block_writer& w) {
  auto& block = w.ring[w.handed % writer_ring_size];
  if (!block) block = std::make_unique_for_overwrite<char[]>(writer_block_size);
  return block.get();
}

// Writes size bytes of the block of the given index; returns 0, or why it
// failed.
int write_block(const block_writer& w, unsigned long index, std::size_t size) {
  errno = 0;
  if (std::fwrite(block_at(w, index), 1, size, w.out) == size) return 0;
  return errno ? errno : EIO;
}

// Writes the oldest block handed over, unless a write has failed; with the
// lock held where there is a thread, which it lets go during the write.
void write_next(block_writer& w, std::unique_lock<std::mutex>* held) {
  const unsigned long index = w.written;
  if (!w.failed) {
    const std::size_t size = w.size[index % writer_ring_size];
    // The caller leaves a handed block alone until it is written.
    if (held != nullptr) held->unlock();
    const int error = write_block(w, index, size);
    if (held != nullptr) held->lock();
    if (error != 0) {
      w.failed = true;
      w.failure_errno = error;
    }
  }
  w.written = index + 1;
}

void write_handed_blocks(block_writer& w) {
  std::unique_lock<std::mutex> held(w.lock);
  for (;;) {
    w.changed.wait(held, [&w] { return w.written != w.handed || w.closing; });
    if (w.written == w.handed) return;
    write_next(w, &held);
    w.changed.notify_all();
  }
}

// Hands over the block being filled; with the lock held where there is a
// thread.
void add_block(block_writer& w, const char* end) {
  const char* const begin = block_at(w, w.handed);
  w.size[w.handed % writer_ring_size] = static_cast<std::size_t>(end - begin);
  ++w.handed;
}

bool succeeded(const block_writer& w) {
  if (w.failed) errno = w.failure_errno;
  return !w.failed;
}

}  // namespace

char* start_writer(block_writer& w, std::FILE* out, bool in_background) {
  w.out = out;
  w.may_start_thread = in_background;
  return next_block(w);
}

char* hand_over(block_writer& w, const char* end) {
  // The thread starts with the first block handed over: a run whose lines
  // fit in one block needs none.
  if (w.may_start_thread) {
    w.may_start_thread = false;
    start_helper(w.thread, [&w] { write_handed_blocks(w); });
  }
  if (!w.thread.joinable()) {
    add_block(w, end);
    write_next(w, nullptr);
    return succeeded(w) ? next_block(w) : nullptr;
  }
  std::unique_lock<std::mutex> held(w.lock);
  add_block(w, end);
  w.changed.notify_all();
  // The next block of the ring is free once at most the others are
  // pending.
  w.changed.wait(held,
                 [&w] { return w.handed - w.written < writer_ring_size; });
  return succeeded(w) ? next_block(w) : nullptr;
}

bool finish_writer(block_writer& w, const char* end) {
  if (!w.thread.joinable()) {
    add_block(w, end);
    write_next(w, nullptr);
    return succeeded(w);
  }
  {
    std::lock_guard<std::mutex> held(w.lock);
    add_block(w, end);
  }
  // The thread writes what is pending before it ends.
  end_helper(w.thread, w.lock, w.changed, w.closing);
  return succeeded(w);
}

block_writer::~block_writer() {
  // A run that stops early leaves the thread to finish what it was given.
  end_helper(thread, lock, changed, closing);
}
