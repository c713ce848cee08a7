// The sound library the game plays through: one mixer (hssSpeaker), effects (hssSound) and
// music tracks (hssMusic).
//
// Effects are ".wav" files (RIFF PCM, 8 or 16 bit, mono or stereo, any rate), converted to the
// output rate when they are loaded. Tracks are ".mus" files holding an extended module (".xm"
// layout, as the data forge writes them; other module formats are refused). Loading a path that names no
// readable, well-formed file leaves the object empty, and playing an empty object plays nothing.
#pragma once

#include <cstdint>
#include <memory>

struct SoundSamples;
struct MusicModule;
class Mixer;
class AudioOutput;
class hssSpeaker;
class hssSound;
class hssMusic;

// Kit-side hooks (audio_device.h); declared here so they can reach the objects' data.
bool LoadSoundFromMemory(hssSound& sound, const uint8_t* data, size_t size);
bool LoadMusicFromMemory(hssMusic& music, const uint8_t* data, size_t size);
void RenderSpeakerOutput(hssSpeaker& speaker, int16_t* out, size_t frames);

// One sound effect. Copies share the decoded samples (they are never changed after loading);
// each copy keeps its own volume.
class hssSound {
  public:
    hssSound();
    hssSound(const hssSound& other);
    hssSound& operator=(const hssSound& other);
    ~hssSound();

    // Replaces the object's data with the effect at the game path; true when it loaded. On any
    // failure the object is left empty.
    bool load(const char16_t* path);
    // The object's own loudness, 0-64; 64 is full loudness, 32 half. Taken when the effect
    // starts: changing it afterwards does not touch a copy already playing.
    void volume(int v);

  private:
    friend class hssSpeaker;
    friend bool LoadSoundFromMemory(hssSound& sound, const uint8_t* data, size_t size);

    std::shared_ptr<const SoundSamples> m_samples;
    int m_volume = 64;
};

// One music track. A track plays once to its end; the game starts it again when it wants more.
class hssMusic {
  public:
    hssMusic();
    hssMusic(const hssMusic& other);
    hssMusic& operator=(const hssMusic& other);
    ~hssMusic();

    // Replaces the object's data with the track at the game path; true when it loaded. On any
    // failure the object is left empty.
    bool load(const char16_t* path);

  private:
    friend class hssSpeaker;
    friend bool LoadMusicFromMemory(hssMusic& music, const uint8_t* data, size_t size);

    std::shared_ptr<const MusicModule> m_module;
};

// The mixer and its output.
class hssSpeaker {
  public:
    // The loudness factor that playSound and playMusic take, 4.28 fixed point: this value is
    // unchanged loudness (the game always passes it).
    static constexpr uint32_t kUnityGain = 0x10000000;

    hssSpeaker();
    ~hssSpeaker();
    hssSpeaker(const hssSpeaker&) = delete;
    hssSpeaker& operator=(const hssSpeaker&) = delete;

    // Opens the output: sample rate in Hz, number of effect channels (effects that can sound at
    // once; when all are busy the one started longest ago is replaced), stereo or mono output,
    // number of music channels (tracks that can sound at once), and the output buffer length in
    // milliseconds (rounded up to a power-of-two period of at least 256 frames). Values out of
    // range are clamped (rate 8-48 kHz, 1-64 effect and 1-16 music channels). An open speaker is
    // closed first. Always true: without an audio device the mix still runs, silently, so tracks
    // keep their timing.
    bool open(uint32_t rate, uint32_t soundChannels, bool stereo, uint32_t musicChannels, uint32_t bufferMs);
    // Stops everything and releases the output; true when it was open.
    bool close();
    // Output paused and resumed; what plays keeps its position.
    void suspend();
    void resume();

    // Loudness of all effects, or of all music, 0-100: acts on what plays and on what comes.
    void volumeSounds(int volume);
    void volumeMusics(int volume);

    // Starts an effect over whatever plays; returns the channel used, or -1 when nothing
    // started (empty object, speaker not open).
    int playSound(const hssSound& sound, uint32_t gain);
    // Starts a track from its beginning; returns the channel used, or -1.
    int playMusic(const hssMusic& music, uint32_t gain);
    void stopSounds();
    void stopMusics();
    // How many music channels still play; 0 once every track has reached its end.
    uint32_t playingChannelMusics();

  private:
    friend void RenderSpeakerOutput(hssSpeaker& speaker, int16_t* out, size_t frames);

    void Pump();

    std::unique_ptr<Mixer> m_mixer;  // null while closed
    std::unique_ptr<AudioOutput> m_output;
    int m_soundVolume = 100;
    int m_musicVolume = 100;
};
