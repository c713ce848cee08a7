// One battle frame and one space frame with every effect preset, every floating-text kind and
// every capsule kind on screen. The pictures and fonts of the generated program folder are drawn
// where it has them; every slot it lacks gets a plain stand-in square, so each thing still shows
// where it lands. Set KOVRANE_SCENE_SHOT to a file name prefix to keep the frames as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "combat/bonuses.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat_fixture.h"
#include "frontend/settings.h"
#include "platform/files.h"
#include "platform/headless/png_shot.h"
#include "platform/launch_options.h"
#include "program_folder.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"
#include "shell/image_sets_battle.h"

namespace {

constexpr uint16_t kBackground = 0x2945;  // a dark blue-grey sky

class CombatSceneTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        LaunchOptions options;
        options.headless = true;
        SetLaunchOptions(options);
        m_back.AllocatePixels(240, 320);
        m_display = std::make_unique<Rasterizer>(&m_back);
        g_display = m_display.get();
        g_groundY = 281;
        g_graphicsQuality = 100;
        g_loadMirrored = 0;
        g_loadingCallback = nullptr;
        ClearEffects();
        ClearBonuses();
        m_real = LoadRealSets();
        FillEmptySlots();
    }
    void TearDown() override {
        ClearEffects();
        ClearBonuses();
        ClearFlyTexts();
        // Stand-ins first, so that the freers only meet pictures they loaded.
        for (Surface** slot : m_standInSlots) *slot = nullptr;
        if (m_real) {
            DeleteBonuses();
            DeleteRaceParticles();
            FreeImages(&g_effectFrames[0][0], kEffectRows * kEffectFrames);
            g_packFile.Close();
            g_packIndexCount = 0;
        }
        // Fonts that were stood in for go back to what they were; loaded ones stay, as in the game.
        for (auto& [font, saved] : m_standInFonts) *font = saved;
        for (auto& [font, saved] : m_standInTableFonts) *font = saved;
        g_display = nullptr;
        CombatTest::TearDown();
    }

    // The sets of the generated program folder, when the build has made one.
    bool LoadRealSets() {
        // The forge may not make every set yet: the scene fills what is missing.
        testing::internal::CaptureStderr();
        if (!test_support::UseGeneratedProgramFolder()) {
            testing::internal::GetCapturedStderr();
            return false;
        }
        LoadParticles();
        for (int32_t race = 0; race < 5; ++race) LoadRaceParticles(race);
        LoadBonuses();
        LoadBonusesSpace();
        LoadTextFont1();
        LoadDigitalFonts();
        LoadFont(g_fontText7, m_display.get(), u"text7.gif", 0, 48, 1, 0, 4);
        LoadFont(g_fontText8, m_display.get(), u"text8.gif", 0, 65, 1, 0, 4);
        testing::internal::GetCapturedStderr();
        return true;
    }

    Surface* Square(int32_t size, uint16_t colour, bool ring = false) {
        m_pictures.push_back(std::make_unique<Surface>());
        Surface* s = m_pictures.back().get();
        s->AllocatePixels(size, size);
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
                s->Row(y)[x] = (!ring || edge) ? colour : 0;
            }
        }
        s->m_colorKey = 0;
        return s;
    }

    void StandIn(Surface** slot, Surface* picture) {
        if (*slot) return;
        *slot = picture;
        m_standInSlots.push_back(slot);
    }

    // Plain squares for every picture slot the scene draws that holds none, and block fonts when
    // the real ones are missing.
    void FillEmptySlots() {
        for (int32_t row = 0; row < kEffectRows; ++row) {
            const uint16_t colour = static_cast<uint16_t>(0x8410 | ((row * 2654435761u) >> 16 & 0x7BEF));
            Surface* s = Square(12, colour);
            for (Surface*& slot : g_effectFrames[row]) StandIn(&slot, s);
        }
        for (int32_t row = 0; row < kBonusRows; ++row) {
            Surface* s = Square(10, static_cast<uint16_t>(0x07E0 | row * 0x0801));
            for (Surface*& slot : g_bonusImages[row]) StandIn(&slot, s);
        }
        Surface* glow = Square(16, 0x001F, true);
        for (Surface*& s : g_bonusFrameImages) StandIn(&s, glow);
        Surface* underlay = Square(16, 0xFFE0, true);
        for (Surface*& s : g_weaponBoxUnderlayImages) StandIn(&s, underlay);

        m_pictures.push_back(std::make_unique<Surface>());
        Surface* strip = m_pictures.back().get();
        strip->AllocatePixels(5, 9);
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 5; ++x) strip->Row(y)[x] = x < 4 ? 0xFFFF : 0;
        strip->m_colorKey = 0;
        for (Font* font : {&g_fontText7, &g_fontText8}) {
            if (font->m_strip) continue;
            m_standInFonts.push_back({font, *font});
            font->m_strip = strip;
            font->m_stripHeight = 9;
            font->m_letterSpacing = 1;
            font->m_spaceWidth = 4;
            for (int32_t c = 33; c < 127; ++c) {
                font->m_glyphStart[c] = 0;
                font->m_glyphWidth[c] = 4;
            }
        }
        Surface* glyphs = Square(8, 0xFFE0);
        for (GlyphTableFont* font : {&g_fontText1, &g_fontDigital4, &g_fontDigital5}) {
            if (font->m_picture) continue;
            m_standInTableFonts.push_back({font, *font});
            font->m_picture = glyphs;
            font->m_lowerH = font->m_upperH = font->m_digitH = font->m_symbolH = 6;
            for (GlyphSpan& s : font->m_lowerSpans) s = {0, 4};
            for (GlyphSpan& s : font->m_upperSpans) s = {0, 4};
            for (GlyphSpan& s : font->m_digitSpans) s = {0, 4};
            for (GlyphSpan& s : font->m_symbolSpans) s = {0, 4};
        }
    }

    // Pixels in [x0, x1) x [y0, y1) that are not the sky.
    int32_t Changed(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) n += m_back.Row(y)[x] != kBackground ? 1 : 0;
        }
        return n;
    }
    void Shot(const char* suffix) const {
        const char* prefix = std::getenv("KOVRANE_SCENE_SHOT");
        if (!prefix || !*prefix) return;
        std::string error;
        EXPECT_TRUE(WritePngRgb565(std::string(prefix) + suffix, m_back.m_pixels, 240, 320,
                                   m_back.m_pitch * 2, &error))
            << error;
    }
    // The battle and space frames: the capsules, then the back and the front effect layers, then
    // the texts.
    void DrawFrame() {
        m_display->Clear(kBackground);
        DrawBonuses(m_display.get());
        DrawEffects(m_display.get(), 1);
        DrawEffects(m_display.get(), 0);
        DrawFlyTexts(m_display.get());
    }

    Surface m_back;
    std::unique_ptr<Rasterizer> m_display;
    bool m_real = false;
    std::vector<std::pair<Font*, Font>> m_standInFonts;
    std::vector<std::pair<GlyphTableFont*, GlyphTableFont>> m_standInTableFonts;
    std::vector<Surface**> m_standInSlots;
    std::vector<std::unique_ptr<Surface>> m_pictures;
};

