#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/audio/mixer.h"

namespace {
AudioOutputKind g_audioOutputKind = AudioOutputKind::kHeadless;
uint32_t g_currentOutputRate = kDefaultOutputRate;

// The open headless sinks; AdvanceHeadlessAudio feeds each. The game has one speaker.
constexpr size_t kMaxHeadlessSinks = 8;
std::array<AudioOutput*, kMaxHeadlessSinks> g_headlessSinks{};

// Devices asked for while held, opened on release (by the window's thread, which may run beside
// the game's); the lock covers these and a held output's change into what it becomes.
std::mutex g_heldLock;
bool g_devicesHeld = false;
std::array<AudioOutput*, kMaxHeadlessSinks> g_heldDevices{};

// After a long stall the wall-clock sink skips ahead at most this far in one go.
constexpr uint64_t kMaxPumpMs = 5000;

bool InContinuousIntegration() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

void AudioCallback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(userdata);
    size_t frameBytes = mixer->OutputChannels() * sizeof(int16_t);
    mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / frameBytes);
}

// The device's period: bufferMs of frames rounded up to a power of two, at least 256.
Uint16 DeviceFrames(uint32_t rate, uint32_t bufferMs) {
    uint64_t wanted = static_cast<uint64_t>(rate) * bufferMs / 1000;
    Uint16 frames = 256;
    while (frames < wanted && frames < 8192) frames = static_cast<Uint16>(frames * 2);
    return frames;
}

// While the sound libraries look for a device they print what they cannot find (ALSA's lines
// about missing cards, for one) on stderr; that is no news for the player, who gets one line of
// our own instead. Only the looking is muted: stderr is back once the device is open or not.
class MutedStderr {
  public:
    MutedStderr() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        } else if (m_saved >= 0) {
            ::close(m_saved);
            m_saved = -1;
        }
        if (null >= 0) ::close(null);
    }
    ~MutedStderr() {
        std::fflush(stderr);
        if (m_saved < 0) return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

  private:
    int m_saved = -1;
};

// SDL's ALSA driver watches for new cards on a thread that, told to stop, first sleeps out its
// tenth of a second and then lists every card once more (slow on machines with many outputs);
// the quit, which closes the speaker, would wait for all that. With that driver SDL's audio stays
// up once started. The sound servers' drivers stop at once.
bool StoppingAudioIsSlow() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr && std::strcmp(driver, "alsa") == 0;
}

// Said once a run, however often a speaker is opened.
void ReportNoSoundDevice() {
    static bool s_reported = false;
    if (s_reported) return;
    s_reported = true;
    std::fputs("no sound device: playing without sound\n", stderr);
}

// Opens the default device for the mixer; 0 when there is none (everything SDL started for it
// is stopped again).
SDL_AudioDeviceID OpenDevice(Mixer* mixer, uint32_t bufferMs) {
    MutedStderr muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(mixer->Rate());
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(mixer->OutputChannels());
    want.samples = DeviceFrames(mixer->Rate(), bufferMs);
    want.callback = AudioCallback;
    want.userdata = mixer;
    // No changes allowed: SDL converts to whatever the device takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

}  // namespace

void SetAudioOutputKind(AudioOutputKind kind) {
    g_audioOutputKind = kind;
}

void AdvanceHeadlessAudio(uint32_t milliseconds) {
    for (AudioOutput* sink : g_headlessSinks) {
        if (sink != nullptr) sink->Advance(milliseconds);
    }
}

void HoldSoundDevices() {
    const std::lock_guard<std::mutex> lock(g_heldLock);
    g_devicesHeld = true;
}

void ReleaseSoundDevices() {
    const std::lock_guard<std::mutex> lock(g_heldLock);
    for (AudioOutput*& held : g_heldDevices) {
        if (held == nullptr) continue;
        AudioOutput* output = held;
        held = nullptr;
        output->OpenDeviceOrSilence(output->m_bufferMs);
    }
    // Only now may a device be opened at once: one asked for meanwhile waited for the lock.
    g_devicesHeld = false;
}

uint32_t CurrentOutputRate() {
    return g_currentOutputRate;
}

