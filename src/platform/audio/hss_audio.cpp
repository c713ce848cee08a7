#include "platform/audio/hss_audio.h"

#include "platform/audio/mixer.h"

// Placeholder bodies: the objects can be built, copied and called; nothing sounds yet.
hssSound::hssSound() = default;
hssSound::hssSound(const hssSound& other) = default;
hssSound& hssSound::operator=(const hssSound& other) = default;
hssSound::~hssSound() = default;
bool hssSound::load(const char16_t*) {
    m_samples.reset();
    return false;
}
void hssSound::volume(int v) {
    m_volume = v;
}

hssMusic::hssMusic() = default;
hssMusic::hssMusic(const hssMusic& other) = default;
hssMusic& hssMusic::operator=(const hssMusic& other) = default;
hssMusic::~hssMusic() = default;
bool hssMusic::load(const char16_t*) {
    m_module.reset();
    return false;
}

hssSpeaker::hssSpeaker() = default;
hssSpeaker::~hssSpeaker() = default;
bool hssSpeaker::open(uint32_t, uint32_t, bool, uint32_t, uint32_t) {
    return false;
}
bool hssSpeaker::close() {
    return false;
}
void hssSpeaker::suspend() {}
void hssSpeaker::resume() {}
void hssSpeaker::volumeSounds(int) {}
void hssSpeaker::volumeMusics(int) {}
int hssSpeaker::playSound(const hssSound&, uint32_t) {
    return -1;
}
int hssSpeaker::playMusic(const hssMusic&, uint32_t) {
    return -1;
}
void hssSpeaker::stopSounds() {}
void hssSpeaker::stopMusics() {}
uint32_t hssSpeaker::playingChannelMusics() {
    return 0;
}

bool LoadSoundFromMemory(hssSound& sound, const uint8_t*, size_t) {
    sound.m_samples.reset();
    return false;
}
bool LoadMusicFromMemory(hssMusic& music, const uint8_t*, size_t) {
    music.m_module.reset();
    return false;
}
void RenderSpeakerOutput(hssSpeaker&, int16_t*, size_t) {}
