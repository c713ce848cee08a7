# Whole-game runs: the real executable headless over a fresh copy of the generated program folder
# (the game writes its log, marker, settings and saves beside its data; a player's program folder
# must not start with what a test left there). Each scenario is a script of tests/scenarios/ run
# by run_scenario.cmake with its input file.
set(KOVRANE_SCENARIO_DIR ${CMAKE_SOURCE_DIR}/tests/scenarios)

function(kovrane_scenario name)
  cmake_parse_arguments(SCENARIO "" "PASSES;INPUT" "EXPECT" ${ARGN})
  add_test(NAME scenario_${name}
    COMMAND ${CMAKE_COMMAND}
      -DGAME=$<TARGET_FILE:kovrane>
      -DGAME_DIR=${KOVRANE_GAME_DIR}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_work/${name}
      -DPASSES=${SCENARIO_PASSES}
      -DINPUT=${KOVRANE_SCENARIO_DIR}/${SCENARIO_INPUT}
      "-DEXPECT=${SCENARIO_EXPECT}"
      -P ${KOVRANE_SCENARIO_DIR}/run_scenario.cmake)
  set_tests_properties(scenario_${name} PROPERTIES RESOURCE_LOCK kovrane_game_dir TIMEOUT 120)
endfunction()

# Start-up, the preamble, a key after its first 1.5 s, the main menu.
kovrane_scenario(main_road PASSES 200 INPUT main_road_keys.txt
  EXPECT "pass 0: mode 0 -> 17" "pass 60: mode 17 -> 6")

# Scripts that play several runs in a temporary copy of the program folder and check the files
# the game writes there (tests/scenarios/scenario_helpers.cmake).
function(kovrane_copy_scenario name)
  add_test(NAME scenario_${name}
    COMMAND ${CMAKE_COMMAND}
      -DGAME_DIR=${KOVRANE_GAME_DIR}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_work/${name}
      -P ${KOVRANE_SCENARIO_DIR}/${name}.cmake)
  # The copy reads the program folder, in which the scenarios above run the game (and write
  # its log and marker): one at a time.
  set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 300 RESOURCE_LOCK kovrane_game_dir)
endfunction()

kovrane_copy_scenario(front_end)
# A battle on Earth won by its first kill, and one lost on hard without a shot fired.
kovrane_copy_scenario(battle_roads)
# Docking at shop station 0, the shop's pages, an engine bought and no second docking in the box.
kovrane_copy_scenario(shop_station)
set_tests_properties(scenario_shop_station PROPERTIES SKIP_REGULAR_EXPRESSION "SCENARIO SKIPPED")
# A planet other than Earth won by fighting: kovraned, its reward booked, a weapon unlocked.
kovrane_copy_scenario(planet_victory)

# --help and an unknown option, without a window or a program folder.
add_test(NAME command_line
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:kovrane> -P ${KOVRANE_SCENARIO_DIR}/command_line.cmake)

# The road into a new campaign: NEW GAME, START GAME, the briefing skipped with a key, then
# space flight steered and fired for fifty seconds.
kovrane_scenario(space_flight PASSES 1800 INPUT space_flight_keys.txt
  EXPECT "pass 90: mode 6 -> 7" "pass 120: mode 7 -> 18" "pass 190: mode 18 -> 1")

# The story from start to end: the preamble and the briefing played whole, the adviser's call to
# defend Earth and its landing, then the landing's automatic save turned into a campaign one step
# from victory (every planet won), which RESTORE GAME takes into space: the final victory, the
# adviser's last hints, the ending and, on a key, the hall of fame.
add_executable(kovrane_campaign_won tests/scenarios/campaign_won.cpp)
target_link_libraries(kovrane_campaign_won PRIVATE kovrane_game)
add_test(NAME scenario_final_victory
  COMMAND ${CMAKE_COMMAND}
    -DGAME_DIR=${KOVRANE_GAME_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_work/final_victory
    -DCAMPAIGN_WON=$<TARGET_FILE:kovrane_campaign_won>
    -P ${KOVRANE_SCENARIO_DIR}/final_victory.cmake)
# It copies the program folder, in which the other scenarios run the game: one at a time.
set_tests_properties(scenario_final_victory PROPERTIES TIMEOUT 300 RESOURCE_LOCK kovrane_game_dir)

# The first hint of every campaign: seven seconds into space the attack on Earth is announced;
# closing the dialog lands on Earth.
kovrane_scenario(adviser PASSES 1000 INPUT adviser_keys.txt
  EXPECT "pass 120: mode 7 -> 18" "pass 990: mode 1 -> 16")

# Every mode entered once in one run (the menus, both battle ends, the shop, the films, the
# ending): each entry's time and memory in the output, and the run's peak resident memory held
# under 32 MB outside a sanitized build.
add_test(NAME scenario_every_mode
  COMMAND ${CMAKE_COMMAND}
    -DGAME_DIR=${KOVRANE_GAME_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_work/every_mode
    -DCAMPAIGN_WON=$<TARGET_FILE:kovrane_campaign_won>
    -DSANITIZED=${KOVRANE_SANITIZE}
    -P ${KOVRANE_SCENARIO_DIR}/every_mode.cmake)
set_tests_properties(scenario_every_mode PROPERTIES TIMEOUT 300 RESOURCE_LOCK kovrane_game_dir)
