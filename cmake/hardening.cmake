# Hardening for the targets that link digit_census_hardening, the program
# and its library, on every build, with the compiler alone: the stack
# protector and fortified functions, and on Linux read-only relocations
# bound at start-up, stack clash protection and, on x86-64, control-flow
# protection. DIGIT_CENSUS_DEBIAN_FLAGS adds what dpkg-buildflags
# gives with every hardening feature on, as the presets that build the
# .deb do. Optimization is left to the build type.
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
    # Stack probes, so that a stack that grows past its guard page faults
    # rather than reaching other memory; on x86-64 the control-flow
    # protection of Intel's CET as well. Neither costs the loop anything
    # measurable (docs/DEVELOPING.md).
    target_compile_options(digit_census_hardening INTERFACE -fstack-clash-protection)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
      target_compile_options(digit_census_hardening INTERFACE -fcf-protection)
    endif()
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
    # Optimization is the build type's; the folder maps are made by
    # folder_maps.cmake, as one argument each, which a folder with a space
    # in it needs.
    # _FORTIFY_SOURCE is set above already.
    list(FILTER flags EXCLUDE REGEX "^-O|prefix-map=|^-D_FORTIFY_SOURCE")
    if(kind STREQUAL "LDFLAGS")
      target_link_options(digit_census_hardening INTERFACE ${flags})
    else()
      target_compile_options(digit_census_hardening INTERFACE ${flags})
    endif()
  endforeach()
endif()
