// Writes past a buffer on its stack: the stack protector must end the run.
#include <cstdio>

namespace {

[[gnu::noinline]] void overflow(int size) {
  char buffer[8];
  // Through a pointer the compiler cannot see into, so that it neither
  // bounds the loop by the buffer's size nor drops the writes.
  char* p = buffer;
  asm volatile("" : "+r"(p));
  for (int i = 0; i < size; ++i) p[i] = 'x';
  asm volatile("" : : "r"(p) : "memory");
}

}  // namespace

int main(int argc, char**) {
  overflow(32 + argc);
  std::puts("the overflow was not caught");
  return 0;
}
