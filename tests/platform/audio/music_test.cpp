#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fixtures.h"
#include "platform/audio/hss_audio.h"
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
        {"truncated in the pattern", std::vector<uint8_t>(mod.begin(), mod.begin() + 1384)},
        {"header only", std::vector<uint8_t>(mod.begin(), mod.begin() + 600)},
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
