# The texts for users name the largest value taken as the program does, or
# the configuration stops: a copy of the sources whose README.md names a
# second, different value appended after the right one must not configure.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P range_named_once.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# What a configuration without the tests reads, and nothing else: the
# checkout may hold build folders of any name, this one's among them.
foreach(entry CMakeLists.txt LICENSE README.md cmake docs examples src)
  file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${WORK_DIR}/source")
endforeach()
file(APPEND "${WORK_DIR}/source/README.md" "\nThe largest value is 3614311279.\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${WORK_DIR}/source" -B "${WORK_DIR}/build"
          -DBUILD_TESTING=OFF
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${WORK_DIR}")
if(status EQUAL 0)
  message(FATAL_ERROR "a README.md that names 3614311279 too was taken")
endif()
if(NOT errors MATCHES "README.md names")
  message(FATAL_ERROR "the configuration failed for another reason:\n${errors}")
endif()
message(STATUS "ok: a README.md naming a second value stops the configuration")
