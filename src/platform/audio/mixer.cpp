#include "platform/audio/mixer.h"

#include <xmp.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace {
// Ticks a block of kBlockFrames can need: at the slowest tempo a tick lasts 78 ms, at the fastest
// 9.8 ms, which at 8 kHz is 78 frames; a few more than 512 / 78 is plenty.
constexpr int kMaxTicksPerRender = 32;

uint32_t Read16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}
uint32_t Read32(const uint8_t* p) {
    return Read16(p) | Read16(p + 2) << 16;
}

std::atomic<uint64_t> g_musicParses{0};
std::atomic<MusicRenderHook> g_renderHook{nullptr};
std::atomic<void*> g_renderHookContext{nullptr};

xmp_context LoadedContext(const uint8_t* data, size_t size) {
    if (!IsForgeModuleHeader(data, size)) return nullptr;
    xmp_context context = xmp_create_context();
    if (context == nullptr) return nullptr;
    g_musicParses.fetch_add(1, std::memory_order_relaxed);
    if (xmp_load_module_from_memory(context, data, static_cast<long>(size)) != 0) {
        xmp_free_context(context);
        return nullptr;
    }
    return context;
}

void FreeContext(xmp_context context, bool started) {
    if (started) xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
}

int16_t Clip(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// The channel to take: the first idle one, else the one started longest ago.
template <typename Channel, typename IsIdle>
size_t PickChannel(const std::vector<Channel>& channels, IsIdle isIdle) {
    size_t pick = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        if (isIdle(channels[i])) return i;
        if (channels[i].started < channels[pick].started) pick = i;
    }
    return pick;
}
}  // namespace

bool IsForgeModuleHeader(const uint8_t* data, size_t size) {
    // The fixed part of the header: signature, name, 0x1A, tracker name, version, header size,
    // then the counts, speed and tempo; the order table follows.
    constexpr size_t kFixedBytes = 80;
    constexpr uint32_t kVersion = 0x0104;
    constexpr uint32_t kHeaderSize = 276;  // counted from the header-size field at offset 60
    if (data == nullptr || size < kFixedBytes || size > kMaxModuleBytes) return false;
    if (std::memcmp(data, "Extended Module: ", 17) != 0 || data[37] != 0x1A) return false;
    if (Read16(data + 58) != kVersion) return false;
    const uint32_t headerSize = Read32(data + 60);
    if (headerSize < kHeaderSize || headerSize > size - 60) return false;
    const uint32_t orders = Read16(data + 64);
    const uint32_t channels = Read16(data + 68);
    const uint32_t patterns = Read16(data + 70);
    const uint32_t instruments = Read16(data + 72);
    const uint32_t speed = Read16(data + 76);
    const uint32_t bpm = Read16(data + 78);
    if (orders < 1 || orders > 256 || channels < 1 || channels > 32 || patterns > 256 || instruments > 128 ||
        speed < 1 || speed > 31 || bpm < 32 || bpm > 255) {
        return false;
    }

    // Every pattern, instrument and sample must lie inside the file: the library would otherwise
    // keep a sample cut short, or none, which some effects then read through.
    uint64_t pos = 60 + uint64_t{headerSize};
    for (uint32_t p = 0; p < patterns; ++p) {
        if (pos + 9 > size) return false;
        const uint32_t headerBytes = Read32(data + pos);
        const uint32_t rows = Read16(data + pos + 5);
        const uint32_t packedBytes = Read16(data + pos + 7);
        if (headerBytes < 9 || rows < 1 || rows > 256) return false;
        pos += uint64_t{headerBytes} + packedBytes;
        if (pos > size) return false;
    }
    constexpr uint32_t kInstrumentHeaderBytes = 263;
    constexpr uint32_t kSampleHeaderBytes = 40;
    for (uint32_t i = 0; i < instruments; ++i) {
        if (pos + 29 > size) return false;
        const uint32_t headerBytes = Read32(data + pos);
        const uint32_t samples = Read16(data + pos + 27);
        if (headerBytes < 29 || samples > 16) return false;
        if (samples > 0) {
            if (headerBytes < kInstrumentHeaderBytes || pos + 33 > size) return false;
            if (Read32(data + pos + 29) != kSampleHeaderBytes) return false;
        }
        pos += headerBytes;
        uint64_t sampleBytes = 0;
        for (uint32_t s = 0; s < samples; ++s) {
            if (pos + kSampleHeaderBytes > size) return false;
            sampleBytes += Read32(data + pos);
            pos += kSampleHeaderBytes;
        }
        pos += sampleBytes;
        if (pos > size) return false;
    }
    return true;
}

