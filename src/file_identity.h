#ifndef DIGIT_CENSUS_FILE_IDENTITY_H
#define DIGIT_CENSUS_FILE_IDENTITY_H

// Which file a name or a handle leads to, as the system identifies it: a
// device (on Windows, a volume) and the file's index there (an inode
// number). Two names lead to one file where both agree; an index alone
// names files on two devices alike.

#include <cstdint>

struct file_identity {
  std::uint64_t device;
  std::uint64_t index;
};

constexpr bool same_identity(const file_identity& a, const file_identity& b) {
  return a.device == b.device && a.index == b.index;
}

#endif
