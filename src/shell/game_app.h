// The one game object on the kit, its life cycle and the program folder every file name starts
// from: start-up, the crash marker, the log file, suspend and resume.
#pragma once

#include <cstdint>
#include <string>

#include "platform/game.h"

// The game object. It holds no state of its own: all game state is global.
class GameApp : public Game {
  public:
    GameApp();
    ~GameApp() override = default;

    void GameSuspend() override;
    void GameResume() override;
    bool GameInit() override;
    void GameEnd() override;
    void GameLoop() override;
    void ButtonDown(int32_t key) override;
    void ButtonUp(int32_t key) override;
    void StylusDown(int32_t x, int32_t y) override;
    void StylusMove(int32_t x, int32_t y) override;
    void StylusUp(int32_t x, int32_t y) override;
    // Closing the window quits the way QUIT does: marker removed, settings saved.
    void GameCloseRequested() override;
};

// The game object, for code that must fetch the display again (set before the kit runs).
extern Game* g_game;

// The handheld held the folder in 260 units; desktop folders run deeper, and a folder cut short
// would put the game's files beside it under wrong names, so the buffer holds any host path.
constexpr int32_t kProgramFolderUnits = 4096;
// The folder of the program file in the game's convention, ending with its backslash.
extern char16_t g_programFolder[kProgramFolderUnits];

// The screen is 480 or 640 pixels wide: stylus points arrive doubled and are halved.
extern uint8_t g_vga;
// The crash marker of an earlier run was still there at start-up (that run never quit).
extern uint8_t g_crashDetected;
// "suspended.kv" exists (refreshed on every entry to the main menu).
extern uint8_t g_suspendedGameExists;

// g_programFolder + name, the way every file of the game is named.
std::u16string ProgramFilePath(const char16_t* name);
// Keeps the program file's folder, up to and including its last backslash.
void InitProgramFolder();
// Deletes g_programFolder + name; true when a file was there and is gone.
bool DeleteProgramFile(const char16_t* name);
// Creates (or truncates) g_programFolder + name holding the 32-bit integer 1.
void WriteMarkerFile(const char16_t* name);
// g_suspendedGameExists = whether "suspended.kv" can be opened for reading.
void CheckSuspendedGame();
// Creates "log.dat" afresh with its one line.
void StartLog();
// The progress messages name the steps; nothing reads them, so they are not written.
void Log(const char* text);
void LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
