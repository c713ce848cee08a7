// What Game::Run needs of a backend: a window with its event queue and a way to show the back
// buffer (SDL), or the headless runner (virtual clock, input script, PNG shots).
#pragma once

#include <memory>

#include "platform/launch_options.h"
#include "platform/surface.h"

class Game;

class GameBackend {
  public:
    virtual ~GameBackend() = default;

    enum class OpenResult {
        kOk,
        kWindowFailed,   // no window: "Window creation failed"
        kDisplayFailed,  // a window but nothing to draw into it: "Game::Init() failed"
        kBadInput,       // the headless input script is unusable (already reported)
    };
    // Starts the window (or readies the runner) before GameInit. A window may go on opening
    // while the game loads; FinishOpening waits for it and tells how it went (Game::Run calls it
    // after GameInit; the backend's own calls below do it first as well).
    virtual OpenResult Open(Game& game, const LaunchOptions& options) = 0;
    virtual OpenResult FinishOpening() { return OpenResult::kOk; }

    // Delivers one waiting event to the game; false when none waits.
    virtual bool DispatchEvent(Game& game) = 0;
    // No event waits and the program is suspended: rest about 500 ms (no GameLoop).
    virtual void RestWhileSuspended(Game& game) = 0;
    // Around one GameLoop call. BeginPass returns false when the run is over.
    virtual bool BeginPass(Game& game) = 0;
    virtual void EndPass(Game& game) = 0;
    // The quit message arrived (window closed, passes done).
    virtual bool QuitRequested() const = 0;

    // Shows the whole back buffer; the backend keeps what it needs of it.
    virtual void Present(const Surface& backBuffer) = 0;
    // Destroys the window; the backend stays usable for QuitRequested and ExitStatus.
    virtual void Close() = 0;

    // The process exit status of a run that got through Open.
    virtual int ExitStatus() const { return 0; }
};

std::unique_ptr<GameBackend> CreateSdlBackend();
// Waits for a window still opening (nothing when none is): for SDL calls made outside the
// backend while the game loads, such as a message box.
void FinishOpeningWindow();
std::unique_ptr<GameBackend> CreateHeadlessBackend();
