// The space HUD's counters, bars and calendar, the radar marks and the galaxy map.
#include <string>

#include "shell/image_sets.h"
#include "shell/image_sets_space.h"
#include "shell/shared_images.h"
#include "space/space_hud.h"
#include "space_fixture.h"

namespace {

using namespace space_test;

// Checks the numbers behind the space HUD and the pixels it draws. The first tests call the
// counter, calendar and bar functions with chosen values; the later ones draw the radar, the map
// and the weapon icon and read single pixels back. Each test has its own 240 x 320 back buffer
// with a rasterizer over it, published through g_display for the length of the test. Radar marks
// land on the ship's own radar surface, which must be cleared before each redraw.
class SpaceHudTest : public SpaceTest {
  protected:
    void SetUp() override {
        SpaceTest::SetUp();
        // The member rasterizer was built while the surface had no pixels yet, so the pixels are
        // allocated first and the reset follows.
        m_backBuffer.AllocatePixels(240, 320);
        m_display.ResetToBackBuffer();
        g_display = &m_display;
    }
    void TearDown() override {
        // g_display points at a member of this fixture, so it must not outlive the test.
        g_display = nullptr;
        SpaceTest::TearDown();
    }

    // The radar redrawn with nothing but the marks (no radar picture is loaded).
    void DrawRadarNow() {
        // Without the clear, marks from an earlier draw would stay and spoil both the pixel checks
        // and the count of lit pixels.
        Rasterizer(g_playerShip.m_radar).Clear(0);
        DrawRadar(g_playerShip, 0, 0, 58, 58, &m_display);
    }
    static uint16_t RadarPixel(int32_t x, int32_t y) { return g_playerShip.m_radar->Row(y)[x]; }
    static int32_t LitRadarPixels() {
        int32_t n = 0;
        for (int32_t y = 0; y < 58; ++y)
            for (int32_t x = 0; x < 58; ++x) n += RadarPixel(x, y) != 0 ? 1 : 0;
        return n;
    }

