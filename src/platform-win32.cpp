#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform.h"

namespace {

// Opens name to ask about it: no access asked and every sharing allowed,
// so that no one else is kept from the file meanwhile.
HANDLE open_to_ask(const char* name) {
  return CreateFileA(
      name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The identity Windows gives an open file: its volume and its index there.
// Returns false where the file cannot be opened or asked.
bool file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE file = open_to_ask(name);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}

}  // namespace

// Windows raises no signal for a failed write, and its C runtime gives the
// files the program opens descriptors of their own: nothing to settle.
void settle_descriptors_and_signals() {}

bool same_file(const char* first, const char* second) {
  BY_HANDLE_FILE_INFORMATION a, b;
  return file_identity(first, a) && file_identity(second, b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

bool is_regular_file(const char* name) {
  const HANDLE file = open_to_ask(name);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  BY_HANDLE_FILE_INFORMATION info;
  const bool folder = GetFileInformationByHandle(file, &info) != 0 &&
                      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(file);
  return disk && !folder;
}

// A console window is the one terminal of a process: both streams are on
// it where both are console handles.
bool standard_streams_share_terminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0 &&
         GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

// The C runtime gives a folder EACCES and a loop of links EINVAL: the
// reasons that Linux gives say what happened.
const char* clearer_open_reason(const char* name) {
  const DWORD attributes = GetFileAttributesA(name);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return "Is a directory";
  const HANDLE file = open_to_ask(name);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return nullptr;
  }
  return GetLastError() == ERROR_CANT_RESOLVE_FILENAME
             ? "Too many levels of symbolic links"
             : nullptr;
}
