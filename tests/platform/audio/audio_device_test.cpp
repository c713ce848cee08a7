// The windowed game's sound output on a machine with no sound device: one line of our own on
// stderr and nothing from the sound libraries, and the game plays on in silence.
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/hss_audio.h"
#include "platform/audio/mixer.h"
#include "platform/scoped_env.h"

TEST(AudioDevice, NoSoundDeviceIsSaidOnceAndTheLibrariesKeepQuiet) {
    // ALSA asked for a card no machine has: the library complains on stderr while SDL looks for a
    // device, then the open fails.
    ScopedEnv ci("CI", nullptr);  // CI never opens a device
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnv card("ALSA_CARD", "97");
    ScopedEnv pcmCard("ALSA_PCM_CARD", "97");

    SetAudioOutputKind(AudioOutputKind::kDevice);
    testing::internal::CaptureStderr();
    {
        hssSpeaker first;
        ASSERT_TRUE(first.open(22050, 10, true, 10, 10));
        hssSpeaker second;  // a second open says nothing more
        ASSERT_TRUE(second.open(22050, 10, true, 10, 10));
        EXPECT_EQ(first.playingChannelMusics(), 0u) << "the silent output still runs the mixer";
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    SetAudioOutputKind(AudioOutputKind::kHeadless);
    // A machine whose ALSA default is a sound server ignores the card and plays.
    if (errors.find("no sound device") == std::string::npos)
        GTEST_SKIP() << "a sound device opened: " << errors;
    EXPECT_EQ(errors, "no sound device: playing without sound\n");
}

TEST(AudioDevice, ADeviceAskedForWhileTheWindowOpensOpensOnRelease) {
    ScopedEnv ci("CI", nullptr);
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnv card("ALSA_CARD", "97");
    ScopedEnv pcmCard("ALSA_PCM_CARD", "97");
    SetAudioOutputKind(AudioOutputKind::kDevice);
    Mixer mixer(22050, 4, true, 2);

    HoldSoundDevices();
    std::unique_ptr<AudioOutput> gone = AudioOutput::Open(&mixer, 10);
    std::unique_ptr<AudioOutput> kept = AudioOutput::Open(&mixer, 10);
    EXPECT_EQ(kept->GetKind(), AudioOutput::Kind::kHeldDevice);
    gone.reset();  // closed while held: the release must not reach it
    testing::internal::CaptureStderr();
    ReleaseSoundDevices();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(kept->GetKind(), AudioOutput::Kind::kHeldDevice);

    // Once released, a device is opened when asked for.
    std::unique_ptr<AudioOutput> later = AudioOutput::Open(&mixer, 10);
    EXPECT_NE(later->GetKind(), AudioOutput::Kind::kHeldDevice);
    kept.reset();
    later.reset();
    SetAudioOutputKind(AudioOutputKind::kHeadless);
}
