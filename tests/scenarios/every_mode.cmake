# Every mode of the game entered in one run, each mode's pictures and tracks loaded at least once:
# the menus, a new campaign, space with its map and game menu, saving and loading, a lost and a
# won battle with their landings, the shop, the films, the ending and the hall of fame. The run's
# trace gives each mode entry's time and the memory after it; the peak resident memory of the
# run must stay under MAX_PEAK_KB (not checked in a sanitized build, whose memory is the
# sanitizer's). Needs CAMPAIGN_WON (tests/scenarios/campaign_won.cpp).
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

if(NOT DEFINED MAX_PEAK_KB)
  set(MAX_PEAK_KB 32768)
endif()

# Saved-game offsets: the ship record's x and y, and station 0's active flag, x and y.
set(ship_xy 104460)
set(station0_active 159516)
set(station0_xy 159520)

scenario_copy_game()
# A campaign saved in the third slot as soon as its ship is in space.
scenario_run(${CMAKE_CURRENT_LIST_DIR}/shop_station_save.txt 360 "mode 18 -> 1" "mode 1 -> 8" "mode 8 -> 1")
file(READ ${WORK}/game/save3.kv active OFFSET ${station0_active} LIMIT 1 HEX)
if(NOT active STREQUAL "01")
  message(FATAL_ERROR "the new campaign placed no shop station 0")
endif()
# The fifth slot: the same campaign one flight from the final victory.
file(COPY_FILE ${WORK}/game/save3.kv ${WORK}/game/save5.kv)
execute_process(COMMAND ${CAMPAIGN_WON} ${WORK}/game save5.kv RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the saved game could not be turned into a won campaign (${status})")
endif()
# The third slot's ship on station 0: the eight bytes of its x and y over the ship's.
file(READ ${WORK}/game/save3.kv station OFFSET ${station0_xy} LIMIT 8 HEX)
scenario_patch_bytes(save3.kv ${ship_xy} ${station})

# Hard with I NEED HARDER!! and the hints off; the first kill wins a battle.
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/battle_hard.cfg ${WORK}/game/settings.cfg)
file(APPEND ${WORK}/game/init.aas "\nCHANGESTATE g_debugFastCompletition 1\n")
file(REMOVE ${WORK}/game/space_temp.kv ${WORK}/game/suspended.kv)

scenario_run(${CMAKE_CURRENT_LIST_DIR}/every_mode_visit.txt 8000
  "mode 0 -> 17" "mode 17 -> 6" "mode 6 -> 12" "mode 12 -> 6" "mode 6 -> 13" "mode 6 -> 14"
  "mode 6 -> 10" "mode 10 -> 5" "mode 6 -> 7" "mode 7 -> 11" "mode 7 -> 18" "mode 18 -> 1"
  "mode 1 -> 8" "mode 1 -> 16" "mode 16 -> 0" "mode 0 -> 1" "mode 1 -> 9" "mode 1 -> 4" "mode 4 -> 1"
  "mode 1 -> 20" "mode 20 -> 14" "mode 14 -> 6" "mode 6 -> 15")
# Two battles: the first lost, the second won.
string(REGEX MATCHALL "mode 16 -> 0" battles "${SCENARIO_TRACE}")
list(LENGTH battles count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "${count} battles instead of 2:\n${SCENARIO_TRACE}")
endif()

# Each mode entry's figures, the start-up's and the peak, for whoever reads the test's output.
string(REGEX MATCHALL "pass [0-9]+: (mode [0-9]+ entered in|start-up)[^\n]*" figures "${SCENARIO_TRACE}")
foreach(line IN LISTS figures)
  message("${line}")
endforeach()
string(REGEX MATCH "peak resident ([0-9]+) kB" peak "${SCENARIO_TRACE}")
if(NOT peak)
  message(FATAL_ERROR "the trace holds no peak resident memory:\n${SCENARIO_TRACE}")
endif()
set(peak_kb ${CMAKE_MATCH_1})
message("peak resident memory ${peak_kb} kB (limit ${MAX_PEAK_KB} kB)")
if(NOT SANITIZED AND peak_kb GREATER MAX_PEAK_KB)
  message(FATAL_ERROR "peak resident memory ${peak_kb} kB is above ${MAX_PEAK_KB} kB")
endif()
