# 32-bit Linux on x86 with the host's compiler and g++-multilib. It builds
# the code paths of the Windows target (not its C runtime or its line
# ends), so that measuring it measures the Windows program's code: for a
# processor with SSE2, as the Windows build assumes. DIGIT_CENSUS_X86_SSE2
# OFF builds for plain i686 instead, with no SSE2, so that the plain paths
# stay built and tested.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

if(NOT DEFINED DIGIT_CENSUS_X86_SSE2 OR DIGIT_CENSUS_X86_SSE2)
  set(x86_flags "-m32 -msse2 -mfpmath=sse")
else()
  set(x86_flags "-m32 -march=i686 -mno-sse")
endif()
# Position dependent, as code for Windows is: position independent code on
# 32-bit x86 gives up one of its seven registers to the address of the
# global offset table.
set(DIGIT_CENSUS_PIE OFF)
set(CMAKE_C_FLAGS_INIT "${x86_flags} -fno-pie")
set(CMAKE_CXX_FLAGS_INIT "${x86_flags} -fno-pie")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -no-pie")
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)

# Only the 32-bit libraries; GoogleTest is built from its sources.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(FIND_LIBRARY_USE_LIB64_PATHS OFF)
