/*
 * Runs open_job_files against a made-up system instead of real files. The calls it is handed are
 * plain functions that answer from one global, fake, and note in two more globals whether out.txt
 * was tried and whether it was emptied. A test therefore fills fake before each call, and reads
 * status, messages and notes after it. The table test covers the refusals and their exact wording,
 * the last test the kinds of file reported.
 */
#include "job_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The system as one row of the table below has it: what opening each file
// gives, what the two files are, and what the system can say of where.
struct fake_system {
  int in_open;   // a descriptor, or -errno
  int out_open;  // likewise
  file_match match;
  bool out_regular;
  int empty_error;  // 0 where out.txt can be emptied
  const char* folder;
  const char* link;        // where in.txt points, a link to nowhere, or ""
  clearer_reason clearer;  // the system's clearer reason, or none
  bool streams_meet;
};

// Two different numbers, so that the fakes can check which file a descriptor stands for. Nothing
// is open under them on the test's behalf.
constexpr int in_fd = 3, out_fd = 4;

fake_system fake;
bool out_opened;
bool emptied;

// Leaves the filebuf untouched and hands back only a number, so the streams in these tests never
// hold an open file. A negative setting becomes a failure: -ENOENT gives -1 with errno ENOENT.
int fake_open(std::filebuf&, const char* name, bool to_write) {
  const bool out = std::strcmp(name, "out.txt") == 0;
  EXPECT_EQ(out, to_write) << name;
  // Notes the attempt, not its success: the EROFS row expects true although the open fails.
  out_opened = out_opened || out;
  const int result = out ? fake.out_open : fake.in_open;
  if (result >= 0) return result;
  errno = -result;
  return -1;
}

file_match fake_same_file(int first, int second) {
  EXPECT_EQ(first, in_fd);
  EXPECT_EQ(second, out_fd);
  return fake.match;
}

// in.txt always counts as a regular file here; only out.txt can be made something else.
bool fake_is_regular_file(int fd) { return fd == in_fd || fake.out_regular; }

bool fake_empty_regular_file(int fd) {
  EXPECT_EQ(fd, out_fd);
  errno = fake.empty_error;
  // Stays false on a failed emptying, so the EIO row expects false although the call was made.
  emptied = fake.empty_error == 0;
  return emptied;
}

// Writes no terminator: the length returned is all that marks the end. Returns 0 both for an empty
// text and for one that leaves no spare byte, so "/work", five characters, needs a size of 6.
std::size_t copy_out(const char* text, char* to, std::size_t size) {
  const std::size_t length = std::strlen(text);
  if (length >= size) return 0;
  std::memcpy(to, text, length);
  return length;
}

std::size_t fake_current_folder(char* folder, std::size_t size) {
  return copy_out(fake.folder, folder, size);
}

std::size_t fake_link_target(const char* name, char* target, std::size_t size) {
  return std::strcmp(name, "in.txt") == 0 ? copy_out(fake.link, target, size)
                                          : 0;
}

clearer_reason fake_clearer_open_reason(const char*) { return fake.clearer; }

bool fake_standard_streams_meet() { return fake.streams_meet; }

// Filled by position, so the order matters: fake_is_regular_file and fake_empty_regular_file have
// the same signature, and swapping them would still compile.
constexpr file_calls fake_calls = {
    fake_open,
    fake_same_file,
    fake_is_regular_file,
    fake_empty_regular_file,
    fake_current_folder,
    fake_link_target,
    fake_clearer_open_reason,
    fake_standard_streams_meet,
};

// Takes the wording from the C library, so that the expected text follows the platform the test
// runs on.
std::string reason(int error) { return std::strerror(error); }

const fake_system fine = {in_fd,   out_fd, file_match::different, true, 0,
                          "/work", "",     clearer_reason::none,  false};

// Changes a copy, so fine stays the same for the rows that follow.
fake_system with(fake_system f, void (*change)(fake_system&)) {
  change(f);
  return f;
}

