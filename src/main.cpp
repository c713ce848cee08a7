// The entry: parses the command line and runs the game on the kit.
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/game.h"
#include "platform/key_list.h"
#include "platform/launch_options.h"

namespace {
// Stands in for the game object until the shell exists: scrolling colour bars, a square that
// follows the stylus (green while pressed), the sixteen hardware keys as a row of cells (lit
// while held, the last one pressed framed). App5 quits.
class StandInGame : public Game {
  public:
    StandInGame() {
        SetCaption(u"Kovrane");
        SetOrientation(0);
    }

    bool GameInit() override {
        m_keys = GetKeyList();
        Rasterizer* display = GetDisplay();
        display->Clear(0);
        Present();
        return true;
    }

    void GameLoop() override {
        // One frame every 30 ms at most, like the game; passes in between return at once.
        const uint32_t now = GetTimeMs();
        if (m_frames > 0 && now - m_lastFrameTick < kFrameMs) return;
        m_lastFrameTick = now;
        ++m_frames;
        Draw(GetDisplay());
        Present();
        SleepMs(1);
    }

    void ButtonDown(int32_t key) override {
        const int index = KeyIndex(key);
        if (index < 0) return;
        m_held[index] = true;
        m_lastKey = index;
        if (key == m_keys.m_keys[9]) Shutdown();  // App5
    }

    void ButtonUp(int32_t key) override {
        const int index = KeyIndex(key);
        if (index >= 0) m_held[index] = false;
    }

    void StylusDown(int32_t x, int32_t y) override {
        m_pressed = true;
        m_downX = x;
        m_downY = y;
        m_x = x;
        m_y = y;
    }
    void StylusMove(int32_t x, int32_t y) override {
        m_x = x;
        m_y = y;
    }
    void StylusUp(int32_t x, int32_t y) override {
        m_pressed = false;
        m_x = x;
        m_y = y;
    }

  private:
    static constexpr uint32_t kFrameMs = 30;
    static constexpr uint16_t kBarColours[9] = {0xF800, 0xFD20, 0xFFE0, 0x07E0, 0x07FF,
                                                0x001F, 0xF81F, 0xFFFF, 0x8410};

    int KeyIndex(int32_t key) const {
        for (int i = 0; i < 16; ++i) {
            if (m_keys.m_keys[i] == key) return i;
        }
        return -1;
    }

    void Draw(Rasterizer* display) {
        display->Clear(0x0022);

        // Colour bars scrolling to the right, two pixels a frame.
        const int32_t offset = static_cast<int32_t>((m_frames * 2) % 270);
        for (int i = 0; i < 9; ++i) {
            const int32_t x = (i * 30 + offset) % 270 - 30;
            display->FillRect(x, 250, x + 30, 300, kBarColours[i]);
        }
        display->DrawRect(0, 249, 240, 301, 0xFFFF);

        // A line sweeping round the middle of the screen.
        const int32_t sweep = static_cast<int32_t>(m_frames % 200);
        display->DrawLine(20 + sweep, 60, 220 - sweep, 230, 0x7BEF);

        // The sixteen keys: Up, Down, Left, Right, Act, App1 .. App5, six further keys.
        for (int i = 0; i < 16; ++i) {
            const int32_t x = i * 15;
            const uint16_t colour = m_held[i] ? kBarColours[i % 8] : 0x2945;
            display->FillRect(x + 1, 8, x + 14, 30, colour);
            if (i == m_lastKey) display->DrawRect(x, 7, x + 15, 31, 0xFFFF);
        }

        // The stylus: a square on the last point, a line from where it went down while held.
        if (m_pressed) display->DrawLine(m_downX, m_downY, m_x, m_y, 0xFFE0);
        display->FillRect(m_x - 10, m_y - 10, m_x + 10, m_y + 10, m_pressed ? 0x07E0 : 0x8410);
        display->DrawRect(m_x - 10, m_y - 10, m_x + 10, m_y + 10, 0xFFFF);
    }

    KeyList m_keys;
    bool m_held[16] = {};
    int m_lastKey = -1;
    bool m_pressed = false;
    int32_t m_x = kScreenWidth / 2;
    int32_t m_y = kScreenHeight / 2;
    int32_t m_downX = 0;
    int32_t m_downY = 0;
    uint32_t m_lastFrameTick = 0;
    uint64_t m_frames = 0;
};
}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!ParseLaunchOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "kovrane: %s\n", error.c_str());
        return 2;
    }
    // The game object's constructor may already read files of the program folder.
    Game::ApplyLaunchOptions(options);
    StandInGame game;
    return game.Run(options);
}
