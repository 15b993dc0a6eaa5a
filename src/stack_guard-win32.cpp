// The stack protector's guard, and what its checks and those of the
// fortified functions call on a failure, in place of MinGW's libssp: its
// guard comes from CryptAcquireContext, which loads a cryptographic
// provider and half a dozen DLLs at every start (24 ms a run under
// wine). Here the guard comes from RtlGenRandom, the system's random
// bytes, with nothing more to load; a failure ends the process as the
// system's own compilers end it, by fast-fail.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>

extern "C" {

// RtlGenRandom, exported by ADVAPI32 under this name.
BOOLEAN NTAPI SystemFunction036(PVOID buffer, ULONG size);

void* __stack_chk_guard = nullptr;

}  // extern "C"

namespace {

// Fills the buffer with the system's random bytes; false where it cannot.
// A test build fails it, to see the fallback at work.
[[gnu::no_stack_protector]] bool random_bytes(void* buffer, ULONG size) {
#if defined(DIGIT_CENSUS_GUARD_WITHOUT_RANDOM)
  (void)buffer;
  (void)size;
  return false;
#else
  return SystemFunction036(buffer, size) != 0;
#endif
}

// Spreads every bit of x over all of the result (the finalizer of
// SplitMix64).
[[gnu::no_stack_protector]] std::uint64_t mix(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
  return x ^ (x >> 31);
}

// Where RtlGenRandom fails: every cheap source Windows offers, each mixed
// in whole: the performance counter, the system time, the process and
// thread ids, and an address of the stack and one of the image, which
// address space layout randomization moves at every start.
[[gnu::no_stack_protector]] std::uint64_t fallback_bits() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  std::uint64_t x = mix(static_cast<std::uint64_t>(counter.QuadPart));
  x = mix(x ^ (std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime));
  x = mix(x ^
          (std::uint64_t{GetCurrentProcessId()} << 32 | GetCurrentThreadId()));
  x = mix(x ^
          (static_cast<std::uint64_t>(reinterpret_cast<UINT_PTR>(&now)) << 32) ^
          reinterpret_cast<UINT_PTR>(&fallback_bits));
  return mix(x ^ GetTickCount());
}

// Sets the guard. Its lowest byte is kept zero, as glibc keeps it: a
// string function that runs past a buffer stops at the guard rather than
// reading it out or writing it over with anything but a zero.
[[gnu::no_stack_protector]] int set_stack_guard() {
  constexpr UINT_PTR kept_zero = 0xff;
  UINT_PTR guard = 0;
  if (!random_bytes(&guard, sizeof guard) || (guard & ~kept_zero) == 0)
    guard = static_cast<UINT_PTR>(fallback_bits() ^ (fallback_bits() >> 32));
  __stack_chk_guard = reinterpret_cast<void*>(guard & ~kept_zero);
  return 0;
}

// Among the C runtime's initializers, which it runs before the C++
// constructors and before main, whatever the order in which the objects
// were linked: no protected function is under way when the guard is set.
[[gnu::section(".CRT$XIB"),
  gnu::used]] int (*const stack_guard_setter)() = set_stack_guard;

// Writes the message to standard error by the system call alone and ends
// the process at once by fast-fail (status 0xC0000409 from Windows 8 on),
// running nothing more of the runtime on a stack that cannot be trusted.
[[noreturn]] void fail(const char* message, DWORD size, unsigned code) {
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), message, size, &written, nullptr);
  // __fastfail, as the system's compilers emit it.
  asm volatile("int $0x29" : : "c"(code) : "memory");
  __builtin_unreachable();
}

}  // namespace

extern "C" {

[[noreturn]] void __stack_chk_fail() {
  static const char message[] =
      "*** stack smashing detected ***: terminated\r\n";
  fail(message, sizeof message - 1, FAST_FAIL_STACK_COOKIE_CHECK_FAILURE);
}

[[noreturn]] void __chk_fail() {
  static const char message[] =
      "*** buffer overflow detected ***: terminated\r\n";
  fail(message, sizeof message - 1, FAST_FAIL_RANGE_CHECK_FAILURE);
}

}  // extern "C"
