// Whole runs of the game object on the headless kit in a temporary program folder: the crash
// marker, the log file and the quit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/parameters.h"
#include "frontend/saved_game.h"
#include "shell_fixture.h"
#include "space/galaxy.h"

namespace {

// The game object that requests the quit at a given pass and counts the passes it got.
class QuittingGame : public GameApp {
  public:
    explicit QuittingGame(int32_t quitAtPass) : m_quitAtPass(quitAtPass) {}
    void GameLoop() override {
        if (m_passes++ == m_quitAtPass) g_mode = kModeQuit;
        GameApp::GameLoop();
    }
    int32_t m_passes = 0;

  private:
    int32_t m_quitAtPass;
};

class StartupTest : public ::testing::Test {
  protected:
    // One run of up to `passes` passes; quitAtPass -1 never quits, as when the process is killed.
    int Run(int64_t passes, int32_t quitAtPass = -1, const std::string& inputFile = "") {
        shell_test::ResetShellState(m_folder);
        g_activeMode = kModePlanetBattle;  // as at program start
        LaunchOptions options;
        options.inputFile = inputFile;
        options.headless = true;
        options.dataDir = m_folder.Path();
        options.passes = passes;
        Game::ApplyLaunchOptions(options);
        QuittingGame game(quitAtPass);
        g_game = &game;
        testing::internal::CaptureStderr();
        const int status = game.Run(options);
        testing::internal::GetCapturedStderr();  // missing pictures: the folder holds no data
        g_game = nullptr;
        g_display = nullptr;
        m_passes = game.m_passes;
        return status;
    }
    bool MarkerExists() const { return std::filesystem::exists(m_folder.HostPath("gameactive.0")); }
    std::string Log() const {
        const std::vector<uint8_t> bytes = m_folder.Read("log.dat");
        return std::string(bytes.begin(), bytes.end());
    }

