#ifndef DIGIT_CENSUS_INLINING_H
#define DIGIT_CENSUS_INLINING_H

// Two hints to the compiler's inlining; plain C++ has words for neither,
// and elsewhere they are empty.

// Keeps a rare path out of line, so that the common case around it has the
// registers to itself.
#if defined(__GNUC__)
#define DIGIT_CENSUS_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define DIGIT_CENSUS_NOINLINE __declspec(noinline)
#else
#define DIGIT_CENSUS_NOINLINE
#endif

// Inlines into a function every call that can be, the calls of the callees
// too, but for those kept out of line: in a hot loop, so that the state of
// its callees can stay in registers.
#if defined(__GNUC__)
#define DIGIT_CENSUS_FLATTEN __attribute__((flatten))
#else
#define DIGIT_CENSUS_FLATTEN
#endif

#endif
