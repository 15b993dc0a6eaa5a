#ifndef DIGIT_CENSUS_NOINLINE_H
#define DIGIT_CENSUS_NOINLINE_H

// Keeps a rare path out of line, so that the common case around it has the
// registers to itself. Plain C++ has no word for it; elsewhere it is empty.
#if defined(__GNUC__)
#define DIGIT_CENSUS_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define DIGIT_CENSUS_NOINLINE __declspec(noinline)
#else
#define DIGIT_CENSUS_NOINLINE
#endif

#endif
