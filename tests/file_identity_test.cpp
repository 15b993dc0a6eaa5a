#include "file_identity.h"

#include <gtest/gtest.h>

namespace {

// One file only where both the device and the index agree: files on two
// devices may share an inode number, and one device holds many files.
TEST(same_identity_test, needs_device_and_index_alike) {
  const struct {
    file_identity a, b;
    bool same;
  } cases[] = {
      {{2049, 1234}, {2049, 1234}, true},
      {{2049, 1234}, {2050, 1234}, false},  // two devices, one inode number
      {{2049, 1234}, {2049, 1235}, false},
      {{0, 0}, {0, 0}, true},
      {{UINT64_MAX, 1}, {1, 1}, false},
      {{1, UINT64_MAX}, {1, 0xffffffff}, false},  // the index's high half
  };
  for (const auto& c : cases) {
    EXPECT_EQ(same_identity(c.a, c.b), c.same)
        << c.a.device << ":" << c.a.index << " " << c.b.device << ":"
        << c.b.index;
    EXPECT_EQ(same_identity(c.b, c.a), c.same);
  }
}

}  // namespace
