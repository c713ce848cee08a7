// The mixer behind hssSpeaker: a fixed set of effect channels and music channels summed into
// 16-bit output. The game thread starts and stops channels; the output (the SDL audio callback,
// or a silent sink) pulls the mix. One lock guards the channel state, and it is never held while
// a track renders: the mixing side takes the players it is to render under the lock, renders them
// with the lock released, and takes the lock again only to note which tracks ended. A player the
// game thread lets go of while it renders is kept until that render is over, so the game thread
// never waits for music to be made.
//
// The audio side never allocates, frees or decodes: effect channels read samples through raw
// pointers while the mixer keeps the owning references on the game thread's side, and music
// channels render with players that were prepared, and are released, on the game thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/mapped_file.h"

// A decoded effect at the output rate: interleaved 16-bit frames, mono or stereo. Never changed
// after decoding, so copies of an effect can share it freely.
struct SoundSamples {
    std::vector<int16_t> samples;
    uint32_t channels = 1;
    uint32_t rate = 0;

    size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// A track: the module's bytes, checked and parsed once at load. Each playback takes a parsed
// copy (a libxmp context with the module loaded) and hands it back when it is done, so starting
// the track again reads and parses nothing; only a track sounding twice at once parses a second
// copy. A track loaded from a file keeps the file mapped rather than a copy of its bytes, and
// gives the mapped pages back once parsed: the track is held once, in the player's form, and a
// second copy reads the file's pages again. Tracks are extended modules (".xm" layout), the one
// format the data forge writes; the module library reads dozens more, and some of its readers
// break on crafted files, so nothing else reaches it. Game thread only.
struct MusicModule {
  public:
    // Nullptr unless the bytes hold a module that passes the checks and that libxmp finds playable.
    static std::shared_ptr<MusicModule> Parse(const uint8_t* data, size_t size);
    // The same for the file at the game path (nullptr also when there is none, or a longer one
    // than a module may be).
    static std::shared_ptr<MusicModule> ParseFile(const char16_t* path);
    ~MusicModule();
    MusicModule(const MusicModule&) = delete;
    MusicModule& operator=(const MusicModule&) = delete;

    // A parsed copy of the track, nullptr when a new one cannot be made; given back with Release.
    void* Take() const;
    void Release(void* context) const;

  private:
    MusicModule() = default;
    // Parses the bytes for the first time and keeps that copy; false when they are no track.
    bool KeepFirstCopy();
    // Parses the module's bytes once more (a file cut short since it was mapped gives nothing).
    void* ParseAgain() const;

    std::vector<uint8_t> m_bytes;         // a track handed in from memory
    MappedFile m_file;                    // a track loaded from a file
    mutable std::mutex m_lock;            // the game thread's own; the mixing side never takes it
    mutable std::vector<void*> m_parsed;  // parsed copies not in use
};

// How many times module bytes have gone through the library's reader (kit side, for tests).
uint64_t MusicParseCount();

// One playback of a track (a parsed copy of the module with its player started). Built and
// destroyed on the game thread only.
class MusicPlayer {
  public:
    // Nullptr when the module cannot be loaded or started at this rate.
    static std::unique_ptr<MusicPlayer> Start(std::shared_ptr<const MusicModule> module, uint32_t rate,
                                              bool stereo);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Renders the next frames (interleaved, the output's channel count); false once the track
    // has reached its end (the rest of the buffer is then silent). It asks the player for a
    // bounded number of ticks: a tick that yields no sound, or more ticks than a block can need,
    // ends the track instead of spinning.
    bool Render(int16_t* out, size_t frames, uint32_t channels);

  private:
    MusicPlayer() = default;

    void* m_context = nullptr;  // the libxmp context, kept opaque so this header needs no libxmp
    std::shared_ptr<const MusicModule> m_module;
    // The player's last tick, of which m_tickUsed bytes have been handed out.
    const uint8_t* m_tick = nullptr;
    size_t m_tickBytes = 0;
    size_t m_tickUsed = 0;
    bool m_ended = false;
};

// Kit side, for tests: called on the mixing side as each track starts rendering a block (with
// the mixer's lock released), so a test can hold a render in progress; nullptr for none.
using MusicRenderHook = void (*)(void* context);
void SetMusicRenderHook(MusicRenderHook hook, void* context);

// Largest module file taken; the forge's longest track is under 2 MB.
constexpr size_t kMaxModuleBytes = size_t{8} << 20;

// True when the bytes carry the header of an extended module with sane counts (1-32 channels, a
// speed of 1-31 ticks a row, 32-255 BPM, 1-256 orders) and every pattern, instrument and sample
// it lists lies inside the bytes; looked at before libxmp sees anything.
bool IsForgeModuleHeader(const uint8_t* data, size_t size);
// True when the header passes and libxmp loads the module and finds it playable.
bool IsPlayableModule(const uint8_t* data, size_t size);

class Mixer {
  public:
    // Frames mixed per pass of the inner loop; the scratch buffers hold one block.
    static constexpr size_t kBlockFrames = 512;

