#include "shown_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string shown_path(const std::string& path, std::size_t limit = 200) {
  char out[shown_text_size(256)];
  return std::string(out,
                     write_shown_path(path.data(), path.size(), limit, out));
}

// A folder as the system gives it: valid UTF-8 and a Windows path's
// backslashes as they stand, control bytes and bytes of no valid UTF-8
// as \xHH, cut with "..." past the limit, never inside a character.
TEST(write_shown_path_test, keeps_text_and_escapes_the_rest) {
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"/srv/data", "/srv/data"},
      {"Z:\\tmp\\run", "Z:\\tmp\\run"},
      {"/home/z\xc3\xbc"
       "rich/\xe6\x95\xb0",
       "/home/z\xc3\xbc"
       "rich/\xe6\x95\xb0"},
      {"/a\tb\x7f", "/a\\x09b\\x7f"},
      {"/bad\xff\xc3", "/bad\\xff\\xc3"},
      {"/overlong\xc0\xaf", "/overlong\\xc0\\xaf"},
      {"/surrogate\xed\xa0\x80", "/surrogate\\xed\\xa0\\x80"},
      // Characters that steer a terminal or the direction of text: C1
      // controls (CSI, NEL), the line and paragraph separators, the bidi
      // embeddings, overrides and isolates; their neighbours are kept.
      {"/c1\xc2\x80\xc2\x85\xc2\x9b\xc2\x9f\xc2\xa0",
       "/c1\\xc2\\x80\\xc2\\x85\\xc2\\x9b\\xc2\\x9f\xc2\xa0"},
      {"/\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xae\xe2\x80"
       "\xaf",
       "/\xe2\x80\xa7\\xe2\\x80\\xa8\\xe2\\x80\\xa9\\xe2\\x80\\xaa\\xe2\\x80\\x"
       "ae\xe2\x80\xaf"},
      {"/\xe2\x81\xa5\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xaa",
       "/\xe2\x81\xa5\\xe2\\x81\\xa6\\xe2\\x81\\xa9\xe2\x81\xaa"},
      // The bidi marks: U+200E and U+200F between U+200D and U+2010, and
      // U+061C between U+061B and U+061D, both kept.
      {"/\xe2\x80\x8d\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\x90",
       "/\xe2\x80\x8d\\xe2\\x80\\x8e\\xe2\\x80\\x8f\xe2\x80\x90"},
      {"/\xd8\x9b\xd8\x9c\xd8\x9d", "/\xd8\x9b\\xd8\\x9c\xd8\x9d"},
      // Two-byte characters whose lead is not C2 are text: Ж, À, ß.
      {"/\xd0\x96\xc3\x80\xc3\x9f", "/\xd0\x96\xc3\x80\xc3\x9f"},
      // A backslash before an 'x' could be read as an escape: it is one.
      {"/a\\x09b", "/a\\x5cx09b"},
      {"/a\\X\\\\x", "/a\\X\\\\x5cx"},
      {"/end\\", "/end\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_path(c.path), c.shown) << c.path;

  const std::string long_path = "/" + std::string(250, 'x');
  EXPECT_EQ(shown_path(long_path), long_path.substr(0, 200) + "...");
  EXPECT_EQ(shown_path(long_path.substr(0, 200)), long_path.substr(0, 200));
  // A character of two bytes that would cross the limit is left out whole.
  EXPECT_EQ(shown_path(std::string(199, 'x') + "\xc3\xbc"),
            std::string(199, 'x') + "...");
}

}  // namespace
