# Runs the case CASE of cases.cmake: lays out a fresh WORK_DIR, runs PROGRAM
# there (through EMULATOR, if set) and compares out.txt byte for byte, the
# standard output, the standard error and the exit status with the case.
# With CRLF set, every "\n" the case expects in out.txt and on standard
# error is CR LF.

function(expect_bytes what actual expected)
  string(HEX "${actual}" actual_hex)
  string(HEX "${expected}" expected_hex)
  if(NOT actual_hex STREQUAL expected_hex)
    message(SEND_ERROR "${what} differs\n--- expected:\n[${expected}]\n--- got:\n[${actual}]\n"
                       "--- expected bytes: ${expected_hex}\n--- got bytes:      ${actual_hex}")
  endif()
endfunction()

function(cli_case name)
  if(NOT name STREQUAL CASE)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_IN_TXT;IN_TXT_IS_DIR;OUT_TXT_IS_DIR;NO_OUT_TXT"
                        "IN;OUT;OLD_OUT;STDOUT;STDERR;STATUS" "")
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  if(arg_IN_TXT_IS_DIR)
    file(MAKE_DIRECTORY "${WORK_DIR}/in.txt")
  elseif(NOT arg_NO_IN_TXT)
    file(WRITE "${WORK_DIR}/in.txt" "${arg_IN}")
  endif()
  if(arg_OUT_TXT_IS_DIR)
    file(MAKE_DIRECTORY "${WORK_DIR}/out.txt")
  elseif(DEFINED arg_OLD_OUT)
    file(WRITE "${WORK_DIR}/out.txt" "${arg_OLD_OUT}")
  endif()

  if(EMULATOR)
    set(ENV{WINEDEBUG} "-all")
  endif()
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE stdout
    ERROR_VARIABLE stderr)

  set(expected_out "${arg_OUT}")
  set(expected_stderr "${arg_STDERR}")
  if(CRLF)
    string(REPLACE "\n" "\r\n" expected_out "${expected_out}")
    string(REPLACE "\n" "\r\n" expected_stderr "${expected_stderr}")
  endif()

  if(NOT status STREQUAL "${arg_STATUS}")
    message(SEND_ERROR "exit status ${status}, expected ${arg_STATUS}")
  endif()
  expect_bytes("standard output" "${stdout}" "${arg_STDOUT}")
  expect_bytes("standard error" "${stderr}" "${expected_stderr}")
  if(arg_OUT_TXT_IS_DIR)
    # Nothing to read; the run must only have failed to open it.
  elseif(arg_NO_OUT_TXT)
    if(EXISTS "${WORK_DIR}/out.txt")
      message(SEND_ERROR "out.txt was created")
    endif()
  elseif(NOT EXISTS "${WORK_DIR}/out.txt")
    message(SEND_ERROR "out.txt is missing")
  else()
    file(READ "${WORK_DIR}/out.txt" out)
    expect_bytes("out.txt" "${out}" "${expected_out}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/cases.cmake)
