# Cross build for 32-bit Windows on x86 with Debian's MinGW-w64 toolchain,
# in its win32 threads variant (package g++-mingw-w64-i686-win32): the
# program runs on one thread and needs no thread library. The runtime
# is linked in statically, so digit_census.exe needs no DLL beside it; wine
# runs it for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

# The host's flags from the environment, such as a Debian build exports
# from dpkg-buildflags, are for the host's compiler and linker (-z relro
# is no option of MinGW's): CMake would take them as this build's own.
# Flags meant for this build go on the cmake command line.
foreach(host_flags CFLAGS CXXFLAGS CPPFLAGS LDFLAGS RCFLAGS)
  unset(ENV{${host_flags}})
endforeach()

# DIGIT_CENSUS_MINGW_THREADS=posix takes the posix-thread variant of the
# same g++ (g++-mingw-w64-i686-posix) instead, whose std::thread and
# std::mutex GoogleTest needs: the unit tests' build, not the shipped one.
if(NOT DEFINED DIGIT_CENSUS_MINGW_THREADS)
  set(DIGIT_CENSUS_MINGW_THREADS win32)
endif()
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${DIGIT_CENSUS_MINGW_THREADS})
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${DIGIT_CENSUS_MINGW_THREADS})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# For x86 processors with SSE2, which every Windows since Windows 8 requires
# to install: the tally's and the line formatter's vector code is built,
# and floating point, which the program hardly uses, goes through SSE2 as
# well. The runtime is linked in statically. Every target gets these
# (target_flags.cmake), and CMake's own checks too.
set(DIGIT_CENSUS_TARGET_COMPILE_OPTIONS -msse2 -mfpmath=sse)
set(DIGIT_CENSUS_TARGET_LINK_OPTIONS -static -static-libgcc -static-libstdc++)
list(JOIN DIGIT_CENSUS_TARGET_COMPILE_OPTIONS " " CMAKE_C_FLAGS_INIT)
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
list(JOIN DIGIT_CENSUS_TARGET_LINK_OPTIONS " " CMAKE_EXE_LINKER_FLAGS_INIT)

find_program(WINE_PROGRAM wine)
if(WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
endif()
