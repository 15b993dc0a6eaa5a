# Installation and packages: on Linux the binary, its man page (compressed),
# the README and the license for any prefix and, in the .deb alone (the
# component "debian"), Debian's copyright file and changelog; on Windows
# digit_census.exe with a README and the license as text files for Windows
# (CR LF), packed as a .zip.
include(GNUInstallDirs)

set(DIGIT_CENSUS_MAINTAINER "digit census maintainers <maintainers@digit-census.org>"
    CACHE STRING "The maintainer named in the packages")

if(WIN32)
  # Text files with Windows line ends, made from the sources' LF.
  foreach(pair "docs/README-windows.txt:README.txt" "LICENSE:LICENSE.txt")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(READ "${PROJECT_SOURCE_DIR}/${from}" text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${PROJECT_BINARY_DIR}/windows/${to}" "${text}")
    install(FILES "${PROJECT_BINARY_DIR}/windows/${to}" DESTINATION .)
  endforeach()
  install(TARGETS digit_census RUNTIME DESTINATION .)
else()
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/digit-census)
  # Compressed as Debian wants them: gzip -9, with no name or time stamp.
  set(compressed ${PROJECT_BINARY_DIR}/compressed)
  add_custom_command(
    OUTPUT ${compressed}/digit_census.1.gz ${compressed}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/digit_census.1 > ${compressed}/digit_census.1.gz
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/changelog > ${compressed}/changelog.gz
    DEPENDS docs/digit_census.1 docs/changelog
    VERBATIM)
  add_custom_target(compressed_docs ALL
    DEPENDS ${compressed}/digit_census.1.gz ${compressed}/changelog.gz)

  install(TARGETS digit_census RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${compressed}/digit_census.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md LICENSE DESTINATION ${docdir})
  install(FILES docs/copyright ${compressed}/changelog.gz DESTINATION ${docdir}
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME digit-census)
set(CPACK_PACKAGE_VENDOR "digit census")
set(CPACK_PACKAGE_CONTACT "${DIGIT_CENSUS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # One package of everything, the Debian-only files included.
  set(CPACK_COMPONENTS_ALL Unspecified debian)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  # The synopsis is the summary above; this is the extended description.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "digit_census reads a list of numbers from in.txt in the current directory
and, for each number n, writes to out.txt how many times each decimal
digit 0 to 9 is used in writing every integer from 1 to n. Each answer is
computed in closed form, one decimal position at a time, exactly for every
n up to 3614311278, and the program runs in constant memory however long
the list. Bad data, failed reads and writes are reported with a message
and an exit status.")
endif()
include(CPack)
