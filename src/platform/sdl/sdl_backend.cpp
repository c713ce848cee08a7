// The windowed backend: the 240 x 320 back buffer in an SDL window scaled by a whole factor,
// the left mouse button as the stylus, the keyboard as the handheld's keys and the window focus
// as the program's activation.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/files.h"
#include "platform/game.h"
#include "platform/game_backend.h"
#include "platform/key_list.h"
#include "platform/window_fit.h"

namespace {
// Room left for the window's frame (borders, title bar) until the window manager tells its real
// size, which it does only once the window is on screen.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 48;
// The scale when the desktop cannot be measured.
constexpr int kMinimumScale = 2;
// How long a suspended program rests between looks at its events.
constexpr Uint32 kSuspendedRestMs = 500;
// The window shows a new picture at most this often. The game's frames are 30 ms apart or more,
// but the loader presents after every resource (hundreds in a row); showing each of those costs
// seconds on a software-rendered display, during which no event (the close) is looked at.
constexpr Uint32 kMinShowIntervalMs = 15;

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

// The window's scale: the asked one, or the largest whole factor that fits the usable desktop with
// the window's frame; an asked one too large for it is lowered, with a line saying so.
int ScaleForDesktop(int requested, int frameWidth, int frameHeight, bool quiet) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return requested > 0 ? requested : kMinimumScale;
    const WindowScale fit = FitWindowScale(requested, usable.w, usable.h, frameWidth, frameHeight);
    if (fit.reduced && !quiet)
        std::fprintf(stderr, "kovrane: scale %d does not fit the screen (%d x %d usable); using %d\n",
                     requested, usable.w, usable.h, fit.scale);
    return fit.scale;
}

class SdlBackend;
// The backend whose window is still opening (until its FinishOpening); at most one.
SdlBackend* g_openingBackend = nullptr;

class SdlBackend : public GameBackend {
  public:
    ~SdlBackend() override { Close(); }

    // The window opens on a thread of its own while the game loads on this one: SDL's video
    // start (the display connection, the input method, the keyboard map) takes about as long as
    // the whole loader. Until FinishOpening, the game's thread makes no SDL call: frames
    // presented meanwhile are kept, and a sound device asked for is opened by the window's
    // thread once the window is up.
    OpenResult Open(Game& game, const LaunchOptions& options) override {
        SetAudioOutputKind(AudioOutputKind::kDevice);
        m_title = Utf16ToUtf8(game.GetCaption());
        m_fullscreen = options.fullscreen;
        m_scale = options.scale;
        // SDL opens the X input method for typed text, which reads the locale's whole compose
        // table (about 20 ms); the game takes no typed text (see StopTextInput), so it gets an
        // empty table. Set before the thread starts: no other thread may read the environment
        // while it changes.
        ::setenv("XCOMPOSEFILE", "/dev/null", 1);
        HoldSoundDevices();
        g_openingBackend = this;
        // An SDL thread: SDL gives back what it keeps for a thread of its own when it ends.
        m_opener = SDL_CreateThread(
            [](void* backend) {
                auto* self = static_cast<SdlBackend*>(backend);
                self->m_openResult = self->OpenWindow();
                self->m_windowOpened.store(true, std::memory_order_release);
                return 0;
            },
            "window", this);
        if (!m_opener) m_openResult = OpenWindow();  // no thread to spare: open it here and now
        return OpenResult::kOk;
    }

    OpenResult FinishOpening() override {
        if (g_openingBackend != this) return m_openResult;
        g_openingBackend = nullptr;
        WaitForOpener();
        if (m_openResult == OpenResult::kOk && !m_windowPixels) m_openResult = CreateRenderer();
        if (m_openResult != OpenResult::kOk) return m_openResult;
        ShowTexture();
        return m_openResult;
    }

    bool DispatchEvent(Game& game) override {
        FinishOpening();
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
        FinishOpening();
        if (m_frameWaiting) ShowTexture();
        // Rests like a sleep, but an event (the focus coming back) ends the rest at once.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(kSuspendedRestMs));
    }

