// The adviser's dialogs: which press closes which, the free slots, the texts they show, the
// money they pay and what closing them does to the campaign.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "frontend/story_texts.h"
#include "hint_fixture.h"
#include "platform/headless/png_shot.h"
#include "shell/shared_images.h"

namespace {

using frontend_test::HintFixture;

// ShowHint picks the slot itself, so tests reach a dialog through OpenAged or by index. An index
// works because hints take free slots from 0 upward and the fixture empties all slots after each
// test.
class HintDialogTest : public HintFixture {
  protected:
    // A hint opened and kept open long enough to take a press.
    HintDialog& OpenAged(int32_t id, float age = 1.2f) {
        // ShowHint hands back no dialog, so the new one is found by its id among the open slots.
        // If two copies of a hint were open, the lower slot would be returned.
        ShowHint(id);
        for (HintDialog& dialog : g_hintDialogs)
            if (dialog.m_open && dialog.m_hintId == id) {
                // The age is set directly instead of running Update, so the press rule is tested
                // without moving the pointer or revealing the box.
                dialog.m_age = age;
                return dialog;
            }
        // Fatal gtest assertions need a void function, so the failure is recorded without
        // stopping, and slot 0 keeps the returned reference valid.
        ADD_FAILURE() << "hint " << id << " did not open";
        return g_hintDialogs[0];
    }

    // Widens byte by byte, which gives the right UTF-16 only for plain ASCII text.
    static std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }
};

// The box spans x 36 to 235 and y 130 to 214: the right and bottom edges, 236 and 215, are already
// outside. An age of exactly 1.0 is still too early.
TEST_F(HintDialogTest, APressClosesADialogOnlyInsideItAndOnlyAfterItsFirstSecond) {
    const struct {
        float age;
        int32_t x, y;
        bool closes;
    } cases[] = {
        {1.2f, 100, 130, true},   // box of hint 7: (36, 130), 200 x 85
        {1.2f, 235, 130, true},   // its last column
        {1.2f, 236, 130, false},  // just right of it
        {1.2f, 100, 215, false},  // just below it
        {1.2f, 10, 10, false},    // far away
        {1.0f, 100, 130, false},  // too early
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " at " << c.age);
        HintDialog& dialog = OpenAged(kHintMapButton, c.age);
        // Whatever it does with the dialog, the press never reaches the game.
        EXPECT_TRUE(HintDialogsStylusDown(c.x, c.y));
        // m_open is an integer flag, so the expectation is spelled as 0 or 1.
        EXPECT_EQ(dialog.m_open, c.closes ? 0 : 1);
        // The reference makes this clear the global slot itself. A dialog left open by a case that
        // must not close would otherwise be the first match for OpenAged in the next round.
        dialog = HintDialog();
        g_hintShown[kHintMapButton] = 0;
    }
    EXPECT_FALSE(HintDialogsStylusDown(100, 130)) << "with no dialog open the press is the game's";
}

// Both boxes cover x 20 to 219 and y 85 to 169, so the press at (100, 100) lies in both.
TEST_F(HintDialogTest, OnePressOnOverlappingDialogsClosesOnlyTheTopmost) {
    HintDialog& lower = OpenAged(kHintAlienMessage1);  // both at (20, 85), 200 x 85
    HintDialog& upper = OpenAged(kHintAlienMessage4);
    // Both references point into the one slot array, so comparing addresses compares slot indexes.
    // The later slot counts as the upper dialog.
    ASSERT_LT(&lower, &upper);
    EXPECT_TRUE(HintDialogsStylusDown(100, 100));
    EXPECT_EQ(upper.m_open, 0);
    EXPECT_EQ(lower.m_open, 1);
}

TEST_F(HintDialogTest, AnEleventhHintFindsNoSlotAndIsNotMarkedShown) {
    // Ten different ids for ten slots. The gun controls hint is left out, so its flags can only be
    // set by the refused call below.
    const int32_t ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 20, 21};
    for (int32_t id : ids) ShowHint(id);
    EXPECT_EQ(OpenCount(), 10);
    ShowHint(kHintLanded + 2);
    // A refused hint must leave both flag arrays alone, or it would count as told without ever
    // having been seen.
    EXPECT_EQ(g_hintShown[kHintGunControls], 0);
    EXPECT_EQ(g_hintShownLanding[kHintGunControls], 0);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(g_hintDialogs[i].m_hintId, ids[i]) << "filled from index 0";
}

