# Runs the game headless with tracing over a copy of the program folder and checks its trace:
#   GAME      the executable        GAME_DIR  the program folder
#   WORK      a scratch folder the copy is made in
#   PASSES    loop passes to run    INPUT     the input script
#   EXPECT    trace lines that must appear, each exactly (a list)
# The run must exit 0. Once the folder holds the generated image pack, no picture may be missing.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)
scenario_copy_game()
execute_process(
  COMMAND ${GAME} --headless --data ${WORK}/game --seed 1 --passes ${PASSES} --input ${INPUT} --trace
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE trace
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 100)

if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game exited with ${status}\n${errors}")
endif()

string(REPLACE "\n" ";" lines "${trace}")
foreach(expected IN LISTS EXPECT)
  list(FIND lines "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "missing trace line \"${expected}\"; the trace was:\n${trace}")
  endif()
endforeach()

if(EXISTS ${WORK}/game/images/index.txt)
  string(FIND "${trace}${errors}" "missing picture" missing)
  if(NOT missing EQUAL -1)
    string(REGEX MATCHALL "[^\n]*missing picture[^\n]*" names "${trace}")
    list(JOIN names "\n" names)
    message(FATAL_ERROR "pictures are missing from the program folder:\n${names}")
  endif()
else()
  message(STATUS "no image pack in ${WORK}/game yet: missing pictures are not checked")
endif()
