#include "platform/rasterizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "platform/pixel_ops.h"

namespace {

constexpr uint16_t kBackground = 0x1234;

// A picture of w x h built from rows of pixels (or filled with one colour).
void MakePicture(Surface& s, int32_t w, int32_t h, std::initializer_list<uint16_t> pixels, int32_t key = -1) {
    ASSERT_TRUE(s.AllocatePixels(w, h));
    auto it = pixels.begin();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s.Row(y)[x] = it != pixels.end() ? *it++ : 0;
    s.m_colorKey = key;
}

void FillPicture(Surface& s, int32_t w, int32_t h, uint16_t color, int32_t key = -1) {
    ASSERT_TRUE(s.AllocatePixels(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s.Row(y)[x] = color;
    s.m_colorKey = key;
}

// Pixels numbered 1 + x + 16 y, so a misplaced one shows.
void NumberedPicture(Surface& s, int32_t w, int32_t h, int32_t key = -1) {
    ASSERT_TRUE(s.AllocatePixels(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s.Row(y)[x] = static_cast<uint16_t>(1 + x + 16 * y);
    s.m_colorKey = key;
}

class RasterizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_screen.AllocatePixels(16, 16));
        m_display.ResetToBackBuffer();  // as Game::GetDisplay does each frame
        m_display.Clear(kBackground);
    }
    uint16_t At(int32_t x, int32_t y) const { return m_screen.Row(y)[x]; }
    void Put(int32_t x, int32_t y, uint16_t c) { m_screen.Row(y)[x] = c; }
    // The set of pixels that differ from the background.
    std::set<std::pair<int, int>> Changed() const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (At(x, y) != kBackground) out.insert({x, y});
        return out;
    }

    Surface m_screen;
    Rasterizer m_display{&m_screen};
};

// --- blend states ---------------------------------------------------------------------------------

struct AlphaCase {
    int32_t level;
    uint16_t source, destination, expected;
};

TEST_F(RasterizerTest, AlphaLevelsThroughFillAndBlit) {
    const AlphaCase cases[] = {
        {0, 0x0000, 0xFFFF, 0xFFFF},
        {1, 0x0000, 0xFFFF, 0xFFFF},
        {2, 0x0000, 0xFFFF, 0xFFFF},
        {3, 0x0000, 0xFFFF, 0xFFFF},
        {3, 0xFFFF, 0x0000, 0x0000},
        // 4-7: only green moves, and with the arithmetic shift only downward by one step.
        {4, 0x0000, 0xFFFF, 0xFFDF},
        {5, 0x0000, 0xFFFF, 0xFFDF},
        {6, 0x0000, 0xFFFF, 0xFFDF},
        {7, 0x0000, 0xFFFF, 0xFFDF},
        {7, 0xFFFF, 0x0000, 0x0000},
        {8, 0xFFFF, 0x0000, 0x0020},
        {128, 0x0000, 0xFFFF, 0x7BEF},
        {251, 0xFFFF, 0x0000, 0xF7BE},
        {256, 0x0000, 0xFFFF, 0xFFFF},  // only the low byte counts: level 0
        {253, 0x0000, 0xFFFF, 0x0000},  // opaque
        {252, 0xABCD, 0x1111, 0xABCD},
        {255 + 256 * 7, 0xABCD, 0x1111, 0xABCD},
    };
    Surface picture;
    ASSERT_TRUE(picture.AllocatePixels(1, 1));
    for (const AlphaCase& c : cases) {
        SCOPED_TRACE(c.level);
        m_display.SetBlending(c.level);
        Put(0, 0, c.destination);
        m_display.FillRect(0, 0, 1, 1, c.source);
        EXPECT_EQ(At(0, 0), c.expected);
        Put(1, 0, c.destination);
        picture.Row(0)[0] = c.source;
        m_display.Blit(1, 0, &picture);
        EXPECT_EQ(At(1, 0), c.expected);
        Put(2, 0, c.destination);
        m_display.SetPixel(2, 0, c.source);
        EXPECT_EQ(At(2, 0), c.expected);
    }
    m_display.SetOpaque();
    Put(0, 0, 0);
    m_display.FillRect(0, 0, 1, 1, 0xFFFF);
    EXPECT_EQ(At(0, 0), 0xFFFF);
}

class XorShader : public PixelShader {
  public:
    uint16_t Shade(uint16_t s, uint16_t d) const override { return s ^ d; }
};

TEST_F(RasterizerTest, ShaderStateAppliesToFillsLinesPixelsAndBlits) {
    XorShader shader;
    m_display.SetShader(&shader);
    m_display.FillRect(0, 0, 2, 1, 0x00FF);
    m_display.DrawLine(0, 2, 3, 5, 0x00FF);
    m_display.SetPixel(5, 5, 0x00FF);
    Surface picture;
    MakePicture(picture, 1, 1, {0x00FF});
    m_display.Blit(7, 7, &picture);
    const uint16_t shaded = kBackground ^ 0x00FF;
    EXPECT_EQ(At(0, 0), shaded);
    EXPECT_EQ(At(1, 0), shaded);
    EXPECT_EQ(At(2, 4), shaded);
    EXPECT_EQ(At(5, 5), shaded);
    EXPECT_EQ(At(7, 7), shaded);
    // A new state replaces the shader.
    m_display.SetBlending(255);
    m_display.SetPixel(5, 5, 0x00FF);
    EXPECT_EQ(At(5, 5), 0x00FF);
}

TEST_F(RasterizerTest, ClearIgnoresTheClipButNotTheBlendState) {
    m_display.SetClipRect(Rect{4, 4, 8, 8});
    m_display.Clear(0x0000);
    EXPECT_EQ(Changed().size(), 256u);
    m_display.SetBlending(8);
    m_display.Clear(0xFFFF);
    EXPECT_EQ(At(0, 0), 0x0020);
    EXPECT_EQ(At(15, 15), 0x0020);
}

// --- halved saturating add ------------------------------------------------------------------------

struct AddCase {
    uint16_t source, destination, expected;
};

const AddCase kAddCases[] = {
    {0xFFFF, 0xFFFF, 0xFFFE},  // white stays white but for the lowest blue bit
    {0x0001, 0x0001, 0x0000},  // the lowest bits are dropped
    {0x0000, 0x0842, 0x0042},  // halving and doubling loses red's lowest bit
    {0x001F, 0x001F, 0x003E},  // saturated blue sets green's lowest bit
    {0x07E0, 0x07E0, 0x0FC0},  // saturated green sets red's lowest bit
    {0xF800, 0xF800, 0xF000},  // saturated red
    {0x4208, 0x4208, 0x8410},  // no carries: the plain sum
};

TEST(PixelOps, HalvedSaturatingAdd) {
    for (const AddCase& c : kAddCases) {
        EXPECT_EQ(AddHalvedSaturating(c.source, c.destination), c.expected) << std::hex << c.source;
        EXPECT_EQ(AddHalvedSaturating(c.destination, c.source), c.expected) << std::hex << c.source;
    }
}

// The rule step by step, as a reference for the branch-free form.
uint16_t AddStepByStep(uint16_t s, uint16_t d) {
    uint32_t v = ((s >> 1) & 0x7BEFu) + ((d >> 1) & 0x7BEFu);
    if (v & 0x8000u) v |= 0xF800u;
    if (v & 0x0400u) v |= 0x07E0u;
    if (v & 0x0010u) v |= 0x001Fu;
    return static_cast<uint16_t>((v << 1) & 0xFFFFu);
}

TEST(PixelOps, HalvedSaturatingAddMatchesTheStepwiseRule) {
    int mismatches = 0;
    for (uint32_t s = 0; s <= 0xFFFF; s += 251)
        for (uint32_t d = 0; d <= 0xFFFF; ++d)
            if (AddHalvedSaturating(static_cast<uint16_t>(s), static_cast<uint16_t>(d)) !=
                AddStepByStep(static_cast<uint16_t>(s), static_cast<uint16_t>(d)))
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
}

// Each channel subtracted in a wider integer and held at 0, as a reference for the 16-bit form.
uint16_t SubtractStepByStep(uint16_t s, uint16_t d) {
    const int32_t r = static_cast<int32_t>(d & 0xF800u) - static_cast<int32_t>(s & 0xF800u);
    const int32_t g = static_cast<int32_t>(d & 0x07E0u) - static_cast<int32_t>(s & 0x07E0u);
    const int32_t b = static_cast<int32_t>(d & 0x001Fu) - static_cast<int32_t>(s & 0x001Fu);
    return static_cast<uint16_t>((r > 0 ? r : 0) | (g > 0 ? g : 0) | (b > 0 ? b : 0));
}

TEST(PixelOps, SaturatingSubtractMatchesTheStepwiseRule) {
    int mismatches = 0;
    for (uint32_t s = 0; s <= 0xFFFF; s += 251)
        for (uint32_t d = 0; d <= 0xFFFF; ++d)
            if (SubtractSaturating(static_cast<uint16_t>(s), static_cast<uint16_t>(d)) !=
                SubtractStepByStep(static_cast<uint16_t>(s), static_cast<uint16_t>(d)))
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
}

TEST_F(RasterizerTest, BlitAdditiveKeyedAddsWhateverTheBlendState) {
    Surface picture;
    MakePicture(picture, 2, 1, {0xFFFF, 0x0000}, 0x0000);
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(c.source);
        picture.Row(0)[0] = c.source;
        Put(3, 3, c.destination);
        Put(4, 3, 0x5555);
        m_display.SetBlending(100);
        m_display.BlitAdditive(3, 3, &picture);
        m_display.SetOpaque();
        if (c.source != 0) {  // a black source is the key here
            EXPECT_EQ(At(3, 3), c.expected);
        }
        EXPECT_EQ(At(4, 3), 0x5555);  // key skipped
    }
}

