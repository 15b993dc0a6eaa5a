#ifndef DIGIT_CENSUS_LINE_FORMATTER_H
#define DIGIT_CENSUS_LINE_FORMATTER_H

// Writes a line of out.txt: ten counts, each as "%u" would write it and
// followed by two spaces, then the line end.

#include <cstddef>
#include <cstdint>

// The longest line: ten counts of ten digits, each followed by two spaces,
// and the line end.
inline constexpr std::size_t max_line_size = 10 * (10 + 2) + 1;

// Writes counts[0] .. counts[9], each followed by two spaces, then '\n', to
// out and returns the end of the line: at most max_line_size characters.
char* format_line(const std::uint32_t* counts, char* out);

// From this n on, every count of the line of n has eight digits or more:
// the counts only grow with n, and here the smallest, that of digit 0, is
// 68888889.
inline constexpr std::uint32_t eight_digit_counts_from = 99999999u;

// format_line for counts that all have eight digits or more, as those of
// every n from eight_digit_counts_from on, which saves each count the test
// for a short one.
char* format_long_line(const std::uint32_t* counts, char* out);

#endif
