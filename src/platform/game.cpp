/*
 * Runs the game from launch to exit status. Run opens a headless or SDL backend, allocates the
 * back buffer, wraps it in a rasterizer and calls GameInit, then loops until Shutdown or the
 * backend asks to quit. The game draws through GetDisplay into the back buffer, and Present hands
 * that buffer to the backend.
 */
#include "platform/game.h"

#include "platform/files.h"
#include "platform/game_backend.h"

Game::Game() = default;

Game::~Game() {
    CloseBackend();
}

void Game::ApplyLaunchOptions(const LaunchOptions& options) {
    SetLaunchOptions(options);
    // Must come before GameInit, since the game's file paths start from this folder.
    SetProgramFolder(options.dataDir.empty() ? GetExecutableFolder() : options.dataDir);
}

int Game::Run(const LaunchOptions& options) {
    ApplyLaunchOptions(options);
    m_shutDown = false;
    m_suspended = false;

    m_backend = options.headless ? CreateHeadlessBackend() : CreateSdlBackend();
    switch (m_backend->Open(*this, options)) {
        case GameBackend::OpenResult::kOk:
            break;
        case GameBackend::OpenResult::kWindowFailed:
            m_backend.reset();
            ShowMessageBox(u"Fatal Error", u"Window creation failed");
            return 1;
        case GameBackend::OpenResult::kDisplayFailed:
            m_backend.reset();
            ShowMessageBox(u"Fatal Error", u"Game::Init() failed");
            return 1;
        case GameBackend::OpenResult::kBadInput:
            m_backend.reset();
            // Bad input returns 2 with no message box; the other failures here return 1.
            return 2;
    }
    if (!m_backBuffer.AllocatePixels(kScreenWidth, kScreenHeight)) {
        CloseBackend();
        ShowMessageBox(u"Fatal Error", u"Game::Init() failed");
        return 1;
    }
    // The rasterizer keeps a pointer to m_backBuffer, so CloseBackend drops it before the pixels.
    m_display = std::make_unique<Rasterizer>(&m_backBuffer);

    if (!GameInit()) {
        CloseBackend();
        return 1;
    }
    // The window may have gone on opening while the game loaded; a game that cannot be shown
    // ends as it would on quitting.
    const GameBackend::OpenResult opened = m_backend->FinishOpening();
    if (opened != GameBackend::OpenResult::kOk) {
        GameEnd();
        CloseBackend();
        ShowMessageBox(u"Fatal Error", opened == GameBackend::OpenResult::kWindowFailed
                                           ? u"Window creation failed"
                                           : u"Game::Init() failed");
        return 1;
    }

    // Waiting events first; only when none waits does the game get a pass.
    while (!m_shutDown && !m_backend->QuitRequested()) {
        if (m_backend->DispatchEvent(*this)) continue;
        // DispatchEvent may end the game even when it returns false, so both conditions are
        // checked again before a pass.
        if (m_shutDown || m_backend->QuitRequested()) break;
        if (m_suspended) {
            m_backend->RestWhileSuspended(*this);
            continue;
        }
        if (!m_backend->BeginPass(*this)) break;
        GameLoop();
        m_backend->EndPass(*this);
    }

    // Read first, because CloseBackend destroys the backend.
    const int status = m_backend->ExitStatus();
    CloseBackend();
    return status;
}

void Game::CloseBackend() {
    if (m_backend) m_backend->Close();
    m_backend.reset();
    m_display.reset();
    m_backBuffer.ReleasePixels();
}

void Game::Shutdown() {
    if (m_shutDown) return;
    // Set before GameEnd, so a nested Shutdown returns at once and Present does nothing.
    m_shutDown = true;
    GameEnd();
    // The window goes now; the drawing memory lives until Run returns (see the header).
    if (m_backend) m_backend->Close();
}

Rasterizer* Game::GetDisplay() {
    if (!m_display) return nullptr;
    m_display->ResetToBackBuffer();
    return m_display.get();
}

void Game::Present() {
    if (m_backend && !m_shutDown && m_backBuffer.m_pixels) m_backend->Present(m_backBuffer);
}

KeyList Game::GetKeyList() const {
    return BuildKeyList();
}

void Game::SetSuspended(bool suspended) {
    // Repeated notices are dropped, so GameSuspend and GameResume alternate.
    if (suspended == m_suspended) return;
    m_suspended = suspended;
    if (suspended) {
        GameSuspend();
    } else {
        GameResume();
    }
}
