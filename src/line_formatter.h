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
// The counts are those of one value, as count_digits leaves them: digit
// 0's is the smallest, so it alone tells a line whose counts all have
// eight digits or more, which takes a faster path.
char* format_line(const std::uint32_t* counts, char* out);

#endif
