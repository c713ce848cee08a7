// The per-frame update that shop stations and teleporters share: they freeze while the ship is
// far, play their frame list, and watch a square box around their centre with a latch, so that
// a ship that arrives inside the box is not sent on again until it has left it.
#pragma once

#include <cstdint>

#include "combat/saturating.h"
#include "space/player_ship.h"

constexpr int32_t kStructureZoneX = 720;
constexpr int32_t kStructureZoneY = 960;
constexpr int32_t kStructureFrameCount = 15;

// Adds one to a counter that may have come from a file at the end of the range: it wraps
// instead of overflowing.
inline int32_t WrappingIncrement(int32_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
}

// What placing a station or a teleporter writes alike: the centre, four frames of 0.15 s, the
// 20 px box. The frame shown, its timer, the latch and the far flag stay as they were.
template <typename Record>
void InitStructureRecord(Record& r, int32_t x, int32_t y, int32_t imageRow) {
    r.m_active = 1;
    r.m_x = static_cast<float>(x);
    r.m_y = static_cast<float>(y);
    r.m_framePeriod = 0.15f;
    r.m_imageRow = imageRow;
    r.m_triggerDistance = 20;
    r.m_reserved = 400;
    for (int32_t i = 0; i < 4; ++i) r.m_frames[i] = i;
    r.m_frames[4] = -1;
    r.m_animated = 1;
}

// Returns true when the ship is inside the box and the latch is open: the caller docks or
// jumps. A teleporter passes its glow counter, which counts the updates near the ship.
template <typename Record>
bool UpdateStructureRecord(Record& r, float dt, int32_t* glowCounter) {
    if (!r.m_active) return false;
    const PlayerShip& ship = g_playerShip;
    const auto distance = [](float d) {
        const int32_t t = SaturatingTrunc(d);
        return t < 0 ? (t == INT32_MIN ? INT32_MAX : -t) : t;
    };
    const int32_t dx = distance(r.m_x - ship.m_x);
    const int32_t dy = distance(r.m_y - ship.m_y);
    if (dx > kStructureZoneX || dy > kStructureZoneY) {
        r.m_far = 1;
        return false;
    }
    r.m_far = 0;
    if (glowCounter) *glowCounter = WrappingIncrement(*glowCounter);
    if (r.m_animated) {
        r.m_frameTimer -= dt;
        if (r.m_frameTimer < 0.0f) {
            ++r.m_frame;
            r.m_frameTimer = r.m_framePeriod;
            if (r.m_frame < 0 || r.m_frame >= kStructureFrameCount || r.m_frames[r.m_frame] < 0)
                r.m_frame = 0;
        }
    }
    if (dx < r.m_triggerDistance && dy < r.m_triggerDistance) return !r.m_triggered;
    r.m_triggered = 0;
    return false;
}

// Whether a frame list read from a file ends within its first maxLength + 1 entries (at most
// 15), names only pictures below the limit, and has the shown frame on it.
inline bool UsableStructureFrames(const int32_t (&frames)[kStructureFrameCount], int32_t frame,
                                  int32_t pictures, int32_t maxLength = kStructureFrameCount - 1) {
    int32_t end = 0;
    while (end < kStructureFrameCount && frames[end] >= 0) {
        if (frames[end] >= pictures) return false;
        ++end;
    }
    return end > 0 && end <= maxLength && end < kStructureFrameCount && frame >= 0 && frame < end;
}
