# Fails when a game file includes an SDL, codec, music or font header: the game talks to the
# kit only through the kit's own classes. The benches may include SDL (they set our blits against
# SDL's) but nothing else of the kit's libraries; the tests and the forge never include SDL.
set(kit_headers "SDL|gif_lib|jpeglib|jerror|png|ft2build|freetype|xmp")
set(codec_headers "gif_lib|jpeglib|jerror|png|ft2build|freetype|xmp")
file(GLOB_RECURSE game_files
  ${SOURCE_DIR}/src/shell/* ${SOURCE_DIR}/src/combat/* ${SOURCE_DIR}/src/space/*
  ${SOURCE_DIR}/src/battle/* ${SOURCE_DIR}/src/frontend/* ${SOURCE_DIR}/src/main.cpp)
file(GLOB_RECURSE bench_files ${SOURCE_DIR}/bench/*)
file(GLOB_RECURSE other_files ${SOURCE_DIR}/tests/* ${SOURCE_DIR}/tools/*)
set(bad "")
function(check_files headers)
  foreach(f ${ARGN})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${headers})")
    if(lines)
      list(APPEND bad "${f}: ${lines}")
    endif()
  endforeach()
  set(bad "${bad}" PARENT_SCOPE)
endfunction()
check_files("${kit_headers}" ${game_files})
check_files("${codec_headers}" ${bench_files})
check_files("SDL" ${other_files})
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "code reaches past the kit:\n${bad}")
endif()
