// The battle HUD: upgrades earned by score, bar lengths held within their bounds, the hull's
// glide, the race icon's pairs and the slots' numbers.
#include <string>

#include "battle/battle_hud.h"
#include "battle_fixture.h"
#include "combat/bonuses.h"
#include "reference_image.h"
#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets.h"
#include "shell/shared_images.h"
#include "space/space_frame.h"

namespace {

using namespace battle_test;

class HudTest : public BattleTest {
  protected:
    HudTest() {
        LandedBot();
        g_shownHull = static_cast<float>(g_guns[0].m_health);
        g_battleRaces[0] = 0;
        g_battleRaces[1] = g_battleRaces[2] = -1;
        g_raceIconPair = g_raceIconFade = 0;
        for (PowerUp& p : g_powerUps) p = PowerUp{};
        for (int32_t& offset : g_powerUpIconOffsets) offset = 5;
    }
    ~HudTest() override { g_battleRaces[0] = g_battleRaces[1] = g_battleRaces[2] = -1; }
};

TEST_F(HudTest, ScoreEarnsUpToSevenUpgrades) {
    const struct {
        int32_t score, earned;
    } cases[] = {{0, 0}, {1000, 0}, {1001, 1}, {7001, 3}, {15000, 3}, {60000, 6}, {60001, 7}, {5000000, 7}};
    for (const auto& c : cases) {
        g_battleScore = c.score;
        DrawLandingHud(0, 0);
        EXPECT_EQ(g_upgradesEarned, c.earned) << c.score;
    }
}

TEST_F(HudTest, BarsStayWithinZeroAndTheirLength) {
    const struct {
        float value, full;
        int32_t length, shown;
    } cases[] = {
        {0.0f, 0.0f, 39, 39},       // a weapon that reloads at once: full, not 0 / 0
        {0.0f, 105.0f, 71, 0},      // nothing yet, where integers gave a negative length
        {52.5f, 105.0f, 71, 35},    // half way
        {105.0f, 105.0f, 71, 71},   // done
        {200.0f, 105.0f, 71, 71},   // beyond: still full
        {-300.0f, 1000.0f, 59, 0},  // a bot below 0 health
        {1000.0f, 1000.0f, 59, 59}, {0.5f, 1.0f, 39, 19},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HudBarLength(c.value, c.full, c.length), c.shown) << c.value << " of " << c.full;
}

TEST_F(HudTest, TheShownHullGlidesTowardTheBotsHealthAndBelowZero) {
    Gun& bot = g_guns[0];
    g_shownHull = static_cast<float>(bot.m_maxHealth);
    bot.m_health = -200;
    float last = g_shownHull;
    for (int32_t k = 0; k < 200; ++k) {
        DrawLandingHud(0, 0);
        EXPECT_LE(g_shownHull, last);
        last = g_shownHull;
    }
    EXPECT_NEAR(g_shownHull, -200.0f, 2.0f);
    // A difference of one point is left as it is.
    g_shownHull = static_cast<float>(bot.m_health) + 1.5f;
    DrawLandingHud(0, 0);
    EXPECT_EQ(g_shownHull, static_cast<float>(bot.m_health) + 1.5f);
}

TEST_F(HudTest, RaceIconsAlternateInPairsAndOneRaceNeverFades) {
    for (int32_t k = 0; k < 1000; ++k) DrawLandingHud(0, 0);
    EXPECT_EQ(g_raceIconFade, 0);
    EXPECT_EQ(g_raceIconPair, 0);

    g_battleRaces[1] = 3;  // two races: pairs 0 and 1 take turns
    int32_t pairs[3] = {};
    for (int32_t k = 0; k < 467 * 4; ++k) {
        DrawLandingHud(0, 0);
        pairs[g_raceIconPair] += 1;
    }
    EXPECT_GT(pairs[0], 0);
    EXPECT_GT(pairs[1], 0);
    EXPECT_EQ(pairs[2], 0);

    g_battleRaces[2] = 4;  // three: all three pairs
    for (int32_t k = 0; k < 467 * 4; ++k) {
        DrawLandingHud(0, 0);
        pairs[g_raceIconPair] += 1;
    }
    EXPECT_GT(pairs[2], 0);
}

TEST_F(HudTest, PowerUpIconsSlideWithinTheirBounds) {
    g_powerUps[kPowerUpShield].m_on = 1;
    for (int32_t k = 0; k < 30; ++k) DrawLandingHud(0, 0);
    EXPECT_EQ(g_powerUpIconOffsets[kPowerUpShield], 35);
    EXPECT_EQ(g_powerUpIconOffsets[kPowerUpFlyBot], 5);
    g_powerUps[kPowerUpShield].m_on = 0;
    DrawLandingHud(0, 0);
    EXPECT_EQ(g_powerUpIconOffsets[kPowerUpShield], 33);
}

TEST_F(HudTest, QuadDamageFlashesABorderInTwoColours) {
    g_powerUps[kPowerUpQuadDamage].m_on = 1;
    g_quadBorderPhase = 6;
    DrawLandingHud(0, 0);
    EXPECT_EQ(g_quadBorderPhase, 0);
    EXPECT_EQ(m_display.GetPixel(0, 160), 0x6000);
    EXPECT_EQ(m_display.GetPixel(1, 160), 0xF800);
    for (int32_t k = 0; k < 4; ++k) DrawLandingHud(0, 0);
    EXPECT_EQ(g_quadBorderPhase, 4);
    EXPECT_EQ(m_display.GetPixel(0, 160), 0xF800);
    EXPECT_EQ(m_display.GetPixel(1, 160), 0x6000);
}

// A bar picture of one colour, standing in for the generated one.
struct BarPicture {
    Surface surface;
    BarPicture(int32_t width, int32_t height, uint16_t colour) {
        surface.AllocatePixels(width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) surface.Row(y)[x] = colour;
    }
};

TEST_F(HudTest, AWeaponThatReloadsAtOnceShowsAFullBarAndTheHullBarNothingBelowZero) {
    BarPicture reload(39, 2, 0x1234);
    BarPicture hull(59, 2, 0x4321);
    g_landingReloadBarImage = &reload.surface;
    g_landingHullBarImage = &hull.surface;
    Gun& bot = g_guns[0];
    // The ninth weapon of the second landing group reloads at 0: 0 of 0 is a full bar.
    bot.m_weapons[1] = g_weaponSets[0].m_weapons[23];
    ASSERT_EQ(bot.m_weapons[1].m_reloadTime, 0.0f);
    bot.m_currentSlot = 1;
    m_display.Clear(0);
    DrawLandingHud(0, 0);
    EXPECT_EQ(m_display.GetPixel(3, 48), 0x1234);
    EXPECT_EQ(m_display.GetPixel(3 + 38, 49), 0x1234);
    EXPECT_EQ(m_display.GetPixel(3 + 39, 48), 0);
    EXPECT_EQ(m_display.GetPixel(24 + 58, 300), 0x4321) << "full health, full bar";

    bot.m_health = -300;
    g_shownHull = -300.0f;
    m_display.Clear(0);
    DrawLandingHud(0, 0);
    for (int32_t x = 0; x < 80; ++x) EXPECT_NE(m_display.GetPixel(x, 300), 0x4321) << x;
    g_landingReloadBarImage = nullptr;
    g_landingHullBarImage = nullptr;
}

// The HUD with the generated pictures and fonts, as the game loads them at start-up.
class HudPicturesTest : public HudTest {
  protected:
    bool LoadHud() {
        testing::internal::CaptureStderr();
        if (!UseGeneratedPack()) {
            testing::internal::GetCapturedStderr();
            return false;
        }
        LoadSharedImages();
        LoadInterfaceImages();
        LoadDigitalFonts();
        LoadTextFont2();
        LoadParticles();
        LoadWeaponImages();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, "");
        return true;
    }