namespace {
// A module with no order list, no channels, or a speed or tempo of 0 has nothing to play (and the
// last two would stall or divide by zero in the player).
bool IsPlayableContext(xmp_context context) {
    xmp_module_info info{};
    xmp_get_module_info(context, &info);
    return info.mod != nullptr && info.mod->len > 0 && info.mod->chn > 0 && info.mod->spd > 0 &&
           info.mod->bpm > 0;
}
}  // namespace

bool IsPlayableModule(const uint8_t* data, size_t size) {
    xmp_context context = LoadedContext(data, size);
    if (context == nullptr) return false;
    const bool playable = IsPlayableContext(context);
    FreeContext(context, false);
    return playable;
}

uint64_t MusicParseCount() {
    return g_musicParses.load(std::memory_order_relaxed);
}

void SetMusicRenderHook(MusicRenderHook hook, void* context) {
    g_renderHookContext.store(context);
    g_renderHook.store(hook);
}

std::shared_ptr<MusicModule> MusicModule::Parse(const uint8_t* data, size_t size) {
    if (data == nullptr || size > kMaxModuleBytes) return nullptr;
    std::shared_ptr<MusicModule> module(new (std::nothrow) MusicModule());
    if (!module) return nullptr;
    try {
        module->m_bytes.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return module->KeepFirstCopy() ? module : nullptr;
}

std::shared_ptr<MusicModule> MusicModule::ParseFile(const char16_t* path) {
    std::shared_ptr<MusicModule> module(new (std::nothrow) MusicModule());
    if (!module || !module->m_file.Open(path) || module->m_file.Size() > kMaxModuleBytes) return nullptr;
    return module->KeepFirstCopy() ? module : nullptr;
}

bool MusicModule::KeepFirstCopy() {
    xmp_context context = static_cast<xmp_context>(ParseAgain());
    if (context == nullptr) return false;
    if (!IsPlayableContext(context)) {
        FreeContext(context, false);
        return false;
    }
    try {
        m_parsed.reserve(2);
        m_parsed.push_back(context);  // the module frees it from here on
    } catch (const std::bad_alloc&) {
        FreeContext(context, false);
        return false;
    }
    return true;
}

void* MusicModule::ParseAgain() const {
    if (!m_file.IsOpen()) return LoadedContext(m_bytes.data(), m_bytes.size());
    const size_t size = m_file.Size();
    if (!m_file.StillHolds(size)) return nullptr;
    xmp_context context = LoadedContext(m_file.Data(), size);
    // The parsed copy holds what the player needs: the file's pages need not stay counted in the
    // program's memory (were they read again, they come back from the file).
    m_file.ReleasePages(0, size);
    return context;
}

MusicModule::~MusicModule() {
    for (void* context : m_parsed) FreeContext(static_cast<xmp_context>(context), false);
}

void* MusicModule::Take() const {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_parsed.empty()) {
            void* context = m_parsed.back();
            m_parsed.pop_back();
            return context;
        }
    }
    // Every parsed copy plays already: the track sounds twice at once.
    return ParseAgain();
}

void MusicModule::Release(void* context) const {
    if (context == nullptr) return;
    try {
        std::lock_guard<std::mutex> guard(m_lock);
        m_parsed.push_back(context);
        return;
    } catch (const std::bad_alloc&) {
    }
    FreeContext(static_cast<xmp_context>(context), false);
}

std::unique_ptr<MusicPlayer> MusicPlayer::Start(std::shared_ptr<const MusicModule> module, uint32_t rate,
                                                bool stereo) {
    if (!module) return nullptr;
    xmp_context context = static_cast<xmp_context>(module->Take());
    if (context == nullptr) return nullptr;
    // Starting the player puts a parsed copy back at the beginning of the song.
    if (xmp_start_player(context, static_cast<int>(rate), stereo ? 0 : XMP_FORMAT_MONO) != 0) {
        module->Release(context);
        return nullptr;
    }
    std::unique_ptr<MusicPlayer> player(new (std::nothrow) MusicPlayer());
    if (!player) {
        xmp_end_player(context);
        module->Release(context);
        return nullptr;
    }
    player->m_context = context;
    player->m_module = std::move(module);
    return player;
}

MusicPlayer::~MusicPlayer() {
    if (m_context == nullptr) return;
    xmp_end_player(static_cast<xmp_context>(m_context));
    m_module->Release(m_context);
}

