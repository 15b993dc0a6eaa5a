#ifndef DIGIT_CENSUS_FAILURE_ERRNO_H
#define DIGIT_CENSUS_FAILURE_ERRNO_H

// The reason a failed call leaves, for whoever reports the failure: a
// failure always has one to give, though a stream may fail without
// setting errno.

#include <cerrno>

// error, or EIO where it is 0.
inline int errno_or_eio(int error) { return error != 0 ? error : EIO; }

// errno, or EIO where the call that failed left it 0.
inline int failure_errno() { return errno_or_eio(errno); }

#endif
