#ifndef DIGIT_CENSUS_COPYRIGHT_H
#define DIGIT_CENSUS_COPYRIGHT_H

// The copyright line, for --version and for the Windows program's version
// resource, whose compiler reads this header too: a macro, as it takes.
#define DIGIT_CENSUS_COPYRIGHT \
  "Copyright (c) 2026 the digit census authors; MIT License"

#endif
