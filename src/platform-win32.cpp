#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cerrno>
#include <cstdint>
#include <iostream>

#include "end_of_text.h"
#include "failure_errno.h"
#include "file_identity.h"
#include "platform.h"
#include "window_on_failure.h"

namespace {

// Opens name to ask about it: no access asked and every sharing allowed,
// so that no one else is kept from the file meanwhile.
HANDLE open_to_ask(const char* name) {
  return CreateFileA(
      name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

// Windows raises no signal for a failed write, and its C runtime gives the
// files the program opens descriptors of their own: nothing to settle.
void settle_descriptors_and_signals() {}

namespace {

file_identity identity_of(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber,
          std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

// Whether the two handles are one file on a disk, by its volume and its
// index there; handles that are not both on a disk (NUL, a console, a
// pipe) are different files. A disk file whose information Windows does
// not give may be the other one.
file_match match_handles(HANDLE first, HANDLE second) {
  if (GetFileType(first) != FILE_TYPE_DISK ||
      GetFileType(second) != FILE_TYPE_DISK)
    return file_match::different;
  BY_HANDLE_FILE_INFORMATION a, b;
  if (GetFileInformationByHandle(first, &a) == 0 ||
      GetFileInformationByHandle(second, &b) == 0)
    return file_match::unknown;
  return match_disk_files(identity_of(a), identity_of(b));
}

// The handle of the file open at the C runtime's descriptor fd.
HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Whether name leads to a folder now.
bool is_folder_by_name(const char* name) {
  const DWORD attributes = GetFileAttributesA(name);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

file_match same_file(int first, int second) {
  return match_handles(handle_of(first), handle_of(second));
}

bool is_regular_file(int fd) {
  const HANDLE file = handle_of(fd);
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(file) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(file, &info) != 0 &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A file on a disk is emptied whatever else the system says of it, so
// that the new lines never follow old ones; only a failed truncation
// fails.
bool empty_regular_file(int fd) {
  if (GetFileType(handle_of(fd)) != FILE_TYPE_DISK) return true;
  return _chsize(fd, 0) == 0;
}

namespace {

// Whether the two handles are one kernel object, such as the one pipe a
// Command Prompt hands as both streams for `2>&1 | more`, where Windows
// can tell: CompareObjectHandles, in kernelbase.dll from Windows 10 on,
// looked up as the program runs, so that Windows 8 still starts it.
bool same_object(HANDLE first, HANDLE second) {
  using compare_function = BOOL(WINAPI*)(HANDLE, HANDLE);
  const HMODULE kernelbase = GetModuleHandleA("kernelbase.dll");
  if (kernelbase == nullptr) return false;
  const auto compare =
      reinterpret_cast<compare_function>(reinterpret_cast<void*>(
          GetProcAddress(kernelbase, "CompareObjectHandles")));
  return compare != nullptr && compare(first, second) != 0;
}

}  // namespace

// A console window is the one terminal of a process: both streams are on
// it where both are console handles. A file on a disk is known by its
// identity, and a pipe, where the system can tell, by its object.
bool standard_streams_meet() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode;
  return (GetConsoleMode(out, &mode) != 0 && GetConsoleMode(err, &mode) != 0) ||
         match_handles(out, err) == file_match::same ||
         (GetFileType(out) == FILE_TYPE_PIPE && same_object(out, err));
}

// The folder as Windows names it, in UTF-16, turned into UTF-8, which
// messages show as the POSIX systems' folders are shown: the ANSI code
// page would turn a name outside it into question marks.
std::size_t current_folder(char* folder, std::size_t size) {
  constexpr DWORD wide_size = path_buffer_size;
  wchar_t wide[wide_size];
  const DWORD length = GetCurrentDirectoryW(wide_size, wide);
  if (length == 0 || length >= wide_size) return 0;
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), folder,
                          static_cast<int>(size), nullptr, nullptr);
  return bytes > 0 && static_cast<std::size_t>(bytes) < size
             ? static_cast<std::size_t>(bytes)
             : 0;
}

// On a console, the message goes out as UTF-16 through the console
// itself, which shows every character whatever its code page, and whose
// code page is left as it is; a file or a pipe gets the UTF-8 bytes, with
// the C runtime's CR LF.
void write_diagnostic(std::ostream& diag, const char* text, std::size_t size) {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode;
  if (&diag == &std::cerr && GetConsoleMode(err, &mode) != 0) {
    constexpr int wide_size = 4096;
    wchar_t wide[wide_size];
    const int length = MultiByteToWideChar(
        CP_UTF8, 0, text, static_cast<int>(size), wide, wide_size);
    DWORD written;
    if (length > 0 && WriteConsoleW(err, wide, static_cast<DWORD>(length),
                                    &written, nullptr) != 0)
      return;
  }
  diag.write(text, static_cast<std::streamsize>(size));
}

// Windows keeps a link's target in its reparse data, which only a handle
// opened on the link itself reads: not asked for here.
std::size_t link_target(const char*, char*, std::size_t) { return 0; }

namespace {

// Whether the process parent, known by its id, is Explorer and started
// before this one, by KERNEL32 alone: a snapshot of the processes for the
// parent's id and name, and the times of both.
void ask_about_parent(start_facts& facts) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32First(snapshot, &entry); more;
       more = Process32Next(snapshot, &entry))
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  bool explorer = false;
  if (parent != 0) {
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry))
      if (entry.th32ProcessID == parent)
        explorer = lstrcmpiA(entry.szExeFile, "explorer.exe") == 0;
  }
  CloseHandle(snapshot);
  facts.parent_is_explorer = explorer;
  if (!explorer) return;
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, parent);
  if (process == nullptr) return;
  FILETIME parent_start, own_start, unused[3];
  const auto ticks = [](const FILETIME& t) {
    return std::uint64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime;
  };
  facts.parent_started_before =
      GetProcessTimes(process, &parent_start, &unused[0], &unused[1],
                      &unused[2]) != 0 &&
      GetProcessTimes(GetCurrentProcess(), &own_start, &unused[0], &unused[1],
                      &unused[2]) != 0 &&
      started_before(ticks(parent_start), ticks(own_start));
  CloseHandle(process);
}

