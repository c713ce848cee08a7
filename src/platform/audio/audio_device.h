// Where the speakers send their mix: an SDL audio device in the windowed game, a silent sink
// paced by the virtual clock in headless runs.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/hss_audio.h"

enum class AudioOutputKind { kDevice, kHeadless };

// Chosen by Game::Run before GameInit opens any speaker. Until then speakers use the headless
// sink, so nothing that merely constructs and opens a speaker (tests) reaches a sound card.
void SetAudioOutputKind(AudioOutputKind kind);
// Headless loop: the sink consumes this many milliseconds of the mix.
void AdvanceHeadlessAudio(uint32_t milliseconds);
// While the window opens on a thread of its own, the game's thread makes no SDL call: a sound
// device asked for meanwhile is held (its speaker mixes nothing yet) and opened on Release,
// which the window's thread calls once the window is up (the game's thread may go on meanwhile).
void HoldSoundDevices();
void ReleaseSoundDevices();

// The rate effects are converted to when they load: that of the speaker opened last.
uint32_t CurrentOutputRate();
constexpr uint32_t kDefaultOutputRate = 22050;

// Kit hooks for tests and the loaders (declared with the classes in hss_audio.h):
//   LoadSoundFromMemory, LoadMusicFromMemory: load() on bytes instead of a file.
//   RenderSpeakerOutput: pulls frames of an open speaker's mix (interleaved by its channel
//   count), as an output would; writes nothing while the speaker is closed.

class Mixer;

// One open speaker's output. Without a device (none can be opened, or CI is set) the mix is
// consumed silently at the pace of the wall clock, so tracks still end on time.
class AudioOutput {
  public:
    static std::unique_ptr<AudioOutput> Open(Mixer* mixer, uint32_t bufferMs);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void Pause(bool paused);
    // Wall-clock sink: consumes the mix for the time passed since the last call.
    void Pump();
    // Headless sink: consumes this many milliseconds of the mix.
    void Advance(uint32_t milliseconds);

    // kHeldDevice: a device asked for while devices are held; it becomes kSdlDevice (or
    // kWallClock when there is none) on ReleaseSoundDevices.
    enum class Kind { kSdlDevice, kHeldDevice, kVirtualClock, kWallClock };
    Kind GetKind() const { return m_kind.load(std::memory_order_acquire); }

  private:
    friend void ReleaseSoundDevices();
    AudioOutput(Mixer* mixer, Kind kind) : m_mixer(mixer), m_kind(kind) {}
    // Opens the SDL device now, or falls back to the wall-clock sink.
    void OpenDeviceOrSilence(uint32_t bufferMs);
    void ConsumeMs(uint64_t milliseconds);
    void Consume(uint64_t frames);

    Mixer* m_mixer;
    std::atomic<Kind> m_kind;
    uint32_t m_device = 0;         // SDL device id
    uint32_t m_bufferMs = 0;       // the period a held device is opened with
    bool m_paused = false;         // asked while held; applied when the device opens
    uint64_t m_pendingRateMs = 0;  // milliseconds x rate not yet turned into frames
    std::chrono::steady_clock::time_point m_last{};
    std::array<int16_t, 1024> m_discard{};
};
