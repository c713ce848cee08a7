// Sound effects (".wav"), decoded to the output rates the game opens the speaker with.
#include <cstdint>
#include <cstdlib>

#include "platform/audio/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (uint32_t rate : {22050u, 8000u}) {
        std::shared_ptr<const SoundSamples> sound = DecodeWav(data, size, rate);
        if (sound &&
            (sound->channels < 1 || sound->channels > 2 || sound->samples.size() % sound->channels != 0)) {
            std::abort();
        }
    }
    return 0;
}