start_facts gather_start_facts() {
  start_facts facts{};
  DWORD attached[2];
  facts.console_of_its_own =
      console_of_its_own(GetConsoleProcessList(attached, 2));
  DWORD mode;
  facts.input_is_the_console =
      GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  if (facts.console_of_its_own && facts.input_is_the_console)
    ask_about_parent(facts);
  return facts;
}

// Waits for Enter on the console's input, for its end (Ctrl-Z) or for
// five minutes, whichever comes first; the window's closing ends the
// process.
void wait_for_enter() {
  const HANDLE console = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  if (console != INVALID_HANDLE_VALUE) {
    static const char line[] = "\r\nPress Enter to close this window.\r\n";
    DWORD written;
    WriteConsoleA(console, line, sizeof line - 1, &written, nullptr);
    CloseHandle(console);
  }
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  FlushConsoleInputBuffer(input);
  constexpr DWORD five_minutes = 5 * 60 * 1000;
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD waited = GetTickCount() - start;
    if (waited >= five_minutes ||
        WaitForSingleObject(input, five_minutes - waited) != WAIT_OBJECT_0)
      return;
    INPUT_RECORD records[16];
    DWORD count = 0;
    if (ReadConsoleInputA(input, records, 16, &count) == 0 || count == 0)
      return;
    for (DWORD i = 0; i < count; ++i) {
      const INPUT_RECORD& r = records[i];
      if (r.EventType == KEY_EVENT && r.Event.KeyEvent.bKeyDown &&
          (r.Event.KeyEvent.wVirtualKeyCode == VK_RETURN ||
           static_cast<unsigned char>(r.Event.KeyEvent.uChar.AsciiChar) ==
               end_of_text))
        return;
    }
  }
}

}  // namespace

void keep_window_open_after(exit_status status) {
  if (status != exit_ok && keeps_window_open(gather_start_facts(), status))
    wait_for_enter();
}

// The C runtime gives a folder EACCES and a loop of links EINVAL: the
// reasons that Linux gives say what happened.
clearer_reason clearer_open_reason(const char* name) {
  if (is_folder_by_name(name)) return clearer_reason::is_a_directory;
  const HANDLE file = open_to_ask(name);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return clearer_reason::none;
  }
  return GetLastError() == ERROR_CANT_RESOLVE_FILENAME
             ? clearer_reason::link_loop
             : clearer_reason::none;
}

// The C runtime turns the errors of a pipe whose reader has gone into
// EINVAL, which names nothing the user did: ERROR_NO_DATA as Windows gives
// it, ERROR_PIPE_NOT_CONNECTED as wine does.
int failed_write_errno() {
  const DWORD system_error = GetLastError();
  const int error = failure_errno();
  const bool reader_gone = system_error == ERROR_NO_DATA ||
                           system_error == ERROR_BROKEN_PIPE ||
                           system_error == ERROR_PIPE_NOT_CONNECTED;
  return error == EINVAL && reader_gone ? EPIPE : error;
}
