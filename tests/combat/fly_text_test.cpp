// Floating texts: lifetimes by kind, the full pool, the kept length, movement and drawing.
#include "combat/fly_text.h"

#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "shell/font.h"

namespace {

// Spawns floating texts into the global pool, steps them with UpdateFlyTexts and checks how long
// they live, where they move and which record they take. The drawing tests add a tiny font and an
// off-screen surface, then count pixels after DrawFlyTexts. Records are taken lowest first, so a
// test knows the index of a text from the order in which it spawned them.
class FlyTextTest : public CombatTest {
  protected:
    // The walk covers the spare record behind the last usable one too, so a text wrongly put there
    // would raise the count.
    static int32_t LiveTexts() {
        int32_t n = 0;
        for (const FlyText& t : g_flyTexts) n += t.m_active ? 1 : 0;
        return n;
    }
};

TEST_F(FlyTextTest, EachKindFadesAtItsOwnPace) {
    const struct {
        int32_t kind;
        // Each time is an opacity loss divided by a rate of 300 a second. Kind 0 starts at 500, so
        // losing 460 ends it at 40 after about 1.53 s.
        float seconds;
    } cases[] = {{0, 460.0f / 300.0f}, {1, 460.0f / 300.0f}, {2, 410.0f / 300.0f},
                 {3, 260.0f / 300.0f}, {4, 460.0f / 300.0f}, {5, 460.0f / 300.0f}};
    for (const auto& c : cases) {
        // Emptying the pool makes the next text land in record 0, the one the loop watches.
        ClearFlyTexts();
        SpawnFlyText(100, 100, 0, -30, u"12", c.kind);
        float t = 0.0f;
        // The 5 s limit ends the loop with a failed comparison if a text does not fade. Time is
        // counted in whole frames of 0.01 s, hence the tolerance of one and a half frames.
        while (g_flyTexts[0].m_active && t < 5.0f) {
            UpdateFlyTexts(0.01f);
            t += 0.01f;
        }
        EXPECT_NEAR(t, c.seconds, 0.015f) << "kind " << c.kind;
    }
}

TEST_F(FlyTextTest, ATextBeyondTheTwentyFourthIsDropped) {
    for (int32_t i = 0; i < kFlyTextCount; ++i) SpawnFlyText(i, 0, 0, 0, u"A", 0);
    EXPECT_EQ(LiveTexts(), kFlyTextCount);
    SpawnFlyText(999, 0, 0, 0, u"B", 0);
    EXPECT_EQ(LiveTexts(), kFlyTextCount);
    EXPECT_FALSE(g_flyTexts[kFlyTextCount].m_active) << "the spare record is never used";
    for (int32_t i = 0; i < kFlyTextCount; ++i) EXPECT_EQ(g_flyTexts[i].m_text[0], u'A');
    g_flyTexts[7].m_active = 0;
    SpawnFlyText(999, 0, 0, 0, u"B", 0);
    EXPECT_EQ(g_flyTexts[7].m_x, 999) << "the first free record is taken";
}

TEST_F(FlyTextTest, StartValuesByKind) {
    // The speed arguments are not taken as they are for each kind: here a horizontal 0 becomes a
    // value from -5 to 9, while kind 2 drops the horizontal 40 and kind 3 drops both.
    SpawnFlyText(10, 20, 0, -30, u"0123456789012345678901234567890123456789", 0);
    const FlyText& t = g_flyTexts[0];
    EXPECT_EQ(std::u16string(t.m_text), u"012345678901234567890123456789") << "30 characters are kept";
    EXPECT_GE(t.m_vx, -5.0f);
    EXPECT_LE(t.m_vx, 9.0f);
    EXPECT_FLOAT_EQ(t.m_vy, -30.0f);
    EXPECT_FLOAT_EQ(t.m_wobbleX, 15.0f);
    EXPECT_FLOAT_EQ(t.m_alpha, 500.0f);

    SpawnFlyText(10, 20, 40, -8, u"+5", 2);
    EXPECT_FLOAT_EQ(g_flyTexts[1].m_vx, 0.0f) << "the screen text rises straight";
    EXPECT_FLOAT_EQ(g_flyTexts[1].m_vy, -8.0f);
    SpawnFlyText(10, 20, 40, -8, u"+5", 3);
    EXPECT_FLOAT_EQ(g_flyTexts[2].m_vx, 0.0f);
    EXPECT_FLOAT_EQ(g_flyTexts[2].m_vy, 0.0f);
    SpawnFlyText(10, 20, 0, 0, u"1", 1);
    EXPECT_FLOAT_EQ(g_flyTexts[3].m_wobbleY, 15.0f);
}

TEST_F(FlyTextTest, PositionsAreTruncatedEveryFrame) {
    // Truncation toward zero: 0.9 px per frame down never reaches a whole pixel, while 0.9 px
    // up moves a whole pixel every frame.
    SpawnFlyText(10, 20, 0, 0, u"A", 3);
    g_flyTexts[0].m_vy = 30.0f;
    for (int32_t i = 0; i < 5; ++i) UpdateFlyTexts(0.03f);
    EXPECT_EQ(g_flyTexts[0].m_y, 20);
    // 20 - 0.9 = 19.1 is cut to 19, so five frames end at 15. Downwards 20.9 is cut back to 20
    // each time.
    g_flyTexts[0].m_vy = -30.0f;
    for (int32_t i = 0; i < 5; ++i) UpdateFlyTexts(0.03f);
    EXPECT_EQ(g_flyTexts[0].m_y, 15);
}

class FlyTextDrawTest : public FlyTextTest {
  protected:
    void SetUp() override {
        FlyTextTest::SetUp();
        // A one-glyph text font: "A" is a 2 x 2 red block below the three marker rows.
        m_strip.AllocatePixels(2, 5);
        for (int32_t y = 0; y < 5; ++y) m_strip.Row(y)[0] = m_strip.Row(y)[1] = kRed;
        m_saved = g_fontText7.m_strip;
        // The global font now points into this fixture, so TearDown must put the old strip back
        // before m_strip is destroyed.
        g_fontText7.m_strip = &m_strip;
        g_fontText7.m_stripHeight = 5;
        g_fontText7.m_glyphStart['A'] = 0;
        g_fontText7.m_glyphWidth['A'] = 2;
        m_back.AllocatePixels(240, 320);
    }
    void TearDown() override {
        g_fontText7.m_strip = m_saved;
        g_fontText7.m_stripHeight = 0;
        g_fontText7.m_glyphWidth['A'] = 0;
        FlyTextTest::TearDown();
    }
    // How many pixels hold exactly the colour, and how many differ from the background.
    std::pair<int32_t, int32_t> Count(uint16_t colour, uint16_t background) const {
        int32_t exact = 0;
        int32_t changed = 0;
        for (int32_t y = 0; y < 320; ++y) {
            for (int32_t x = 0; x < 240; ++x) {
                exact += m_back.Row(y)[x] == colour ? 1 : 0;
                changed += m_back.Row(y)[x] != background ? 1 : 0;
            }
        }
        return {exact, changed};
    }
    static constexpr uint16_t kRed = 0xF800;
    // A mid grey that differs from the red in each channel, so a half-blended pixel matches
    // neither colour.
    static constexpr uint16_t kGrey = 0x8410;
    Surface m_strip;
    Surface* m_saved = nullptr;
    Surface m_back;
};

TEST_F(FlyTextDrawTest, OpaqueUntilTheOpacityDropsBelow255ThenBlended) {
    Rasterizer display(&m_back);
    g_cameraX = 30.0f;
    SpawnFlyText(100, 100, 0, 0, u"A", 0);
    display.Clear(kGrey);
    DrawFlyTexts(&display);
    // The starting opacity of 500 is above 255, so the four glyph pixels are exactly red.
    EXPECT_EQ(Count(kRed, kGrey), std::make_pair(4, 4));
    EXPECT_EQ(m_back.Row(100)[70], kRed) << "camera-relative, centred on x";

    g_flyTexts[0].m_alpha = 128.0f;
    display.Clear(kGrey);
    DrawFlyTexts(&display);
    EXPECT_EQ(Count(kRed, kGrey), std::make_pair(0, 4));
    // The display keeps its opacity between calls, so a plain fill shows whether the text drawing
    // left it blended.
    display.FillRect(0, 0, 1, 1, kRed);
    EXPECT_EQ(m_back.Row(0)[0], kRed) << "opaque drawing is restored";
}

TEST_F(FlyTextDrawTest, KindsWithoutAFontFadeUnseen) {
    Rasterizer display(&m_back);
    SpawnFlyText(100, 100, 0, 0, u"A", 4);
    SpawnFlyText(100, 100, 0, 0, u"A", 9);
    display.Clear(kGrey);
    DrawFlyTexts(&display);
    EXPECT_EQ(Count(kRed, kGrey).second, 0);
    EXPECT_EQ(LiveTexts(), 2);
}

}  // namespace
