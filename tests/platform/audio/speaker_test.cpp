// The mixer heard through the headless output: effects and tracks mixed into a buffer with no
// audio device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fixtures.h"
#include "platform/audio/hss_audio.h"
#include "platform/audio/mixer.h"

using audio_fixtures::MakeMod;
using audio_fixtures::MakeWav;

namespace {
constexpr uint32_t kGain = 0x10000000;
constexpr uint32_t kRate = 22050;

// A speaker opened as the game opens it, on the headless sink.
class Speaker : public testing::Test {
  protected:
    void SetUp() override {
        SetAudioOutputKind(AudioOutputKind::kHeadless);
        ASSERT_TRUE(m_speaker.open(kRate, 10, true, 10, 10));
    }

    hssSound Effect(int16_t level, uint32_t frames = 4000) {
        hssSound s;
        std::vector<uint8_t> wav = MakeWav(kRate, 16, 1, frames, level);
        EXPECT_TRUE(LoadSoundFromMemory(s, wav.data(), wav.size()));
        return s;
    }
    hssMusic Track(int breakRow = 3) {
        hssMusic m;
        std::vector<uint8_t> mod = MakeMod(breakRow);
        EXPECT_TRUE(LoadMusicFromMemory(m, mod.data(), mod.size()));
        return m;
    }
    // The next frames of the mix, interleaved left and right.
    std::vector<int16_t> Render(size_t frames) {
        std::vector<int16_t> out(frames * 2, 12345);
        RenderSpeakerOutput(m_speaker, out.data(), frames);
        return out;
    }
    static int16_t PeakOf(const std::vector<int16_t>& v) {
        int peak = 0;
        for (int16_t s : v) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return static_cast<int16_t>(peak);
    }
    // Frames rendered until the music channels fall silent (or a limit is hit).
    size_t FramesUntilMusicEnds(size_t limit = 10 * kRate) {
        size_t frames = 0;
        while (m_speaker.playingChannelMusics() > 0 && frames < limit) {
            Render(256);
            frames += 256;
        }
        return frames;
    }

    hssSpeaker m_speaker;
};
}  // namespace

TEST_F(Speaker, EffectLevelFollowsObjectVolumeAndSoundVolume) {
    struct Case {
        int objectVolume, soundVolume;
        int16_t expected;
    };
    const Case cases[] = {{64, 100, 10000}, {32, 100, 5000}, {64, 50, 5000}, {32, 50, 2500}, {0, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.objectVolume << " / " << c.soundVolume);
        hssSound s = Effect(10000, 100);
        s.volume(c.objectVolume);
        m_speaker.volumeSounds(c.soundVolume);
        EXPECT_GE(m_speaker.playSound(s, kGain), 0);
        std::vector<int16_t> out = Render(100);
        EXPECT_EQ(out, std::vector<int16_t>(200, c.expected));
        EXPECT_EQ(PeakOf(Render(10)), 0) << "the effect ends after its 100 frames";
    }
}

TEST_F(Speaker, ObjectVolumeIsTakenWhenTheEffectStarts) {
    // A distant weapon: volume 32, play, straight back to 64; the playing copy stays at half.
    hssSound s = Effect(10000);
    s.volume(32);
    m_speaker.playSound(s, kGain);
    s.volume(64);
    EXPECT_EQ(Render(10)[0], 5000);
}

TEST_F(Speaker, EffectsSumAndClip) {
    hssSound loud = Effect(20000);
    hssSound quiet = Effect(-30000);
    m_speaker.playSound(loud, kGain);
    EXPECT_EQ(Render(1)[0], 20000);
    m_speaker.playSound(loud, kGain);  // a second copy of the same effect at once
    EXPECT_EQ(Render(1)[0], 32767);
    m_speaker.stopSounds();
    m_speaker.playSound(quiet, kGain);
    m_speaker.playSound(quiet, kGain);
    EXPECT_EQ(Render(1)[0], -32768);
    m_speaker.playSound(loud, kGain);  // -60000 + 20000 still clips
    EXPECT_EQ(Render(1)[0], -32768);
}

