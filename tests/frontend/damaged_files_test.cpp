// Files changed under the running game: a saved game, the settings, the keys or the hall of fame
// that loaded once is replaced by a truncated, empty or random file before the next load. The
// game keeps what it had or takes the defaults, says so where the player asked for the file, and
// plays on with whatever the checks let through.
#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "frontend/hall_of_fame.h"
#include "frontend/key_bindings.h"
#include "frontend/options_screen.h"
#include "frontend/saved_game.h"
#include "frontend/settings.h"
#include "shell/random.h"
#include "space/galaxy.h"

namespace frontend_test {
namespace {

struct Damage {
    const char* what;
    // The new content from the good file; random bytes come from the game's generator.
    std::vector<uint8_t> (*make)(const std::vector<uint8_t>& good);
};

std::vector<uint8_t> RandomBytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(Rand());
    return bytes;
}

const Damage kDamages[] = {
    {"empty", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>(); }},
    {"truncated to half",
     [](const std::vector<uint8_t>& good) {
         return std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2);
     }},
    {"one byte short",
     [](const std::vector<uint8_t>& good) { return std::vector<uint8_t>(good.begin(), good.end() - 1); }},
    {"one byte long",
     [](const std::vector<uint8_t>& good) {
         std::vector<uint8_t> bytes = good;
         bytes.push_back(0);
         return bytes;
     }},
    {"random, its size", [](const std::vector<uint8_t>& good) { return RandomBytes(good.size()); }},
    {"random, its size, header kept",
     [](const std::vector<uint8_t>& good) {
         std::vector<uint8_t> bytes = RandomBytes(good.size());
         std::copy(good.begin(), good.begin() + std::min<size_t>(good.size(), kSavedGameHeaderBytes),
                   bytes.begin());
         return bytes;
     }},
    {"random, short", [](const std::vector<uint8_t>&) { return RandomBytes(7); }},
    {"random, long", [](const std::vector<uint8_t>& good) { return RandomBytes(good.size() * 2 + 3); }},
};

class DamagedFilesTest : public FrontendFixture {
  protected:
    DamagedFilesTest() { SeedRandom(5); }

    void NewCampaign() {
        g_galaxySize = 0;
        testing::internal::CaptureStderr();
        StartNewGame();
        testing::internal::GetCapturedStderr();
    }

    // Space flight for a few seconds over what was loaded: the checks must have left nothing
    // that a frame trips over.
    void FlyAWhile() {
        g_mode = kModeSpace;
        for (int32_t i = 0; i < 60; ++i) QuietPass(33);
    }
};

// The slot was listed whole; when LOAD is pressed it no longer is. A file that does not load
// keeps the campaign in play, says "Load Failed" and lists the slot anew; one that loads is
// checked on the way in and flown.
TEST_F(DamagedFilesTest, ASlotDamagedAfterTheListIsReadFailsClearlyOrLoadsChecked) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        NewCampaign();
        g_money = 321;
        ASSERT_TRUE(SaveGame(u"save2.kv"));
        const std::vector<uint8_t> good = m_folder.Read("save2.kv");
        g_money = 654;
        g_mode = kModeLoadGame;
        g_prevMode = kModeSpace;
        ReadSaveSlots();
        ASSERT_EQ(g_saveSlots[1].m_empty, 0);
        LoadScreenTap(100, 110);  // the second row
        ASSERT_EQ(g_selectedSlot, 1);

        const std::vector<uint8_t> bad = damage.make(good);
        m_folder.Write("save2.kv", bad);
        g_caption = Caption();
        testing::internal::CaptureStderr();
        LoadScreenTap(190, 300);  // LOAD
        testing::internal::GetCapturedStderr();
        if (bad.size() != kSavedGameBytes) {
            EXPECT_EQ(g_mode, kModeLoadGame);
            EXPECT_EQ(g_money, 654);
            EXPECT_EQ(g_caption.m_active, 1);
            EXPECT_EQ(g_saveSlots[1].m_empty, 1);
            EXPECT_EQ(g_selectedSlot, -1);
        } else {
            EXPECT_EQ(g_mode, kModeSpace);
            FlyAWhile();
        }
    }
}

// CONTINUE reads the suspended game: one that does not load leaves the player on the menu.
TEST_F(DamagedFilesTest, ASuspendedGameDamagedBeforeContinueLeavesTheMenuOrLoadsChecked) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        NewCampaign();
        g_money = 321;
        ASSERT_TRUE(SaveGame(u"suspended.kv"));
        const std::vector<uint8_t> bad = damage.make(m_folder.Read("suspended.kv"));
        m_folder.Write("suspended.kv", bad);
        g_suspendedGameExists = 1;
        g_mode = kModeMainMenu;
        g_sceneTime = 1.0f;
        testing::internal::CaptureStderr();
        MainMenuTap(50, 160);  // CONTINUE
        testing::internal::GetCapturedStderr();
        if (bad.size() != kSavedGameBytes) {
            EXPECT_EQ(g_mode, kModeMainMenu);
        } else {
            EXPECT_EQ(g_mode, kModeSpace);
            FlyAWhile();
        }
    }
}

// The settings, the keys and the hall of fame are read again at the next start: a damaged one
// keeps what it cannot hold (or gives the defaults) and the screens that show them still draw.
TEST_F(DamagedFilesTest, SettingsKeysAndHallOfFameDamagedBetweenTwoLoads) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        ResetFrontendState();
        g_musicVolume = 20;
        g_hallOfFame[0].m_used = 1;
        g_hallOfFame[0].m_name[0] = u'A';
        g_hallOfFame[0].m_score = 99;
        ASSERT_TRUE(SaveSettings());
        ASSERT_TRUE(SaveButtonsToFile(u"keys.cfg"));
        ASSERT_TRUE(SaveHallToFile(u"hallfame.hi"));
        LoadSettings();
        LoadButtonsFromFile(u"keys.cfg");
        LoadHallFromFile(u"hallfame.hi");
        ASSERT_EQ(g_musicVolume, 20);

        for (const char* name : {"settings.cfg", "keys.cfg", "hallfame.hi"})
            m_folder.Write(name, damage.make(m_folder.Read(name)));
        LoadSettings();
        LoadButtonsFromFile(u"keys.cfg");
        LoadHallFromFile(u"hallfame.hi");

        EXPECT_GE(g_musicVolume, 0);
        EXPECT_LE(g_musicVolume, 100);
        EXPECT_GE(g_soundVolume, 0);
        EXPECT_LE(g_soundVolume, 100);
        for (uint8_t flag : {g_weaponAutoSwitch, g_showFps, g_easyMode, g_hardMode, g_hintsEnabled})
            EXPECT_LE(flag, 1);
        EXPECT_GT(std::u16string(g_playerName).size(), 0u);
        // A hall file is taken whole or not at all.
        const std::vector<uint8_t> hall = m_folder.Read("hallfame.hi");
        if (hall.size() != kHallFileBytes) {
            EXPECT_EQ(g_hallOfFame[0].m_score, 99);
        }
        DrawOptionsScreen(0, 0, m_display.get());
        DrawControlsScreen(0, 0, m_display.get());
        DrawHallOfFameScreen(0, 0, m_display.get());
        for (int32_t code : {g_keyReverse, g_keyFire, g_keyNextWeapon}) GetKeyName(code);
        ASSERT_TRUE(SaveSettings());
    }
}

}  // namespace
}  // namespace frontend_test
