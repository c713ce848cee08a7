#include "platform/game.h"

// Placeholder: the window and headless backends land with the kit's loop.
class GameBackend {};

Game::Game() = default;
Game::~Game() = default;
int Game::Run(const LaunchOptions& options) {
    SetLaunchOptions(options);
    return 0;
}
void Game::Shutdown() { m_shutDown = true; }
Rasterizer* Game::GetDisplay() { return m_display.get(); }
void Game::Present() {}
KeyList Game::GetKeyList() const { return BuildKeyList(); }
void Game::SetSuspended(bool suspended) { m_suspended = suspended; }
