# The C++ library's file streams must be tied to a descriptor the program
# knows (src/file_stream.h): libstdc++ and libc++ offer that, and a library
# that offers neither stops the configuration here rather than the build.
# DIGIT_CENSUS_STREAM_LIBRARY names the one found, for the tests that
# depend on how it reads a pipe.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_INCLUDES ${PROJECT_SOURCE_DIR}/src)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#include "file_stream.h"
int main() { std::filebuf buf; return open_file_stream(buf, "x", false); }
]] DIGIT_CENSUS_FILE_STREAM_TIED)
check_cxx_source_compiles([[
#include <fstream>
#ifndef __GLIBCXX__
#error not libstdc++
#endif
int main() {}
]] DIGIT_CENSUS_LIBSTDCXX)
unset(CMAKE_REQUIRED_QUIET)
unset(CMAKE_REQUIRED_INCLUDES)
if(NOT DIGIT_CENSUS_FILE_STREAM_TIED)
  message(FATAL_ERROR "The C++ library of ${CMAKE_CXX_COMPILER} is neither libstdc++ "
    "nor libc++: digit_census needs one of them, to read and write the very files it "
    "checked (src/file_stream.h). See CMakeFiles/CMakeError.log.")
endif()
if(DIGIT_CENSUS_LIBSTDCXX)
  set(DIGIT_CENSUS_STREAM_LIBRARY libstdc++)
else()
  set(DIGIT_CENSUS_STREAM_LIBRARY libc++)
endif()
