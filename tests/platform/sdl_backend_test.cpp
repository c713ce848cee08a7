// The windowed backend over SDL's dummy video and audio drivers: the game loads while the window
// opens, and a window that cannot open still ends the run cleanly once the loading is done.
#include <gtest/gtest.h>

#include "platform/game.h"
#include "platform/launch_options.h"
#include "platform/scoped_env.h"

namespace {
class ProbeGame : public Game {
  public:
    bool GameInit() override {
        // Frames presented while the window may still be opening.
        for (uint16_t colour : {uint16_t{0x001F}, uint16_t{0xF800}}) {
            GetDisplay()->Clear(colour);
            Present();
        }
        initDone = true;
        return true;
    }
    void GameLoop() override {
        GetDisplay()->Clear(0x07E0);
        Present();
        if (++passes == 3) Shutdown();
    }
    void GameEnd() override { ++ends; }

    bool initDone = false;
    int passes = 0;
    int ends = 0;
};

// A run makes its options the current ones (a windowed run's message boxes are real boxes);
// the tests after these get back what they had.
class SdlBackend : public testing::Test {
  protected:
    void TearDown() override { SetLaunchOptions(m_saved); }

  private:
    LaunchOptions m_saved = GetLaunchOptions();
};
}  // namespace

TEST_F(SdlBackend, TheGameLoadsWhileTheWindowOpensAndPlaysOnceItIsUp) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    LaunchOptions options;
    options.scale = 1;
    ProbeGame game;
    EXPECT_EQ(game.Run(options), 0);
    EXPECT_TRUE(game.initDone);
    EXPECT_EQ(game.passes, 3);
    EXPECT_EQ(game.ends, 1);
}

TEST_F(SdlBackend, AWindowThatCannotOpenEndsTheRunAfterTheLoading) {
    ScopedEnv video("SDL_VIDEODRIVER", "no-such-driver");
    ScopedEnv ci("CI", "true");  // the "Window creation failed" box would wait for a click
    LaunchOptions options;
    ProbeGame game;
    testing::internal::CaptureStderr();
    EXPECT_EQ(game.Run(options), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(game.initDone);
    EXPECT_EQ(game.passes, 0);
    EXPECT_EQ(game.ends, 1) << "the loaded game is told it ends";
    EXPECT_NE(errors.find("Window creation failed"), std::string::npos) << errors;
}
