// The headless runner: no window and no SDL. Each loop pass advances the virtual clock and the
// silent audio sink by a fixed step, delivers that pass's scripted events, runs the game's pass
// and writes the pass's shots from the last presented frame. With --trace it also reports the
// process's resident memory every --resident-every passes (10,000 unless told) and at the end,
// the longest passes of play (in wall time, and in the time this thread ran, which a busy
// machine does not stretch) and the longest pass that entered a mode (and loaded its pictures),
// so that long runs can be watched for slow passes and growing memory, and the highest resident
// memory of the run.
#include <malloc.h>

#include <algorithm>
#include <chrono>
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

using WallClock = std::chrono::steady_clock;

// A pass and its two times.
struct PassTime {
    int64_t pass = -1;  // none yet
    double wallMs = 0.0;
    double cpuMs = 0.0;
};
}  // namespace

// The sanitized build's allocator counts the bytes the program holds; resident memory there also
// holds the freed blocks it keeps back to catch late uses, which fill for a long time.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// The heap the program holds, in kB: what it allocated and has not freed.
long HeapKilobytes() {
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

class HeadlessBackend : public GameBackend {
  public:
    OpenResult Open(Game& /*game*/, const LaunchOptions& options) override {
        m_stepMs = options.stepMs;
        m_passLimit = options.passes;
        m_residentEvery = options.residentEvery > 0 ? options.residentEvery : 10000;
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
            case ScriptEvent::Kind::kClose:
                game.GameCloseRequested();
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
        NotePassTime();
        if (IsTraceEnabled() && (m_pass + 1) % m_residentEvery == 0)
            TracePrintf("resident %ld kB heap %ld kB", ResidentKilobytes(), HeapKilobytes());
        ++m_pass;
        m_passPrepared = false;
    }

    bool QuitRequested() const override { return m_passesDone; }

    // Only a shot still to come can show a frame; the loader presents after every picture, so
    // a run without shots keeps none.
    void Present(const Surface& backBuffer) override {
        if (m_nextShot >= m_script.shots.size()) return;
        for (int32_t y = 0; y < Game::kScreenHeight; ++y) {
            const uint16_t* row = backBuffer.Row(y);
            std::copy(row, row + Game::kScreenWidth,
                      m_frame.begin() + static_cast<int64_t>(y) * Game::kScreenWidth);
        }
    }

    // The shots of the pass that ends with a shutdown are still written: the frame outlives it.
    void Close() override {
        if (m_closed) return;
        if (m_passPrepared) {
            WriteShots();
            NotePassTime();
        }
        m_closed = true;
        if (IsTraceEnabled()) {
            const int64_t endPass = GetPassNumber();
            TracePrintf("resident %ld kB heap %ld kB", ResidentKilobytes(), HeapKilobytes());
            if (m_longestPlay.pass >= 0) {
                SetPassNumber(m_longestPlay.pass);
                TracePrintf("longest pass %.1f ms (cpu %.1f ms)", m_longestPlay.wallMs, m_longestPlay.cpuMs);
                SetPassNumber(m_busiestPlay.pass);
                TracePrintf("longest pass cpu %.1f ms (wall %.1f ms)", m_busiestPlay.cpuMs,
                            m_busiestPlay.wallMs);
            }
            if (m_longestEntry.pass >= 0) {
                SetPassNumber(m_longestEntry.pass);
                TracePrintf("longest mode entry %.1f ms (cpu %.1f ms)", m_longestEntry.wallMs,
                            m_longestEntry.cpuMs);
            }
            SetPassNumber(endPass);
            TracePrintf("peak resident %ld kB", PeakResidentKilobytes());
        }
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
        m_passStart = WallClock::now();
        m_passStartCpuMs = ThreadCpuMs();
        m_entriesAtStart = GetModeEntryCount();
        AdvanceVirtualClock(m_stepMs);
        AdvanceHeadlessAudio(m_stepMs);
        m_passPrepared = true;
        return true;
    }

    // The pass's wall and thread time from its start (events and the sink's mixing included) to
    // its end.
    void NotePassTime() {
        PassTime time;
        time.pass = m_pass;
        time.wallMs = std::chrono::duration<double, std::milli>(WallClock::now() - m_passStart).count();
        time.cpuMs = ThreadCpuMs() - m_passStartCpuMs;
        if (GetModeEntryCount() != m_entriesAtStart) {
            if (time.wallMs > m_longestEntry.wallMs || m_longestEntry.pass < 0) m_longestEntry = time;
            return;
        }
        if (time.wallMs > m_longestPlay.wallMs || m_longestPlay.pass < 0) m_longestPlay = time;
        if (time.cpuMs > m_busiestPlay.cpuMs || m_busiestPlay.pass < 0) m_busiestPlay = time;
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
    int64_t m_residentEvery = 10000;
    InputScript m_script;
    size_t m_nextEvent = 0;
    size_t m_nextShot = 0;
    std::vector<uint16_t> m_frame;
    int64_t m_pass = 0;
    bool m_passPrepared = false;
    bool m_passesDone = false;
    bool m_closed = false;
    bool m_shotFailed = false;
    WallClock::time_point m_passStart{};
    int64_t m_entriesAtStart = 0;
    double m_passStartCpuMs = 0.0;
    PassTime m_longestPlay;   // by wall time
    PassTime m_busiestPlay;   // by thread time
    PassTime m_longestEntry;  // by wall time
};
}  // namespace

std::unique_ptr<GameBackend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}
