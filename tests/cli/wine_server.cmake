# ACTION=start: leaves a persistent wine server running and sets up the
# wine prefix named by WINEPREFIX; ACTION=stop: ends the server.
#
# The server outlives this script, so it must not hold a pipe that
# execute_process would wait on: its output goes to a file.
if(ACTION STREQUAL "start")
  get_filename_component(log "$ENV{WINEPREFIX}/../wineserver.log" ABSOLUTE)
  execute_process(COMMAND wineserver -p
    OUTPUT_FILE "${log}" ERROR_FILE "${log}" RESULT_VARIABLE status)
  execute_process(COMMAND wineboot --init
    OUTPUT_FILE "${log}.boot" ERROR_FILE "${log}.boot" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed: ${status}")
  endif()
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND wineserver -k RESULT_VARIABLE status)
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
