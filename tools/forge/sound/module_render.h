// Playing a tracker module offline: the forge's previews and its checks of what it composed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forge::sound {

// One pass through the song, as the game plays it (interleaved left and right when stereo).
// Empty, with *error set, when the module does not load.
std::vector<int16_t> RenderModule(const std::vector<uint8_t>& bytes, int rate, bool stereo,
                                  std::string* error);

}  // namespace forge::sound
