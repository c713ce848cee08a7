# The planet battle's two ends, played on Earth with the hints off (kovraned planets may be
# attacked again): a battle won by the first kill, its panel standing 5 s before a key leads
# back to space; and on hard with I NEED HARDER!!, a battle lost without a shot fired, the
# paratroopers' soldiers gathering into attackers that destroy the bot within minutes.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

scenario_copy_game()
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/battle_hints_off.cfg ${WORK}/game/settings.cfg)
file(APPEND ${WORK}/game/init.aas "\nCHANGESTATE g_debugLandKovraned 1\nCHANGESTATE g_debugFastCompletition 1\n")
# The way back comes within 56 s of battle, long before ground units could destroy the bot.
scenario_run(${CMAKE_CURRENT_LIST_DIR}/battle_victory_keys.txt 2500
  "pass 280: mode 1 -> 16" "pass 700: mode 16 -> 0" "mode 0 -> 1")

scenario_copy_game()
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/battle_hard.cfg ${WORK}/game/settings.cfg)
file(APPEND ${WORK}/game/init.aas "\nCHANGESTATE g_debugLandKovraned 1\n")
# Without a shot no chopper falls and nothing brings progress: the way back follows the defeat.
scenario_run(${CMAKE_CURRENT_LIST_DIR}/battle_defeat_keys.txt 5000
  "pass 280: mode 1 -> 16" "pass 700: mode 16 -> 0" "mode 0 -> 1")
