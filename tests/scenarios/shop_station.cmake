# Docking at a shop station in the real loop: a campaign saved in space, its ship moved onto
# station 0 in the saved file, loaded; the shop's pages, an engine bought with the debug money,
# the close button, and no second docking while the ship is still inside the box.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

# Saved-game offsets: the ship record's x and y, and station 0's active flag, x and y.
set(ship_xy 104460)
set(station0_active 159516)
set(station0_xy 159520)

scenario_copy_game()
file(APPEND ${WORK}/game/init.aas "\nCHANGESTATE g_debugGiveMoney 1\n")
scenario_run(${CMAKE_CURRENT_LIST_DIR}/shop_station_save.txt 360 "mode 18 -> 1" "mode 1 -> 8" "mode 8 -> 1")
scenario_expect_size(save3.kv 202690)
# A galaxy without stations (before the campaign placed any) has nothing to dock at.
file(READ ${WORK}/game/save3.kv active OFFSET ${station0_active} LIMIT 1 HEX)
if(NOT active STREQUAL "01")
  message("SCENARIO SKIPPED: the new campaign placed no shop station")
  return()
endif()

# The ship takes the station's centre: the eight bytes of its x and y copied over the ship's.
file(READ ${WORK}/game/save3.kv station OFFSET ${station0_xy} LIMIT 8 HEX)
scenario_patch_bytes(save3.kv ${ship_xy} ${station})
scenario_expect_bytes(save3.kv ${ship_xy} ${station})

scenario_run(${CMAKE_CURRENT_LIST_DIR}/shop_station_buy.txt 400 "pass 135: mode 9 -> 1" "pass 136: mode 1 -> 4"
  "pass 225: mode 4 -> 1" "mode 1 -> 8" "mode 8 -> 1")
foreach(shot shop_greeting shop_list shop_confirm)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "no ${shot}.png was taken")
  endif()
endforeach()
# One docking only: the latch holds while the ship is still in the box.
string(REGEX MATCHALL "mode 1 -> 4" dockings "${SCENARIO_TRACE}")
list(LENGTH dockings count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the ship docked ${count} times:\n${SCENARIO_TRACE}")
endif()
# 25000 of the debug money less the engine's 1000, as the fourth slot's header shows it.
file(READ ${WORK}/game/save4.kv header LIMIT 200 HEX)
string(HEX " 24000 Date:" wanted)
string(REGEX REPLACE "(..)" "\\100" wanted "${wanted}")
string(FIND "${header}" "${wanted}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "save4.kv does not hold 24000 space bucks in its header: ${header}")
endif()
