// Starts the Windows program with one handle as both its standard output
// and its standard error, as a Command Prompt does for `2>&1 | more` or
// `> both.txt 2>&1`: a pipe that it makes itself, or a file that it opens
// itself, since wine gives handles made from a shell's descriptors
// objects of their own; or, apart, standard output a pipe and standard
// error a file, as `2> errors.txt | more` gives them. Run in a folder
// without in.txt:
//   both_streams_launcher pipe|file|apart PROGRAM
// Prints what the program wrote, and exits 0 where it is the fixed text,
// then the reason on a line of its own (apart: the fixed text alone, and
// the reason alone, with no line end before it), with status 1.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The current folder as the program's messages show it: a backslash
// before an 'x' as \x5c.
std::string shown_folder() {
  char folder[MAX_PATH];
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
  std::string shown;
  for (DWORD i = 0; i < length; ++i) {
    if (folder[i] == '\\' && i + 1 < length && folder[i + 1] == 'x')
      shown += "\\x5c";
    else
      shown += folder[i];
  }
  return shown;
}

std::string read_all(HANDLE from) {
  std::string got;
  char block[4096];
  DWORD size;
  while (ReadFile(from, block, sizeof block, &size, nullptr) != 0 && size != 0)
    got.append(block, size);
  return got;
}

}  // namespace

int main(int argc, char** argv) {
  const char* const kind = argc == 3 ? argv[1] : "";
  const bool pipe = std::strcmp(kind, "pipe") == 0;
  const bool apart = std::strcmp(kind, "apart") == 0;
  if (!pipe && !apart && std::strcmp(kind, "file") != 0) {
    std::fprintf(stderr,
                 "usage: both_streams_launcher pipe|file|apart PROGRAM\n");
    return 2;
  }
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE reader = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE;
  HANDLE err = INVALID_HANDLE_VALUE;
  if (pipe || apart) {
    if (CreatePipe(&reader, &out, &inherited, 0) == 0) return 2;
    SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
  }
  if (!pipe) {
    err = CreateFileA("both.txt", GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (err == INVALID_HANDLE_VALUE) return 2;
  }
  if (pipe) err = out;
  if (!pipe && !apart) out = err;
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = out;
  start.hStdError = err;
  std::string command = "\"" + std::string(argv[2]) + "\"";
  PROCESS_INFORMATION process;
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, nullptr, &start, &process) == 0) {
    std::fprintf(stderr, "cannot start %s: error %lu\n", argv[2],
                 GetLastError());
    return 2;
  }
  CloseHandle(out);
  if (err != out) CloseHandle(err);
  std::string got;
  if (reader != INVALID_HANDLE_VALUE) got = read_all(reader);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  if (!pipe) {
    const HANDLE file =
        CreateFileA("both.txt", GENERIC_READ, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 2;
    got += read_all(file);
    CloseHandle(file);
  }
  const std::string reason =
      "digit_census: in.txt: No such file or directory (in " +
      shown_folder() + ")\r\n";
  const std::string expected =
      apart ? "Open in.txt ERROR" + reason : "Open in.txt ERROR\r\n" + reason;
  std::printf("status %lu\n[%s]\n", status, got.c_str());
  if (status != 1 || got != expected) {
    std::printf("expected status 1 and\n[%s]\n", expected.c_str());
    return 1;
  }
  return 0;
}
