// RIFF PCM wave files, 16-bit: the effects the game plays and the forge's listening previews.
#pragma once

#include <cstdint>
#include <vector>

namespace forge::sound {

// A canonical 44-byte header and the samples (interleaved when channels is 2), little-endian.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int channels, int rate);

}  // namespace forge::sound
