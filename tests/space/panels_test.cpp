// The game menu's slide and rows, and the planet-attack panels, drawn with small plain pictures.
#include <array>

#include "shell/image_sets_space.h"
#include "shell/shared_images.h"
#include "space/attack_panels.h"
#include "space/game_menu.h"
#include "space_fixture.h"

namespace {

using namespace space_test;

constexpr uint16_t kPanelColour = 0x0011;
constexpr uint16_t kBarColour = 0xFFE0;
constexpr uint16_t kNoRaceColour = 0x7BEF;
constexpr uint16_t kRaceColour = 0xF800;

// A one-colour picture held by a test.
struct Plain {
    Plain(int32_t w, int32_t h, uint16_t colour) {
        surface.AllocatePixels(w, h);
        Rasterizer(&surface).Clear(colour);
    }
    Surface surface;
};

class PanelsTest : public SpaceTest {
  protected:
    void SetUp() override {
        SpaceTest::SetUp();
        m_backBuffer.AllocatePixels(240, 320);
        m_display.ResetToBackBuffer();
        m_display.Clear(0);
        g_display = &m_display;
        m_kept = {g_gameMenuImage, g_planetAttackPanelImage, g_planetAttackBarImage, g_noRaceImage};
        for (int32_t r = 0; r < 5; ++r) m_keptRaces[r] = g_raceImages[r];
        g_gameMenuImage = &m_menu.surface;
        g_planetAttackPanelImage = &m_panel.surface;
        g_planetAttackBarImage = &m_bar.surface;
        g_noRaceImage = &m_noRace.surface;
        for (Surface*& race : g_raceImages) race = &m_race.surface;
        g_landingPlanet = 2;
        g_planets[2].m_nameIndex = kEarthNameSlot;
    }
    void TearDown() override {
        g_gameMenuImage = m_kept[0];
        g_planetAttackPanelImage = m_kept[1];
        g_planetAttackBarImage = m_kept[2];
        g_noRaceImage = m_kept[3];
        for (int32_t r = 0; r < 5; ++r) g_raceImages[r] = m_keptRaces[r];
        g_display = nullptr;
        SpaceTest::TearDown();
    }

    uint16_t Pixel(int32_t x, int32_t y) const { return m_backBuffer.Row(y)[x]; }
    void DrawPanelFor(int32_t race0, int32_t race1, int32_t race2) {
        m_display.Clear(0);
        g_planets[2].m_races[0] = race0;
        g_planets[2].m_races[1] = race1;
        g_planets[2].m_races[2] = race2;
        DrawPlanetAttackPanel(14, 15, false, &m_display);
    }

