/*
 * Drives the menu screens by calling their tap handlers with screen coordinates and reading the
 * globals they change. A tap either moves g_mode to another screen or edits a setting, a name or a
 * selected slot. Screens opened from a running game also use g_returnToGame and g_savedCamera to
 * find their way back, and some taps write files into the test folder, which is checked as well.
 */
#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "frontend/hint_dialogs.h"
#include "frontend/options_screen.h"
#include "frontend/saved_game.h"

namespace frontend_test {
namespace {

class MenuTapsTest : public FrontendFixture {};

TEST_F(MenuTapsTest, MainMenuWaitsHalfASecondAndOpensTheHallEvenWhenEmpty) {
    g_mode = kModeMainMenu;
    g_sceneTime = 0.49f;
    MainMenuTap(50, 180);
    EXPECT_EQ(g_mode, kModeMainMenu);
    // The limit is inclusive: 0.49 is ignored and 0.5 counts. The scene time stays at 0.5 for the
    // taps below.
    g_sceneTime = 0.5f;
    MainMenuTap(50, 180);
    EXPECT_EQ(g_mode, kModeNewGame);

    const struct {
        int32_t x, y;
        GameMode mode;
    } taps[] = {{50, 196, kModeLoadGame},  {12, 215, kModeInstructions}, {140, 230, kModeOptions},
                {20, 250, kModeCredits},   {20, 270, kModeQuit},         {200, 300, kModeHallOfFame},
                {160, 180, kModeMainMenu}, {50, 160, kModeMainMenu}};
    for (const auto& tap : taps) {
        // Each tap starts from the menu again, so the last two entries show that a miss leaves the
        // mode alone.
        g_mode = kModeMainMenu;
        MainMenuTap(tap.x, tap.y);
        EXPECT_EQ(g_mode, tap.mode) << tap.x << "," << tap.y;
    }
}

TEST_F(MenuTapsTest, NameKeyboardAndPortraits) {
    g_playerName[0] = 0;
    // The keys are 20 pixels apart. Taps eleven and twelve hit Q and W again and are dropped,
    // because a typed name holds ten letters.
    for (int32_t i = 0; i < 12; ++i) NameEntryTap(11 + 20 * (i % 10), 200);  // Q W E ... twelve taps
    EXPECT_EQ(Text(g_playerName), u"QWERTYUIOP");
    NameEntryTap(220, 200);  // backspace
    NameEntryTap(15, 220);   // A
    // The backspace made room for A only, so M would be an eleventh letter and is dropped.
    NameEntryTap(188, 250);  // M
    EXPECT_EQ(Text(g_playerName), u"QWERTYUIOA");
    // One backspace more than there are letters, so the last one meets an empty name.
    for (int32_t i = 0; i < 11; ++i) NameEntryTap(230, 213);
    EXPECT_EQ(Text(g_playerName), u"");
    NameEntryTap(50, 250);  // Z
    EXPECT_EQ(Text(g_playerName), u"Z");

    // The portraits run from 0 to 7 and wrap both ways: the two left arrows step back, 0 to 7, and
    // the two right ones step on, 7 to 0.
    const struct { int32_t x, from, to; } arrows[] = {{30, 0, 7}, {65, 3, 2}, {206, 7, 0}, {171, 2, 3}};
    for (const auto& arrow : arrows) {
        g_playerPortrait = arrow.from;
        NameEntryTap(arrow.x, 90);
        EXPECT_EQ(g_playerPortrait, arrow.to) << arrow.x;
    }

    // OK keeps the name in the settings; an emptied name is Player.
    NameEntryTap(220, 200);
    g_mode = kModeNameEntry;
    NameEntryTap(20, 300);
    EXPECT_EQ(g_mode, kModeNewGame);
    EXPECT_EQ(Text(g_playerName), u"Player");
    EXPECT_EQ(m_folder.Read("settings.cfg").size(), 51u);
}

TEST_F(MenuTapsTest, NewGameChoicesAndRating) {
    // The first tap picks the galaxy size and the second the difficulty. The lowest pair rates 50
    // and the highest 250.
    NewGameTap(20, 120);
    NewGameTap(20, 200);
    EXPECT_EQ(g_galaxySize, 0);
    EXPECT_EQ(g_difficulty, 0);
    EXPECT_EQ(OverallRating(), 50);
    NewGameTap(229, 172);
    NewGameTap(164, 258);
    EXPECT_EQ(g_galaxySize, 2);
    EXPECT_EQ(g_difficulty, 2);
    EXPECT_EQ(OverallRating(), 250);
    NewGameTap(160, 120);  // between two pictures
    EXPECT_EQ(g_galaxySize, 2);

    NewGameTap(120, 60);
    EXPECT_EQ(g_mode, kModeNameEntry);
    NewGameTap(20, 300);
    EXPECT_EQ(g_mode, kModeMainMenu);
}

class OptionsTapTest : public FrontendFixture {
  protected:
    OptionsTapTest() { g_mode = kModeOptions; }
};

TEST_F(OptionsTapTest, VolumeBarsAndDrags) {
    OptionsTap(10, 88, false);
    EXPECT_EQ(g_soundVolume, 0);
    OptionsTap(219, 88, false);
    EXPECT_EQ(g_soundVolume, 100);
    // The last argument marks a drag. The bars follow both taps and drags, and a position beyond
    // the right end stays at 100.
    OptionsTap(116, 88, true);
    EXPECT_EQ(g_soundVolume, 49);
    OptionsTap(224, 120, true);
    EXPECT_EQ(g_musicVolume, 100);

    // A drag over the switches and the quality words changes nothing.
    OptionsTap(215, 215, true);
    OptionsTap(30, 160, true);
    EXPECT_EQ(g_showFps, 0);
    EXPECT_EQ(g_graphicsQuality, 100);
    // The same spot as the drag above, now as a tap, does set the quality.
    OptionsTap(30, 160, false);
    EXPECT_EQ(g_graphicsQuality, 0);
    OptionsTap(215, 215, false);
    EXPECT_EQ(g_showFps, 1);
}

TEST_F(OptionsTapTest, EasyAgainstHardAndHintsBackOn) {
    OptionsTap(215, 255, false);  // harder on
    // The two switches exclude each other, but turning one off does not turn the other on.
    OptionsTap(215, 235, false);  // easier on: harder off
    EXPECT_EQ(g_easyMode, 1);
    EXPECT_EQ(g_hardMode, 0);
    OptionsTap(215, 235, false);
    EXPECT_EQ(g_easyMode, 0);

    g_hintShown[kHintGreetings] = 1;
    // 39 is the last id that switching hints on clears; the milestone lies outside that range.
    g_hintShown[39] = 1;
    g_hintShown[kHintMilestone1] = 1;
    OptionsTap(215, 275, false);
    EXPECT_EQ(g_hintsEnabled, 0);
    // Switching off keeps the flags. They are cleared only on the way back on.
    EXPECT_EQ(g_hintShown[kHintGreetings], 1);
    OptionsTap(215, 275, false);
    EXPECT_EQ(g_hintsEnabled, 1);
    EXPECT_EQ(g_hintShown[kHintGreetings], 0);
    EXPECT_EQ(g_hintShown[39], 0);
    EXPECT_EQ(g_hintShown[kHintMilestone1], 1);  // story hints stay shown
}

TEST_F(OptionsTapTest, ReturnGoesBackWhereTheScreenCameFrom) {
    OptionsTap(50, 300, false);
    EXPECT_EQ(g_mode, kModeMainMenu);
    EXPECT_EQ(m_folder.Read("settings.cfg").size(), 51u);

    g_mode = kModeOptions;
    // This flag sends RETURN back into the game instead of to the main menu, with the camera
    // restored and the pause lifted.
    g_returnToGame = 1;
    g_savedCamera[0] = 1234;
    g_savedCamera[1] = -56;
    g_paused = 1;
    OptionsTap(50, 300, false);
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_EQ(g_cameraX, 1234.0f);
    EXPECT_EQ(g_cameraY, -56.0f);
    EXPECT_EQ(g_paused, 0);

    g_mode = kModeOptions;
    OptionsTap(50, 52, false);
    EXPECT_EQ(g_mode, kModeControls);
}

// The slots are read from files in the test folder, so each test writes the saves it needs before
// ReadSaveSlots.
class SaveScreensTest : public FrontendFixture {
  protected:
    // A file of a saved game's size whose header line is the text.
    void WriteSlot(int32_t slot, const std::u16string& header, size_t size = kSavedGameBytes) {
        std::vector<uint8_t> bytes(size, 0);
        // Writes UTF-16 with the low byte first, at most 100 units and never past the size asked
        // for. The remaining bytes stay zero, which ends a shorter header.
        for (size_t i = 0; i < header.size() && 2 * i + 1 < size && i < 100; ++i) {
            bytes[2 * i] = static_cast<uint8_t>(header[i]);
            bytes[2 * i + 1] = static_cast<uint8_t>(header[i] >> 8);
        }
        m_folder.Write("save" + std::to_string(slot) + ".kv", bytes);
    }
};

TEST_F(SaveScreensTest, NoFilesGiveFiveEmptyRowsThatCannotBeChosen) {
    ReadSaveSlots();
    EXPECT_EQ(g_noSaveFiles, 1);
    for (const SaveSlotHeader& slot : g_saveSlots) EXPECT_EQ(slot.m_empty, 1);
    g_mode = kModeLoadGame;
    g_prevMode = kModeMainMenu;
    LoadScreenTap(100, 60);
    // -1 means that no row is chosen; LOAD then leaves the screen where it is.
    EXPECT_EQ(g_selectedSlot, -1);
    LoadScreenTap(190, 300);
    EXPECT_EQ(g_mode, kModeLoadGame);
    LoadScreenTap(50, 300);  // CANCEL from the main menu
    EXPECT_EQ(g_mode, kModeMainMenu);
}

TEST_F(SaveScreensTest, SlotHeadersAreListedOnlyFromWholeFiles) {
    // Spaces separate the fields and an underscore stands for a space inside one, so
    // Date:_5/8/2351 is shown as Date: 5/8/2351.
    WriteSlot(1, u"ABCDEFGHIJ 1500 Date:_5/8/2351 Planets_Kovraned:_2/10 end end");
    WriteSlot(2, u"ACE 7 Date:_5/8/2351", kSavedGameBytes);  // two tokens short
    WriteSlot(3, u"ACE 7 Date:_5/8/2351 Planets_Kovraned:_2/10 end end", 1000);
    // One byte too many is refused just like a short file: the size must match exactly.
    WriteSlot(4, u"ACE 7 Date:_5/8/2351 Planets_Kovraned:_2/10 end end", kSavedGameBytes + 1);
    WriteSlot(5, u"WHO lots Date:x Planets:y end end");  // the money is no number
    ReadSaveSlots();
    EXPECT_EQ(g_noSaveFiles, 0);
    const SaveSlotHeader& slot = g_saveSlots[0];
    ASSERT_EQ(slot.m_empty, 0);
    EXPECT_EQ(Text(slot.m_name), u"ABCDEFGHIJ");
    EXPECT_EQ(slot.m_money, 1500);
    // The money is padded with zeros to seven digits.
    EXPECT_EQ(Text(slot.m_moneyText), u"$ 0001500");
    EXPECT_EQ(Text(slot.m_dateText), u"Date: 5/8/2351");
    EXPECT_EQ(Text(slot.m_planetsText), u"Planets Kovraned: 2/10");
    EXPECT_EQ(g_saveSlots[1].m_empty, 1);
    EXPECT_EQ(g_saveSlots[2].m_empty, 1);
    EXPECT_EQ(g_saveSlots[3].m_empty, 1);
    EXPECT_EQ(g_saveSlots[4].m_empty, 1);

    // Rows: y 94 lies between rows 0 and 1; an empty row cannot be chosen for loading.
    g_mode = kModeLoadGame;
    LoadScreenTap(100, 94);
    EXPECT_EQ(g_selectedSlot, -1);
    LoadScreenTap(100, 110);
    EXPECT_EQ(g_selectedSlot, -1);
    // Row 0 reaches down to y 93, one pixel above the gap tried before, and its slot holds a valid
    // save.
    LoadScreenTap(234, 93);
    EXPECT_EQ(g_selectedSlot, 0);
    // On SAVE GAME every row can be chosen.
    SaveScreenTap(100, 110);
    EXPECT_EQ(g_selectedSlot, 1);
}

TEST_F(SaveScreensTest, CancelReturnsIntoTheGameWithItsCamera) {
    g_mode = kModeSaveGame;
    g_prevMode = kModeSpace;
    g_returnToGame = 1;
    g_savedCamera[0] = 5000;
    g_savedCamera[1] = 6000;
    // The camera starts away from the saved position, so the values checked below must come from
    // g_savedCamera.
    g_cameraX = -500.0f;
    g_cameraY = 800.0f;
    g_paused = 1;
    SaveScreenTap(50, 300);
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_EQ(g_cameraX, 5000.0f);
    EXPECT_EQ(g_cameraY, 6000.0f);
    EXPECT_EQ(g_paused, 0);
    // SAVE without a chosen row does nothing.
    g_mode = kModeSaveGame;
    SaveScreenTap(190, 300);
    EXPECT_EQ(g_mode, kModeSaveGame);
    // Neither CANCEL nor a SAVE without a row may leave a file behind.
    EXPECT_TRUE(m_folder.Names().empty());
}

}  // namespace
}  // namespace frontend_test
