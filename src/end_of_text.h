#ifndef DIGIT_CENSUS_END_OF_TEXT_H
#define DIGIT_CENSUS_END_OF_TEXT_H

// Ctrl-Z, which old DOS tools write at the end of a text file: the input
// ends there, on every system, as it does for Windows' C runtime; on a
// Windows console it ends a wait for Enter too.
inline constexpr unsigned char end_of_text = 0x1A;

#endif
