// The headless runner end to end: a test game object on the kit, a script of events, and the
// shots it writes read back pixel by pixel.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/game.h"
#include "platform/key_list.h"
#include "platform/launch_options.h"
#include "platform/trace.h"

namespace {
namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kovrane_headless_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    std::string File(const std::string& name) const { return (fs::path(m_path) / name).string(); }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    bool ok = false;
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    picture.ok = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
    return picture;
}

// Writes a test pattern straight into the back buffer and records every call with its pass.
class RecordingGame : public Game {
  public:
    std::vector<std::string> log;
    std::vector<uint32_t> loopTimes;
    int loops = 0;
    int ends = 0;
    bool initResult = true;
    int64_t shutdownInLoopAt = -1;
    int64_t suspendInLoopAt = -1;
    int64_t modeEntryAt = -1;
    int32_t shutdownKey = 0;
    int32_t resumeKey = 0;
    // Pixel (x, 0) is set to the colour of pass x in every pass up to this one, then left alone.
    int64_t drawUntilPass = 1000;

    bool GameInit() override {
        Record("init");
        return initResult;
    }
    void GameEnd() override {
        ++ends;
        Record("end");
    }
    void GameSuspend() override { Record("suspend"); }
    void GameResume() override { Record("resume"); }

    void GameLoop() override {
        ++loops;
        loopTimes.push_back(GetTimeMs());
        Record("loop");
        const int64_t pass = GetPassNumber();
        Rasterizer* display = GetDisplay();
        Surface& back = BackBuffer();
        if (pass <= drawUntilPass) {
            back.Row(0)[pass % kScreenWidth] = kPassColours[pass % 4];
            back.Row(kScreenHeight - 1)[kScreenWidth - 1] = static_cast<uint16_t>(kCornerColour + pass);
        }
        // Drawing state left behind must not survive the next GetDisplay.
        display->SetClipRect(Rect{5, 5, 6, 6});
        display->SetRenderTarget(&m_scratch);
        Present();
        if (pass == suspendInLoopAt) {
            SetSuspended(true);
            SetSuspended(true);  // no second GameSuspend
        }
        if (pass == shutdownInLoopAt) Shutdown();
        if (pass == modeEntryAt) NoteModeEntry();
    }

    void ButtonDown(int32_t key) override {
        Record("key " + std::to_string(key));
        if (key == shutdownKey) Shutdown();
        if (key == resumeKey) {
            SetSuspended(false);
            SetSuspended(false);
        }
    }
    void ButtonUp(int32_t key) override { Record("keyup " + std::to_string(key)); }
    void StylusDown(int32_t x, int32_t y) override { Record("down " + Point(x, y)); }
    void StylusMove(int32_t x, int32_t y) override { Record("move " + Point(x, y)); }
    void StylusUp(int32_t x, int32_t y) override { Record("up " + Point(x, y)); }

    static constexpr uint16_t kPassColours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    // r 19, g 38, b 19 + pass: values whose low bits show how the channels were widened.
    static constexpr uint16_t kCornerColour = 0x9CD3;

  private:
    static std::string Point(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
    void Record(const std::string& what) { log.push_back(std::to_string(GetPassNumber()) + " " + what); }

    Surface m_scratch;
};

class HeadlessRun : public ::testing::Test {
  protected:
    int Run(RecordingGame& game, const std::string& script, int64_t passes, uint32_t stepMs = 33) {
        LaunchOptions options;
        options.headless = true;
        options.dataDir = m_dir.Path();
        options.passes = passes;
        options.stepMs = stepMs;
        if (!script.empty()) {
            options.inputFile = m_dir.File("input.txt");
            std::ofstream(options.inputFile) << script;
        }
        return game.Run(options);
    }

    TempDir m_dir;
};
}  // namespace

TEST_F(HeadlessRun, ReplaysScriptInOrderWithPassNumbers) {
    RecordingGame game;
    const std::string script =
        "0 down 10 20\n"
        "0 move 11 21\n"
        "1 up 12 22\n"
        "1 tap 100 200\n"
        "2 press app2\n"
        "3 key 0xC6\n"
        "3 keyup up\n"
        "9 key act\n";  // beyond the last pass: never delivered
    ASSERT_EQ(Run(game, script, 4), 0);
    const std::vector<std::string> expected = {
        "0 init",
        "0 down 10,20",
        "0 move 11,21",
        "0 loop",
        "1 up 12,22",
        "1 down 100,200",
        "1 loop",
        "2 up 100,200",
        "2 key " + std::to_string(kKeyCodeApp2),
        "2 loop",
        "3 keyup " + std::to_string(kKeyCodeApp2),
        "3 key " + std::to_string(0xC6),
        "3 keyup " + std::to_string(kKeyCodeUp),
        "3 loop",
    };
    EXPECT_EQ(game.log, expected);
    EXPECT_EQ(game.ends, 0);  // the passes ran out; nobody shut the game down
}

