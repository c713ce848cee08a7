// A game object over an off-screen back buffer and the virtual clock, with the shell's state
// put back to its start values, so that single loop passes and events can be driven by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "battle/battle_outcome.h"
#include "frontend/caption.h"
#include "frontend/hint_dialogs.h"
#include "frontend/hint_triggers.h"
#include "frontend/key_bindings.h"
#include "platform/clock.h"
#include "platform/launch_options.h"
#include "platform/rasterizer.h"
#include "platform/surface.h"
#include "platform/temp_folder.h"
#include "program_folder.h"
#include "shell/game_app.h"
#include "shell/input.h"
#include "shell/mode_machine.h"

namespace shell_test {

// The shell's globals at their start values, the clock virtual and the game paths in a fresh
// folder.
inline void ResetShellState(const TempFolder& folder) {
    LaunchOptions options;
    options.headless = true;  // message boxes go to stderr only
    SetLaunchOptions(options);
    UseVirtualClock(1000);

    test_support::PointProgramFolderAt(folder.GamePath(""));

    g_mode = kModePreamble;
    g_activeMode = kModePreamble;
    g_prevMode = kModePreamble;
    g_lastFrameTick = 0;
    g_frameCounter = 0;
    g_sceneTime = 0.0f;
    g_paused = 0;
    g_spaceTimeRamp = 0.0f;
    g_inputEnabled = 0;
    g_loadTempSave = 0;
    g_framePresented = 0;
    g_cameraX = g_cameraY = g_cameraTargetX = g_cameraTargetY = 0.0f;
    g_vga = 0;
    g_crashDetected = 0;
    g_stylusX = 120;
    g_stylusY = 160;
    g_firePrimary = g_fireSecondary = g_reverse = g_strafeLeft = g_strafeRight = 0;
    g_caption = Caption();
    for (HintDialog& dialog : g_hintDialogs) dialog = HintDialog();
    g_hintTimer = 0.0f;
    g_campaignWon = 0;
    g_victoryTime = 0.0f;
    g_planetWon = g_planetLost = 0;
    g_keyCaptureActive = 0;
    ResetKeyboardToDefault();
}

class ShellFixture : public ::testing::Test {
  protected:
    ShellFixture() {
        m_backBuffer.AllocatePixels(Game::kScreenWidth, Game::kScreenHeight);
        m_display = std::make_unique<Rasterizer>(&m_backBuffer);
        ResetShellState(m_folder);
        g_game = nullptr;  // presenting only marks the frame as shown
        g_display = m_display.get();
    }
    ~ShellFixture() override { g_display = nullptr; }

    // One loop pass, ms after the previous one.
    void Pass(uint32_t ms) {
        AdvanceVirtualClock(ms);
        m_app.GameLoop();
    }

    // A pass whose entry work may report missing pictures: their lines are kept out of the log.
    void QuietPass(uint32_t ms) {
        testing::internal::CaptureStderr();
        Pass(ms);
        m_stderr = testing::internal::GetCapturedStderr();
    }

    TempFolder m_folder;
    Surface m_backBuffer;
    std::unique_ptr<Rasterizer> m_display;
    GameApp m_app;
    std::string m_stderr;
};

}  // namespace shell_test
