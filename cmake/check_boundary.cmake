# Fails when a game file includes an SDL, codec, music or font header: the game talks to the
# kit only through the kit's own classes.
file(GLOB_RECURSE game_files
  ${SOURCE_DIR}/src/shell/* ${SOURCE_DIR}/src/combat/* ${SOURCE_DIR}/src/space/*
  ${SOURCE_DIR}/src/battle/* ${SOURCE_DIR}/src/frontend/* ${SOURCE_DIR}/src/main.cpp)
set(bad "")
foreach(f ${game_files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|gif_lib|jpeglib|jerror|png|ft2build|freetype|xmp)")
  if(lines)
    list(APPEND bad "${f}: ${lines}")
  endif()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "game code reaches past the kit:\n${bad}")
endif()
