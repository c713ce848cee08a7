# The soak's random player, and the short soak as a test of the sanitized build (the long soak is
# run by hand: tests/soak/run.sh FRAMES SEED). The short one plays in runs of 5,000 passes, so
# that the later runs learn from the earlier ones where the buttons lead.
add_executable(kovrane_soak_player ${CMAKE_SOURCE_DIR}/tests/soak/player.cpp)
target_link_libraries(kovrane_soak_player PRIVATE kovrane_game)
target_include_directories(kovrane_soak_player PRIVATE ${CMAKE_SOURCE_DIR}/tests)

if(KOVRANE_SANITIZE)
  add_test(NAME soak_short COMMAND ${CMAKE_SOURCE_DIR}/tests/soak/run.sh 20000 1)
  set_tests_properties(soak_short PROPERTIES
    ENVIRONMENT "GAME_DIR=${KOVRANE_GAME_DIR};PLAYER=$<TARGET_FILE:kovrane_soak_player>;RUN_PASSES=5000;KEEP=0"
    TIMEOUT 900 RESOURCE_LOCK kovrane_game_dir)
endif()

# The start removes the temporary files a killed write left behind.
add_test(NAME soak_start_cleanup
  COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${KOVRANE_GAME_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_work/start_cleanup
    -P ${CMAKE_SOURCE_DIR}/tests/soak/start_cleanup.cmake)
# The copy reads the program folder, in which the scenarios run the game: one at a time.
set_tests_properties(soak_start_cleanup PROPERTIES TIMEOUT 120 RESOURCE_LOCK kovrane_game_dir)

# The player reads the buttons from the sources, and a seed gives one script.
add_test(NAME soak_player
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:kovrane_soak_player> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario_work/soak_player -P ${CMAKE_SOURCE_DIR}/tests/soak/player_check.cmake)