TEST_F(RasterizerTest, UnkeyedAdditiveOrAndSubtractBlitAsPlainBlit) {
    Surface picture;
    MakePicture(picture, 2, 1, {0x0000, 0xF81F});
    for (auto blit : {&Rasterizer::BlitAdditive, &Rasterizer::BlitOr, &Rasterizer::BlitSubtract}) {
        m_display.Clear(kBackground);
        (m_display.*blit)(2, 2, &picture, nullptr);
        EXPECT_EQ(At(2, 2), 0x0000);
        EXPECT_EQ(At(3, 2), 0xF81F);
        // ... through the blend state as Blit is.
        m_display.SetBlending(2);
        (m_display.*blit)(2, 2, &picture, nullptr);
        m_display.SetOpaque();
        EXPECT_EQ(At(3, 2), 0xF81F);
        EXPECT_EQ(At(2, 2), 0x0000);
    }
}

TEST_F(RasterizerTest, BlitOrAndSubtractKeyed) {
    Surface picture;
    MakePicture(picture, 3, 1, {0x0801, 0x0841, 0x7FFF}, 0x0841);
    Put(0, 0, 0x1000);
    Put(1, 0, 0x1000);
    m_display.BlitOr(0, 0, &picture);
    EXPECT_EQ(At(0, 0), 0x1801);
    EXPECT_EQ(At(1, 0), 0x1000);  // key skipped
    EXPECT_EQ(At(2, 0), 0x7FFF);

    // Subtract tests no key: the key pixel subtracts too. Channels floor at 0.
    Put(0, 1, 0x8410);  // r16 g32 b16
    Put(1, 1, 0x8410);
    Put(2, 1, 0x0841);
    m_display.BlitSubtract(0, 1, &picture);
    EXPECT_EQ(At(0, 1), 0x7C0F);  // r15 g32 b15
    EXPECT_EQ(At(1, 1), 0x7BCF);  // r15 g30 b15
    EXPECT_EQ(At(2, 1), 0x0000);
}

TEST_F(RasterizerTest, TintAdditiveAddsTheHalvedColourEverywhere) {
    m_display.SetClipRect(Rect{0, 0, 1, 1});
    m_display.Clear(0xFFFF);
    m_display.TintAdditive(255, 255, 255);
    EXPECT_EQ(At(0, 0), 0xFFFE);
    EXPECT_EQ(At(15, 15), 0xFFFE);
    m_display.Clear(0x0000);
    m_display.TintAdditive(16 + 15, 8 + 7, 16 + 15);  // bits below the kept ones are dropped
    EXPECT_EQ(At(9, 9), 0x1042);
}

// --- lines and rectangles -------------------------------------------------------------------------

using PixelSet = std::set<std::pair<int, int>>;

struct LineCase {
    int x1, y1, x2, y2;
    PixelSet expected;
};

