# Hardening for the targets that link digit_census_hardening, the program
# and its library, on every build, with the compiler alone: the stack
# protector and fortified functions, and on Linux read-only relocations
# bound at start-up. DIGIT_CENSUS_DEBIAN_FLAGS adds what dpkg-buildflags
# gives with every hardening feature on, as the presets that build the
# .deb do. Optimization is left to the build type. The build's folders are
# mapped out of what the compiler and the linker write, so that the same
# sources give the same bytes from any folder.
option(DIGIT_CENSUS_DEBIAN_FLAGS "Build with the hardening flags of dpkg-buildflags" OFF)

add_library(digit_census_hardening INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(digit_census_hardening INTERFACE -fstack-protector-strong)
  # Fortified functions need optimization; a build without it gets none.
  target_compile_definitions(digit_census_hardening INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  if(WIN32)
    # MinGW's fortified functions and stack protector live in libssp,
    # linked in statically with the rest of the runtime.
    target_link_options(digit_census_hardening INTERFACE -fstack-protector-strong)
  else()
    target_link_options(digit_census_hardening INTERFACE -Wl,-z,relro -Wl,-z,now)
  endif()
endif()

if(DIGIT_CENSUS_DEBIAN_FLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimization is the build type's; the folder maps are made below, as
    # one argument each, which a folder with a space in it needs.
    # _FORTIFY_SOURCE is set above already.
    list(FILTER flags EXCLUDE REGEX "^-O|prefix-map=|^-D_FORTIFY_SOURCE")
    if(kind STREQUAL "LDFLAGS")
      target_link_options(digit_census_hardening INTERFACE ${flags})
    else()
      target_compile_options(digit_census_hardening INTERFACE ${flags})
    endif()
  endforeach()
endif()

# The source and build folders as "." and "build" in debugging information
# and wherever else a path is kept, at compile and at link time (the link
# step compiles again with interprocedural optimization); for every target.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(map "${PROJECT_SOURCE_DIR}=." "${PROJECT_BINARY_DIR}=build")
    add_compile_options("-ffile-prefix-map=${map}")
    add_link_options("-ffile-prefix-map=${map}")
  endforeach()
endif()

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