std::unique_ptr<AudioOutput> AudioOutput::Open(Mixer* mixer, uint32_t bufferMs) {
    g_currentOutputRate = mixer->Rate();
    if (g_audioOutputKind == AudioOutputKind::kHeadless) {
        auto it = std::find(g_headlessSinks.begin(), g_headlessSinks.end(), nullptr);
        if (it != g_headlessSinks.end()) {
            std::unique_ptr<AudioOutput> sink(new AudioOutput(mixer, Kind::kVirtualClock));
            *it = sink.get();
            return sink;
        }
    } else if (!InContinuousIntegration()) {
        std::unique_ptr<AudioOutput> output(new AudioOutput(mixer, Kind::kHeldDevice));
        std::unique_lock<std::mutex> lock(g_heldLock);
        if (!g_devicesHeld) {
            lock.unlock();
            output->OpenDeviceOrSilence(bufferMs);
            return output;
        }
        auto it = std::find(g_heldDevices.begin(), g_heldDevices.end(), nullptr);
        if (it != g_heldDevices.end()) {
            output->m_bufferMs = bufferMs;
            *it = output.get();
            return output;
        }
    }
    // No device: the game plays on in silence, its tracks timed by the wall clock.
    std::unique_ptr<AudioOutput> sink(new AudioOutput(mixer, Kind::kWallClock));
    sink->m_last = std::chrono::steady_clock::now();
    return sink;
}

void AudioOutput::OpenDeviceOrSilence(uint32_t bufferMs) {
    const SDL_AudioDeviceID device = OpenDevice(m_mixer, bufferMs);
    if (device != 0) {
        m_device = device;
        SDL_PauseAudioDevice(device, m_paused ? 1 : 0);
        m_kind.store(Kind::kSdlDevice, std::memory_order_release);
        return;
    }
    ReportNoSoundDevice();
    // No device: the game plays on in silence, its tracks timed by the wall clock.
    m_last = std::chrono::steady_clock::now();
    m_kind.store(Kind::kWallClock, std::memory_order_release);
}

AudioOutput::~AudioOutput() {
    Kind kind = m_kind.load(std::memory_order_acquire);
    if (kind == Kind::kHeldDevice) {
        // Still held, it leaves the list; opened meanwhile, it is closed as what it became.
        const std::lock_guard<std::mutex> lock(g_heldLock);
        kind = m_kind.load(std::memory_order_acquire);
        if (kind == Kind::kHeldDevice)
            std::replace(g_heldDevices.begin(), g_heldDevices.end(), this,
                         static_cast<AudioOutput*>(nullptr));
    }
    switch (kind) {
        case Kind::kSdlDevice:
            // Returns once the callback has finished, so the mixer can go after this.
            SDL_CloseAudioDevice(m_device);
            if (StoppingAudioIsSlow()) break;  // the process's end takes it down
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            break;
        case Kind::kHeldDevice:
            break;
        case Kind::kVirtualClock:
            std::replace(g_headlessSinks.begin(), g_headlessSinks.end(), this,
                         static_cast<AudioOutput*>(nullptr));
            break;
        case Kind::kWallClock:
            break;
    }
}

void AudioOutput::Pause(bool paused) {
    const std::lock_guard<std::mutex> lock(g_heldLock);
    m_paused = paused;
    if (m_kind.load(std::memory_order_acquire) == Kind::kSdlDevice)
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

void AudioOutput::Pump() {
    if (m_kind.load(std::memory_order_acquire) != Kind::kWallClock) return;
    auto now = std::chrono::steady_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_last).count();
    if (ms <= 0) return;
    // Whole milliseconds only; the remainder counts toward the next pump.
    m_last += std::chrono::milliseconds(ms);
    ConsumeMs(std::min<uint64_t>(static_cast<uint64_t>(ms), kMaxPumpMs));
}

void AudioOutput::Advance(uint32_t milliseconds) {
    if (m_kind == Kind::kVirtualClock) ConsumeMs(milliseconds);
}

void AudioOutput::ConsumeMs(uint64_t milliseconds) {
    // Fractions of a frame carry over, so the sink keeps exact pace over many short steps.
    m_pendingRateMs += milliseconds * m_mixer->Rate();
    uint64_t frames = m_pendingRateMs / 1000;
    m_pendingRateMs %= 1000;
    Consume(frames);
}

void AudioOutput::Consume(uint64_t frames) {
    const size_t chunk = m_discard.size() / m_mixer->OutputChannels();
    while (frames > 0) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(frames, chunk));
        m_mixer->Mix(m_discard.data(), n);
        frames -= n;
    }
}
