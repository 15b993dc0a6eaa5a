#include "messages.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "digit_tally.h"
#include "exit_status.h"
#include "failure_errno.h"
#include "number_reader.h"
#include "platform.h"
#include "shown_bytes.h"

namespace {

// Writes "digit_census: ", the text formatted as by vprintf, and the line
// end to diag in one piece, the standard error stream writing each piece
// as it comes; after a line end of its own where line_end_first is set. A
// message longer than the buffer is cut, its line end kept.
constexpr std::size_t message_text_size = 2048;
void write_message(std::ostream& diag, bool line_end_first, const char* format,
                   std::va_list args) {
  char text[message_text_size];
  std::size_t size = 0;
  if (line_end_first) text[size++] = '\n';
  std::memcpy(text + size, program_name, sizeof program_name - 1);
  size += sizeof program_name - 1;
  std::memcpy(text + size, ": ", 2);
  size += 2;
  const std::size_t room = sizeof text - size - 1;  // the line end's
  const int length = std::vsnprintf(text + size, room, format, args);
  if (length > 0) size += std::min(static_cast<std::size_t>(length), room - 1);
  text[size++] = '\n';
  write_diagnostic(diag, text, size);
  diag.flush();
}

// Writes the message formatted as by printf, after a line end of its own
// where line_end_first is set.
[[gnu::format(printf, 3, 4)]] void say(std::ostream& diag, bool line_end_first,
                                       const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  write_message(diag, line_end_first, format, args);
  va_end(args);
}

// The system's reason for the errno value error.
const char* system_reason(int error) {
  return std::strerror(errno_or_eio(error));
}

// The longest token a message quotes, its quotes included.
constexpr std::size_t quoted_token_size =
    1 + shown_text_size(number_reader::token_limit) + 1 + 1;

// Writes the token the reader kept to out as a message shows it, in
// double quotes, and ends it with a NUL.
void quote_token(const number_reader& r, char (&out)[quoted_token_size]) {
  char* end = out;
  *end++ = '"';
  end = write_shown_text(r.token, r.token_size, r.token_cut, '"', end);
  *end++ = '"';
  *end = '\0';
}

// The digits of a number too large, as a message shows them: the first
// the reader kept, "..." where there were more, and a NUL after them.
constexpr std::size_t shown_digits_size = number_reader::token_limit + 3 + 1;
void show_digits(const number_reader& r, char (&out)[shown_digits_size]) {
  char* end = out;
  std::memcpy(end, r.token, r.token_size);
  end += r.token_size;
  if (r.token_cut) end = write_ellipsis(end);
  *end = '\0';
}

// What out.txt holds after bad data, the lines of the values before it,
// as the end of the message: " (out.txt holds the 2 lines before it)",
// or " (the 2 lines before it were written to out.txt)"; nothing where it
// is unknown.
constexpr std::size_t held_text_size = 64;
void say_what_out_txt_holds(std::uint32_t lines, lines_before claim,
                            char (&out)[held_text_size]) {
  const auto n = static_cast<unsigned long>(lines);
  if (claim == lines_before::unknown)
    out[0] = '\0';
  else if (claim == lines_before::held && lines == 0)
    std::snprintf(out, sizeof out, " (out.txt is left empty)");
  else if (claim == lines_before::held && lines == 1)
    std::snprintf(out, sizeof out, " (out.txt holds the line before it)");
  else if (claim == lines_before::held)
    std::snprintf(out, sizeof out, " (out.txt holds the %lu lines before it)",
                  n);
  else if (lines == 0)
    std::snprintf(out, sizeof out, " (nothing was written to out.txt)");
  else if (lines == 1)
    std::snprintf(out, sizeof out,
                  " (the line before it was written to out.txt)");
  else
    std::snprintf(out, sizeof out,
                  " (the %lu lines before it were written to out.txt)", n);
}

// Tells why the number named `what` could not be tallied: what reading it
// gave, or, where it was read, that it is above `largest`, the largest
// `kind` ("count" or "value") taken; and what out.txt holds of the
// `written` lines before it, by claim.
exit_status report_bad_number(std::ostream& diag, const number_reader& r,
                              read_status got, const char* what,
                              std::uint32_t value, const char* kind,
                              std::uint32_t largest, std::uint32_t written,
                              lines_before claim) {
  char held[held_text_size];
  say_what_out_txt_holds(written, claim, held);
  if (got == read_status::number || got == read_status::too_large) {
    // A number above the largest, whether it fits in 32 bits or not, is
    // told alike, by its digits without leading zeros.
    char digits[shown_digits_size];
    if (got == read_status::number)
      std::snprintf(digits, sizeof digits, "%lu",
                    static_cast<unsigned long>(value));
    else
      show_digits(r, digits);
    say(diag, false,
        "in.txt:%" PRIu64 ": %s: %s is above %lu, the largest %s taken%s",
        got == read_status::number ? r.line : r.error_line, what, digits,
        static_cast<unsigned long>(largest), kind, held);
    return exit_bad_data;
  }
  char token[quoted_token_size];
  switch (got) {
    case read_status::number:
    case read_status::too_large:
      break;  // told above
    case read_status::read_error:
      say(diag, false, "in.txt: read error: %s", system_reason(r.read_errno));
      return exit_io_error;
    case read_status::end_of_input:
      say(diag, false, "in.txt:%" PRIu64 ": %s: missing, the input ends%s",
          r.error_line, what, held);
      break;
    case read_status::ctrl_z:
      say(diag, false,
          "in.txt:%" PRIu64 ": %s: missing, the input ends at a Ctrl-Z%s",
          r.error_line, what, held);
      break;
    case read_status::not_a_number:
      quote_token(r, token);
      say(diag, false,
          "in.txt:%" PRIu64
          ": %s: expected an unsigned decimal number, "
          "found %s%s",
          r.error_line, what, token, held);
      break;
    case read_status::utf16_text:
    case read_status::utf32_text:
      say(diag, false,
          "in.txt:1: the file is %s text; save it as ASCII or UTF-8%s",
          got == read_status::utf16_text ? "UTF-16" : "UTF-32", held);
      break;
  }
  return exit_bad_data;
}

// Writes where the file was looked for to out, as " (in FOLDER)", and
// where a symbolic link that led nowhere points, as " (a symbolic link to
// TARGET; in FOLDER)"; nothing where the folder is not known. Both are cut
// past 200 bytes. Returns the end.
constexpr std::size_t shown_place_limit = 200;
constexpr std::size_t place_text_size =
    2 * shown_text_size(shown_place_limit) + 64;
// The longest message, that of an open failure, fits whole: its place,
// and 128 bytes for the rest (the prefix, the name, the system's reason).
static_assert(message_text_size >= place_text_size + 128);
char* write_place(const open_failure& f, char* out) {
  if (f.folder_size == 0) return out;
  constexpr char link_text[] = " (a symbolic link to ";
  if (f.link_target_size != 0) {
    std::memcpy(out, link_text, sizeof link_text - 1);
    out = write_shown_path(f.link_target, f.link_target_size, shown_place_limit,
                           out + sizeof link_text - 1);
    std::memcpy(out, "; in ", 5);
    out += 5;
  } else {
    std::memcpy(out, " (in ", 5);
    out += 5;
  }
  out = write_shown_path(f.folder, f.folder_size, shown_place_limit, out);
  *out++ = ')';
  return out;
}

// The reason an open failure gives: the system's, or the clearer one the
// system tells where its own would mislead.
const char* reason_for(const open_failure& f) {
  switch (f.clearer) {
    case clearer_reason::is_a_directory:
      return "Is a directory";
    case clearer_reason::link_loop:
      return "Too many levels of symbolic links";
    case clearer_reason::none:
      break;
  }
  return system_reason(f.error);
}

}  // namespace

