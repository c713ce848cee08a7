#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fixtures.h"
#include "platform/audio/hss_audio.h"
#include "platform/audio/mixer.h"
#include "platform/files.h"

namespace {
constexpr uint32_t kGain = 0x10000000;
}

TEST(Music, ModulesLoadAndBrokenOnesGiveNothing) {
    SetAudioOutputKind(AudioOutputKind::kHeadless);
    hssSpeaker speaker;
    ASSERT_TRUE(speaker.open(22050, 10, true, 10, 10));
    const std::vector<uint8_t> mod = audio_fixtures::MakeMod();
    hssMusic music;
    ASSERT_TRUE(LoadMusicFromMemory(music, mod.data(), mod.size()));
    EXPECT_GE(speaker.playMusic(music, kGain), 0);

    std::vector<uint8_t> garbage(4000);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"truncated in the pattern", std::vector<uint8_t>(mod.begin(), mod.begin() + 400)},
        {"header only", std::vector<uint8_t>(mod.begin(), mod.begin() + 336)},
        {"a wave file", audio_fixtures::MakeWav(22050, 16, 1, 1000, 5)},
        {"garbage", garbage},
    };
    for (const Case& c : cases) {
        hssMusic broken = music;  // a failed load also releases what the object held
        EXPECT_FALSE(LoadMusicFromMemory(broken, c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(speaker.playMusic(broken, kGain), -1) << c.what;
    }
    EXPECT_EQ(speaker.playingChannelMusics(), 1u) << "the original still plays";
}

TEST(Music, LoadOfAPathNamingNoFileLeavesTheObjectsEmpty) {
    SetAudioOutputKind(AudioOutputKind::kHeadless);
    hssSpeaker speaker;
    ASSERT_TRUE(speaker.open(22050, 10, true, 10, 10));
    const std::vector<uint8_t> mod = audio_fixtures::MakeMod();
    const std::vector<uint8_t> wav = audio_fixtures::MakeWav(22050, 16, 1, 100, 5);
    hssMusic music;
    hssSound sound;
    ASSERT_TRUE(LoadMusicFromMemory(music, mod.data(), mod.size()));
    ASSERT_TRUE(LoadSoundFromMemory(sound, wav.data(), wav.size()));
    // The game releases an object by loading the bare program folder.
    for (const char16_t* path : {u"\\no such folder\\", u"\\no such folder\\music\\menu.mus", u""}) {
        hssMusic m = music;
        hssSound s = sound;
        EXPECT_FALSE(m.load(path));
        EXPECT_FALSE(s.load(path));
        EXPECT_EQ(speaker.playMusic(m, kGain), -1);
        EXPECT_EQ(speaker.playSound(s, kGain), -1);
    }
    EXPECT_FALSE(music.load(nullptr));
}

TEST(Music, EffectsAndTracksLoadFromGamePaths) {
    SetAudioOutputKind(AudioOutputKind::kHeadless);
    hssSpeaker speaker;
    ASSERT_TRUE(speaker.open(22050, 10, true, 10, 10));
    // Named by process, so test runs of several builds at once do not share files.
    const std::string tag = "kovrane_audio_" + std::to_string(::getpid());
    const std::string dir = testing::TempDir();
    const std::vector<uint8_t> mod = audio_fixtures::MakeMod();
    const std::vector<uint8_t> wav = audio_fixtures::MakeWav(11025, 8, 1, 100, 4096);
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    write((tag + ".mus").c_str(), mod);
    write((tag + ".wav").c_str(), wav);
    // As the game names them: the folder and the file with backslashes.
    auto gamePath = [&](const char* name) {
        std::u16string p = Utf8ToUtf16(dir + "/" + name);
        for (char16_t& c : p) {
            if (c == u'/') c = u'\\';
        }
        return p;
    };
    hssMusic music;
    hssSound sound;
    EXPECT_TRUE(music.load(gamePath((tag + ".mus").c_str()).c_str()));
    EXPECT_TRUE(sound.load(gamePath((tag + ".wav").c_str()).c_str()));
    EXPECT_GE(speaker.playMusic(music, kGain), 0);
    EXPECT_GE(speaker.playSound(sound, kGain), 0);
    // A ".wav" holding a module, and the reverse, are no effect and no track.
    EXPECT_FALSE(music.load(gamePath((tag + ".wav").c_str()).c_str()));
    EXPECT_FALSE(sound.load(gamePath((tag + ".mus").c_str()).c_str()));
    std::remove((dir + "/" + tag + ".mus").c_str());
    std::remove((dir + "/" + tag + ".wav").c_str());
}

// Modules other than the forge's reach no module reader, and a forge-shaped module with counts
// the player cannot work with is refused before it plays. The first three are shaped after files
// that broke the player: a MOD whose samples run past its end (an invert loop then writes
// through a sample that is not there), an AMF module with speed 0 (a division by zero) and a
// DIGI Booster module with no channels (a tick of no sound, rendered forever with the lock held).
TEST(Music, OnlyForgeShapedModulesLoad) {
    using audio_fixtures::MakeMod;
    using audio_fixtures::XmHeader;
    std::vector<uint8_t> eightChannels = audio_fixtures::MakeProTrackerMod();
    std::memcpy(&eightChannels[1080], "8CHN", 4);
    eightChannels[42] = 0xFF;  // sample 1: 128 KB, far past the end
    eightChannels[43] = 0xFF;
    eightChannels[1084 + 2] = 0x0E;  // row 0, channel 1: invert loop
    eightChannels[1084 + 3] = 0xF1;
    eightChannels.resize(1084 + 64 * 8 * 4);

    std::vector<uint8_t> amf(400, 0);
    std::memcpy(amf.data(), "AMF", 3);
    amf[3] = 14;    // version
    amf[36] = 1;    // samples
    amf[37] = 1;    // orders
    amf[38] = 1;    // tracks
    amf[39] = 4;    // channels
    amf[73] = 0;    // speed
    amf[72] = 125;  // tempo

    std::vector<uint8_t> digi(1700, 0);
    std::memcpy(digi.data(), "DIGI Booster module", 19);
    std::memcpy(&digi[20], "V1.7", 4);
    digi[25] = 0;  // channels
    digi[46] = 0;  // one order

    std::vector<uint8_t> pastTheEnd = MakeMod();
    pastTheEnd.resize(pastTheEnd.size() - 10);  // the sample cut short
    std::vector<uint8_t> tooLong = MakeMod();
    tooLong.resize(kMaxModuleBytes + 1, 0);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"a four-channel MOD", audio_fixtures::MakeProTrackerMod()},
        {"an eight-channel MOD with samples past its end", eightChannels},
        {"an AMF module with speed 0", amf},
        {"a DIGI Booster module with no channels", digi},
        {"no channels", MakeMod(3, XmHeader{.channels = 0})},
        {"33 channels", MakeMod(3, XmHeader{.channels = 33})},
        {"speed 0", MakeMod(3, XmHeader{.speed = 0})},
        {"tempo 0", MakeMod(3, XmHeader{.bpm = 0})},
        {"another version", MakeMod(3, XmHeader{.version = 0x0103})},
        {"a sample past the end", pastTheEnd},
        {"larger than a module may be", tooLong},
    };
    hssMusic music;
    const std::vector<uint8_t> good = MakeMod();
    ASSERT_TRUE(LoadMusicFromMemory(music, good.data(), good.size()));
    ASSERT_TRUE(IsForgeModuleHeader(good.data(), good.size()));
    for (const Case& c : cases) {
        EXPECT_FALSE(IsForgeModuleHeader(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_FALSE(LoadMusicFromMemory(music, c.bytes.data(), c.bytes.size())) << c.what;
    }
    // Every shorter cut of a good module is refused as well.
    for (size_t n = 0; n < good.size(); ++n) ASSERT_FALSE(IsForgeModuleHeader(good.data(), n)) << n;
}

// The largest module the forge could write still plays within bounds: 32 channels at the
// slowest tempo and the lowest rate, then at the fastest tempo and the highest rate.
TEST(Music, ExtremeButValidTempiRenderToTheEnd) {
    using audio_fixtures::XmHeader;
    for (const auto& [rate, header] :
         {std::pair<uint32_t, XmHeader>{8000, XmHeader{.channels = 32, .speed = 31, .bpm = 32}},
          std::pair<uint32_t, XmHeader>{48000, XmHeader{.channels = 32, .speed = 1, .bpm = 255}}}) {
        SetAudioOutputKind(AudioOutputKind::kHeadless);
        hssSpeaker speaker;
        ASSERT_TRUE(speaker.open(rate, 1, true, 1, 10));
        const std::vector<uint8_t> bytes = audio_fixtures::MakeMod(1, header);
        hssMusic music;
        ASSERT_TRUE(LoadMusicFromMemory(music, bytes.data(), bytes.size()));
        ASSERT_GE(speaker.playMusic(music, kGain), 0);
        std::vector<int16_t> out(2 * 512);
        int blocks = 0;
        while (speaker.playingChannelMusics() > 0 && blocks < 100000) {
            RenderSpeakerOutput(speaker, out.data(), 512);
            ++blocks;
        }
        EXPECT_EQ(speaker.playingChannelMusics(), 0u) << rate;
        // Two rows: 2 x 31 ticks of 78 ms at the slowest, 2 ticks of 9.8 ms at the fastest.
        const double seconds = 2.0 * header.speed * 2.5 / header.bpm;
        EXPECT_NEAR(blocks * 512.0 / rate, seconds, 0.2) << rate;
    }
}

// A track loaded from a file is kept in the player's form only, its file mapped: a second copy
// (the track sounding twice at once) is parsed from the file's pages again. A file replaced
// since still gives the track that was loaded; one cut short in place gives no second copy, and
// no bus error.
TEST(Music, ATrackFromAFileSoundsTwiceAtOnceFromItsFile) {
    SetAudioOutputKind(AudioOutputKind::kHeadless);
    const std::string host = testing::TempDir() + "/kovrane_twice_" + std::to_string(::getpid()) + ".mus";
    std::u16string path = Utf8ToUtf16(host);
    for (char16_t& c : path)
        if (c == u'/') c = u'\\';
    const std::vector<uint8_t> mod = audio_fixtures::MakeMod();
    auto write = [](const std::string& name, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen(name.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    enum class Change { kNone, kReplaced, kCutShort };
    for (const Change change : {Change::kNone, Change::kReplaced, Change::kCutShort}) {
        SCOPED_TRACE(static_cast<int>(change));
        hssSpeaker speaker;
        ASSERT_TRUE(speaker.open(22050, 10, true, 10, 10));
        write(host, mod);
        hssMusic music;
        ASSERT_TRUE(music.load(path.c_str()));
        std::vector<int16_t> once(2 * 2048);
        ASSERT_GE(speaker.playMusic(music, kGain), 0);
        RenderSpeakerOutput(speaker, once.data(), 2048);
        speaker.stopMusics();

        if (change == Change::kReplaced) {
            write(host + ".new", std::vector<uint8_t>(mod.size(), 0x55));
            ASSERT_EQ(std::rename((host + ".new").c_str(), host.c_str()), 0);
        } else if (change == Change::kCutShort) {
            ASSERT_EQ(::truncate(host.c_str(), 100), 0);
        }
        const uint64_t parses = MusicParseCount();
        ASSERT_GE(speaker.playMusic(music, kGain), 0);
        const int second = speaker.playMusic(music, kGain);
        std::vector<int16_t> twice(2 * 2048);
        RenderSpeakerOutput(speaker, twice.data(), 2048);
        if (change == Change::kCutShort) {
            EXPECT_EQ(second, -1);
            EXPECT_EQ(twice, once) << "the first copy plays on alone";
        } else {
            EXPECT_GE(second, 0);
            EXPECT_EQ(MusicParseCount(), parses + 1);
            for (size_t i = 0; i < once.size(); ++i)
                ASSERT_EQ(twice[i], std::clamp(2 * once[i], INT16_MIN, INT16_MAX)) << "value " << i;
        }
        std::remove(host.c_str());
    }
}
