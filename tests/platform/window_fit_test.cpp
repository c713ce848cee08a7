#include "platform/window_fit.h"

#include <gtest/gtest.h>

// The window's frame as the SDL backend allows for it: borders left and right, title bar and
// bottom border.
constexpr int32_t kFrameW = 16;
constexpr int32_t kFrameH = 48;

TEST(WindowFit, ScaleFitsTheUsableAreaWithItsFrame) {
    const struct {
        int32_t requested, usableW, usableH;
        int32_t scale;
        bool reduced;
    } cases[] = {
        {0, 1366, 740, 2, false},  // a 768-pixel laptop screen under a panel
        {3, 1366, 740, 2, true},   // 720 x 960 would run off the top and bottom
        {16, 1366, 740, 2, true},
        {1, 1366, 740, 1, false},   // smaller than fits: as asked
        {0, 1920, 1040, 3, false},  // (1040 - 48) / 320
        {0, 1920, 1008, 3, false},  // exactly 3 * 320 + 48
        {0, 1920, 1007, 2, false},  // one row short of 3
        {0, 3840, 2112, 6, false},
        {0, 800, 600, 1, false},  // 2 needs 688 rows with the frame
        {2, 800, 600, 1, true},
        {0, 200, 200, 1, false},                 // nothing fits: the smallest window still opens
        {0, 480 + kFrameW - 1, 2000, 1, false},  // the width limits too
    };
    for (const auto& c : cases) {
        const WindowScale s = FitWindowScale(c.requested, c.usableW, c.usableH, kFrameW, kFrameH);
        EXPECT_EQ(s.scale, c.scale) << c.requested << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(s.reduced, c.reduced) << c.requested << " on " << c.usableW << "x" << c.usableH;
        if (c.usableW >= 240 + kFrameW && c.usableH >= 320 + kFrameH) {
            EXPECT_LE(240 * s.scale + kFrameW, c.usableW);
            EXPECT_LE(320 * s.scale + kFrameH, c.usableH);
        }
    }
}

TEST(WindowFit, LetterboxCentresTheWholePictureAtAWholeFactor) {
    const struct {
        int32_t w, h;
        LetterboxRect box;
    } cases[] = {
        {1024, 768, {272, 64, 480, 640, 2}},  // Xvfb's default screen
        {1920, 1080, {600, 60, 720, 960, 3}}, {240, 320, {0, 0, 240, 320, 1}},
        {480, 640, {0, 0, 480, 640, 2}},      {479, 640, {119, 160, 240, 320, 1}},
        {100, 100, {-70, -110, 240, 320, 1}},  // smaller than the picture: centred, cut
    };
    for (const auto& c : cases) {
        const LetterboxRect b = FitLetterbox(c.w, c.h);
        EXPECT_EQ(b.x, c.box.x) << c.w << "x" << c.h;
        EXPECT_EQ(b.y, c.box.y) << c.w << "x" << c.h;
        EXPECT_EQ(b.w, c.box.w) << c.w << "x" << c.h;
        EXPECT_EQ(b.h, c.box.h) << c.w << "x" << c.h;
        EXPECT_EQ(b.scale, c.box.scale) << c.w << "x" << c.h;
    }
}

TEST(WindowFit, WindowPointsMapBackToThePicture) {
    const LetterboxRect box = FitLetterbox(1024, 768);
    const struct {
        int32_t winW, winH, x, y, px, py;
    } cases[] = {
        {1024, 768, 272, 64, 0, 0},
        {1024, 768, 271, 63, 0, 0},  // the bars clamp to the edge
        {1024, 768, 0, 0, 0, 0},
        {1024, 768, 272 + 479, 64 + 639, 239, 319},
        {1024, 768, 1023, 767, 239, 319},
        {1024, 768, 272 + 21, 64 + 41, 10, 20},
        {512, 384, 136 + 5, 32 + 10, 5, 10},  // a display that doubles the drawable
    };
    for (const auto& c : cases) {
        int32_t px = -1, py = -1;
        WindowPointToPicture(box, c.winW, c.winH, 1024, 768, c.x, c.y, &px, &py);
        EXPECT_EQ(px, c.px) << c.x << "," << c.y;
        EXPECT_EQ(py, c.py) << c.x << "," << c.y;
    }
}
