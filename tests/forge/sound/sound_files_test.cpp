// The program folder's sounds and music as the game meets them: every file of the inventory is
// there, loads through the game's sound library and plays as intended, and the forge writes the
// same bytes every time.
#include "sound/sound_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/hss_audio.h"
#include "sound/module_render.h"
#include "sound/synth.h"
#include "sound/tracks.h"

namespace forge::sound {
namespace {

// The inventory of sounds and tracks the game loads.
const char* const kInventory[] = {
    "music\\credits_outro.mus",
    "music\\land01.mus",
    "music\\land02.mus",
    "music\\menu.mus",
    "music\\space02_cycle.mus",
    "music\\space02_intro.mus",
    "music\\spaceshop.mus",
    "music\\victory.mus",
    "music\\z_briefing.mus",
    "music\\z_landing.mus",
    "music\\z_preambula.mus",
    "sound1\\ammunition.wav",
    "sound1\\bip.wav",
    "sound1\\bip2.wav",
    "sound1\\dziin.wav",
    "sound1\\dziin2.wav",
    "sound1\\dziin3.wav",
    "sound\\alienator_vzlet.wav",
    "sound\\bodysplat.wav",
    "sound\\bodysplat02.wav",
    "sound\\bodysplat03.wav",
    "sound\\bodysplat04.wav",
    "sound\\bodysplat05.wav",
    "sound\\bonus_quaddamage.wav",
    "sound\\bonus_shield.wav",
    "sound\\bonus_speedgun.wav",
    "sound\\buy.wav",
    "sound\\elechum.wav",
    "sound\\env1.wav",
    "sound\\env2.wav",
    "sound\\env3.wav",
    "sound\\env4.wav",
    "sound\\env5.wav",
    "sound\\explos_01.wav",
    "sound\\explos_02.wav",
    "sound\\explos_03.wav",
    "sound\\explos_05.wav",
    "sound\\explosion_nuke.wav",
    "sound\\fire2.wav",
    "sound\\fire3.wav",
    "sound\\flame.wav",
    "sound\\granade_luncher.wav",
    "sound\\guidedplasma.wav",
    "sound\\magma_shot.wav",
    "sound\\menushow.wav",
    "sound\\mouse_click.wav",
    "sound\\phaser.wav",
    "sound\\plasma_shot.wav",
    "sound\\pulson_explosive.wav",
    "sound\\rocket1.wav",
    "sound\\rocket2.wav",
    "sound\\rocket_launch.wav",
    "sound\\rocket_mini.wav",
    "sound\\rocket_strike.wav",
    "sound\\shotgun1.wav",
    "sound\\space_dualblaster.wav",
    "sound\\space_exp1.wav",
    "sound\\space_gatling.wav",
    "sound\\space_iontrigun.wav",
    "sound\\space_plasmacircle.wav",
    "sound\\space_sideplasmablaster.wav",
    "sound\\space_teleport.wav",
    "sound\\space_trigun.wav",
    "sound\\switch.wav",
    "sound\\tank_fire_bullet.wav",
    "sound\\teleport.wav",
    "sound\\ump45-1.wav",
    "sound\\wind.wav",
};

// The weapons' fire sounds, each of which must be told apart from every other.
const char* const kWeaponSounds[] = {
    "sound\\magma_shot.wav",
    "sound\\rocket_mini.wav",
    "sound\\ump45-1.wav",
    "sound\\tank_fire_bullet.wav",
    "sound\\phaser.wav",
    "sound\\shotgun1.wav",
    "sound\\plasma_shot.wav",
    "sound\\elechum.wav",
    "sound\\fire2.wav",
    "sound\\flame.wav",
    "sound\\guidedplasma.wav",
    "sound\\rocket_launch.wav",
    "sound\\granade_luncher.wav",
    "sound\\rocket2.wav",
    "sound\\rocket1.wav",
    "sound\\mouse_click.wav",
    "sound\\space_dualblaster.wav",
    "sound\\space_trigun.wav",
    "sound\\space_plasmacircle.wav",
    "sound\\space_iontrigun.wav",
    "sound\\space_gatling.wav",
    "sound\\space_sideplasmablaster.wav",
    "sound\\pulson_explosive.wav",
    "sound\\fire3.wav",
    "sound\\space_exp1.wav",
};

bool EndsWith(const std::string& s, const char* tail) {
    std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

std::string HostPath(const std::string& gamePath) {
    std::string p = std::string(KOVRANE_GAME_DIR) + "/" + gamePath;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// The game's own form of a file's full path: backslashes throughout.
std::u16string GamePath(const std::string& gamePath) {
    std::string p = HostPath(gamePath);
    std::replace(p.begin(), p.end(), '/', '\\');
    return std::u16string(p.begin(), p.end());
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ForgedSounds : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(HostPath("sound")))
            GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
        SetAudioOutputKind(AudioOutputKind::kHeadless);
        ASSERT_TRUE(m_speaker.open(kRate, 10, true, 10, 10));
        m_speaker.volumeSounds(100);
        m_speaker.volumeMusics(100);
    }
    // The next frames of the mix, left channel only.
    std::vector<int16_t> Render(size_t frames) {
        std::vector<int16_t> both(frames * 2), left(frames);
        RenderSpeakerOutput(m_speaker, both.data(), frames);
        for (size_t i = 0; i < frames; ++i) left[i] = both[2 * i];
        return left;
    }
    hssSpeaker m_speaker;
};

TEST_F(ForgedSounds, HoldsEveryEffectAndTrackOfTheInventoryAndNothingElse) {
    std::set<std::string> inventory(std::begin(kInventory), std::end(kInventory));
    EXPECT_EQ(inventory.size(), 68u);
    std::set<std::string> forged;
    for (const std::string& p : MatchSoundNames("all")) forged.insert(p);
    EXPECT_EQ(forged, inventory);
    for (const std::string& p : inventory) EXPECT_TRUE(std::filesystem::is_regular_file(HostPath(p))) << p;
}

TEST_F(ForgedSounds, EffectsPlayAsWrittenShortLoudAndWithoutClicks) {
    int nearFullScale = 0, effects = 0;
    for (const char* path : kInventory) {
        const std::string p = path;
        if (!EndsWith(p, ".wav")) continue;
        ++effects;
        const std::vector<uint8_t> file = ReadAll(HostPath(p));
        ASSERT_GT(file.size(), 44u) << p;
        // 22050 Hz, 16-bit, mono.
        EXPECT_EQ(file[22] | file[23] << 8, 1) << p;
        EXPECT_EQ(file[24] | file[25] << 8 | file[26] << 16, kRate) << p;
        EXPECT_EQ(file[34], 16) << p;
        std::vector<int16_t> samples((file.size() - 44) / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(file[44 + 2 * i] | file[45 + 2 * i] << 8);

        // Through the game's loader and mixer at full volume, the effect comes out sample for
        // sample, then silence.
        hssSound sound;
        ASSERT_TRUE(sound.load(GamePath(p).c_str())) << p;
        ASSERT_GE(m_speaker.playSound(sound, hssSpeaker::kUnityGain), 0) << p;
        std::vector<int16_t> heard = Render(samples.size() + 1000);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), heard.begin())) << p;
        EXPECT_TRUE(std::all_of(heard.begin() + static_cast<long>(samples.size()), heard.end(),
                                [](int16_t v) { return v == 0; }))
            << p;

