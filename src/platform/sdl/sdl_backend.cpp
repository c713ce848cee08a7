// The windowed backend: the 240 x 320 back buffer in an SDL window scaled by a whole factor,
// the left mouse button as the stylus, the keyboard as the handheld's keys and the window focus
// as the program's activation.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/audio/audio_device.h"
#include "platform/files.h"
#include "platform/game.h"
#include "platform/game_backend.h"
#include "platform/key_list.h"

namespace {
// Room left for the window's title bar and frame when the scale is chosen for the desktop.
constexpr int kDecorationAllowance = 48;
constexpr int kMinimumScale = 2;
// How long a suspended program rests between looks at its events.
constexpr Uint32 kSuspendedRestMs = 500;

// The keyboard row that stands for the handheld's keys; by position, so any layout works.
int32_t KeyCodeFor(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_UP:
            return kKeyCodeUp;
        case SDL_SCANCODE_DOWN:
            return kKeyCodeDown;
        case SDL_SCANCODE_LEFT:
            return kKeyCodeLeft;
        case SDL_SCANCODE_RIGHT:
            return kKeyCodeRight;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return kKeyCodeAct;
        case SDL_SCANCODE_1:
            return kKeyCodeApp1;
        case SDL_SCANCODE_2:
            return kKeyCodeApp2;
        case SDL_SCANCODE_3:
            return kKeyCodeApp3;
        case SDL_SCANCODE_4:
            return kKeyCodeApp4;
        case SDL_SCANCODE_5:
            return kKeyCodeApp5;
        case SDL_SCANCODE_6:
            return kKeyCodeApp6;
        case SDL_SCANCODE_7:
            return kKeyCodeApp6 + 1;
        case SDL_SCANCODE_8:
            return kKeyCodeApp6 + 2;
        case SDL_SCANCODE_9:
            return kKeyCodeApp6 + 3;
        case SDL_SCANCODE_0:
            return kKeyCodeApp6 + 4;
        case SDL_SCANCODE_MINUS:
            return kKeyCodeApp6 + 5;
        default:
            return 0;
    }
}

int ScaleForDesktop() {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return kMinimumScale;
    const int fit =
        std::min(bounds.w / Game::kScreenWidth, (bounds.h - kDecorationAllowance) / Game::kScreenHeight);
    return std::max(fit, kMinimumScale);
}

class SdlBackend : public GameBackend {
  public:
    ~SdlBackend() override { Close(); }

    OpenResult Open(Game& game, const LaunchOptions& options) override {
        SetAudioOutputKind(AudioOutputKind::kDevice);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "kovrane: no video: %s\n", SDL_GetError());
            return OpenResult::kWindowFailed;
        }
        m_videoStarted = true;
        const int scale = options.scale > 0 ? options.scale : ScaleForDesktop();
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const std::string title = Utf16ToUtf8(game.GetCaption());
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    Game::kScreenWidth * scale, Game::kScreenHeight * scale, flags);
        if (!m_window) {
            std::fprintf(stderr, "kovrane: no window: %s\n", SDL_GetError());
            return OpenResult::kWindowFailed;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (!m_renderer) {
            std::fprintf(stderr, "kovrane: no renderer: %s\n", SDL_GetError());
            return OpenResult::kDisplayFailed;
        }
        // The renderer keeps the picture at a whole factor, centred with black bars (full screen),
        // and maps mouse points back to 240 x 320.
        SDL_RenderSetLogicalSize(m_renderer, Game::kScreenWidth, Game::kScreenHeight);
        SDL_RenderSetIntegerScale(m_renderer, SDL_TRUE);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                      Game::kScreenWidth, Game::kScreenHeight);
        if (!m_texture) {
            std::fprintf(stderr, "kovrane: no texture: %s\n", SDL_GetError());
            return OpenResult::kDisplayFailed;
        }
        // Letters typed are no input of this game; keep the system's text input out of the way.
        SDL_StopTextInput();
        ShowTexture();
        return OpenResult::kOk;
    }

    bool DispatchEvent(Game& game) override {
        if (!m_window) return false;
        SDL_Event event;
        if (!SDL_PollEvent(&event)) return false;
        switch (event.type) {
            case SDL_QUIT:
                game.GameCloseRequested();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const int32_t code = KeyCodeFor(event.key.keysym.scancode);
                if (code == 0) break;
                if (event.type == SDL_KEYUP) {
                    game.ButtonUp(code);
                } else if (!event.key.repeat) {
                    game.ButtonDown(code);
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT || m_stylusHeld) break;
                m_stylusHeld = true;
                SetStylusPoint(event.button.x, event.button.y);
                // Drags that leave the window keep coming, clamped to the screen's edge.
                SDL_CaptureMouse(SDL_TRUE);
                game.StylusDown(m_stylusX, m_stylusY);
                break;
            case SDL_MOUSEMOTION:
                if (!m_stylusHeld) break;
                if (SetStylusPoint(event.motion.x, event.motion.y)) game.StylusMove(m_stylusX, m_stylusY);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !m_stylusHeld) break;
                SetStylusPoint(event.button.x, event.button.y);
                ReleaseStylus(game);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A stylus still held would never see its release.
                        if (m_stylusHeld) ReleaseStylus(game);
                        game.SetSuspended(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        game.SetSuspended(false);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ShowTexture();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        return true;
    }

    void RestWhileSuspended(Game& /*game*/) override {
        // Rests like a sleep, but an event (the focus coming back) ends the rest at once.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(kSuspendedRestMs));
    }

    bool BeginPass(Game& /*game*/) override { return m_window != nullptr; }

    // The game's passes between frames return at once; waiting here for the next event (at most
    // 1 ms) keeps the loop from spinning a core.
    void EndPass(Game& /*game*/) override {
        if (m_window) SDL_WaitEventTimeout(nullptr, 1);
    }

    bool QuitRequested() const override { return !m_window; }

    void Present(const Surface& backBuffer) override {
        if (!m_texture) return;
        SDL_UpdateTexture(m_texture, nullptr, backBuffer.m_pixels, backBuffer.m_pitch * 4);
        m_hasFrame = true;
        ShowTexture();
    }

    void Close() override {
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        m_texture = nullptr;
        m_renderer = nullptr;
        m_window = nullptr;
        if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }

  private:
    // Shows what the texture holds: the last presented frame (black before the first).
    void ShowTexture() {
        if (!m_renderer) return;
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        if (m_texture && m_hasFrame) SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

    // Stores the point clamped to the screen; false when it is the point already stored.
    bool SetStylusPoint(int x, int y) {
        x = std::clamp(x, 0, Game::kScreenWidth - 1);
        y = std::clamp(y, 0, Game::kScreenHeight - 1);
        const bool changed = x != m_stylusX || y != m_stylusY;
        m_stylusX = x;
        m_stylusY = y;
        return changed;
    }

    void ReleaseStylus(Game& game) {
        m_stylusHeld = false;
        SDL_CaptureMouse(SDL_FALSE);
        game.StylusUp(m_stylusX, m_stylusY);
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    bool m_videoStarted = false;
    bool m_hasFrame = false;
    bool m_stylusHeld = false;
    int32_t m_stylusX = 0;
    int32_t m_stylusY = 0;
};
}  // namespace

std::unique_ptr<GameBackend> CreateSdlBackend() {
    return std::make_unique<SdlBackend>();
}
