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

// Whether two files opened are one: different, one file (by a link of
// either kind, so that writing the second would change the first), or
// unknown, where the system gives no identity for files that may be one.
enum class file_match { different, same, unknown };

// Whether two files on a Windows disk are one, from the volume serial
// numbers and file indexes Windows gives. Windows has been seen to give a
// serial of 0 for a file whose name was removed while it was open: 0 on
// one alone cannot tell, and on both the indexes alone are compared.
constexpr file_match match_disk_files(const file_identity& a,
                                      const file_identity& b) {
  if ((a.device == 0) != (b.device == 0)) return file_match::unknown;
  return same_identity(a, b) ? file_match::same : file_match::different;
}

// The identity in a POSIX struct stat (any type with its st_dev and
// st_ino), by its device and its inode number.
template <class status>
constexpr file_identity identity_of(const status& s) {
  return {static_cast<std::uint64_t>(s.st_dev),
          static_cast<std::uint64_t>(s.st_ino)};
}

#endif
