# The executable's own command line: --help prints the usage on stdout and exits 0; an unknown
# option exits 2 with the error and the usage on stderr. GAME is the executable.
execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 20)
if(NOT status EQUAL 0 OR NOT out MATCHES "usage: kovrane" OR NOT out MATCHES "--fullscreen" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--help gave status ${status}\nstdout:\n${out}\nstderr:\n${err}")
endif()

execute_process(COMMAND ${GAME} --bogus OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 20)
if(NOT status EQUAL 2 OR NOT err MATCHES "unknown option --bogus" OR NOT err MATCHES "usage: kovrane"
   OR NOT out STREQUAL "")
  message(FATAL_ERROR "--bogus gave status ${status}\nstdout:\n${out}\nstderr:\n${err}")
endif()
