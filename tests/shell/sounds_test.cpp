/*
 * Checks sound loading by playing the result: on the headless speaker a play call returns 0 or
 * more for an object that holds data and -1 for an empty one. Each test writes the few files it
 * needs under the folders the constructor creates, then loads either single objects or the whole
 * set. The speaker is global, so the fixture opens it before each test and stops and closes it
 * afterwards.
 */
#include "shell/sounds.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fixtures.h"
#include "resource_fixture.h"

namespace {

using namespace test_resources;

class SoundsTest : public ::testing::Test {
  protected:
    SoundsTest() {
        SetAudioOutputKind(AudioOutputKind::kHeadless);
        g_speaker.open(22050, 10, true, 10, 10);
        std::filesystem::create_directories(m_folder.Folder().HostPath("sound"));
        std::filesystem::create_directories(m_folder.Folder().HostPath("music"));
    }
    ~SoundsTest() override {
        g_speaker.stopMusics();
        g_speaker.stopSounds();
        g_speaker.close();
    }
    ProgramFolder m_folder;
};

TEST_F(SoundsTest, LoadingNoNameReleasesTheObject) {
    m_folder.Folder().Write("sound/a.wav", audio_fixtures::MakeWav(22050, 16, 1, 100, 1000));
    hssSound sound;
    EXPECT_TRUE(LoadSound(sound, u"sound\\a.wav"));
    EXPECT_GE(g_speaker.playSound(sound, hssSpeaker::kUnityGain), 0);
    // The same object has just loaded and played, so the -1 below can only mean that the null name
    // emptied it.
    EXPECT_FALSE(LoadSound(sound, nullptr));
    EXPECT_EQ(g_speaker.playSound(sound, hssSpeaker::kUnityGain), -1);

    m_folder.Folder().Write("music/m.mus", audio_fixtures::MakeMod());
    hssMusic music;
    EXPECT_TRUE(LoadMusic(music, u"music\\m.mus"));
    EXPECT_FALSE(LoadMusic(music, nullptr));
    EXPECT_EQ(g_speaker.playMusic(music, hssSpeaker::kUnityGain), -1);
}

TEST_F(SoundsTest, TheSpaceTracksAlternateBetweenTheTwoNumbersWithEveryLoad) {
    // Only the second pair exists, so exactly one of two loads in a row finds its tracks.
    m_folder.Folder().Write("music/space02_intro.mus", audio_fixtures::MakeMod());
    m_folder.Folder().Write("music/space02_cycle.mus", audio_fixtures::MakeMod());
    m_folder.Folder().Write("music/menu.mus", audio_fixtures::MakeMod());
    m_folder.Folder().Write("sound/explos_01.wav", audio_fixtures::MakeWav(22050, 8, 1, 100, 1000));
    bool found[2];
    // The test doesn't fix which number the first load takes. If it is the absent first pair,
    // found becomes {false, true}, otherwise {true, false}; both orders pass.
    for (bool& f : found) {
        LoadSoundsAndMusic();
        const int intro = g_speaker.playMusic(g_spaceMusic[0], hssSpeaker::kUnityGain);
        const int cycle = g_speaker.playMusic(g_spaceMusic[1], hssSpeaker::kUnityGain);
        // Intro and cycle must come from the same pair, so they are found or missed together.
        EXPECT_EQ(intro >= 0, cycle >= 0);
        f = intro >= 0;
        g_speaker.stopMusics();
    }
    EXPECT_NE(found[0], found[1]);
    EXPECT_GE(g_speaker.playMusic(g_menuMusic, hssSpeaker::kUnityGain), 0);
    EXPECT_GE(g_speaker.playSound(g_explosionSounds[0], hssSpeaker::kUnityGain), 0);
    // Only explos_01 was written, so slot 1 stays empty while slot 0 plays: one absent file
    // doesn't stop the others from loading.
    EXPECT_EQ(g_speaker.playSound(g_explosionSounds[1], hssSpeaker::kUnityGain), -1);
}

}  // namespace