exit_status report_open_failure(std::ostream& out, std::ostream& diag,
                                const open_failure& f) {
  out << "Open " << f.name << " ERROR" << std::flush;
  // The fixed text has no line end, which scripts may rely on; where both
  // streams go to one place, the reason starts a line of its own.
  switch (f.refusal) {
    case open_refusal::system_error: {
      char place[place_text_size];
      *write_place(f, place) = '\0';
      say(diag, f.streams_meet, "%s: %s%s", f.name, reason_for(f), place);
      break;
    }
    case open_refusal::same_file:
      say(diag, f.streams_meet, "%s: is the same file as in.txt", f.name);
      break;
    case open_refusal::cannot_tell_apart:
      say(diag, f.streams_meet,
          "%s: cannot be told apart from in.txt; nothing was written to "
          "either",
          f.name);
      break;
  }
  return exit_io_error;
}

exit_status report_write_error(std::ostream& diag, int error) {
  if (error == 0)
    say(diag, false,
        "out.txt: write error: the lines were written in part, and the "
        "system gave no reason");
  else
    say(diag, false, "out.txt: write error: %s", system_reason(error));
  return exit_io_error;
}

exit_status report_bad_count(std::ostream& diag, const number_reader& reader,
                             read_status got, lines_before claim) {
  return report_bad_number(diag, reader, got, "the count", 0, "count",
                           UINT32_MAX, 0, claim);
}

exit_status report_bad_value(std::ostream& diag, const number_reader& reader,
                             read_status got, std::uint32_t value,
                             std::uint32_t index, std::uint32_t count,
                             lines_before claim) {
  char what[48];
  std::snprintf(what, sizeof what, "value %lu of %lu",
                static_cast<unsigned long>(index) + 1,
                static_cast<unsigned long>(count));
  return report_bad_number(diag, reader, got, what, value, "value",
                           max_exact_value, index, claim);
}

exit_status report_stdout_write_error(std::ostream& diag, int error) {
  say(diag, false, "standard output: write error: %s", system_reason(error));
  return exit_io_error;
}

exit_status report_unexpected_argument(std::ostream& diag, const char* arg) {
  // A name typed by mistake may be long: it is cut after 64 bytes.
  constexpr std::size_t limit = 64;
  char shown[shown_text_size(limit) + 1];
  const std::size_t length = std::strlen(arg);
  *write_shown_text(arg, std::min(length, limit), length > limit, '\'', shown) =
      '\0';
  say(diag, false,
      "unexpected argument '%s': it takes none; it reads in.txt and writes "
      "out.txt in the current folder\nTry '%s %s'.",
      shown, program_name, help_option);
  return exit_usage;
}
