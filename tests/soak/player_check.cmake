# The soak player finds the game's buttons in its sources (a rename of the tap test would leave
# the soak tapping blind) and writes the same script for the same seed.
#   cmake -DPLAYER=<kovrane_soak_player> -DSOURCE_DIR=<tree> -DWORK=<scratch> -P player_check.cmake
execute_process(COMMAND ${PLAYER} --source ${SOURCE_DIR} --list OUTPUT_VARIABLE screens RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the player failed to list the buttons (${status})")
endif()
# The main menu's buttons, the five save slots (a loop over a constant count), the game menu's
# rows in space, and the battle's upgrade cells (two loops: four cells in each of two rows).
foreach(expected "main_menu.cpp:MainMenuTap: 19,155-148,169 19,173-148,187"
                 "save_screens.cpp:RowAt: 10,54-234,93 10,99-234,138 10,144-234,183 10,189-234,228 10,234-234,273"
                 "space_frame.cpp:GameMenuPress: 52,104-185,121 52,122-185,139 52,140-185,157 52,158-185,175 52,176-185,191"
                 "battle_input.cpp:PressPicker: 42,95-80,134 81,95-119,134 120,95-158,134 159,95-197,134 42,135-80,174 81,135-119,174 120,135-158,174 159,135-197,174 134,218-190,234")
  string(FIND "${screens}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the player did not find \"${expected}\"; it found:\n${screens}")
  endif()
endforeach()
string(REGEX MATCHALL "\n" lines "\n${screens}")
list(LENGTH lines count)
if(count LESS 8)
  message(FATAL_ERROR "the player found only ${count} screens:\n${screens}")
endif()

file(MAKE_DIRECTORY ${WORK})
foreach(n 1 2)
  execute_process(COMMAND ${PLAYER} --source ${SOURCE_DIR} --seed 9 --passes 3000 --script ${WORK}/script${n}.txt
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the player failed to write a script (${status})")
  endif()
endforeach()
file(READ ${WORK}/script1.txt first)
file(READ ${WORK}/script2.txt second)
if(NOT first STREQUAL second OR first STREQUAL "")
  message(FATAL_ERROR "the same seed gave two scripts (or none)")
endif()