    TempFolder m_folder;
    int32_t m_passes = 0;
};

TEST_F(StartupTest, TheMarkerTellsTheNextRunWhetherThisOneQuit) {
    ASSERT_EQ(Run(5), 0);
    EXPECT_EQ(g_crashDetected, 0) << "a fresh folder holds no marker";
    ASSERT_TRUE(MarkerExists());
    EXPECT_EQ(m_folder.Read("gameactive.0"), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(g_activeMode, kModePreamble);

    // That run ended without quitting: the next one finds the marker.
    ASSERT_EQ(Run(5, 2), 0);
    EXPECT_EQ(g_crashDetected, 1);
    EXPECT_EQ(m_passes, 3) << "the quit takes the frame of its pass and no pass runs after it";
    EXPECT_FALSE(MarkerExists());

    ASSERT_EQ(Run(3), 0);
    EXPECT_EQ(g_crashDetected, 0) << "the quit removed it";
}

TEST_F(StartupTest, TheLogHoldsExactlyItsOneLineAfterEveryStart) {
    m_folder.Write("log.dat", std::vector<uint8_t>(5000, 'x'));
    ASSERT_EQ(Run(2), 0);
    EXPECT_EQ(Log(), "Starting logging to file..\n");
    ASSERT_EQ(Run(2, 0), 0);
    EXPECT_EQ(Log(), "Starting logging to file..\n");
}

TEST_F(StartupTest, TheFirstPassEntersThePreambleAndAKeyAfterASecondAndAHalfTheMainMenu) {
    ASSERT_EQ(Run(1), 0);
    EXPECT_EQ(g_activeMode, kModePreamble);
    EXPECT_EQ(g_prevMode, kModePlanetBattle) << "the mode machine starts at 0";

    // 33 ms a pass: pass 30 is 0.99 s into the preamble, pass 60 is 1.98 s.
    const std::string script = "30 press act\n60 press act\n";
    m_folder.Write("keys.txt", std::vector<uint8_t>(script.begin(), script.end()));
    ASSERT_EQ(Run(45, -1, m_folder.HostPath("keys.txt")), 0);
    EXPECT_EQ(g_activeMode, kModePreamble);
    ASSERT_EQ(Run(65, -1, m_folder.HostPath("keys.txt")), 0);
    EXPECT_EQ(g_activeMode, kModeMainMenu);
    EXPECT_EQ(g_inputEnabled, 1);
}

TEST_F(StartupTest, TheParameterFileSwitchesOnTheInstantQuitBeforeTheWindowExists) {
    const std::string parameters = "CHANGESTATE g_instantQuitEnabled 1\n";
    m_folder.Write("init.aas", std::vector<uint8_t>(parameters.begin(), parameters.end()));
    const std::string script = "5 press app5\n";
    m_folder.Write("keys.txt", std::vector<uint8_t>(script.begin(), script.end()));
    ASSERT_EQ(Run(100, -1, m_folder.HostPath("keys.txt")), 0);
    EXPECT_EQ(m_passes, 6) << "the key of pass 5 quits in that pass";
    EXPECT_FALSE(MarkerExists());
    g_instantQuitEnabled = 0;
}

class CloseWindowTest : public shell_test::ShellFixture {};

TEST_F(CloseWindowTest, ClosingTheWindowRunsTheQuitEvenInTheBackground) {
    m_folder.Write("gameactive.0", {1, 0, 0, 0});
    m_app.GameCloseRequested();
    EXPECT_EQ(g_mode, kModeQuit) << "the next pass quits";
    EXPECT_FALSE(m_app.IsShutDown());

    g_mode = kModeMainMenu;
    m_app.SetSuspended(true);
    m_app.GameCloseRequested();
    EXPECT_EQ(g_activeMode, kModeQuit);
    EXPECT_TRUE(m_app.IsShutDown());
    EXPECT_FALSE(std::filesystem::exists(m_folder.HostPath("gameactive.0")));
}

TEST_F(CloseWindowTest, ClosingTheWindowKeepsARunningCampaignForContinue) {
    // The landing's automatic save, told from a saved game of the live state by its last byte.
    std::vector<uint8_t> landing(kSavedGameBytes, 0);
    landing.back() = 0x5A;
    const struct {
        GameMode mode;
        uint8_t inProgress;
        const char* kept;  // nullptr: no suspend file; "landing": the automatic save; "live": the state
    } cases[] = {{kModeSpace, 1, "live"},        {kModeSpaceShop, 1, "live"},
                 {kModeLandingScene, 1, "live"}, {kModePlanetBattle, 1, "landing"},
                 {kModeMainMenu, 0, nullptr},    {kModeOptions, 1, nullptr},
                 {kModeSpace, 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", campaign " << int(c.inProgress));
        std::filesystem::remove(m_folder.HostPath("suspended.kv"));
        m_folder.Write("space_temp.kv", landing);
        g_mode = g_activeMode = c.mode;
        g_gameInProgress = c.inProgress;
        m_app.GameCloseRequested();
        EXPECT_EQ(g_mode, kModeQuit);
        const std::string suspended = m_folder.HostPath("suspended.kv");
        if (!c.kept) {
            EXPECT_FALSE(std::filesystem::exists(suspended));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(suspended));
        ASSERT_EQ(std::filesystem::file_size(suspended), kSavedGameBytes);
        EXPECT_EQ(m_folder.Read("suspended.kv") == landing, std::string(c.kept) == "landing");
    }
    g_gameInProgress = 0;
}

// The game object whose window is closed at a given pass; it notes when, and how many passes ran
// from then on.
class ClosedGame : public GameApp {
  public:
    explicit ClosedGame(int32_t closeAtPass) : m_closeAtPass(closeAtPass) {}
    void GameLoop() override {
        if (m_pass == m_closeAtPass) {
            m_closedAt = std::chrono::steady_clock::now();
            GameCloseRequested();  // as the window's event comes in before the pass
        }
        if (m_pass >= m_closeAtPass) ++m_passesAfterClose;
        ++m_pass;
        GameApp::GameLoop();
    }
    std::chrono::steady_clock::time_point m_closedAt{};
    int32_t m_passesAfterClose = 0;

  private:
    int32_t m_closeAtPass;
    int32_t m_pass = 0;
};

// One run over a copy of the generated program folder whose window is closed at closeAtPass;
// true when the quit took at most two passes and under 0.3 s, the marker gone (else says why on
// stderr).
bool QuitsQuicklyAt(const std::filesystem::path& generated, int32_t closeAtPass) {
    TempFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(generated)) {
        const std::string name = entry.path().filename().string();
        if (name == "kovrane" || name == "gameactive.0" || name == "log.dat") continue;
        std::filesystem::copy(entry.path(), folder.HostPath(name), std::filesystem::copy_options::recursive);
    }
    const std::string script = "60 press act\n";  // the opening gives way to the menu
    folder.Write("keys.txt", std::vector<uint8_t>(script.begin(), script.end()));
    shell_test::ResetShellState(folder);
    g_activeMode = kModePlanetBattle;  // as at program start
    LaunchOptions options;
    options.headless = true;
    options.dataDir = folder.Path();
    options.inputFile = folder.HostPath("keys.txt");
    options.passes = 1000;
    Game::ApplyLaunchOptions(options);
    ClosedGame game(closeAtPass);
    g_game = &game;
    const int status = game.Run(options);
    const auto done = std::chrono::steady_clock::now();
    g_game = nullptr;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(done - game.m_closedAt).count();
    const bool markerLeft = std::filesystem::exists(folder.HostPath("gameactive.0"));
    std::fprintf(stderr, "status %d, %d passes and %lld ms from the close, marker %s, last mode %d\n", status,
                 game.m_passesAfterClose, static_cast<long long>(ms), markerLeft ? "left" : "gone",
                 static_cast<int>(g_prevMode));
    return status == 0 && game.m_passesAfterClose <= 2 && ms < 300 && !markerLeft;
}

// A wait in the quit path shows on every try; a busy machine's stall seldom three times running.
bool QuitsQuicklyInOneOfThreeTries(const std::filesystem::path& generated, int32_t closeAtPass) {
    for (int attempt = 0; attempt < 3; ++attempt)
        if (QuitsQuicklyAt(generated, closeAtPass)) return true;
    return false;
}

// Closing the window over the real program folder (tracks playing, every picture loaded): the
// quit takes at most the next frame and the run is over, window and sound closed, well within a
// blink. Anything that waits in the quit path (a drain, a join, a sleep) shows here. Each run is
// a process of its own: the game loads its pictures once a process, as the real one does.
TEST(CloseWindowTiming, TheQuitTakesAFrameAndLittleTimeWhereverItComes) {
    const std::filesystem::path generated = KOVRANE_GAME_DIR;
    if (!std::filesystem::exists(generated / "images" / "index.txt"))
        GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* where;
        int32_t closeAtPass;
    } cases[] = {
        {"the first pass", 0},
        {"the opening with its track", 30},
        {"the menu's backdrop", 90},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(std::_Exit(QuitsQuicklyInOneOfThreeTries(generated, c.closeAtPass) ? 0 : 1),
                    testing::ExitedWithCode(0), "")
            << c.where;
    }
}

TEST(ProgramFolderTest, ADeepFolderIsKeptWhole) {
    const std::string deep = "/tmp/" + std::string(300, 'd') + "/game";
    Game::ApplyLaunchOptions([&] {
        LaunchOptions options;
        options.headless = true;
        options.dataDir = deep;
        return options;
    }());
    InitProgramFolder();
    const std::u16string folder(g_programFolder);
    EXPECT_EQ(folder.size(), deep.size() + 1);
    EXPECT_EQ(folder.back(), u'\\');
    EXPECT_EQ(Utf16ToUtf8(folder.substr(folder.size() - 6)), "\\game\\");
}

}  // namespace