TEST_F(HeadlessRun, VirtualClockAdvancesOneStepPerPass) {
    RecordingGame game;
    ASSERT_EQ(Run(game, "", 5, 20), 0);
    ASSERT_EQ(game.loopTimes.size(), 5u);
    for (size_t i = 1; i < game.loopTimes.size(); ++i)
        EXPECT_EQ(game.loopTimes[i] - game.loopTimes[i - 1], 20u);
    EXPECT_NE(game.loopTimes[0], 0u);  // 0 reads as "no frame yet" to the game
}

TEST_F(HeadlessRun, ShotsHoldTheFramePresentedInTheirPass) {
    RecordingGame game;
    game.drawUntilPass = 2;  // passes 3 and 4 present the back buffer as it was left
    const std::string early = m_dir.File("early.png");
    const std::string late = m_dir.File("late.png");
    ASSERT_EQ(Run(game, "1 shot " + early + "\n4 shot " + late + "\n", 5), 0);

    const Picture one = ReadPng(early);
    ASSERT_TRUE(one.ok);
    ASSERT_EQ(one.width, Game::kScreenWidth);
    ASSERT_EQ(one.height, Game::kScreenHeight);
    // After pass 1: red at x 0, green at x 1, nothing drawn yet at x 2.
    const uint8_t red[3] = {255, 0, 0};
    const uint8_t green[3] = {0, 255, 0};
    const uint8_t blue[3] = {0, 0, 255};
    const uint8_t black[3] = {0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(one.At(0, 0), one.At(0, 0) + 3), std::vector<uint8_t>(red, red + 3));
    EXPECT_EQ(std::vector<uint8_t>(one.At(1, 0), one.At(1, 0) + 3), std::vector<uint8_t>(green, green + 3));
    EXPECT_EQ(std::vector<uint8_t>(one.At(2, 0), one.At(2, 0) + 3), std::vector<uint8_t>(black, black + 3));
    // Channels widened by repeating their top bits: r 19 -> 156, g 38 -> 154, b 20 -> 165.
    const uint8_t* corner = one.At(Game::kScreenWidth - 1, Game::kScreenHeight - 1);
    EXPECT_EQ(corner[0], 156);
    EXPECT_EQ(corner[1], 154);
    EXPECT_EQ(corner[2], 165);

    // The back buffer kept its pixels through three presents and GetDisplay calls.
    const Picture four = ReadPng(late);
    ASSERT_TRUE(four.ok);
    EXPECT_EQ(std::vector<uint8_t>(four.At(2, 0), four.At(2, 0) + 3), std::vector<uint8_t>(blue, blue + 3));
    EXPECT_EQ(std::vector<uint8_t>(four.At(3, 0), four.At(3, 0) + 3), std::vector<uint8_t>(black, black + 3));
    const uint8_t* lateCorner = four.At(Game::kScreenWidth - 1, Game::kScreenHeight - 1);
    EXPECT_EQ(lateCorner[2], 173);  // b 21, from pass 2
    EXPECT_FALSE(fs::exists(early + ".tmp"));
}

TEST_F(HeadlessRun, GetDisplayResetsTargetAndClip) {
    class Probe : public Game {
      public:
        bool targetReset = false;
        bool clipReset = false;
        void GameLoop() override {
            Surface scratch;
            ASSERT_TRUE(scratch.AllocatePixels(8, 8));
            Rasterizer* display = GetDisplay();
            display->SetRenderTarget(&scratch);
            display->SetClipRect(Rect{1, 1, 2, 2});
            display = GetDisplay();
            targetReset = display->GetRenderTarget() == &BackBuffer();
            const Rect clip = display->GetClipRect();
            clipReset =
                clip.left == 0 && clip.top == 0 && clip.right == kScreenWidth && clip.bottom == kScreenHeight;
        }
    } probe;
    EXPECT_EQ(probe.GetDisplay(), nullptr);  // no display outside Run
    LaunchOptions options;
    options.headless = true;
    options.dataDir = m_dir.Path();
    options.passes = 1;
    ASSERT_EQ(probe.Run(options), 0);
    EXPECT_TRUE(probe.targetReset);
    EXPECT_TRUE(probe.clipReset);
}

TEST_F(HeadlessRun, ShutdownInGameLoopEndsTheRunAndStillWritesThatPassShot) {
    RecordingGame game;
    game.shutdownInLoopAt = 2;
    const std::string shot = m_dir.File("last.png");
    const std::string after = m_dir.File("after.png");
    ASSERT_EQ(Run(game, "2 shot " + shot + "\n3 key act\n3 shot " + after + "\n", 10), 0);
    EXPECT_EQ(game.loops, 3);
    EXPECT_EQ(game.ends, 1);
    EXPECT_EQ(game.log.back(), "2 end");
    const Picture last = ReadPng(shot);
    ASSERT_TRUE(last.ok);
    EXPECT_EQ(last.At(2, 0)[2], 255);  // the frame presented just before the shutdown
    EXPECT_FALSE(fs::exists(after));
    game.Shutdown();  // a second shutdown after the run does nothing
    EXPECT_EQ(game.ends, 1);
}

