// How the 240 x 320 picture fits the desktop: the window's whole scale factor, and where the
// picture sits, letterboxed, in whatever drawable the window really has (full screen included).
// Pure arithmetic, so the SDL backend's choices can be tested without a display.
#pragma once

#include <cstdint>

struct WindowScale {
    int32_t scale = 1;
    bool reduced = false;  // the asked factor did not fit and was lowered to this one
};

// The largest whole factor whose window, with its frame (title bar and borders, both sides
// summed), fits the usable area, at least 1. requested 0 asks for that; a larger request is
// reduced to it; a smaller one stands.
WindowScale FitWindowScale(int32_t requested, int32_t usableWidth, int32_t usableHeight, int32_t frameWidth,
                           int32_t frameHeight);

struct LetterboxRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t scale = 1;
};

// The picture at the largest whole factor that fits the drawable (at least 1), centred; the rest
// of the drawable is the black bars.
LetterboxRect FitLetterbox(int32_t drawableWidth, int32_t drawableHeight);

// A point of the window (in window units, which differ from drawable pixels on scaled displays)
// back to the picture's pixels, clamped to the picture.
void WindowPointToPicture(const LetterboxRect& box, int32_t windowWidth, int32_t windowHeight,
                          int32_t drawableWidth, int32_t drawableHeight, int32_t x, int32_t y, int32_t* px,
                          int32_t* py);
