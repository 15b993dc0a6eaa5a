# Installation and packages: on Linux the binary, its man page (compressed),
# the README and the license for any prefix and, in the .deb, the README
# compressed, Debian's copyright file (which holds the license there) and
# changelog; on Windows digit_census.exe with a README, the license and the
# changelog as text files for Windows (CR LF), packed as a .zip. The version and the date of the man page and
# the changelog must be the project's: a mismatch stops the configuration.
# The documentation's folder is named after the package, not the program.
set(CMAKE_INSTALL_DOCDIR "share/doc/digit-census" CACHE PATH
    "Documentation (share/doc/digit-census)")
include(GNUInstallDirs)

# The folders an install makes readable by all and writable by their owner
# alone, as Debian Policy asks, whatever the builder's umask; files have
# their modes from install() already. The packages' modes are set again on
# the staged files, folders cpack makes itself included.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_modes.cmake)
# What cpack takes from the builder's surroundings, taken out of the
# packages it has made, and a checksum file beside each.
find_program(STRIP_NONDETERMINISM strip-nondeterminism)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_finish.cmake.in
               ${PROJECT_BINARY_DIR}/package_finish.cmake @ONLY)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/package_finish.cmake)

set(DIGIT_CENSUS_MAINTAINER "digit census maintainers <maintainers@digit-census.org>"
    CACHE STRING "The maintainer named in the packages")

# The largest value taken, from its one source in the program; the texts
# for users must say the same, or the configuration stops.
set(range_source ${PROJECT_SOURCE_DIR}/src/digit_tally.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${range_source}
             ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/digit_census.1
             ${PROJECT_SOURCE_DIR}/docs/README-windows.txt)
file(STRINGS ${range_source} range_line REGEX "max_exact_value = [0-9]+u")
string(REGEX REPLACE ".*max_exact_value = ([0-9]+)u.*" "\\1" DIGIT_CENSUS_MAX_VALUE "${range_line}")
if(NOT DIGIT_CENSUS_MAX_VALUE MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no max_exact_value in ${range_source}")
endif()
# Any number that starts as the largest value does is one the texts name
# as it.
string(SUBSTRING "${DIGIT_CENSUS_MAX_VALUE}" 0 6 range_prefix)
foreach(text README.md docs/digit_census.1 docs/README-windows.txt)
  file(READ ${PROJECT_SOURCE_DIR}/${text} words)
  string(REGEX MATCHALL "[0-9]*${range_prefix}[0-9]*" named "${words}")
  list(REMOVE_DUPLICATES named)
  if(NOT named STREQUAL DIGIT_CENSUS_MAX_VALUE)
    message(FATAL_ERROR "${text} names ${named} as the largest value, the program ${DIGIT_CENSUS_MAX_VALUE}")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/release_date.cmake)
digit_census_check_release(
  "${PROJECT_SOURCE_DIR}/docs/changelog" "${PROJECT_SOURCE_DIR}/docs/digit_census.1"
  "${PROJECT_VERSION}" release_epoch)

# Made again whenever its source changes: the Windows texts with CR LF
# line ends, the installed README with its links to files of the source
# tree turned into their names.
function(digit_census_text_file from to mode)
  add_custom_command(
    OUTPUT ${to}
    COMMAND ${CMAKE_COMMAND} -DFROM=${from} -DTO=${to} -DMODE=${mode}
            -P ${PROJECT_SOURCE_DIR}/cmake/text_file.cmake
    DEPENDS ${from} ${PROJECT_SOURCE_DIR}/cmake/text_file.cmake
    VERBATIM)
endfunction()

if(WIN32)
  set(windows_texts)
  foreach(pair "docs/README-windows.txt:README.txt:crlf" "LICENSE:LICENSE.txt:crlf"
               "docs/changelog:changelog.txt:changelog")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    list(GET pair 2 mode)
    digit_census_text_file(${PROJECT_SOURCE_DIR}/${from} ${PROJECT_BINARY_DIR}/windows/${to} ${mode})
    list(APPEND windows_texts ${PROJECT_BINARY_DIR}/windows/${to})
    install(FILES "${PROJECT_BINARY_DIR}/windows/${to}" DESTINATION .)
  endforeach()
  add_custom_target(windows_texts ALL DEPENDS ${windows_texts})
  install(TARGETS digit_census RUNTIME DESTINATION .)
else()
  # Compressed as Debian wants them: gzip -9, with no name or time stamp.
  set(compressed ${PROJECT_BINARY_DIR}/compressed)
  # The README too, for the .deb, where Debian Policy asks for the files
  # of /usr/share/doc over 4 kB compressed; an install keeps it plain.
  digit_census_text_file(${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/doc/README.md unlink)
  add_custom_command(
    OUTPUT ${compressed}/digit_census.1.gz ${compressed}/changelog.gz ${compressed}/README.md.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/digit_census.1 > ${compressed}/digit_census.1.gz
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/changelog > ${compressed}/changelog.gz
    COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/doc/README.md > ${compressed}/README.md.gz
    DEPENDS docs/digit_census.1 docs/changelog ${PROJECT_BINARY_DIR}/doc/README.md
    VERBATIM)
  add_custom_target(installed_docs ALL
    DEPENDS ${compressed}/digit_census.1.gz ${compressed}/changelog.gz
            ${compressed}/README.md.gz ${PROJECT_BINARY_DIR}/doc/README.md)

  install(TARGETS digit_census RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A stripped install drops the compiler's notes too, as Debian Policy
  # asks of a stripped binary.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/digit_census\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
  install(FILES ${compressed}/digit_census.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # The README plain and the license on its own, for an install; the .deb
  # has the README compressed and the license in copyright.
  install(FILES ${PROJECT_BINARY_DIR}/doc/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT plain_docs)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT plain_docs)
  install(FILES docs/copyright ${compressed}/changelog.gz ${compressed}/README.md.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME digit-census)
set(CPACK_PACKAGE_VENDOR "digit census")
set(CPACK_PACKAGE_CONTACT "${DIGIT_CENSUS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tally of the decimal digits used in writing 1 to n")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
# The source package: the files git tracks, which cpack_options.cmake
# stages in source-tree/ before each packing; nothing there to leave out.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_INSTALLED_DIRECTORIES "${PROJECT_BINARY_DIR}/source-tree;/")
set(CPACK_SOURCE_IGNORE_FILES "")
# Packaging at the date of the release where SOURCE_DATE_EPOCH is not set,
# so that two packagings of one commit give the same bytes.
set(DIGIT_CENSUS_RELEASE_EPOCH ${release_epoch})
configure_file(${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake.in
               ${PROJECT_BINARY_DIR}/cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_options.cmake)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # One package of the program and the Debian-only files; the license is
  # in copyright.
  set(CPACK_COMPONENTS_ALL Unspecified debian)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  # The synopsis is the summary above; this is the extended description.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "For each number n of a list, digit_census counts how many times each
decimal digit 0 to 9 is used in writing every integer from 1 to n. Each
count is worked out in closed form, one decimal position at a time, and
is exact for every n up to ${DIGIT_CENSUS_MAX_VALUE}; a list of millions takes no more
memory than a list of one. Bad data and failed reads and writes are told
with a message and an exit status.")
endif()
include(CPack)
