#ifndef DIGIT_CENSUS_SHOWN_BYTES_H
#define DIGIT_CENSUS_SHOWN_BYTES_H

// How a message shows bytes that came from outside, so that it stays one
// line of plain text that cannot steer the terminal: text from the user,
// from in.txt or the command line, as printable ASCII, a backslash and
// the quote that encloses it escaped by a backslash, any other byte as
// \xHH; a path the system gives by the rule further down, which keeps
// valid UTF-8.

#include <cstddef>
#include <cstring>

// The most characters write_shown_text writes for size bytes.
constexpr std::size_t shown_text_size(std::size_t size) { return 4 * size + 3; }

// Writes "...", which follows a text that was cut, and returns the end.
inline char* write_ellipsis(char* out) {
  std::memcpy(out, "...", 3);
  return out + 3;
}

// Writes c as shown to out, at most four characters, and returns the end;
// as \xHH whatever it is where escape is set.
inline char* write_shown_byte(unsigned char c, char quote, char* out,
                              bool escape = false) {
  if (escape || c < 0x20 || c >= 0x7f) {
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
  return cut ? write_ellipsis(out) : out;
}

// A path the system gives, such as the current folder, is shown as it
// stands, so that a Windows path reads as Windows writes it: characters
// of valid UTF-8 are kept, and so is a backslash, but for one before an
// 'x', which is shown as \x5c so that no path reads as another's escape.
// Control bytes, the bytes of characters that steer a terminal or the
// direction of text (C1 controls, the line and paragraph separators,
// every bidi control: marks, embeddings, overrides and isolates), and
// bytes that are not part of valid UTF-8 are shown as \xHH.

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

// Whether the valid UTF-8 sequence of length bytes at p is a character
// that steers a terminal or the direction of text: the C1 controls
// U+0080 to U+009F, the separators U+2028 and U+2029, and Unicode's whole
// Bidi_Control set, U+061C, U+200E, U+200F, U+202A to U+202E and U+2066
// to U+2069.
inline bool steers_text(const unsigned char* p, std::size_t length) {
  if (length == 2)
    return (p[0] == 0xc2 && p[1] <= 0x9f) || (p[0] == 0xd8 && p[1] == 0x9c);
  if (length != 3 || p[0] != 0xe2) return false;
  return (p[1] == 0x80 &&
          (p[2] == 0x8e || p[2] == 0x8f || (p[2] >= 0xa8 && p[2] <= 0xae))) ||
         (p[1] == 0x81 && p[2] >= 0xa6 && p[2] <= 0xa9);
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
    if (length == 0 || steers_text(bytes + i, length)) {
      // Each byte of it as \xHH.
      for (const std::size_t end = i + (length != 0 ? length : 1); i < end; ++i)
        out = write_shown_byte(bytes[i], '\0', out);
    } else if (bytes[i] == '\\' && i + 1 < size && bytes[i + 1] == 'x') {
      out = write_shown_byte(0x5c, '\0', out, true);
      ++i;
    } else {
      std::memcpy(out, bytes + i, length);
      out += length;
      i += length;
    }
  }
  return i < size ? write_ellipsis(out) : out;
}

#endif
