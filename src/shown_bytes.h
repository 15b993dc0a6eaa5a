#ifndef DIGIT_CENSUS_SHOWN_BYTES_H
#define DIGIT_CENSUS_SHOWN_BYTES_H

// How a message shows bytes that came from the user, from in.txt or the
// command line: printable ASCII as itself, a backslash doubled, any other
// byte as \xHH, so that the message stays one line of plain text.

#include <cstring>

// Writes c as shown to out, at most four characters, and returns the end.
inline char* write_shown_byte(unsigned char c, char* out) {
  if (c < 0x20 || c >= 0x7f) {
    static const char hex[] = "0123456789abcdef";
    const char escaped[4] = {'\\', 'x', hex[c >> 4], hex[c & 15]};
    std::memcpy(out, escaped, 4);
    return out + 4;
  }
  if (c == '\\') *out++ = '\\';
  *out++ = static_cast<char>(c);
  return out;
}

#endif