TEST_F(Speaker, EffectsPlayAtTheirLevelAndLengthInStereoAndMono) {
    struct Case {
        uint32_t rate;
        uint16_t bits, channels;
        int16_t left, right;
        bool stereoOut;
        int16_t outLeft, outRight;  // outRight unused for mono output
        size_t frames;              // 1000 source frames at the output rate
    };
    const Case cases[] = {
        {44100, 16, 2, 8000, -4000, true, 8000, -4000, 500},
        {11025, 8, 1, 4096, 0, true, 4096, 4096, 2000},
        {44100, 16, 2, 8000, -4000, false, 2000, 0, 500},  // a mono output takes the average
        {11025, 16, 1, -6000, 0, false, -6000, 0, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " Hz, " << c.channels << " ch, stereo out " << c.stereoOut);
        ASSERT_TRUE(m_speaker.open(kRate, 10, c.stereoOut, 10, 10));
        hssSound s;
        std::vector<uint8_t> wav = MakeWav(c.rate, c.bits, c.channels, 1000, c.left, c.right);
        ASSERT_TRUE(LoadSoundFromMemory(s, wav.data(), wav.size()));
        m_speaker.playSound(s, kGain);
        const size_t outChannels = c.stereoOut ? 2 : 1;
        std::vector<int16_t> out((c.frames + 100) * outChannels);
        RenderSpeakerOutput(m_speaker, out.data(), c.frames + 100);
        for (size_t f = 0; f < c.frames + 100; ++f) {
            const bool sounding = f < c.frames;
            ASSERT_EQ(out[f * outChannels], sounding ? c.outLeft : 0) << f;
            if (c.stereoOut) {
                ASSERT_EQ(out[f * 2 + 1], sounding ? c.outRight : 0) << f;
            }
        }
    }
}

TEST_F(Speaker, AllChannelsBusyReplacesTheOldest) {
    ASSERT_TRUE(m_speaker.open(kRate, 2, true, 1, 10));
    hssSound a = Effect(1000), b = Effect(100), c = Effect(10);
    EXPECT_EQ(m_speaker.playSound(a, kGain), 0);
    EXPECT_EQ(m_speaker.playSound(b, kGain), 1);
    EXPECT_EQ(Render(1)[0], 1100);
    EXPECT_EQ(m_speaker.playSound(c, kGain), 0);  // takes a's channel
    EXPECT_EQ(Render(1)[0], 110);
    EXPECT_EQ(m_speaker.playSound(a, kGain), 1);  // now b is the oldest
    EXPECT_EQ(Render(1)[0], 1010);
}

TEST_F(Speaker, EmptyObjectsPlayNothing) {
    hssSound sound;
    hssMusic music;
    EXPECT_EQ(m_speaker.playSound(sound, kGain), -1);
    EXPECT_EQ(m_speaker.playMusic(music, kGain), -1);
    EXPECT_EQ(m_speaker.playingChannelMusics(), 0u);
    EXPECT_EQ(PeakOf(Render(100)), 0);
}

TEST_F(Speaker, SoundVolumeZeroSilencesEffectsNotMusic) {
    hssMusic track = Track();
    hssSound effect = Effect(20000, 20000);
    m_speaker.playMusic(track, kGain);
    std::vector<int16_t> musicAlone = Render(2000);
    ASSERT_GT(PeakOf(musicAlone), 500);

    m_speaker.stopMusics();
    m_speaker.playSound(effect, kGain);
    m_speaker.playMusic(track, kGain);
    m_speaker.volumeSounds(0);  // acts on the effect already playing
    EXPECT_EQ(Render(2000), musicAlone);

    m_speaker.volumeSounds(100);
    m_speaker.volumeMusics(0);
    std::vector<int16_t> out = Render(10);
    EXPECT_EQ(out, std::vector<int16_t>(20, 20000));
}

TEST_F(Speaker, MusicVolumeScalesTheTrack) {
    hssMusic track = Track();
    m_speaker.playMusic(track, kGain);
    std::vector<int16_t> full = Render(2000);
    m_speaker.stopMusics();
    m_speaker.volumeMusics(50);
    m_speaker.playMusic(track, kGain);
    std::vector<int16_t> half = Render(2000);
    for (size_t i = 0; i < full.size(); ++i) ASSERT_NEAR(half[i], full[i] / 2, 1) << i;
}

TEST_F(Speaker, StopSoundsLeavesMusicPlaying) {
    hssMusic track = Track();
    hssSound effect = Effect(20000, 20000);
    m_speaker.playMusic(track, kGain);
    std::vector<int16_t> musicAlone = Render(2500);
    m_speaker.stopMusics();

    m_speaker.playMusic(track, kGain);
    m_speaker.playSound(effect, kGain);
    EXPECT_NE(Render(500), std::vector<int16_t>(musicAlone.begin(), musicAlone.begin() + 1000));
    m_speaker.stopSounds();
    EXPECT_EQ(m_speaker.playingChannelMusics(), 1u);
    EXPECT_EQ(Render(2000), std::vector<int16_t>(musicAlone.begin() + 1000, musicAlone.end()));

    m_speaker.stopMusics();
    EXPECT_EQ(m_speaker.playingChannelMusics(), 0u);
    EXPECT_EQ(PeakOf(Render(500)), 0);
}

