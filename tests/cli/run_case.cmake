# Runs the case CASE of cases.cmake: lays out a fresh WORK_DIR, runs PROGRAM
# there (through EMULATOR, if set) and compares out.txt byte for byte, the
# standard output, the standard error and the exit status with the case.
# With CRLF set, every "\n" the case expects in out.txt, on standard output
# and on standard error is CR LF.

# Compares the bytes of a file with the text expected. Files are read as
# hex: CMake drops the CR of CR LF from text it reads or captures.
function(expect_bytes what path expected)
  file(READ "${path}" actual_hex HEX)
  file(READ "${path}" actual)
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
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_IN_TXT;IN_TXT_IS_DIR;OUT_TXT_IS_DIR;NO_OUT_TXT;OUT_UNCHANGED"
                        "IN;IN_FILE;IN_ON_SHM;OUT;OLD_OUT;OUT_TXT_LINK;OUT_TXT_DANGLING;STDOUT;STDOUT_MATCHES;STDERR;STATUS;RUN_IN" "ARGS")
  if(NOT DEFINED arg_RUN_IN)
    set(arg_RUN_IN run)
  endif()
  file(REMOVE_RECURSE "${WORK_DIR}")
  set(run_dir "${WORK_DIR}/${arg_RUN_IN}")
  file(MAKE_DIRECTORY "${run_dir}")
  if(arg_IN_TXT_IS_DIR)
    file(MAKE_DIRECTORY "${run_dir}/in.txt")
  elseif(DEFINED arg_IN_FILE)
    # Bytes a CMake string cannot hold, such as NUL, come from a file.
    file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/fixtures/${arg_IN_FILE}" "${run_dir}/in.txt")
  elseif(DEFINED arg_IN_ON_SHM)
    string(MD5 shm_name "${WORK_DIR}")
    set(shm_file "/dev/shm/digit-census-${shm_name}.txt")
    file(WRITE "${shm_file}" "${arg_IN_ON_SHM}")
    file(CREATE_LINK "${shm_file}" "${run_dir}/in.txt" SYMBOLIC)
  elseif(NOT arg_NO_IN_TXT)
    file(WRITE "${run_dir}/in.txt" "${arg_IN}")
  endif()
  if(arg_OUT_TXT_IS_DIR)
    file(MAKE_DIRECTORY "${run_dir}/out.txt")
  elseif(arg_OUT_TXT_LINK STREQUAL "SYMBOLIC")
    file(CREATE_LINK in.txt "${run_dir}/out.txt" SYMBOLIC)
  elseif(DEFINED arg_OUT_TXT_DANGLING)
    file(CREATE_LINK "${arg_OUT_TXT_DANGLING}" "${run_dir}/out.txt" SYMBOLIC)
  elseif(arg_OUT_TXT_LINK STREQUAL "HARD")
    file(CREATE_LINK "${run_dir}/in.txt" "${run_dir}/out.txt")
  elseif(DEFINED arg_OLD_OUT)
    file(WRITE "${run_dir}/out.txt" "${arg_OLD_OUT}")
  endif()

  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${arg_ARGS}
    WORKING_DIRECTORY "${run_dir}"
    RESULT_VARIABLE status
    OUTPUT_FILE "${WORK_DIR}/stdout"
    ERROR_FILE "${WORK_DIR}/stderr")

  set(expected_out "${arg_OUT}")
  set(expected_stdout "${arg_STDOUT}")
  set(expected_stderr "${arg_STDERR}")
  if(arg_OUT_UNCHANGED)
    set(expected_out "${arg_OLD_OUT}")
  elseif(CRLF)
    string(REPLACE "\n" "\r\n" expected_out "${expected_out}")
  endif()
  if(CRLF)
    string(REPLACE "\n" "\r\n" expected_stdout "${expected_stdout}")
    string(REPLACE "\n" "\r\n" expected_stderr "${expected_stderr}")
  endif()

  if(NOT status STREQUAL "${arg_STATUS}")
    message(SEND_ERROR "exit status ${status}, expected ${arg_STATUS}")
  endif()
  if(DEFINED arg_STDOUT_MATCHES)
    file(READ "${WORK_DIR}/stdout" stdout)
    if(NOT stdout MATCHES "${arg_STDOUT_MATCHES}")
      message(SEND_ERROR "standard output does not match ${arg_STDOUT_MATCHES}:\n[${stdout}]")
    endif()
  else()
    expect_bytes("standard output" "${WORK_DIR}/stdout" "${expected_stdout}")
  endif()
  expect_bytes("standard error" "${WORK_DIR}/stderr" "${expected_stderr}")
  if(DEFINED arg_IN_ON_SHM)
    file(READ "${shm_file}" kept)
    file(REMOVE "${shm_file}")
    if(NOT kept STREQUAL arg_IN_ON_SHM)
      message(SEND_ERROR "in.txt holds [${kept}], expected [${arg_IN_ON_SHM}]")
    endif()
  endif()
  if(DEFINED arg_OUT_TXT_LINK)
    # out.txt is in.txt: both must hold what in.txt held.
    expect_bytes("in.txt" "${run_dir}/in.txt" "${arg_IN}")
  elseif(arg_OUT_TXT_IS_DIR OR DEFINED arg_OUT_TXT_DANGLING)
    # Nothing to read; the run must only have failed to open it.
  elseif(arg_NO_OUT_TXT)
    if(EXISTS "${run_dir}/out.txt")
      message(SEND_ERROR "out.txt was created")
    endif()
  elseif(NOT EXISTS "${run_dir}/out.txt")
    message(SEND_ERROR "out.txt is missing")
  else()
    expect_bytes("out.txt" "${run_dir}/out.txt" "${expected_out}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/cases.cmake)
