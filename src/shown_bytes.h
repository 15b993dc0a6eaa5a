#ifndef DIGIT_CENSUS_SHOWN_BYTES_H
#define DIGIT_CENSUS_SHOWN_BYTES_H

// How a message shows bytes that came from the user, from in.txt or the
// command line: printable ASCII as itself, a backslash and the quote that
// encloses the text escaped by a backslash, any other byte as \xHH, so
// that the message stays one line of plain text.

#include <cstddef>
#include <cstring>

// The most characters write_shown_text writes for size bytes.
constexpr std::size_t shown_text_size(std::size_t size) { return 4 * size + 3; }

// Writes c as shown to out, at most four characters, and returns the end.
inline char* write_shown_byte(unsigned char c, char quote, char* out) {
  if (c < 0x20 || c >= 0x7f) {
    static const char hex[] = "0123456789abcdef";
    const char escaped[4] = {'\\', 'x', hex[c >> 4], hex[c & 15]};
    std::memcpy(out, escaped, 4);
    return out + 4;
  }
  if (c == '\\' || c == static_cast<unsigned char>(quote)) *out++ = '\\';
  *out++ = static_cast<char>(c);
  return out;
}

// Writes the size bytes as shown, and "..." where they were cut from
// more, to out; returns the end, at most shown_text_size(size) characters
// on.
inline char* write_shown_text(const char* bytes, std::size_t size, bool cut,
                              char quote, char* out) {
  for (std::size_t i = 0; i < size; ++i)
    out = write_shown_byte(static_cast<unsigned char>(bytes[i]), quote, out);
  if (cut) {
    std::memcpy(out, "...", 3);
    out += 3;
  }
  return out;
}

#endif