    bool BeginPass(Game& /*game*/) override {
        FinishOpening();
        return m_window != nullptr;
    }

    // The game's passes between frames return at once; waiting here for the next event (at most
    // 1 ms) keeps the loop from spinning a core.
    void EndPass(Game& /*game*/) override {
        FinishOpening();
        if (!m_window) return;
        SDL_WaitEventTimeout(nullptr, 1);
        // A frame held back by the pacing is shown once its time has come.
        if (m_frameWaiting && ShowIsDue()) ShowTexture();
    }

    bool QuitRequested() const override { return g_openingBackend != this && !m_window; }

    // Keeps a copy of the frame (the game draws on into the back buffer) and shows it when the
    // pacing allows; a frame held back goes out at the end of the pass.
    void Present(const Surface& backBuffer) override {
        for (int32_t y = 0; y < Game::kScreenHeight; ++y) {
            const uint16_t* row = backBuffer.Row(y);
            std::copy(row, row + Game::kScreenWidth,
                      m_frame.begin() + static_cast<ptrdiff_t>(y) * Game::kScreenWidth);
        }
        m_hasFrame = true;
        m_frameWaiting = true;
        if (!WindowReady() || (!m_texture && !m_windowPixels)) return;
        if (ShowIsDue()) ShowTexture();
    }

    void Close() override {
        WaitForOpener();
        if (g_openingBackend == this) g_openingBackend = nullptr;
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        m_texture = nullptr;
        m_renderer = nullptr;
        m_windowPixels = false;
        m_window = nullptr;
        if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }

