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

// A path the system gives, such as the current folder, is shown as it
// stands, a backslash included, so that a Windows path reads as Windows
// writes it; text that is valid UTF-8 is kept, and control bytes and bytes
// that are not part of valid UTF-8 are shown as \xHH.

// The length of the valid UTF-8 sequence that starts at p, of the size
// bytes there, or 0 where none does; printable ASCII is a sequence of one.
inline std::size_t utf8_sequence_length(const unsigned char* p,
                                        std::size_t size) {
  const unsigned c = p[0];
  if (c >= 0x20 && c < 0x7f) return 1;
  std::size_t length;
  unsigned second_low = 0x80, second_high = 0xbf;
  if (c >= 0xc2 && c <= 0xdf) {
    length = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    length = 3;
    if (c == 0xe0) second_low = 0xa0;   // no overlong forms
    if (c == 0xed) second_high = 0x9f;  // no surrogates
  } else if (c >= 0xf0 && c <= 0xf4) {
    length = 4;
    if (c == 0xf0) second_low = 0x90;   // no overlong forms
    if (c == 0xf4) second_high = 0x8f;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (size < length || p[1] < second_low || p[1] > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (p[i] < 0x80 || p[i] > 0xbf) return 0;
  return length;
}

// Writes the path of size bytes as shown to out, its first `limit` bytes
// and "..." where there are more, and returns the end: at most
// shown_text_size(limit) characters on, as for any text shown.
inline char* write_shown_path(const char* path, std::size_t size,
                              std::size_t limit, char* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(path);
  std::size_t i = 0;
  while (i < size) {
    const std::size_t length = utf8_sequence_length(bytes + i, size - i);
    if (i + (length != 0 ? length : 1) > limit) break;
    if (length == 0) {
      out = write_shown_byte(bytes[i], '\0', out);
      ++i;
    } else {
      std::memcpy(out, bytes + i, length);
      out += length;
      i += length;
    }
  }
  if (i < size) {
    std::memcpy(out, "...", 3);
    out += 3;
  }
  return out;
}

#endif
