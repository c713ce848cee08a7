// The typed caption: its timetable, the flying letter's fade, restarts and the empty text.
#include "frontend/caption.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/font.h"
#include "shell/shell_fixture.h"

namespace {

constexpr uint16_t kInk = 0xFFFF;

// The caption's font replaced by a strip of solid 8 x 10 glyphs, one for every code from 'A'
// to '{', so each letter shows where and how strongly it was drawn.
class CaptionTest : public shell_test::ShellFixture {
  protected:
    CaptionTest() {
        m_saved = g_fontBase2;
        m_strip.AllocatePixels(8, 13);
        m_strip.m_colorKey = 0;
        for (int32_t y = 3; y < 13; ++y)
            for (int32_t x = 0; x < 8; ++x) m_strip.Row(y)[x] = kInk;
        Font font;
        font.m_strip = &m_strip;
        font.m_stripWidth = 8;
        font.m_stripHeight = 13;
        font.m_letterSpacing = -1;
        font.m_spaceWidth = 6;
        for (int32_t c = 'A'; c <= '{'; ++c) font.m_glyphWidth[c] = 8;
        font.m_glyphWidth[' '] = 6;
        g_fontBase2 = font;
        m_display->Clear(0);
    }
    ~CaptionTest() override { g_fontBase2 = m_saved; }

    // Seconds of updates in steps of dt until the caption reaches the phase.
    float RunUntil(int32_t phase, float dt = 0.01f) {
        float t = 0.0f;
        for (int32_t i = 0; i < 100000 && g_caption.m_phase != phase; ++i) {
            g_caption.Update(dt);
            t += dt;
        }
        return t;
    }

    std::vector<uint16_t> Frame() {
        m_display->Clear(0);
        g_caption.Draw(m_display.get());
        std::vector<uint16_t> pixels;
        for (int32_t y = 0; y < 320; ++y)
            pixels.insert(pixels.end(), m_backBuffer.Row(y), m_backBuffer.Row(y) + 240);
        return pixels;
    }

    // What the ink becomes over black at this blend level.
    uint16_t Blended(int32_t alpha) {
        Surface one;
        one.AllocatePixels(1, 1);
        Rasterizer r(&one);
        r.SetBlending(alpha);
        r.FillRect(0, 0, 1, 1, kInk);
        return one.Row(0)[0];
    }

    Font m_saved;
    Surface m_strip;
};

TEST_F(CaptionTest, GameSavedTypesHoldsAndErasesOnItsTimetable) {
    g_caption.Show(u"Game Saved", 50, 70, 5.0f, 0.1f, 0.1f, 0.09f);
    EXPECT_EQ(g_caption.m_active, 1);
    EXPECT_EQ(g_caption.m_targetX, 54);  // the centre of the first letter
    EXPECT_EQ(g_caption.m_targetY, 75);
    const float typing = RunUntil(kCaptionHolding);
    const float holding = RunUntil(kCaptionErasing);
    const float erasing = RunUntil(kCaptionFinished);
    // Nine letters of 0.1 s (the space takes none), 0.1 s, nine letters of 0.09 s.
    EXPECT_NEAR(typing, 0.9f, 0.1f);
    EXPECT_NEAR(holding, 0.1f, 0.02f);
    EXPECT_NEAR(erasing, 0.8f, 0.1f);
    EXPECT_EQ(g_caption.m_letterIndex, -1);
    const std::vector<uint16_t> frame = Frame();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), kInk), 0) << "a finished caption draws nothing";
}

TEST_F(CaptionTest, TheFlyingLetterFadesInAsItShrinksToItsPlace) {
    const struct {
        float startScale;
        float letterTime;
        float elapsed;
        int32_t alpha;
    } cases[] = {
        {5.0f, 0.1f, 0.0f, 75},     // leaving the middle of the screen
        {5.0f, 0.1f, 0.099f, 219},  // landing
        {8.0f, 0.13f, 0.129f, 232},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        g_caption.Show(c.startScale == 8.0f ? u"They Are Coming{" : u"Victory{", 5, 60, c.startScale,
                       c.letterTime, 0.1f, 0.12f);
        g_caption.Update(c.elapsed);
        if (c.elapsed > 0.0f) {
            // Nearly at its place: the centre of the first letter, (9, 65).
            EXPECT_NEAR(g_caption.m_letterX, 9, 1);
            EXPECT_NEAR(g_caption.m_letterY, 65, 1);
        } else {
            EXPECT_EQ(g_caption.m_letterX, 120);
            EXPECT_EQ(g_caption.m_letterY, 160);
        }
        Frame();
        EXPECT_EQ(m_backBuffer.Row(g_caption.m_letterY)[g_caption.m_letterX], Blended(c.alpha));
    }
}

TEST_F(CaptionTest, ShowingANewCaptionWhileErasingRestartsTypingAtOnce) {
    g_caption.Show(u"Victory{", 80, 70, 5.0f, 0.1f, 0.1f, 0.09f);
    RunUntil(kCaptionErasing);
    g_caption.Update(0.2f);
    ASSERT_GT(g_caption.m_letterIndex, 0);
    g_caption.Show(u"Ooops{", 80, 70, 5.0f, 0.1f, 0.1f, 0.09f);
    EXPECT_EQ(g_caption.m_phase, kCaptionTyping);
    EXPECT_EQ(g_caption.m_letterIndex, 0);
    EXPECT_EQ(std::u16string(g_caption.m_text), u"Ooops{");
    g_caption.Update(0.11f);
    EXPECT_EQ(g_caption.m_letterIndex, 1) << "the new text types on";
}

TEST_F(CaptionTest, TheFirstErasingDrawShowsTheWholeLineAndNoFadingLetter) {
    g_caption.Show(u"They Are Coming{", 5, 60, 8.0f, 0.13f, 0.1f, 0.12f);
    RunUntil(kCaptionHolding);
    const std::vector<uint16_t> held = Frame();
    RunUntil(kCaptionErasing);
    EXPECT_EQ(g_caption.m_letterIndex, 0);
    EXPECT_EQ(Frame(), held);
    // One erase time later the first letter is fading where it stood.
    g_caption.Update(0.121f);
    EXPECT_EQ(g_caption.m_letterIndex, 1);
    EXPECT_NE(Frame(), held);
}

TEST_F(CaptionTest, AOneLetterCaptionHoldsAfterOneLetterTimeAndGoesAfterHoldAndOneErase) {
    g_caption.Show(u"A", 50, 70, 5.0f, 0.1f, 0.1f, 0.09f);
    EXPECT_NEAR(RunUntil(kCaptionHolding), 0.1f, 0.015f);
    EXPECT_NEAR(RunUntil(kCaptionFinished), 0.1f, 0.015f) << "the hold's clock runs into the erasing";
}

TEST_F(CaptionTest, AnEmptyCaptionIsFinishedAtOnceAndDrawsNothing) {
    g_caption.Show(u"", 50, 70, 5.0f, 0.1f, 0.1f, 0.09f);
    g_caption.Update(0.025f);
    EXPECT_EQ(g_caption.m_phase, kCaptionFinished);
    EXPECT_EQ(g_caption.m_letterIndex, -1);
    const std::vector<uint16_t> frame = Frame();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), kInk), 0);
}

TEST_F(CaptionTest, ALongTextIsCutToTheCaptionsRoom) {
    std::u16string text(400, u'A');
    g_caption.Show(text.c_str(), 0, 0, 5.0f, 0.1f, 0.1f, 0.09f);
    EXPECT_EQ(std::u16string(g_caption.m_text).size(), 255u);
}

}  // namespace