        const double seconds = static_cast<double>(samples.size()) / kRate;
        const double limit = p.find("explos") != std::string::npos || p.find("_exp") != std::string::npos
                                 ? 2.5
                             : EndsWith(p, "wind.wav") || EndsWith(p, "vzlet.wav") ? 5.5
                             : EndsWith(p, "pulson_explosive.wav") || EndsWith(p, "rocket_strike.wav") ||
                                     EndsWith(p, "space_teleport.wav")
                                 ? 1.5
                                 : 1.0;
        EXPECT_LE(seconds, limit) << p;
        EXPECT_GE(seconds, 0.03) << p;
        const double peak = PeakDb(samples);
        EXPECT_LE(peak, -0.9) << p << ": no sample at full scale";
        EXPECT_GE(peak, -9.0) << p;
        if (peak > -1.2) ++nearFullScale;
        EXPECT_GT(RmsDb(samples), -30.0) << p << ": audible";
        // No click: it starts and ends at zero and moves off it gently.
        EXPECT_EQ(samples.front(), 0) << p;
        EXPECT_EQ(samples.back(), 0) << p;
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_LT(std::abs(samples[i]), 3000) << p << " at " << i;
            EXPECT_LT(std::abs(samples[samples.size() - 1 - i]), 3000) << p << " at the end - " << i;
        }
    }
    EXPECT_EQ(effects, 57);
    // Apart from those the game stacks or repeats quickly, effects peak near -1 dBFS.
    EXPECT_GE(nearFullScale, 46);
}