struct Placed {
    const char* what;
    int32_t x, y;
};

TEST_F(CombatSceneTest, EveryPresetTextAndCapsuleShowsInItsFrame) {
    // Battle: the presets in a grid of 60 x 50 cells, the battle capsules in a row above the
    // ground, the texts below them.
    const Placed presets[] = {
        {"fire puff", 30, 30},         {"fire spark", 90, 30},        {"explosion", 150, 30},
        {"impact explosion", 215, 35}, {"big explosion", 15, 75},     {"race death", 90, 80},
        {"race explosion", 150, 80},   {"rocket explosion", 210, 80}, {"flash", 30, 130},
        {"rocket smoke", 90, 130},     {"blood drop", 150, 130},      {"space explosion", 210, 130},
        {"pulson explosion", 60, 185},
    };
    SpawnFirePuff(30, 30, 0.0f, 0);
    SpawnFireSpark(90, 30, 0.0f, 0.0f);
    SpawnExplosion(150, 30, 0.0f);
    SpawnImpactExplosion(220, 40, 0.0f);
    SpawnBigExplosion(0, 70, 0.0f);
    SpawnRaceDeathEffect(2, 90, 80);
    SpawnRaceExplosion(1, 150, 80);
    SpawnRocketExplosion(210, 80);
    SpawnFlash(30, 130, 2);
    SpawnRocketSmoke(kBulletSimpleRocket, 90, 130);
    SpawnBloodDrop(0, 150, 130);
    SpawnSpaceExplosion(210, 130);
    SpawnPulsonExplosion(60, 185);

    const int32_t battleKinds[] = {kBonusNukeBlast,  kBonusBulletRing, kBonusRocketRing, kBonusShield,
                                   kBonusQuadDamage, kBonusFastReload, kBonusFlyBot,     kBonusBotRepair,
                                   kBonusAddGuns,    kBonusAmmo};
    g_guns[0].m_weapons[1].m_displayIndex = 4;
    std::vector<Placed> capsules;
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t x = 14 + 23 * i;
        SpawnBonus(x, 235, 10, 1, 0, battleKinds[i]);
        capsules.push_back({"battle capsule", x, 235});
    }
    for (Bonus& b : g_bonuses) b.m_age = 1.0f;  // armed: drawn opaque

    const Placed texts[] = {{"score text", 30, 262},
                            {"combo digit", 80, 262},
                            {"ammunition text", 130, 262},
                            {"money text", 175, 262},
                            {"bonus text", 120, 300}};
    SpawnFlyText(30, 262, 0, -30, u"150", kFlyTextScore);
    SpawnFlyText(80, 262, 0, 0, u"2", kFlyTextCombo);
    SpawnFlyText(130, 262, 0, -8, u"+30", kFlyTextScreen);
    SpawnFlyText(175, 262, 0, 0, u"+25", kFlyTextStill);
    SpawnFlyText(120, 300, 0, 0, u"SHIELD", kFlyTextBonus);

    DrawFrame();
    Shot("battle.png");
    for (const Placed& p : presets) EXPECT_GT(Changed(p.x - 12, p.y - 12, p.x + 12, p.y + 12), 0) << p.what;
    for (const Placed& p : capsules) EXPECT_GT(Changed(p.x - 6, p.y - 6, p.x + 6, p.y + 6), 0) << p.what;
    for (const Placed& p : texts) EXPECT_GT(Changed(p.x - 20, p.y - 2, p.x + 20, p.y + 14), 0) << p.what;

    // A few frames on, the animations have moved and the short-lived effects are gone.
    for (int32_t i = 0; i < 3; ++i) {
        UpdateEffects(0.03f);
        UpdateFlyTexts(0.03f);
    }
    DrawFrame();
    Shot("battle_later.png");

    // Space: the three space capsules and a space explosion.
    ClearEffects();
    ClearBonuses();
    ClearFlyTexts();
    g_mode = kModeSpace;
    g_cameraX = 1000.0f;
    g_cameraY = 2000.0f;
    const Placed space[] = {{"money capsule", 60, 100},
                            {"ship repair capsule", 120, 100},
                            {"big money capsule", 180, 100},
                            {"space explosion", 120, 220}};
    SpawnBonus(1060, 2100, 10, 0, 0, kBonusMoney);
    SpawnBonus(1120, 2100, 10, 0, 0, kBonusShipRepair);
    SpawnBonus(1180, 2100, 10, 0, 0, kBonusBigMoney);
    SpawnSpaceExplosion(1120, 2220);
    UpdateEffects(0.05f);
    DrawFrame();
    Shot("space.png");
    for (const Placed& p : space) EXPECT_GT(Changed(p.x - 30, p.y - 30, p.x + 30, p.y + 30), 0) << p.what;
    EXPECT_EQ(Changed(0, 0, 240, 40), 0) << "nothing else on screen";
}

}  // namespace