    // Declared before m_display because members are built in order of declaration and the
    // rasterizer is built on this surface.
    Surface m_backBuffer;
    Rasterizer m_display{&m_backBuffer};
};

// A tenth of the gap is cut to a whole number, so a gap below 10 would give a step of 0 and the
// counter would never arrive. Snapping at 11 or less prevents that.
TEST_F(SpaceHudTest, MoneySnapsWithinElevenAndGlidesByATenthBeyond) {
    const struct {
        int32_t money, shown, after;
    } cases[] = {
        {1000, 989, 1000},  // 11 snaps
        {1000, 988, 989},   // 12 moves by 1.2, truncated
        {0, 11, 0},         // downward too
        {0, 1000, 900},     // a purchase glides down
        {25000, 0, 2500},
    };
    for (const auto& c : cases) {
        g_money = c.money;
        g_shownMoney = c.shown;
        UpdateShownMoney();
        EXPECT_EQ(g_shownMoney, c.after) << c.money << " from " << c.shown;
    }
}

TEST_F(SpaceHudTest, CalendarTurnsMonthsAndYearsAndFormatsTheDateLine) {
    char16_t text[48];
    g_calendarYear = 2351;
    // Months count from 0 and days from 0.0, so month 4 and day 7.0 print as May 8.
    g_calendarMonth = 4;
    g_calendarDay = 7.0f;
    FormatCalendarDate(text, 48);
    EXPECT_EQ(std::u16string(text), u"2351, May 8");

    g_calendarMonth = 1;
    g_calendarDay = 27.5f;
    AdvanceCalendar(0.4f);  // a tenth of a day: the 28th of "Febrary" still
    EXPECT_EQ(g_calendarMonth, 1);
    FormatCalendarDate(text, 48);
    EXPECT_EQ(std::u16string(text), u"2351, Febrary 28");
    // At a quarter of a day per unit of time, 2.0 adds 0.5 and takes the day from 27.6 to 28.1,
    // beyond February's 28.
    AdvanceCalendar(2.0f);  // past the month's 28 days
    EXPECT_EQ(g_calendarMonth, 2);
    FormatCalendarDate(text, 48);
    EXPECT_EQ(std::u16string(text), u"2351, March 1");

    g_calendarMonth = 11;
    g_calendarDay = 31.0f;
    AdvanceCalendar(0.1f);
    EXPECT_EQ(g_calendarMonth, 0);
    EXPECT_EQ(g_calendarYear, 2352);
    // The excess is dropped, not carried over: 31.0 plus 0.025 leaves exactly 0.0 in the new
    // month.
    EXPECT_EQ(g_calendarDay, 0.0f);

    // Nothing moves while the game stands still.
    AdvanceCalendar(0.0f);
    EXPECT_EQ(g_calendarDay, 0.0f);
    EXPECT_STREQ(kMonthNames[6], "Jule");
}

// Both widths are held between 0 and the full bar. A maximum hull of 50 is less than one point per
// pixel of the 51 px bar and draws it full, as 0 and -5 do. The reload bar runs the other way: it
// is full at timer 0 and empty once the timer reaches the reload time, so 24 of 48 leaves 24 px.
TEST_F(SpaceHudTest, BarsStayInTheirWidthsAndNeverDivideByZero) {
    const struct {
        int32_t maxHull;
        float shown;
        int32_t width;
    } hull[] = {
        {1500, 1500.0f, 51}, {1500, 750.0f, 26}, {1500, 0.0f, 0}, {1500, -400.0f, 0},   {1500, 3000.0f, 51},
        {50, 10.0f, 51},     {0, 0.0f, 51},      {-5, 0.0f, 51},  {10000, 9999.0f, 51}, {10000, 9800.0f, 50},
    };
    for (const auto& c : hull)
        EXPECT_EQ(HullBarWidth(c.maxHull, c.shown), c.width) << c.maxHull << " showing " << c.shown;

    const struct {
        float time, timer;
        int32_t width;
    } reload[] = {
        {48.0f, 0.0f, 48},   {48.0f, 24.0f, 24}, {48.0f, 48.0f, 0}, {48.0f, 60.0f, 0},
        {48.0f, -20.0f, 48}, {0.0f, 0.0f, 48},   {-1.0f, 0.5f, 48},
    };
    for (const auto& c : reload)
        EXPECT_EQ(ReloadBarWidth(c.time, c.timer), c.width) << c.time << " / " << c.timer;
}

// A gap of 12 moves the value by the root of 36, which is 6. A gap of 1 would move it by 1.73,
// past the target, so it is left alone. Downward the root is taken of the gap's size and the sign
// put back, since a negative number has no real root.
TEST_F(SpaceHudTest, ShownHullStepsByTheRootOfThreeTimesTheGap) {
    g_shownHull = 1000.0f;
    UpdateShownHull(1001);  // a gap of one is left
    EXPECT_EQ(g_shownHull, 1000.0f);
    UpdateShownHull(1012);  // sqrt(36)
    EXPECT_FLOAT_EQ(g_shownHull, 1006.0f);
    UpdateShownHull(994);  // -sqrt(36)
    EXPECT_FLOAT_EQ(g_shownHull, 1000.0f);
}

// Each axis is divided by 3 and then rooted, which spreads near marks and squeezes far ones: 3 px
// gives 1, 300 px gives 10, 2400 px gives 28. A planet's mark is a 3 x 3 block with a white
// centre, one colour on the four sides and a darker one on the corners.
TEST_F(SpaceHudTest, RadarSpreadsNearMarksAndDropsFarOnes) {
    // 3 px right of the ship: one pixel right of the centre (29, 29).
    g_planets[1].m_active = 1;
    g_planets[1].m_x = static_cast<int32_t>(kCentre) + 3;
    g_planets[1].m_y = static_cast<int32_t>(kCentre);
    DrawRadarNow();
    EXPECT_EQ(RadarPixel(30, 29), 0xFFFF);
    EXPECT_EQ(RadarPixel(31, 29), 0xF945);
    EXPECT_EQ(RadarPixel(31, 30), 0x9041);
    EXPECT_EQ(RadarPixel(29, 29), 0xF945);  // the left neighbour of the centre pixel
    EXPECT_EQ(LitRadarPixels(), 9);

    g_planets[1].m_kovraned = 1;
    DrawRadarNow();
    EXPECT_EQ(RadarPixel(31, 29), 0x2FE5);
    EXPECT_EQ(RadarPixel(29, 28), 0x0C81);

    // 2700 px: sqrt(900) = 30 puts it on the first column past the surface.
    g_planets[1].m_x = static_cast<int32_t>(kCentre) + 2700;
    DrawRadarNow();
    EXPECT_EQ(LitRadarPixels(), 0);
    // The right-hand neighbours of this mark would fall on column 0, yet nothing is lit: a mark
    // whose centre is off the surface is dropped whole.
    g_planets[1].m_x = static_cast<int32_t>(kCentre) - 2700;  // -30: column -1
    DrawRadarNow();
    EXPECT_EQ(LitRadarPixels(), 0);
    g_planets[1].m_x = static_cast<int32_t>(kCentre) + 2400;  // sqrt(800) = 28: the last column
    DrawRadarNow();
    EXPECT_EQ(RadarPixel(58 - 1, 29), 0xFFFF);
    // The centre is on column 57, so columns 56 and 57 give two times three pixels and column 58
    // is cut off.
    EXPECT_EQ(LitRadarPixels(), 6);  // the marks off the surface are skipped
}

TEST_F(SpaceHudTest, RadarShowsEachKindInItsColour) {
    SpaceObject& worm = Spawn(kSpaceObjectWorm, 0, 0, 0.0f, -300.0f);      // dy -100: 10 up
    SpaceObject& mine = Spawn(kSpaceObjectMine, 0, 0, 0.0f, 300.0f);       // 10 down
    SpaceObject& ship = Spawn(kSpaceObjectEnemyShip, 0, 0, 300.0f, 0.0f);  // 10 right
    // Positions are written exactly after the spawn, because the root makes even 3 px off the axis
    // shift a mark by a whole pixel.
    worm.m_x = mine.m_x = g_playerShip.m_x;
    ship.m_y = g_playerShip.m_y;
    worm.m_y = g_playerShip.m_y - 300.0f;
    mine.m_y = g_playerShip.m_y + 300.0f;
    ship.m_x = g_playerShip.m_x + 300.0f;
    g_shopStations[0].m_active = 1;
    g_shopStations[0].m_x = g_playerShip.m_x - 300.0f;
    g_shopStations[0].m_y = g_playerShip.m_y;
    // High slots such as 3, 29 and 31 are used from here on, so a loop that stopped early would
    // lose its mark. The axes are rooted separately, which puts this diagonal one at 19, 19.
    g_teleporters[3].m_active = 1;
    g_teleporters[3].m_x = g_playerShip.m_x - 300.0f;
    g_teleporters[3].m_y = g_playerShip.m_y - 300.0f;
    g_alienBases[29].m_active = 1;
    g_alienBases[29].m_x = g_playerShip.m_x + 300.0f;
    g_alienBases[29].m_y = g_playerShip.m_y + 300.0f;
    g_bonuses[31].m_active = 1;
    g_bonuses[31].m_x = g_playerShip.m_x + 3.0f;
    g_bonuses[31].m_y = g_playerShip.m_y;
    DrawRadarNow();

    EXPECT_EQ(RadarPixel(28, 19), 0xCA80);
    EXPECT_EQ(RadarPixel(29, 19), 0xFB20);
    EXPECT_EQ(RadarPixel(30, 19), 0xCA80);
    EXPECT_EQ(RadarPixel(29, 18), 0);  // a worm is a row of three, nothing above
    EXPECT_EQ(RadarPixel(29, 39), 0x6B6D);
    EXPECT_EQ(RadarPixel(29, 40), 0);
    EXPECT_EQ(RadarPixel(39, 29), 0xFB20);
    EXPECT_EQ(RadarPixel(19, 29), 0xFFFF);
    EXPECT_EQ(RadarPixel(19, 28), 0xAD43);
    EXPECT_EQ(RadarPixel(19, 19), 0xFFFF);
    EXPECT_EQ(RadarPixel(20, 19), 0x295F);
    EXPECT_EQ(RadarPixel(39, 39), 0xFFFF);
    EXPECT_EQ(RadarPixel(39, 40), 0x60E3);
    EXPECT_EQ(RadarPixel(30, 29), 0xEF40);
    EXPECT_EQ(RadarPixel(29, 29), 0);  // the ship has no mark
    // Drawing the radar must leave the rasterizer aimed at the back buffer, or the drawing after
    // it would land on the wrong surface.
    EXPECT_EQ(m_display.GetRenderTarget(), &m_backBuffer);
}

TEST_F(SpaceHudTest, MapMarksSpanTheTwoHundredPixelSquareAndLeaveNoClip) {
    EXPECT_EQ(GalaxyMapX(0.0f), 21);
    EXPECT_EQ(GalaxyMapX(static_cast<float>(g_worldWidth)), 221);
    EXPECT_EQ(GalaxyMapY(0.0f, 15), 24);
    g_worldWidth = 12000;
    EXPECT_EQ(GalaxyMapX(12000.0f), 221);
    g_worldWidth = 150;  // narrower than the map: no division by zero
    // 150 world pixels over 200 map pixels is less than one each, so the scale is held at 1 and
    // 100 maps to 21 + 100.
    EXPECT_EQ(GalaxyMapX(100.0f), 121);
    g_worldWidth = 24000;

    OpenGalaxyMap(g_playerShip);
    EXPECT_EQ(g_paused, 1);
    // The time step is 0, so the slide advances per call and works while the game is paused.
    for (int32_t frame = 0; frame < 12; ++frame) UpdatePlayerShip(g_playerShip, 0.0f);
    EXPECT_EQ(g_playerShip.m_mapY, 15.0f);
    DrawGalaxyMap(g_playerShip, &m_display);
    const Rect clip = m_display.GetClipRect();
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, 240);
    EXPECT_EQ(clip.bottom, 320);
    CloseGalaxyMap(g_playerShip);
    EXPECT_EQ(g_paused, 0);
}

