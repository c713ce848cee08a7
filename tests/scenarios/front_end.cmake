# The front end's road in a copy of the program folder: the menus, the files they write, a
# campaign saved into a slot, loaded, suspended and continued over three runs.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

scenario_copy_game()
scenario_run(${CMAKE_CURRENT_LIST_DIR}/front_end_menus.txt 900
  "mode 17 -> 6" "mode 6 -> 12" "mode 12 -> 6" "mode 6 -> 13" "mode 13 -> 6" "mode 6 -> 14"
  "mode 14 -> 6" "mode 6 -> 10" "mode 10 -> 5" "mode 5 -> 10" "mode 10 -> 6" "mode 6 -> 7"
  "mode 7 -> 11" "mode 11 -> 7" "mode 7 -> 18" "mode 18 -> 1" "mode 1 -> 8" "mode 8 -> 1"
  "mode 1 -> 9" "mode 9 -> 1" "mode 1 -> 10" "mode 10 -> 1" "mode 1 -> 6" "mode 6 -> 15")
scenario_expect_size(keys.cfg 48)
scenario_expect_bytes(keys.cfg 20 c3000000)
scenario_expect_size(settings.cfg 51)
scenario_expect_bytes(settings.cfg 4 00000000)
scenario_expect_bytes(settings.cfg 13 01)
scenario_expect_text(settings.cfg 17 "ACE")
scenario_expect_bytes(settings.cfg 23 0000)
scenario_expect_size(save3.kv 202690)
scenario_expect_text(save3.kv 0 "ACE 0 Date:_5/8/2351 Planets_Kovraned:_0/30 end end")
scenario_expect_bytes(save3.kv 102 0000)
scenario_expect_absent(gameactive.0)

# A slot of the wrong size is listed as empty and cannot be loaded.
string(REPEAT "x" 1000 broken)
file(WRITE ${WORK}/game/save4.kv "${broken}")
scenario_run(${CMAKE_CURRENT_LIST_DIR}/front_end_reload.txt 300 "mode 6 -> 9" "pass 135: mode 9 -> 1"
  "mode 1 -> 15")
scenario_expect_no_line("pass 125: mode 9 -> 1")
scenario_expect_size(suspended.kv 202690)
scenario_expect_text(suspended.kv 0 "ACE 0 Date:_5/8/2351 Planets_Kovraned:_0/30 end end")
scenario_expect_size(save4.kv 1000)
scenario_expect_bytes(keys.cfg 20 c3000000)

scenario_run(${CMAKE_CURRENT_LIST_DIR}/front_end_continue.txt 260 "mode 6 -> 1" "mode 1 -> 6" "mode 6 -> 15")
scenario_expect_no_line("mode 6 -> 18")
scenario_expect_absent(suspended.kv)
