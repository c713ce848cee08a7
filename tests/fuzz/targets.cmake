# Fuzz targets: one per reader of outside bytes. Each tests/fuzz/NAME.cpp defines
# LLVMFuzzerTestOneInput and tests/fuzz/corpus/NAME/ holds its seeds. To add a reader, add its
# NAME to this list and write the two.
set(KOVRANE_FUZZ_TARGETS
  pack gif jpeg wav music parameters level_objects quotes planet_names glyph_strips input_script
  bullet_record weapon_record weapon_set_record bonus_record
  planet_record space_object_record player_ship_record alien_base_record shop_station_record
  teleporter_record
  settings keys hall_of_fame saved_game text_page)

# With KOVRANE_FUZZ (a clang build, see tests/fuzz/run.sh) each target is a libFuzzer binary.
# Without it each is linked to a small main that replays the committed corpus once, as an
# ordinary test, so a crash once found and added to the corpus stays found.
add_library(kovrane_fuzz_support STATIC ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_support.cpp)
target_link_libraries(kovrane_fuzz_support PUBLIC kovrane_game)
target_include_directories(kovrane_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                                                       ${CMAKE_SOURCE_DIR}/tests/fuzz
                                                       ${CMAKE_SOURCE_DIR}/tests/combat
                                                       ${CMAKE_SOURCE_DIR}/tests/space)
# The record targets reuse the combat tests' state reset, which sits beside GoogleTest's header.
target_link_libraries(kovrane_fuzz_support PUBLIC GTest::gtest)

add_custom_target(kovrane_fuzz_all)
foreach(name ${KOVRANE_FUZZ_TARGETS})
  add_executable(kovrane_fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${name}.cpp)
  target_link_libraries(kovrane_fuzz_${name} PRIVATE kovrane_fuzz_support)
  add_dependencies(kovrane_fuzz_all kovrane_fuzz_${name})
  if(KOVRANE_FUZZ)
    target_link_options(kovrane_fuzz_${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(kovrane_fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    add_test(NAME fuzz_corpus_${name}
             COMMAND kovrane_fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    set_tests_properties(fuzz_corpus_${name} PROPERTIES TIMEOUT 300)
  endif()
endforeach()