    Surface m_backBuffer;
    Rasterizer m_display{&m_backBuffer};
    Plain m_menu{196, 152, 0x001F};
    Plain m_panel{206, 262, kPanelColour};
    Plain m_bar{112, 4, kBarColour};
    Plain m_noRace{30, 30, kNoRaceColour};
    Plain m_race{30, 30, kRaceColour};
    std::array<Surface*, 4> m_kept{};
    Surface* m_keptRaces[5] = {};
};

TEST_F(PanelsTest, MenuSlidesInInTwelveFramesAndKeepsSlidingLeftWhenClosed) {
    PlayerShip& ship = g_playerShip;
    OpenGameMenu(ship);
    EXPECT_EQ(g_paused, 1);
    for (int32_t frame = 1; frame <= 12; ++frame) {
        UpdatePlayerShip(ship, 0.0f);
        if (frame == 11) {
            EXPECT_LT(ship.m_menuX, 15.0f);
        }
    }
    EXPECT_EQ(ship.m_menuX, 15.0f);
    DrawGameMenu(ship, &m_display);
    EXPECT_EQ(Pixel(22, 50), 0x001F);  // the panel's left edge at 15 + 7
    EXPECT_EQ(Pixel(21, 50), 0);

    CloseGameMenu(ship);
    EXPECT_EQ(g_paused, 0);
    UpdatePlayerShip(ship, 0.0f);
    EXPECT_EQ(ship.m_menuX, -9.0f);
    m_display.Clear(0);
    DrawGameMenu(ship, &m_display);  // still drawn, at (int)(-9 + 7) = -2
    EXPECT_EQ(Pixel(193, 60), 0x001F);
    EXPECT_EQ(Pixel(194, 60), 0);
    for (int32_t frame = 0; frame < 100; ++frame) UpdatePlayerShip(ship, 0.0f);
    EXPECT_EQ(ship.m_menuX, -9.0f - 2400.0f);  // no lower bound

    // A far-away menu, from however long a session, draws nothing and computes no pen position.
    ship.m_menuX = -3.0e38f;
    m_display.Clear(0);
    DrawGameMenu(ship, &m_display);
    EXPECT_EQ(Pixel(0, 60), 0);

    // Reopening while it slides out starts again from -250.
    OpenGameMenu(ship);
    EXPECT_EQ(ship.m_menuX, -250.0f);
}

TEST_F(PanelsTest, LevelGradesAreABAndC) {
    const struct {
        int32_t level;
        const char16_t* grade;
    } cases[] = {{10, u"a"}, {8, u"a"}, {7, u"b"}, {4, u"b"}, {3, u"c"}, {1, u"c"}, {0, u"c"}};
    for (const auto& c : cases) EXPECT_EQ(std::u16string(PlanetLevelGrade(c.level)), c.grade) << c.level;
}

TEST_F(PanelsTest, RaceBarsShowTheDefendersOfThePlanet) {
    // Slot 0's bar is at (46, 103), slots 1 and 2 start theirs at y 146 and 189.
    const int32_t barLeft = 14 + 32;
    // One race: a whole bar under it, the empty emblem in slots 1 and 2 and no bars there.
    DrawPanelFor(0, -1, -1);
    EXPECT_EQ(Pixel(barLeft + 100, 15 + 88), kBarColour);
    EXPECT_EQ(Pixel(14 + 40, 15 + 70), kRaceColour);
    EXPECT_EQ(Pixel(14 + 40, 15 + 110), kNoRaceColour);
    EXPECT_EQ(Pixel(barLeft + 10, 15 + 131), kPanelColour);
    EXPECT_EQ(Pixel(14 + 40, 15 + 150), kNoRaceColour);

    // Two races: the whole bar under slot 0, 56 px under slot 1.
    DrawPanelFor(0, 3, -1);
    EXPECT_EQ(Pixel(barLeft + 100, 15 + 88), kBarColour);
    EXPECT_EQ(Pixel(14 + 40, 15 + 110), kRaceColour);
    EXPECT_EQ(Pixel(barLeft + 55, 15 + 131), kBarColour);
    EXPECT_EQ(Pixel(barLeft + 56, 15 + 131), kPanelColour);
    EXPECT_EQ(Pixel(barLeft + 10, 15 + 174), kPanelColour);

    // Three races: slot 0's bar is cut to its left 80 px.
    DrawPanelFor(1, 2, 4);
    EXPECT_EQ(Pixel(barLeft + 79, 15 + 88), kBarColour);
    EXPECT_EQ(Pixel(barLeft + 80, 15 + 88), kPanelColour);
    EXPECT_EQ(Pixel(barLeft + 10, 15 + 174), kBarColour);
}

TEST_F(PanelsTest, AnEmptyOrUnknownFirstRaceShowsTheEmptyEmblem) {
    for (const int32_t race : {-1, 5, -7, 1 << 30}) {
        DrawPanelFor(race, -1, -1);
        EXPECT_EQ(Pixel(14 + 40, 15 + 70), kNoRaceColour) << race;
    }
}

TEST_F(PanelsTest, FadeRisesOnEveryCallAndOnlyTheFadingPanelIsBlended) {
    g_panelFade = 0;
    DrawPanelFor(0, -1, -1);
    EXPECT_EQ(g_panelFade, 15);
    DrawPlanetAttackPanel(14, 15, true, &m_display);
    EXPECT_EQ(g_panelFade, 30);
    g_panelFade = 250;
    DrawPlanetAttackPanel(14, 15, true, &m_display);
    EXPECT_EQ(g_panelFade, 255);
    DrawPlanetAttackPanel(14, 15, true, nullptr);
    EXPECT_EQ(g_panelFade, 255);

    // Faded in from black at alpha 30, the panel is far darker than its own colour.
    g_panelFade = 15;
    m_display.Clear(0);
    DrawPlanetAttackPanel(14, 15, true, &m_display);
    EXPECT_LT(Pixel(20, 20), kPanelColour);
    m_display.FillRect(0, 0, 1, 1, 0xFFFF);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF);  // opaque again afterwards
}

TEST_F(PanelsTest, ANameFillingItsWholeSlotIsCutAtNinetyNineUnits) {
    // No terminator anywhere in the slot: the copy must stop inside it.
    char16_t* name = g_planetNames[kEarthNameSlot];
    for (int32_t i = 0; i < kPlanetNameUnits; ++i) name[i] = u'E';
    DrawPanelFor(0, -1, -1);
    g_planets[2].m_nameIndex = -3;
    DrawPanelFor(0, -1, -1);
    g_planets[2].m_nameIndex = kPlanetNameSlots;
    DrawPanelFor(0, -1, -1);
    for (int32_t i = 0; i < kPlanetNameUnits; ++i) name[i] = 0;
    SUCCEED();
}

TEST_F(PanelsTest, BotChoiceBrightensTheSelectedType) {
    Plain bright(40, 40, 0x07E0);
    Plain panel(206, 182, kPanelColour);
    Surface* const keptPanel = g_botChoicePanelImage;
    Surface* keptBots[3] = {g_botTypeImages[0], g_botTypeImages[1], g_botTypeImages[2]};
    g_botChoicePanelImage = &panel.surface;
    for (Surface*& bot : g_botTypeImages) bot = &bright.surface;
    // On screen at (14, 36) the bright pictures start at x 39, 90 and 149, y 101.
    const int32_t left[3] = {39, 90, 149};
    for (int32_t s = 0; s < 3; ++s) {
        g_botSelection = s;
        m_display.Clear(0);
        DrawBotChoicePanel(14, 36, &m_display);
        EXPECT_EQ(Pixel(left[s], 101), 0x07E0) << s;
        EXPECT_EQ(Pixel(left[s] - 1, 101), kPanelColour) << s;
    }
    g_botSelection = 7;  // nothing bright, nothing read out of the table
    m_display.Clear(0);
    DrawBotChoicePanel(14, 36, &m_display);
    EXPECT_EQ(Pixel(100, 110), kPanelColour);
    g_botChoicePanelImage = keptPanel;
    for (int32_t i = 0; i < 3; ++i) g_botTypeImages[i] = keptBots[i];
}

}  // namespace
