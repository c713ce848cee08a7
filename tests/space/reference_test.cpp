// Reference images of the space screens drawn with the generated program folder's pictures and
// fonts and fixed values: the HUD, the planet-attack panel, the bot choice, the game menu of both
// modes and a page of the shop (tests/reference_image.h; regenerate on purpose with
//   KOVRANE_UPDATE_REFERENCES=1 build/kovrane_tests_space --gtest_filter='SpaceReference*').
#include <cstring>

#include "program_folder.h"
#include "reference_image.h"
#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets.h"
#include "shell/image_sets_space.h"
#include "shell/resource_fixture.h"
#include "shell/shared_images.h"
#include "space/attack_panels.h"
#include "space/game_menu.h"
#include "space/space_hud.h"
#include "space/space_shop.h"
#include "space_fixture.h"

namespace {

using namespace space_test;
using reference_image::ExpectMatchesReference;

constexpr uint16_t kPaper = 0x0010;  // dark blue, so keyed holes show

class SpaceReferenceTest : public SpaceTest {
  protected:
    void SetUp() override {
        SpaceTest::SetUp();
        m_backBuffer.AllocatePixels(240, 320);
        m_display.ResetToBackBuffer();
        g_display = &m_display;
        testing::internal::CaptureStderr();
        if (!test_support::UseGeneratedProgramFolder()) {
            testing::internal::GetCapturedStderr();
            GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
        }
        // The start-up pictures and fonts once per run, as the game loads them; the screens' own
        // sets are loaded and freed by each test.
        static bool loaded = false;
        if (!loaded) {
            LoadSharedImages();
            LoadInterfaceImages();
            LoadDigitalFonts();
            LoadFont(g_fontNormBlue, g_display, u"smartfontnorm_blue.gif", 1, 33, 1, 1, 6);
            loaded = true;
        }
        LoadSpaceWeaponIcons();
        LoadPlanetAttackInterface();
        InitSpaceShopInterface();
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
        m_display.Clear(kPaper);
    }
    void TearDown() override {
        DeletePlanetAttackInterface();
        DeleteSpaceShopInterFace();
        g_display = nullptr;
        SpaceTest::TearDown();
    }

    Surface m_backBuffer;
    Rasterizer m_display{&m_backBuffer};
};

TEST_F(SpaceReferenceTest, HudWithFixedValues) {
    PlayerShip& ship = g_playerShip;
    ship.m_weapons[0].m_displayIndex = 1;
    ship.m_weapons[1].m_displayIndex = 3;
    ship.m_hasSecondWeapon = 1;
    ship.m_maxHull = 2500;
    ship.m_hull = 1600;
    g_shownHull = 1600.0f;
    ship.m_weapons[0].m_reloadTime = 1.0f;
    ship.m_weapons[0].m_reloadTimer = 0.25f;
    g_money = g_shownMoney = 24500;
    g_victories = 3;
    g_planetCount = 21;
    g_botsLeft[0] = 2;
    g_botsLeft[1] = 1;
    g_botsLeft[2] = 0;
    g_calendarYear = 2351;
    g_calendarMonth = 4;
    g_calendarDay = 7.0f;
    g_frameCounter = 0;  // the radar is redrawn on this frame
    g_planets[0].m_active = 1;
    g_planets[0].m_x = static_cast<int32_t>(kCentre) + 900;
    g_planets[0].m_y = static_cast<int32_t>(kCentre) - 300;
    g_shopStations[0].m_active = 1;
    g_shopStations[0].m_x = kCentre - 1200.0f;
    g_shopStations[0].m_y = kCentre + 600.0f;
    Spawn(kSpaceObjectWorm, 0, 0, 150.0f, 240.0f);
    DrawSpaceHud(0, 0, 0.0f);
    ExpectMatchesReference(m_backBuffer, "space_hud");
}

TEST_F(SpaceReferenceTest, AttackPanelAndBotChoice) {
    std::memcpy(g_planetNames[kEarthNameSlot], u"THE EARTH", sizeof(u"THE EARTH"));
    Planet& earth = g_planets[0];
    earth.m_active = 1;
    earth.m_nameIndex = kEarthNameSlot;
    earth.m_races[0] = 0;
    earth.m_races[1] = 3;
    earth.m_level = 5;
    g_landingPlanet = 0;
    DrawPlanetAttackPanel(14, 15, false, &m_display);
    ExpectMatchesReference(m_backBuffer, "attack_panel");

    m_display.Clear(kPaper);
    g_botsLeft[0] = 3;
    g_botsLeft[1] = 0;
    g_botsLeft[2] = 12;
    g_botSelection = 2;
    DrawBotChoicePanel(14, 36, &m_display);
    ExpectMatchesReference(m_backBuffer, "bot_choice");
}

// The panel a new campaign shows over Earth, from the game's own name list and home planet: its
// name and its two races, not the bare picture.
TEST_F(SpaceReferenceTest, AttackPanelOverANewCampaignsEarth) {
    std::memset(g_planetNames, 0, sizeof(g_planetNames));
    LoadPlanetNames(u"planetnames.txt");
    GeneratePlanets(12000, 12000, 11);
    g_landingPlanet = 0;
    DrawPlanetAttackPanel(14, 15, false, &m_display);
    ExpectMatchesReference(m_backBuffer, "attack_panel_earth");
}

TEST_F(SpaceReferenceTest, GameMenuOfSpaceAndOfTheBattle) {
    g_playerShip.m_menuX = 15.0f;
    g_mode = kModeSpace;
    DrawGameMenu(g_playerShip, &m_display);
    ExpectMatchesReference(m_backBuffer, "game_menu_space");
    m_display.Clear(kPaper);
    g_mode = kModePlanetBattle;
    DrawGameMenu(g_playerShip, &m_display);
    ExpectMatchesReference(m_backBuffer, "game_menu_battle");
}

TEST_F(SpaceReferenceTest, ShopWeaponsPage) {
    g_mode = kModeSpaceShop;
    g_frameCounter = 1;  // off the music beat
    g_shopPage = 0;
    g_shopCategory = kShopWeapons;
    g_shopScroll = 20;
    g_primaryWeaponItem = 1;
    g_money = 7350;
    g_botsLeft[0] = 4;
    g_botsLeft[1] = 2;
    g_botsLeft[2] = 1;
    DrawSpaceShop();
    ExpectMatchesReference(m_backBuffer, "shop_weapons");
}

}  // namespace
