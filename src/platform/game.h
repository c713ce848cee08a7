// The game base class of the kit: window and display, the message loop, activation, key and
// stylus events, presenting the back buffer. The game derives its one game object from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/key_list.h"
#include "platform/launch_options.h"
#include "platform/rasterizer.h"
#include "platform/surface.h"

class GameBackend;

class Game {
public:
    static constexpr int32_t kScreenWidth = 240;
    static constexpr int32_t kScreenHeight = 320;

    Game();
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Makes the options of this run current and sets the program folder (--data DIR or the
    // executable's folder). Run does it too; the entry calls it before building the game object,
    // whose constructor already reads files.
    static void ApplyLaunchOptions(const LaunchOptions& options);

    // Creates window (or headless runner) and display, calls GameInit once, then loops: waiting
    // messages first, else one GameLoop; while suspended it rests 500 ms a pass. Returns the
    // process exit status: 0 when the game quit or the passes are done, 1 when the window, the
    // display or GameInit failed, 2 for an unusable input script.
    int Run(const LaunchOptions& options);

    // Calls GameEnd, destroys display and window; the loop ends. Drawing memory stays valid until
    // Run returns, so a handler that still draws in the same pass touches nothing freed.
    void Shutdown();

    // Re-acquires the back buffer: render target back to it, clip to the whole screen. nullptr
    // before Run has built the display.
    Rasterizer* GetDisplay();
    // Shows the whole back buffer. Its pixels stay as they are for the next GetDisplay.
    void Present();

    // The hardware key list of this device.
    KeyList GetKeyList() const;

    void SetCaption(const std::u16string& caption) { m_caption = caption; }
    void SetOrientation(int32_t orientation) { m_orientation = orientation; }
    const std::u16string& GetCaption() const { return m_caption; }
    bool IsSuspended() const { return m_suspended; }

    // What the game overrides.
    virtual void GameSuspend() {}
    virtual void GameResume() {}
    virtual bool GameInit() { return true; }
    virtual void GameEnd() {}
    virtual void GameLoop() {}
    virtual void ButtonDown(int32_t /*key*/) {}
    virtual void ButtonUp(int32_t /*key*/) {}
    virtual void StylusDown(int32_t /*x*/, int32_t /*y*/) {}
    virtual void StylusMove(int32_t /*x*/, int32_t /*y*/) {}
    virtual void StylusUp(int32_t /*x*/, int32_t /*y*/) {}
    // The player closed the window. By default the loop ends at once; a game that has its own
    // quit sequence (settings saved, crash marker removed) runs that instead.
    virtual void GameCloseRequested() { Shutdown(); }

    // Kit side, for the backends.
    Surface& BackBuffer() { return m_backBuffer; }
    void SetSuspended(bool suspended);  // calls GameSuspend / GameResume on a change
    bool IsShutDown() const { return m_shutDown; }

private:
    void CloseBackend();

    std::u16string m_caption;
    int32_t m_orientation = 0;
    bool m_suspended = false;
    bool m_shutDown = false;
    Surface m_backBuffer;
    std::unique_ptr<Rasterizer> m_display;
    std::unique_ptr<GameBackend> m_backend;
};