TEST_F(ForgedSounds, TracksPlayHalfAMinuteToAMinuteAndAHalfWithoutClippingOrGaps) {
    for (const TrackRecipe& t : TrackRecipes()) {
        const std::string p = t.path;
        hssMusic music;
        ASSERT_TRUE(music.load(GamePath(p).c_str())) << p;
        ASSERT_GE(m_speaker.playMusic(music, hssSpeaker::kUnityGain), 0) << p;
        std::vector<int16_t> heard;
        while (m_speaker.playingChannelMusics() > 0 && heard.size() < 120u * kRate) {
            std::vector<int16_t> block = Render(2048);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        const double seconds = static_cast<double>(heard.size()) / kRate;
        EXPECT_GE(seconds, 30.0) << p;
        EXPECT_LE(seconds, 90.0) << p;
        EXPECT_LE(PeakDb(heard), -0.5) << p << ": clipped";
        EXPECT_GT(RmsDb(heard), -28.0) << p;
        // No stretch of half a second falls silent before the last two seconds.
        const size_t window = kRate / 2;
        for (size_t at = 0; at + window + 2 * kRate < heard.size(); at += window)
            EXPECT_GT(RmsDb(heard, at, at + window), -45.0)
                << p << " at " << static_cast<double>(at) / kRate << " s";
        const size_t span = 3 * kRate;
        const double start = RmsDb(heard, 0, span), end = RmsDb(heard, heard.size() - span, heard.size());
        if (t.repeats) {
            EXPECT_NEAR(start, end, 6.0) << p << ": played again at once, but the seam is not level";
        }
        if (p == "music\\space02_intro.mus") {
            EXPECT_GT(end, -24.0) << p << ": it runs into its cycle at full strength";
        }
        m_speaker.stopMusics();
    }
}

// Each track's join as a player hears it: the game starts a repeating track again the moment it
// ends (and the space intro runs on into its cycle), and the next pass begins from silence, so
// the last sample runs straight into the first. The step there must be no larger than the music's
// own steps in the 50 ms before the end, and the join must not fall silent for longer than a
// few milliseconds. A track played once must end in silence, not cut off mid-note.
TEST_F(ForgedSounds, EveryTrackJoinsWithoutAClickOrAGap) {
    for (const TrackRecipe& t : TrackRecipes()) {
        const std::string p = t.path;
        std::string error;
        const std::vector<int16_t> pass = RenderModule(ReadAll(HostPath(p)), kRate, true, &error);
        ASSERT_GT(pass.size(), size_t(2 * kRate)) << p << ": " << error;
        const size_t frames = pass.size() / 2, tail = kRate / 20;  // 50 ms
        for (size_t c = 0; c < 2; ++c) {
            auto at = [&](size_t i) { return static_cast<int>(pass[2 * i + c]); };
            const int last = at(frames - 1);
            if (!t.repeats && !t.runsOn) {
                EXPECT_LE(std::abs(last), 64) << p << ": a track played once ends in silence";
                continue;
            }
            int largest = 0;
            for (size_t i = frames - tail; i + 1 < frames; ++i)
                largest = std::max(largest, std::abs(at(i + 1) - at(i)));
            EXPECT_LE(std::abs(at(0) - last), largest)
                << p << " channel " << c << ": the end (" << last << ") steps to the start (" << at(0)
                << "), the largest step before it is " << largest;
            size_t quietEnd = 0, quietStart = 0;
            while (quietEnd < frames && std::abs(at(frames - 1 - quietEnd)) < 8) ++quietEnd;
            while (quietStart < frames && std::abs(at(quietStart)) < 8) ++quietStart;
            EXPECT_LE(quietEnd + quietStart, size_t(kRate * 12 / 1000))
                << p << " channel " << c << ": the join falls silent for "
                << 1000.0 * static_cast<double>(quietEnd + quietStart) / kRate << " ms";
        }
    }
}

// Sounds as the game stacks them, through its mixer at the default sound volume (65): the nuke
// and base explosions started three times at once, and the flame started again every frame,
// stay below full scale, and the flame's roar holds steady instead of fluttering at the frame
// rate.
TEST_F(ForgedSounds, StackedSoundsKeepTheirHeadroomAndTheFlameRoarsSteadily) {
    m_speaker.volumeSounds(65);
    for (const char* path : {"sound\\explosion_nuke.wav", "sound\\explos_05.wav"}) {
        hssSound sound;
        ASSERT_TRUE(sound.load(GamePath(path).c_str())) << path;
        for (int i = 0; i < 3; ++i) ASSERT_GE(m_speaker.playSound(sound, hssSpeaker::kUnityGain), 0);
        const std::vector<int16_t> heard = Render(3 * kRate);
        EXPECT_LE(PeakDb(heard), -0.5) << path << " three at once clips";
        m_speaker.stopSounds();
    }
    hssSound flame;
    ASSERT_TRUE(flame.load(GamePath("sound\\flame.wav").c_str()));
    std::vector<int16_t> heard;
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_GE(m_speaker.playSound(flame, hssSpeaker::kUnityGain), 0);
        const std::vector<int16_t> block = Render(kRate * 33 / 1000);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    m_speaker.stopSounds();
    EXPECT_LE(PeakDb(heard), -0.5) << "the flame clips";
    // Once four grains overlap, the loudness (in 1 ms steps) may not swing with the frame rate:
    // its component at one cycle per frame stays a small part of its mean.
    const size_t ms = kRate / 1000, frameMs = 33;
    double re = 0.0, im = 0.0, sum = 0.0;
    for (size_t k = 200; (k + 1) * ms <= heard.size(); ++k) {
        double e = 0.0;
        for (size_t i = k * ms; i < (k + 1) * ms; ++i) e += std::abs(static_cast<double>(heard[i]));
        const double phase = 2.0 * 3.14159265358979 * static_cast<double>(k % frameMs) / frameMs;
        re += e * std::cos(phase);
        im += e * std::sin(phase);
        sum += e;
    }
    ASSERT_GT(sum, 0.0);
    EXPECT_LE(std::hypot(re, im) / sum, 0.15) << "the flame flutters at the frame rate";
    const double loudest = RmsDb(heard, kRate / 5, heard.size());
    EXPECT_GT(loudest, -30.0) << "the flame is heard";
}

// The parts stand across the stereo field: the difference of the two channels carries a tenth
// or more of the level of their sum.
TEST_F(ForgedSounds, TracksPlaceTheirPartsAcrossTheStereoField) {
    for (const TrackRecipe& t : TrackRecipes()) {
        std::string error;
        const std::vector<int16_t> pass = RenderModule(ReadAll(HostPath(t.path)), kRate, true, &error);
        ASSERT_GT(pass.size(), 2u) << t.path << ": " << error;
        double side = 0.0, mid = 0.0;
        for (size_t i = 0; i + 1 < pass.size(); i += 2) {
            const double l = pass[i], r = pass[i + 1];
            side += (l - r) * (l - r);
            mid += (l + r) * (l + r);
        }
        EXPECT_GE(std::sqrt(side / mid), 0.1) << t.path << " is nearly mono";
    }
}

TEST_F(ForgedSounds, TracksAreArrangedNotRepeatedLoops) {
    for (const TrackRecipe& t : TrackRecipes()) {
        const XmModule m = ComposeTrack(t);
        std::set<uint8_t> patterns(m.orders.begin(), m.orders.end());
        std::set<int> channels, pitches, instruments;
        for (uint8_t o : patterns) {
            const XmPattern& p = m.patterns[o];
            for (int r = 0; r < p.rows; ++r)
                for (int c = 0; c < p.channels; ++c) {
                    const XmCell& cell = p.At(r, c);
                    if (cell.note == 0 || cell.note == kKeyOff) continue;
                    channels.insert(c);
                    instruments.insert(cell.instrument);
                    pitches.insert(cell.note);
                }
        }
        EXPECT_GE(patterns.size(), 3u) << t.path;
        EXPECT_GE(channels.size(), 6u) << t.path;
        EXPECT_GE(instruments.size(), 5u) << t.path;
        EXPECT_GE(pitches.size(), 15u) << t.path;
    }
    // The space intro leads into its cycle: the same tempo (the module header's BPM word).
    const std::vector<uint8_t> intro = ReadAll(HostPath("music\\space02_intro.mus"));
    const std::vector<uint8_t> cycle = ReadAll(HostPath("music\\space02_cycle.mus"));
    ASSERT_GT(intro.size(), 80u);
    ASSERT_GT(cycle.size(), 80u);
    EXPECT_EQ(intro[78] | intro[79] << 8, cycle[78] | cycle[79] << 8);
}

// A rough fingerprint of an effect: its length, when its energy arrives, and how its energy
// spreads over five bands.
std::vector<double> Fingerprint(const std::vector<int16_t>& s) {
    Signal x(s.size());
    for (size_t i = 0; i < s.size(); ++i) x[i] = s[i] / 32768.0;
    std::vector<double> f;
    f.push_back(std::log(static_cast<double>(s.size()) / kRate));
    double total = 0.0, centre = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        total += x[i] * x[i];
        centre += x[i] * x[i] * i;
    }
    f.push_back(3.0 * centre / total / kRate);  // the energy's centre in time, seconds
    std::vector<double> bands;
    double sum = 0.0;
    for (double hz : {120.0, 400.0, 1200.0, 3500.0, 8000.0}) {
        Signal b = Filter(x, Pass::kBand, hz, 0.9);
        double e = 0.0;
        for (double v : b) e += v * v;
        bands.push_back(e);
        sum += e;
    }
    for (double b : bands) f.push_back(2.0 * std::sqrt(b / sum));
    f.push_back(ZeroCrossingsPerSecond(s) / 2000.0);
    return f;
}

