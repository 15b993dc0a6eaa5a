#ifndef DIGIT_CENSUS_HELPER_THREAD_H
#define DIGIT_CENSUS_HELPER_THREAD_H

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

// The reader's and the writer's threads, which help the batch where the
// system has a thread to give and are simply not there where it has none.

// Starts body on thread; where no thread can be started, thread stays not
// joinable and the caller does the work itself.
template <class Body>
void start_helper(std::thread& thread, Body body) {
  try {
    thread = std::thread(std::move(body));
  } catch (const std::system_error&) {
  }
}

// Sets done under lock, wakes the thread and waits for it to end; does
// nothing where there is no thread.
inline void end_helper(std::thread& thread, std::mutex& lock,
                       std::condition_variable& changed, bool& done) {
  if (!thread.joinable()) return;
  {
    std::lock_guard<std::mutex> held(lock);
    done = true;
  }
  changed.notify_all();
  thread.join();
}

#endif
