// A whole battle over the generated program folder: an Earth-like planet entered as the game
// enters it, then 40 seeded seconds with fire held and the stylus sweeping the sky. Set
// KOVRANE_BATTLE_SHOT to a file name prefix to keep frames as PNG files.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/battle_input.h"
#include "battle_fixture.h"
#include "platform/headless/png_shot.h"
#include "platform/temp_folder.h"
#include "program_folder.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets.h"
#include "shell/shared_images.h"

namespace {

using namespace battle_test;

// Whole battles are played on real pictures and parameters: LinkGeneratedFolder prepares a private
// program folder, EnterBattle loads the resources and starts the battle mode, and FightFrame is
// then called once per frame. Time is a fixed thirtieth of a second and the random numbers are
// seeded, so a run does not depend on the machine's speed. The order matters, since the loaders
// read from the folder set up first and entering the mode computes values that the tests then
// override. Each test frees what entering the battle loaded.
class BattleSceneTest : public BattleTest {
  protected:
    // The generated folder's pictures and sounds seen from a fresh folder, so that the automatic
    // save of the landing lands there.
    bool LinkGeneratedFolder() {
        namespace fs = std::filesystem;
        // Checked before anything is linked or copied, so a false result leaves the program folder
        // setting untouched.
        if (!test_support::GeneratedProgramFolderExists()) return false;
        const fs::path game = KOVRANE_GAME_DIR;
        for (const char* sub : {"images", "sound", "sound1", "music"}) {
            std::error_code error;
            // The error code form does not throw when the link already exists, which happens when
            // one test calls this twice. The copies below overwrite for the same reason.
            fs::create_directory_symlink(game / sub, fs::path(m_folder.Path()) / sub, error);
        }
        for (const char* file : {"base.aas", "init.aas"})
            fs::copy_file(game / file, fs::path(m_folder.Path()) / file,
                          fs::copy_options::overwrite_existing);
        test_support::PointProgramFolderAt(m_folder.GamePath(""));
        return true;
    }

    // The battle entered as the game enters it, on an Earth-like planet of two races with rain.
    void EnterBattle() {
        ParseParameters(u"base.aas", 0);
        LoadImagePack(u"images\\index.txt", u"images\\pack.pak");
        LoadSharedImages();
        LoadInterfaceImages();
        LoadDigitalFonts();
        LoadTextFont2();
        LoadFont(g_fontNormBlue, g_display, u"smartfontnorm_blue.gif", 1, 33, 1, 1, 6);
        LoadFont(g_fontNormGreen, g_display, u"smartfontnorm_green.gif", 1, 33, 1, 2, 6);
        LoadFont(g_fontSmallBlue, g_display, u"smartfontsmall_blue.gif", 1, 33, 1, 1, 4);
        LoadFont(g_fontSmallGold, g_display, u"smartfontsmall_gold.gif", 1, 33, 1, 1, 4);
        LoadParticles();
        // Seeded after loading, so random numbers drawn by a loader could not shift the course of
        // the battle.
        SeedRandom(7);

        Planet earth;
        earth.m_races[0] = 0;
        earth.m_races[1] = 1;
        earth.m_background = 1;
        earth.m_mountain = 1;
        earth.m_ground = 1;
        earth.m_level = 1;
        earth.m_hasWeather = 1;
        earth.m_weather = kWeatherRain;
        // InitMode takes no planet; the battle finds it in the global table through
        // g_landingPlanet.
        g_planets[0] = earth;
        g_landingPlanet = 0;
        // During InitMode the active mode is still the one being left; it becomes the battle only
        // afterwards.
        g_activeMode = kModeLandingScene;
        g_mode = kModePlanetBattle;
        InitMode(kModePlanetBattle);
        g_activeMode = kModePlanetBattle;
    }

    // One battle frame with fire held, the stylus on the first chopper in view (or sweeping the
    // sky).
    void FightFrame(int32_t frame) {
        g_frameCounter = frame;
        // Set anew each frame, because a victory releases the fire button and the frames after it
        // use this method too.
        g_firePrimary = 1;
        // The sweep covers x 20 to 219 and y 60 to 209; frame 10, for example, points at (50,
        // 130).
        int32_t x = 20 + (frame * 3) % 200;
        int32_t y = 60 + (frame * 7) % 150;
        for (const Chopper& c : g_choppers) {
            // Choppers are stored in world positions, so the camera is taken off to see whether
            // one is within x 10 to 230 on the screen.
            const int32_t cx = static_cast<int32_t>(c.m_x - g_cameraX);
            if (!c.m_active || cx < 10 || cx > 230) continue;
            x = cx;
            // Half the height is taken off so that the aim is above m_y: at m_y 100 and height 20
            // the point is 90.
            y = static_cast<int32_t>(c.m_y) - c.m_height / 2;
            break;
        }
        // The stylus comes before the frame, so the battle step already uses the new aim.
        PlanetStylusInput(x, y, false);
        PlanetBattleFrame(1.0f / 30.0f);
    }