  private:
    // The window and, when the system gives them in 32 bits, its own pixels; on the opening
    // thread. A renderer, when needed, is made on the game's thread (an OpenGL context belongs
    // to the thread that makes it current).
    OpenResult OpenWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "kovrane: no video: %s\n", SDL_GetError());
            return OpenResult::kWindowFailed;
        }
        m_videoStarted = true;
        if (m_fullscreen) {
            // Desktop full screen, never a mode change: the window covers the display (set here
            // as well, for an X server without a window manager to do it) and the picture is
            // letterboxed into whatever drawable it gets.
            SDL_Rect display{0, 0, Game::kScreenWidth * kMinimumScale, Game::kScreenHeight * kMinimumScale};
            SDL_GetDisplayBounds(0, &display);
            m_window =
                SDL_CreateWindow(m_title.c_str(), display.x, display.y, display.w, display.h,
                                 SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            const int scale = ScaleForDesktop(m_scale, kFrameAllowanceWidth, kFrameAllowanceHeight, false);
            m_window =
                SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 Game::kScreenWidth * scale, Game::kScreenHeight * scale, SDL_WINDOW_SHOWN);
            if (m_window) FitToRealFrame(scale);
        }
        if (!m_window) {
            std::fprintf(stderr, "kovrane: no window: %s\n", SDL_GetError());
            return OpenResult::kWindowFailed;
        }
        // Letters typed are no input of this game; keep the system's text input out of the way.
        SDL_StopTextInput();
        // The window's own pixels when the system gives them in 32 bits: the picture is scaled
        // into them here (a few hundred thousand pixels a frame), which spares the start-up a
        // renderer (an OpenGL context takes longer to set up than the game takes to load).
        // Anything else goes through a renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        WindowPixels();
        // The sound device too: with a sound server, connecting takes a while.
        ReleaseSoundDevices();
        return OpenResult::kOk;
    }

    OpenResult CreateRenderer() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (!m_renderer) {
            std::fprintf(stderr, "kovrane: no renderer: %s\n", SDL_GetError());
            return OpenResult::kDisplayFailed;
        }
        // No logical size: the letterbox is ours (FitLetterbox), measured from the drawable at
        // each frame, so a window that is not the size asked for still shows the whole picture.
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                      Game::kScreenWidth, Game::kScreenHeight);
        if (!m_texture) {
            std::fprintf(stderr, "kovrane: no texture: %s\n", SDL_GetError());
            return OpenResult::kDisplayFailed;
        }
        return OpenResult::kOk;
    }

    void WaitForOpener() {
        if (m_opener) SDL_WaitThread(m_opener, nullptr);
        m_opener = nullptr;
    }

    // True once the window is open (or failed): the opening thread has finished and was joined.
    bool WindowReady() {
        if (g_openingBackend == this && !m_windowOpened.load(std::memory_order_acquire)) return false;
        FinishOpening();
        return true;
    }

    // Once the window is on screen its frame is known: a window manager with a frame larger than
    // the allowance gets a smaller window rather than one that runs off the desktop.
    void FitToRealFrame(int scale) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0) return;
        const int fitted = ScaleForDesktop(scale, left + right, top + bottom, true);
        if (fitted >= scale) return;
        SDL_SetWindowSize(m_window, Game::kScreenWidth * fitted, Game::kScreenHeight * fitted);
        SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    // Where the picture sits in the drawable now (it changes with the window's size).
    LetterboxRect Letterbox() {
        int w = Game::kScreenWidth, h = Game::kScreenHeight;
        OutputSize(&w, &h);
        return FitLetterbox(w, h);
    }

    // The drawable's size in pixels.
    void OutputSize(int* w, int* h) {
        if (m_renderer) {
            SDL_GetRendererOutputSize(m_renderer, w, h);
        } else if (SDL_Surface* pixels = WindowPixels()) {
            *w = pixels->w;
            *h = pixels->h;
        }
    }

    // The window's 32-bit pixels (made again by the system after the window's size changed), or
    // null; the first call decides whether the window is drawn this way at all.
    SDL_Surface* WindowPixels() {
        if (!m_window || m_renderer) return nullptr;
        SDL_Surface* pixels = SDL_GetWindowSurface(m_window);
        if (!pixels || !pixels->format || pixels->format->BytesPerPixel != 4) return nullptr;
        m_windowPixels = true;
        if (pixels->format->format != m_colourFormat) {
            // Each 5-6-5 value as the window's pixel, its channels widened by repeating their top
            // bits (as a 16-bit texture is shown).
            m_colourFormat = pixels->format->format;
            m_colours.resize(65536);
            for (uint32_t v = 0; v < 65536; ++v) {
                const Uint8 r = static_cast<Uint8>(((v >> 11) << 3) | (v >> 13));
                const Uint8 g = static_cast<Uint8>((((v >> 5) & 63) << 2) | ((v >> 9) & 3));
                const Uint8 b = static_cast<Uint8>(((v & 31) << 3) | ((v >> 2) & 7));
                m_colours[v] = SDL_MapRGB(pixels->format, r, g, b);
            }
        }
        return pixels;
    }

    // The frame scaled into the window's pixels by a whole factor, the bars black; a window too
    // small for the picture shows its middle.
    void ShowInWindowPixels() {
        SDL_Surface* pixels = WindowPixels();
        if (!pixels) return;
        if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
        const LetterboxRect box = FitLetterbox(pixels->w, pixels->h);
        const int32_t width = pixels->w;
        const int32_t height = pixels->h;
        auto* base = static_cast<uint8_t*>(pixels->pixels);
        auto row = [&](int32_t y) {
            return reinterpret_cast<Uint32*>(base +
                                             static_cast<size_t>(pixels->pitch) * static_cast<size_t>(y));
        };
        const Uint32 black = SDL_MapRGB(pixels->format, 0, 0, 0);
        // The part of the window the picture covers.
        const int32_t left = std::clamp(box.x, 0, width);
        const int32_t right = std::clamp(box.x + box.w, left, width);
        const int32_t top = std::clamp(box.y, 0, height);
        const int32_t bottom = std::clamp(box.y + box.h, top, height);
        const bool inside =
            m_hasFrame && left == box.x && right == box.x + box.w && top == box.y && bottom == box.y + box.h;
        for (int32_t y = 0; y < height; ++y) {
            Uint32* out = row(y);
            if (!m_hasFrame || y < top || y >= bottom) {
                std::fill(out, out + width, black);
                continue;
            }
            std::fill(out, out + left, black);
            std::fill(out + right, out + width, black);
            if (inside) continue;
            const int32_t sy = (y - box.y) / box.scale;
            for (int32_t x = left; x < right; ++x)
                out[x] = m_colours[m_frame[static_cast<size_t>(sy) * Game::kScreenWidth +
                                           (x - box.x) / box.scale]];
        }
        if (inside) {
            // Each picture row widened once, then copied to the rows below it.
            const int32_t scale = box.scale;
            for (int32_t y = 0; y < Game::kScreenHeight; ++y) {
                const uint16_t* in = m_frame.data() + static_cast<ptrdiff_t>(y) * Game::kScreenWidth;
                Uint32* first = row(box.y + y * scale) + box.x;
                Uint32* out = first;
                for (int32_t x = 0; x < Game::kScreenWidth; ++x) {
                    const Uint32 colour = m_colours[in[x]];
                    for (int32_t k = 0; k < scale; ++k) *out++ = colour;
                }
                for (int32_t k = 1; k < scale; ++k)
                    std::copy(first, first + box.w, row(box.y + y * scale + k) + box.x);
            }
        }
        if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
        SDL_UpdateWindowSurface(m_window);
    }

    bool ShowIsDue() const { return SDL_GetTicks() - m_lastShowTicks >= kMinShowIntervalMs; }

    // Shows the last presented frame (black before the first), at a whole factor in the middle
    // of the drawable with black bars around it.
    void ShowTexture() {
        if (m_windowPixels) {
            m_frameWaiting = false;
            m_lastShowTicks = SDL_GetTicks();
            ShowInWindowPixels();
            return;
        }
        if (!m_renderer) return;
        if (m_frameWaiting && m_texture) {
            SDL_UpdateTexture(m_texture, nullptr, m_frame.data(), Game::kScreenWidth * sizeof(uint16_t));
            m_frameWaiting = false;
        }
        m_lastShowTicks = SDL_GetTicks();
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        if (m_texture && m_hasFrame) {
            const LetterboxRect box = Letterbox();
            const SDL_Rect target{box.x, box.y, box.w, box.h};
            SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
        }
        SDL_RenderPresent(m_renderer);
    }

    // Stores the window point as a picture point, clamped to the screen; false when it is the
    // point already stored.
    bool SetStylusPoint(int windowX, int windowY) {
        int winW = 0, winH = 0, outW = 0, outH = 0;
        SDL_GetWindowSize(m_window, &winW, &winH);
        OutputSize(&outW, &outH);
        int32_t x = 0, y = 0;
        WindowPointToPicture(FitLetterbox(outW, outH), winW, winH, outW, outH, windowX, windowY, &x, &y);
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

    // What the opening thread needs to know, and what it found.
    std::string m_title;
    bool m_fullscreen = false;
    int m_scale = 0;
    SDL_Thread* m_opener = nullptr;
    std::atomic<bool> m_windowOpened{false};
    OpenResult m_openResult = OpenResult::kOk;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    bool m_windowPixels = false;  // drawn into the window's own pixels, without a renderer
    Uint32 m_colourFormat = SDL_PIXELFORMAT_UNKNOWN;
    std::vector<Uint32> m_colours;  // 5-6-5 value -> the window's pixel
    bool m_videoStarted = false;
    bool m_hasFrame = false;
    bool m_frameWaiting = false;  // m_frame holds a frame the window has not shown yet
    Uint32 m_lastShowTicks = 0;
    std::vector<uint16_t> m_frame = std::vector<uint16_t>(size_t{Game::kScreenWidth} * Game::kScreenHeight);
    bool m_stylusHeld = false;
    int32_t m_stylusX = 0;
    int32_t m_stylusY = 0;
};
}  // namespace

void FinishOpeningWindow() {
    if (g_openingBackend) g_openingBackend->FinishOpening();
}

std::unique_ptr<GameBackend> CreateSdlBackend() {
    return std::make_unique<SdlBackend>();
}
