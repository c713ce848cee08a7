// Music tracks (".mus" modules): loaded, then played through the mixer for a few seconds, as the
// crashes of the module library came from playing.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/hss_audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static hssSpeaker* speaker = [] {
        SetAudioOutputKind(AudioOutputKind::kHeadless);
        auto* s = new hssSpeaker();
        s->open(8000, 2, true, 2, 10);
        return s;
    }();
    hssMusic music;
    if (!LoadMusicFromMemory(music, data, size)) return 0;
    if (speaker->playMusic(music, hssSpeaker::kUnityGain) < 0) return 0;
    // Eight seconds at 8 kHz at most; a track that ends sooner stops the loop.
    std::vector<int16_t> out(2 * 512);
    for (int block = 0; block < 125 && speaker->playingChannelMusics() > 0; ++block) {
        RenderSpeakerOutput(*speaker, out.data(), 512);
    }
    speaker->stopMusics();
    return 0;
}
