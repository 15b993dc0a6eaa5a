#include "window_on_failure.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The ways a run is started, by the facts Windows gives of each: only a
// failure after a double click keeps its window open.
TEST(keeps_window_open_test, after_a_failing_double_click_alone) {
  const start_facts double_click{true, true, true, true};
  const struct {
    const char* start;
    start_facts facts;
    bool kept_open_on_failure;
  } starts[] = {
      {"a double click in Explorer", double_click, true},
      {"a Command Prompt or PowerShell, whose console it shares",
       {false, false, false, true},
       false},
      {"a Command Prompt started from Explorer",
       {false, true, true, true},
       false},
      {"a script with in.txt's input redirected",
       {true, true, true, false},
       false},
      {"start, or the Task Scheduler, which are not Explorer",
       {true, false, false, true},
       false},
      {"a process that took the id of an Explorer started after it",
       {true, true, false, true},
       false},
  };
  for (const auto& s : starts) {
    EXPECT_EQ(keeps_window_open(s.facts, exit_io_error), s.kept_open_on_failure)
        << s.start;
    EXPECT_EQ(keeps_window_open(s.facts, exit_bad_data), s.kept_open_on_failure)
        << s.start;
    EXPECT_FALSE(keeps_window_open(s.facts, exit_ok)) << s.start;
  }
}

// The facts as gathered from what Windows reports: the console is its
// own only where no other process, such as the Command Prompt that
// started it, is attached; the parent started before it only where its
// start time is earlier.
TEST(start_facts_test, follow_what_windows_reports) {
  EXPECT_TRUE(console_of_its_own(1));
  EXPECT_FALSE(console_of_its_own(2));  // a Command Prompt shares it
  EXPECT_FALSE(console_of_its_own(3));
  EXPECT_FALSE(console_of_its_own(0));  // the count could not be had

  const std::uint64_t start = 133000000000000000;  // a day of 2022
  EXPECT_TRUE(started_before(start - 1, start));
  EXPECT_TRUE(started_before(0, start));
  EXPECT_FALSE(started_before(start, start));
  EXPECT_FALSE(started_before(start + 1, start));  // took an old id
  EXPECT_FALSE(started_before(UINT64_MAX, start));
}

}  // namespace