TEST_F(Speaker, TrackPlaysOnceToItsEnd) {
    // Four rows of 120 ms.
    hssMusic track = Track(3);
    EXPECT_GE(m_speaker.playMusic(track, kGain), 0);
    EXPECT_EQ(m_speaker.playingChannelMusics(), 1u);
    size_t frames = FramesUntilMusicEnds();
    EXPECT_NEAR(static_cast<double>(frames), 0.48 * kRate, 1024);
    EXPECT_EQ(m_speaker.playingChannelMusics(), 0u);
    EXPECT_EQ(PeakOf(Render(2000)), 0) << "no loop back to the start";

    // The game then starts it again, from the beginning.
    m_speaker.playMusic(track, kGain);
    EXPECT_NEAR(static_cast<double>(FramesUntilMusicEnds()), static_cast<double>(frames), 512);
}

TEST_F(Speaker, HeadlessSinkEndsTracksOnTheVirtualClock) {
    hssMusic track = Track(7);  // eight rows: 960 ms
    m_speaker.playMusic(track, kGain);
    uint32_t ms = 0;
    while (m_speaker.playingChannelMusics() > 0 && ms < 5000) {
        AdvanceHeadlessAudio(33);
        ms += 33;
    }
    EXPECT_NEAR(ms, 960, 66);
}

TEST_F(Speaker, SuspendAndResumeKeepThePosition) {
    // An effect that ramps by 10 a frame, so the frame after the pause shows where it resumed.
    hssSound ramp;
    std::vector<uint8_t> wav = MakeWav(kRate, 16, 1, 300, 0);
    for (int f = 0; f < 300; ++f) {
        wav[44 + 2 * f] = static_cast<uint8_t>(f * 10);
        wav[45 + 2 * f] = static_cast<uint8_t>((f * 10) >> 8);
    }
    ASSERT_TRUE(LoadSoundFromMemory(ramp, wav.data(), wav.size()));
    m_speaker.playSound(ramp, kGain);
    Render(100);
    m_speaker.suspend();
    EXPECT_EQ(PeakOf(Render(20000)), 0);
    AdvanceHeadlessAudio(2000);
    m_speaker.resume();
    EXPECT_EQ(Render(1)[0], 1000);

    // A track's remaining length is what it was before the pause.
    hssMusic track = Track(3);
    m_speaker.playMusic(track, kGain);
    size_t uninterrupted = FramesUntilMusicEnds();
    m_speaker.playMusic(track, kGain);
    Render(4096);
    m_speaker.suspend();
    Render(50000);
    AdvanceHeadlessAudio(5000);
    EXPECT_EQ(m_speaker.playingChannelMusics(), 1u);
    m_speaker.resume();
    EXPECT_EQ(4096 + FramesUntilMusicEnds(), uninterrupted);
}

TEST_F(Speaker, CopiesShareSamplesAndOutliveTheOriginal) {
    auto original = std::make_unique<hssSound>(Effect(8000, 1000));
    hssSound copy(*original);
    hssSound assigned;
    assigned = *original;
    assigned.volume(32);  // the copy's own volume

    m_speaker.playSound(*original, kGain);
    original.reset();  // destroyed while it plays
    EXPECT_EQ(Render(10)[0], 8000);
    m_speaker.playSound(copy, kGain);
    m_speaker.playSound(assigned, kGain);
    EXPECT_EQ(Render(10)[0], 8000 + 8000 + 4000);

    // Reloading a copy as nothing leaves the others and what plays untouched.
    copy.load(u"\\no such folder\\nothing.wav");
    EXPECT_EQ(m_speaker.playSound(copy, kGain), -1);
    EXPECT_EQ(Render(10)[0], 20000);
    EXPECT_GE(m_speaker.playSound(assigned, kGain), 0);
}

TEST_F(Speaker, ClosingWhilePlayingAndReopening) {
    hssSound effect = Effect(1000);
    hssMusic track = Track();
    m_speaker.playSound(effect, kGain);
    m_speaker.playMusic(track, kGain);
    EXPECT_TRUE(m_speaker.close());
    EXPECT_FALSE(m_speaker.close());
    EXPECT_EQ(m_speaker.playSound(effect, kGain), -1);
    EXPECT_EQ(m_speaker.playingChannelMusics(), 0u);
    ASSERT_TRUE(m_speaker.open(kRate, 10, false, 10, 10));
    m_speaker.playSound(effect, kGain);
    std::vector<int16_t> mono(4);
    RenderSpeakerOutput(m_speaker, mono.data(), 4);
    EXPECT_EQ(mono, std::vector<int16_t>(4, 1000));
}

