/*
 * Turns sound and music files into playable data and runs a speaker that mixes them. Loading
 * stores decoded samples or a parsed module in the object, and playing hands these to the
 * speaker's mixer. An open speaker pairs that mixer with an output that pulls frames from it,
 * either a device or a silent sink. State changes that depend on elapsed time call Pump first, so
 * a sink paced by the wall clock catches up under the old state.
 */
#include "platform/audio/hss_audio.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/audio/wav_decoder.h"
#include "platform/files.h"

namespace {
// Largest effect file read; anything longer arrives cut short and fails the format checks.
constexpr size_t kMaxSoundFileBytes = 16u << 20;
constexpr int kFullSoundVolume = 64;
}  // namespace

bool LoadSoundFromMemory(hssSound& sound, const uint8_t* data, size_t size) {
    // Samples are converted here, at load time, to the rate of the speaker opened last, or 22050
    // if none was opened yet. A failed decode leaves the object empty, replacing what it held.
    sound.m_samples = DecodeWav(data, size, CurrentOutputRate());
    return sound.m_samples != nullptr;
}

bool LoadMusicFromMemory(hssMusic& music, const uint8_t* data, size_t size) {
    music.m_module = MusicModule::Parse(data, size);
    return music.m_module != nullptr;
}

void RenderSpeakerOutput(hssSpeaker& speaker, int16_t* out, size_t frames) {
    if (speaker.m_mixer) speaker.m_mixer->Mix(out, frames);
}

// --- hssSound -----------------------------------------------------------------------------------

hssSound::hssSound() = default;
hssSound::hssSound(const hssSound& other) = default;
hssSound& hssSound::operator=(const hssSound& other) = default;
hssSound::~hssSound() = default;

bool hssSound::load(const char16_t* path) {
    std::vector<uint8_t> bytes;
    if (path == nullptr || !ReadGameFile(path, kMaxSoundFileBytes, &bytes)) {
        m_samples.reset();
        return false;
    }
    return LoadSoundFromMemory(*this, bytes.data(), bytes.size());
}

void hssSound::volume(int v) {
    m_volume = std::clamp(v, 0, kFullSoundVolume);
}

// --- hssMusic -----------------------------------------------------------------------------------

hssMusic::hssMusic() = default;
hssMusic::hssMusic(const hssMusic& other) = default;
hssMusic& hssMusic::operator=(const hssMusic& other) = default;
hssMusic::~hssMusic() = default;

bool hssMusic::load(const char16_t* path) {
    // Dropped before parsing, so a failed load leaves no old track behind.
    m_module.reset();
    if (path == nullptr) return false;
    m_module = MusicModule::ParseFile(path);
    return m_module != nullptr;
}

// --- hssSpeaker ---------------------------------------------------------------------------------

hssSpeaker::hssSpeaker() = default;

hssSpeaker::~hssSpeaker() {
    close();
}

bool hssSpeaker::open(uint32_t rate, uint32_t soundChannels, bool stereo, uint32_t musicChannels,
                      uint32_t bufferMs) {
    close();
    // The music player works from 8 to 48 kHz; channel counts stay within what a mix can use.
    rate = std::clamp<uint32_t>(rate, 8000, 48000);
    soundChannels = std::clamp<uint32_t>(soundChannels, 1, 64);
    musicChannels = std::clamp<uint32_t>(musicChannels, 1, 16);
    bufferMs = std::clamp<uint32_t>(bufferMs, 1, 1000);
    m_mixer = std::make_unique<Mixer>(rate, soundChannels, stereo, musicChannels);
    // Volumes set while closed are kept in the speaker and applied before the output opens,
    // because a device may start pulling frames at once.
    m_mixer->SetSoundVolume(m_soundVolume);
    m_mixer->SetMusicVolume(m_musicVolume);
    m_output = AudioOutput::Open(m_mixer.get(), bufferMs);
    // Holds even without a sound device, since the output then falls back to a silent sink.
    return true;
}

bool hssSpeaker::close() {
    if (!m_mixer) return false;
    // The output keeps a plain pointer to the mixer, so it must go first.
    m_output.reset();  // no callback runs after this
    m_mixer.reset();
    return true;
}

void hssSpeaker::Pump() {
    if (m_output) m_output->Pump();
}

void hssSpeaker::suspend() {
    if (!m_mixer) return;
    Pump();
    // Pausing the output only stops a real device; the silent sinks go on pulling frames, so the
    // mixer has to be paused too.
    m_mixer->SetPaused(true);
    m_output->Pause(true);
}

void hssSpeaker::resume() {
    if (!m_mixer) return;
    Pump();  // the time spent suspended passes without advancing anything
    m_mixer->SetPaused(false);
    m_output->Pause(false);
}

void hssSpeaker::volumeSounds(int volume) {
    m_soundVolume = std::clamp(volume, 0, 100);
    if (!m_mixer) return;
    Pump();
    m_mixer->SetSoundVolume(m_soundVolume);
}

void hssSpeaker::volumeMusics(int volume) {
    m_musicVolume = std::clamp(volume, 0, 100);
    if (!m_mixer) return;
    Pump();
    m_mixer->SetMusicVolume(m_musicVolume);
}

int hssSpeaker::playSound(const hssSound& sound, uint32_t gain) {
    if (!m_mixer || !sound.m_samples) return -1;
    Pump();
    // Object volume (64 = full) times the 4.28 gain, as 16.16.
    int64_t mixGain = (static_cast<int64_t>(sound.m_volume) * gain) >> 18;
    // Full volume 64 with gain 1.0 (1 << 28) gives 2^34 >> 18 = 65536, which is 1.0; volume 32
    // gives 32768. The product needs the 64-bit cast.
    return m_mixer->StartSound(sound.m_samples, mixGain);
}

int hssSpeaker::playMusic(const hssMusic& music, uint32_t gain) {
    if (!m_mixer || !music.m_module) return -1;
    Pump();
    // The player renders at the mixer's own rate and channel layout. Its gain goes from 4.28 to
    // 16.16 by the shift of 12, with no per-object volume.
    auto player = MusicPlayer::Start(music.m_module, m_mixer->Rate(), m_mixer->OutputChannels() == 2);
    return m_mixer->StartMusic(std::move(player), static_cast<int64_t>(gain) >> 12);
}

void hssSpeaker::stopSounds() {
    if (m_mixer) m_mixer->StopSounds();
}

void hssSpeaker::stopMusics() {
    if (m_mixer) m_mixer->StopMusics();
}

uint32_t hssSpeaker::playingChannelMusics() {
    if (!m_mixer) return 0;
    // Lets tracks that ran out since the last pump end before they are counted.
    Pump();
    return m_mixer->PlayingMusics();
}
