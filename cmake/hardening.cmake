# Hardening for the targets that link digit_census_hardening, the program
# and its library, on every build, with the compiler alone: the stack
# protector and fortified functions, and on Linux read-only relocations
# bound at start-up, stack clash protection and, on x86-64, control-flow
# protection. DIGIT_CENSUS_DEBIAN_FLAGS adds what dpkg-buildflags
# gives with every hardening feature on, as the presets that build the
# .deb do, where the machine has it. Optimization is left to the build type.
option(DIGIT_CENSUS_DEBIAN_FLAGS "Build with the hardening flags of dpkg-buildflags" OFF)
find_program(DIGIT_CENSUS_DPKG_BUILDFLAGS dpkg-buildflags
  DOC "dpkg-buildflags, whose hardening flags DIGIT_CENSUS_DEBIAN_FLAGS adds")

add_library(digit_census_hardening INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(digit_census_hardening INTERFACE -fstack-protector-strong)
  # Fortified functions need optimization: the build types that optimize
  # get them, and so does a build whose own flags optimize. A level of
  # fortification the user's flags define, or undefine, is theirs.
  set(user_flags "${CMAKE_CXX_FLAGS}")
  if(CMAKE_BUILD_TYPE)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    string(APPEND user_flags " ${CMAKE_CXX_FLAGS_${build_type}}")
  endif()
  if(NOT user_flags MATCHES "_FORTIFY_SOURCE")
    if(" ${CMAKE_CXX_FLAGS}" MATCHES " -O[1-9sgz]")
      target_compile_definitions(digit_census_hardening INTERFACE _FORTIFY_SOURCE=2)
    else()
      target_compile_definitions(digit_census_hardening INTERFACE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
  endif()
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

# Whether this build has dpkg-buildflags' flags: a .deb is made only from
# one that has (packaging.cmake).
set(DIGIT_CENSUS_HAS_DEBIAN_FLAGS OFF)
if(DIGIT_CENSUS_DEBIAN_FLAGS)
  if(NOT EXISTS "${DIGIT_CENSUS_DPKG_BUILDFLAGS}")
    set(why "is not found")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    if(DEFINED why)
      break()
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DIGIT_CENSUS_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(why "failed (${status})")
      break()
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimization is the build type's; the folder maps are made by
    # folder_maps.cmake, as one argument each, which a folder with a space
    # in it needs; _FORTIFY_SOURCE is set above already.
    list(FILTER flags EXCLUDE REGEX "^-O|prefix-map=|^-D_FORTIFY_SOURCE")
    set(debian_${kind} ${flags})
  endforeach()
  if(DEFINED why)
    # Where it is not found, the cache holds no path but CMake's NOTFOUND.
    set(named "dpkg-buildflags")
    if(DIGIT_CENSUS_DPKG_BUILDFLAGS)
      set(named "dpkg-buildflags (${DIGIT_CENSUS_DPKG_BUILDFLAGS})")
    endif()
    message(STATUS "${named} ${why}: "
      "hardened by the compiler's own flags alone, and no .deb from this build")
  else()
    set(DIGIT_CENSUS_HAS_DEBIAN_FLAGS ON)
    target_compile_options(digit_census_hardening INTERFACE ${debian_CPPFLAGS} ${debian_CXXFLAGS})
    target_link_options(digit_census_hardening INTERFACE ${debian_LDFLAGS})
  endif()
endif()