    // A fixed battle: slot 1 counts its rounds in tens, progress past its requirement, quad
    // damage on, two races, an upgrade waiting.
    void FixedState() {
        Gun& bot = LandedBot();
        bot.m_health = 600;
        g_shownHull = 600.0f;
        // As the level starts them: the extra weapons empty until capsules fill them.
        for (int32_t slot = 1; slot < kGunWeaponSlots; ++slot) bot.m_weapons[slot].m_ammo = 0.0f;
        bot.m_weapons[1].m_ammo = 45.0f;
        bot.m_weapons[1].m_ammoDivisor = 10;
        bot.m_weapons[2].m_ammo = 0.0f;
        bot.m_weapons[3].m_ammo = 12.0f;
        bot.m_currentSlot = 1;
        bot.m_weapons[1].m_reloadTimer = bot.m_weapons[1].m_reloadTime / 2.0f;
        g_battleScore = 12345;
        g_upgradesTaken = 1;
        g_frameCounter = 3;
        g_battleProgress = 150;
        g_requiredProgress = 100;
        g_battleRaces[0] = 0;
        g_battleRaces[1] = 2;
        g_raceIconPair = 0;
        g_raceIconFade = 120;
        g_powerUps[kPowerUpQuadDamage].m_on = 1;
        g_powerUpIconOffsets[kPowerUpQuadDamage] = 35;
        g_quadBorderPhase = 0;
        g_landingPlanet = 0;
        g_planets[0].m_nameIndex = 0;
        std::u16string name = u"KOVRA";
        std::fill(std::begin(g_planetNames[0]), std::end(g_planetNames[0]), u'\0');
        std::copy(name.begin(), name.end(), g_planetNames[0]);
    }
};

