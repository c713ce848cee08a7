# The front end's road in a copy of the program folder: the menus, the files they write, and a
# campaign started from them.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

scenario_copy_game()
scenario_run(${CMAKE_CURRENT_LIST_DIR}/front_end_menus.txt 560
  "mode 17 -> 6" "mode 6 -> 12" "mode 12 -> 6" "mode 6 -> 13" "mode 13 -> 6" "mode 6 -> 14"
  "mode 14 -> 6" "mode 6 -> 10" "mode 10 -> 5" "mode 5 -> 10" "mode 10 -> 6" "mode 6 -> 7"
  "mode 7 -> 11" "mode 11 -> 7" "mode 7 -> 18" "mode 18 -> 1")
scenario_expect_size(keys.cfg 48)
scenario_expect_bytes(keys.cfg 20 c3000000)
scenario_expect_size(settings.cfg 51)
scenario_expect_bytes(settings.cfg 4 00000000)
scenario_expect_bytes(settings.cfg 13 01)
scenario_expect_text(settings.cfg 17 "ACE")
scenario_expect_bytes(settings.cfg 23 0000)
