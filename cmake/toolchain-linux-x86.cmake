# 32-bit Linux on x86 with the host's compiler and g++-multilib. It builds
# the code paths of the Windows target (not its C runtime or its line
# ends), so that measuring it measures the Windows program's code: for a
# processor with SSE2, as the Windows build assumes. DIGIT_CENSUS_X86_SSE2
# OFF builds for plain i686 instead, with no SSE2, so that the plain paths
# stay built and tested.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

# -m32 goes with the compiler, as an argument no flags of the user's drop.
set(CMAKE_C_COMPILER cc -m32)
set(CMAKE_CXX_COMPILER c++ -m32)

if(NOT DEFINED DIGIT_CENSUS_X86_SSE2 OR DIGIT_CENSUS_X86_SSE2)
  set(DIGIT_CENSUS_TARGET_COMPILE_OPTIONS -msse2 -mfpmath=sse)
else()
  set(DIGIT_CENSUS_TARGET_COMPILE_OPTIONS -march=i686 -mno-sse)
endif()
# Position dependent, as code for Windows is: position independent code on
# 32-bit x86 gives up one of its seven registers to the address of the
# global offset table.
set(DIGIT_CENSUS_PIE OFF)
list(APPEND DIGIT_CENSUS_TARGET_COMPILE_OPTIONS -fno-pie)
set(DIGIT_CENSUS_TARGET_LINK_OPTIONS -no-pie)
# Every target gets them (target_flags.cmake), and CMake's own checks too.
list(JOIN DIGIT_CENSUS_TARGET_COMPILE_OPTIONS " " CMAKE_C_FLAGS_INIT)
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
list(JOIN DIGIT_CENSUS_TARGET_LINK_OPTIONS " " CMAKE_EXE_LINKER_FLAGS_INIT)

# Only the 32-bit libraries; GoogleTest is built from its sources.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(FIND_LIBRARY_USE_LIB64_PATHS OFF)
