#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform.h"

namespace {

// The identity Windows gives an open file: its volume and its index there.
// Returns false where the file cannot be opened or asked.
bool file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& info) {
  // No access asked and every sharing allowed: only the attributes are
  // read, and no one else is kept from the file meanwhile.
  const HANDLE file = CreateFileA(
      name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}

}  // namespace

// Windows raises no signal for a failed write, and its C runtime gives the
// files the program opens descriptors of their own: nothing to settle.
void settle_process() {}

bool same_file(const char* first, const char* second) {
  BY_HANDLE_FILE_INFORMATION a, b;
  return file_identity(first, a) && file_identity(second, b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}