bool MusicPlayer::Render(int16_t* out, size_t frames, uint32_t channels) {
    const size_t bytes = frames * channels * sizeof(int16_t);
    auto* target = reinterpret_cast<uint8_t*>(out);
    size_t filled = 0;
    int ticks = 0;
    while (filled < bytes && !m_ended) {
        if (m_tickUsed == m_tickBytes) {
            xmp_context context = static_cast<xmp_context>(m_context);
            xmp_frame_info info{};
            const int result = xmp_play_frame(context);
            xmp_get_frame_info(context, &info);
            // One pass through the song: the first loop back ends it. A tick without sound, or
            // more ticks than one block needs, means a module the player cannot get through.
            if (result != 0 || info.loop_count > 0 || info.buffer == nullptr || info.buffer_size <= 0 ||
                ++ticks > kMaxTicksPerRender) {
                m_ended = true;
                break;
            }
            m_tick = static_cast<const uint8_t*>(info.buffer);
            m_tickBytes = static_cast<size_t>(info.buffer_size);
            m_tickUsed = 0;
        }
        const size_t n = std::min(bytes - filled, m_tickBytes - m_tickUsed);
        std::memcpy(target + filled, m_tick + m_tickUsed, n);
        m_tickUsed += n;
        filled += n;
    }
    std::memset(target + filled, 0, bytes - filled);
    // A block that reached the end mid-way still plays its sound; the next one reports the end.
    return filled > 0;
}

Mixer::Mixer(uint32_t rate, uint32_t soundChannels, bool stereo, uint32_t musicChannels)
    : m_rate(rate),
      m_outputChannels(stereo ? 2 : 1),
      m_sounds(soundChannels),
      m_musics(musicChannels),
      m_soundOwners(soundChannels),
      m_musicOwners(musicChannels),
      m_jobs(musicChannels) {
    // Room for every channel's player let go of twice during one render.
    m_retired.reserve(2 * size_t{musicChannels});
}

Mixer::~Mixer() = default;

int Mixer::StartSound(std::shared_ptr<const SoundSamples> samples, int64_t gain) {
    if (!samples || samples->Frames() == 0 || m_sounds.empty()) return -1;
    // Declared before the guard, so whatever it ends up owning is released after unlocking.
    std::shared_ptr<const SoundSamples> replaced = std::move(samples);
    std::lock_guard<std::mutex> guard(m_lock);
    size_t i = PickChannel(m_sounds, [](const SoundChannel& c) { return c.samples == nullptr; });
    m_sounds[i] = SoundChannel{replaced.get(), 0, gain, ++m_startCount};
    std::swap(m_soundOwners[i], replaced);
    return static_cast<int>(i);
}

int Mixer::StartMusic(std::unique_ptr<MusicPlayer> player, int64_t gain) {
    if (!player || m_musics.empty()) return -1;
    // Declared before the guard, so the players let go of are freed after unlocking.
    std::vector<std::unique_ptr<MusicPlayer>> freed;
    std::unique_ptr<MusicPlayer> incoming = std::move(player);
    std::lock_guard<std::mutex> guard(m_lock);
    CollectRetired(&freed);
    size_t i = PickChannel(m_musics, [](const MusicChannel& c) { return !c.playing; });
    m_musics[i] = MusicChannel{incoming.get(), true, gain, ++m_startCount};
    std::unique_ptr<MusicPlayer> replaced = std::move(m_musicOwners[i]);
    m_musicOwners[i] = std::move(incoming);
    Retire(std::move(replaced), &freed);
    return static_cast<int>(i);
}

void Mixer::StopSounds() {
    std::vector<std::shared_ptr<const SoundSamples>> released(m_soundOwners.size());
    std::lock_guard<std::mutex> guard(m_lock);
    for (size_t i = 0; i < m_sounds.size(); ++i) {
        m_sounds[i] = SoundChannel{};
        std::swap(m_soundOwners[i], released[i]);
    }
}

void Mixer::StopMusics() {
    std::vector<std::unique_ptr<MusicPlayer>> freed;
    std::lock_guard<std::mutex> guard(m_lock);
    CollectRetired(&freed);
    for (size_t i = 0; i < m_musics.size(); ++i) {
        m_musics[i] = MusicChannel{};
        Retire(std::move(m_musicOwners[i]), &freed);
    }
}

uint32_t Mixer::PlayingMusics() {
    // The game asks every frame: the list of players to free (after unlocking) takes memory only
    // in the rare call that finds a track ended or a player waiting for a render to end.
    std::vector<std::unique_ptr<MusicPlayer>> freed;
    std::lock_guard<std::mutex> guard(m_lock);
    CollectRetired(&freed);
    uint32_t playing = 0;
    for (size_t i = 0; i < m_musics.size(); ++i) {
        if (m_musics[i].playing) {
            ++playing;
        } else if (m_musics[i].player != nullptr) {
            m_musics[i] = MusicChannel{};
            Retire(std::move(m_musicOwners[i]), &freed);
        }
    }
    return playing;
}