TEST_F(ForgedSounds, EveryWeaponSoundsUnlikeEveryOther) {
    std::vector<std::vector<double>> prints;
    for (const char* p : kWeaponSounds) {
        const std::vector<uint8_t> file = ReadAll(HostPath(p));
        ASSERT_GT(file.size(), 44u) << p;
        std::vector<int16_t> s((file.size() - 44) / 2);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<int16_t>(file[44 + 2 * i] | file[45 + 2 * i] << 8);
        prints.push_back(Fingerprint(s));
    }
    for (size_t a = 0; a < prints.size(); ++a)
        for (size_t b = a + 1; b < prints.size(); ++b) {
            double d = 0.0;
            for (size_t k = 0; k < prints[a].size(); ++k)
                d += (prints[a][k] - prints[b][k]) * (prints[a][k] - prints[b][k]);
            EXPECT_GT(std::sqrt(d), 0.2)
                << kWeaponSounds[a] << " and " << kWeaponSounds[b] << " are too alike";
        }
}

TEST_F(ForgedSounds, TheForgeWritesTheSameBytesEveryRun) {
    const std::vector<SoundFile> first = ForgeSoundFiles();
    const std::vector<SoundFile> second = ForgeSoundFiles();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].path, second[i].path);
        EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].path;
        // The forge that wrote the program folder is built without the test build's options.
        EXPECT_TRUE(first[i].bytes == ReadAll(HostPath(first[i].path))) << first[i].path;
    }
}

}  // namespace
}  // namespace forge::sound
