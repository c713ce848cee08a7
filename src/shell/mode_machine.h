// The mode machine and the frame loop: the screens of the game as mode values, the entry work of
// every mode, the frame-time rules, the menu camera and the presentation of the back buffer.
#pragma once

#include <cstdint>

#include "platform/game.h"
#include "platform/rasterizer.h"

// The screens of the game. No mode has the value 2, 3 or 19; a value without entry or frame work
// shows only the hint dialogs and the caption until another mode is requested.
enum GameMode : int32_t {
    kModePlanetBattle = 0,
    kModeSpace = 1,
    kModeSpaceShop = 4,
    kModeControls = 5,
    kModeMainMenu = 6,
    kModeNewGame = 7,
    kModeSaveGame = 8,
    kModeLoadGame = 9,
    kModeOptions = 10,
    kModeNameEntry = 11,
    kModeInstructions = 12,
    kModeCredits = 13,
    kModeHallOfFame = 14,
    kModeQuit = 15,
    kModeLandingScene = 16,
    kModePreamble = 17,
    kModeBriefing = 18,
    kModeOutro = 20,
};

// The requested mode: any screen leaves by writing another value here.
extern GameMode g_mode;
// The mode whose entry work has run; while InitMode runs it still holds the mode being left.
extern GameMode g_activeMode;
// The mode that was active before the last change (the controls, save and load screens return
// to it).
extern GameMode g_prevMode;

// GetTimeMs when the last frame was taken; 0 before the first.
extern uint32_t g_lastFrameTick;
// Counts the passes that take a frame; -1 on every entry to space flight. Staggered work tests
// its bits ("g_frameCounter & 5" is 0 in two frames of eight).
extern int32_t g_frameCounter;
// Seconds since the current mode was entered.
extern float g_sceneTime;
// A panel that stops the game is open: frames run with frame time 0.
extern uint8_t g_paused;
// Seconds since space flight was entered, counted up to 2: the game speeds up from rest.
extern float g_spaceTimeRamp;
// Stylus presses are handled once the main menu has been entered for the first time.
extern uint8_t g_inputEnabled;
// The automatic save of a battle's start is reloaded at the next entry to space flight.
extern uint8_t g_loadTempSave;

// The display (drawing context) used for this frame.
extern Rasterizer* g_display;
// The back buffer has been presented and must be re-acquired before anything is drawn.
extern uint8_t g_framePresented;

// The one camera: the world point at the screen's top-left corner, and where the menu camera
// glides to.
extern float g_cameraX;
extern float g_cameraY;
extern float g_cameraTargetX;
extern float g_cameraTargetY;

// The frames-per-second ring of tick counts and the DrawFps calls since the last resume.
extern uint32_t g_fpsTicks[16];
extern int32_t g_fpsCount;

// The shortest time between two frames and the longest step one frame may advance, in seconds.
constexpr float kMinFrameTime = 0.03f;
constexpr float kMaxFrameTime = 0.1f;

// The entry work of a mode; called by the frame loop when it first sees the mode in g_mode.
void InitMode(GameMode mode);
// With --trace: the start-up's loading is done (called at the end of the loader). Its time counts
// toward "start-up to the menu", with the mode entries up to the first main menu; the film played
// in between does not.
void TraceStartupLoaded();
// One glide step of the menu camera toward its target (independent of the frame time).
void UpdateMenuCamera();
// The frames-per-second number in the top-right corner.
void DrawFps(Rasterizer* display);

// g_display = the game's display, re-acquired (render target and clip back to the back buffer).
void RefreshDisplay(Game* game);
// Re-acquires the back buffer when the last frame was presented.
void ReacquireBackBuffer();
// Presents the back buffer once; nothing when it has been presented already.
void PresentFrame();