TEST_F(HintDialogTest, AnIdOutsideTheTableOpensNothing) {
    // The values 9, 27 and 64 are valid indexes of the flag array but have no dialog, while
    // negative ids would index before it.
    for (int32_t id : {-1, 0, 9, 27, 64, 99, 100, 1000, INT32_MIN}) {
        ShowHint(id);
        // SetHint is called directly as well, because it can be reached without ShowHint and has
        // to turn the id down on its own.
        g_hintDialogs[0].SetHint(id);
    }
    EXPECT_EQ(OpenCount(), 0);
    // Checks the whole flag array, so a refused id that marks some other hint would show up too.
    for (int32_t id = 0; id < kHintIdCount; ++id) EXPECT_EQ(g_hintShown[id], 0) << id;
}

TEST_F(HintDialogTest, OpeningSetsBoxStylePortraitTextAndBothShownFlags) {
    // Any value other than a likely default would do; the dialog below has to pick up this 5.
    g_playerPortrait = 5;
    ShowHint(kHintAdviceBots);
    const HintDialog& dialog = g_hintDialogs[0];
    EXPECT_EQ(dialog.m_open, 1);
    EXPECT_EQ(dialog.m_x, 30);
    EXPECT_EQ(dialog.m_y, 105);
    EXPECT_EQ(dialog.m_w, 180);
    EXPECT_EQ(dialog.m_h, 85);
    EXPECT_EQ(dialog.m_style, kHintStyleBlue);
    EXPECT_EQ(dialog.m_portrait, 5) << "the crew speaks with the pilot's face";
    EXPECT_EQ(dialog.m_pointerDone, 1);
    // The text of this hint is the story text stored under the key "70", unchanged.
    EXPECT_EQ(std::u16string(dialog.m_text), Ascii(StoryText("70")));
    EXPECT_EQ(g_hintShown[kHintAdviceBots], 1);
    EXPECT_EQ(g_hintShownLanding[kHintAdviceBots], 1);
    EXPECT_EQ(g_hintTimer, 0.0f);

    // The first dialog is still open, so this one lands in slot 1. Its portrait is a fixed 20 and
    // ignores g_playerPortrait.
    ShowHint(kHintKelavrWarning);
    EXPECT_EQ(g_hintDialogs[1].m_style, kHintStyleRed);
    EXPECT_EQ(g_hintDialogs[1].m_portrait, 20);
}

