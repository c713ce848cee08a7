// Whole runs of the game object on the headless kit in a temporary program folder: the crash
// marker, the log file and the quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/parameters.h"
#include "shell_fixture.h"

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
