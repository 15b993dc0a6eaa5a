#ifndef DIGIT_CENSUS_LINE_FORMATTER_H
#define DIGIT_CENSUS_LINE_FORMATTER_H

// Writes a line of out.txt: ten counts, each as "%u" would write it and
// followed by two spaces, then the line end.

#include <cstddef>
#include <cstdint>

#include "platform_constants.h"

inline constexpr std::size_t line_end_size = sizeof line_end - 1;

// The longest line: ten counts of ten digits, each followed by two spaces,
// and the line end.
inline constexpr std::size_t max_line_size = 10 * (10 + 2) + line_end_size;

// Writes counts[0] .. counts[9], each followed by two spaces, then the line
// end, to out and returns the end of the line: at most max_line_size
// characters.
// Requires: counts[0] <= counts[d] <= counts[1] for every digit d, and
// counts[0] >= 1000 where 10^4 <= counts[1] < 10^5.
// The counts of one value, as count_digits leaves them, are so: digit 0's
// is the smallest and digit 1's the largest, the smallest has four digits
// at least where the largest has five, and the two tell an SSE2
// build a line whose counts are all below 10^4, all of four or five
// digits, all of six, all of seven, or all of eight digits or more, which
// take faster paths.
char* format_line(const std::uint32_t* counts, char* out);

// The plain form of format_line, for any ten counts in any order: each
// count on its own. A build without SSE2 writes every line so, and an
// SSE2 build its lines of counts of mixed widths; every build's tests hold
// format_line against it.
char* format_each_count(const std::uint32_t* counts, char* out);

#endif
