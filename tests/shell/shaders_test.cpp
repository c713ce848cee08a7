/*
 * Checks the arithmetic of the pixel shaders on RGB565 values, first one pixel at a time, then
 * over whole rows and fills, and last through a Rasterizer. The colour fill and the dimming take
 * their inputs from globals (g_tintRed, g_tintGreen, g_tintBlue and g_dimFactor), so a test has to
 * set these before it shades. The Shade function is the measure: its results are pinned by
 * numbers, and the row forms are then compared with it.
 */
#include "shell/shaders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ShadeCase {
    const PixelShader* shader;
    uint16_t source, destination, expected;
};

TEST(Shaders, ShadeTable) {
    // The tint is held as three parts that stay in their RGB565 places: 0xABCD splits into 0xA800,
    // 0x03C0 and 0x000D, and joining them gives 0xABCD again.
    g_tintRed = 0xABCD & 0xF800;
    g_tintGreen = 0xABCD & 0x07E0;
    g_tintBlue = 0xABCD & 0x001F;
    // The additive rows show a plain 16-bit sum without a limit per channel: blue 31 + 31 is 62,
    // which carries into green as 0x003E. The mask shader passes the source only over 0x0000 and
    // 0x7800, and gives 0x0001 over the other destinations tried.
    const ShadeCase cases[] = {
        {&g_colorFillShader, 0x0000, 0x1234, 0x0000},  // black outlines stay black
        {&g_colorFillShader, 0x0001, 0x0000, 0xABCD}, {&g_colorFillShader, 0xFFFF, 0x5555, 0xABCD},
        {&g_maskShader, 0x1234, 0x0000, 0x1234},      {&g_maskShader, 0x1234, 0x7800, 0x1234},
        {&g_maskShader, 0x1234, 0x7801, 0x0001},      {&g_maskShader, 0x1234, 0xFFFF, 0x0001},
        {&g_redTintShader, 0x001F, 0x1234, 0x781F},   {&g_redTintShader, 0xFFFF, 0x0000, 0xFFFF},
        {&g_orShader, 0x0F00, 0x00F0, 0x0FF0},        {&g_andShader, 0x0FF0, 0x00FF, 0x00F0},
        {&g_additiveShader, 0xFFFF, 0xFFFF, 0xFFFE},  {&g_additiveShader, 0x001F, 0x001F, 0x003E},
        {&g_grayscaleShader, 0xFFFF, 0x1234, 0xBDD7},  // (31 + 31 + 31) >> 2 = 23 in every field
        {&g_grayscaleShader, 0xF800, 0x0000, 0x39C7},  // 7
        {&g_grayscaleShader, 0x0020, 0x0000, 0x0000},  // green's lowest bit does not count
        {&g_glowShader, 0x2104, 0x0000, 0x2104},       // over black: the source
        {&g_glowShader, 0xFFFF, 0x1234, 0xFFFF},       // bright: the source
        {&g_glowShader, 0x2104, 0x8410, 0x9492},       // b = 12/96: 16 x 0.875 + 4 = 18 per channel
        {&g_glowShader, 0x2104, 0xFFFF, 0xFFDF},       // 31.125: held at full
    };
    for (const ShadeCase& c : cases) {
        EXPECT_EQ(c.shader->Shade(c.source, c.destination), c.expected)
            << std::hex << c.source << " over " << c.destination;
    }
}

TEST(Shaders, DimShaderDividesAndLeavesTheSourceWithoutAFactor) {
    // A factor of 0 means no dimming at all, so no division by zero takes place.
    g_dimFactor = 0.0f;
    EXPECT_EQ(g_dimShader.Shade(0xFFFF, 0x0001), 0xFFFF);
    g_dimFactor = 2.0f;
    EXPECT_EQ(g_dimShader.Shade(0xFFFF, 0x0000), 0xFFFF);  // over black: the source
    // r 31/2 = 15, green5 31/4 = 7, b 15.
    EXPECT_EQ(g_dimShader.Shade(0xFFFF, 0x0001), (15 << 11) | (7 << 6) | 15);
    g_dimFactor = 0.25f;  // a factor below 1 would overflow the fields: held at full
    // Red and blue are divided by the factor and five-bit green by twice the factor. The source
    // has 1 in each channel, so 1 / 0.25 gives 4 and 1 / 0.5 gives 2.
    EXPECT_EQ(g_dimShader.Shade(0x0841, 0x0001), (4 << 11) | (2 << 6) | 4);
    EXPECT_EQ(g_dimShader.Shade(0xFFFF, 0x0001), 0xFFDF);
    // The factor is global, so it goes back to 0 for the tests that follow.
    g_dimFactor = 0.0f;
}

