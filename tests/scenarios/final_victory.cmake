# The story from the first picture to the hall of fame, over two runs in a copy of the program
# folder (see cmake/scenarios.cmake). CAMPAIGN_WON is the helper that turns a saved game into a
# campaign one step from victory.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

scenario_copy_game()
file(READ ${WORK}/game/init.aas init)
string(REPLACE "CHANGESTATE g_debugLandKovraned 0" "CHANGESTATE g_debugLandKovraned 1" init "${init}")
file(WRITE ${WORK}/game/init.aas "${init}")

# The preamble's 40.8 s, the briefing's 19.4 s and the landing film's 15 s, at 33 ms a pass.
scenario_run(${CMAKE_CURRENT_LIST_DIR}/final_victory_landing.txt 2500
  "pass 0: mode 0 -> 17" "pass 1240: mode 17 -> 6" "pass 1300: mode 7 -> 18" "pass 1889: mode 18 -> 1"
  "pass 1980: mode 1 -> 16" "pass 2434: mode 16 -> 0")
scenario_expect_size(space_temp.kv 202690)

execute_process(COMMAND ${CAMPAIGN_WON} ${WORK}/game space_temp.kv RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the automatic save could not be turned into a won campaign (${status})")
endif()

scenario_run(${CMAKE_CURRENT_LIST_DIR}/final_victory_restore.txt 2000
  "pass 60: mode 17 -> 6" "pass 90: mode 6 -> 1")
