# Runs the guard's case CASE: PROGRAM (through EMULATOR, if set) several
# times for the guard itself, or once for a smashed stack.
cmake_minimum_required(VERSION 3.25)
if(CASE STREQUAL "smash")
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake drops the CR of the CR LF it captures.
  if(NOT err MATCHES "^\\*\\*\\* stack smashing detected \\*\\*\\*: terminated\r?\n$")
    message(SEND_ERROR "standard error holds [${err}]")
  endif()
  if(NOT out STREQUAL "")
    message(SEND_ERROR "the run went on: [${out}]")
  endif()
  # 0xC0000409, STATUS_STACK_BUFFER_OVERRUN, which a POSIX parent sees
  # cut to its low byte.
  if(NOT status EQUAL 9 AND NOT status STREQUAL "3221226505")
    message(SEND_ERROR "exit status ${status}, not 0xC0000409")
  endif()
  message(STATUS "a smashed stack ends with status ${status}")
  return()
endif()

set(seen "")
foreach(run RANGE 1 5)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^([0-9a-f]+) ([0-9a-f]+)$")
    message(FATAL_ERROR "run ${run}: status ${status}, output [${out}]")
  endif()
  set(guard ${CMAKE_MATCH_1})
  if(NOT CMAKE_MATCH_2 STREQUAL guard)
    message(SEND_ERROR "a constructor saw the guard ${CMAKE_MATCH_2}, main ${guard}")
  endif()
  if(NOT guard MATCHES "00$" OR guard MATCHES "^0+$")
    message(SEND_ERROR "the guard ${guard} is zero or its lowest byte is not")
  endif()
  if(guard IN_LIST seen)
    message(SEND_ERROR "the guard ${guard} came twice")
  endif()
  list(APPEND seen ${guard})
endforeach()
message(STATUS "${CASE}: ${seen}")