TEST_F(RasterizerTest, Lines) {
    const LineCase cases[] = {
        {10, 5, 10, 9, {{10, 5}, {10, 6}, {10, 7}, {10, 8}}},  // the larger end is not drawn
        {10, 9, 10, 5, {{10, 5}, {10, 6}, {10, 7}, {10, 8}}},
        {3, 2, 6, 2, {{3, 2}, {4, 2}, {5, 2}}},
        {6, 2, 3, 2, {{3, 2}, {4, 2}, {5, 2}}},
        {4, 4, 4, 4, {}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},  // diagonal: both ends
        {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}},
        {5, 0, 6, 3, {{5, 0}, {5, 1}, {6, 2}, {6, 3}}},
        {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {-5, -5, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},  // cut to the screen, inclusive edges
        {-10, 3, -1, 9, {}},                       // wholly outside
        {12, 12, 30, 30, {{12, 12}, {13, 13}, {14, 14}, {15, 15}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        m_display.Clear(kBackground);
        m_display.DrawLine(c.x1, c.y1, c.x2, c.y2, 0xFFFF);
        EXPECT_EQ(Changed(), c.expected);
    }
}

TEST_F(RasterizerTest, LinesStayInsideTheClip) {
    m_display.SetClipRect(Rect{4, 4, 12, 10});
    const int lines[][4] = {
        {0, 0, 15, 15}, {15, 0, 0, 15}, {-100, 7, 100, 8}, {8, -50, 9, 70}, {-1000, -3000, 2000, 4000},
        {3, 0, 15, 14}, {0, 9, 15, 10}};
    for (const auto& l : lines) m_display.DrawLine(l[0], l[1], l[2], l[3], 0xFFFF);
    for (const auto& [x, y] : Changed()) {
        EXPECT_TRUE(x >= 4 && x < 12 && y >= 4 && y < 10) << x << "," << y;
    }
    EXPECT_FALSE(Changed().empty());
}

TEST_F(RasterizerTest, LineUnderAlphaBlendsItsMiddlePixelOnce) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) Put(x, y, 0xFFFF);
    m_display.SetBlending(128);
    m_display.DrawLine(0, 0, 4, 2, 0x0000);
    m_display.SetOpaque();
    for (const auto& [x, y] : PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}) EXPECT_EQ(At(x, y), 0x7BEF);
}

TEST_F(RasterizerTest, DrawRectOutline) {
    m_display.DrawRect(0, 0, 4, 3, 0xFFFF);
    EXPECT_EQ(Changed(),
              (PixelSet{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    m_display.Clear(kBackground);
    m_display.DrawRect(Rect{5, 5, 7, 7}, 0xFFFF);
    EXPECT_EQ(Changed(), (PixelSet{{5, 5}, {6, 5}, {5, 6}, {6, 6}}));
}

// Corners and source rectangles anywhere in the int range: what lies on screen is drawn as
// usual and no sum on the way overflows (the sanitizer build stops at the first that does).
TEST_F(RasterizerTest, CoordinatesAtTheEndsOfTheIntRange) {
    const int32_t lo = INT32_MIN;
    const int32_t hi = INT32_MAX;
    m_display.DrawRect(lo, lo, hi, hi, 0xFFFF);  // every edge off screen
    m_display.DrawRect(hi, hi, lo, lo, 0xFFFF);
    EXPECT_TRUE(Changed().empty());
    m_display.DrawRect(lo, 2, 5, hi, 0xFFFF);  // top row and right column reach the screen
    PixelSet expected;
    for (int x = 0; x < 5; ++x) expected.insert({x, 2});
    for (int y = 3; y < 16; ++y) expected.insert({4, y});
    EXPECT_EQ(Changed(), expected);

    m_display.Clear(kBackground);
    m_display.SetClipRect(Rect{0, 12, 16, 16});
    m_display.DrawLine(lo, lo, hi, hi, 0xFFFF);  // the line y = x, cut to the bottom rows
    EXPECT_EQ(Changed(), (PixelSet{{12, 12}, {13, 13}, {14, 14}, {15, 15}}));

    // A source rectangle from the far left: its picture columns land at x - left = 0.
    m_display.ResetToBackBuffer();
    m_display.Clear(kBackground);
    Surface picture;
    MakePicture(picture, 3, 1, {0x0000, 0x07C0, 0xF800});
    const Rect farLeft{lo, 0, 3, 1};
    m_display.BlitMasked(lo, 0, &picture, &picture, &farLeft);
    const uint16_t far = At(1, 0);
    m_display.Clear(kBackground);
    m_display.BlitMasked(0, 0, &picture, &picture);
    EXPECT_EQ(far, At(1, 0));
    EXPECT_NE(far, kBackground);
}

TEST_F(RasterizerTest, FillAndHorizontalLinesAreClipped) {
    m_display.SetClipRect(Rect{2, 2, 5, 4});
    m_display.FillRect(-100, -100, 100, 100, 0xFFFF);
    PixelSet inClip;
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 5; ++x) inClip.insert({x, y});
    EXPECT_EQ(Changed(), inClip);
    m_display.Clear(kBackground);
    m_display.DrawHLine(0, 3, 100, 0xFFFF);
    m_display.DrawHLine(3, 1, 5, 0xFFFF);
    m_display.DrawVLine(4, -5, 8, 0xFFFF);  // rows -5 .. 2 in column 4
    EXPECT_EQ(Changed(), (PixelSet{{2, 3}, {3, 3}, {4, 3}, {4, 2}}));
    m_display.FillRect(4, 4, 2, 2, 0);  // inverted: nothing
    EXPECT_EQ(Changed().size(), 4u);
}

TEST_F(RasterizerTest, SetPixelIgnoresTheClipButNotTheTarget) {
    m_display.SetClipRect(Rect{4, 4, 8, 8});
    m_display.SetPixel(0, 0, 0xFFFF);
    m_display.SetPixel(15, 15, 0xFFFF);
    m_display.SetPixel(16, 0, 0xFFFF);
    m_display.SetPixel(-1, 3, 0xFFFF);
    m_display.SetPixel(3, 16, 0xFFFF);
    EXPECT_EQ(Changed(), (PixelSet{{0, 0}, {15, 15}}));
    EXPECT_EQ(m_display.GetPixel(15, 15), 0xFFFF);
    EXPECT_EQ(m_display.GetPixel(3, 3), kBackground);
    EXPECT_EQ(m_display.GetPixel(-1, 99), 0);  // no pixel there
}

// --- targets, clip, surfaces ----------------------------------------------------------------------

TEST_F(RasterizerTest, RenderTargetAndClip) {
    m_display.SetClipRect(Rect{-5, 10, 40, 40});
    EXPECT_EQ(m_display.GetClipRect().left, 0);
    EXPECT_EQ(m_display.GetClipRect().right, 16);
    EXPECT_EQ(m_display.GetClipRect().bottom, 16);

    Surface* picture = m_display.CreateSurface(3, 5);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_width, 3);
    EXPECT_EQ(picture->m_height, 5);
    EXPECT_EQ(picture->m_colorKey, -1);
    EXPECT_EQ(m_display.SetRenderTarget(picture), &m_screen);
    EXPECT_EQ(m_display.GetClipRect().right, 3);
    EXPECT_EQ(m_display.GetClipRect().bottom, 5);
    EXPECT_EQ(m_display.GetClipRect().top, 0);
    m_display.Clear(0x0F0F);
    m_display.SetPixel(2, 4, 0xFFFF);
    EXPECT_EQ(picture->Row(4)[2], 0xFFFF);
    EXPECT_EQ(picture->Row(0)[0], 0x0F0F);
    EXPECT_EQ(m_display.SetRenderTarget(nullptr), picture);
    EXPECT_EQ(m_display.GetRenderTarget(), &m_screen);
    EXPECT_EQ(m_display.GetClipRect().top, 0);
    EXPECT_EQ(Changed().size(), 0u);

    // Destroying the current target sends drawing back to the back buffer.
    m_display.SetRenderTarget(picture);
    m_display.DestroySurface(picture);
    EXPECT_EQ(picture->m_pixels, nullptr);
    delete picture;
    m_display.SetPixel(1, 1, 0xFFFF);
    EXPECT_EQ(At(1, 1), 0xFFFF);

    EXPECT_EQ(m_display.CreateSurface(0, 4), nullptr);
    EXPECT_EQ(m_display.CreateSurface(4, -1), nullptr);
}

TEST_F(RasterizerTest, MissingPicturesDrawNothing) {
    Surface empty;
    m_display.Blit(0, 0, nullptr);
    m_display.Blit(0, 0, &empty);
    m_display.BlitAdditive(0, 0, nullptr);
    m_display.BlitMirrored(0, 0, &empty);
    m_display.BlitMasked(0, 0, nullptr, &empty);
    m_display.BlitRotated(5, 5, 1.0f, nullptr);
    m_display.BlitRotatedScaled(5, 5, 1.0f, 2, 2, &empty);
    m_display.StretchBlit(Rect{0, 0, 8, 8}, nullptr);
    EXPECT_TRUE(Changed().empty());

    Surface target;  // a target without pixels takes no drawing
    m_display.SetRenderTarget(&target);
    m_display.Clear(0);
    m_display.FillRect(0, 0, 4, 4, 0);
    m_display.TintAdditive(1, 2, 3);
    EXPECT_EQ(m_display.GetPixel(0, 0), 0);
}

// --- blits ----------------------------------------------------------------------------------------

// Where Blit must put a source rectangle: the model the placement tests compare against.
uint16_t ExpectedBlit(int px, int py, int x, int y, const Surface& picture, const Rect& src, const Rect& clip,
                      uint16_t background) {
    if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom) return background;
    const int sx = src.left + px - x;
    const int sy = src.top + py - y;
    if (sx < src.left || sx >= src.right || sy < src.top || sy >= src.bottom) return background;
    if (sx < 0 || sy < 0 || sx >= picture.m_width || sy >= picture.m_height) return background;
    const uint16_t s = picture.Row(sy)[sx];
    return picture.m_colorKey >= 0 && s == picture.m_colorKey ? background : s;
}