void Mixer::Retire(std::unique_ptr<MusicPlayer> player, std::vector<std::unique_ptr<MusicPlayer>>* freed) {
    if (!player) return;
    if (m_rendering) {
        m_retired.push_back(RetiredPlayer{std::move(player), m_renderPass});
    } else {
        freed->push_back(std::move(player));
    }
}

void Mixer::CollectRetired(std::vector<std::unique_ptr<MusicPlayer>>* freed) {
    // Those the render in progress may still use stay; the order does not matter.
    for (size_t i = 0; i < m_retired.size();) {
        if (m_rendering && m_retired[i].renderPass == m_renderPass) {
            ++i;
            continue;
        }
        freed->push_back(std::move(m_retired[i].player));
        m_retired[i] = std::move(m_retired.back());
        m_retired.pop_back();
    }
}

void Mixer::SetSoundVolume(int volume) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_soundVolume = std::clamp(volume, 0, 100);
}

void Mixer::SetMusicVolume(int volume) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_musicVolume = std::clamp(volume, 0, 100);
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_paused = paused;
}

void Mixer::Mix(int16_t* out, size_t frames) {
    while (frames > 0) {
        size_t n = std::min(frames, kBlockFrames);
        MixBlock(out, n);
        out += n * m_outputChannels;
        frames -= n;
    }
}

void Mixer::MixBlock(int16_t* out, size_t frames) {
    const size_t values = frames * m_outputChannels;
    std::fill_n(m_accumulator.begin(), values, 0);
    const bool stereoOut = m_outputChannels == 2;
    size_t jobs = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_paused) {
            std::memset(out, 0, values * sizeof(int16_t));
            return;
        }
        // Effects are summed under the lock: a copy of samples already decoded.
        for (SoundChannel& c : m_sounds) {
            if (c.samples == nullptr) continue;
            const size_t total = c.samples->Frames();
            const size_t n = std::min(frames, total - c.position);
            const int64_t gain = c.gain * m_soundVolume / 100;
            // A silenced effect still runs its course, so turning the volume up later does not
            // bring back effects that would long have ended.
            if (gain != 0) {
                const int16_t* src = c.samples->samples.data() + c.position * c.samples->channels;
                int32_t* acc = m_accumulator.data();
                if (c.samples->channels == 1) {
                    for (size_t f = 0; f < n; ++f) {
                        int32_t v = static_cast<int32_t>((src[f] * gain) >> 16);
                        if (stereoOut) {
                            acc[2 * f] += v;
                            acc[2 * f + 1] += v;
                        } else {
                            acc[f] += v;
                        }
                    }
                } else {
                    for (size_t f = 0; f < n; ++f) {
                        int64_t left = src[2 * f], right = src[2 * f + 1];
                        if (stereoOut) {
                            acc[2 * f] += static_cast<int32_t>((left * gain) >> 16);
                            acc[2 * f + 1] += static_cast<int32_t>((right * gain) >> 16);
                        } else {
                            acc[f] += static_cast<int32_t>((((left + right) / 2) * gain) >> 16);
                        }
                    }
                }
            }
            c.position += n;
            if (c.position >= total) c.samples = nullptr;  // the owner stays with the game thread
        }
        // The tracks are only taken here; while they render, the game thread keeps every player
        // it lets go of.
        for (size_t i = 0; i < m_musics.size(); ++i) {
            const MusicChannel& c = m_musics[i];
            if (c.playing) m_jobs[jobs++] = MusicJob{i, c.player, c.gain * m_musicVolume / 100, false};
        }
        if (jobs > 0) {
            m_rendering = true;
            ++m_renderPass;
        }
    }

    for (size_t j = 0; j < jobs; ++j) {
        MusicJob& job = m_jobs[j];
        if (MusicRenderHook hook = g_renderHook.load()) hook(g_renderHookContext.load());
        int16_t* scratch = m_musicScratch.data();
        if (!job.player->Render(scratch, frames, m_outputChannels)) {
            job.ended = true;
            continue;
        }
        if (job.gain == 0) continue;
        for (size_t v = 0; v < values; ++v) {
            m_accumulator[v] += static_cast<int32_t>((scratch[v] * job.gain) >> 16);
        }
    }

    if (jobs > 0) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_rendering = false;
        // A channel stopped or given another track meanwhile is the game thread's already.
        for (size_t j = 0; j < jobs; ++j) {
            const MusicJob& job = m_jobs[j];
            MusicChannel& c = m_musics[job.channel];
            if (job.ended && c.player == job.player) c.playing = false;
        }
    }

    for (size_t v = 0; v < values; ++v) out[v] = Clip(m_accumulator[v]);
}
