#ifndef DIGIT_CENSUS_TESTS_STREAM_HELPERS_H
#define DIGIT_CENSUS_TESTS_STREAM_HELPERS_H

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "file_stream.h"

// Hands out its text at most `chunk` bytes at a time and never says that
// more has arrived, as a pipe with a slow writer does: every read of the
// program's then ends a block.
class trickle_buf : public std::streambuf {
 public:
  trickle_buf(std::string text, std::size_t chunk)
      : text_(std::move(text)), chunk_(chunk) {}

 protected:
  int_type underflow() override {
    if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
    if (next_ == text_.size()) return traits_type::eof();
    char* begin = text_.data() + next_;
    next_ += std::min(chunk_, text_.size() - next_);
    setg(begin, begin, text_.data() + next_);
    return traits_type::to_int_type(*begin);
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// Whether got says what expected says, but for the quoted excerpt, which
// may be cut short: a reader that knows its verdict quotes only the bytes
// that have arrived. The excerpt, if any, is what stands between the first
// and the last '"'; a cut one is a non-empty start of the whole one.
inline bool same_but_excerpt_cut(std::string_view got,
                                 std::string_view expected) {
  const auto open = expected.find('"');
  if (open == expected.npos || got.find('"') != open) return got == expected;
  const auto close = expected.rfind('"');
  const auto got_close = got.rfind('"');
  if (got_close == open || got.substr(got_close) != expected.substr(close) ||
      got.substr(0, open) != expected.substr(0, open))
    return false;
  const std::string_view whole = expected.substr(open + 1, close - open - 1);
  const std::string_view cut = got.substr(open + 1, got_close - open - 1);
  // A start of the whole excerpt, its "..." included: a cut one may end in
  // dots that stood in the input.
  return cut == whole || (!cut.empty() && whole.starts_with(cut));
}

// Whether got, the message of a run whose bytes arrived `chunk` at a
// time, says what expected, that of a run that had them all, says, as far
// as the bytes that had arrived tell: an excerpt may be cut short; and
// where the bytes came one at a time, so that the NUL beside the first
// character had not arrived, UTF-16 or UTF-32 may be bad data on line 1.
// Two bytes at a time or more, the UTF-16 and UTF-32 messages are expected
// whole.
inline bool same_as_far_as_arrived(std::string_view got,
                                   std::string_view expected,
                                   std::size_t chunk) {
  if (same_but_excerpt_cut(got, expected)) return true;
  constexpr std::string_view utf16 =
      "digit_census: in.txt:1: the file is UTF-16 text; save it as ASCII or "
      "UTF-8 (out.txt is left empty)\n";
  constexpr std::string_view utf32 =
      "digit_census: in.txt:1: the file is UTF-32 text; save it as ASCII or "
      "UTF-8 (out.txt is left empty)\n";
  constexpr std::string_view bad_count =
      "digit_census: in.txt:1: the count: expected an unsigned decimal "
      "number, found \"";
  return chunk == 1 && (expected == utf16 || expected == utf32) &&
         got.substr(0, bad_count.size()) == bad_count;
}

// Hands out the bytes of text, at most `chunk` at a time and never more
// than one chunk a read, as a pipe does, then fails every read, as a file on a
// failing disk does, leaving errno set to error, 0 for a stream that gives no
// reason; and fails as the build's own file buffer does (file_stream.h): by the
// stream's bad state, or as the end of the input where the library hides a
// failed read so.
class failing_read_buf : public std::streambuf {
 public:
  explicit failing_read_buf(int error = EIO, std::string text = "",
                            std::size_t chunk = 1 << 16)
      : error_(error), text_(std::move(text)), chunk_(chunk) {}

 protected:
  int_type underflow() override {
    if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
    if (next_ < text_.size()) {
      char* begin = text_.data() + next_;
      next_ += std::min(chunk_, text_.size() - next_);
      setg(begin, begin, text_.data() + next_);
      return traits_type::to_int_type(*begin);
    }
    errno = error_;
    if (failed_read_shows_as_end) return traits_type::eof();
    throw std::ios_base::failure("read error");
  }

 private:
  int error_;
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// Fails every write, as a full disk does.
class full_disk_buf : public std::streambuf {
 protected:
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

// A disk that fills: keeps the first `room` bytes written, the write that
// reaches past them only in part, with a reason that misleads (as Windows'
// C runtime gives EINVAL for a disk that fills), then refuses the next
// `refusals` writes with the reason `error`, and takes every write after
// them whole, as a disk whose space was freed meanwhile does.
class filling_disk_buf : public std::streambuf {
 public:
  filling_disk_buf(std::size_t room, int error, int refusals = 1 << 30)
      : room_(room), error_(error), refusals_(refusals) {}
  const std::string& kept() const { return kept_; }

 protected:
  int_type overflow(int_type c) override {
    const char one[1] = {traits_type::to_char_type(c)};
    return take(one, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* bytes, std::streamsize n) override {
    return take(bytes, n);
  }

 private:
  [[gnu::noinline]] std::streamsize take(const char* bytes, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    if (full_ && refusals_ > 0) {
      --refusals_;
      errno = error_;
      return 0;
    }
    if (full_ || kept_.size() + size <= room_) {
      kept_.append(bytes, size);
      return n;
    }
    const std::size_t part = room_ - kept_.size();
    kept_.append(bytes, part);
    full_ = true;
    errno = part != 0 ? EINVAL : error_;
    return static_cast<std::streamsize>(part);
  }

  std::size_t room_;
  int error_;
  int refusals_;
  bool full_ = false;
  std::string kept_;
};

// Closes the streams of a run held in memory: nothing to close, and the
// lines are all in out once it is flushed.
inline bool flush_out(std::istream&, std::ostream& out) {
  return static_cast<bool>(out.flush());
}

// Closes them as a file whose closing fails does, such as a file system
// that writes back only then.
inline bool fail_to_close(std::istream&, std::ostream&) {
  errno = EIO;
  return false;
}

#endif
