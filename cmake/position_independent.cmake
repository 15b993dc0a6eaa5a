# Position independent executables, so that the program is loaded at a
# random address: asked for where the toolchain supports it, for the
# executables and, as -fPIE, for the libraries linked into them. A static
# library asked for position independent code gets -fPIC, whose accesses to
# global data go through the GOT: 30 instructions a value more here.
# DIGIT_CENSUS_PIE, when a toolchain file sets it OFF, leaves the code
# position dependent, as the 32-bit Linux stand-in for Windows does.
if(NOT DEFINED DIGIT_CENSUS_PIE)
  set(DIGIT_CENSUS_PIE ON)
endif()
if(NOT WIN32 AND DIGIT_CENSUS_PIE)
  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
  if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(digit_census_pie ON)
  else()
    message(WARNING "No position independent executables: ${pie_output}")
  endif()
endif()

# Makes target a position independent executable, or code for one, where
# the toolchain supports it.
function(digit_census_position_independent target)
  if(NOT digit_census_pie)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
endfunction()