struct PlacementCase {
    int x, y;
    Rect source;
    Rect clip;
};

TEST_F(RasterizerTest, BlitIsCutToTheClipAndToThePicture) {
    Surface picture;
    NumberedPicture(picture, 5, 4, 1 + 2 + 16);  // pixel (2, 1) is the key
    const Rect whole{0, 0, 5, 4};
    const Rect screen{0, 0, 16, 16};
    const PlacementCase cases[] = {
        {3, 3, whole, screen},
        {-2, 5, whole, screen},            // left edge
        {13, 6, whole, screen},            // right edge
        {6, -3, whole, screen},            // top edge
        {4, 14, whole, screen},            // bottom edge
        {-3, -2, whole, screen},           // a corner
        {2, 2, whole, Rect{3, 4, 6, 5}},   // a small clip inside
        {0, 0, whole, Rect{5, 5, 9, 9}},   // clip misses the picture
        {4, 4, Rect{1, 1, 4, 3}, screen},  // a source rectangle
        {-1, 2, Rect{1, 1, 4, 3}, Rect{0, 0, 2, 16}},
        {5, 5, Rect{-2, -1, 3, 3}, screen},  // partly outside the picture
        {5, 5, Rect{3, 2, 9, 7}, screen},
        {5, 5, Rect{6, 0, 9, 4}, screen},  // wholly outside the picture
        {5, 5, Rect{3, 3, 2, 2}, screen},  // empty
        {20, 20, whole, screen},
        {-20, 3, whole, screen},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << "," << c.y << " src " << c.source.left << ","
                                          << c.source.top << "," << c.source.right << "," << c.source.bottom);
        m_display.SetClipRect(Rect{0, 0, 16, 16});
        m_display.Clear(kBackground);
        m_display.SetClipRect(c.clip);
        m_display.Blit(c.x, c.y, &picture, &c.source);
        int wrong = 0;
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px)
                if (At(px, py) != ExpectedBlit(px, py, c.x, c.y, picture, c.source, c.clip, kBackground))
                    ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(RasterizerTest, BlitMirroredReversesRows) {
    Surface picture;
    MakePicture(picture, 3, 2, {1, 2, 3, 4, 5, 6}, 5);
    m_display.BlitMirrored(0, 0, &picture);
    EXPECT_EQ(At(0, 0), 3);
    EXPECT_EQ(At(1, 0), 2);
    EXPECT_EQ(At(2, 0), 1);
    EXPECT_EQ(At(0, 1), 6);
    EXPECT_EQ(At(1, 1), kBackground);  // key
    EXPECT_EQ(At(2, 1), 4);
    EXPECT_EQ(Changed().size(), 5u);
    // Cut at the left edge: the mirrored row's left end (the source's right end) goes.
    m_display.Clear(kBackground);
    m_display.BlitMirrored(-1, 4, &picture);
    EXPECT_EQ(At(0, 4), 2);
    EXPECT_EQ(At(1, 4), 1);
    EXPECT_EQ(Changed().size(), 3u);
}

struct MaskCase {
    uint16_t source, mask, destination, expected;
};

TEST_F(RasterizerTest, BlitMaskedUsesTheMaskGreenAsOpacity) {
    const MaskCase cases[] = {
        {0xFFFF, 0 << 6, 0x1234, 0x1234},   // a = 0 leaves the destination
        {0xFFFF, 0x003F, 0x1234, 0x1234},   // only green5 counts
        {0xFFFF, 16 << 6, 0x0000, 0x7BEF},  // half
        {0x0000, 31 << 6, 0xFFFF, 0x0841},  // a = 31 never quite reaches the source
        {0xFFFF, (31 << 6) | 0xF81F, 0x0000, 0xF7BE},
    };
    Surface picture;
    Surface mask;
    ASSERT_TRUE(picture.AllocatePixels(1, 1));
    ASSERT_TRUE(mask.AllocatePixels(1, 1));
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.mask);
        picture.Row(0)[0] = c.source;
        picture.m_colorKey = c.source;  // the key is not tested
        mask.Row(0)[0] = c.mask;
        Put(2, 2, c.destination);
        m_display.BlitMasked(2, 2, &picture, &mask);
        EXPECT_EQ(At(2, 2), c.expected);
    }
}

TEST_F(RasterizerTest, BlitMaskedWithOwnMaskAndSmallMask) {
    Surface picture;
    MakePicture(picture, 3, 1, {0x0000, 0x07C0, 0xF800});  // green5 0, 31, 0
    m_display.BlitMasked(14, 0, &picture, &picture);       // also cut at the right edge
    EXPECT_EQ(At(14, 0), kBackground);
    EXPECT_EQ(At(15, 0), 0x0F81);  // r1 g60 b1 from background r2 g17 b20: 31/32 of the way, truncated
    // A mask smaller than the picture limits the drawing to where the mask is.
    Surface small;
    FillPicture(small, 1, 1, 31 << 6);
    m_display.BlitMasked(0, 5, &picture, &small);
    EXPECT_EQ(Changed().size(), 2u);
}