TEST_F(Speaker, ATrackIsParsedOnceAndRestartsFromMemory) {
    const uint64_t before = MusicParseCount();
    hssMusic track = Track();
    EXPECT_EQ(MusicParseCount(), before + 1) << "loading checks and parses the track once";
    m_speaker.playMusic(track, kGain);
    const std::vector<int16_t> first = Render(3000);
    ASSERT_GT(PeakOf(first), 0);
    // Stopped, played to its end, or started over a copy of itself: every start begins the song
    // again without parsing it.
    m_speaker.stopMusics();
    m_speaker.playMusic(track, kGain);
    EXPECT_EQ(Render(3000), first);
    FramesUntilMusicEnds();
    m_speaker.playMusic(track, kGain);
    EXPECT_EQ(Render(3000), first);
    EXPECT_EQ(MusicParseCount(), before + 1);

    // Sounding twice at once takes a second parsed copy, which is kept for the next time.
    m_speaker.playMusic(track, kGain);
    EXPECT_EQ(m_speaker.playingChannelMusics(), 2u);
    EXPECT_EQ(MusicParseCount(), before + 2);
    m_speaker.stopMusics();
    for (int i = 0; i < 3; ++i) {
        m_speaker.playMusic(track, kGain);
        m_speaker.playMusic(track, kGain);
        m_speaker.stopMusics();
    }
    EXPECT_EQ(MusicParseCount(), before + 2);
}

// Holds the first track render of a mix until the test lets it go (or five seconds pass).
struct RenderGate {
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    bool timedOut = false;
    int renders = 0;

    static void Hook(void* context) {
        auto* gate = static_cast<RenderGate*>(context);
        std::unique_lock<std::mutex> hold(gate->lock);
        if (gate->renders++ > 0) return;
        gate->entered = true;
        gate->changed.notify_all();
        gate->timedOut =
            !gate->changed.wait_for(hold, std::chrono::seconds(5), [gate] { return gate->released; });
    }
};

// One mix of a block on another thread, its first track render held while whileHeld runs on
// this one; false when the render had to give up waiting (this thread was held up).
template <class Fn>
bool MixWhileHeld(hssSpeaker& speaker, Fn whileHeld) {
    RenderGate gate;
    SetMusicRenderHook(&RenderGate::Hook, &gate);
    std::vector<int16_t> block(2 * 512);
    std::thread mixing([&] { RenderSpeakerOutput(speaker, block.data(), 512); });
    bool entered;
    {
        std::unique_lock<std::mutex> hold(gate.lock);
        entered = gate.changed.wait_for(hold, std::chrono::seconds(5), [&] { return gate.entered; });
    }
    if (entered) whileHeld();
    {
        std::lock_guard<std::mutex> hold(gate.lock);
        gate.released = true;
    }
    gate.changed.notify_all();
    mixing.join();
    SetMusicRenderHook(nullptr, nullptr);
    return entered && !gate.timedOut;
}

TEST_F(Speaker, TheGameThreadNeverWaitsForATrackToRender) {
    // Two rows of 120 ms, 5292 frames: once they are out, the next block finds the song's end.
    hssMusic track = Track(1);
    hssSound effect = Effect(1000);
    m_speaker.playMusic(track, kGain);
    Render(5292);
    EXPECT_EQ(m_speaker.playingChannelMusics(), 1u);
    const uint64_t parses = MusicParseCount();

    // All of this would wait on the mixer's lock if the render held it.
    EXPECT_TRUE(MixWhileHeld(m_speaker, [&] {
        m_speaker.stopMusics();
        EXPECT_EQ(m_speaker.playingChannelMusics(), 0u);
        EXPECT_GE(m_speaker.playSound(effect, kGain), 0);
        m_speaker.volumeMusics(50);
        // The stopped player still renders, so a new start (on the same channel) takes a second
        // parsed copy.
        EXPECT_EQ(m_speaker.playMusic(track, kGain), 0);
    })) << "the game thread waited for the render";

    // Straight into the next render, of the new player: the one let go of in the first render is
    // freed now (it gives its parsed copy back), while the one this render holds is kept.
    EXPECT_TRUE(MixWhileHeld(m_speaker, [&] {
        // The stopped track ended in the first render; its end did not touch the track that
        // plays on its channel now.
        EXPECT_EQ(m_speaker.playingChannelMusics(), 1u);
        m_speaker.stopMusics();
        EXPECT_EQ(m_speaker.playMusic(track, kGain), 0);
        EXPECT_EQ(MusicParseCount(), parses + 1);
    }));
    m_speaker.stopMusics();
    m_speaker.playMusic(track, kGain);
    m_speaker.playMusic(track, kGain);
    EXPECT_EQ(MusicParseCount(), parses + 1);

    // Without the stop, that first render would have ended the track.
    m_speaker.stopMusics();
    m_speaker.playMusic(track, kGain);
    Render(5292);
    Render(512);
    EXPECT_EQ(m_speaker.playingChannelMusics(), 0u);
}
