// The headless runner: no window and no SDL. Each loop pass advances the virtual clock and the
// silent audio sink by a fixed step, delivers that pass's scripted events, runs the game's pass
// and writes the pass's shots from the last presented frame.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/clock.h"
#include "platform/game.h"
#include "platform/game_backend.h"
#include "platform/headless/input_script.h"
#include "platform/headless/png_shot.h"
#include "platform/trace.h"

namespace {
// The virtual clock's reading at start-up; the game reads a tick of 0 as "no frame yet".
constexpr uint32_t kVirtualClockStartMs = 1000;

class HeadlessBackend : public GameBackend {
  public:
    OpenResult Open(Game& /*game*/, const LaunchOptions& options) override {
        m_stepMs = options.stepMs;
        m_passLimit = options.passes;
        if (!options.inputFile.empty()) {
            std::string error;
            if (!LoadInputScript(options.inputFile, &m_script, &error)) {
                std::fprintf(stderr, "kovrane: input script %s\n", error.c_str());
                return OpenResult::kBadInput;
            }
        }
        // Frames are black until the game presents one.
        m_frame.assign(static_cast<size_t>(Game::kScreenWidth) * Game::kScreenHeight, 0);
        UseVirtualClock(kVirtualClockStartMs);
        SetAudioOutputKind(AudioOutputKind::kHeadless);
        SetPassNumber(0);
        return OpenResult::kOk;
    }

    bool DispatchEvent(Game& game) override {
        if (!PreparePass()) return false;
        if (m_nextEvent >= m_script.events.size() || m_script.events[m_nextEvent].pass != m_pass)
            return false;
        const ScriptEvent& e = m_script.events[m_nextEvent++];
        switch (e.kind) {
            case ScriptEvent::Kind::kStylusDown:
                game.StylusDown(e.x, e.y);
                break;
            case ScriptEvent::Kind::kStylusMove:
                game.StylusMove(e.x, e.y);
                break;
            case ScriptEvent::Kind::kStylusUp:
                game.StylusUp(e.x, e.y);
                break;
            case ScriptEvent::Kind::kKeyDown:
                game.ButtonDown(e.key);
                break;
            case ScriptEvent::Kind::kKeyUp:
                game.ButtonUp(e.key);
                break;
        }
        return true;
    }

    // Nothing here takes the focus away, but a game that suspends itself must not stall the
    // run: the pass goes by without a GameLoop.
    void RestWhileSuspended(Game& game) override {
        if (PreparePass()) EndPass(game);
    }

    bool BeginPass(Game& /*game*/) override { return PreparePass(); }

    void EndPass(Game& /*game*/) override {
        WriteShots();
        ++m_pass;
        m_passPrepared = false;
    }

    bool QuitRequested() const override { return m_passesDone; }

    void Present(const Surface& backBuffer) override {
        for (int32_t y = 0; y < Game::kScreenHeight; ++y) {
            const uint16_t* row = backBuffer.Row(y);
            std::copy(row, row + Game::kScreenWidth,
                      m_frame.begin() + static_cast<int64_t>(y) * Game::kScreenWidth);
        }
    }

    // The shots of the pass that ends with a shutdown are still written: the frame outlives it.
    void Close() override {
        if (m_passPrepared && !m_closed) WriteShots();
        m_closed = true;
    }

    int ExitStatus() const override { return m_shotFailed ? 1 : 0; }

  private:
    // Starts pass m_pass once: the clock and the sink move on before its events arrive. False
    // when the passes are done.
    bool PreparePass() {
        if (m_passesDone) return false;
        if (m_passPrepared) return true;
        if (m_passLimit >= 0 && m_pass >= m_passLimit) {
            m_passesDone = true;
            return false;
        }
        SetPassNumber(m_pass);
        AdvanceVirtualClock(m_stepMs);
        AdvanceHeadlessAudio(m_stepMs);
        m_passPrepared = true;
        return true;
    }

    void WriteShots() {
        for (; m_nextShot < m_script.shots.size() && m_script.shots[m_nextShot].pass == m_pass;
             ++m_nextShot) {
            std::string error;
            if (!WritePngRgb565(m_script.shots[m_nextShot].path, m_frame.data(), Game::kScreenWidth,
                                Game::kScreenHeight, Game::kScreenWidth, &error)) {
                std::fprintf(stderr, "kovrane: shot %s\n", error.c_str());
                m_shotFailed = true;
            }
        }
    }

    uint32_t m_stepMs = 33;
    int64_t m_passLimit = -1;
    InputScript m_script;
    size_t m_nextEvent = 0;
    size_t m_nextShot = 0;
    std::vector<uint16_t> m_frame;
    int64_t m_pass = 0;
    bool m_passPrepared = false;
    bool m_passesDone = false;
    bool m_closed = false;
    bool m_shotFailed = false;
};
}  // namespace

std::unique_ptr<GameBackend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}