// --- rotation -------------------------------------------------------------------------------------

TEST_F(RasterizerTest, BlitRotatedAtZeroReproducesThePicture) {
    Surface picture;
    NumberedPicture(picture, 4, 4, 1 + 1 + 16);
    m_display.BlitRotated(8, 8, 0.0f, &picture);
    int wrong = 0;
    const Rect whole{0, 0, 4, 4};
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 16; ++px)
            if (At(px, py) != ExpectedBlit(px, py, 6, 6, picture, whole, Rect{0, 0, 16, 16}, kBackground))
                ++wrong;
    EXPECT_EQ(wrong, 0);

    // An odd picture comes through whole too.
    m_display.Clear(kBackground);
    Surface odd;
    NumberedPicture(odd, 3, 3);
    m_display.BlitRotated(8, 8, 0.0f, &odd);
    EXPECT_EQ(Changed().size(), 9u);
}

TEST_F(RasterizerTest, BlitRotatedQuarterTurnPutsTheRightEdgeOnTop) {
    Surface picture;
    NumberedPicture(picture, 4, 2);
    m_display.BlitRotated(8, 8, static_cast<float>(M_PI / 2), &picture);
    // Counter-clockwise: right column on top, top row on the left.
    PixelSet expected;
    for (int y = 6; y < 10; ++y)
        for (int x = 7; x < 9; ++x) expected.insert({x, y});
    EXPECT_EQ(Changed(), expected);
    for (int y = 6; y < 10; ++y)
        for (int x = 7; x < 9; ++x) EXPECT_EQ(At(x, y), 1 + (9 - y) + 16 * (x - 7)) << x << "," << y;
}

// The nearest-sampling rotation evaluated directly for one destination pixel: false where it
// draws nothing (outside the box, the clip or the picture, or a key sample).
bool RotatedSample(int x, int y, int cx, int cy, float angle, const Surface& picture, const Rect& clip,
                   uint16_t* sample) {
    const float hw = picture.m_width / 2.0f, hh = picture.m_height / 2.0f;
    const int r = static_cast<int>(std::sqrt(hw * hw + hh * hh) + 1);
    if (x < cx - r || x >= cx + r || y < cy - r || y >= cy + r) return false;
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return false;
    const int64_t ct = static_cast<int>(std::cos(angle) * 1024);
    const int64_t st = static_cast<int>(std::sin(angle) * 1024);
    // In 1/65536 pixel: 1024ths times 64ths.
    const int64_t u =
        ct * ((x - cx) * 64 + 32) - st * ((y - cy) * 64 + 32) + int64_t{picture.m_width} * 32768;
    const int64_t v =
        st * ((x - cx) * 64 + 32) + ct * ((y - cy) * 64 + 32) + int64_t{picture.m_height} * 32768;
    if (u < 0 || v < 0 || (u >> 16) >= picture.m_width || (v >> 16) >= picture.m_height) return false;
    *sample = picture.Row(static_cast<int>(v >> 16))[u >> 16];
    return *sample != picture.m_colorKey;
}

uint16_t ExpectedRotated(int x, int y, int cx, int cy, float angle, const Surface& picture, const Rect& clip,
                         uint16_t background) {
    uint16_t sample;
    return RotatedSample(x, y, cx, cy, angle, picture, clip, &sample) ? sample : background;
}

TEST_F(RasterizerTest, BlitRotatedFollowsTheFixedPointMapping) {
    Surface picture;
    NumberedPicture(picture, 7, 4, 1 + 3 + 16);
    const Rect clips[] = {Rect{0, 0, 16, 16}, Rect{3, 2, 11, 13}};
    const int centres[][2] = {{8, 8}, {1, 14}, {15, 2}, {-2, 7}};
    // A sweep of angles, and the quarter turns, where a step of the mapping is zero.
    std::vector<float> angles = {0.0f, 1.5707964f, 3.1415927f, -1.5707964f, 4.712389f};
    for (float angle = -7.0f; angle < 7.0f; angle += 0.29f) angles.push_back(angle);
    int wrong = 0;
    for (const Rect& clip : clips)
        for (const auto& centre : centres)
            for (float angle : angles) {
                m_display.SetClipRect(Rect{0, 0, 16, 16});
                m_display.Clear(kBackground);
                m_display.SetClipRect(clip);
                m_display.BlitRotated(centre[0], centre[1], angle, &picture);
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x)
                        if (At(x, y) !=
                            ExpectedRotated(x, y, centre[0], centre[1], angle, picture, clip, kBackground))
                            ++wrong;
            }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RasterizerTest, BlitRotatedIsClippedKeyedAndBlended) {
    Surface picture;
    MakePicture(picture, 2, 2, {0xFFFF, 0x0000, 0xFFFF, 0xFFFF}, 0x0000);
    m_display.SetClipRect(Rect{0, 0, 8, 16});
    m_display.BlitRotated(8, 8, 0.0f, &picture);  // the right column falls outside the clip
    EXPECT_EQ(Changed(), (PixelSet{{7, 7}, {7, 8}}));
    m_display.SetClipRect(Rect{0, 0, 16, 16});
    m_display.Clear(0x0000);
    m_display.SetBlending(8);
    m_display.BlitRotated(8, 8, 0.0f, &picture);
    m_display.SetOpaque();
    EXPECT_EQ(At(7, 7), 0x0020);
    EXPECT_EQ(At(8, 7), 0x0000);
    m_display.BlitRotated(8, 8, NAN, &picture);  // no angle, no drawing
    EXPECT_EQ(At(8, 8), 0x0020);
}

TEST_F(RasterizerTest, BlitRotatedAdditiveKeyedAndUnkeyed) {
    Surface picture;
    MakePicture(picture, 2, 2, {0x001F, 0x0000, 0x001F, 0x001F}, 0x0000);
    m_display.Clear(0x001F);
    m_display.BlitRotatedAdditive(8, 8, 0.0f, &picture);
    EXPECT_EQ(At(7, 7), 0x003E);
    EXPECT_EQ(At(8, 7), 0x001F);  // key left alone
    picture.m_colorKey = -1;
    m_display.BlitRotatedAdditive(8, 8, 0.0f, &picture);
    EXPECT_EQ(At(7, 7), 0x001F);  // copied
    EXPECT_EQ(At(8, 7), 0x0000);
}

