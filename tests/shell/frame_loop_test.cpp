// The frame-time rules of the loop, driven by the virtual clock.
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using shell_test::ShellFixture;

// The preamble adds the frame time to g_sceneTime and has no entry work once active, so it
// shows the dt each pass hands to the mode.
class FrameLoopTest : public ShellFixture {
  protected:
    FrameLoopTest() {
        g_mode = g_activeMode = kModePreamble;
        Pass(0);  // takes the first frame tick
        g_sceneTime = 0.0f;
        g_caption.m_timer = 0.0f;
    }
};

TEST_F(FrameLoopTest, APassBeforeThirtyMillisecondsDoesNothing) {
    const uint32_t lastTick = g_lastFrameTick;
    const int32_t frames = g_frameCounter;
    Pass(10);
    EXPECT_EQ(g_framePresented, 0) << "nothing presented";
    EXPECT_EQ(g_sceneTime, 0.0f) << "the mode did not run";
    EXPECT_EQ(g_lastFrameTick, lastTick) << "the next pass measures from the same tick";
    Pass(19);
    EXPECT_EQ(g_framePresented, 0);
    Pass(1);  // 30 ms since the last frame
    EXPECT_EQ(g_framePresented, 1);
    EXPECT_FLOAT_EQ(g_sceneTime, 0.03f);
    EXPECT_EQ(g_lastFrameTick, lastTick + 30);
    // Only the pass that took a frame counts, however many polled in between.
    EXPECT_EQ(g_frameCounter, frames + 1);
}

TEST_F(FrameLoopTest, FrameCounterCountsTheFramesTakenWhateverThePollRate) {
    // The loop is polled every 1, 7 or 33 ms for 330 ms; the counter follows the frames taken,
    // never the polls.
    for (const uint32_t step : {1u, 7u, 33u}) {
        const int32_t start = g_frameCounter;
        int32_t framesTaken = 0;
        for (uint32_t elapsed = 0; elapsed < 330; elapsed += step) {
            Pass(step);
            framesTaken += g_framePresented;
        }
        EXPECT_EQ(g_frameCounter - start, framesTaken) << "polled every " << step << " ms";
        if (step == 1) {
            EXPECT_EQ(framesTaken, 11);  // one frame every 30 ms
        }
    }
}

TEST_F(FrameLoopTest, ALongStallAdvancesTheGameByAtMostATenthOfASecond) {
    Pass(5000);
    EXPECT_EQ(g_sceneTime, 0.1f);
    g_sceneTime = 0.0f;
    Pass(100);
    EXPECT_EQ(g_sceneTime, 0.1f);
    g_sceneTime = 0.0f;
    Pass(45);
    EXPECT_FLOAT_EQ(g_sceneTime, 0.045f);
}

TEST_F(FrameLoopTest, PausedPassesRunTheModeStandingStillWhileCaptionAndDialogsRunOn) {
    g_hintDialogs[3].Open(10, 10, 100, 85, u"");
    g_paused = 1;
    for (int i = 0; i < 4; ++i) Pass(1);  // every paused pass takes a frame
    EXPECT_EQ(g_sceneTime, 0.0f);
    EXPECT_FLOAT_EQ(g_caption.m_timer, 4 * 0.025f);
    EXPECT_FLOAT_EQ(g_hintDialogs[3].m_age, 4 * 0.01f);
    EXPECT_EQ(g_framePresented, 1);
}

TEST_F(FrameLoopTest, AnOpenDialogStopsTheGameButNotItself) {
    g_hintDialogs[0].Open(10, 10, 100, 85, u"");
    Pass(40);
    EXPECT_EQ(g_sceneTime, 0.0f);
    EXPECT_FLOAT_EQ(g_hintDialogs[0].m_age, 0.04f);
    EXPECT_FLOAT_EQ(g_caption.m_timer, 0.025f);
    g_hintDialogs[0].Close();
    Pass(40);
    EXPECT_FLOAT_EQ(g_sceneTime, 0.04f);
}

TEST_F(FrameLoopTest, SpaceFlightRampsTheFrameTimeUpOverTwoSeconds) {
    g_mode = g_activeMode = kModeSpace;
    g_spaceTimeRamp = 0.0f;
    g_campaignWon = 1;  // the victory clock shows the scaled frame time
    g_victoryTime = 0.0f;
    Pass(50);
    EXPECT_FLOAT_EQ(g_spaceTimeRamp, 0.05f);
    EXPECT_FLOAT_EQ(g_victoryTime, 0.00125f);
    EXPECT_FLOAT_EQ(g_caption.m_timer, 0.00125f) << "the caption runs on the scaled time";

    g_spaceTimeRamp = 2.0f;
    g_victoryTime = 0.0f;
    Pass(50);
    EXPECT_FLOAT_EQ(g_victoryTime, 0.05f);
    EXPECT_EQ(g_spaceTimeRamp, 2.0f);
}

TEST_F(FrameLoopTest, QuitPresentsOnceAndShutsTheKitDown) {
    g_mode = kModeQuit;
    Pass(10);  // the entry work runs even in a pass that then ends early
    EXPECT_EQ(g_activeMode, kModeQuit);
    EXPECT_FALSE(m_app.IsShutDown());
    Pass(20);
    EXPECT_TRUE(m_app.IsShutDown());
}

}  // namespace
