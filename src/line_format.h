#ifndef DIGIT_CENSUS_LINE_FORMAT_H
#define DIGIT_CENSUS_LINE_FORMAT_H

#include <cstddef>
#include <cstdint>

// The longest line: ten counts of ten digits, each followed by two spaces,
// and the line end.
inline constexpr std::size_t max_line_size = 10 * (10 + 2) + 1;

// Writes n in decimal, without leading zeros, to out and returns the end of
// what it wrote: what "%u" would write, at most ten characters.
char* write_decimal(std::uint32_t n, char* out);

// Writes counts[0] .. counts[9], each followed by two spaces, then '\n', to
// out and returns the end of the line: at most max_line_size characters.
char* format_line(const std::uint32_t* counts, char* out);

// format_line for counts that all have eight digits or more, which saves
// each count the test for a short one.
char* format_long_line(const std::uint32_t* counts, char* out);

#endif