TEST_F(RasterizerTest, BlitRotatedSmoothBlendsNeighboursAndKeysTakeTheDestination) {
    Surface picture;
    MakePicture(picture, 4, 4,
                {0, 0xF800, 0xF800, 0xF800, 0, 0xF800, 0xF800, 0xF800, 0, 0xF800, 0xF800, 0xF800, 0, 0xF800,
                 0xF800, 0xF800},
                0);
    m_display.Clear(0x001F);
    m_display.BlitRotatedSmooth(8, 8, 0.0f, &picture);
    // Samples lie half way between columns (and rows); only u, v >= 1 are drawn: 7..9.
    EXPECT_EQ(At(6, 8), 0x001F);
    EXPECT_EQ(At(8, 6), 0x001F);
    EXPECT_EQ(At(7, 8), 0x780F);  // key column replaced by the destination blue: half and half
    EXPECT_EQ(At(8, 8), 0xF800);
    EXPECT_EQ(At(9, 9), 0xF800);
    EXPECT_EQ(At(10, 8), 0x001F);
    // All four neighbours key: left alone.
    Surface keys;
    FillPicture(keys, 4, 4, 0x0000, 0x0000);
    m_display.Clear(kBackground);
    m_display.BlitRotatedSmooth(8, 8, 1.0f, &keys);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(RasterizerTest, BlitRotatedScaledCoversTheScaledPicture) {
    Surface picture;
    FillPicture(picture, 4, 4, 0xFFFF);
    m_display.BlitRotatedScaled(8.0f, 8.0f, 0.0f, 2.0f, 2.0f, &picture);
    PixelSet expected;
    for (int y = 6; y < 12; ++y)
        for (int x = 6; x < 12; ++x) expected.insert({x, y});
    EXPECT_EQ(Changed(), expected);
    m_display.Clear(kBackground);
    m_display.BlitRotatedScaled(8.0f, 8.0f, 0.0f, 0.0f, 2.0f, &picture);
    m_display.BlitRotatedScaled(8.0f, 8.0f, 0.0f, -1.0f, 2.0f, &picture);
    m_display.BlitRotatedScaled(INFINITY, 8.0f, 0.0f, 1.0f, 1.0f, &picture);
    m_display.BlitRotatedScaled(8.0f, 8.0f, 0.0f, NAN, 1.0f, &picture);
    EXPECT_TRUE(Changed().empty());
}

// --- stretching -----------------------------------------------------------------------------------

struct StretchCase {
    int sourceWidth, destinationWidth;
    std::vector<int> columns;  // the source column each destination pixel shows
};

TEST_F(RasterizerTest, StretchBlitSamplesByTheIntegerRatio) {
    const StretchCase cases[] = {
        {2, 4, {0, 0, 1, 1}},          {4, 2, {1, 3}},          {3, 2, {0, 2}},
        {3, 7, {0, 0, 1, 1, 1, 2, 2}}, {5, 5, {0, 1, 2, 3, 4}}, {1, 3, {0, 0, 0}},
    };
    Surface picture;
    NumberedPicture(picture, 5, 1);
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sourceWidth << " -> " << c.destinationWidth);
        m_display.Clear(kBackground);
        const Rect source{0, 0, c.sourceWidth, 1};
        m_display.StretchBlit(Rect{0, 0, c.destinationWidth, 2}, &picture, &source);
        for (int x = 0; x < c.destinationWidth; ++x) {
            EXPECT_EQ(At(x, 0), 1 + c.columns[x]) << x;
            EXPECT_EQ(At(x, 1), 1 + c.columns[x]) << x;
        }
        EXPECT_EQ(Changed().size(), 2u * c.destinationWidth);
    }
}