TEST_F(SpaceHudTest, AnIconIndexWithoutAPictureDrawsNothing) {
    Surface icon;
    ASSERT_TRUE(icon.AllocatePixels(27, 26));
    Rasterizer(&icon).Clear(0x07E0);
    Surface* const kept = g_spaceWeaponIconImages[0];
    Surface* const panel = g_spacePanelImage;
    g_spaceWeaponIconImages[0] = &icon;
    // With no panel picture, nothing but the icon can colour the tested pixel.
    g_spacePanelImage = nullptr;
    m_display.Clear(0);
    for (const int32_t index : {-1, 13, 1 << 30}) {
        g_playerShip.m_weapons[0].m_displayIndex = index;
        DrawSpaceHud(0, 0, 0.0f);
        EXPECT_EQ(m_backBuffer.Row(290)[10], 0) << index;
    }
    // The counter-check: a valid index does light this pixel, so the zeros above mean that no icon
    // was drawn.
    g_playerShip.m_weapons[0].m_displayIndex = 0;
    DrawSpaceHud(0, 0, 0.0f);
    EXPECT_EQ(m_backBuffer.Row(290)[10], 0x07E0);
    // The icon is a local surface, so the global table must let go of it before the test ends.
    g_spaceWeaponIconImages[0] = kept;
    g_spacePanelImage = panel;
}

}  // namespace
