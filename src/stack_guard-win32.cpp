// The stack protector's guard, and what its checks and those of the
// fortified functions call on a failure, in place of MinGW's libssp: its
// guard comes from CryptAcquireContext, which loads a cryptographic
// provider and half a dozen DLLs at every start (24 ms a run under
// wine). Here the guard comes from RtlGenRandom, the system's random
// bytes, with nothing more to load.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>

extern "C" {

// RtlGenRandom, exported by ADVAPI32 under this name.
BOOLEAN NTAPI SystemFunction036(PVOID buffer, ULONG size);

void* __stack_chk_guard = nullptr;

namespace {

// Set before main: the runtime runs the constructors before it calls main,
// so no protected function is under way when the guard changes.
[[gnu::constructor, gnu::no_stack_protector]] void set_stack_guard() {
  void* guard = nullptr;
  if (SystemFunction036(&guard, sizeof guard) && guard != nullptr)
    __stack_chk_guard = guard;
  else
    __stack_chk_guard = reinterpret_cast<void*>(static_cast<UINT_PTR>(
        GetTickCount() ^ (GetCurrentProcessId() << 16) ^ 0xff0a0000u));
}

[[noreturn]] void fail(const char* message, DWORD size) {
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), message, size, &written, nullptr);
  std::abort();
}

}  // namespace

[[noreturn]] void __stack_chk_fail() {
  static const char message[] =
      "*** stack smashing detected ***: terminated\r\n";
  fail(message, sizeof message - 1);
}

[[noreturn]] void __chk_fail() {
  static const char message[] =
      "*** buffer overflow detected ***: terminated\r\n";
  fail(message, sizeof message - 1);
}

}  // extern "C"