    void Shot(const std::string& suffix) {
        const char* prefix = std::getenv("KOVRANE_BATTLE_SHOT");
        // An unset or empty variable means no pictures are wanted, and the test runs on without
        // writing.
        if (!prefix || !*prefix) return;
        std::string error;
        EXPECT_TRUE(WritePngRgb565(std::string(prefix) + suffix, m_backBuffer.m_pixels, 240, 320,
                                   m_backBuffer.m_pitch * 2, &error))
            << error;
    }

    TempFolder m_folder;
};

TEST_F(BattleSceneTest, ABotLandsOnAnEarthLikePlanetAndShootsChoppersDown) {
    testing::internal::CaptureStderr();
    if (!LinkGeneratedFolder()) {
        testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    }
    EnterBattle();
    // This must follow EnterBattle, which computes the requirement and would overwrite an earlier
    // value.
    g_requiredProgress = 100000;  // the whole 40 s are fought

    bool botLanded = false;
    int32_t mostChoppers = 0;
    for (int32_t frame = 0; frame < 40 * 30; ++frame) {
        FightFrame(frame);
        // Latched, so having landed once is enough whatever happens to the flag later.
        botLanded = botLanded || !g_guns[0].m_hidden;
        // The count falls again as choppers are shot down, so the peak is kept rather than the
        // final number.
        mostChoppers = std::max(mostChoppers, g_choppersActive);
        // Every 150 frames is every 5 seconds, which gives pictures from _0s to _35s.
        if (frame % 150 == 0) Shot("_" + std::to_string(frame / 30) + "s.png");
    }
    // The capture ends before the checks, so it is closed even if one of them fails.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("missing picture"), std::string::npos) << err;
    if (std::getenv("KOVRANE_BATTLE_FIGURES"))
        std::printf("kills %d progress %d score %d spawned %d bot health %d\n", g_battleKills,
                    g_battleProgress, g_battleScore, g_choppersSpawned, g_guns[0].m_health);

    EXPECT_TRUE(botLanded);
    EXPECT_GT(g_choppersSpawned, 0);
    EXPECT_GT(mostChoppers, 0);
    EXPECT_GT(g_battleKills, 0) << "choppers were shot down";
    EXPECT_GT(g_battleProgress, 0) << "only choppers bring progress";
    EXPECT_GT(g_battleScore, 0);
    EXPECT_FALSE(g_planetLost);

    // These came with EnterBattle, so the test that called it releases them.
    DeleteLandingResources();
    FreeImage(&g_botImage);
    ClearChoppers();
    ClearGuns();
}

TEST_F(BattleSceneTest, WithFastCompletionAKillWinsAndAKeyLaterLeadsBackToSpace) {
    testing::internal::CaptureStderr();
    if (!LinkGeneratedFolder()) {
        testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    }
    GameApp app;
    LinkGeneratedFolder();  // the game object looked for its own folder
    // Set before EnterBattle because the option is read while the required progress is computed.
    g_debugFastCompletition = 1;
    EnterBattle();
    EXPECT_EQ(g_requiredProgress, 1);
    g_requiredProgress = 1;
    int32_t frame = 0;
    // The limit of 120 seconds keeps a battle without a kill from running forever; the assertion
    // below then reports it.
    for (; frame < 120 * 30 && !g_planetWon; ++frame) FightFrame(frame);
    ASSERT_TRUE(g_planetWon);
    EXPECT_GE(g_battleKills, 1);
    EXPECT_EQ(g_currentPlanet, 0);
    EXPECT_EQ(g_unlockedWeaponShown, -1) << "Earth unlocks no weapon";
    // This key is pressed straight after the victory and must be ignored; the same key is accepted
    // once the panel has finished.
    app.ButtonDown(app.GetKeyList().m_keys[4]);
    EXPECT_EQ(g_mode, kModePlanetBattle) << "the overlay holds the first seconds";
    // 155 frames are enough for the panel's 100 steps down and the counting that follows, about 15
    // more.
    for (int32_t k = 0; k < 5 * 30 + 5; ++k) FightFrame(frame + k);
    EXPECT_EQ(g_outcomePanelY, 0);
    EXPECT_EQ(g_victoryTally.shownReward, g_planetReward) << "the panel has counted up";
    Shot("_victory.png");
    app.ButtonDown(app.GetKeyList().m_keys[4]);
    EXPECT_EQ(g_mode, kModeSpace);
    testing::internal::GetCapturedStderr();

    DeleteLandingResources();
    FreeImage(&g_botImage);
    ClearChoppers();
    ClearGuns();
}

}  // namespace
