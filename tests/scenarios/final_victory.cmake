# The story from the first picture to the hall of fame, over two runs in a copy of the program
# folder (see cmake/scenarios.cmake). CAMPAIGN_WON is the helper that turns a saved game into a
# campaign one step from victory.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

scenario_copy_game()

# The preamble's 40.8 s and the briefing's 19.4 s, at 33 ms a pass; the defend-Earth dialog; the
# landing film's 15 s.
scenario_run(${CMAKE_CURRENT_LIST_DIR}/final_victory_landing.txt 2700
  "pass 0: mode 0 -> 17" "pass 1240: mode 17 -> 6" "pass 1300: mode 7 -> 18" "pass 1889: mode 18 -> 1"
  "pass 2140: mode 1 -> 16" "pass 2594: mode 16 -> 0")
scenario_expect_size(space_temp.kv 202690)
scenario_expect_absent(hallfame.hi)

execute_process(COMMAND ${CAMPAIGN_WON} ${WORK}/game space_temp.kv RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the automatic save could not be turned into a won campaign (${status})")
endif()

# The victory enters the player in row 0 of the hall of fame with all 30 planets; the last
# dialog starts the ending and the key ends it.
scenario_run(${CMAKE_CURRENT_LIST_DIR}/final_victory_restore.txt 1550
  "pass 60: mode 17 -> 6" "pass 90: mode 6 -> 1" "mode 1 -> 20" "pass 1500: mode 20 -> 14")
scenario_expect_size(hallfame.hi 840)
scenario_expect_text(hallfame.hi 4 "Player")
scenario_expect_bytes(hallfame.hi 34 01)
scenario_expect_bytes(hallfame.hi 76 1e000000)
