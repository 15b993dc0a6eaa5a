#include "job_files.h"

#include <cerrno>
#include <istream>
#include <ostream>

#include "file_stream.h"
#include "messages.h"
#include "platform.h"

const file_calls system_file_calls = {
    open_file_stream, same_file,   is_regular_file,     empty_regular_file,
    current_folder,   link_target, clearer_open_reason, standard_streams_meet,
};

namespace {

// Tells that name could not be opened, or was refused, with what the
// system says of where it was looked for where the reason is the
// system's, error.
exit_status refuse(const file_calls& calls, const char* name,
                   open_refusal refusal, int error, std::ostream& fixed_out,
                   std::ostream& diag) {
  char folder[path_buffer_size];
  char target[path_buffer_size];
  open_failure f{};
  f.name = name;
  f.refusal = refusal;
  f.error = error;
  if (refusal == open_refusal::system_error) {
    f.clearer = calls.clearer_open_reason(name);
    f.folder = folder;
    f.folder_size = calls.current_folder(folder, sizeof folder);
    // A symbolic link that leads nowhere is told by where it points.
    if (f.folder_size != 0 && error == ENOENT) {
      f.link_target = target;
      f.link_target_size = calls.link_target(name, target, sizeof target);
    }
  }
  f.streams_meet = calls.standard_streams_meet();
  return report_open_failure(fixed_out, diag, f);
}

// Whether in, just opened, can be read: a stream that opens but cannot be
// read, such as a folder, counts as one that did not open. peek reads
// ahead without taking anything.
bool readable(std::ifstream& in) {
  errno = 0;
  in.peek();
  return !in.bad() && !read_failed_as_end(in);
}

}  // namespace

exit_status open_job_files(const file_calls& calls, std::ifstream& in,
                           std::ofstream& out, input_kind& source,
                           output_kind& sink, std::ostream& fixed_out,
                           std::ostream& diag) {
  errno = 0;
  const int in_fd = calls.open_stream(*in.rdbuf(), "in.txt", false);
  if (in_fd < 0 || !readable(in))
    return refuse(calls, "in.txt", open_refusal::system_error, errno, fixed_out,
                  diag);
  errno = 0;
  const int out_fd = calls.open_stream(*out.rdbuf(), "out.txt", true);
  if (out_fd < 0)
    return refuse(calls, "out.txt", open_refusal::system_error, errno,
                  fixed_out, diag);
  switch (calls.same_file(in_fd, out_fd)) {
    case file_match::same:
      return refuse(calls, "out.txt", open_refusal::same_file, 0, fixed_out,
                    diag);
    case file_match::unknown:
      return refuse(calls, "out.txt", open_refusal::cannot_tell_apart, 0,
                    fixed_out, diag);
    case file_match::different:
      break;
  }
  errno = 0;
  if (!calls.empty_regular_file(out_fd))
    return refuse(calls, "out.txt", open_refusal::system_error, errno,
                  fixed_out, diag);
  source = calls.is_regular_file(in_fd) ? input_kind::regular_file
                                        : input_kind::pipe_or_device;
  sink = calls.is_regular_file(out_fd) ? output_kind::regular_file
                                       : output_kind::pipe_or_device;
  return exit_ok;
}

bool close_job_files(std::istream& in, std::ostream& out) {
  static_cast<std::ifstream&>(in).close();
  auto& out_txt = static_cast<std::ofstream&>(out);
  errno = 0;
  out_txt.close();
  return !out_txt.fail();
}
