# The data forge: kovrane-forge paints every picture from tools/forge/manifest and writes the
# program folder (images/index.txt, images/pack.pak and the text files of data/) into
# ${KOVRANE_GAME_DIR}. It runs at build time, and again only when the forge or its inputs change.

enable_testing()

file(GLOB_RECURSE KOVRANE_FORGE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/forge/*.cpp)
list(FILTER KOVRANE_FORGE_SOURCES EXCLUDE REGEX "/tools/forge/main\\.cpp$")

# The same sources twice: a library for the tests (built like the rest, so the sanitizers see
# it) and the generator itself, always optimised and never instrumented, so the build step stays
# fast in the sanitizer build too.
function(kovrane_forge_setup target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/tools/forge)
  target_link_libraries(${target} PUBLIC PkgConfig::FREETYPE PkgConfig::PNG JPEG::JPEG GIF::GIF Threads::Threads)
  # Same bits on every machine: no fused multiply-add contraction.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()

add_library(kovrane_forge_core STATIC ${KOVRANE_FORGE_SOURCES})
kovrane_forge_setup(kovrane_forge_core)

add_executable(kovrane-forge ${CMAKE_SOURCE_DIR}/tools/forge/main.cpp ${KOVRANE_FORGE_SOURCES})
kovrane_forge_setup(kovrane-forge)
target_compile_options(kovrane-forge PRIVATE -O2 -fno-sanitize=all)
set_property(TARGET kovrane-forge PROPERTY LINK_OPTIONS "")

file(GLOB KOVRANE_FORGE_MANIFEST CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/forge/manifest/*.tsv)
file(GLOB KOVRANE_FORGE_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(KOVRANE_FORGE_STAMP ${CMAKE_BINARY_DIR}/forge.stamp)
add_custom_command(
  OUTPUT ${KOVRANE_FORGE_STAMP}
  COMMAND kovrane-forge --manifest ${CMAKE_SOURCE_DIR}/tools/forge/manifest
          --data ${CMAKE_SOURCE_DIR}/data --out ${KOVRANE_GAME_DIR} --quiet
  COMMAND ${CMAKE_COMMAND} -E touch ${KOVRANE_FORGE_STAMP}
  DEPENDS kovrane-forge ${KOVRANE_FORGE_MANIFEST} ${KOVRANE_FORGE_DATA}
  COMMENT "Forging the program folder's pictures, texts, sounds and music"
  VERBATIM)
add_custom_target(kovrane_game_data ALL DEPENDS ${KOVRANE_FORGE_STAMP})

# A contact sheet of every picture, on demand: cmake --build build --target forge_sheet
add_custom_target(forge_sheet
  COMMAND kovrane-forge --manifest ${CMAKE_SOURCE_DIR}/tools/forge/manifest
          --sheet ${CMAKE_BINARY_DIR}/forge_sheet.png
  DEPENDS kovrane-forge
  COMMENT "Painting the contact sheet as build/forge_sheet-1.png, -2.png, ..."
  VERBATIM)

# Tests: tests/forge, over the library and the generated program folder.
file(GLOB_RECURSE KOVRANE_FORGE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/forge/*.cpp)
if(KOVRANE_FORGE_TEST_SOURCES)
  add_executable(kovrane_tests_forge ${KOVRANE_FORGE_TEST_SOURCES})
  target_include_directories(kovrane_tests_forge PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(kovrane_tests_forge PRIVATE kovrane_forge_core kovrane_game GTest::gtest GTest::gtest_main)
  target_compile_definitions(kovrane_tests_forge PRIVATE
    KOVRANE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/forge"
    KOVRANE_GAME_DIR="${KOVRANE_GAME_DIR}"
    KOVRANE_FORGE_MANIFEST_DIR="${CMAKE_SOURCE_DIR}/tools/forge/manifest"
    KOVRANE_FORGE_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  add_dependencies(kovrane_tests_forge kovrane_game_data)
  include(GoogleTest)
  gtest_discover_tests(kovrane_tests_forge DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endif()

# The sounds and music: the synthesiser, the module writer and their tests.
include(${CMAKE_SOURCE_DIR}/cmake/forge_sound.cmake)