TEST_F(HudPicturesTest, AFixedBattleDrawsExactlyAsTheReference) {
    if (!LoadHud()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    FixedState();
    m_display.Clear(0x0010);
    DrawLandingHud(0, 0);
    EXPECT_EQ(g_upgradesEarned, 3);
    reference_image::ExpectMatchesReference(m_backBuffer, "hud");
}

TEST_F(HudPicturesTest, TheShareCompleteStaysLegibleOverAFullProgressBar) {
    if (!LoadHud()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    FixedState();
    g_powerUps[kPowerUpQuadDamage].m_on = 0;
    m_display.Clear(0x0010);
    DrawLandingHud(0, 0);
    // The same text on black, without the mask: every lit pixel of it must be there in the HUD,
    // where the whole bar lies under it.
    Surface alone;
    alone.AllocatePixels(240, 320);
    Rasterizer display(&alone);
    display.ResetToBackBuffer();
    display.Clear(0);
    DrawGlyphTableText(165, 311, g_fontDigital3, u"COMPLETE 100@", kNoTint, true, &display);
    int32_t lit = 0;
    for (int32_t y = 311; y < 320; ++y) {
        for (int32_t x = 130; x < 201; ++x) {
            if (alone.Row(y)[x] == 0) continue;
            ++lit;
            EXPECT_EQ(m_display.GetPixel(x, y), alone.Row(y)[x]) << x << "," << y;
        }
    }
    EXPECT_GT(lit, 40);
}

TEST_F(HudPicturesTest, AnUnlimitedWeaponShowsNoRoundsUnderItsIcon) {
    if (!LoadHud()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    FixedState();
    g_powerUps[kPowerUpQuadDamage].m_on = 0;
    Gun& bot = g_guns[0];
    bot.m_currentSlot = 0;
    ASSERT_GE(bot.m_weapons[0].m_ammo, 100000.0f);
    m_display.Clear(0x0010);
    DrawLandingHud(0, 0);
    // Where the rounds would stand, the icon and the panel show as they are.
    Surface bare;
    bare.AllocatePixels(240, 320);
    Rasterizer display(&bare);
    display.ResetToBackBuffer();
    display.Clear(0x0010);
    display.Blit(0, 0, g_landingTopPanelImage);
    display.Blit(0, 3, g_weaponIcons[bot.m_weapons[0].m_displayIndex]);
    for (int32_t y = 36; y < 46; ++y)
        for (int32_t x = 8; x < 44; ++x)
            EXPECT_EQ(m_display.GetPixel(x, y), display.GetPixel(x, y)) << x << "," << y;
}

TEST_F(HudPicturesTest, GarblingChangesTheNumbersAndNamesButNotTheBarsOrPictures) {
    if (!LoadHud()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    FixedState();
    g_powerUps[kPowerUpQuadDamage].m_on = 0;
    g_alienEffects[kAlienHudGarbling].m_on = 1;
    g_raceIconFade = 0;
    for (int32_t& offset : g_powerUpIconOffsets) offset = 5;
    Surface first;
    first.AllocatePixels(240, 320);
    m_display.Clear(0x0010);
    DrawLandingHud(0, 0);
    for (int32_t y = 0; y < 320; ++y) std::copy(m_backBuffer.Row(y), m_backBuffer.Row(y) + 240, first.Row(y));
    g_raceIconFade = 0;  // the same icon blend
    m_display.Clear(0x0010);
    DrawLandingHud(0, 0);
    // The texts: the rounds, the slot labels, the score, the planet and the share complete.
    const Rect texts[] = {{0, 35, 50, 47}, {50, 19, 240, 33}, {118, 293, 210, 307}, {0, 308, 240, 320}};
    int32_t changed = 0;
    for (int32_t y = 0; y < 320; ++y)
        for (int32_t x = 0; x < 240; ++x) {
            const bool differs = m_backBuffer.Row(y)[x] != first.Row(y)[x];
            if (!differs) continue;
            ++changed;
            bool inText = false;
            for (const Rect& r : texts)
                inText = inText || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            EXPECT_TRUE(inText) << "a garbled frame changed (" << x << ", " << y << ")";
        }
    EXPECT_GT(changed, 50) << "the numbers change every frame";
}

}  // namespace