TEST_F(HeadlessRun, ShutdownFromAnEventDropsTheRestOfThePass) {
    RecordingGame game;
    game.shutdownKey = kKeyCodeApp5;
    ASSERT_EQ(Run(game, "0 key up\n1 key app5\n1 key down\n", -1), 0);  // no pass limit
    const std::vector<std::string> expected = {
        "0 init", "0 key " + std::to_string(kKeyCodeUp), "0 loop", "1 key " + std::to_string(kKeyCodeApp5),
        "1 end",
    };
    EXPECT_EQ(game.log, expected);
}

// "close" is the window's close button: the default ends the game at once.
TEST_F(HeadlessRun, CloseEventEndsTheGameLikeTheWindowsButton) {
    RecordingGame game;
    ASSERT_EQ(Run(game, "1 key up\n2 close\n3 key down\n", 10), 0);
    const std::vector<std::string> expected = {
        "0 init", "0 loop", "1 key " + std::to_string(kKeyCodeUp), "1 loop", "2 end",
    };
    EXPECT_EQ(game.log, expected);
}

// A traced run reports its resident memory and the heap it holds every --resident-every passes and
// at its end, its longest pass of play and its longest mode entry in wall time, and last its peak
// resident memory.
TEST_F(HeadlessRun, TraceReportsMemoryAndTheLongestPass) {
    RecordingGame game;
    game.modeEntryAt = 7;
    LaunchOptions options;
    options.headless = true;
    options.trace = true;
    options.dataDir = m_dir.Path();
    options.residentEvery = 1000;
    options.passes = 2001;
    testing::internal::CaptureStdout();
    ASSERT_EQ(game.Run(options), 0);
    const std::string trace = testing::internal::GetCapturedStdout();
    SetLaunchOptions(LaunchOptions());
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = trace.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(trace.substr(at, end - at));
    ASSERT_EQ(lines.size(), 7u) << trace;
    long kb = 0;
    long heap = 0;
    EXPECT_EQ(std::sscanf(lines[0].c_str(), "pass 999: resident %ld kB heap %ld kB", &kb, &heap), 2)
        << lines[0];
    EXPECT_GT(kb, 0);
    EXPECT_GT(heap, 0);
    EXPECT_EQ(lines[1].rfind("pass 1999: resident ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("pass 2000: resident ", 0), 0u) << lines[2];
    // The longest pass of play by wall time and by thread time, each with the other time; the
    // pass that entered a mode is timed apart.
    const char* const formats[] = {"pass %lld: longest pass %lf ms (cpu %lf ms)",
                                   "pass %lld: longest pass cpu %lf ms (wall %lf ms)",
                                   "pass %lld: longest mode entry %lf ms (cpu %lf ms)"};
    for (int i = 0; i < 3; ++i) {
        long long pass = -1;
        double first = -1.0;
        double second = -1.0;
        ASSERT_EQ(std::sscanf(lines[3 + i].c_str(), formats[i], &pass, &first, &second), 3) << lines[3 + i];
        EXPECT_GE(first, 0.0);
        EXPECT_GE(second, 0.0);
        if (i < 2) {
            EXPECT_NE(pass, 7);
            EXPECT_LE(pass, 2000);
        } else {
            EXPECT_EQ(pass, 7);
        }
    }
    long peak = 0;
    ASSERT_EQ(std::sscanf(lines[6].c_str(), "pass 2000: peak resident %ld kB", &peak), 1) << lines[6];
    EXPECT_GE(peak, kb);
}

TEST_F(HeadlessRun, NoGameLoopWhileSuspended) {
    RecordingGame game;
    game.suspendInLoopAt = 1;
    game.resumeKey = kKeyCodeAct;
    ASSERT_EQ(Run(game, "2 key left\n4 key act\n", 6), 0);
    const std::vector<std::string> expected = {
        "0 init",
        "0 loop",
        "1 loop",
        "1 suspend",  // passes 2 and 3 go by; events still arrive
        "2 key " + std::to_string(kKeyCodeLeft),
        "4 key " + std::to_string(kKeyCodeAct),
        "4 resume",
        "4 loop",
        "5 loop",
    };
    EXPECT_EQ(game.log, expected);
}

TEST_F(HeadlessRun, FailuresAndTheirExitStatus) {
    {
        RecordingGame game;
        game.initResult = false;
        EXPECT_EQ(Run(game, "", 5), 1);
        EXPECT_EQ(game.loops, 0);
        EXPECT_EQ(game.ends, 0);  // a failed start destroys the window without GameEnd
    }
    {
        RecordingGame game;
        EXPECT_EQ(Run(game, "0 key up\n1 key nokey\n", 5), 2);
        EXPECT_TRUE(game.log.empty());  // the script is checked before GameInit
    }
    {
        RecordingGame game;
        EXPECT_EQ(Run(game, "", 0), 0);
        EXPECT_EQ(game.log, std::vector<std::string>{"0 init"});
    }
    {
        // A shot that cannot be written fails the run, but the passes still all run.
        RecordingGame game;
        EXPECT_EQ(Run(game, "0 shot " + m_dir.File("missing/folder/x.png") + "\n", 3), 1);
        EXPECT_EQ(game.loops, 3);
    }
}
