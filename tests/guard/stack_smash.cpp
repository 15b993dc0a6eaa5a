// Writes past a buffer on its stack: the stack protector must end the run.
#include <cstdio>
#include <cstring>

namespace {

[[gnu::noinline]] void overflow(int size) {
  char buffer[8];
  // Through a pointer the compiler cannot see into, so that it neither
  // bounds the write by the buffer's size nor drops it; in one call, so
  // that an unoptimized build, whose size and pointer live on the stack
  // above the buffer too, writes just as far.
  char* p = buffer;
  asm volatile("" : "+r"(p));
  std::memset(p, 'x', static_cast<std::size_t>(size));
  asm volatile("" : : "r"(p) : "memory");
}

}  // namespace

int main(int argc, char**) {
  overflow(32 + argc);
  std::puts("the overflow was not caught");
  return 0;
}
