# Wraps data/story.txt into a raw string literal that src/frontend/story_texts.cpp compiles into
# its table (the checks of every line run there, at compile time).
# Usage: cmake -DIN=data/story.txt -DOUT=story_file.inc -P story_table.cmake
file(READ "${IN}" content)
set(delimiter "kovrane_story")
string(FIND "${content}" ")${delimiter}" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the literal's closing mark \")${delimiter}\"")
endif()
set(text "// Generated from ${IN}; edit that file instead.\nR\"${delimiter}(${content})${delimiter}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
