// The caption: a one-line message in big letters that types itself in over any screen (each
// letter flies from the middle of the screen to its place, shrinking and fading in), holds, and
// fades away letter by letter from the left. Starting a new one replaces the old.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kCaptionUnits = 256;  // the text, terminator included

enum CaptionPhase : int32_t {
    kCaptionTyping = 1,
    kCaptionHolding = 2,
    kCaptionErasing = 3,
    kCaptionFinished = 4,
};

class Caption {
  public:
    virtual ~Caption() = default;

    void Show(const char16_t* text, int32_t homeX, int32_t homeY, float startScale, float letterTime,
              float holdTime, float eraseTime);
    void Update(float dt);
    void Draw(Rasterizer* display);

    // 0 = hidden; every change of mode hides it (a hidden caption still runs its clock).
    uint8_t m_active = 0;
    // Typing: centre of the flying letter. Erasing: left edge of the letters still standing.
    int32_t m_letterX = 0;
    int32_t m_letterY = 0;
    // Centre that the flying letter heads for.
    int32_t m_targetX = 0;
    int32_t m_targetY = 0;
    // Top-left of the line.
    int32_t m_homeX = 0;
    int32_t m_homeY = 0;
    // Added to the flight's start, the middle of the screen; the game's captions keep them 0.
    int32_t m_flightOffsetX = 0;
    int32_t m_flightOffsetY = 0;
    // The current letter; -1 once the caption is finished.
    int32_t m_letterIndex = 0;
    float m_scale = 0.0f;
    int32_t m_phase = 0;  // CaptionPhase; 0 before the first Show
    float m_startScale = 0.0f;
    float m_letterTime = 0.0f;  // seconds per typed letter
    float m_holdTime = 0.0f;    // seconds the finished line stays
    float m_eraseTime = 0.0f;   // seconds per erased letter
    float m_timer = 0.0f;       // seconds into the current step
    char16_t m_text[kCaptionUnits] = {};
};

extern Caption g_caption;
