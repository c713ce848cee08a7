# A planet other than Earth won in the real loop: a new campaign saved in space, planet 1 moved
# onto Earth (where the ship stands) in the saved file and the adviser's call to defend Earth
# marked as shown, loaded; the attack panel of that planet, a bot landed, the battle won by its
# first kill (fast completion) and, back in space, the campaign saved again: planet 1 kovraned,
# the reward booked, one more landing weapon unlocked, one victory.
include(${CMAKE_CURRENT_LIST_DIR}/scenario_helpers.cmake)

# Saved-game offsets: planet records of 76 bytes from 105188 (x and y at +4, the kovraned flag
# at +17), the campaign's victories and money, the 30 unlock flags and hint 66's shown flag.
set(planet0_xy 105192)
set(planet1_xy 105268)
set(planet1_kovraned 105281)
set(victories 202012)
set(money 202044)
set(unlocks 202142)
set(hint66_shown 202550)

scenario_copy_game()
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/battle_hints_off.cfg ${WORK}/game/settings.cfg)
file(APPEND ${WORK}/game/init.aas "\nCHANGESTATE g_debugFastCompletition 1\n")
scenario_run(${CMAKE_CURRENT_LIST_DIR}/shop_station_save.txt 360 "mode 18 -> 1" "mode 1 -> 8" "mode 8 -> 1")
scenario_expect_size(save3.kv 202690)
scenario_expect_bytes(save3.kv ${planet1_kovraned} 00)
scenario_expect_bytes(save3.kv ${money} 00000000)

# The unlock flags that are set, as a count.
function(count_unlocks name result)
  file(READ ${WORK}/game/${name} flags OFFSET ${unlocks} LIMIT 120 HEX)
  string(REGEX MATCHALL "01000000" set_flags "${flags}")
  list(LENGTH set_flags count)
  set(${result} ${count} PARENT_SCOPE)
endfunction()
count_unlocks(save3.kv unlocked_before)

file(READ ${WORK}/game/save3.kv earth OFFSET ${planet0_xy} LIMIT 8 HEX)
scenario_patch_bytes(save3.kv ${planet1_xy} ${earth})
scenario_expect_bytes(save3.kv ${planet1_xy} ${earth})
scenario_patch_bytes(save3.kv ${hint66_shown} 01000000)
scenario_expect_bytes(save3.kv ${hint66_shown} 01000000)

scenario_run(${CMAKE_CURRENT_LIST_DIR}/planet_victory_keys.txt 3600 "pass 135: mode 9 -> 1"
  "pass 195: mode 1 -> 16" "pass 615: mode 16 -> 0" "mode 0 -> 1" "mode 1 -> 8" "mode 8 -> 1")
scenario_expect_size(save4.kv 202690)
scenario_expect_bytes(save4.kv ${planet1_kovraned} 01)
scenario_expect_bytes(save4.kv ${victories} 01000000)
file(READ ${WORK}/game/save4.kv bucks OFFSET ${money} LIMIT 4 HEX)
if(bucks STREQUAL "00000000" OR bucks MATCHES "^......[89a-f]")
  message(FATAL_ERROR "no reward was booked: the money is ${bucks} (little-endian hex)")
endif()
count_unlocks(save4.kv unlocked_after)
math(EXPR expected "${unlocked_before} + 1")
if(NOT unlocked_after EQUAL expected)
  message(FATAL_ERROR "${unlocked_after} landing weapons unlocked after the victory, not ${expected}")
endif()
