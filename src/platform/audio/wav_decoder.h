// ".wav" effects: RIFF PCM, 8 or 16 bit, mono or stereo, any sample rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/mixer.h"

// The effect converted to outputRate (linear interpolation), or nullptr when the bytes are not a
// well-formed PCM wave: chunk sizes that run past the data, a missing or unsupported format,
// no samples, or a sound longer than the mixer takes.
std::shared_ptr<const SoundSamples> DecodeWav(const uint8_t* data, size_t size, uint32_t outputRate);
