# Helpers for scenario scripts that play the game headless in a temporary copy of the program
# folder and look at what it wrote there. A script is run with
#   cmake -DGAME_DIR=<program folder> -DWORK=<scratch folder> -P <script>
# and includes this file; each check stops the test with a message on failure. The game runs in
# WORK, so the screenshots of an input script land there.

# A fresh copy of the program folder in WORK; the game runs from it, so its files land there.
function(scenario_copy_game)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  file(COPY ${GAME_DIR}/ DESTINATION ${WORK}/game)
  # Files an earlier run of the build folder's game may have left are not part of the copy.
  foreach(name settings.cfg keys.cfg hallfame.hi suspended.kv space_temp.kv gameactive.0
          save1.kv save2.kv save3.kv save4.kv save5.kv)
    file(REMOVE ${WORK}/game/${name})
  endforeach()
endfunction()

# Where the trace holds the line: as a whole line, or after any "pass N: ".
function(scenario_find_line trace line result)
  if(line MATCHES "^pass ")
    string(FIND "\n${trace}" "\n${line}\n" found)
  else()
    string(FIND "${trace}" ": ${line}\n" found)
  endif()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Runs the copy: scenario_run(<input script> <passes> [trace lines that must appear ...]); a
# line without its pass ("mode 6 -> 12") stands for that line in any pass.
# The trace is kept in SCENARIO_TRACE for the caller.
function(scenario_run input passes)
  execute_process(
    COMMAND ${WORK}/game/kovrane --headless --data ${WORK}/game --seed 7 --passes ${passes}
            --input ${input} --trace
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE trace
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 100)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game exited with ${status} on ${input}\n${errors}")
  endif()
  string(FIND "${trace}${errors}" "missing picture" missing)
  if(NOT missing EQUAL -1)
    message(FATAL_ERROR "pictures are missing on ${input}:\n${trace}${errors}")
  endif()
  foreach(expected IN LISTS ARGN)
    scenario_find_line("${trace}" "${expected}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "missing trace line \"${expected}\" on ${input}; the trace was:\n${trace}")
    endif()
  endforeach()
  set(SCENARIO_TRACE "${trace}" PARENT_SCOPE)
endfunction()

# The trace of the last run must not hold the line (matched as in scenario_run).
function(scenario_expect_no_line line)
  scenario_find_line("${SCENARIO_TRACE}" "${line}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "unexpected trace line \"${line}\"; the trace was:\n${SCENARIO_TRACE}")
  endif()
endfunction()

function(scenario_expect_size name size)
  set(path ${WORK}/game/${name})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${name} was not written")
  endif()
  file(SIZE ${path} actual)
  if(NOT actual EQUAL size)
    message(FATAL_ERROR "${name} holds ${actual} bytes, not ${size}")
  endif()
endfunction()

function(scenario_expect_absent name)
  if(EXISTS ${WORK}/game/${name})
    message(FATAL_ERROR "${name} should not be there")
  endif()
endfunction()

# Writes the hex bytes into the file of the game's copy at the offset, in place.
function(scenario_patch_bytes name offset hex)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  execute_process(COMMAND printf "${escaped}" OUTPUT_FILE ${WORK}/patch.bin RESULT_VARIABLE printed)
  execute_process(COMMAND dd if=${WORK}/patch.bin of=${WORK}/game/${name} bs=1 seek=${offset}
                          conv=notrunc status=none RESULT_VARIABLE patched)
  if(NOT printed EQUAL 0 OR NOT patched EQUAL 0)
    message(FATAL_ERROR "${name} could not be patched (printf ${printed}, dd ${patched})")
  endif()
endfunction()

# The bytes of the file at the offset, as lower-case hex digits.
function(scenario_expect_bytes name offset hex)
  string(LENGTH "${hex}" digits)
  math(EXPR count "${digits} / 2")
  file(READ ${WORK}/game/${name} actual OFFSET ${offset} LIMIT ${count} HEX)
  if(NOT actual STREQUAL hex)
    message(FATAL_ERROR "${name} at ${offset}: ${actual}, expected ${hex}")
  endif()
endfunction()

# The UTF-16 text of a file at the offset (ASCII only), compared as text.
function(scenario_expect_text name offset text)
  set(hex "")
  string(LENGTH "${text}" length)
  math(EXPR last "${length} - 1")
  foreach(i RANGE ${last})
    string(SUBSTRING "${text}" ${i} 1 char)
    string(HEX "${char}" code)
    string(APPEND hex "${code}00")
  endforeach()
  scenario_expect_bytes(${name} ${offset} ${hex})
endfunction()
