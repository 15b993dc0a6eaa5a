# Warnings for every target of the project, by GCC's and Clang's names,
# the two compilers the program builds with (it needs libstdc++ or
# libc++); DIGIT_CENSUS_WERROR turns them into errors, as CI builds. The program's own code is also held to the
# conversion warnings: its arithmetic is all fixed-width.
option(DIGIT_CENSUS_WERROR "Treat compiler warnings as errors" OFF)

add_library(digit_census_warnings INTERFACE)
add_library(digit_census_strict_warnings INTERFACE)
target_link_libraries(digit_census_strict_warnings INTERFACE digit_census_warnings)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(digit_census_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow
    $<$<BOOL:${DIGIT_CENSUS_WERROR}>:-Werror>)
  target_compile_options(digit_census_strict_warnings INTERFACE
    -Wconversion -Wsign-conversion)
endif()