const struct {
  const char* name;
  fake_system system;
  exit_status status;
  std::string fixed_text;
  std::string diag;
  bool out_opened;
  bool emptied;
} rows[] = {
    {"both open and differ", fine, exit_ok, "", "", true, true},
    {"in.txt missing", with(fine, [](fake_system& f) { f.in_open = -ENOENT; }),
     exit_io_error, "Open in.txt ERROR",
     "digit_census: in.txt: " + reason(ENOENT) + " (in /work)\n", false, false},
    {"in.txt a link to nowhere",
     with(fine,
          [](fake_system& f) {
            f.in_open = -ENOENT;
            f.link = "gone/list";
          }),
     exit_io_error, "Open in.txt ERROR",
     "digit_census: in.txt: " + reason(ENOENT) +
         " (a symbolic link to gone/list; in /work)\n",
     false, false},
    {"a folder that cannot be named",
     with(fine,
          [](fake_system& f) {
            f.in_open = -EACCES;
            f.folder = "";
            // A link is set, yet the expected message has neither it nor any parentheses.
            f.link = "never shown";
          }),
     exit_io_error, "Open in.txt ERROR",
     "digit_census: in.txt: " + reason(EACCES) + "\n", false, false},
    {"the system's clearer reason",
     with(fine,
          [](fake_system& f) {
            f.in_open = -EACCES;
            // The expected text is this reason's, in place of the one for EACCES.
            f.clearer = clearer_reason::is_a_directory;
          }),
     exit_io_error, "Open in.txt ERROR",
     "digit_census: in.txt: Is a directory (in /work)\n", false, false},
    {"a loop of links, as Windows tells it",
     with(fine,
          [](fake_system& f) {
            f.in_open = -EINVAL;
            f.clearer = clearer_reason::link_loop;
          }),
     exit_io_error, "Open in.txt ERROR",
     "digit_census: in.txt: Too many levels of symbolic links (in /work)\n",
     false, false},
    {"out.txt not opened",
     with(fine, [](fake_system& f) { f.out_open = -EROFS; }), exit_io_error,
     "Open out.txt ERROR",
     "digit_census: out.txt: " + reason(EROFS) + " (in /work)\n", true, false},
    {"out.txt is in.txt",
     with(fine, [](fake_system& f) { f.match = file_match::same; }),
     exit_io_error, "Open out.txt ERROR",
     "digit_census: out.txt: is the same file as in.txt\n", true, false},
    {"out.txt cannot be told apart",
     with(fine, [](fake_system& f) { f.match = file_match::unknown; }),
     exit_io_error, "Open out.txt ERROR",
     "digit_census: out.txt: cannot be told apart from in.txt; nothing was "
     "written to either\n",
     true, false},
    {"out.txt not emptied",
     with(fine, [](fake_system& f) { f.empty_error = EIO; }), exit_io_error,
     "Open out.txt ERROR",
     "digit_census: out.txt: " + reason(EIO) + " (in /work)\n", true, false},
    {"both streams in one place",
     with(fine,
          [](fake_system& f) {
            f.in_open = -ENOENT;
            // The fixed text ends without a line end, so the diagnostic is expected to begin with
            // one.
            f.streams_meet = true;
          }),
     exit_io_error, "Open in.txt ERROR",
     "\ndigit_census: in.txt: " + reason(ENOENT) + " (in /work)\n", false,
     false},
};

TEST(open_job_files_test, opens_checks_and_refuses_as_the_system_says) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fake = row.system;
    // fake_open only ever sets out_opened, so without this a row would inherit true from an
    // earlier one.
    out_opened = emptied = false;
    std::ifstream in;
    std::ofstream out;
    input_kind source = input_kind::pipe_or_device;
    output_kind sink = output_kind::pipe_or_device;
    std::ostringstream fixed_out, diag;
    EXPECT_EQ(
        open_job_files(fake_calls, in, out, source, sink, fixed_out, diag),
        row.status);
    EXPECT_EQ(fixed_out.str(), row.fixed_text);
    EXPECT_EQ(diag.str(), row.diag);
    EXPECT_EQ(out_opened, row.out_opened);
    EXPECT_EQ(emptied, row.emptied);
  }
}

TEST(open_job_files_test, tells_each_file_by_what_it_is) {
  for (const bool out_regular : {true, false}) {
    fake = fine;
    fake.out_regular = out_regular;
    std::ifstream in;
    std::ofstream out;
    input_kind source = input_kind::pipe_or_device;
    // Starts as the opposite of the kind expected below, so a sink left unassigned fails the test.
    output_kind sink =
        out_regular ? output_kind::pipe_or_device : output_kind::regular_file;
    std::ostringstream fixed_out, diag;
    ASSERT_EQ(
        open_job_files(fake_calls, in, out, source, sink, fixed_out, diag),
        exit_ok);
    EXPECT_EQ(source, input_kind::regular_file);
    EXPECT_EQ(sink, out_regular ? output_kind::regular_file
                                : output_kind::pipe_or_device);
  }
}

}  // namespace