    Mixer(uint32_t rate, uint32_t soundChannels, bool stereo, uint32_t musicChannels);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    uint32_t Rate() const { return m_rate; }
    uint32_t OutputChannels() const { return m_outputChannels; }

    // Game thread. Gains are 16.16 fixed point (65536 = unchanged). Both return the channel used:
    // a free one, else the one started longest ago.
    int StartSound(std::shared_ptr<const SoundSamples> samples, int64_t gain);
    int StartMusic(std::unique_ptr<MusicPlayer> player, int64_t gain);
    void StopSounds();
    void StopMusics();
    // Music channels still playing; players whose track has ended are released here.
    uint32_t PlayingMusics();
    // 0-100, applied while mixing, so they act on what already plays.
    void SetSoundVolume(int volume);
    void SetMusicVolume(int volume);
    // While paused the mix is silence and nothing advances.
    void SetPaused(bool paused);

    // Any thread (the audio callback): the next frames, interleaved by OutputChannels().
    void Mix(int16_t* out, size_t frames);

  private:
    struct SoundChannel {
        const SoundSamples* samples = nullptr;  // null when idle
        size_t position = 0;                    // in frames
        int64_t gain = 0;
        uint64_t started = 0;
    };
    struct MusicChannel {
        MusicPlayer* player = nullptr;  // null when idle
        bool playing = false;           // false once its track has ended
        int64_t gain = 0;
        uint64_t started = 0;
    };

    // A track to render in this block, taken under the lock.
    struct MusicJob {
        size_t channel;
        MusicPlayer* player;
        int64_t gain;
        bool ended;
    };

    void MixBlock(int16_t* out, size_t frames);
    // Under the lock, game thread: lets go of a player, or keeps it until the render in progress
    // is over; players kept so are moved to *freed once their render has ended. The caller frees
    // them after unlocking.
    void Retire(std::unique_ptr<MusicPlayer> player, std::vector<std::unique_ptr<MusicPlayer>>* freed);
    void CollectRetired(std::vector<std::unique_ptr<MusicPlayer>>* freed);

    const uint32_t m_rate;
    const uint32_t m_outputChannels;

    std::mutex m_lock;
    bool m_paused = false;
    int m_soundVolume = 100;
    int m_musicVolume = 100;
    uint64_t m_startCount = 0;
    std::vector<SoundChannel> m_sounds;
    std::vector<MusicChannel> m_musics;
    // Owners, parallel to the channels; touched by the game thread only, under the lock.
    std::vector<std::shared_ptr<const SoundSamples>> m_soundOwners;
    std::vector<std::unique_ptr<MusicPlayer>> m_musicOwners;
    // True while the mixing side renders the players it took for its render number m_renderPass.
    // Players let go of meanwhile wait here with that number: no later render can take them (they
    // are on no channel any more), so they are freed once that render is over.
    struct RetiredPlayer {
        std::unique_ptr<MusicPlayer> player;
        uint64_t renderPass;
    };
    bool m_rendering = false;
    uint64_t m_renderPass = 0;
    std::vector<RetiredPlayer> m_retired;

    // The mixing side's own (never touched by the game thread).
    std::vector<MusicJob> m_jobs;

    std::array<int32_t, kBlockFrames * 2> m_accumulator{};
    std::array<int16_t, kBlockFrames * 2> m_musicScratch{};
};
