#ifndef DIGIT_CENSUS_TESTS_STREAM_HELPERS_H
#define DIGIT_CENSUS_TESTS_STREAM_HELPERS_H

#include <cstdio>
#include <string>

// A temporary stream holding text, positioned at its start.
inline std::FILE* stream_with(const std::string& text) {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return nullptr;
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// Everything the stream holds, from its start.
inline std::string contents(std::FILE* f) {
  std::string text;
  std::fflush(f);
  std::rewind(f);
  char buf[4096];
  for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) != 0;)
    text.append(buf, got);
  return text;
}

#endif