// The money is paid when the dialog opens, not when it closes: no case calls Close before checking
// g_money.
TEST_F(HintDialogTest, MilestonesPayTheirBonusAndNameItInTheText) {
    const struct {
        int32_t id;
        int32_t bonus;
        const char* shows;
    } cases[] = {
        {kHintMilestone1, 1000, "controlling 4 planets"},
        {kHintMilestone2, 2000, "already 4 planets"},
        {kHintMilestone3, 5000, "Now 4 of planets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Set again in each round because the bonus is added to what is there: the first case goes
        // from 300 to 1300, the second from 300 to 2300.
        g_money = 300;
        g_victories = 4;
        ShowHint(c.id);
        HintDialog& dialog = g_hintDialogs[0];
        EXPECT_EQ(g_money, 300 + c.bonus);
        const std::u16string text = dialog.m_text;
        EXPECT_NE(text.find(Ascii(c.shows)), std::u16string::npos);
        // The third milestone is checked only for its planet count, not for an amount in the text.
        if (c.id != kHintMilestone3) {
            EXPECT_NE(text.find(Ascii(std::to_string(c.bonus) + " credits")), std::u16string::npos);
        }
        // Frees slot 0, so the next milestone opens there again and is the one read by index.
        dialog = HintDialog();
    }
}

// A planet below the floor ends between floor and top; one at or above the floor keeps its level,
// even above top. For the first milestone level 2 becomes 3 to 5, level 3 stays 3 and level 11
// stays 11.
TEST_F(HintDialogTest, ClosingAMilestoneRaisesEveryPlanetBelowItsFloor) {
    const struct {
        int32_t id, floor, top;
    } cases[] = {{kHintMilestone1, 3, 5}, {kHintMilestone2, 6, 9}, {kHintMilestone3, 8, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The levels run from 0 to 11, so every case has planets on both sides of its floor. The
        // loop covers the whole array, not just the g_planetCount worlds in play.
        for (int32_t i = 0; i < kPlanetCount; ++i) g_planets[i].m_level = i % 12;
        // A dialog outside the global slots is enough here, since SetHint and Close work on the
        // object they are called on.
        HintDialog dialog;
        dialog.SetHint(c.id);
        dialog.Close();
        for (int32_t i = 0; i < kPlanetCount; ++i) {
            const int32_t before = i % 12;
            if (before >= c.floor) {
                EXPECT_EQ(g_planets[i].m_level, before) << i;
            } else {
                EXPECT_GE(g_planets[i].m_level, c.floor) << i;
                EXPECT_LE(g_planets[i].m_level, c.top) << i;
            }
        }
    }
}

TEST_F(HintDialogTest, NamesFillTheHomecomingAndTheFinalVictory) {
    // sizeof counts the terminator too, so fifteen units are copied and the name ends properly.
    std::memcpy(g_playerName, u"WWWWWWWWWWWWWW", sizeof(u"WWWWWWWWWWWWWW"));
    ShowHint(kHintHomecoming);
    ShowHint(kHintFinalVictory);
    const std::u16string homecoming = g_hintDialogs[0].m_text;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(homecoming.rfind(u"Nice job, WWWWWWWWWWWWWW, we finally made it!", 0), 0u);
    // The source text has 180 units; two of them give way to the fourteen letters of the name,
    // which makes 192.
    EXPECT_EQ(homecoming.size(), 180u - 2 + 14);
    EXPECT_NE(std::u16string(g_hintDialogs[1].m_text).find(u"WWWWWWWWWWWWWW"), std::u16string::npos);
}

// The text is read back as a terminated string, so the cut must also leave a terminator behind the
// 499 units.
TEST_F(HintDialogTest, ADialogKeepsAtMost499UnitsOfText) {
    const std::u16string longText(800, u'x');
    g_hintDialogs[0].Open(0, 0, 100, 85, longText.c_str());
    EXPECT_EQ(std::u16string(g_hintDialogs[0].m_text).size(), 499u);
}

TEST_F(HintDialogTest, APointerGrowsAlongItsPathAndStopsAtItsEnd) {
    ShowHint(kHintDisableHints);
    HintDialog& dialog = g_hintDialogs[0];
    // The tip starts at the first point of its path. It has 199 pixels to go across and 99 down,
    // and the way down is split into 16 and 83.
    EXPECT_EQ(dialog.m_tipX, 31);
    EXPECT_EQ(dialog.m_tipY, 214);
    EXPECT_EQ(dialog.m_pointerDone, 0);
    int32_t updates = 0;
    // The limit turns a pointer that never arrives into a failed check instead of an endless loop.
    while (!dialog.m_pointerDone && updates < 1000) {
        dialog.Update(0.0f);  // the pointer counts calls, not seconds
        ++updates;
    }
    EXPECT_EQ(dialog.m_tipX, 230);
    EXPECT_EQ(dialog.m_tipY, 313);
    EXPECT_EQ(dialog.m_pathIndex, 4);
    // 16 + 199 + 83 pixels at 3 a call, give or take the snaps at each corner.
    EXPECT_NEAR(updates, 298 / 3, 8);
    // Updates after the end must not step the path index past 4 or move the tip.
    for (int32_t i = 0; i < 50; ++i) dialog.Update(0.03f);
    EXPECT_EQ(dialog.m_tipX, 230);
    EXPECT_EQ(dialog.m_tipY, 313);
    EXPECT_EQ(dialog.m_pathIndex, 4);
}

// Half a second reveals 100 of the 200 columns: column 50 is box by then, column 150 still
// backdrop. The second half uncovers the rest.
TEST_F(HintDialogTest, ABoxOpensAtTwoHundredPixelsASecond) {
    ShowHint(kHintMapButton);  // (36, 130), 200 wide
    HintDialog& dialog = g_hintDialogs[0];
    // Without its words and portrait: whether a font or a portrait is loaded depends on the tests
    // run before this one in the same process.
    dialog.m_text[0] = u'\0';
    // With -1 no portrait is drawn, so the sampled pixels show only the box.
    dialog.m_portrait = -1;
    m_display->Clear(0x1234);
    dialog.Update(0.5f);
    DrawHintDialogs(m_display.get());
    EXPECT_EQ(m_backBuffer.Row(140)[36 + 50], 0) << "revealed: the box's black";
    EXPECT_EQ(m_backBuffer.Row(140)[36 + 150], 0x1234) << "not revealed yet";
    // Drawing narrows the clip to the revealed part and has to put it back, or later drawing would
    // be cut.
    EXPECT_EQ(m_display->GetClipRect().right, 240) << "the whole screen is the clip again";
    dialog.Update(0.5f);
    m_display->Clear(0x1234);
    DrawHintDialogs(m_display.get());
    EXPECT_EQ(m_backBuffer.Row(140)[36 + 150], 0);
    EXPECT_EQ(m_backBuffer.Row(130)[36 + 199], 0x0280) << "the green frame's last column";
    // No seam or spark is left beside the open box.
    for (int32_t y = 130; y < 215; ++y) EXPECT_EQ(m_backBuffer.Row(y)[36 + 200], 0x1234);
}

TEST_F(HintDialogTest, ClosingTheAmbushBringsFourShipsInBlastCrosses) {
    g_playerShip.m_x = 1000.7f;
    // The fractions check that the ships stand on whole pixels: 70 to the left of 1000.7 gives
    // 930. They come in the order right, below, left, above.
    g_playerShip.m_y = 500.2f;
    // This camera puts the ship at about (120, 160), the middle of the 240 x 320 screen.
    g_cameraX = 880.0f;  // the flashes are only started near the screen
    g_cameraY = 340.0f;
    HintDialog dialog;
    dialog.SetHint(kHintKelavrAmbush);
    dialog.Close();
    const int32_t expected[4][2] = {{1070, 500}, {1000, 570}, {930, 500}, {1000, 430}};
    int32_t ships = 0;
    for (const SpaceObject& object : g_spaceObjects) {
        if (!object.m_active) continue;
        // Stops before a fifth ship would read past the end of expected.
        ASSERT_LT(ships, 4);
        EXPECT_EQ(object.m_kind, kSpaceObjectEnemyShip);
        EXPECT_EQ(object.m_behaviour, kBehaviourCoward);
        EXPECT_EQ(object.m_x, expected[ships][0]);
        EXPECT_EQ(object.m_y, expected[ships][1]);
        ++ships;
    }
    EXPECT_EQ(ships, 4);
    int32_t flashes = 0;
    for (const Effect& effect : g_effects) flashes += effect.m_active;
    // Twenty flashes make five for each of the four ships.
    EXPECT_EQ(flashes, 20);
}

// The fixture starts with Earth kovraned at level 25, no victories and the ship at (20000, 20000),
// so each value checked here is changed by Close.
TEST_F(HintDialogTest, ClosingTheAttackOnEarthTakesItAndStartsTheLanding) {
    HintDialog dialog;
    dialog.SetHint(kHintDefendEarth);
    dialog.Close();
    EXPECT_EQ(g_planets[0].m_kovraned, 0);
    EXPECT_EQ(g_planets[0].m_level, 1);
    EXPECT_EQ(g_victories, -1) << "winning the battle for Earth brings it back to 0";
    EXPECT_EQ(g_playerShip.m_x, 3000.0f);
    EXPECT_EQ(g_playerShip.m_y, 3000.0f);
    EXPECT_EQ(g_landingPlanet, 0);
    EXPECT_EQ(g_mode, kModeLandingScene);
}

TEST_F(HintDialogTest, ClosingTheOtherStoryHintsChangesTheCampaignAsTheySay) {
    HintDialog captured;
    captured.SetHint(kHintEarthCaptured);
    // Losing Earth costs one victory, so 7 becomes 6.
    g_victories = 7;
    captured.Close();
    EXPECT_EQ(g_planets[0].m_kovraned, 0);
    EXPECT_EQ(g_planets[0].m_level, 15);
    EXPECT_EQ(g_victories, 6);

    HintDialog defences;
    defences.SetHint(kHintEarthDefences);
    defences.Close();
    int32_t outer = 0, inner = 0;
    for (const SpaceObject& object : g_spaceObjects) {
        if (!object.m_active) continue;
        ASSERT_EQ(object.m_kind, kSpaceObjectMine);
        // The distance is taken from Earth, which the fixture puts at (3000, 3000). The tolerance
        // of 1.5 leaves room for positions rounded to whole pixels.
        const double r = std::hypot(object.m_x - 3000.0, object.m_y - 3000.0);
        (object.m_variant == 0 ? outer : inner) += 1;
        EXPECT_NEAR(r, object.m_variant == 0 ? 130.0 : 70.0, 1.5);
    }
    EXPECT_EQ(outer, 16);
    EXPECT_EQ(inner, 8);
    EXPECT_EQ(g_spaceObjects[0].m_x, 3000.0f) << "the first mine stands straight below Earth";
    EXPECT_EQ(g_spaceObjects[0].m_y, 3130.0f);

    HintDialog homecoming;
    homecoming.SetHint(kHintHomecoming);
    // Set just before closing, so the mode checked afterwards comes from this dialog and not from
    // an earlier one.
    g_mode = kModeSpace;
    homecoming.Close();
    EXPECT_EQ(g_mode, kModeOutro);

    // The counterexample: a plain piece of advice closes without touching the mode.
    HintDialog remark;
    remark.SetHint(kHintAdviceWorms);
    g_mode = kModeSpace;
    remark.Close();
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_EQ(remark.m_open, 0);
}

// Every hint drawn with the generated pictures and fonts, fully opened, at its widest (30
// planets, the bonus, a name of fourteen broad letters): portrait and text, the text ending
// inside the frame. With
// KOVRANE_HINT_SHOT set, each dialog is also written as a picture (PREFIX + id + ".png").
class HintPictureTest : public HintFixture {
  protected:
    void SetUp() override {
        // This call also points the game at the program folder, so it has to come before
        // LoadSharedImages. Skipping in SetUp keeps the test body from running.
        if (!frontend_test::LoadGeneratedSmallFonts())
            GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
        LoadSharedImages();
    }
};

TEST_F(HintPictureTest, EveryHintShowsItsWholeTextInsideItsFrame) {
    std::memcpy(g_playerName, u"WWWWWWWWWWWWWW", sizeof(u"WWWWWWWWWWWWWW"));
    g_victories = 30;
    g_playerPortrait = 3;
    const char* prefix = std::getenv("KOVRANE_HINT_SHOT");
    constexpr uint16_t kBackdrop = 0x0841;
    for (int32_t id = 0; id < kHintIdCount; ++id) {
        ShowHint(id);
        HintDialog& dialog = g_hintDialogs[0];
        // Ids without a dialog leave slot 0 closed and are passed over.
        if (!dialog.m_open) continue;
        SCOPED_TRACE(id);
        // Four seconds at 200 pixels a second open any box on this screen, and 200 calls let the
        // pointer grow by up to 600 pixels.
        for (int32_t i = 0; i < 200; ++i) dialog.Update(0.02f);  // open, the pointer grown
        m_display->Clear(kBackdrop);
        DrawHintDialogs(m_display.get());
        EXPECT_NE(m_backBuffer.Row(dialog.m_y + 40)[dialog.m_x + 30], kBackdrop) << "the portrait";
        // The lowest row of ink in the text column: a text cut off by the frame would run
        // through the rows just above it.
        int32_t lowest = -1;
        // The scan starts 75 columns in, right of the portrait, and leaves out two pixels of frame
        // on each side. The box is black, so any other colour counts as ink.
        for (int32_t y = dialog.m_y + 2; y < dialog.m_y + dialog.m_h - 2; ++y)
            for (int32_t x = dialog.m_x + 75; x < dialog.m_x + dialog.m_w - 2; ++x)
                if (m_backBuffer.Row(y)[x] != 0) lowest = y;
        EXPECT_GT(lowest, dialog.m_y + 6) << "the text is drawn";
        // In a box 85 high the scan reaches row 82, so text running into the frame would leave ink
        // in row 81 or 82 and fail here.
        EXPECT_LT(lowest, dialog.m_y + 81) << "and ends above the frame";
        if (prefix && *prefix) {
            std::string error;
            // The pitch counts 16-bit pixels while the writer takes bytes, hence the factor of
            // two.
            EXPECT_TRUE(WritePngRgb565(std::string(prefix) + std::to_string(id) + ".png",
                                       m_backBuffer.m_pixels, 240, 320, m_backBuffer.m_pitch * 2, &error))
                << error;
        }
        // Empties slot 0, which the next round reads again.
        dialog = HintDialog();
    }
}

}  // namespace
