# The forge's sounds and music (tools/forge/sound/, compiled with the rest of the forge): the
# tracks are written as tracker modules and played back through libxmp for the previews.
target_link_libraries(kovrane_forge_core PUBLIC PkgConfig::XMP)
target_link_libraries(kovrane-forge PRIVATE PkgConfig::XMP)

# The tests play what the forge wrote through the game's own sound library.
if(TARGET kovrane_tests_forge)
  target_link_libraries(kovrane_tests_forge PRIVATE kovrane_platform)
endif()

# Every sound and track as a WAV to listen to, on demand: cmake --build build --target forge_previews
add_custom_target(forge_previews
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/previews
  COMMAND kovrane-forge --preview all --out ${CMAKE_BINARY_DIR}/previews
  DEPENDS kovrane-forge
  COMMENT "Rendering every sound and track to build/previews"
  VERBATIM)