TEST(Shaders, RowsAndFillsGiveThePixelsOfShadeForEveryShader) {
    // The display shades whole rows; each shader's row forms must agree with its Shade pixel by
    // pixel, with and without a key, and read its inputs as they stand at the call.
    g_tintRed = 0x5A5A & 0xF800;
    g_tintGreen = 0x5A5A & 0x07E0;
    g_tintBlue = 0x5A5A & 0x001F;
    g_dimFactor = 1.5f;
    const PixelShader* shaders[] = {&g_colorFillShader, &g_glowShader,      &g_dimShader,
                                    &g_orShader,        &g_andShader,       &g_additiveShader,
                                    &g_maskShader,      &g_grayscaleShader, &g_redTintShader};
    // The length is not a multiple of 4, 8 or 16, so a row form that works in blocks would also
    // have a remainder to handle.
    constexpr int32_t kN = 203;
    uint16_t source[kN], destination[kN];
    // A fixed start makes the pixels the same in every run. The upper 16 bits are used because the
    // low bits of such a generator repeat after short periods.
    uint32_t x = 99;
    for (int32_t i = 0; i < kN; ++i) {
        x = x * 1664525u + 1013904223u;
        source[i] = i % 5 == 0 ? 0 : static_cast<uint16_t>(x >> 16);
        x = x * 1664525u + 1013904223u;
        // Black and the HUD red among the destinations, for the shaders that test them.
        destination[i] = i % 7 == 0 ? 0 : i % 11 == 0 ? 0x7800 : static_cast<uint16_t>(x >> 16);
    }
    // A key of -1 can never equal a 16-bit pixel, so it stands for no key. Key 0 hits at least
    // every fifth pixel, and source[3] is sure to occur in the row.
    for (const PixelShader* shader : shaders)
        for (int32_t key : {-1, 0, int32_t{source[3]}}) {
            uint16_t row[kN], fill[kN];
            // Shading writes over its destination, so each shader and key starts from new copies,
            // and destination stays intact for working out the expected pixels.
            std::copy(destination, destination + kN, row);
            std::copy(destination, destination + kN, fill);
            shader->ShadeRow(row, source, kN, key);
            shader->ShadeFill(fill, kN, source[1]);
            for (int32_t i = 0; i < kN; ++i) {
                const uint16_t want =
                    source[i] == key ? destination[i] : shader->Shade(source[i], destination[i]);
                ASSERT_EQ(row[i], want)
                    << "shader " << (shader - shaders[0]) << " key " << key << " pixel " << i;
                ASSERT_EQ(fill[i], shader->Shade(source[1], destination[i])) << i;
            }
        }
    g_dimFactor = 0.0f;
}

TEST(Shaders, ColorFillThroughTheDisplayKeepsGlyphOutlines) {
    Surface screen;
    ASSERT_TRUE(screen.AllocatePixels(4, 1));
    Rasterizer display(&screen);
    display.Clear(0x1111);
    Surface glyph;
    ASSERT_TRUE(glyph.AllocatePixels(3, 1));
    glyph.Row(0)[0] = 0x0000;
    glyph.Row(0)[1] = 0xFFFF;
    // This pixel is very dark but not black, so it must take the full tint like the white one.
    glyph.Row(0)[2] = 0x0841;
    g_tintRed = 0xF800;
    g_tintGreen = 0x0000;
    g_tintBlue = 0x001F;
    display.SetShader(&g_colorFillShader);
    display.Blit(0, 0, &glyph);
    display.SetOpaque();
    EXPECT_EQ(screen.Row(0)[0], 0x0000);
    EXPECT_EQ(screen.Row(0)[1], 0xF81F);
    EXPECT_EQ(screen.Row(0)[2], 0xF81F);
    EXPECT_EQ(screen.Row(0)[3], 0x1111);
}

TEST(Shaders, DrawCenteredUsesIntegerHalves) {
    Surface screen;
    ASSERT_TRUE(screen.AllocatePixels(8, 8));
    Rasterizer display(&screen);
    display.Clear(0x0000);
    Surface picture;
    ASSERT_TRUE(picture.AllocatePixels(3, 2));
    // The six pixels are 1 to 6 times 0x0842, all different, so a picture drawn one pixel off
    // would be noticed. No channel overflows even at 6 times.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.Row(y)[x] = static_cast<uint16_t>(0x0842 * (1 + x + 3 * y));
    DrawCentered(4, 4, &display, &picture);  // top-left at (3, 3)
    // Half of 3 and half of 2 are both 1 in integers, so the picture covers columns 3 to 5 and
    // rows 3 to 4. This pixel and the one in row 5 lie just outside.
    EXPECT_EQ(screen.Row(3)[2], 0x0000);
    EXPECT_EQ(screen.Row(3)[3], 0x0842);
    EXPECT_EQ(screen.Row(4)[5], 0x0842 * 6);
    EXPECT_EQ(screen.Row(5)[3], 0x0000);

    // The key equals the picture's first pixel, which must therefore be skipped when the picture
    // is added over its own earlier copy.
    picture.m_colorKey = 0x0842;
    DrawCenteredAdditive(4, 4, &display, &picture);
    EXPECT_EQ(screen.Row(3)[3], 0x0842);      // key: left as it is
    EXPECT_EQ(screen.Row(3)[4], 0x0842 * 4);  // 2 + 2 halves doubled
    // A missing picture or display must simply be accepted. Nothing is compared afterwards; it is
    // enough that both calls return.
    DrawCentered(4, 4, &display, nullptr);
    DrawCentered(4, 4, nullptr, &picture);
}

}  // namespace