TEST_F(RasterizerTest, StretchBlitIsClippedAndKeyed) {
    Surface picture;
    NumberedPicture(picture, 2, 2, 2);  // pixel (1, 0) is the key
    // 2x2 -> 4x8: the left half falls off the screen, the rest shows source column 1.
    m_display.StretchBlit(Rect{-2, 8, 2, 16}, &picture);
    PixelSet expected;
    for (int y = 12; y < 16; ++y)
        for (int x = 0; x < 2; ++x) expected.insert({x, y});  // rows 8..11 show the key
    EXPECT_EQ(Changed(), expected);
    EXPECT_EQ(At(1, 12), 1 + 1 + 16);
    m_display.Clear(kBackground);
    m_display.StretchBlit(Rect{-2, 12, 2, 20}, &picture);  // only key rows remain inside
    m_display.StretchBlit(Rect{4, 4, 4, 8}, &picture);     // empty destination
    EXPECT_TRUE(Changed().empty());
    // A source rectangle reaching past the picture draws only what the picture has.
    const Rect beyond{0, 0, 4, 2};
    picture.m_colorKey = -1;
    m_display.StretchBlit(Rect{0, 0, 4, 2}, &picture, &beyond);
    EXPECT_EQ(Changed(), (PixelSet{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

// --- keyed blits along the opaque runs ------------------------------------------------------------

// A ragged keyed picture: runs of every length from 1 up, gaps of every length, rows fully keyed
// and fully opaque, on a width that is not a multiple of the vector step.
void RaggedPicture(Surface& s, uint16_t key) {
    ASSERT_TRUE(s.AllocatePixels(45, 12));
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 45; ++x) {
            const bool opaque = y == 3 || (y != 5 && (x / (y % 5 + 1) + y) % 3 != 0);
            s.Row(y)[x] = opaque ? static_cast<uint16_t>(0x8000 + x * 37 + y * 1001) : key;
        }
    s.m_colorKey = key;
}

TEST(OpaqueRuns, KeyedBlitsGiveThePixelsOfTheKeyTestInEveryStateAndPlacement) {
    const PixelShader* noShader = nullptr;
    class Swap : public PixelShader {
      public:
        uint16_t Shade(uint16_t s, uint16_t d) const override { return static_cast<uint16_t>(s ^ (d >> 3)); }
    } swap;
    struct State {
        int32_t alpha;  // -1: a shader
    };
    const State states[] = {{255}, {128}, {131}, {200}, {6}, {-1}};
    const int32_t places[][2] = {{0, 0}, {3, 5}, {-7, 2}, {30, -4}, {-40, -9}, {58, 60}};
    // Subtract walks the runs only for a black key, which subtracts nothing.
    enum Kind { kPlain, kAdditive, kOr, kSubtract };
    for (int32_t kind : {kPlain, kAdditive, kOr, kSubtract})
        for (const State& st : states)
            for (const auto& at : places) {
                Surface picture;
                RaggedPicture(picture, kind == kSubtract ? 0x0000 : 0x07E0);
                Surface screens[3];
                for (int32_t run = 0; run < 3; ++run) {
                    Surface& screen = screens[run];
                    ASSERT_TRUE(screen.AllocatePixels(61, 64));
                    for (int32_t y = 0; y < 64; ++y)
                        for (int32_t x = 0; x < 61; ++x)
                            screen.Row(y)[x] = static_cast<uint16_t>(x * 1111 + y * 77);
                    // The later runs draw along the index, the last without the wide registers.
                    if (run == 1) picture.IndexOpaqueRuns();
                    SetWideCopiesAllowed(run != 2);
                    Rasterizer display(&screen);
                    display.SetClipRect(Rect{1, 2, 59, 63});
                    if (st.alpha >= 0) display.SetBlending(st.alpha);
                    if (st.alpha < 0) display.SetShader(&swap);
                    const Rect part{2, 1, 44, 12};
                    for (const Rect* source : {static_cast<const Rect*>(nullptr), &part}) {
                        if (kind == kPlain) display.Blit(at[0], at[1], &picture, source);
                        if (kind == kAdditive) display.BlitAdditive(at[0], at[1], &picture, source);
                        if (kind == kOr) display.BlitOr(at[0], at[1], &picture, source);
                        if (kind == kSubtract) display.BlitSubtract(at[0], at[1], &picture, source);
                    }
                    display.SetShader(noShader);
                }
                SetWideCopiesAllowed(true);
                ASSERT_NE(picture.CurrentOpaqueRuns(), nullptr);
                for (int32_t y = 0; y < 64; ++y)
                    for (int32_t x = 0; x < 61; ++x)
                        for (int32_t run = 1; run < 3; ++run)
                            ASSERT_EQ(screens[0].Row(y)[x], screens[run].Row(y)[x])
                                << "run " << run << " kind " << kind << " alpha " << st.alpha << " at "
                                << at[0] << "," << at[1] << " pixel " << x << "," << y;
            }
}

TEST(OpaqueRuns, TheIndexHoldsOnlyForThePictureAsIndexed) {
    Surface screen;
    ASSERT_TRUE(screen.AllocatePixels(8, 8));
    Rasterizer display(&screen);
    Surface picture;
    MakePicture(picture, 4, 1, {5, 0, 6, 0}, 0);
    picture.IndexOpaqueRuns();
    ASSERT_NE(picture.CurrentOpaqueRuns(), nullptr);
    // A new key makes the index stale: the blit tests the new key.
    picture.m_colorKey = 5;
    EXPECT_EQ(picture.CurrentOpaqueRuns(), nullptr);
    display.Blit(0, 0, &picture);
    EXPECT_EQ(screen.Row(0)[0], 0);
    EXPECT_EQ(screen.Row(0)[1], 0);
    EXPECT_EQ(screen.Row(0)[2], 6);
    picture.m_colorKey = 0;
    EXPECT_NE(picture.CurrentOpaqueRuns(), nullptr);
    // Drawing into the picture drops the index, and the pixels drawn there are blitted.
    display.SetRenderTarget(&picture);
    EXPECT_EQ(picture.CurrentOpaqueRuns(), nullptr);
    display.SetPixel(1, 0, 9);
    display.SetRenderTarget(nullptr);
    display.Blit(4, 1, &picture);
    EXPECT_EQ(screen.Row(1)[5], 9);
    // A fresh buffer has no index; nor has a picture without a key.
    picture.IndexOpaqueRuns();
    ASSERT_TRUE(picture.AllocatePixels(4, 1));
    EXPECT_EQ(picture.CurrentOpaqueRuns(), nullptr);
    picture.m_colorKey = -1;
    picture.IndexOpaqueRuns();
    EXPECT_EQ(picture.CurrentOpaqueRuns(), nullptr);
}

TEST(PixelOps, AlphaMixMatchesThePackedRule) {
    // The rule as written on the packed word: red and blue moved together, green alone.
    auto packed = [](uint16_t s, uint16_t d, int32_t level) {
        const int32_t rb = (d & 0xF81F) + ((((s & 0xF81F) - (d & 0xF81F)) * (level >> 3)) >> 5);
        const int32_t g = (d & 0x07E0) + ((((s & 0x07E0) - (d & 0x07E0)) * (level >> 2)) >> 6);
        return static_cast<uint16_t>((g & 0x07E0) | (rb & ~0x07E0));
    };
    uint32_t x = 12345;
    for (int32_t level = 0; level <= 251; ++level)
        for (int32_t i = 0; i < 20000; ++i) {
            x = x * 1664525u + 1013904223u;
            const auto s = static_cast<uint16_t>(x >> 16);
            x = x * 1664525u + 1013904223u;
            const auto d = static_cast<uint16_t>(x >> 16);
            ASSERT_EQ(MixAlpha(s, d, level), packed(s, d, level)) << s << " " << d << " " << level;
        }
    // The extremes of every channel.
    for (int32_t level = 0; level <= 251; ++level)
        for (uint16_t s : {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821})
            for (uint16_t d : {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821})
                ASSERT_EQ(MixAlpha(s, d, level), packed(s, d, level));
}

TEST(PixelOps, TheHalfLevelsMixEveryChannelToTheLowerHalfOfTheSum) {
    // Alpha 128-131 are drawn by a shorter formula; it must give the mix's own pixels.
    Surface screen, picture;
    ASSERT_TRUE(screen.AllocatePixels(256, 256));
    ASSERT_TRUE(picture.AllocatePixels(256, 256));
    for (int32_t level : {128, 129, 130, 131})
        for (uint32_t high = 0; high < 256; high += 51) {
            for (int32_t y = 0; y < 256; ++y)
                for (int32_t x = 0; x < 256; ++x) {
                    screen.Row(y)[x] = static_cast<uint16_t>(y * 256 + x);
                    picture.Row(y)[x] = static_cast<uint16_t>((high << 8 | x) * 0x9E37u ^ y * 0x0101u);
                }
            Rasterizer display(&screen);
            display.SetBlending(level);
            display.Blit(0, 0, &picture);
            for (int32_t y = 0; y < 256; ++y)
                for (int32_t x = 0; x < 256; ++x)
                    ASSERT_EQ(screen.Row(y)[x],
                              MixAlpha(picture.Row(y)[x], static_cast<uint16_t>(y * 256 + x), level))
                        << level << " " << x << "," << y;
        }
}

TEST(ShadedRotation, GatheredRowsShadeEverySampleOnceAndSkipTheKey) {
    // Where the rotation puts which sample, read from an opaque pass onto a colour the picture
    // does not hold; the shaded pass must give Shade(sample, background) exactly there.
    class Mix : public PixelShader {
      public:
        uint16_t Shade(uint16_t s, uint16_t d) const override {
            return static_cast<uint16_t>((s + 3 * d) ^ 0x1111);
        }
    } mix;
    constexpr uint16_t kUnused = 0xFFFF;
    for (int32_t key : {-1, 7})
        for (float angle : {0.0f, 0.4f, 2.0f, -1.1f})
            for (const auto& at : {std::pair{20, 20}, std::pair{2, 38}, std::pair{37, -3}}) {
                Surface picture;
                ASSERT_TRUE(picture.AllocatePixels(23, 17));
                for (int32_t y = 0; y < 17; ++y)
                    for (int32_t x = 0; x < 23; ++x)
                        picture.Row(y)[x] =
                            static_cast<uint16_t>((x + y) % 4 == 0 ? 7 : 100 + x * 31 + y * 7);
                picture.m_colorKey = key;
                Surface placed, shaded;
                ASSERT_TRUE(placed.AllocatePixels(40, 40));
                ASSERT_TRUE(shaded.AllocatePixels(40, 40));
                for (int32_t y = 0; y < 40; ++y)
                    for (int32_t x = 0; x < 40; ++x) {
                        placed.Row(y)[x] = kUnused;
                        shaded.Row(y)[x] = static_cast<uint16_t>(x * 40 + y);
                    }
                Rasterizer opaque(&placed);
                opaque.BlitRotated(at.first, at.second, angle, &picture);
                Rasterizer display(&shaded);
                display.SetShader(&mix);
                display.BlitRotated(at.first, at.second, angle, &picture);
                for (int32_t y = 0; y < 40; ++y)
                    for (int32_t x = 0; x < 40; ++x) {
                        const uint16_t background = static_cast<uint16_t>(x * 40 + y);
                        const uint16_t sample = placed.Row(y)[x];
                        const uint16_t want = sample == kUnused ? background : mix.Shade(sample, background);
                        ASSERT_EQ(shaded.Row(y)[x], want) << key << " " << angle << " " << x << "," << y;
                    }
            }
}

// Rotated blits gather a row's samples before they mix them, and cut their rows to the box of the
// picture's opaque pixels; neither may move a pixel. Every blend state, on pictures whose box lies
// inside them, touches their edges, covers nothing or has no runs, is checked against the mapping
// evaluated per pixel (nearest sampling) and against the picture drawn without its index.
TEST(RotatedBlits, IndexedDrawingGivesThePixelsOfThePlainPath) {
    class Mix : public PixelShader {
      public:
        uint16_t Shade(uint16_t s, uint16_t d) const override {
            return static_cast<uint16_t>((s + 3 * d) ^ 0x1111);
        }
    } mix;
    constexpr uint16_t kKey = 0x0821;
    struct Shape {
        int32_t w, h;
        int32_t margin;  // key columns and rows around the opaque part
        bool ragged;     // a checkerboard: too ragged for runs, only the box is indexed
    };
    const Shape shapes[] = {{24, 24, 3, false}, {10, 5, 0, false}, {37, 20, 5, false}, {64, 64, 9, false},
                            {5, 41, 1, false},  {30, 17, 1, true}, {9, 9, 5, false}};
    enum Kind { kOpaque, kAlpha, kHalf, kShader, kAdditive, kSmooth, kSmoothAlpha, kScaled };
    constexpr int32_t kSide = 80;
    std::vector<float> angles = {0.0f, 1.5707964f, 3.1415927f, -1.5707964f};
    for (float angle = -6.5f; angle < 6.5f; angle += 0.53f) angles.push_back(angle);
    const int32_t centres[][2] = {{40, 40}, {3, 71}, {77, 10}};
    const Rect clips[] = {Rect{0, 0, kSide, kSide}, Rect{7, 12, 61, 66}};
    for (const Shape& shape : shapes) {
        Surface indexed, plain;
        for (Surface* p : {&indexed, &plain}) {
            ASSERT_TRUE(p->AllocatePixels(shape.w, shape.h));
            for (int32_t y = 0; y < shape.h; ++y)
                for (int32_t x = 0; x < shape.w; ++x) {
                    const bool inside = x >= shape.margin && x < shape.w - shape.margin &&
                                        y >= shape.margin && y < shape.h - shape.margin;
                    const bool hole = shape.ragged ? (x + y) % 2 == 0 : (x * 7 + y * 3) % 11 == 0;
                    p->Row(y)[x] = inside && !hole ? static_cast<uint16_t>(0x8000 + x * 1237 + y * 71) : kKey;
                }
            p->m_colorKey = kKey;
        }
        indexed.IndexOpaqueRuns();
        ASSERT_NE(indexed.CurrentOpaqueBox(), nullptr);
        ASSERT_EQ(indexed.CurrentOpaqueRuns() == nullptr, shape.ragged);
        for (int32_t kind = kOpaque; kind <= kScaled; ++kind)
            for (const Rect& clip : clips)
                for (const auto& centre : centres)
                    for (float angle : angles) {
                        Surface screens[2];
                        for (int32_t run = 0; run < 2; ++run) {
                            Surface& screen = screens[run];
                            ASSERT_TRUE(screen.AllocatePixels(kSide, kSide));
                            for (int32_t y = 0; y < kSide; ++y)
                                for (int32_t x = 0; x < kSide; ++x)
                                    screen.Row(y)[x] = static_cast<uint16_t>(x * 997 + y * 131);
                            // Run 0 draws the picture without its index, run 1 the indexed one.
                            const Surface* picture = run == 0 ? &plain : &indexed;
                            Rasterizer display(&screen);
                            display.SetClipRect(clip);
                            if (kind == kAlpha || kind == kSmoothAlpha) display.SetBlending(80);
                            if (kind == kHalf) display.SetBlending(129);
                            if (kind == kShader) display.SetShader(&mix);
                            const int32_t cx = centre[0], cy = centre[1];
                            if (kind == kAdditive) {
                                display.BlitRotatedAdditive(cx, cy, angle, picture);
                            } else if (kind == kSmooth || kind == kSmoothAlpha) {
                                display.BlitRotatedSmooth(cx, cy, angle, picture);
                            } else if (kind == kScaled) {
                                display.BlitRotatedScaled(cx + 0.3f, cy - 0.6f, angle, 1.7f, 0.8f, picture);
                            } else {
                                display.BlitRotated(cx, cy, angle, picture);
                            }
                        }
                        for (int32_t y = 0; y < kSide; ++y)
                            for (int32_t x = 0; x < kSide; ++x) {
                                const uint16_t background = static_cast<uint16_t>(x * 997 + y * 131);
                                uint16_t want = screens[0].Row(y)[x];
                                uint16_t sample;
                                if (kind <= kAdditive) {
                                    want = background;
                                    if (RotatedSample(x, y, centre[0], centre[1], angle, plain, clip,
                                                      &sample)) {
                                        if (kind == kOpaque) want = sample;
                                        if (kind == kAlpha) want = MixAlpha(sample, background, 80);
                                        if (kind == kHalf) want = MixAlpha(sample, background, 129);
                                        if (kind == kShader) want = mix.Shade(sample, background);
                                        if (kind == kAdditive) want = AddHalvedSaturating(sample, background);
                                    }
                                }
                                for (int32_t run = 0; run < 2; ++run)
                                    ASSERT_EQ(screens[run].Row(y)[x], want)
                                        << "run " << run << " kind " << kind << " picture " << shape.w << "x"
                                        << shape.h << " angle " << angle << " centre " << centre[0] << ","
                                        << centre[1] << " clip " << clip.left << " pixel " << x << "," << y;
                            }
                    }
    }
}

}  // namespace
