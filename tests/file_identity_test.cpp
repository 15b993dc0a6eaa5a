#include "file_identity.h"

#include <gtest/gtest.h>

#include <cstdint>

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

// A struct stat's device and inode number both reach the identity, at
// their full width.
TEST(identity_of_test, takes_device_and_inode_number) {
  struct {
    std::uint64_t st_dev, st_ino;
  } a{0x100000001u, 77}, b{0x100000002u, 77}, c{0x100000001u, 0x100000077u};
  EXPECT_FALSE(same_identity(identity_of(a), identity_of(b)));
  EXPECT_FALSE(same_identity(identity_of(a), identity_of(c)));
  EXPECT_TRUE(same_identity(identity_of(a), identity_of(a)));
}

// On a Windows disk, a volume serial of 0 on one file alone leaves it
// unknown whether the two are one, and never reads as "different".
TEST(match_disk_files_test, never_takes_an_unknown_volume_for_another) {
  const struct {
    file_identity a, b;
    file_match match;
  } cases[] = {
      {{7, 5}, {7, 5}, file_match::same},
      {{7, 5}, {8, 5}, file_match::different},
      {{7, 5}, {7, 6}, file_match::different},
      {{0, 5}, {7, 5}, file_match::unknown},
      {{0, 5}, {7, 6}, file_match::unknown},
      {{0, 5}, {0, 5}, file_match::same},
      {{0, 5}, {0, 6}, file_match::different},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_disk_files(c.a, c.b), c.match)
        << c.a.device << ":" << c.a.index << " " << c.b.device << ":"
        << c.b.index;
    EXPECT_EQ(match_disk_files(c.b, c.a), c.match);
  }
}

}  // namespace
