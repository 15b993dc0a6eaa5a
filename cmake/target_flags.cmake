# The flags a toolchain file names as its target's own, in
# DIGIT_CENSUS_TARGET_COMPILE_OPTIONS and DIGIT_CENSUS_TARGET_LINK_OPTIONS:
# the processor the code is for, and how the runtime is linked. The
# toolchain puts them in CMAKE_<LANG>_FLAGS_INIT too, for CMake's own
# checks; a CMAKE_CXX_FLAGS or CMAKE_EXE_LINKER_FLAGS of the user's own
# replaces those, so every target gets them here, those the user's flags
# do not hold already, after the user's.
function(digit_census_add_missing_flags user_flags add_command)
  foreach(flag IN LISTS ARGN)
    string(FIND " ${user_flags} " " ${flag} " at)
    if(at EQUAL -1)
      cmake_language(CALL ${add_command} ${flag})
    endif()
  endforeach()
endfunction()
digit_census_add_missing_flags("${CMAKE_CXX_FLAGS}" add_compile_options
  ${DIGIT_CENSUS_TARGET_COMPILE_OPTIONS})
digit_census_add_missing_flags("${CMAKE_EXE_LINKER_FLAGS}" add_link_options
  ${DIGIT_CENSUS_TARGET_LINK_OPTIONS})
