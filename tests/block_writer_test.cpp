#include "block_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "stream_helpers.h"

namespace {

// Block i of a run: i + 1 copies of a letter, and the whole block for
// every fifth, so that the ring wraps around more than once with full and
// short blocks.
std::string block_text(unsigned i) {
  const std::size_t size = i % 5 == 4 ? writer_block_size : i + 1;
  return std::string(size, static_cast<char>('a' + i % 26));
}

TEST(block_writer_test, writes_every_block_in_order) {
  for (const bool in_background : {true, false}) {
    std::FILE* out = std::tmpfile();
    block_writer w;
    char* block = start_writer(w, out, in_background);
    std::string expected;
    const unsigned blocks = 3 * writer_ring_size + 1;
    for (unsigned i = 0; i + 1 < blocks; ++i) {
      const std::string text = block_text(i);
      std::memcpy(block, text.data(), text.size());
      expected += text;
      block = hand_over(w, block + text.size());
      ASSERT_NE(block, nullptr) << "block " << i;
    }
    const std::string last = block_text(blocks - 1);
    std::memcpy(block, last.data(), last.size());
    expected += last;
    EXPECT_TRUE(finish_writer(w, block + last.size()));
    EXPECT_TRUE(contents(out) == expected)
        << "in background: " << in_background;
    std::fclose(out);
  }
}

TEST(block_writer_test, an_empty_run_writes_nothing) {
  std::FILE* out = std::tmpfile();
  block_writer w;
  char* block = start_writer(w, out);
  EXPECT_TRUE(finish_writer(w, block));
  EXPECT_EQ(contents(out), "");
  std::fclose(out);
}

// Every write to a stream open for reading fails: the failure shows at a
// hand-over or at the end, with the write's errno, in either mode.
TEST(block_writer_test, reports_a_failed_write) {
  for (const bool in_background : {true, false}) {
    std::FILE* read_only = std::freopen(nullptr, "r", std::tmpfile());
    if (read_only == nullptr)
      GTEST_SKIP() << "cannot reopen a temporary stream";
    block_writer w;
    char* block = start_writer(w, read_only, in_background);
    bool failed = false;
    errno = 0;
    for (unsigned i = 0; i < 2 * writer_ring_size && !failed; ++i) {
      block[0] = 'x';
      block = hand_over(w, block + 1);
      failed = block == nullptr;
    }
    if (!failed) failed = !finish_writer(w, block);
    EXPECT_TRUE(failed) << "in background: " << in_background;
    EXPECT_EQ(errno, EBADF);
    std::fclose(read_only);
  }
}

}  // namespace
